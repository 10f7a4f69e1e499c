/*
 * Runs a stage boss as a state machine. Idle, it steers around the hero until the timer runs out;
 * then next_attack() names an attack and start_attack() finds its start method in a table. That
 * method leaves the boss in a timed state, and the states lead back to idle through _end_attack().
 * One timer serves all states, so a state is entered through _set_state(), which changes state,
 * timer, gravity and animation speed together. Losing half its health sets a flag once, which then
 * alters speed, counts and pauses.
 */
#include "game/actors/Boss.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/gfx/Canvas.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/AcidPool.hpp"
#include "game/actors/BossVolley.hpp"
#include "game/actors/EnemyShot.hpp"
#include "game/actors/FirePillar.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/actors/Player.hpp"
#include "game/core/AnimatedSprite.hpp"
#include "game/core/Fx.hpp"
#include "game/core/Layers.hpp"
#include "game/core/LevelContext.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/core/Timers.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/GameState.hpp"

namespace {
const std::string TAG_BOSS = "boss";
const std::string TAG_MINIONS = "minions";

const Color GUARD_TEXT{0.6, 0.8, 1.0};
const Color GUARD_ARC{0.55, 0.8, 1.0};
const Color RAGE_TEXT{1.0, 0.35, 0.3};
const Color RAGE_TINT{1.0, 0.7, 0.7};
const Color SUMMON_PUFF{0.8, 0.6, 1.0};
const Color BLINK_PUFF{0.6, 0.4, 0.9};
const Color ERUPTION_PUFF{1.0, 0.5, 0.2};
const Color DUST{0.75, 0.68, 0.58};

// Zero counts as left, so callers that must not turn when the hero is exactly in line test for
// zero first.
int sign_of(double v) { return v > 0.0 ? 1 : -1; }
}  // namespace

Boss::Boss() {
    set_name("Boss");
    monster_id = boss_id;
    kind = "boss";
    tier = "boss";
    // It hurts by touch only while charging (its own contact check).
    contact_hurts = false;
}

const Bosses::Row& Boss::row() const {
    const Bosses::Row* r = Bosses::find(boss_id);
    // The fallback needs at least one row in the table.
    return r ? *r : Bosses::rows().front();
}

std::string Boss::art_set(const std::string& boss_id) {
    std::string own = "boss_" + boss_id;
    // For "werebear" this gives "boss_werebear" if such a set exists, otherwise "werebear" itself.
    return SpriteSets::has(own) ? own : boss_id;
}

const char* Boss::state_name(State s) {
    switch (s) {
        case State::IDLE: return "idle";
        case State::WINDUP: return "windup";
        case State::CHARGE: return "charge";
        case State::LEAP: return "leap";
        case State::HOP_WAIT: return "hop_wait";
        case State::GUARD: return "guard";
        case State::WAIT: return "wait";
    }
    return "idle";
}

// ---- set-up ----

void Boss::_apply_data() {
    if (!Bosses::has(boss_id)) log_warning("Chefe desconhecido: %s", boss_id.c_str());
    const Bosses::Row& b = row();
    // From here an unknown id is replaced by the fallback row's, so later look-ups and art names
    // agree with the row in use. The warning has to come before this, while the wrong id is still
    // there to print.
    boss_id = b.id;
    monster_id = b.id;
    // Comes before the overrides below: they multiply body_size, sprite_scale and walk_speed
    // instead of assigning them, so the base values must be in place.
    Enemy::_apply_data();
    kind = "boss";
    display_name = b.name;
    base_hp = b.hp;
    contact_damage = 1;
    tier = "boss";
    // The gold grows with the boss's number in the run, not with its hit points.
    int dungeon = level_context() ? level_context()->game().dungeon : 1;
    // Dungeon 5 gives 1 and 80 to 120 gold; dungeon 15 gives 3, a growth of 1.5 and 120 to 180
    // gold. Dungeons below 5 count as the first boss, and the upper bound keeps the gold near
    // three million, well inside an int.
    int nth = std::clamp(dungeon / 5, 1, 100000);
    double growth = 1.0 + 0.25 * (nth - 1);
    gold_min = static_cast<int>(std::lround(80.0 * growth));
    gold_max = static_cast<int>(std::lround(120.0 * growth));
    xp_reward = 40;
    body_size = body_size * b.scale;
    sprite_scale *= b.scale;
    // Its own art, painted at its size, is drawn pixel for pixel instead of the base monster's
    // enlarged (which would make uneven pixels); it stands exactly as large.
    std::string art = art_set(b.id);
    if (art != sprite_id) {
        sprite_id = art;
        // Art painted at twice the size halves the scale. The clamp keeps a zero or extreme
        // art_scale from blowing the sprite up or shrinking it away.
        sprite_scale /= std::clamp(number_at(SpriteSets::info(art), "art_scale", 1.0), 0.25, 8.0);
    }
    walk_speed *= 1.4;
    crowned = true;
    // Its numbers are its own: no key-carrier scaling while the monster is set up.
    carries_key = false;
}

