/*
 * Turns simple shapes into a finished pixel-art frame. The shape calls only record a part number,
 * a material id and a shade for the pixels they cover; colours are chosen in render(), which reads
 * that buffer to shade, outline and then add the glow. Materials come from make_ramp() by way of
 * material() and outlive clear(), which empties the rest for the next frame. A later part
 * overwrites an earlier one, so the order of calls decides what lies in front.
 */
#include "assetgen/SpriteRig.hpp"

#include <algorithm>
#include <cmath>

P2 lerp(P2 a, P2 b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

P2 dir_down(double angle) { return {std::sin(angle), std::cos(angle)}; }

// With y pointing down a positive angle turns clockwise on screen, from right to down; dir_down()
// turns the other way, from down to right.
P2 rotate_about(P2 p, P2 pivot, double angle) {
    double s = std::sin(angle), c = std::cos(angle);
    P2 d = p - pivot;
    return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
}

Rgba rgb(uint32_t hex, uint8_t a) {
    return {static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8), static_cast<uint8_t>(hex), a};
}

namespace {

struct Hsv {
    double h, s, v;
};

// Hue comes out in degrees, saturation and value from 0 to 1. A grey has no hue and gets 0. Adding
// 6 before fmod keeps pinkish reds positive: (g - b) / d of -0.5 becomes 5.5, which is 330
// degrees.
Hsv to_hsv(Rgba c) {
    double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    double h = 0;
    if (d > 1e-9) {
        if (mx == r) h = std::fmod((g - b) / d + 6.0, 6.0);
        else if (mx == g) h = (b - r) / d + 2.0;
        else h = (r - g) / d + 4.0;
        h *= 60.0;
    }
    return {h, mx > 0 ? d / mx : 0.0, mx};
}

// Accepts a hue down to -360, which matters because hue_toward() does not wrap its result. The
// colour is always opaque.
Rgba from_hsv(Hsv x) {
    double h = std::fmod(x.h + 360.0, 360.0) / 60.0;
    double s = std::clamp(x.s, 0.0, 1.0), v = std::clamp(x.v, 0.0, 1.0);
    int i = static_cast<int>(h) % 6;
    double f = h - std::floor(h);
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = 0, g = 0, b = 0;
    switch (i) {
        case 0: r = v, g = t, b = p; break;
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        default: r = v, g = p, b = q; break;
    }
    auto u = [](double k) { return static_cast<uint8_t>(std::lround(std::clamp(k, 0.0, 1.0) * 255.0)); };
    return {u(r), u(g), u(b), 255};
}

// Moves a hue a little toward a target hue (shortest way round).
double hue_toward(double h, double target, double amount) {
    // From 350 to 10 this gives 200 - 180 = 20, a step up through 0; from 30 to 250 it gives 40 -
    // 180 = -140, so the hue goes down instead.
    double d = std::fmod(target - h + 540.0, 360.0) - 180.0;
    return h + std::clamp(d, -amount, amount);
}

}  // namespace

