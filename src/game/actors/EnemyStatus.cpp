// What the elements and the liquids do to a monster: burning, poison and slowness with their
// damage over time, the lightning's chain and the vampiric heal, which liquid harms it and where,
// the damage it takes standing in one and its flight out.
#include "game/actors/Enemy.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/AcidPool.hpp"
#include "game/core/AnimatedSprite.hpp"
#include "game/core/Layers.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/core/Timers.hpp"
#include "game/core/VampireOrb.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/GameState.hpp"

std::string Enemy::map_liquid() const {
    if (!_level) return "";
    const std::string& hz = _level->theme_colors.hazard;
    if (hz == "lava" || hz == "toxic" || hz == "acid") return hz;
    return "";
}

double Enemy::liquid_mult(const std::string& liquid) const { return MonsterDB::liquid_mult(monster_id, liquid); }

std::string Enemy::harmful_liquid_in(Vec2 c, Vec2 half) const {
    return MonsterDB::liquid_name(_harmful_liquid(c, half));
}

// The box is given by its centre and half sizes. A liquid whose factor is zero is passed over, so
// a monster immune to it sees dry ground. The map's own liquid is tried first and wins where an
// acid pool overlaps it.
MonsterDB::Liquid Enemy::_harmful_liquid(Vec2 c, Vec2 half) const {
    using Liquid = MonsterDB::Liquid;
    if (_map_liquid != Liquid::NONE && _liquid_factor(_map_liquid) > 0.0 && world) {
        Rect2 r{c.x - half.x, c.y - half.y, half.x * 2, half.y * 2};
        if (world->overlaps_rect(r, QueryFilter::areas_on(Layers::HAZARD))) return _map_liquid;
    }
    if (_liquid_factor(Liquid::ACID) > 0.0 && _acid_pools) {
        for (Node* n : *_acid_pools) {
            auto* pool = dynamic_cast<AcidPool*>(n);
            if (!pool || !pool->is_active()) continue;
            Vec2 p = pool->global_position();
            // Two boxes overlap when their centres are closer than their half sizes added up. The
            // pool's box reaches from 6 pixels above its position to 2 below.
            if (std::fabs(p.x - c.x) < AcidPool::HALF_W + half.x && std::fabs(p.y - 2 - c.y) < 4 + half.y)
                return Liquid::ACID;
        }
    }
    return Liquid::NONE;
}

// The answer is remembered under 10 or -10 for the two directions, which can spare a repeated
// physics query. The probe starts 2 pixels past the body's edge, is 8 wide, and reaches from 6
// above the feet to 14 below, so it also finds liquid lying lower than the floor.
bool Enemy::liquid_ahead(int dir) {
    bool v = false;
    if (_memo(dir * 10, v)) return v;
    Vec2 o = global_position();
    v = _harmful_liquid({o.x + dir * (body_size.x / 2 + 6), o.y + 4}, {4, 10}) != MonsterDB::Liquid::NONE;
    _remember(dir * 10, v);
    return v;
}

// Moves the same probe outward, its centre 6 to 94 pixels past the body's edge, and returns the
// first dry distance. Infinity means no dry spot within that reach.
double Enemy::liquid_gap(int dir) {
    Vec2 o = global_position();
    for (int step = 6; step <= 96; step += 4) {
        Vec2 c{o.x + dir * (body_size.x / 2 + step), o.y + 4};
        if (_harmful_liquid(c, {4, 10}) == MonsterDB::Liquid::NONE) return step;
    }
    return std::numeric_limits<double>::infinity();
}

void Enemy::_apply_element(const std::string& element, int dmg) {
    // A new hit refills the timer to its full length; it does not add to what is left.
    if (element == "fire") _burn = BURN_TIME;
    else if (element == "poison") _poison = POISON_TIME;
    else if (element == "ice") _slow = SLOW_TIME;
    else if (element == "lightning") _chain_lightning(dmg);
    else if (element == "vampiric") {
        GameState& g = _game();
        if (++g.vampire_hits >= VAMPIRE_HITS) {
            g.vampire_hits = 0;
            _try_vampiric_heal(false);
        }
    }
}

void Enemy::_chain_lightning(int dmg) {
    Vec2 me = global_position();
    const std::vector<Node*>& list = all_enemies();
    for (size_t i = 0; i < list.size(); ++i) {
        auto* other = dynamic_cast<Enemy*>(list[i]);
        if (!other || other == this || !other->alive()) continue;
        Vec2 at = other->global_position();
        if (at.distance_to(me) >= CHAIN_RADIUS) continue;
        // The first living neighbour in list order is struck, not the nearest. Half of 7 is 3, and
        // half of 1 is raised to 1. The empty element matches no branch of _apply_element, so the
        // spark does not chain on.
        other->take_hit(std::max(1, dmg / 2), at.x > me.x ? 1 : -1, 40.0, "", true);
        return;
    }
}

