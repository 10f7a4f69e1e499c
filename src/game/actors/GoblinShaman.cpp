/*
 * Adds totem raising to the shooter's step: a step either raises a totem and ends there, or runs
 * the shooter as usual. The reference to the last totem and the cooldown together decide when the
 * next may come.
 */
#include "game/actors/GoblinShaman.hpp"

#include <cmath>
#include <memory>

#include "game/actors/GoblinTotem.hpp"
#include "game/core/Timers.hpp"

GoblinShaman::GoblinShaman() {
    set_name("GoblinShaman");
    monster_id = "goblin_shaman";
}

GoblinTotem* GoblinShaman::totem() const {
    GoblinTotem* t = _totem.get();
    return t && t->alive() && !t->is_queued_for_deletion() ? t : nullptr;
}

void GoblinShaman::_behave(double dt) {
    _summon_cd = Timers::count_down(_summon_cd, dt);
    if (!totem()) _totem.reset();
    Vec2 d = to_player();
    if (!aiming() && _summon_cd <= 0.0 && !_totem && on_floor() && std::fabs(d.x) < 128.0 && std::fabs(d.y) < 32.0 &&
        can_see_player()) {
        facing = d.x > 0.0 ? 1 : -1;
        _summon();
        return;
    }
    _shooter_step(dt);
}

void GoblinShaman::_summon() {
    // The 9 s run from the summoning, not from the totem's end: after a full 14 s LIFE the
    // cooldown no longer holds the next one back.
    _summon_cd = SUMMON_CD;
    velocity.x = 0.0;
    play_attack("attack1");
    if (!parent()) return;
    auto t = std::make_unique<GoblinTotem>();
    t->world = world;
    t->position = ground_ahead(-facing) ? position + Vec2(-facing * 14.0, 0.0) : position;
    // Placed straight in the level: no spawner listens to it, so it pays nothing and is not saved.
    _totem.reset(parent()->add_child(std::move(t)));
    alert_allies();
}
