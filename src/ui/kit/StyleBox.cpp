/*
 * Describes and paints a themed box: nothing, a flat fill with optional border and shadow, or a
 * stretched nine-part texture. The factories set the kind and its main fields, and the setters
 * fill the per-side arrays. draw() grows the rectangle by expand, then branches on kind; the flat
 * branch paints the shadow first, then the border, then the fill, because each covers part of the
 * one before. Layout sees only the content margins, through minimum_size().
 */
#include "ui/kit/StyleBox.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Textures.hpp"

std::shared_ptr<StyleBox> StyleBox::make_empty() { return std::make_shared<StyleBox>(); }

std::shared_ptr<StyleBox> StyleBox::make_flat(Color bg) {
    auto b = std::make_shared<StyleBox>();
    b->kind = FLAT;
    b->bg_color = bg;
    return b;
}

std::shared_ptr<StyleBox> StyleBox::make_nine_patch(const std::string& texture, int left, int top, int right, int bottom) {
    auto b = std::make_shared<StyleBox>();
    b->kind = TEXTURE;
    b->texture = texture;
    b->texture_margin[LEFT] = left;
    b->texture_margin[TOP] = top;
    b->texture_margin[RIGHT] = right;
    b->texture_margin[BOTTOM] = bottom;
    return b;
}

void StyleBox::set_border_width_all(int w) {
    for (int& b : border) b = w;
}

void StyleBox::set_content_margin_all(double m) {
    for (double& c : content_margin) c = m;
}

void StyleBox::set_content_margins(double left, double top, double right, double bottom) {
    content_margin[LEFT] = left;
    content_margin[TOP] = top;
    content_margin[RIGHT] = right;
    content_margin[BOTTOM] = bottom;
}

void StyleBox::set_expand_all(double e) {
    for (double& x : expand) x = e;
}

Vec2 StyleBox::minimum_size() const {
    // Border widths and expand are not counted, so content clears a border only if the content
    // margins allow for it.
    return {content_margin[LEFT] + content_margin[RIGHT], content_margin[TOP] + content_margin[BOTTOM]};
}

namespace {
// A rectangle with its corners cut in steps, as rows of spans: pixel-art rounded corners.
void fill_rounded(Canvas& canvas, Rect2 r, int radius, Color c) {
    if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
    // Capped at half the shorter side, so the top and bottom rows never meet and paint a pixel
    // twice, which would show with a translucent colour.
    int rad = std::min(radius, static_cast<int>(std::min(r.w, r.h) / 2));
    if (rad <= 0) {
        canvas.fill_rect(r, c);
        return;
    }
    for (int i = 0; i < rad; ++i) {
        // Row i from the top and the bottom loses `cut` pixels on each side.
        double dy = rad - i - 0.5;
        // The cut follows a circle of radius rad, sampled at the middle of the row. For rad = 3,
        // rows 0, 1 and 2 lose 2, 1 and 0 pixels on each side; the 0.25 keeps tiny cuts from
        // rounding up to a whole pixel.
        int cut = static_cast<int>(std::ceil(rad - std::sqrt(std::max(0.0, rad * rad - dy * dy)) - 0.25));
        canvas.fill_rect({r.x + cut, r.y + i, r.w - 2 * cut, 1}, c);
        canvas.fill_rect({r.x + cut, r.bottom() - 1 - i, r.w - 2 * cut, 1}, c);
    }
    canvas.fill_rect({r.x, r.y + rad, r.w, r.h - 2 * rad}, c);
}

// Cuts the texture by m, read as left, top, right, bottom, into a 3 by 3 grid and draws each
// source cell into its matching target cell. Corners keep their size while there is room, and the
// cells between them stretch.
void draw_nine(Canvas& canvas, const Texture* t, const int m[4], Rect2 r, bool center, Color tint) {
    double tw = t->width(), th = t->height();
    double l = m[0], tp = m[1], rt = m[2], b = m[3];
    // A box smaller than its borders squeezes them evenly.
    double sx = r.w < l + rt && l + rt > 0 ? r.w / (l + rt) : 1.0;
    double sy = r.h < tp + b && tp + b > 0 ? r.h / (tp + b) : 1.0;
    // Two borders of 8 in a width of 12 scale by 0.75 to 6 each. Rounding down keeps their sum
    // within the box.
    double dl = std::floor(l * sx), dr = std::floor(rt * sx), dt = std::floor(tp * sy), db = std::floor(b * sy);
    double xs[4] = {0, l, tw - rt, tw};
    double ys[4] = {0, tp, th - b, th};
    double dxs[4] = {r.x, r.x + dl, r.right() - dr, r.right()};
    double dys[4] = {r.y, r.y + dt, r.bottom() - db, r.bottom()};
    DrawOptions o;
    o.tint = tint;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Leaves the middle open for a frame without a fill.
            if (i == 1 && j == 1 && !center) continue;
            Rect2 src{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            Rect2 dst{dxs[i], dys[j], dxs[i + 1] - dxs[i], dys[j + 1] - dys[j]};
            // Zero margins, or a squeeze that leaves no middle, produce empty cells, which are
            // skipped.
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            canvas.draw_texture_rect(t, src, dst, o);
        }
}
}  // namespace

