#include "game/actors/Bat.hpp"

#include <algorithm>
#include <cmath>

#include "game/actors/Player.hpp"
#include "game/core/Layers.hpp"
#include "game/core/Timers.hpp"
#include "game/data/MonsterDB.hpp"

namespace {
constexpr double TWO_PI = 6.283185307179586;
}  // namespace

Bat::Bat() {
    set_name("Bat");
    monster_id = "bat";
    uses_gravity = false;
}

void Bat::enter_tree() {
    bool first = !is_set_up();
    Enemy::enter_tree();
    if (!first) return;
    const MonsterDB::Row* row = MonsterDB::find(monster_id);
    body().set_mask(row && row->phase ? 0u : Layers::SOLID);
    home = position;
    // Flyers bob out of step with each other.
    _bob_phase = rng().range_real(0.0, TWO_PI);
}

void Bat::_behave(double dt) { _flyer_step(dt); }

void Bat::_flyer_step(double dt) {
    // Part of the step: a knockback or a flight from liquid holds the retreat where it is.
    _retreat = std::max(0.0, _retreat - dt);
    double speed = walk_speed;
    Vec2 d = to_player();
    Vec2 target;
    if (!player() || d.x == NO_HERO || (d.length() >= NOTICE && !hunting)) {
        Vec2 back = (home - position) * 2.0;
        double cap = 0.5 * speed;
        if (back.length() > cap) back = back.normalized() * cap;
        target = back + Vec2(0, 10.0 * std::sin((clock() + _bob_phase) * 3.0));
    } else {
        target = attack_velocity();
    }
    velocity = Timers::move_toward(velocity, target, 300.0 * dt);
    if (std::fabs(velocity.x) > 1.0) facing = velocity.x > 0.0 ? 1 : -1;
}

Vec2 Bat::attack_velocity() const {
    Node* h = player();
    if (!h) return {};
    double speed = walk_speed;
    Player* p = hero();
    int front = p ? (p->facing >= 0 ? 1 : -1) : 1;
    Vec2 me = global_position();
    Vec2 chest = h->global_position() - Vec2(0, 4);
    Vec2 rel = me - chest;
    Vec2 goal;
    if (_retreat > 0.0) {
        goal = chest + Vec2(front * (FRONT + 16.0), -14.0);
    } else if (rel.x == 0.0 || (rel.x > 0.0 ? 1 : -1) != front) {
        // Behind the hero (or right above it): up and over to its front.
        if (rel.y > -OVER + 4.0) goal = {me.x - front * 6.0, chest.y - OVER};
        else goal = chest + Vec2(front * FRONT, -OVER);
    } else if (std::fabs(rel.y) > 5.0) {
        goal = chest + Vec2(front * FRONT, 0.0);
    } else {
        // Level with the chest in front of it: a straight dash.
        return {-front * speed * 1.2, (chest.y - me.y) * 4.0};
    }
    Vec2 to = goal - me;
    return to.length() > 4.0 ? to.normalized() * speed : to * 4.0;
}

void Bat::_contact_check() {
    if (!_touches_hero() || player_invulnerable(player())) return;
    _hurt_hero(roll_damage());
    _retreat = RETREAT;
}