void Boss::_joined_level() {
    // Gives back the key that _apply_data() withheld, so this has to run after it.
    carries_key = true;
    add_to_group(TAG_BOSS);
}

// ---- damage ----

int Boss::roll_damage() { return std::max(1, static_cast<int>(std::lround(Enemy::roll_damage() * BOSS_DAMAGE))); }

int Boss::shot_damage() {
    // With contact_damage at 1 the raw roll is 1 to 4; at a damage_scale() of 1 that becomes 2, 3,
    // 5 or 6, as lround takes halves away from zero.
    int raw = rng().range_int(1, 4) + contact_damage - 1;
    return std::max(1, static_cast<int>(std::lround(raw * damage_scale() * BOSS_DAMAGE)));
}

void Boss::take_hit(int dmg, int dir, double knockback, const std::string& element, bool can_crit) {
    if (!alive() || !level_context()) return;
    // dir is the way the blow travels, so one that comes from the side the boss faces has the
    // opposite sign. Returning here skips the base call, and with it the damage and the rage
    // check.
    if (guarding() && dir == -facing) {
        // The shield is on the side it faces: a blow from there is turned.
        _sfx("block", 1.0);
        _say("Bloqueado!", 8.0, GUARD_TEXT);
        Vec2 shield = position + Vec2(facing * 0.55 * body_size.x, -0.5 * body_size.y);
        if (parent()) Fx::spawn_sparks(parent(), shield, GUARD_ARC);
        return;
    }
    Enemy::take_hit(dmg, dir, knockback * 0.15, element, can_crit);
    // A boss never pauses its attack when it is hit.
    _clear_knockback();
    // Tested after the base call, which may have lowered hp or killed the boss. The half is an
    // integer division: with 75 max_hp the rage starts at 37.
    if (!enraged && alive() && hp <= max_hp / 2) _enrage();
}

void Boss::_enrage() {
    enraged = true;
    // Multiplies the current speed, so a second call would add up; the enraged test in take_hit()
    // keeps it to one.
    walk_speed *= RAGE_SPEED;
    tint = RAGE_TINT;
    _sfx("slam", 0.7);
    _say("Fúria!", 14.0, RAGE_TEXT);
    if (parent()) Fx::spawn_shock(parent(), position, 40.0);
}

void Boss::play_attack(const std::string&) {
    // The requested animation name is ignored. While a lock is left the call does nothing, so
    // attacks that ask for the swing again do not restart it.
    if (!sprite() || _anim_lock_left() > 0.0) return;
    _play("attack2", true);
    _lock_animation(0.45);
}

// ---- choosing and starting attacks ----

std::string Boss::next_attack() {
    const Bosses::Row& b = row();
    // This roll comes before the list is looked at, so a signature that is also in the list turns
    // up more than half the time: one of four entries, evenly picked, makes 0.5 + 0.5 × 0.25 =
    // 0.625.
    if (enraged && rng().chance(0.5)) return b.signature;
    if (b.attacks.empty()) return b.signature;
    return rng().pick(b.attacks);
}

// Every attack a boss can draw, and how it starts.
const Boss::AttackStart Boss::ATTACKS[] = {
    {"charge", &Boss::_start_charge},   {"stampede", &Boss::_start_stampede}, {"leap", &Boss::_start_leap},
    {"frenzy", &Boss::_start_frenzy},   {"summon", &Boss::_start_summon},     {"acid", &Boss::_start_acid},
    {"shoot", &Boss::_start_shoot},     {"rain", &Boss::_start_rain},         {"blink", &Boss::_start_blink},
    {"eruption", &Boss::_start_eruption}, {"guard", &Boss::_start_guard},
};

