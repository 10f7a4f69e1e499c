#include "game/actors/Bat.hpp"

#include <algorithm>

#include "game/core/Layers.hpp"
#include "game/data/MonsterDB.hpp"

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
}

void Bat::physics_process(double dt) {
    _retreat = std::max(0.0, _retreat - dt);
    Enemy::physics_process(dt);
}

void Bat::_contact_check() {
    if (!_touches_hero() || player_invulnerable(player())) return;
    _hurt_hero(roll_damage());
    _retreat = RETREAT;
}
