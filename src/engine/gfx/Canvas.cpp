/*
 * Draws shapes, textures and text through an SDL renderer, with stacks for the transform, tint,
 * clip and render target. A drawing call takes local coordinates, carries them through the current
 * transform to output pixels, multiplies its colour by the current tint and submits the result.
 * Upright shapes mostly become whole-pixel rectangles, while turned ones become triangles. Pushes
 * and pops must pair up, or a mark can be used to unwind several stacks at once. Without a
 * renderer the drawing calls do nothing.
 */
#include "engine/gfx/Canvas.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/gfx/Font.hpp"
#include "engine/gfx/RenderTarget.hpp"
#include "engine/gfx/Texture.hpp"

namespace {

SDL_Color to_sdl(Color c) { return {Color::to_byte(c.r), Color::to_byte(c.g), Color::to_byte(c.b), Color::to_byte(c.a)}; }

// Scratch buffers reused by every call; drawing runs on the main thread only.
std::vector<SDL_Rect> g_spans;
// Whoever fills these must submit them before calling another drawing method, which may overwrite
// them.
std::vector<SDL_Vertex> g_verts;
std::vector<int> g_idx;

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int snap(double v) { return static_cast<int>(std::lround(v)); }

// Snapped output rectangle of two corners in output space.
SDL_Rect snap_rect(Vec2 p0, Vec2 p1) {
    // The edges are rounded and the size is taken from them, so two rectangles that share an edge
    // meet with no gap or overlap. Sorting the corners first keeps the size from going negative
    // under a mirroring transform.
    int x0 = snap(std::min(p0.x, p1.x)), x1 = snap(std::max(p0.x, p1.x));
    int y0 = snap(std::min(p0.y, p1.y)), y1 = snap(std::max(p0.y, p1.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Twice the signed area of the triangle o, a, b: the sign tells which way the path turns at a, and
// 0 means the three points lie on one line.
double cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The point is inside when the three signs do not disagree. This works for either winding, and a
// point on an edge counts as inside.
bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Ear clipping: indices of triangles covering a simple polygon.
void triangulate(const std::vector<Vec2>& pts, std::vector<int>& out) {
    int n = static_cast<int>(pts.size());
    if (n < 3) return;
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2& p = pts[i];
        const Vec2& q = pts[(i + 1) % n];
        // The sum is twice the signed area, and its sign gives the winding. A negative one makes
        // the next loop list the corners backwards, so that convex corners always have a positive
        // cross product below.
        area += p.x * q.y - q.x * p.y;
    }
    std::vector<int> idx(n);
    for (int i = 0; i < n; ++i) idx[i] = area >= 0 ? i : n - 1 - i;
    int guard = 0;
    // Each round cuts one corner off, so a polygon of 6 points needs 3 rounds before a triangle is
    // left. The guard bounds the work whatever the input.
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        int m = static_cast<int>(idx.size());
        for (int i = 0; i < m; ++i) {
            int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            if (cross(pts[ia], pts[ib], pts[ic]) <= 0) continue;  // reflex corner
            bool ear = true;
            for (int j = 0; j < m && ear; ++j) {
                int k = idx[j];
                // The ear's own corners lie on its boundary and would count as inside, so they are
                // left out of the test.
                if (k == ia || k == ib || k == ic) continue;
                if (inside_triangle(pts[k], pts[ia], pts[ib], pts[ic])) ear = false;
            }
            if (!ear) continue;
            out.push_back(ia);
            out.push_back(ib);
            out.push_back(ic);
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: fill what is left as a fan
    }
    // In the normal case three corners remain and this adds the one last triangle.
    for (size_t i = 1; i + 1 < idx.size(); ++i) {
        out.push_back(idx[0]);
        out.push_back(idx[i]);
        out.push_back(idx[i + 1]);
    }
}
}

Canvas::Canvas(SDL_Renderer* renderer) { set_renderer(renderer); }

void Canvas::set_renderer(SDL_Renderer* renderer) {
    _renderer = renderer;
    // Cleared first, so a null renderer or a failed query leaves the software paths off.
    _software = false;
    if (renderer) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) == 0) _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

void Canvas::release_renderer(SDL_Renderer* renderer) {
    Texture::release_renderer(renderer);
    RenderTarget::release_renderer(renderer);
}

void Canvas::push() { _stack.push_back(_xf); }

// A pop with nothing saved is ignored and keeps the current transform.
void Canvas::pop() {
    if (_stack.empty()) return;
    _xf = _stack.back();
    _stack.pop_back();
}

void Canvas::translate(Vec2 by) { _xf = _xf * Transform2D::translation(by); }
void Canvas::scale(Vec2 by) { _xf = _xf * Transform2D::scaling(by); }
void Canvas::rotate(double radians) { _xf = _xf * Transform2D::rotation(radians); }

// Targets go first, because popping one also removes the clips pushed inside it. Only after that
// does the clip count show what is still left to unwind. A stack already shorter than the mark is
// left alone.
void Canvas::restore(const Mark& m) {
    while (_targets.size() > m.targets) pop_target();
    bool clip_changed = _clips.size() > m.clips;
    while (_clips.size() > m.clips) _clips.pop_back();
    // The loop above drops entries directly, so the renderer's clip is set once at the end instead
    // of once for each entry.
    if (clip_changed) _apply_clip();
    while (_modulates.size() > m.modulates) pop_modulate();
    while (_stack.size() > m.transforms) pop();
    // The blend mode is not taken from the mark: it goes to NORMAL whatever it was when the mark
    // was made.
    _blend = BlendMode::NORMAL;
}

void Canvas::push_modulate(Color c) {
    // The old tint is saved whole, since it could not be recovered by division once a channel has
    // been multiplied by 0.
    _modulates.push_back(_modulate);
    _modulate = _modulate * c;
}

void Canvas::pop_modulate() {
    if (_modulates.empty()) return;
    _modulate = _modulates.back();
    _modulates.pop_back();
}

void Canvas::_apply_clip() {
    if (!_renderer) return;
    // An empty stack and a top entry that is switched off both mean no clipping, which SDL
    // expresses as a null rectangle.
    if (_clips.empty() || !_clips.back().on) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const Clip& c = _clips.back();
    SDL_Rect r{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(_renderer, &r);
}

void Canvas::push_clip(Rect2 rect) {
    // All four corners are transformed and their bounding box is used, because SDL clips only to
    // upright rectangles. A rotated clip therefore lets through everything in the box around it.
    Vec2 p[4] = {_xf.apply({rect.x, rect.y}), _xf.apply({rect.right(), rect.y}), _xf.apply({rect.right(), rect.bottom()}),
                 _xf.apply({rect.x, rect.bottom()})};
    double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    Clip c{true, snap(x0), snap(y0), snap(x1) - snap(x0), snap(y1) - snap(y0)};
    // A nested clip can only shrink the one around it. Inside 0..100 on both axes, a clip covering
    // 80..130 becomes 80..100, a size of 20. Clips that do not meet get size 0 rather than a
    // negative one.
    if (!_clips.empty() && _clips.back().on) {
        const Clip& o = _clips.back();
        int nx0 = std::max(c.x, o.x), ny0 = std::max(c.y, o.y);
        int nx1 = std::min(c.x + c.w, o.x + o.w), ny1 = std::min(c.y + c.h, o.y + o.h);
        c = {true, nx0, ny0, std::max(0, nx1 - nx0), std::max(0, ny1 - ny0)};
    }
    _clips.push_back(c);
    _apply_clip();
}

void Canvas::pop_clip() {
    if (_clips.empty()) return;
    _clips.pop_back();
    _apply_clip();
}

void Canvas::push_target(RenderTarget* target) {
    // A null target is a valid entry and stands for the renderer's default output.
    _targets.push_back(target);
    if (_renderer) SDL_SetRenderTarget(_renderer, target ? target->handle(_renderer) : nullptr);
    // The switched-off entry does two jobs: clips from outside do not apply to the new target's
    // own pixels, and pop_target finds here where the target's clips began.
    _clips.push_back({false, 0, 0, 0, 0});
    _apply_clip();
}

void Canvas::pop_target() {
    if (_targets.empty()) return;
    _targets.pop_back();
    // Drawing returns to the target underneath, or to the default output when there is none.
    RenderTarget* t = _targets.empty() ? nullptr : _targets.back();
    if (_renderer) SDL_SetRenderTarget(_renderer, t ? t->handle(_renderer) : nullptr);
    // Clips pushed inside the target end with it.
    while (!_clips.empty() && _clips.back().on) _clips.pop_back();
    // This removes the switched-off entry left by push_target. The loop above stops at it because
    // push_clip adds only entries that are on.
    if (!_clips.empty()) _clips.pop_back();
    _apply_clip();
}

int Canvas::output_width() const {
    // A null entry on top falls through to the renderer's own size. Without a renderer the result
    // is 0.
    if (!_targets.empty() && _targets.back()) return _targets.back()->width();
    int w = 0, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int Canvas::output_height() const {
    if (!_targets.empty() && _targets.back()) return _targets.back()->height();
    int w = 0, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

// The tint and the clip have no effect here: the colour is used as given and SDL clears the whole
// target.
void Canvas::clear(Color c) {
    if (!_renderer) return;
    SDL_Color s = to_sdl(c);
    SDL_SetRenderDrawColor(_renderer, s.r, s.g, s.b, s.a);
    SDL_RenderClear(_renderer);
    ++_draw_calls;
}

void Canvas::_apply_blend_to_renderer() {
    SDL_SetRenderDrawBlendMode(_renderer, _blend == BlendMode::ADD ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

void Canvas::_set_draw_color(Color c) {
    SDL_Color s = to_sdl(c * _modulate);
    SDL_SetRenderDrawColor(_renderer, s.r, s.g, s.b, s.a);
    // An opaque colour covers what is below whatever the blending: fill it without blending.
    if (s.a == 255 && _blend == BlendMode::NORMAL) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    else _apply_blend_to_renderer();
}

// Splits a tint into passes that are drawn on top of one another, and returns how many there are.
// A red of 2.5 gives a first pass with red 1, then additive passes with red 1 and 0.5, so three in
// all.
int Canvas::_passes(Color c, Pass out[4]) const {
    Color t = c * _modulate;
    bool add = _blend == BlendMode::ADD;
    out[0] = {{std::min(t.r, 1.0), std::min(t.g, 1.0), std::min(t.b, 1.0), t.a}, add};
    int n = 1;
    // Tints above 1 brighten: extra additive passes carry the part above 1.
    double r = t.r - 1, g = t.g - 1, b = t.b - 1;
    // Four passes are the limit, so a channel brightens to at most 4 times. A remainder of 0.004
    // or less, about one step in 255, is not worth another pass.
    while (n < 4 && (r > 0.004 || g > 0.004 || b > 0.004)) {
        out[n++] = {{std::clamp(r, 0.0, 1.0), std::clamp(g, 0.0, 1.0), std::clamp(b, 0.0, 1.0), t.a}, true};
        r -= 1, g -= 1, b -= 1;
    }
    return n;
}

void Canvas::_geometry(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    SDL_RenderGeometry(_renderer, tex, v, nv, idx, ni);
    ++_draw_calls;
}

// The corners are already in output space and must run round the outline, since the two triangles
// share the diagonal from corner 0 to corner 2. The tint is applied here, so callers pass the
// plain colour.
void Canvas::_fill_quad_output(const Vec2 q[4], Color c) {
    SDL_Color s = to_sdl(c * _modulate);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{static_cast<float>(q[i].x), static_cast<float>(q[i].y)}, s, {0, 0}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    _apply_blend_to_renderer();
    _geometry(nullptr, v, 4, idx, 6);
}

void Canvas::fill_rect(Rect2 r, Color c) {
    if (!_renderer || r.w <= 0 || r.h <= 0) return;
    if (_xf.axis_aligned()) {
        SDL_Rect o = snap_rect(_xf.apply({r.x, r.y}), _xf.apply({r.right(), r.bottom()}));
        // A thin rectangle can round away: edges at 0.6 and 1.4 both snap to 1, and nothing is
        // drawn.
        if (o.w <= 0 || o.h <= 0) return;
        _set_draw_color(c);
        SDL_RenderFillRect(_renderer, &o);
        ++_draw_calls;
        return;
    }
    Vec2 q[4] = {_xf.apply({r.x, r.y}), _xf.apply({r.right(), r.y}), _xf.apply({r.right(), r.bottom()}),
                 _xf.apply({r.x, r.bottom()})};
    _fill_quad_output(q, c);
}

void Canvas::draw_rect(Rect2 r, Color c, double width) {
    if (r.w <= 0 || r.h <= 0) return;
    // The border lies wholly inside the rectangle and is held to half the shorter side. A 10 x 4
    // rectangle with width 3 gets a border of 2, which fills it.
    double w = std::min({width, r.w * 0.5, r.h * 0.5});
    fill_rect({r.x, r.y, r.w, w}, c);
    fill_rect({r.x, r.bottom() - w, r.w, w}, c);
    // The side strips leave out the corners already covered by the top and bottom strips, so a
    // translucent colour is not blended twice there. A strip of no height is dropped by fill_rect.
    fill_rect({r.x, r.y + w, w, r.h - 2 * w}, c);
    fill_rect({r.right() - w, r.y + w, w, r.h - 2 * w}, c);
}

void Canvas::fill_circle(Vec2 centre, double radius, Color c, int segments) {
    if (!_renderer || radius <= 0) return;
    double rx = radius * std::fabs(_xf.a), ry = radius * std::fabs(_xf.d);
    // Small upright circles are built from pixel rows. Asking for a number of segments, a turned
    // transform or an output radius above 96 leads to the triangle fan below.
    if (_xf.axis_aligned() && segments <= 0 && std::max(rx, ry) <= 96) {
        // Row spans: round and symmetric at pixel sizes.
        Vec2 o = _xf.apply(centre);
        std::vector<SDL_Rect>& spans = g_spans;
        spans.clear();
        int y0 = static_cast<int>(std::floor(o.y - ry)), y1 = static_cast<int>(std::ceil(o.y + ry));
        for (int y = y0; y < y1; ++y) {
            // Each row is sampled at its pixel centre, as a fraction of the radius. With centre
            // (10, 10) and radius 2, row 8 gives -0.75 and a half width of 1.32, so it covers x 9
            // to 11, two pixels; row 9 covers four.
            double dy = (y + 0.5 - o.y) / ry;
            if (dy <= -1 || dy >= 1) continue;
            double half = rx * std::sqrt(1 - dy * dy);
            int x0 = snap(o.x - half), x1 = snap(o.x + half);
            if (x1 > x0) spans.push_back({x0, y, x1 - x0, 1});
        }
        if (spans.empty()) return;
        _set_draw_color(c);
        SDL_RenderFillRects(_renderer, spans.data(), static_cast<int>(spans.size()));
        ++_draw_calls;
        return;
    }
    // The side count grows with the output radius: 100 gives 80 sides, 200 is held at 128, and
    // small circles get at least 16.
    int n = segments > 0 ? segments : std::clamp(static_cast<int>(std::max(rx, ry) * 0.8), 16, 128);
    SDL_Color s = to_sdl(c * _modulate);
    std::vector<SDL_Vertex>& v = g_verts;
    std::vector<int>& idx = g_idx;
    v.resize(n + 1);
    idx.clear();
    Vec2 o = _xf.apply(centre);
    // Vertex 0 is the centre and the rim takes 1 to n, hence the n + 1 vertices.
    v[0] = {{static_cast<float>(o.x), static_cast<float>(o.y)}, s, {0, 0}};
    for (int i = 0; i < n; ++i) {
        double a = 2 * std::numbers::pi * i / n;
        Vec2 p = _xf.apply(centre + Vec2{std::cos(a), std::sin(a)} * radius);
        v[i + 1] = {{static_cast<float>(p.x), static_cast<float>(p.y)}, s, {0, 0}};
        idx.push_back(0);
        idx.push_back(i + 1);
        // The last triangle returns to rim vertex 1 to close the circle.
        idx.push_back(i + 1 < n ? i + 2 : 1);
    }
    _apply_blend_to_renderer();
    _geometry(nullptr, v.data(), n + 1, idx.data(), static_cast<int>(idx.size()));
}

void Canvas::draw_circle(Vec2 centre, double radius, Color c, double width, int segments) {
    if (!_renderer || radius <= 0 || width <= 0) return;
    // The stroke is centred on the radius, half outside and half inside. A width of twice the
    // radius or more closes the hole and leaves a disc.
    double outer = radius + width * 0.5, inner = std::max(0.0, radius - width * 0.5);
    double rx = outer * std::fabs(_xf.a), ry = outer * std::fabs(_xf.d);
    if (_xf.axis_aligned() && segments <= 0 && std::max(rx, ry) <= 96) {
        Vec2 o = _xf.apply(centre);
        double irx = inner * std::fabs(_xf.a), iry = inner * std::fabs(_xf.d);
        std::vector<SDL_Rect>& spans = g_spans;
        spans.clear();
        int y0 = static_cast<int>(std::floor(o.y - ry)), y1 = static_cast<int>(std::ceil(o.y + ry));
        for (int y = y0; y < y1; ++y) {
            double dy = (y + 0.5 - o.y) / ry;
            if (dy <= -1 || dy >= 1) continue;
            double half = rx * std::sqrt(1 - dy * dy);
            int x0 = snap(o.x - half), x1 = snap(o.x + half);
            if (x1 <= x0) continue;
            // The value 2.0 marks a row as beyond the hole when there is no hole, which avoids
            // dividing by zero and gives a full span below.
            double idy = iry > 0 ? (y + 0.5 - o.y) / iry : 2.0;
            if (idy <= -1 || idy >= 1) {
                spans.push_back({x0, y, x1 - x0, 1});
                continue;
            }
            double ihalf = irx * std::sqrt(1 - idy * idy);
            // The hole is kept at least one pixel away from both outer ends, so a very thin ring
            // has no broken rows. If x0 is 4 and the hole also starts at 4, it is moved to 5.
            int i0 = std::max(snap(o.x - ihalf), x0 + 1), i1 = std::min(snap(o.x + ihalf), x1 - 1);
            if (i1 <= i0) {
                spans.push_back({x0, y, x1 - x0, 1});
                continue;
            }
            // The row is split into the left and right walls of the ring, with the hole from i0 to
            // i1 left undrawn.
            spans.push_back({x0, y, i0 - x0, 1});
            spans.push_back({i1, y, x1 - i1, 1});
        }
        if (spans.empty()) return;
        _set_draw_color(c);
        SDL_RenderFillRects(_renderer, spans.data(), static_cast<int>(spans.size()));
        ++_draw_calls;
        return;
    }
    int n = segments > 0 ? segments : std::clamp(static_cast<int>(std::max(rx, ry) * 0.8), 16, 128);
    draw_arc(centre, radius, 0, 2 * std::numbers::pi, n, c, width);
}

void Canvas::draw_arc(Vec2 centre, double radius, double a0, double a1, int segments, Color c, double width) {
    if (!_renderer || radius <= 0 || width <= 0) return;
    // At least one segment, because the angle step divides by n.
    int n = std::max(1, segments);
    double outer = radius + width * 0.5, inner = std::max(0.0, radius - width * 0.5);
    SDL_Color s = to_sdl(c * _modulate);
    std::vector<SDL_Vertex>& v = g_verts;
    std::vector<int>& idx = g_idx;
    v.clear();
    idx.clear();
    v.reserve(2 * (n + 1));
    for (int i = 0; i <= n; ++i) {
        // Each angle is computed from i rather than by adding a step, so rounding errors do not
        // build up and the last one lands on a1. With a1 below a0 the arc sweeps the other way.
        double a = a0 + (a1 - a0) * i / n;
        Vec2 dir{std::cos(a), std::sin(a)};
        Vec2 po = _xf.apply(centre + dir * outer), pi = _xf.apply(centre + dir * inner);
        v.push_back({{static_cast<float>(po.x), static_cast<float>(po.y)}, s, {0, 0}});
        v.push_back({{static_cast<float>(pi.x), static_cast<float>(pi.y)}, s, {0, 0}});
        if (i > 0) {
            int b = 2 * i;
            // Vertices come in pairs, the outer one even and the inner one odd. For i = 1 the
            // indices are 0, 2, 3 and 0, 3, 1: two triangles joining the first pair to the second.
            int quad[6] = {b - 2, b, b + 1, b - 2, b + 1, b - 1};
            idx.insert(idx.end(), quad, quad + 6);
        }
    }
    _apply_blend_to_renderer();
    _geometry(nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void Canvas::draw_line(Vec2 a, Vec2 b, Color c, double width) {
    if (!_renderer || width <= 0) return;
    // Horizontal and vertical lines become rectangles and share their pixel snapping. The ends are
    // not extended by the width, so a line of no length draws nothing here.
    if (_xf.axis_aligned() && (a.x == b.x || a.y == b.y)) {
        double h = width * 0.5;
        if (a.y == b.y) fill_rect({std::min(a.x, b.x), a.y - h, std::fabs(b.x - a.x), width}, c);
        else fill_rect({a.x - h, std::min(a.y, b.y), width, std::fabs(b.y - a.y)}, c);
        return;
    }
    Vec2 oa = _xf.apply(a), ob = _xf.apply(b);
    double out_w = width * pixel_scale();
    // At about one output pixel or less SDL's own line is used, so thinner widths still draw a
    // visible hairline.
    if (out_w <= 1.01) {
        _set_draw_color(c);
        SDL_RenderDrawLineF(_renderer, static_cast<float>(oa.x), static_cast<float>(oa.y), static_cast<float>(ob.x),
                            static_cast<float>(ob.y));
        ++_draw_calls;
        return;
    }
    Vec2 d = (ob - oa).normalized();
    // The direction turned by a quarter and scaled to half the width: direction (1, 0) with width
    // 4 gives (0, 2), added on one side and subtracted on the other.
    Vec2 n{-d.y * out_w * 0.5, d.x * out_w * 0.5};
    Vec2 q[4] = {oa + n, ob + n, ob - n, oa - n};
    _fill_quad_output(q, c);
}

void Canvas::draw_polyline(const std::vector<Vec2>& points, Color c, double width, bool closed) {
    size_t n = points.size();
    if (n < 2) return;
    for (size_t i = 0; i + 1 < n; ++i) draw_line(points[i], points[i + 1], c, width);
    // Two points get no closing line, since it would only retrace the first.
    if (closed && n > 2) draw_line(points[n - 1], points[0], c, width);
    if (width * pixel_scale() > 2.0) {
        // Round the joints so thick bends have no notches.
        size_t first = closed ? 0 : 1, last = closed ? n : n - 1;
        // An open line has joints only at its inner points, so its two ends stay flat; a closed
        // one gets a disc at each point.
        for (size_t i = first; i < last; ++i) fill_circle(points[i], width * 0.5, c);
    }
}

void Canvas::fill_polygon(const std::vector<Vec2>& points, Color c) {
    if (!_renderer || points.size() < 3) return;
    std::vector<int>& idx = g_idx;
    idx.clear();
    triangulate(points, idx);
    SDL_Color s = to_sdl(c * _modulate);
    std::vector<SDL_Vertex>& v = g_verts;
    // Vertices keep the order of the input points, because the indices from triangulate refer to
    // that order.
    v.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 p = _xf.apply(points[i]);
        v[i] = {{static_cast<float>(p.x), static_cast<float>(p.y)}, s, {0, 0}};
    }
    _apply_blend_to_renderer();
    _geometry(nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void Canvas::fill_triangles(const std::vector<Vec2>& points, const std::vector<Color>& colors) {
    if (!_renderer || points.size() < 3) return;
    std::vector<SDL_Vertex>& v = g_verts;
    v.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 p = _xf.apply(points[i]);
        // A colour list shorter than the points repeats its last colour for the rest, and an empty
        // list means white.
        Color col = colors.empty() ? Color::white() : colors[std::min(i, colors.size() - 1)];
        v[i] = {{static_cast<float>(p.x), static_cast<float>(p.y)}, to_sdl(col * _modulate), {0, 0}};
    }
    _apply_blend_to_renderer();
    // Three points in a row make one triangle and leftovers are ignored: of 8 points, 6 are drawn.
    _geometry(nullptr, v.data(), static_cast<int>(v.size() / 3 * 3), nullptr, 0);
}

// Spans are already in output pixels, so the transform is not applied, but the tint and blend mode
// are. The end x1 is excluded, and spans with no length are skipped.
void Canvas::fill_spans(const std::vector<Span>& spans, Color c) {
    if (!_renderer || spans.empty()) return;
    std::vector<SDL_Rect>& rects = g_spans;
    rects.clear();
    for (const Span& s : spans)
        if (s.x1 > s.x0) rects.push_back({s.x0, s.y, s.x1 - s.x0, 1});
    if (rects.empty()) return;
    _set_draw_color(c);
    SDL_RenderFillRects(_renderer, rects.data(), static_cast<int>(rects.size()));
    ++_draw_calls;
}

// The common end of the texture calls: local maps the region, with its corner at 0, 0, to output
// pixels. An upright result is copied to a snapped rectangle; a turned one is drawn as two
// textured triangles.
void Canvas::_texture_quad(const Texture* tex, Rect2 src, const Transform2D& local, const DrawOptions& o) {
    if (!_renderer || !tex || src.w <= 0 || src.h <= 0) return;
    bool flip_x = o.flip_x, flip_y = o.flip_y;
    Pass passes[4];
    int np = _passes(o.tint, passes);
    if (passes[0].color.a <= 0.0) return;
    if (local.axis_aligned()) {
        Vec2 p0 = local.apply({0, 0}), p1 = local.apply({src.w, src.h});
        // snap_rect sorts the corners and so loses any mirroring in the transform. It is turned
        // into a flip here, and a mirrored transform together with a requested flip cancel out.
        if (p1.x < p0.x) flip_x = !flip_x;
        if (p1.y < p0.y) flip_y = !flip_y;
        SDL_Rect dst = snap_rect(p0, p1);
        if (dst.w <= 0 || dst.h <= 0) return;
        // The software renderer draws a mirrored copy far faster than a flipped copy operation;
        // the others flip for free.
        bool mirror_copy = flip_x && _software;
        SDL_Texture* h = tex->handle(_renderer, mirror_copy);
        if (!h) return;
        tex->use_filter(h, o.smooth);
        int sx = snap(src.x), sy = snap(src.y), sw = snap(src.x + src.w) - sx, sh = snap(src.y + src.h) - sy;
        // In the mirrored picture the region is counted from the other side: in a texture 64 wide,
        // a region at 8 with width 16 starts at 40.
        if (mirror_copy) sx = tex->width() - sx - sw;
        SDL_Rect s{sx, sy, sw, sh};
        SDL_Rect srcs[9], dsts[9];
        int pieces = 1;
        srcs[0] = s, dsts[0] = dst;
        // The pieces pair source and output rows from top to bottom, which a vertical flip would
        // reverse, so flipped pictures go out whole. A horizontal flip is no obstacle, as the
        // software path already reads from the mirrored copy.
        if (_software && !flip_y) pieces = _clip_to_output(s, dst, srcs, dsts);
        int flips = (flip_y ? SDL_FLIP_VERTICAL : 0) | (flip_x && !mirror_copy ? SDL_FLIP_HORIZONTAL : 0);
        for (int i = 0; i < np; ++i) {
            SDL_Color c = to_sdl(passes[i].color);
            SDL_SetTextureColorMod(h, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(h, c.a);
            SDL_BlendMode mode = passes[i].additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
            // Only the first pass can skip blending: the additive ones must add to what it has
            // drawn.
            if (!passes[i].additive && c.a == 255 && tex->opaque()) mode = SDL_BLENDMODE_NONE;
            SDL_SetTextureBlendMode(h, mode);
            for (int p = 0; p < pieces; ++p) {
                if (flips) SDL_RenderCopyEx(_renderer, h, &srcs[p], &dsts[p], 0.0, nullptr, static_cast<SDL_RendererFlip>(flips));
                else SDL_RenderCopy(_renderer, h, &srcs[p], &dsts[p]);
            }
            ++_draw_calls;
        }
        return;
    }
    SDL_Texture* h = tex->handle(_renderer, false);
    if (!h) return;
    tex->use_filter(h, o.smooth);
    double tw = tex->width(), th = tex->height();
    // Geometry takes texture coordinates as fractions of the texture size: a region from 16 to 32
    // in a width of 64 runs from 0.25 to 0.5.
    float u0 = static_cast<float>(src.x / tw), u1 = static_cast<float>((src.x + src.w) / tw);
    float v0 = static_cast<float>(src.y / th), v1 = static_cast<float>((src.y + src.h) / th);
    // Swapping the coordinates mirrors the picture while the corners stay where they are.
    if (flip_x) std::swap(u0, u1);
    if (flip_y) std::swap(v0, v1);
    Vec2 q[4] = {local.apply({0, 0}), local.apply({src.w, 0}), local.apply({src.w, src.h}), local.apply({0, src.h})};
    SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (int p = 0; p < np; ++p) {
        SDL_Color c = to_sdl(passes[p].color);
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {{static_cast<float>(q[i].x), static_cast<float>(q[i].y)}, c, uv[i]};
        // Colour and opacity travel in the vertices here, so the texture's own modulation is set
        // back to neutral.
        SDL_SetTextureColorMod(h, 255, 255, 255);
        SDL_SetTextureAlphaMod(h, 255);
        SDL_SetTextureBlendMode(h, passes[p].additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        _geometry(h, v, 4, idx, 6);
    }
}

namespace {
// Along one axis: the source range [s, s + sw) spread over the output range [d, d + dw), cut to
// what lies in [lo, hi): whole source pixels in the middle and, at either end, the part of a
// source pixel that is still on screen.
int axis_pieces(int s, int sw, int d, int dw, int lo, int hi, int out[3][4]) {
    // With 10 source pixels over output -6 to 34, cut to 0..20, the scale is 4. Source pixel 1
    // shows on 0 to 2, pixels 2 to 5 on 2 to 18, and pixel 6 on 18 to 20.
    int v0 = std::max(d, lo), v1 = std::min(d + dw, hi);
    if (v1 <= v0 || sw <= 0) return 0;
    double k = static_cast<double>(dw) / sw;
    auto at = [&](int i) { return d + static_cast<int>(std::lround(i * k)); };  // where source pixel i starts
    // i0 is the first source pixel that starts on screen, and i1 the one where the whole pixels
    // end. The 1e-9 keeps a quotient that should be a whole number from tipping over to its
    // neighbour.
    int i0 = std::clamp(static_cast<int>(std::ceil((v0 - d) / k - 1e-9)), 0, sw);
    int i1 = std::clamp(static_cast<int>(std::floor((v1 - d) / k + 1e-9)), 0, sw);
    int n = 0;
    auto add = [&](int a, int b, int x0, int x1) {
        // Empty pieces are dropped. This also guards the ends: with i0 = 0 or i1 = sw the end
        // piece would fall outside the source, but its output range is then empty.
        if (b > a && x1 > x0) {
            out[n][0] = s + a, out[n][1] = b - a, out[n][2] = x0, out[n][3] = x1 - x0;
            ++n;
        }
    };
    if (i1 < i0) {  // all of it inside one source pixel
        add(i1, i1 + 1, v0, v1);
        return n;
    }
    add(i0 - 1, i0, v0, std::min(at(i0), v1));
    add(i0, i1, std::max(at(i0), v0), std::min(at(i1), v1));
    add(i1, i1 + 1, std::max(at(i1), v0), v1);
    return n;
}
}  // namespace

int Canvas::_clip_to_output(const SDL_Rect& s, const SDL_Rect& d, SDL_Rect src[9], SDL_Rect dst[9]) const {
    // What is drawn must stay inside the target and the clip: the software renderer scales a
    // picture that reaches past its target through a temporary surface, every time.
    int x0 = 0, y0 = 0, x1 = output_width(), y1 = output_height();
    if (!_clips.empty() && _clips.back().on) {
        const Clip& c = _clips.back();
        x0 = std::max(x0, c.x), y0 = std::max(y0, c.y);
        x1 = std::min(x1, c.x + c.w), y1 = std::min(y1, c.y + c.h);
    }
    // A picture wholly inside needs no cutting and stays one piece, which keeps its scaling exact.
    if (d.x >= x0 && d.y >= y0 && d.x + d.w <= x1 && d.y + d.h <= y1) {
        src[0] = s, dst[0] = d;
        return 1;
    }
    int xs[3][4], ys[3][4];
    int nx = axis_pieces(s.x, s.w, d.x, d.w, x0, x1, xs), ny = axis_pieces(s.y, s.h, d.y, d.h, y0, y1, ys);
    int n = 0;
    // Up to three pieces on each axis combine into at most nine, the size of the callers' arrays.
    // If nothing is visible on one axis the result is 0 and the caller copies nothing.
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i, ++n) {
            src[n] = {xs[i][0], ys[j][0], xs[i][1], ys[j][1]};
            dst[n] = {xs[i][2], ys[j][2], xs[i][3], ys[j][3]};
        }
    return n;
}

void Canvas::draw_texture(const Texture* tex, Vec2 pos, const DrawOptions& o) {
    if (!tex) return;
    draw_texture_region(tex, {0, 0, static_cast<double>(tex->width()), static_cast<double>(tex->height())}, pos, o);
}

void Canvas::draw_texture_region(const Texture* tex, Rect2 src, Vec2 pos, const DrawOptions& o) {
    Transform2D local = _xf * Transform2D::translation(pos);
    if (o.rotation != 0.0) local = local * Transform2D::rotation(o.rotation);
    // The origin, in source pixels, is the point that lands on pos, and scale and rotation work
    // around it.
    local = local * Transform2D::scaling(o.scale) * Transform2D::translation(-o.origin);
    _texture_quad(tex, src, local, o);
}

void Canvas::draw_texture_rect(const Texture* tex, Rect2 src, Rect2 dst, const DrawOptions& o) {
    // Checked before the divisions below. A region 16 wide drawn 48 wide gets a scale of 3.
    if (src.w <= 0 || src.h <= 0) return;
    Transform2D local = _xf * Transform2D::translation({dst.x, dst.y}) * Transform2D::scaling({dst.w / src.w, dst.h / src.h});
    // From the options only tint, flips and smoothing still matter here; scale, rotation and
    // origin are not used.
    _texture_quad(tex, src, local, o);
}

void Canvas::draw_target(RenderTarget* target, Rect2 dst, bool smooth) {
    if (!_renderer || !target) return;
    SDL_Texture* h = target->handle(_renderer);
    if (!h) return;
    SDL_SetTextureScaleMode(h, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // Only two opposite corners are transformed, so the picture always lands as an upright
    // rectangle.
    SDL_Rect d = snap_rect(_xf.apply({dst.x, dst.y}), _xf.apply({dst.right(), dst.bottom()}));
    SDL_Color c = to_sdl(_modulate);
    SDL_SetTextureColorMod(h, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(h, c.a);
    // An opaque target over the window needs no blending, which keeps the software path fast.
    SDL_SetTextureBlendMode(h, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(_renderer, h, nullptr, &d);
    ++_draw_calls;
}

// Source and destination are taken as they are, without the transform, but the tint and blend mode
// still apply.
void Canvas::_blit_output(SDL_Texture* h, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh, Color c) {
    SDL_Color s = to_sdl(c * _modulate);
    if (s.a == 0) return;
    SDL_Rect src{sx, sy, sw, sh}, dst{dx, dy, dw, dh};
    SDL_SetTextureColorMod(h, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(h, s.a);
    SDL_SetTextureBlendMode(h, _blend == BlendMode::ADD ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(_renderer, h, &src, &dst);
    ++_draw_calls;
}

double Canvas::draw_text(Vec2 pos, const std::string& text, const TextStyle& style) {
    return Font::get().draw(*this, pos, text, style);
}

double Canvas::draw_text_runs(Vec2 pos, const std::vector<TextRun>& runs, const TextStyle& style) {
    return Font::get().draw(*this, pos, runs, style);
}

double Canvas::text_width(const std::string& text, double size) const {
    // The current scale is part of the measurement, so measure under the same transform the text
    // will be drawn with.
    return Font::get().text_width(text, size, pixel_scale());
}

double Canvas::line_height(double size) const { return Font::get().line_height(size, pixel_scale()); }

uint32_t Canvas::OutputPixels::pixel(Color c) const {
    SDL_Color s = to_sdl(c);
    // The alpha of the colour is ignored and the pixel is written as opaque, in the channel order
    // of the surface.
    return SDL_MapRGBA(static_cast<const SDL_PixelFormat*>(format), s.r, s.g, s.b, 255);
}

bool Canvas::can_edit_output() const {
    if (!_renderer || !_software || !_output || _output->format->BytesPerPixel != 4) return false;
    // A null target on top still means the default output, so editing is allowed then; a real
    // target rules it out.
    return _targets.empty() || !_targets.back();
}

bool Canvas::edit_output(const std::function<void(const OutputPixels&)>& fn) {
    if (!can_edit_output()) return false;
    // SDL may queue drawing commands, so they are flushed first; otherwise earlier drawing could
    // land on top of the edit.
    SDL_RenderFlush(_renderer);
    if (SDL_MUSTLOCK(_output) && SDL_LockSurface(_output) != 0) return false;
    // The pitch is in bytes and is divided by 4 to count pixels: 2560 bytes make a step of 640.
    // Rows may be longer than the visible width, so step by this value. The pixels must not be
    // used after fn returns, when the surface may be unlocked.
    fn({static_cast<uint32_t*>(_output->pixels), _output->pitch / 4, _output->w, _output->h, _output->format});
    if (SDL_MUSTLOCK(_output)) SDL_UnlockSurface(_output);
    ++_draw_calls;
    return true;
}

// Reads from the current target, or from the default output when none is set. Without a renderer,
// with an empty size or on a failed read, the result is an empty image.
Image Canvas::read_pixels() const {
    int w = output_width(), h = output_height();
    if (!_renderer || w <= 0 || h <= 0) return {};
    Image img(w, h);
    // Rows are packed without padding, 4 bytes for each pixel, which is why the pitch is w * 4.
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, img.data(), w * 4) != 0) return {};
    return img;
}