bool Boss::knows_attack(const std::string& attack) {
    for (const AttackStart& a : ATTACKS)
        if (attack == a.name) return true;
    return false;
}

void Boss::start_attack(const std::string& attack) {
    // Only the stampede and the frenzy set these. Left over from an interrupted attack, they would
    // make a plain charge turn round or a single leap repeat.
    _leaps = 0;
    _passes = 0;
    _attack = attack;
    for (const AttackStart& a : ATTACKS)
        if (attack == a.name) {
            (this->*a.start)();
            return;
        }
    log_warning("Ataque de chefe desconhecido: %s", attack.c_str());
    // Going back to idle reloads the timer; with it still run out, the next idle step would start
    // another attack at once.
    _end_attack();
}

void Boss::_start_charge() { _set_state(State::WINDUP, CHARGE_WINDUP); }

void Boss::_start_stampede() {
    // Counts the runs after the first: 1 means two runs in all, and 2, when enraged, means three.
    _passes = _count(STAMPEDE_PASSES);
    _set_state(State::WINDUP, STAMPEDE_WINDUP);
}

void Boss::_start_leap() { _leap(LEAP_POWER); }

void Boss::_start_frenzy() {
    // The first leap starts right away and each landing uses up one of these, so 2 gives three
    // leaps and 3 gives four.
    _leaps = _count(FRENZY_LEAPS);
    _leap(FRENZY_POWER);
}

void Boss::_start_summon() {
    // A refused summon becomes a fan of bolts: the boss never stands idle for it.
    if (!_summon()) {
        // Starting over by name also makes attack() report "shoot" instead of the summon that was
        // refused.
        start_attack("shoot");
        return;
    }
    play_attack();
    _end_attack();
}

void Boss::_start_acid() {
    // Without a living hero this makes no pools, but the wait below still follows, so the state
    // machine moves on. Rain and eruption work the same way.
    _acid();
    _wait(ACID_WAIT);
}

void Boss::_start_shoot() {
    _fan();
    _end_attack();
}

void Boss::_start_rain() {
    _rain();
    _wait(RAIN_WAIT);
}

void Boss::_start_blink() { _blink(); }

void Boss::_start_eruption() {
    _eruption();
    _wait(ERUPTION_WAIT);
}

void Boss::_start_guard() {
    _set_state(State::GUARD, enraged ? GUARD_TIME_ENRAGED : GUARD_TIME);
    _say("Defesa!", 8.0, GUARD_TEXT);
}

void Boss::_set_state(State s, double seconds) {
    _state = s;
    _timer = seconds;
    // While charging it runs level and straight through the hero: a body without gravity, so
    // the stop in front of the hero that keeps walkers off it does not end the charge there.
    uses_gravity = s != State::CHARGE;
    if (AnimatedSprite* spr = sprite()) spr->speed_scale = s == State::CHARGE ? 2.0 : 1.0;
    if (s == State::WINDUP) play_attack();
}

void Boss::_end_attack() {
    // Calm, the pause is 1.0 to 1.8 seconds; enraged, 0.6 to 1.08.
    _set_state(State::IDLE, rng().range_real(IDLE_MIN, IDLE_MAX) * (enraged ? ENRAGED_PAUSE : 1.0));
}

void Boss::_wait(double seconds) { _set_state(State::WAIT, seconds); }

// ---- the state machine ----

