// How a monster is drawn: its sprite or plain body with the boss's crown, and the marks over
// its head: the key it carries, its status dots, the health bar and the tier dot.
#include "game/actors/Enemy.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "game/core/AnimatedSprite.hpp"
#include "game/core/SpriteSets.hpp"

namespace {

const Color BODY_COLOUR{0.8, 0.2, 0.3};
const Color CROWN_COLOUR{1.0, 0.8, 0.2};
const Color KEY_COLOUR{1.0, 0.85, 0.2};
const Color BAR_BACK{0.15, 0.05, 0.05};
const Color BAR_FILL{0.9, 0.2, 0.2};
const Color DOT_RIM{0.05, 0.03, 0.05};

// How tall a set's art stands over its feet, in frame pixels: the first row of the idle frame
// with any opaque pixel. Measured once per set.
double art_height(const std::string& set) {
    static std::map<std::string, double> known;
    auto it = known.find(set);
    if (it != known.end()) return it->second;
    double h = 0.0;
    SpriteFrame f = SpriteSets::frame_texture(set, "idle", 0);
    if (f.texture) {
        const Image& img = f.texture->image();
        int x0 = static_cast<int>(f.region.x), y0 = static_cast<int>(f.region.y);
        int w = static_cast<int>(f.region.w), hh = static_cast<int>(f.region.h);
        for (int y = 0; y < hh && h == 0.0; ++y)
            for (int x = 0; x < w; ++x)
                if (img.get_pixel(x0 + x, y0 + y).a > 0) {
                    h = std::max(0.0, SpriteSets::feet(set).y - y);
                    break;
                }
    }
    known[set] = h;
    return h;
}
}  // namespace

void Enemy::_measure_marks() {
    // Painted monsters stand taller than their bodies; marks go over the art, not through it.
    _marks_height = body_size.y;
    if (_sprite) _marks_height = std::max(_marks_height, std::round(art_height(sprite_id) * _sprite->base_scale.y));
}

void Enemy::draw(Canvas& canvas) {
    _draw_monster(canvas);
    _draw_marks(canvas);
}

void Enemy::_draw_monster(Canvas& canvas) {
    double w = body_size.x, h = body_size.y;
    if (!_sprite) {
        canvas.fill_rect({-w / 2, -h, w, h}, BODY_COLOUR);
        return;
    }
    _sprite->draw(canvas);
    if (crowned) {
        // On the head, under the health bar, which rises to make room.
        double cw = std::max(6.0, std::round(w / 2));
        double left = -std::round(cw / 2);
        double top = -std::round(_marks_height) - 3;
        canvas.fill_rect({left, top, cw, 3}, CROWN_COLOUR);
        for (double x : {left, left + std::round(cw / 2) - 1, left + cw - 2}) canvas.fill_rect({x, top - 2, 2, 2}, CROWN_COLOUR);
    }
}

void Enemy::_draw_marks(Canvas& canvas) {
    double w = body_size.x;
    double head = -std::round(std::max(_marks_height, body_size.y));
    if (crowned && _sprite) head -= 5;
    if (carries_key) {
        // A ring, a shaft and a tooth, bobbing by a pixel.
        double bob = std::round(std::sin(now_ms() / 200.0));
        double y = head - 12 + bob;
        canvas.fill_rect({-5, y - 2, 3, 1}, KEY_COLOUR);
        canvas.fill_rect({-5, y + 2, 3, 1}, KEY_COLOUR);
        canvas.fill_rect({-6, y - 1, 1, 3}, KEY_COLOUR);
        canvas.fill_rect({-2, y - 1, 1, 3}, KEY_COLOUR);
        canvas.fill_rect({-1, y, 5, 1}, KEY_COLOUR);
        canvas.fill_rect({3, y + 1, 1, 2}, KEY_COLOUR);
    }
    double sx = -std::round(w / 2);
    if (_burn > 0.0) { canvas.fill_rect({sx, head - 9, 3, 3}, element_color("fire")); sx += 4; }
    if (_poison > 0.0) { canvas.fill_rect({sx, head - 9, 3, 3}, element_color("poison")); sx += 4; }
    if (_slow > 0.0) canvas.fill_rect({sx, head - 9, 3, 3}, element_color("ice"));

    double bw = std::round(w + 4);
    double bx = -std::round(bw / 2);
    double by = head - 5;
    canvas.fill_rect({bx, by, bw, 2}, BAR_BACK);
    double frac = max_hp > 0 ? std::clamp(static_cast<double>(hp) / max_hp, 0.0, 1.0) : 0.0;
    if (frac > 0.0) canvas.fill_rect({bx, by, std::max(1.0, std::round(bw * frac)), 2}, BAR_FILL);
    // The tier dot, drawn pixel by pixel so it stays round at this size: a dark rim of
    // radius 2 round a 2 × 2 core in the tier's colour.
    double dx = bx - 3, dy = by + 1;
    canvas.fill_rect({dx - 2, dy - 1, 4, 2}, DOT_RIM);
    canvas.fill_rect({dx - 1, dy - 2, 2, 4}, DOT_RIM);
    canvas.fill_rect({dx - 1, dy - 1, 2, 2}, tier_info(tier).dot);
}
