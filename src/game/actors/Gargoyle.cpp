/*
 * Plays a flying monster that waits as a statue until the hero comes near or strikes it. The first
 * _behave call settles it on the floor below; after that wake() starts a short tremble, and
 * _awaken() hands it over to the flight step. _statue stays true through the tremble, so it
 * neither moves nor hurts by touch until that ends.
 */
#include "game/actors/Gargoyle.hpp"

#include <cmath>

#include "engine/gfx/Canvas.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/core/AnimatedSprite.hpp"
#include "game/core/Fx.hpp"
#include "game/core/Layers.hpp"
#include "game/core/Timers.hpp"

namespace {
const Color STONE_PUFF{0.6, 0.6, 0.62};
}

Gargoyle::Gargoyle() {
    set_name("Gargoyle");
    monster_id = "gargoyle";
}

void Gargoyle::enter_tree() {
    // Read before the base call, which may change the answer; a later return to the tree must not
    // force the statue pose again.
    bool first = !is_set_up();
    Bat::enter_tree();
    if (first && _statue) {
        _play("statue", true);
        _lock_animation(1.0);  // held while it is stone
    }
}

void Gargoyle::wake() {
    // A wake already under way is left alone, so repeated hits cannot restart the timer.
    if (!_statue || _waking > 0.0) return;
    _waking = WAKE_TIME;
    if (parent()) Fx::spawn_puff(parent(), position - Vec2(0, 6), STONE_PUFF);
}

void Gargoyle::_awaken() {
    _statue = false;
    _waking = 0.0;
    _shake = 0.0;
    _lock_animation(0.0);
    velocity = {0.0, -60.0};  // it lifts off
    aggro = AGGRO_TIME;
}

void Gargoyle::_settle() {
    _settled = true;
    RayHit hit;
    Vec2 from = global_position();
    if (world && world->ray_cast(from, from + Vec2(0, SETTLE_RAY),
                                 QueryFilter::bodies_on(Layers::SOLID | Layers::ONE_WAY), &hit)) {
        // It perches on the floor below where it was placed.
        position += hit.point - from;
        body().set_position(global_position());
        home = position + Vec2(0, -20);
        velocity = {0.0, 0.0};
        return;
    }
    _statue = false;  // nowhere to stand: it is awake at once
    _lock_animation(0.0);
    home = position + Vec2(0, -20);
}

void Gargoyle::_behave(double dt) {
    if (!_settled) {
        _settle();
        return;
    }
    if (_statue) {
        velocity = {0.0, 0.0};
        _lock_animation(1.0);
        if (_waking > 0.0) {
            _waking -= dt;
            _shake = std::sin(_waking * 80.0);
            if (_waking <= Timers::EPS) _awaken();
        } else {
            Vec2 d = to_player();
            if (std::fabs(d.x) < WAKE_DIST && std::fabs(d.y) < 48.0) wake();
        }
        return;
    }
    _flyer_step(dt);
}

void Gargoyle::take_hit(int dmg, int dir, double knockback, const std::string& element, bool can_crit) {
    // Remembered before the hit: stone takes 0.3 of the knockback, so 40 becomes 12.
    bool stone = _statue;
    if (stone) wake();
    Bat::take_hit(dmg, dir, stone ? knockback * 0.3 : knockback, element, can_crit);
    // A killing blow is left out, so the statue pose does not cover whatever the death plays.
    if (_statue && alive()) {
        // Stone shows no hurt pose.
        _lock_animation(0.0);
        _play("statue", true);
        _lock_animation(1.0);
    }
}

void Gargoyle::_contact_check() {
    // Tested here first so that the attack pose does not play when the touch would do nothing.
    if (_statue || !_touches_hero() || player_invulnerable(player())) return;
    play_attack();
    Bat::_contact_check();
}

void Gargoyle::_draw_monster(Canvas& canvas) {
    if (_shake == 0.0) {
        Bat::_draw_monster(canvas);
        return;
    }
    // The shift is undone before the marks are drawn, so the health bar stays still while the body
    // trembles.
    canvas.push();
    canvas.translate({std::round(_shake), 0});
    Bat::_draw_monster(canvas);
    canvas.pop();
}

void Gargoyle::_draw_marks(Canvas& canvas) {
    // An untouched statue shows no health bar to give it away; waking or a fresh hit brings the
    // marks out.
    if (_statue && _waking <= 0.0 && hit_flash_time() <= 0.0) return;
    Bat::_draw_marks(canvas);
}
