/*
 * Draws one picture into the control's rectangle in the chosen stretch mode. Measuring and drawing
 * both go through resolved_texture, where a texture set directly wins over the path; without
 * either, the content size is zero and nothing is drawn.
 */
#include "ui/kit/TextureRect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Textures.hpp"

TextureRect::TextureRect(std::string name) : Control(std::move(name)) { mouse_filter = MouseFilter::IGNORE; }

const Texture* TextureRect::resolved_texture() const {
    if (texture) return texture;
    if (texture_path.empty()) return nullptr;
    return Textures::get(texture_path);
}

Vec2 TextureRect::_content_minimum_size() const {
    if (ignore_texture_size) return {};
    const Texture* t = resolved_texture();
    return t ? Vec2{static_cast<double>(t->width()), static_cast<double>(t->height())} : Vec2{};
}

void TextureRect::_draw_control(Canvas& canvas) {
    const Texture* t = resolved_texture();
    // A zero size would divide by zero in the aspect mode and keep the tile loops from advancing.
    if (!t || t->width() <= 0 || t->height() <= 0) return;
    double tw = t->width(), th = t->height();
    Rect2 src{0, 0, tw, th};
    DrawOptions o;
    o.smooth = smooth;
    o.flip_x = flip_x;
    switch (stretch) {
        case SCALE: canvas.draw_texture_rect(t, src, {0, 0, size().x, size().y}, o); break;
        case KEEP_CENTERED:
            canvas.draw_texture_rect(t, src, {std::floor((size().x - tw) / 2), std::floor((size().y - th) / 2), tw, th}, o);
            break;
        case KEEP_ASPECT_CENTERED: {
            // The smaller ratio makes both sides fit: a 32 x 16 picture in 100 x 40 scales by 2.5
            // to 80 x 40 and starts at x = 10.
            double s = std::min(size().x / tw, size().y / th);
            double w = tw * s, h = th * s;
            canvas.draw_texture_rect(t, src, {(size().x - w) / 2, (size().y - h) / 2, w, h}, o);
            break;
        }
        case TILE:
            // Tiles are drawn whole, so the clip trims the last row and column: at a width of 40,
            // a third 16-wide tile starts at 32 and shows 8.
            canvas.push_clip({0, 0, size().x, size().y});
            for (double y = 0; y < size().y; y += th)
                for (double x = 0; x < size().x; x += tw) canvas.draw_texture_rect(t, src, {x, y, tw, th}, o);
            canvas.pop_clip();
            break;
    }
}