void Enemy::_try_vampiric_heal(bool ignore_cooldown) {
    GameState& g = _game();
    int64_t now = now_ms();
    // A hero at full health does not start the cooldown, but _apply_element has already cleared
    // the count, so those hits are spent.
    if ((!ignore_cooldown && now < g.vampire_ready_ms) || g.hp >= g.max_hp()) return;
    g.vampire_ready_ms = now + VAMPIRE_CD_MS;
    int amount = g.heal_pct(VAMPIRE_PCT);
    Node* h = player();
    if (parent() && h) VampireOrb::spawn(parent(), body_centre(), h, amount);
}

void Enemy::_status_step(double dt) {
    _slow = Timers::count_down(_slow, dt);
    if (_burn <= 0.0 && _poison <= 0.0) return;
    // The number shows the status that ran this step, also on the step that ends it.
    bool burning = _burn > 0.0;
    _burn = Timers::count_down(_burn, dt);
    _poison = Timers::count_down(_poison, dt);
    // Burn and poison share this counter, so both together still cost 1 hit point a second, shown
    // in the fire colour.
    _dot_acc += dt;
    if (_dot_acc >= 1.0 - Timers::EPS) {
        _dot_acc = 0.0;
        _apply_damage(1, element_color(burning ? "fire" : "poison"));
    }
}

// Measures the distance to the first dry spot both ways, with 100 standing for none within 96
// pixels. Dry at 20 ahead and 12 behind turns it round; a tie keeps the facing.
int Enemy::_escape_dir() const {
    Vec2 feet = global_position() - Vec2(0, 3);
    auto clear_at = [&](int dir) {
        for (int step = 4; step <= 96; step += 4)
            if (_harmful_liquid(feet + Vec2(dir * step, 0), {body_size.x / 2, 2}) == MonsterDB::Liquid::NONE)
                return step;
        return 100;
    };
    int ahead = clear_at(facing);
    int behind = clear_at(-facing);
    return behind < ahead ? -facing : facing;
}

void Enemy::_liquid_step(double dt) {
    _liquid_check = Timers::count_down(_liquid_check, dt);
    if (_liquid_check <= 0.0) {
        _liquid_check = LIQUID_CHECK * rng().range_real(0.8, 1.2);
        std::string before = in_liquid;
        Vec2 o = global_position();
        in_liquid = harmful_liquid_in(o - Vec2(0, body_size.y / 4), {body_size.x / 2 - 1, body_size.y / 4 + 1});
        // The way out is chosen on entry and again on the floor, so a monster in mid-hop does not
        // change its mind in the air.
        if (!in_liquid.empty() && (before.empty() || on_floor())) _flee_dir = _escape_dir();
        // A zero tick makes the first damage land in this same step; staying in the liquid does
        // not reset it.
        if (!in_liquid.empty() && before.empty()) _liquid_tick = 0.0;
    }
    if (in_liquid.empty()) return;
    _liquid_tick -= dt;
    if (_liquid_tick <= Timers::EPS) {
        _liquid_tick = LIQUID_TICK;
        _liquid_damage();
    }
}

void Enemy::_liquid_damage() {
    const std::string liquid = in_liquid;
    double mult = _liquid_factor(MonsterDB::liquid_of(liquid));
    // With 30 hit points, lava at 0.2 and a factor of 1 this takes 6. Small monsters still lose at
    // least 1.
    int amount = std::max(1, static_cast<int>(std::lround(max_hp * liquid_pct(liquid) * mult)));
    _hit_flash = HIT_FLASH;
    // The larger value is kept, so the liquid cannot shorten a longer burn already running;
    // _status_step then counts it down after the monster is out.
    if (liquid == "lava") _burn = std::max(_burn, LIQUID_STATUS);
    else _poison = std::max(_poison, LIQUID_STATUS);
    _apply_damage(amount, liquid_color(liquid));
}

// Returns true when it has steered the monster this step. The target speed is at least 48, from
// the floor of 40 times 1.2. Walkers hop whenever they touch the floor, while those without
// gravity rise steadily.
bool Enemy::_flee_step(double dt) {
    if (in_liquid.empty() || !can_flee_liquid() || ignores_gravity()) return false;
    facing = _flee_dir;
    velocity.x = Timers::move_toward(velocity.x, _flee_dir * std::max(chase_speed, 40.0) * 1.2, 900.0 * dt);
    if (uses_gravity) {
        if (on_floor()) {
            velocity.y = -228.0;
            if (_sprite) SpriteSets::squash(*_sprite, {0.8, 1.2});
        }
    } else {
        velocity.y = Timers::move_toward(velocity.y, -60.0, 400.0 * dt);
    }
    return true;
}