// The given colour itself becomes c[2], and the other shades are worked out from it. Below a
// saturation of 0.08 the hue is mostly rounding noise, so greys keep it and their shadows gain
// only 0.06 saturation.
Ramp make_ramp(uint32_t mid_rgb, double hue_shift) {
    Rgba mid = rgb(mid_rgb);
    Hsv m = to_hsv(mid);
    Ramp r;
    bool grey = m.s < 0.08;
    auto shade = [&](double dv, double ds, double toward, double amount) {
        Hsv k = m;
        if (!grey) k.h = hue_toward(m.h, toward, amount * hue_shift);
        k.v = m.v * dv;
        k.s = grey ? m.s + (ds > 0 ? 0.06 : 0.0) : m.s + ds;
        return from_hsv(k);
    };
    r.c[0] = shade(0.52, 0.14, 250.0, 24.0);
    r.c[1] = shade(0.76, 0.08, 250.0, 12.0);
    r.c[2] = mid;
    Hsv l = m;
    if (!grey) l.h = hue_toward(m.h, 55.0, 14.0 * hue_shift);
    l.s = std::max(0.0, m.s - 0.14);
    l.v = std::min(1.0, m.v * 1.22 + 0.06);
    r.c[3] = from_hsv(l);
    // The ink is derived from the darkest shade, so c[0] has to be set first. Its value is capped
    // at 0.16 to keep outlines dark around bright materials, and its hue turn ignores hue_shift.
    Hsv ink = to_hsv(r.c[0]);
    ink.v = std::min(ink.v * 0.42, 0.16);
    ink.s = std::min(1.0, ink.s * 0.8 + 0.15);
    if (!grey) ink.h = hue_toward(ink.h, 260.0, 30.0);
    r.ink = from_hsv(ink);
    // The rim leans warm and is at least a clear step above the body, so a dark figure still
    // shows its top edge against a dark backdrop.
    auto luma = [](Rgba c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; };
    const Rgba warm{255, 246, 224, 255};
    double want = std::max(luma(r.c[3]) + 34.0, 128.0);
    r.rim = r.c[3];
    // Each step moves 5 percent toward the warm white and the twelfth ends at 60 percent. A
    // highlight of luma 240 would want 274, which no colour reaches, so the step limit ends the
    // loop.
    for (int i = 1; i <= 12 && luma(r.rim) < want; ++i) {
        double t = i / 20.0;
        r.rim = {static_cast<uint8_t>(std::lround(r.c[3].r + (warm.r - r.c[3].r) * t)),
                 static_cast<uint8_t>(std::lround(r.c[3].g + (warm.g - r.c[3].g) * t)),
                 static_cast<uint8_t>(std::lround(r.c[3].b + (warm.b - r.c[3].b) * t)), 255};
    }
    return r;
}

SpriteRig::SpriteRig() : _px(SIZE * SIZE) {}

// The ramps stay, so ids handed out by material() hold for every frame painted on this rig.
void SpriteRig::clear() {
    std::fill(_px.begin(), _px.end(), Px{});
    _glow.clear();
    _part = -1;
}

// The id is an index into _ramps. Pixels store it in an int8_t, so a rig has room for ids 0 to
// 127.
int SpriteRig::material(const Ramp& ramp) {
    _ramps.push_back(ramp);
    return static_cast<int>(_ramps.size()) - 1;
}

// Lets a run of dot() calls form a part of its own. Before the first part _part is -1, and a dot
// put then would still count as empty.
void SpriteRig::begin_part(int, int) { ++_part; }

// Shapes may run off the frame, because pixels outside it are dropped here.
void SpriteRig::_put(int x, int y, int mat, int shade) {
    if (x < 0 || y < 0 || x >= SIZE || y >= SIZE || mat < 0) return;
    Px& p = _px[y * SIZE + x];
    p.part = static_cast<int16_t>(_part);
    p.mat = static_cast<int8_t>(mat);
    p.shade = static_cast<int8_t>(shade);
}

// Outside the frame nothing matches, so a part cut off by the border is shaded there as if it
// ended.
bool SpriteRig::_same(int x, int y, int part) const {
    if (x < 0 || y < 0 || x >= SIZE || y >= SIZE) return false;
    return _px[y * SIZE + x].part == part;
}

bool SpriteRig::filled(int x, int y) const {
    if (x < 0 || y < 0 || x >= SIZE || y >= SIZE) return false;
    return _px[y * SIZE + x].part >= 0;
}

namespace {
struct Box {
    int x0, y0, x1, y1;
};
// One pixel is added on each side so rounding cannot cut a shape short. Both ends are inclusive; a
// shape wholly off the frame gives x1 < x0 or y1 < y0 and its loops do not run.
Box box_of(double x0, double y0, double x1, double y1) {
    return {std::max(0, static_cast<int>(std::floor(x0)) - 1), std::max(0, static_cast<int>(std::floor(y0)) - 1),
            std::min(SpriteRig::SIZE - 1, static_cast<int>(std::ceil(x1)) + 1),
            std::min(SpriteRig::SIZE - 1, static_cast<int>(std::ceil(y1)) + 1)};
}
// Clamping t to the segment is what rounds the ends of limbs. A segment of no length counts as the
// point a, with t 0.
double seg_dist(P2 p, P2 a, P2 b, double* t_out) {
    P2 ab = b - a, ap = p - a;
    double l2 = ab.x * ab.x + ab.y * ab.y;
    double t = l2 > 1e-9 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / l2, 0.0, 1.0) : 0.0;
    if (t_out) *t_out = t;
    P2 q = a + ab * t;
    return std::hypot(p.x - q.x, p.y - q.y);
}
}  // namespace