void Boss::_behave(double dt) {
    _timer -= dt;
    Node* hero = _living_hero();
    Vec2 d = to_player();
    switch (_state) {
        case State::IDLE:
            _idle_step(dt, d, hero != nullptr);
            break;
        case State::WINDUP:
            // Nothing in this state turns the boss, so the charge goes the way it faced when the
            // wind-up began, even if the hero has slipped behind it.
            velocity.x = 0.0;
            if (sprite() && sprite()->animation() != "attack2") play_attack();
            // It blinks red, every other tenth of a second.
            if (static_cast<int>(std::max(_timer, 0.0) * 10.0) % 2 == 0) _flash_hit(0.05);
            if (_timer <= 0.0) {
                _set_state(State::CHARGE, CHARGE_TIME);
                _sfx("charge", 1.0);
            }
            break;
        case State::CHARGE:
            _charge_step(dt);
            break;
        case State::LEAP:
            // A leap starts with the timer at 0 and lets it run below, so a boss that never comes
            // down on a floor gives up after LEAP_TIMEOUT.
            if (on_floor() && !_was_on_floor) _land();
            else if (_timer <= -LEAP_TIMEOUT) _end_attack();
            break;
        case State::HOP_WAIT:
            velocity.x = 0.0;
            if (_timer <= 0.0) _leap(FRENZY_POWER);
            break;
        case State::GUARD:
            velocity.x = 0.0;
            if (hero && d.x != 0.0) facing = sign_of(d.x);
            // A guard always ends in a charge.
            if (_timer <= 0.0) _set_state(State::WINDUP, GUARD_WINDUP);
            break;
        case State::WAIT:
            velocity.x = Timers::move_toward(velocity.x, 0.0, 400.0 * dt);
            if (_timer <= 0.0) _end_attack();
            break;
    }
    // Stored after the switch, so that the landing test sees the floor contact of the step before.
    _was_on_floor = on_floor();
}

void Boss::_idle_step(double dt, Vec2 d, bool has_hero) {
    // Both cooldowns run only in this state, so SUMMON_CD means nine seconds of idling, not nine
    // seconds of fight.
    _summon_cd = std::max(0.0, _summon_cd - dt);
    _hop_cd = std::max(0.0, _hop_cd - dt);
    int want = 0;
    double ax = std::fabs(d.x);
    // Between 28 and 90 px it brakes to a stop: at 100 px it closes in, at 20 px it backs away.
    if (has_hero) {
        if (ax > KEEP_FAR) want = sign_of(d.x);
        else if (ax < KEEP_NEAR) want = -sign_of(d.x);
    }
    velocity.x = Timers::move_toward(velocity.x, want * walk_speed * 1.6, 500.0 * dt);
    // The chance is rolled on each step that passes the other tests, about one hop in 50 such
    // steps. The state stays IDLE, so coming down from a hop does not slam.
    if (has_hero && on_floor() && _hop_cd <= 0.0 && ax < 60.0 && rng().chance(0.02)) {
        velocity = {sign_of(d.x) * 150.0, -240.0};
        _hop_cd = 3.5;
    }
    if (has_hero && ax < 400.0 && d.x != 0.0) facing = sign_of(d.x);
    // Without a living hero the timer keeps running below zero, so an attack starts on the first
    // idle step that has one again.
    if (_timer <= 0.0 && has_hero) start_attack(next_attack());
}

void Boss::_charge_step(double dt) {
    velocity.x = facing * walk_speed * CHARGE_SPEED;
    velocity.y = 0.0;
    // Dust kicked up behind it, a puff every tenth of a second.
    double before = _timer + dt;
    // Compares whole tenths before and after the step: from 0.52 to 0.49 the number goes from 5 to
    // 4 and one puff appears.
    if (parent() && static_cast<int>(_timer * 10.0) != static_cast<int>(before * 10.0))
        Fx::spawn_puff(parent(), position + Vec2(-facing * body_size.x * 0.5, -2.0), DUST);
    // A run ends when its time is up or at a wall, whichever comes first.
    if (_timer > 0.0 && !on_wall()) return;
    if (_passes > 0) {
        --_passes;
        facing = -facing;
        // The state stays CHARGE, so reloading the timer is enough for another run.
        _timer = PASS_TIME;
        _sfx("charge", 1.2);
    } else {
        _end_attack();
    }
}

void Boss::_leap(double power) {
    Node* hero = _living_hero();
    double dx = hero ? to_player().x : 0.0;
    // Leads toward the hero: 100 px away gives 130 px/s, and from about 154 px the cap of 200
    // holds. Upward speed is 330, or 264 in a frenzy. With no living hero it leaps straight up.
    velocity = {std::clamp(1.3 * dx, -200.0, 200.0), -330.0 * power};
    if (dx != 0.0) facing = sign_of(dx);
    if (AnimatedSprite* spr = sprite()) SpriteSets::squash(*spr, {0.8, 1.2});
    // It pounces with its attack raised.
    play_attack();
    // It lands when it is on the floor after a step that was not: a leap that begins on the
    // floor does not land at once.
    _set_state(State::LEAP, 0.0);
    _was_on_floor = on_floor();
}

