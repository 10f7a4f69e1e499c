// How the hero looks: the class's sprite and the animation each state shows, the blink of
// spawn protection and the tint of a blow, the ghosts a roll leaves, the buff aura, the
// screen shake, and a plain body when there is no sprite set.
#include "game/actors/Player.hpp"

#include <algorithm>
#include <cmath>

#include "engine/app/WorldView.hpp"
#include "engine/gfx/Canvas.hpp"
#include "game/core/AnimatedSprite.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/core/Timers.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/services/GameState.hpp"

// Taking the larger value keeps a short shake from cutting off a longer one already running.
void Player::shake(double seconds) { shake_timer = std::max(shake_timer, seconds); }

// Without a sprite this reports the last state _present() asked for, so callers get an answer
// either way.
std::string Player::animation() const {
    if (_sprite && _sprite->frames()) return _sprite->animation();
    return _anim;
}

void Player::_update_shake(double dt) {
    Timers::tick(shake_timer, dt);
    // Switching the setting off also drops the remaining time, so turning it back on does not
    // resume an old shake.
    if (!_setting_on("shake")) shake_timer = 0.0;
    if (shake_timer > 0.0) {
        // The swing shrinks as time runs out: 0.25 s left moves up to 2 units each way, 0.12 s
        // just under 1. Longer shakes start wider than 2.
        double k = shake_timer / 0.25;
        camera.offset = {_rng.range_real(-2.0, 2.0) * k, _rng.range_real(-2.0, 2.0) * k};
    } else {
        camera.offset = {};
    }
    camera.target = position;
}

std::string Player::sprite_set() const {
    GameState* g = _game();
    return HeroClasses::get(g ? g->class_id : "knight").sprite;
}

void Player::_ensure_sprite() {
    std::string id = sprite_set();
    if (id == _sprite_id) return;
    if (_sprite) {
        std::unique_ptr<Node> old = remove_child(_sprite);
        _sprite = nullptr;
    }
    // Remembered even when no sprite can be made, so a missing set is not tried again on every
    // step; draw() then falls back to the plain body.
    _sprite_id = id;
    std::unique_ptr<AnimatedSprite> s = SpriteSets::make_sprite(id, 1.0);
    if (s) {
        s->position = {0.0, FEET};
        _sprite = add_child(std::move(s));
    }
}

// Chooses the animation by rank, the first matching state winning. Death and hurt outrank
// anim_lock; while the lock runs, the empty name leaves whatever is playing untouched, so a swing
// is not cut off by walking or guarding.
void Player::_present(double dt) {
    _ensure_sprite();
    std::string want;
    if (dead)
        want = "death";
    else if (hurt_timer > 0.0)
        want = "hurt";
    else if (anim_lock > 0.0)
        want = "";
    else if (is_dodging())
        want = "walk";
    else if (guarding)
        want = "block";
    else if (!on_floor())
        want = velocity.y < 0.0 ? "jump" : "fall";
    else if (std::fabs(velocity.x) > 8.0)
        want = "walk";
    else
        want = "idle";
    // Counted down after the choice, so the step in which the lock runs out still keeps the locked
    // animation.
    Timers::tick(anim_lock, dt);
    if (!want.empty()) _anim = want;
    if (_sprite) {
        if (!want.empty()) SpriteSets::play(*_sprite, want);
        SpriteSets::face(*_sprite, facing);
        SpriteSets::relax(*_sprite, dt);
        // Blinks by twelfths of a second, hidden on even counts: 0.5 s left gives 6 and hides,
        // 0.45 gives 5 and shows. A dead or untouchable hero stays visible.
        _sprite->visible = !(invuln_timer > 0.0 && !dead && !untouchable && static_cast<int>(invuln_timer * 12.0) % 2 == 0);
        _sprite->speed_scale = is_dodging() ? 2.2 : 1.0;
        Timers::tick(_tint_timer, dt);
        _sprite->modulate = _tint_timer > 0.0 ? Color(1, 0.5, 0.5) : Color::white();
    }
    if (is_dodging()) {
        // _dodge() zeroes this timer, so the first ghost appears on the first step of the roll and
        // the next ones GHOST_EVERY apart.
        _ghost_timer -= dt;
        if (_ghost_timer <= Timers::EPS && _sprite) {
            _ghost_timer = GHOST_EVERY;
            Ghost g;
            g.frame = _sprite->current_frame();
            g.flip = _sprite->flip_h;
            g.offset = _sprite->offset;
            g.scale = _sprite->scale;
            // Kept as a level position so the ghost stays behind while the hero rolls on; draw()
            // turns it back into an offset from the hero.
            g.where = global_position() + _sprite->position;
            _ghosts.push_back(g);
        }
    }
}