void SpriteRig::disc(P2 c, double r, int mat, int shade) { ellipse(c, r, r, mat, shade); }

void SpriteRig::ellipse(P2 c, double rx, double ry, int mat, int shade) {
    ++_part;
    Box b = box_of(c.x - rx, c.y - ry, c.x + rx, c.y + ry);
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) {
            // Pixels are tested at their centres, hence the 0.5. The floor of 0.01 avoids dividing
            // by a zero radius.
            double dx = (x + 0.5 - c.x) / std::max(rx, 0.01), dy = (y + 0.5 - c.y) / std::max(ry, 0.01);
            if (dx * dx + dy * dy <= 1.0) _put(x, y, mat, shade);
        }
}

void SpriteRig::capsule(P2 a, P2 b, double r, int mat, int shade) { taper(a, b, r, r, mat, shade); }

void SpriteRig::taper(P2 a, P2 b, double ra, double rb, int mat, int shade) {
    ++_part;
    double r = std::max(ra, rb);
    Box bx = box_of(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r);
    for (int y = bx.y0; y <= bx.y1; ++y)
        for (int x = bx.x0; x <= bx.x1; ++x) {
            double t = 0;
            double d = seg_dist({x + 0.5, y + 0.5}, a, b, &t);
            // The allowed distance follows the position along the limb: from ra 4 to rb 2 it is 3
            // halfway.
            if (d <= ra + (rb - ra) * t) _put(x, y, mat, shade);
        }
}

void SpriteRig::poly(const std::vector<P2>& pts, int mat, int shade) {
    ++_part;
    if (pts.size() < 3) return;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const P2& p : pts) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    Box b = box_of(x0, y0, x1, y1);
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) {
            double px = x + 0.5, py = y + 0.5;
            bool in = false;
            // Even-odd test: each edge crossed to the right of the pixel flips the answer. j
            // trails i, so the last point joins the first, and a horizontal edge fails the y test
            // before its zero height could be a divisor.
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const P2 &pi = pts[i], &pj = pts[j];
                if ((pi.y > py) != (pj.y > py) && px < (pj.x - pi.x) * (py - pi.y) / (pj.y - pi.y) + pi.x) in = !in;
            }
            if (in) _put(x, y, mat, shade);
        }
}

void SpriteRig::rect(double x, double y, double w, double h, int mat, int shade) {
    ++_part;
    // Both edges are floored and the far one is left out, so x 2.5 with width 3 covers columns 2
    // to 4.
    for (int yy = static_cast<int>(std::floor(y)); yy < static_cast<int>(std::floor(y + h)); ++yy)
        for (int xx = static_cast<int>(std::floor(x)); xx < static_cast<int>(std::floor(x + w)); ++xx)
            _put(xx, yy, mat, shade);
}