void Boss::_land() {
    if (parent()) Fx::spawn_shock(parent(), position, LANDING_REACH);
    _sfx("slam", 1.0);
    if (Node* hero = _living_hero()) {
        Vec2 h = hero->global_position();
        Vec2 me = global_position();
        Player* p = dynamic_cast<Player*>(hero);
        // A hero node that is not a Player has no floor test here and counts as grounded.
        bool grounded = !p || p->on_floor();
        // Jumping avoids the slam.
        if (grounded && std::fabs(h.y + HERO_HALF_H - me.y) <= 6.0 && std::fabs(h.x - me.x) < LANDING_REACH)
            hurt_player(hero, roll_damage(), me.x, display_name, this);
        // The shake reaches further than the slam, and a hero in the air feels it too.
        if (p && std::fabs(h.x - me.x) < 160.0) p->shake(0.12);
    }
    if (_leaps > 0) {
        --_leaps;
        _set_state(State::HOP_WAIT, HOP_WAIT);
    } else {
        _end_attack();
    }
}

void Boss::_contact_check() {
    if (charging() && _touches_hero()) _hurt_hero(roll_damage());
}

// ---- the attacks ----

int Boss::living_minions() const {
    if (!tree()) return 0;
    int n = 0;
    for (Node* node : tree()->get_nodes_in_group(TAG_MINIONS)) {
        auto* e = dynamic_cast<Enemy*>(node);
        if (e && e->alive() && !e->is_queued_for_deletion()) ++n;
    }
    return n;
}

bool Boss::_summon() {
    int living = living_minions();
    // These are the only refusals. Past this line the cooldown is spent and the call reports
    // success, even if the pool is empty and nothing appears, so no bolts follow.
    if (living >= MAX_MINIONS || _summon_cd > 0.0 || !parent()) return false;
    _summon_cd = SUMMON_CD;
    const std::vector<std::string>& pool = row().minions.empty() ? theme_enemies : row().minions;
    _sfx("special", 0.7);
    if (pool.empty()) return true;
    // With two of three places taken, one minion comes; otherwise two.
    int count = std::min(2, MAX_MINIONS - living);
    for (int i = 0; i < count; ++i) {
        // Wraps round, so a pool with a single id yields that monster twice.
        const std::string& id = pool[static_cast<size_t>(i) % pool.size()];
        std::unique_ptr<Enemy> m = MonsterFactory::create(id);
        if (!m) continue;
        m->tier = rng().chance(0.15) ? "rare" : "common";
        m->add_to_group(TAG_MINIONS);
        // The first stands 30 px to the left, the second 30 px to the right.
        Vec2 at = position + Vec2((2 * i - 1) * 30.0, -4.0);
        // Beside a wall the minion still stands in the arena, not in the rock.
        const MonsterDB::Row* r = MonsterDB::find(id);
        Vec2 size = r ? r->size : Vec2(10, 10);
        at.x = _clear_x(at.x, position.y, size, at.x < position.x ? 1 : -1);
        Enemy* placed = nullptr;
        // Both branches take ownership and leave m empty, so tier, group and position are settled
        // before and only placed is used after.
        if (add_minion) {
            placed = add_minion(std::move(m), at);
        } else {
            m->position = at;
            placed = parent()->add_child(std::move(m));
        }
        if (placed) Fx::spawn_puff(parent(), at + Vec2(0, -6), SUMMON_PUFF);
    }
    return true;
}

void Boss::_acid() {
    Node* hero = _living_hero();
    if (!hero || !parent()) return;
    _sfx("shoot", 0.6);
    play_attack();
    // Turns the hero's global position into the parent's coordinates by taking off the parent's
    // offset: boss at 50 locally and 150 globally, hero at 180 globally, gives 80. Spawned
    // children are placed in these coordinates.
    Vec2 h = hero->global_position() - (global_position() - position);
    int n = _count(ACID_POOLS);
    for (int i = 0; i < n; ++i) {
        // Centred on the hero: three pools lie at -30, 0 and 30 px, four at -45, -15, 15 and 45,
        // each shifted by up to 6.
        double x = h.x + (i - (n - 1) / 2.0) * 30.0 + rng().range_real(-6.0, 6.0);
        double feet = h.y + HERO_HALF_H;
        // Pools lie on the floor under the hero, also when it is in the air; none in rock.
        if (_in_rock({x, feet})) continue;
        auto pool = std::make_unique<AcidPool>();
        pool->position = {x, _ground_below(x, feet, 160.0)};
        pool->damage = shot_damage();
        pool->source = display_name;
        // The pools appear one after another from the left, the third 0.3 seconds after the first.
        pool->delay = 0.15 * i;
        parent()->add_child(std::move(pool));
    }
}

