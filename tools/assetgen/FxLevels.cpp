/*
 * Draws effect shapes as brightness levels on a small grid and leaves colour until paint. The
 * larger shapes build on the smaller ones: star stamps spikes, while spikes, lines, arcs and orbs
 * stamp discs. disc and ring test pixel centres and write through raise, so overlapping shapes
 * keep the brighter level whatever their order. Callers draw first, then fade with dim or
 * dissolve, then call outline and finally paint.
 */
#include "assetgen/FxLevels.hpp"

#include <algorithm>
#include <cmath>

#include "assetgen/PixelArt.hpp"

namespace {
constexpr double PI = 3.14159265358979323846;
}

FxLevels::FxLevels(int width, int height) : _w(width), _h(height), _px(static_cast<size_t>(width * height), 0) {}

int FxLevels::get(int x, int y) const { return (x < 0 || y < 0 || x >= _w || y >= _h) ? 0 : _px[static_cast<size_t>(y * _w + x)]; }

void FxLevels::set(int x, int y, int level) {
    if (x >= 0 && y >= 0 && x < _w && y < _h) _px[static_cast<size_t>(y * _w + x)] = static_cast<uint8_t>(level);
}

void FxLevels::raise(int x, int y, int level) {
    if (get(x, y) < level) set(x, y, level);
}

void FxLevels::disc(double cx, double cy, double r, int level) {
    for (int y = static_cast<int>(cy - r - 1); y <= cy + r + 1; ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= cx + r + 1; ++x)
            if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r) raise(x, y, level);
}

// With r = 10 the discs have radii 10, 6.8 and 3.6, and the inner two shift up and left by 1.2 and
// 1.8, which lights the ball from the top left.
void FxLevels::orb(double cx, double cy, double r, int top) {
    disc(cx, cy, r, 2);
    if (top >= 3) disc(cx - r * 0.12, cy - r * 0.12, r * 0.68, 3);
    if (top >= 4) disc(cx - r * 0.18, cy - r * 0.18, r * 0.36, 4);
}

// Dividing dy by squash flattens the band: with r = 20 and squash 0.3 it reaches about 6 pixels up
// and down. The search box keeps the full outer radius, so it suits squash values above 0 and up
// to 1.
void FxLevels::ring(double cx, double cy, double r, double thick, int level, double squash) {
    double ro = r + thick * 0.5, ri = std::max(0.0, r - thick * 0.5);
    for (int y = static_cast<int>(cy - ro - 1); y <= cy + ro + 1; ++y)
        for (int x = static_cast<int>(cx - ro - 1); x <= cx + ro + 1; ++x) {
            double dx = x + 0.5 - cx, dy = (y + 0.5 - cy) / squash;
            double d2 = dx * dx + dy * dy;
            if (d2 <= ro * ro && d2 >= ri * ri) raise(x, y, level);
        }
}

void FxLevels::line(double x0, double y0, double x1, double y1, double r, int level) {
    double len = std::hypot(x1 - x0, y1 - y0);
    // Discs land about half a pixel apart; the minimum of 1 keeps a zero-length line from dividing
    // by zero below.
    int n = std::max(1, static_cast<int>(len * 2));
    for (int i = 0; i <= n; ++i) {
        double u = static_cast<double>(i) / n;
        disc(x0 + (x1 - x0) * u, y0 + (y1 - y0) * u, r, level);
    }
}

void FxLevels::spike(double cx, double cy, double angle, double r0, double r1, double width, int level) {
    double ca = std::cos(angle), sa = std::sin(angle);
    int n = std::max(2, static_cast<int>((r1 - r0) * 2));
    for (int i = 0; i <= n; ++i) {
        double u = static_cast<double>(i) / n;
        double d = r0 + (r1 - r0) * u;
        disc(cx + ca * d, cy + sa * d, std::max(0.45, width * (1.0 - u)), level);
    }
}

void FxLevels::star(double cx, double cy, double size, int level) {
    for (int k = 0; k < 4; ++k) spike(cx, cy, k * PI / 2, 0, size, size * 0.22, level);
    for (int k = 0; k < 4; ++k) spike(cx, cy, PI / 4 + k * PI / 2, 0, size * 0.45, size * 0.15, level);
    disc(cx, cy, std::max(0.8, size * 0.18), std::min(4, level + 1));
}

void FxLevels::arc(double cx, double cy, double r, double a0, double a1, double thick, int level) {
    int n = std::max(4, static_cast<int>(std::fabs(a1 - a0) * r * 1.5));
    for (int i = 0; i <= n; ++i) {
        double u = static_cast<double>(i) / n;
        double a = a0 + (a1 - a0) * u;
        double w = thick * std::sin(PI * u);
        disc(cx + std::cos(a) * r, cy + std::sin(a) * r, std::max(0.5, w), level);
    }
}

void FxLevels::dissolve(double amount) {
    if (amount <= 0.0) return;
    amount = std::min(amount, 0.86);  // the last frame keeps a trace instead of going blank
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x)
            if (PixelArt::bayer(x, y) < amount) set(x, y, 0);
}

void FxLevels::dim() {
    for (auto& v : _px)
        if (v > 1) --v;
}

// Neighbours count from level 2 up, so fresh edge pixels spread no further and a second call adds
// nothing. A body pixel that dim has already lowered to 1 grows no edge.
void FxLevels::outline() {
    std::vector<uint8_t> next = _px;
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) {
            if (get(x, y) != 0) continue;
            if (get(x - 1, y) > 1 || get(x + 1, y) > 1 || get(x, y - 1) > 1 || get(x, y + 1) > 1)
                next[static_cast<size_t>(y * _w + x)] = 1;
        }
    _px = std::move(next);
}

// Clear pixels leave img untouched. Levels must stay within 0 to 4, since set doesn't clamp and lv
// - 1 indexes the palette directly.
void FxLevels::paint(Image& img, int ox, int oy, const Rgba palette[4]) const {
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) {
            int lv = get(x, y);
            if (lv > 0) img.set_pixel(ox + x, oy + y, palette[lv - 1]);
        }
}