void SpriteRig::line(P2 a, P2 b, int mat, int shade) {
    ++_part;
    int x0 = static_cast<int>(std::floor(a.x)), y0 = static_cast<int>(std::floor(a.y));
    int x1 = static_cast<int>(std::floor(b.x)), y1 = static_cast<int>(std::floor(b.y));
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1, dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    // Both end pixels are painted. A line inside the frame needs at most 100 steps; the limit ends
    // one whose points lie far outside.
    for (int guard = 0; guard < 400; ++guard) {
        _put(x0, y0, mat, shade);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void SpriteRig::dot(int x, int y, int mat, int shade) { _put(x, y, mat, shade); }

void SpriteRig::smear(P2 c, double r0, double r1, double from, double to, Rgba colour) {
    if (std::fabs(to - from) < 1e-6) return;
    Box b = box_of(c.x - r1, c.y - r1, c.x + r1, c.y + r1);
    double lo = std::min(from, to), hi = std::max(from, to);
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) {
            double dx = x + 0.5 - c.x, dy = y + 0.5 - c.y;
            double d = std::hypot(dx, dy);
            if (d < r0 || d > r1) continue;
            // Whole turns are added or removed until the angle falls in the turn starting at lo,
            // so swings that pass straight up, where atan2 jumps, stay in one piece.
            double a = std::atan2(dx, dy);  // same convention as dir_down
            while (a < lo) a += 2 * M_PI;
            while (a - 2 * M_PI >= lo) a -= 2 * M_PI;
            if (a > hi) continue;
            double t = (a - from) / (to - from);  // 1 at the blade, fading toward where it came from
            Rgba k = colour;
            k.a = static_cast<uint8_t>(colour.a * (0.25 + 0.75 * t));
            _glow.push_back({y * SIZE + x, k});
        }
}

void SpriteRig::glow(P2 c, double r, Rgba colour) {
    Box b = box_of(c.x - r, c.y - r, c.x + r, c.y + r);
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) {
            double d = std::hypot(x + 0.5 - c.x, y + 0.5 - c.y);
            if (d > r) continue;
            Rgba k = colour;
            // The halo fades evenly with distance: alpha 200 at half the radius gives 200 * 0.5 *
            // 0.9 + 0.5, stored as 90.
            k.a = static_cast<uint8_t>(colour.a * (1.0 - d / r) * 0.9 + 0.5);
            // render() lets the first effect on a pixel win, so a nearly invisible one is left out
            // rather than block a later effect.
            if (k.a > 8) _glow.push_back({y * SIZE + x, k});
        }
}

// Cleared pixels count as empty, so render() shades and inks the rim of the hole like an outer
// edge. Glow already recorded stays.
void SpriteRig::erase_disc(P2 c, double r) {
    Box b = box_of(c.x - r, c.y - r, c.x + r, c.y + r);
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x)
            if (std::hypot(x + 0.5 - c.x, y + 0.5 - c.y) <= r) _px[y * SIZE + x] = Px{};
}

void SpriteRig::erase_below(int y) {
    for (int yy = std::max(0, y); yy < SIZE; ++yy)
        for (int x = 0; x < SIZE; ++x) _px[yy * SIZE + x] = Px{};
}

Image SpriteRig::render() const {
    Image img(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const Px& p = _px[y * SIZE + x];
            if (p.part < 0) continue;
            int s = p.shade;
            if (s == AUTO) {
                bool light = !_same(x - 1, y, p.part) || !_same(x, y - 1, p.part);
                bool dark = !_same(x + 1, y, p.part) || !_same(x, y + 1, p.part) || !_same(x + 1, y + 1, p.part);
                // A pixel with both kinds of edge belongs to a thin piece: it stays at the middle
                // shade along the top and goes dark elsewhere, so thin limbs do not turn all
                // highlight.
                if (light && dark) s = !_same(x, y - 1, p.part) ? 2 : 1;
                else if (light) s = 3;
                else if (dark) s = 1;
                else s = 2;
            }
            // The upper edge of the silhouette catches the rim light.
            bool top = !filled(x, y - 1);
            img.set_pixel(x, y, top ? _ramps[p.mat].rim : _ramps[p.mat].c[std::clamp(s, 0, 3)]);
        }
    // The outline: every empty pixel beside the silhouette takes the ink of its neighbour.
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            // The test reads _px and not the image, so ink already drawn does not grow a second
            // ring. The pixel below is tried first, which gives the line over a figure the ink of
            // what it rests on.
            if (filled(x, y)) continue;
            static const int nb[4][2] = {{0, 1}, {1, 0}, {-1, 0}, {0, -1}};
            for (const auto& d : nb) {
                int nx = x + d[0], ny = y + d[1];
                if (filled(nx, ny)) {
                    img.set_pixel(x, y, _ramps[_px[ny * SIZE + nx].mat].ink);
                    break;
                }
            }
        }
    // Effects come last and fill only pixels still clear, so they lie behind both figure and
    // outline.
    for (const auto& [idx, c] : _glow) {
        int x = idx % SIZE, y = idx / SIZE;
        if (img.get_pixel(x, y).a == 0) img.set_pixel(x, y, c);
    }
    return img;
}
