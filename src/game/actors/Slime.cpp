/*
 * Waits on the ground, then launches a single hop and lets it fly untouched until landing, with
 * the wait for the next hop drawn at random.
 */
#include "game/actors/Slime.hpp"

#include <algorithm>
#include <cmath>

#include "game/actors/Player.hpp"
#include "game/core/AnimatedSprite.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/core/Timers.hpp"

Slime::Slime() {
    set_name("Slime");
    monster_id = "slime";
    contact_hurts = true;
}

// A random first wait keeps slimes that join together from hopping in step.
void Slime::_joined_level() { _wait = rng().range_real(0.4, 1.4); }

void Slime::_behave(double dt) {
    if (!on_floor()) return;  // in the air it flies its hop
    velocity.x = Timers::move_toward(velocity.x, 0.0, 600.0 * dt);
    _wait -= dt;
    if (_wait > Timers::EPS) return;
    Vec2 d = to_player();
    // Hunting needs a living hero to hop at; without one it wanders.
    bool hero_there = d.x != NO_HERO;
    if (hero_there && ((std::fabs(d.x) < NOTICE_X && std::fabs(d.y) < NOTICE_Y) || hunting)) {
        Player* p = hero();
        // Aims at where the hero will be in LEAD seconds. A hero 40 px to the right running left
        // at 100 px/s gives 40 - 45 = -5, so the slime hops left.
        double lead = d.x + LEAD * (p ? p->velocity.x : 0.0);
        facing = lead > 0.0 ? 1 : -1;
        velocity = {std::clamp(1.6 * lead, -HOP_X, HOP_X), HOP_V};
        _wait = rng().range_real(0.7, 1.1);
    } else {
        if (!ground_ahead(facing) || on_wall()) facing = -facing;
        velocity = {facing * 35.0, -110.0};
        _wait = rng().range_real(1.2, 2.0);
    }
    if (sprite()) SpriteSets::squash(*sprite(), {0.8, 1.25});
}
