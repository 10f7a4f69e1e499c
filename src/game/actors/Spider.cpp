#include "game/actors/Spider.hpp"

#include <algorithm>
#include <cmath>

#include <map>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "game/core/AnimatedSprite.hpp"
#include "game/core/Fx.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/core/Timers.hpp"

namespace {
const Color THREAD{0.85, 0.85, 0.9, 0.7};
const Color LANDING_PUFF{0.6, 0.6, 0.65};
constexpr double TWO_PI = 6.283185307179586;

// The hanging pose is painted with the body high up its thread; how many frame pixels lie
// between the body's lowest pixel and the feet, so the body can be drawn where it is hit.
// Measured once per set.
double hang_lift(const std::string& set) {
    static std::map<std::string, double> known;
    auto it = known.find(set);
    if (it != known.end()) return it->second;
    double lift = 0.0;
    SpriteFrame f = SpriteSets::frame_texture(set, "hang", 0);
    if (f.texture) {
        const Image& img = f.texture->image();
        int x0 = static_cast<int>(f.region.x), y0 = static_cast<int>(f.region.y);
        int w = static_cast<int>(f.region.w), h = static_cast<int>(f.region.h);
        for (int y = h - 1; y >= 0 && lift == 0.0; --y)
            for (int x = 0; x < w; ++x)
                if (img.get_pixel(x0 + x, y0 + y).a > 0) {
                    lift = std::max(0.0, SpriteSets::feet(set).y - 1 - y);
                    break;
                }
    }
    known[set] = lift;
    return lift;
}
}  // namespace

Spider::Spider() {
    set_name("Spider");
    monster_id = "spider";
}

void Spider::_joined_level() { _sway = rng().range_real(0.0, TWO_PI); }

void Spider::drop() {
    if (!hanging) return;
    hanging = false;
    _dropping = true;
    contact_hurts = true;  // landing on the hero hurts it
    velocity = {0.0, 40.0};
    if (sprite()) {
        _lock_animation(0.0);
        _play("drop", true);
        _lock_animation(0.3);
    }
}

void Spider::take_hit(int dmg, int dir, double knockback, const std::string& element, bool can_crit) {
    if (hanging && alive()) drop();
    Walker::take_hit(dmg, dir, knockback, element, can_crit);
}

void Spider::_behave(double dt) {
    if (hanging) {
        velocity = {0.0, 0.0};
        if (!_has_base) {
            _has_base = true;
            _base_y = position.y;
        }
        Vec2 d = to_player();
        bool below = d.y > 0.0 && d.y < DROP_Y;
        bool near = below && std::fabs(d.x) < WARN_X && can_see_player();
        _alert = Timers::move_toward(_alert, near ? 1.0 : 0.0, (near ? 3.0 : 1.0) * dt);
        _sway += dt * (1.0 + 2.5 * _alert);
        position.y = _base_y + BOB * (1.0 + std::sin(_sway * 1.6)) + WARN_DROP * _alert;
        body().set_position(global_position());
        if (near) {
            facing = d.x > 0.0 ? 1 : -1;
            if (std::fabs(d.x) < DROP_X) drop();
        }
        return;
    }
    if (_dropping) {
        velocity.x = 0.0;
        if (on_floor()) {
            _dropping = false;
            contact_hurts = false;
            aggro = AGGRO_TIME;
            if (parent()) Fx::spawn_puff(parent(), position, LANDING_PUFF);
        }
        return;
    }
    _walker_step(dt);
}

void Spider::_sprite_step(double dt) {
    // On its thread it shows only the hanging strip.
    if (hanging) {
        _lock_animation(std::max(_anim_lock_left(), 0.5));
        _play("hang");
    }
    Walker::_sprite_step(dt);
}

double Spider::_tilt() const {
    if (!hanging) return 0.0;
    return std::sin(_sway * 2.0) * 0.08 + std::sin(clock() * 40.0) * 0.12 * _alert;
}

void Spider::_draw_monster(Canvas& canvas) {
    if (!hanging) {
        Walker::_draw_monster(canvas);
        return;
    }
    double top = -std::round(std::max(marks_height(), body_size.y));
    double up = anchor_y - global_position().y;
    // The painted hanging pose carries its own thread; a plain body gets a drawn one.
    if (!sprite() && up < top - 2) canvas.draw_line({0, top - 2}, {0, up}, THREAD);
    // It swings from the thread's end; nothing of it shows above the ceiling.
    canvas.push_clip({-64, up, 128, 128 - up});
    canvas.push();
    canvas.translate({0, top});
    canvas.rotate(_tilt());
    canvas.translate({0, -top});
    if (sprite()) canvas.translate({0, std::round(hang_lift(sprite_id) * sprite()->base_scale.y)});
    Walker::_draw_monster(canvas);
    canvas.pop();
    canvas.pop_clip();
}