void StyleBox::draw(Canvas& canvas, Rect2 rect) const {
    // Only the painted area grows; the caller's rectangle and the layout stay as they are.
    Rect2 r{rect.x - expand[LEFT], rect.y - expand[TOP], rect.w + expand[LEFT] + expand[RIGHT],
            rect.h + expand[TOP] + expand[BOTTOM]};
    if (r.w <= 0 || r.h <= 0) return;
    if (kind == TEXTURE) {
        const Texture* t = Textures::get(texture);
        // A texture that can't be found draws nothing.
        if (t) draw_nine(canvas, t, texture_margin, r, draw_center, modulate);
        return;
    }
    if (kind != FLAT) return;
    if (shadow_size > 0 && shadow_color.a > 0) {
        // A soft shadow: rings fading outward.
        for (int i = shadow_size; i >= 1; --i) {
            // Each ring is a whole filled box, so the layers add up towards the middle. With a
            // shadow_size of 4, the factor on the shadow's alpha goes from about 0.11 for the
            // outermost to 0.44 for the innermost.
            Color c = shadow_color.with_alpha(shadow_color.a * (1.0 - (i - 0.5) / (shadow_size + 0.5)) * 0.5);
            Rect2 s{r.x - i + shadow_offset.x, r.y - i + shadow_offset.y, r.w + 2 * i, r.h + 2 * i};
            // The radius grows with the ring, so the corners keep following the box's curve.
            fill_rounded(canvas, s, corner_radius + i, c);
        }
    } else if ((shadow_offset.x != 0 || shadow_offset.y != 0) && shadow_color.a > 0) {
        // With no shadow_size, an offset alone gives a hard shadow: one copy of the box's shape.
        fill_rounded(canvas, {r.x + shadow_offset.x, r.y + shadow_offset.y, r.w, r.h}, corner_radius, shadow_color);
    }
    bool has_border = border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0;
    if (has_border) {
        if (draw_center) {
            // The border colour as the outer box, the fill inset by the border widths.
            fill_rounded(canvas, r, corner_radius, border_color);
            Rect2 in{r.x + border[LEFT], r.y + border[TOP], r.w - border[LEFT] - border[RIGHT], r.h - border[TOP] - border[BOTTOM]};
            // The inner corner is one step tighter, so the border follows the curve; the radius
            // stops at 0.
            fill_rounded(canvas, in, std::max(0, corner_radius - 1), bg_color);
        } else {
            canvas.fill_rect({r.x, r.y, r.w, static_cast<double>(border[TOP])}, border_color);
            canvas.fill_rect({r.x, r.bottom() - border[BOTTOM], r.w, static_cast<double>(border[BOTTOM])}, border_color);
            // The side strips run between the top and bottom ones, so the corners are painted
            // once. This open frame has square corners, as corner_radius isn't used here.
            canvas.fill_rect({r.x, r.y + border[TOP], static_cast<double>(border[LEFT]), r.h - border[TOP] - border[BOTTOM]}, border_color);
            canvas.fill_rect({r.right() - border[RIGHT], r.y + border[TOP], static_cast<double>(border[RIGHT]),
                              r.h - border[TOP] - border[BOTTOM]},
                             border_color);
        }
    } else if (draw_center) {
        fill_rounded(canvas, r, corner_radius, bg_color);
    }
}
