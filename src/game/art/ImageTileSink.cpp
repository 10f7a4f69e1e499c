/*
 * Copies sheet regions and flat rectangles into an in-memory image, shifting each target by the
 * sink's offset and clipping it to the image. Coordinates are rounded to whole pixels first, then
 * each source pixel is tinted and either written or blended according to its alpha.
 */
#include "game/art/ImageTileSink.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Texture.hpp"

namespace {
// Adds a half to round to nearest, then clamps: 200 at 1.8 would be 360 and becomes 255.
uint8_t scale(uint8_t v, double f) {
    return static_cast<uint8_t>(std::clamp(static_cast<int>(v * f + 0.5), 0, 255));
}
}

void ImageTileSink::blit(const Texture* sheet, Rect2 src, Rect2 dst, Color tint) {
    if (!sheet) return;
    const Image& from = sheet->image();
    int sx = static_cast<int>(std::lround(src.x)), sy = static_cast<int>(std::lround(src.y));
    int sw = static_cast<int>(std::lround(src.w)), sh = static_cast<int>(std::lround(src.h));
    int dx = static_cast<int>(std::lround(dst.x + _offset.x)), dy = static_cast<int>(std::lround(dst.y + _offset.y));
    int dw = static_cast<int>(std::lround(dst.w)), dh = static_cast<int>(std::lround(dst.h));
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    // Wholly outside the picture (a level composed a square at a time): nothing to do.
    if (dx >= _img.width() || dy >= _img.height() || dx + dw <= 0 || dy + dh <= 0) return;
    // Counts only blits whose target overlaps the image, even if every source pixel turns out
    // transparent.
    ++_blits;
    const bool plain = tint == Color::white();
    const bool one_to_one = sw == dw && sh == dh;
    // Tinting through a lookup per channel keeps the inner loop to table reads.
    uint8_t lut[3][256];
    // The table stays unfilled for a white tint, so it may be read only when plain is false.
    if (!plain)
        for (int v = 0; v < 256; ++v) {
            lut[0][v] = scale(static_cast<uint8_t>(v), tint.r);
            lut[1][v] = scale(static_cast<uint8_t>(v), tint.g);
            lut[2][v] = scale(static_cast<uint8_t>(v), tint.b);
        }
    const double alpha = std::clamp(tint.a, 0.0, 1.0);
    // The casts rely on both images storing pixels as tightly packed Rgba, row after row.
    const Rgba* src_px = reinterpret_cast<const Rgba*>(from.data());
    Rgba* dst_px = reinterpret_cast<Rgba*>(_img.data());
    const int fw = from.width(), fh = from.height(), iw = _img.width(), ih = _img.height();
    for (int y = 0; y < dh; ++y) {
        int ty = dy + y;
        // Stretching takes the nearest earlier source row: 8 rows drawn over 16 map y = 5 to row
        // 2. Counting from the unclipped top keeps the picture in place when part of it is cut
        // off.
        int fy = sy + (one_to_one ? y : y * sh / dh);
        if (ty < 0 || ty >= ih || fy < 0 || fy >= fh) continue;
        const Rgba* srow = src_px + static_cast<size_t>(fy) * fw;
        Rgba* drow = dst_px + static_cast<size_t>(ty) * iw;
        for (int x = 0; x < dw; ++x) {
            int tx = dx + x;
            int fx = sx + (one_to_one ? x : x * sw / dw);
            if (tx < 0 || tx >= iw || fx < 0 || fx >= fw) continue;
            Rgba c = srow[fx];
            if (c.a == 0) continue;
            if (!plain) {
                c.r = lut[0][c.r];
                c.g = lut[1][c.g];
                c.b = lut[2][c.b];
                if (alpha < 1.0) c.a = scale(c.a, alpha);
            }
            if (c.a == 255) drow[tx] = c;
            else _img.blend_pixel(tx, ty, c);
        }
    }
}

void ImageTileSink::fill(Rect2 dst, Color c) {
    Rgba px = c.to_rgba();
    if (px.a == 0) return;
    int x0 = static_cast<int>(std::lround(dst.x + _offset.x)), y0 = static_cast<int>(std::lround(dst.y + _offset.y));
    // Rounding both edges, not the width, makes rectangles that share a fractional edge meet
    // without a gap or overlap.
    int x1 = static_cast<int>(std::lround(dst.right() + _offset.x)), y1 = static_cast<int>(std::lround(dst.bottom() + _offset.y));
    for (int y = std::max(0, y0); y < std::min(_img.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(_img.width(), x1); ++x) {
            if (px.a == 255) _img.set_pixel(x, y, px);
            else _img.blend_pixel(x, y, px);
        }
}
