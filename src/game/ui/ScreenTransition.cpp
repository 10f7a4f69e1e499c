#include "game/ui/ScreenTransition.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/WorldView.hpp"
#include "engine/gfx/Canvas.hpp"
#include "engine/scene/SceneTree.hpp"

ScreenTransition::ScreenTransition(bool has_display) : Node("ScreenTransition"), _has_display(has_display) {
    canvas_layer = LAYER;
    set_pause_mode(PauseMode::ALWAYS);
    visible = false;
}

void ScreenTransition::set_factor(double f) {
    _factor = std::clamp(f, 0.0, 1.0);
    visible = _factor > 0.0;
}

void ScreenTransition::reveal(Shape shape) {
    if (!_has_display) return;
    gradient(shape);
    _shape = shape;
    // A newer reveal owns the factor; the tween of an older one runs out doing nothing.
    int gen = ++_generation;
    set_factor(1.0);
    if (!tree()) return;
    TimerOptions opts;
    opts.stops_with_pause = false;
    tree()->create_tween(this, opts)->tween_value(1.0, 0.0, TIME, Ease::SINE_IN_OUT, [this, gen](double v) {
        if (gen == _generation) set_factor(v);
    });
}

const Image& ScreenTransition::gradient(Shape shape) {
    static Image cache[3];
    Image& img = cache[shape];
    if (!img.empty()) return img;
    const int N = GRADIENT_SIZE;
    img = Image(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            double u = (x + 0.5) / N, v = (y + 0.5) / N, g = 0;
            switch (shape) {
                case CIRCLE: g = 1.0 - std::min(1.0, std::hypot(u - 0.5, v - 0.5) / std::sqrt(0.5)); break;
                case DIAGONAL: g = 1.0 - (u + v) * 0.5; break;
                case DOWN: g = 1.0 - v; break;
            }
            uint8_t b = Color::to_byte(g);
            img.set_pixel(x, y, {b, b, b, 255});
        }
    return img;
}

double ScreenTransition::cell_cover(Shape shape, double factor, Vec2 p, double w, double h) {
    const Image& g = gradient(shape);
    int gx = std::clamp(static_cast<int>(p.x / w * GRADIENT_SIZE), 0, GRADIENT_SIZE - 1);
    int gy = std::clamp(static_cast<int>(p.y / h * GRADIENT_SIZE), 0, GRADIENT_SIZE - 1);
    double value = g.get_pixel(gx, gy).r / 255.0;
    // Spread over the band: at factor 1 every cell is shut, at 0 every cell is open, and the
    // whitest cells open first.
    return std::clamp((factor * (1.0 + BAND) - value) / BAND, 0.0, 1.0);
}

void ScreenTransition::draw(Canvas& canvas) {
    if (_factor <= 0.0) return;
    double w = WorldView::WIDTH, h = WorldView::HEIGHT;
    if (_factor >= 1.0) {
        canvas.fill_rect({-1, -1, w + 2, h + 2}, COLOR_DARK);
        return;
    }
    // Diamonds on two interleaved square grids tile the plane; each one shrinks toward its
    // centre as its cell opens. All cells go out in two batches: soft edges, then the cores.
    double d = w / TILES_ACROSS;
    double half = d * 0.5;
    std::vector<Vec2> edge, core;
    edge.reserve(2048);
    core.reserve(2048);
    auto diamond = [](std::vector<Vec2>& out, double cx, double cy, double r) {
        Vec2 t{cx, cy - r}, rt{cx + r, cy}, b{cx, cy + r}, l{cx - r, cy};
        out.insert(out.end(), {t, rt, b, t, b, l});
    };
    for (int pass = 0; pass < 2; ++pass) {
        double off = pass * half;
        for (double cy = off; cy <= h + half; cy += d)
            for (double cx = off; cx <= w + half; cx += d) {
                double cov = cell_cover(_shape, _factor, {cx, cy}, w, h);
                if (cov <= 0) continue;
                if (cov >= 1) {
                    // A little larger than the cell when shut, so no seams show between cells.
                    diamond(core, cx, cy, half + 0.75);
                    continue;
                }
                double r = half * cov;
                diamond(edge, cx, cy, r + half * EDGE_SOFTNESS * 2);
                diamond(core, cx, cy, r);
            }
    }
    if (!edge.empty()) canvas.fill_triangles(edge, {COLOR_DARK.with_alpha(0.5)});
    if (!core.empty()) canvas.fill_triangles(core, {COLOR_DARK});
}
