/*
 * Paints round lights in code and draws them with additive blending. draw asks texture for the
 * disc of a rounded radius and colour, and texture calls paint only when the cache holds nothing
 * under that key. Alpha stays out of both disc and key and is applied at drawing, so lights that
 * differ just in strength share one texture.
 */
#include "game/core/Glow.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Textures.hpp"

Image Glow::paint(int radius, Color tint) {
    radius = std::clamp(radius, 1, MAX_RADIUS);
    const int size = 2 * radius;
    Rgba c = tint.with_alpha(1.0).to_rgba();
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double d = std::hypot(x + 0.5 - radius, y + 0.5 - radius) / radius;
            if (d >= 1.0) continue;
            // A falloff that spends the whole radius on light, cut into rings.
            double f = std::ceil((1.0 - d) * (1.0 - 0.35 * d) * RINGS) / RINGS;
            // Halfway out, d = 0.5 gives 0.4125, which rounds up to step 3 of 5: 0.6, an alpha of
            // 153.
            c.a = static_cast<uint8_t>(std::lround(std::clamp(f, 0.0, 1.0) * 255.0));
            img.set_pixel(x, y, c);
        }
    return img;
}

const Texture* Glow::texture(int radius, Color tint) {
    // Clamped before the key is built, so radii 48 and 60 share one entry.
    radius = std::clamp(radius, 1, MAX_RADIUS);
    Rgba c = tint.with_alpha(1.0).to_rgba();
    char key[48];
    std::snprintf(key, sizeof key, "glow/%d/%02x%02x%02x", radius, c.r, c.g, c.b);
    // Looked up by name each time: the texture cache may be cleared (tests, benches) and
    // must not leave a dangling picture behind.
    if (const Texture* tex = Textures::find(key)) return tex;
    return Textures::from_image(key, paint(radius, tint));
}

void Glow::draw(Canvas& canvas, Vec2 at, double radius, Color tint) {
    int r = static_cast<int>(std::lround(radius));
    if (r <= 0 || tint.a <= 0.0) return;
    const Texture* tex = texture(r, tint);
    if (!tex) return;
    BlendMode was = canvas.blend();
    canvas.set_blend(BlendMode::ADD);
    DrawOptions o;
    o.tint = Color(1, 1, 1, std::min(tint.a, 1.0));
    // Measured on the texture, since a clamped disc is smaller than the radius asked for and would
    // sit off centre.
    double half = tex->width() / 2.0;
    canvas.draw_texture_region(tex, {0, 0, double(tex->width()), double(tex->height())}, {at.x - half, at.y - half}, o);
    canvas.set_blend(was);
}
