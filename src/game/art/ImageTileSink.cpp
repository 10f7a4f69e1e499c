#include "game/art/ImageTileSink.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Texture.hpp"

namespace {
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
    ++_blits;
    bool plain = tint == Color::white();
    for (int y = 0; y < dh; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= _img.height()) continue;
        int fy = sy + y * sh / dh;
        for (int x = 0; x < dw; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= _img.width()) continue;
            Rgba c = from.get_pixel(sx + x * sw / dw, fy);
            if (c.a == 0) continue;
            if (!plain) {
                c.r = scale(c.r, tint.r);
                c.g = scale(c.g, tint.g);
                c.b = scale(c.b, tint.b);
                c.a = scale(c.a, std::min(1.0, tint.a));
            }
            _img.blend_pixel(tx, ty, c);
        }
    }
}

void ImageTileSink::fill(Rect2 dst, Color c) {
    Rgba px = c.to_rgba();
    if (px.a == 0) return;
    int x0 = static_cast<int>(std::lround(dst.x + _offset.x)), y0 = static_cast<int>(std::lround(dst.y + _offset.y));
    int x1 = static_cast<int>(std::lround(dst.right() + _offset.x)), y1 = static_cast<int>(std::lround(dst.bottom() + _offset.y));
    for (int y = std::max(0, y0); y < std::min(_img.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(_img.width(), x1); ++x) _img.blend_pixel(x, y, px);
}