void Player::process(double dt) {
    _clock += dt;
    // The view that follows this hero shows its shake.
    if (WorldView* view = WorldView::current())
        if (view->followed() == this) view->camera().offset = camera.offset;
    for (auto it = _ghosts.begin(); it != _ghosts.end();) {
        it->age += dt;
        // erase() returns the next element, so the iterator must not also be advanced after a
        // removal.
        it = it->age >= GHOST_LIFE ? _ghosts.erase(it) : it + 1;
    }
}

void Player::draw(Canvas& canvas) {
    Vec2 here = global_position();
    for (const Ghost& g : _ghosts) {
        if (!g.frame.texture) continue;
        DrawOptions o;
        // Opacity falls in a straight line from 0.55 to 0 over the ghost's life, 0.275 at half of
        // it.
        o.tint = Color(0.55, 0.8, 1.0, 0.55 * (1.0 - g.age / GHOST_LIFE));
        o.flip_x = g.flip;
        o.scale = g.scale;
        Vec2 at = g.where - here;
        canvas.draw_texture_region(g.frame.texture, g.frame.region, {at.x + g.offset.x * g.scale.x, at.y + g.offset.y * g.scale.y}, o);
    }
    if (!_sprite) {
        // No sprite set: the body itself, so the hero is never invisible.
        bool hidden = invuln_timer > 0.0 && !dead && !untouchable && static_cast<int>(invuln_timer * 12.0) % 2 == 0;
        if (!hidden) {
            Rect2 box(-BODY_HALF.x, -BODY_HALF.y, BODY_HALF.x * 2, BODY_HALF.y * 2);
            canvas.fill_rect(box, dead ? Color(0.4, 0.4, 0.45) : Color(0.3, 0.55, 0.95));
            canvas.draw_rect(box, Color(0.08, 0.06, 0.12));
            canvas.fill_rect(Rect2(facing > 0 ? 1 : -3, -4, 2, 2), Color::white());
        }
    }
}

void Player::_draw_aura(Canvas& canvas) {
    // Reset before the early return, so the count reads 0 when no aura is drawn.
    _aura_count = 0;
    GameState* g = _game();
    if (!g || dead || g->buffs.empty()) return;
    std::vector<Color> colours;
    for (const std::string& id : g->buff_order()) {
        auto b = GameState::BUFFS.find(id);
        colours.push_back(b == GameState::BUFFS.end() ? Color::white() : b->second.color);
    }
    int n = static_cast<int>(colours.size());
    // The spark budget is shared among the buffs, with at least one each, so more buffs than
    // AURA_MAX go over it. The division needs n above 0, which relies on buff_order() naming
    // something whenever buffs is not empty.
    int per = std::max(1, AURA_MAX / n);
    double t = _clock;
    for (int b = 0; b < n; ++b) {
        for (int k = 0; k < per; ++k) {
            // A fixed number for each spark, 45 for buff 1 and spark 2, spreads them out.
            // Positions follow from it and the clock alone, so no spark is stored between frames.
            double s = 31.0 * b + 7.0 * k;
            double phase = t / AURA_RISE + 0.137 * s;
            // Keeps only the fraction, so each spark rises from y 6 to -18 in AURA_RISE seconds
            // and starts over.
            phase -= std::floor(phase);
            double side = (b + k) % 2 == 0 ? 1.0 : -1.0;
            double x = side * (6.0 + 5.0 * std::fabs(std::sin(2.3 * s))) + 1.5 * std::sin(3.0 * t + s);
            double y = 6.0 - 24.0 * phase;
            // Fully opaque for roughly the first 29 percent of the rise, then fading to 0 at the
            // top; at phase 0.5 it is 0.7.
            double a = std::min(1.0, 1.4 * (1.0 - phase));
            double rx = std::round(x), ry = std::round(y);
            canvas.fill_rect(Rect2(rx - 1, ry - 1, 3, 3), colours[b].with_alpha(0.25 * a));
            canvas.fill_rect(Rect2(rx, ry, 1, 1), colours[b].lightened(0.3).with_alpha(a));
            ++_aura_count;
        }
    }
}
