/*
 * Colour arithmetic, repeatable position noise and simple shape drawing on an Image. Colour
 * helpers work on a 0-1 scale or on bytes and saturate at the ends instead of wrapping. The shapes
 * end in fill_rect or set_pixel and replace pixels rather than blend them by alpha, while the
 * outline and shading passes first read which pixels are already painted, so they belong after the
 * shapes.
 */
#include "assetgen/PixelArt.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {
uint8_t channel(double v) { return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v * 255.0)), 0, 255)); }
}

Rgba PixelArt::rgb(double r, double g, double b, double a) { return {channel(r), channel(g), channel(b), channel(a)}; }

Rgba PixelArt::rgb8(int r, int g, int b, int a) {
    auto c = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    return {c(r), c(g), c(b), c(a)};
}

// With f = 0.5 a channel of 55 covers half of the 200 left to white and becomes 155. Alpha is
// kept.
Rgba PixelArt::lighten(Rgba c, double f) {
    auto l = [f](uint8_t v) { return channel(v / 255.0 + (1.0 - v / 255.0) * f); };
    return {l(c.r), l(c.g), l(c.b), c.a};
}

Rgba PixelArt::darken(Rgba c, double f) {
    auto d = [f](uint8_t v) { return channel(v / 255.0 * (1.0 - f)); };
    return {d(c.r), d(c.g), d(c.b), c.a};
}

// The bytes promote to int, so y - x may be negative: 200 towards 100 at t = 0.25 gives 175. Alpha
// is mixed as well.
Rgba PixelArt::mix(Rgba a, Rgba b, double t) {
    auto m = [t](uint8_t x, uint8_t y) { return channel((x + (y - x) * t) / 255.0); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Rgba PixelArt::with_alpha(Rgba c, int a) {
    c.a = static_cast<uint8_t>(std::clamp(a, 0, 255));
    return c;
}

// Unsigned arithmetic wraps by definition, so negative coordinates and large products still give
// the same value everywhere.
uint32_t PixelArt::noise(int x, int y, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Keeps the low 24 bits and divides by 2^24, so the result never reaches 1.
double PixelArt::noise01(int x, int y, uint32_t salt) { return (noise(x, y, salt) & 0xffffff) / 16777216.0; }

// The mask tiles the matrix over negative positions too (-1 maps to 3). The added half keeps
// thresholds between 1/32 and 31/32, so t = 0 never passes and t = 1 always does.
double PixelArt::bayer(int x, int y) {
    static const int M[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (M[y & 3][x & 3] + 0.5) / 16.0;
}

void PixelArt::rect(Image& img, int x, int y, int w, int h, Rgba c) { img.fill_rect(x, y, w, h, c); }
void PixelArt::hline(Image& img, int x, int y, int len, Rgba c) { img.fill_rect(x, y, len, 1, c); }
void PixelArt::vline(Image& img, int x, int y, int len, Rgba c) { img.fill_rect(x, y, 1, len, c); }

// Bresenham's integer line, both ends included: (0,0) to (3,1) paints (0,0), (1,0), (2,1), (3,1).
// Both steps test the same e2, which allows a diagonal move.
void PixelArt::line(Image& img, int x0, int y0, int x1, int y1, Rgba c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        img.set_pixel(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void PixelArt::disc(Image& img, int cx, int cy, int r, Rgba c) { ellipse(img, cx, cy, r, r, c); }

void PixelArt::ellipse(Image& img, int cx, int cy, int rx, int ry, Rgba c) {
    if (rx <= 0 || ry <= 0) {
        img.set_pixel(cx, cy, c);
        return;
    }
    for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x) {
            // The extra half pixel fills out small shapes: radius 1 gives a full 3 x 3 block,
            // radius 2 a 5 x 5 block without its corners.
            double nx = x / (rx + 0.5), ny = y / (ry + 0.5);
            if (nx * nx + ny * ny <= 1.0) img.set_pixel(cx + x, cy + y, c);
        }
}

void PixelArt::outline(Image& img, int x, int y, int w, int h, Rgba c, bool diagonal, bool inside_only) {
    auto lit = [&](int px, int py) {
        if (inside_only && (px < x || py < y || px >= x + w || py >= y + h)) return false;
        return PixelArt::painted(img, px, py);
    };
    // Marks are painted only after the scan; otherwise a fresh outline pixel would count as
    // painted and the outline would spread across the region.
    std::vector<std::pair<int, int>> marks;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            if (lit(xx, yy)) continue;
            bool near = lit(xx - 1, yy) || lit(xx + 1, yy) || lit(xx, yy - 1) ||
                        lit(xx, yy + 1);
            if (!near && diagonal)
                near = lit(xx - 1, yy - 1) || lit(xx + 1, yy - 1) || lit(xx - 1, yy + 1) ||
                       lit(xx + 1, yy + 1);
            if (near) marks.push_back({xx, yy});
        }
    for (auto& m : marks) img.set_pixel(m.first, m.second, c);
}

void PixelArt::shade_if_painted(Image& img, int x, int y, Rgba c) {
    if (painted(img, x, y)) img.set_pixel(x, y, c);
}
