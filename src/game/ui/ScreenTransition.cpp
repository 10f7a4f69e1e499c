#include "game/ui/ScreenTransition.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gfx/Transform2D.hpp"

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

namespace {
// Spans that come in order of their centres, merged as they come (a narrow one may start a
// little left of the one before it).
void push_merged(std::vector<Canvas::Span>& out, size_t first, int x0, int x1, int y) {
    if (x1 <= x0) return;
    if (out.size() > first && x0 <= out.back().x1) {
        out.back().x0 = std::min(out.back().x0, x0);
        out.back().x1 = std::max(out.back().x1, x1);
        return;
    }
    out.push_back({x0, x1, y});
}

// What of from[a..) lies outside cut[c..) (both merged and sorted), appended to out.
void subtract(const std::vector<Canvas::Span>& from, size_t a, const std::vector<Canvas::Span>& cut, size_t c,
              std::vector<Canvas::Span>& out) {
    size_t j = c;
    for (size_t i = a; i < from.size(); ++i) {
        const Canvas::Span& s = from[i];
        int x = s.x0;
        while (j < cut.size() && cut[j].x1 <= x) ++j;
        for (size_t k = j; k < cut.size() && cut[k].x0 < s.x1; ++k) {
            if (cut[k].x0 > x) out.push_back({x, cut[k].x0, s.y});
            x = std::max(x, cut[k].x1);
        }
        if (x < s.x1) out.push_back({x, s.x1, s.y});
    }
}
}  // namespace

void ScreenTransition::draw(Canvas& canvas) {
    if (_factor <= 0.0) return;
    double w = WorldView::WIDTH, h = WorldView::HEIGHT;
    if (_factor >= 1.0) {
        canvas.fill_rect({-1, -1, w + 2, h + 2}, COLOR_DARK);
        return;
    }
    // A graphics card fills triangles faster than thousands of thin rows; the software renderer
    // the other way round.
    if (!canvas.software() || !canvas.transform().axis_aligned()) {
        _draw_triangles(canvas);
        return;
    }
    // Diamonds on two interleaved square grids tile the plane; each one shrinks toward its
    // centre as its cell opens. Along any row of pixels the diamonds of both grids come in
    // order of their centres, half a cell apart, so each output row is cut straight into merged
    // spans: the opaque cores and the half-dark soft edges round them.
    const Transform2D& xf = canvas.transform();
    int ow = canvas.output_width(), oh = canvas.output_height();
    if (ow <= 0 || oh <= 0 || xf.a <= 0 || xf.d <= 0) return;
    const double d = w / TILES_ACROSS, half = d * 0.5;
    const int cols = static_cast<int>(std::ceil((w + half) / half)) + 1;  // centres every half cell
    const int rows = static_cast<int>(std::ceil((h + half) / half)) + 1;
    // The core and edge radius of every cell, by half-cell column and row (cells of the second
    // grid sit on odd columns and rows).
    _core_r.assign(static_cast<size_t>(cols * rows), -1.0);
    _edge_r.assign(static_cast<size_t>(cols * rows), -1.0);
    for (int r = 0; r < rows; ++r)
        for (int c = r & 1; c < cols; c += 2) {
            double cov = cell_cover(_shape, _factor, {c * half, r * half}, w, h);
            if (cov <= 0) continue;
            size_t i = static_cast<size_t>(r * cols + c);
            if (cov >= 1) {
                // A little larger than the cell when shut, so no seams show between cells.
                _core_r[i] = _edge_r[i] = half + 0.75;
                continue;
            }
            _core_r[i] = half * cov;
            _edge_r[i] = half * cov + half * EDGE_SOFTNESS * 2;
        }
    std::vector<Canvas::Span>& solid = _spans_core;
    std::vector<Canvas::Span>& soft = _spans_edge;
    std::vector<Canvas::Span>& edge_row = _spans_row;
    solid.clear();
    soft.clear();
    const double inv_sy = 1.0 / xf.d;
    for (int y = 0; y < oh; ++y) {
        double yc = (y + 0.5 - xf.ty) * inv_sy;  // canvas units
        if (yc < -half || yc > h + half) continue;
        // The two half-cell rows around yc hold every diamond that can reach it.
        int r0 = std::max(0, static_cast<int>(std::floor(yc / half))), r1 = std::min(rows - 1, r0 + 1);
        size_t core_first = solid.size();
        edge_row.clear();
        for (int c = 0; c < cols; ++c) {
            double core = -1, edge = -1;
            for (int r = r0; r <= r1; ++r) {
                if (((r ^ c) & 1) != 0) continue;  // no cell centred there
                size_t i = static_cast<size_t>(r * cols + c);
                double dy = std::fabs(yc - r * half);
                core = std::max(core, _core_r[i] - dy);
                edge = std::max(edge, _edge_r[i] - dy);
            }
            if (edge <= 0) continue;
            double cx = c * half * xf.a + xf.tx;
            auto out_x = [ow](double v) { return std::clamp(static_cast<int>(std::floor(v + 0.5)), 0, ow); };
            push_merged(edge_row, 0, out_x(cx - edge * xf.a), out_x(cx + edge * xf.a), y);
            if (core > 0) push_merged(solid, core_first, out_x(cx - core * xf.a), out_x(cx + core * xf.a), y);
        }
        subtract(edge_row, 0, solid, core_first, soft);
    }
    Color dark = COLOR_DARK * canvas.modulate();
    // On the software renderer the spans go straight into the window's pixels: far fewer calls
    // than one filled rectangle per span.
    if (dark.a >= 1.0 && canvas.can_edit_output()) {
        canvas.edit_output([&](const Canvas::OutputPixels& out) {
            uint32_t px = out.pixel(dark);
            uint32_t half_px = (px >> 1) & 0x7F7F7Fu;
            for (const Canvas::Span& s : solid) {
                if (s.y >= out.height) continue;
                uint32_t* row = out.pixels + static_cast<size_t>(s.y) * out.pitch;
                std::fill(row + s.x0, row + std::min(s.x1, out.width), px);
            }
            for (const Canvas::Span& s : soft) {
                if (s.y >= out.height) continue;
                uint32_t* row = out.pixels + static_cast<size_t>(s.y) * out.pitch;
                for (int x = s.x0; x < std::min(s.x1, out.width); ++x)
                    row[x] = (row[x] & 0xFF000000u) | (((row[x] >> 1) & 0x7F7F7Fu) + half_px);
            }
        });
        return;
    }
    canvas.fill_spans(soft, COLOR_DARK.with_alpha(0.5));
    canvas.fill_spans(solid, COLOR_DARK);
}

void ScreenTransition::_draw_triangles(Canvas& canvas) {
    double w = WorldView::WIDTH, h = WorldView::HEIGHT;
    double d = w / TILES_ACROSS, half = d * 0.5;
    std::vector<Vec2>& edge = _tri_edge;
    std::vector<Vec2>& core = _tri_core;
    edge.clear();
    core.clear();
    auto diamond = [](std::vector<Vec2>& out, double cx, double cy, double r) {
        Vec2 t{cx, cy - r}, rt{cx + r, cy}, b{cx, cy + r}, l{cx - r, cy};
        out.insert(out.end(), {t, rt, b, t, b, l});
    };
    // All cells go out in two batches: soft edges, then the cores.
    for (int pass = 0; pass < 2; ++pass) {
        double off = pass * half;
        for (double cy = off; cy <= h + half; cy += d)
            for (double cx = off; cx <= w + half; cx += d) {
                double cov = cell_cover(_shape, _factor, {cx, cy}, w, h);
                if (cov <= 0) continue;
                if (cov >= 1) {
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