void Boss::fire_bolt(Vec2 from, Vec2 vel) {
    Node* level = parent();
    if (!level) return;
    auto shot = std::make_unique<EnemyShot>();
    shot->magic = true;
    shot->art = EnemyShot::art_for(boss_id);
    shot->damage = shot_damage();
    shot->source = display_name;
    shot->velocity = vel;
    shot->world = world;
    shot->position = from;
    // The level owns the shot from here, so its fields are filled in first; from is in the level's
    // coordinates.
    level->add_child(std::move(shot));
}

void Boss::fire_ring(int count) {
    Vec2 from = position - Vec2(0, body_size.y / 2);
    for (int i = 0; i < count; ++i) {
        // Eight bolts are 45 degrees apart, the first flying right. With a count of 0 the loop
        // never runs, so nothing is divided by it.
        double a = 2.0 * std::numbers::pi * i / count;
        fire_bolt(from, Vec2(std::cos(a), std::sin(a)) * RING_SPEED);
    }
    _sfx("shoot", 1.0);
}

void Boss::_fan() {
    Node* hero = _living_hero();
    Vec2 d = to_player() + Vec2(0, -6);
    // With no living hero the fan goes straight out the way the boss faces.
    double aim = hero ? std::atan2(d.y, d.x) : (facing > 0 ? 0.0 : std::numbers::pi);
    Vec2 from = position - Vec2(0, 0.6 * body_size.y);
    for (int i = 0; i < 5; ++i) {
        // Five bolts from -0.44 to 0.44 radians around the aim, the middle one dead on.
        double a = aim + (i - 2) * 0.22;
        fire_bolt(from, Vec2(std::cos(a), std::sin(a)) * BOLT_SPEED);
    }
    _sfx("shoot", 1.0);
    play_attack();
}

void Boss::_rain() {
    Node* hero = _living_hero();
    if (!hero || !parent()) return;
    _sfx("shoot", 0.7);
    play_attack();
    Vec2 h = hero->global_position() - (global_position() - position);
    int n = _count(RAIN_BOLTS);
    // Starts 100 px above the hero, but no higher than 24 px below the top of the level's
    // coordinates.
    double y = std::max(h.y - 100.0, 24.0);
    for (int i = 0; i < n; ++i) {
        // The integer half centres an odd count: seven bolts span -66 to 66 px, nine span -88 to
        // 88.
        Vec2 at{h.x + (i - n / 2) * 22.0 + rng().range_real(-6.0, 6.0), y};
        if (i == 0) fire_bolt(at, {0, RAIN_SPEED});
        else BossVolley::spawn(*this, 0.1 * i, at, {0, RAIN_SPEED});
    }
}

void Boss::_blink() {
    Node* hero = _living_hero();
    if (!hero || !parent()) {
        // _start_blink() adds no wait of its own, so this early exit has to end the attack itself.
        _end_attack();
        return;
    }
    Fx::spawn_puff(parent(), body_centre(), BLINK_PUFF);
    Vec2 h = hero->global_position() - (global_position() - position);
    Player* p = dynamic_cast<Player*>(hero);
    int hero_facing = p ? p->facing : 1;
    double x = h.x - hero_facing * 40.0;
    double width = level() ? level()->size_px().x : 0.0;
    // In a narrower level the lower bound could pass the upper one, which std::clamp does not
    // allow. The width is 0 when there is no level.
    if (width > 48.0) x = std::clamp(x, 24.0, width - 24.0);
    // The whole body lands inside the walls, not just its middle.
    x = _clear_x(x, position.y, body_size, h.x >= x ? 1 : -1);
    position.x = x;
    // The blink writes position directly, so the physics body is moved to the same spot by hand,
    // in global coordinates.
    body().set_position(global_position());
    facing = h.x >= x ? 1 : -1;
    Fx::spawn_puff(parent(), body_centre(), BLINK_PUFF);
    _sfx("special", 0.8);
    _wait(BLINK_WAIT);
    // The ring is handed over with a delay of 0.35 seconds, well inside the 1.1 seconds the boss
    // waits.
    BossVolley::spawn(*this, RING_DELAY, position, {}, _count(RING_BOLTS));
}

