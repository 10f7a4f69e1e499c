// What the world does to the hero: blows judged by the guard, armour, the steadiness that
// keeps a hero from being thrown, the knockback and spawn protection after a blow, death, and
// the hazards it bounces off.
#include "game/actors/Player.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.hpp"
#include "game/core/Layers.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/services/GameState.hpp"

// A running skill, charge or float makes any class steady. Otherwise the class must be in
// STEADY_CLASSES: from UNSHAKABLE_LEVEL it is steady at all times, from STEADY_LEVEL only during a
// swing or its cooldown.
bool Player::is_steady() const {
    if (skill_timer > 0.0 || _charge.timer > 0.0 || float_timer > 0.0) return true;
    GameState* g = _game();
    if (!g || !HeroClasses::in_group(HeroClasses::STEADY_CLASSES, g->class_id)) return false;
    if (g->level() >= HeroClasses::UNSHAKABLE_LEVEL) return true;
    return g->level() >= HeroClasses::STEADY_LEVEL && (swing_timer > 0.0 || attack_cooldown > 0.0);
}

void Player::_hazard_check() {
    if (invuln_timer > 0.0 || !_world) return;
    Rect2 box(position.x - BODY_HALF.x, position.y - BODY_HALF.y, BODY_HALF.x * 2, BODY_HALF.y * 2);
    if (!_world->overlaps_rect(box, QueryFilter::areas_on(Layers::HAZARD))) return;
    GameState* g = _game();
    int max_hp = g ? g->max_hp() : GameState::START_HP;
    int amount = std::max(1, static_cast<int>(std::lround(max_hp * HAZARD_PCT)));
    // The source is put one unit behind the hero, so hurt() throws it the way it faces. With
    // facing 1 at x 100 the source is 99 and the throw goes right.
    hurt(amount, position.x - facing, hazard_name, nullptr, true);
    // Set after hurt() so it replaces the -130 of the knockback; it also lifts a steady hero or
    // one whose hit was refused.
    velocity.y = -200.0;
}

void Player::hurt(int amount, double source_x, const std::string& source_name, Node* attacker, bool ignore_armor) {
    if (is_invulnerable()) return;
    bool guard_minimum = false;
    if (hooks.filter_hurt && !hooks.filter_hurt(*this, amount, source_x, ignore_armor, guard_minimum)) return;
    last_hit_by = source_name;
    GameState* g = _game();
    int damage = 1;
    if (g) damage = guard_minimum ? g->take_damage(1, true) : g->take_damage(amount, ignore_armor);
    // With no game state this stays 0, which the code below takes as a killing blow.
    int hp_left = g ? g->hp : 0;
    _play("hurt");
    shake_timer = SHAKE_HURT;
    _text({0, -16}, "-" + std::to_string(damage), Color(1, 0.35, 0.35));
    // The hook gets the raw amount, not the damage taken, and runs before the steady return and
    // before death, so it answers those blows too.
    if (hooks.after_hurt) hooks.after_hurt(*this, amount, attacker);
    // A surviving hero that is steady or guarding keeps its velocity, combo and current action,
    // and gains only the spawn protection.
    if (hp_left > 0 && (is_steady() || guarding)) {
        invuln_timer = INVULN_TIME;
        shake_timer = 0.12;
        _tint_timer = 0.1;
        return;
    }
    int dir = position.x >= source_x ? 1 : -1;
    velocity = {120.0 * dir, -130.0};
    invuln_timer = INVULN_TIME;
    _tint_timer = 0.15;
    hurt_timer = HURT_TIME;
    _dodge_timer = 0.0;
    _charge.timer = 0.0;
    block_timer = 0.0;
    parry_window = 0.0;
    _lunge_timer = 0.0;
    ++_attack_id;
    combo = 0;
    _combo_window = 0.0;
    // The flag is set before the signal goes out, so listeners already see a dead hero and a later
    // blow does not announce death again.
    if (hp_left <= 0 && !dead) {
        dead = true;
        _play("death");
        died.emit();
    }
}