void Boss::_eruption() {
    Node* hero = _living_hero();
    if (!hero || !parent()) return;
    _sfx("slam", 1.3);
    play_attack();
    Vec2 h = hero->global_position() - (global_position() - position);
    // One height, found under the boss, serves all the pillars.
    double floor = _ground_below(position.x, position.y, 64.0);
    int n = _count(PILLARS);
    for (int i = 0; i < n; ++i) {
        // Three pillars stand at -40, 0 and 40 px from the hero, five reach out to 80.
        Vec2 spot{h.x + (i - n / 2) * 40.0, floor};
        // A spot in the rock or beyond the level would burn where no one stands.
        if (_in_rock(spot)) continue;
        Fx::spawn_puff(parent(), spot - Vec2(0, 3), ERUPTION_PUFF);
        FirePillar::spawn(*this, spot);
    }
}

// ---- helpers ----

Node* Boss::_living_hero() const {
    Node* h = player();
    return h && !player_dead(h) ? h : nullptr;
}

double Boss::_head_y() const { return std::max(marks_height(), body_size.y); }

void Boss::_say(const std::string& text, double above, Color colour) {
    if (parent()) Fx::spawn_text(parent(), position - Vec2(0, _head_y() + above), text, colour);
}

void Boss::_sfx(const std::string& name, double pitch) const {
    if (LevelContext* ctx = level_context()) ctx->play(name, pitch);
}

double Boss::_clear_x(double x, double y, Vec2 size, int inward) const {
    double half = size.x / 2;
    double width = level() ? level()->size_px().x : 0.0;
    if (width > size.x) x = std::clamp(x, half, width - half);
    if (!world) return x;
    auto in_rock = [&](double cx) {
        // The box stands on y and stops 1 px short of it, so the floor underfoot does not count as
        // rock.
        Rect2 box{cx - half, y - size.y, size.x, size.y - 1.0};
        return world->overlaps_rect(box, QueryFilter::bodies_on(Layers::SOLID));
    };
    for (int step = 0; step <= 96; step += 2)
        if (!in_rock(x + inward * step)) return x + inward * step;
    // With no free spot within 96 px the clamped x comes back, so the result may still overlap
    // rock.
    return x;
}

bool Boss::_in_rock(Vec2 spot) const {
    double width = level() ? level()->size_px().x : 0.0;
    if (width > 0.0 && (spot.x < 0.0 || spot.x >= width)) return true;
    // Probes 2 px above the floor line, as the floor itself would otherwise count as rock.
    return world && world->overlaps_point(spot - Vec2(0, 2), QueryFilter::bodies_on(Layers::SOLID));
}

double Boss::_ground_below(double x, double y, double depth) const {
    if (!world) return y;
    RayHit hit;
    // The ray starts 2 px higher so that it also meets a floor lying exactly at y. One-way
    // platforms count as ground here, though not as rock in the tests above.
    if (world->ray_cast({x, y - 2.0}, {x, y + depth}, QueryFilter::bodies_on(Layers::SOLID | Layers::ONE_WAY), &hit))
        return hit.point.y;
    return y;
}

// ---- drawing ----

void Boss::_draw_monster(Canvas& canvas) {
    // Drawn first, so the shield lies over the monster.
    Enemy::_draw_monster(canvas);
    if (!guarding()) return;
    double w = body_size.x, h = body_size.y;
    Vec2 centre{facing * 0.55 * w, -0.5 * h};
    // Half a circle bulging forward: facing right it runs from -90 to 90 degrees, facing left from
    // 90 to 270. Its centre is the point where take_hit() throws the sparks.
    double a0 = facing > 0 ? -std::numbers::pi / 2 : std::numbers::pi / 2;
    canvas.draw_arc(centre, 0.45 * h, a0, a0 + std::numbers::pi, 12, GUARD_ARC.with_alpha(0.85), 2.0);
}
