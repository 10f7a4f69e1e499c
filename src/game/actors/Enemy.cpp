#include "game/actors/Enemy.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Saturating.hpp"
#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/StaticBody.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/AcidPool.hpp"
#include "game/actors/Player.hpp"
#include "game/core/AnimFx.hpp"
#include "game/core/AnimatedSprite.hpp"
#include "game/core/Fx.hpp"
#include "game/core/Layers.hpp"
#include "game/core/LevelContext.hpp"
#include "game/core/VampireOrb.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/GameState.hpp"

namespace {
// Timers that count down stop at 0; sums of 1/60 s steps miss whole seconds by rounding.
constexpr double EPS = 1e-9;

const std::string TAG_ENEMIES = "enemies";
const std::string TAG_PLAYER = "player";
const std::string TAG_ACID = "acid_pools";

const Color PLAIN_HIT{1.0, 0.95, 0.5};
const Color CRIT_TEXT{1.0, 0.9, 0.2};
const Color BODY_COLOUR{0.8, 0.2, 0.3};
const Color CROWN_COLOUR{1.0, 0.8, 0.2};
const Color KEY_COLOUR{1.0, 0.85, 0.2};
const Color BAR_BACK{0.15, 0.05, 0.05};
const Color BAR_FILL{0.9, 0.2, 0.2};
const Color DOT_RIM{0.05, 0.03, 0.05};
const Color SLOW_TINT{0.7, 0.85, 1.0};
const Color FLASH_TINT{1.0, 0.45, 0.45};
const Color WHITE_FLASH{3.0, 3.0, 3.0};

double count_down(double t, double dt) {
    t -= dt;
    return t < EPS ? 0.0 : t;
}

double move_toward(double from, double to, double delta) {
    if (std::fabs(to - from) <= delta) return to;
    return from + (to > from ? delta : -delta);
}

const std::vector<Node*>& no_nodes() {
    static const std::vector<Node*> none;
    return none;
}

Player* as_player(Node* n) { return dynamic_cast<Player*>(n); }

// A node tagged "player" that is not the hero's actor (a test stand-in) counts as a living hero
// that never dodges.
bool hero_dead(Node* hero) {
    if (!hero) return true;
    Player* p = as_player(hero);
    return p && p->dead;
}
bool hero_dodging(Node* hero) {
    Player* p = as_player(hero);
    return p && p->is_dodging();
}
void hero_shake(Node* hero, double seconds) {
    if (Player* p = as_player(hero)) p->shake(seconds);
}

// How tall a set's art stands over its feet, in frame pixels: the first row of the idle frame
// with any opaque pixel. Measured once per set.
double art_height(const std::string& set) {
    static std::map<std::string, double> known;
    auto it = known.find(set);
    if (it != known.end()) return it->second;
    double h = 0.0;
    SpriteFrame f = SpriteSets::frame_texture(set, "idle", 0);
    if (f.texture) {
        const Image& img = f.texture->image();
        int x0 = static_cast<int>(f.region.x), y0 = static_cast<int>(f.region.y);
        int w = static_cast<int>(f.region.w), hh = static_cast<int>(f.region.h);
        for (int y = 0; y < hh && h == 0.0; ++y)
            for (int x = 0; x < w; ++x)
                if (img.get_pixel(x0 + x, y0 + y).a > 0) {
                    h = std::max(0.0, SpriteSets::feet(set).y - y);
                    break;
                }
    }
    known[set] = h;
    return h;
}
}  // namespace

// ---- tables ----

const std::vector<Enemy::Tier>& Enemy::tiers() {
    static const std::vector<Tier> TIERS = {
        {"common", 4, {0.82, 0.82, 0.85}},
        {"rare", 6, {0.4, 0.6, 1.0}},
        {"legendary", 8, {1.0, 0.6, 0.2}},
        {"boss", 10, {0.95, 0.25, 0.3}},
    };
    return TIERS;
}

const Enemy::Tier& Enemy::tier_info(const std::string& id) {
    for (const Tier& t : tiers())
        if (t.id == id) return t;
    return tiers().front();
}

double Enemy::liquid_pct(const std::string& liquid) {
    if (liquid == "lava") return 0.2;
    if (liquid == "toxic") return 0.08;
    if (liquid == "acid") return 0.12;
    return 0.0;
}

Color Enemy::liquid_color(const std::string& liquid) {
    if (liquid == "lava") return {1.0, 0.45, 0.1};
    if (liquid == "toxic") return {0.5, 0.95, 0.3};
    if (liquid == "acid") return {0.7, 1.0, 0.3};
    return PLAIN_HIT;
}

Color Enemy::element_color(const std::string& element) {
    if (element == "fire") return {1.0, 0.55, 0.15};
    if (element == "ice") return {0.5, 0.8, 1.0};
    if (element == "poison") return {0.65, 0.35, 0.9};
    if (element == "lightning") return {1.0, 0.95, 0.35};
    if (element == "vampiric") return {0.85, 0.15, 0.25};
    if (element == "holy") return {1.0, 0.85, 0.3};
    return {0.85, 0.85, 0.9};
}

// ---- the level ----

Rng& Enemy::rng() { return _ctx->rng(); }
int64_t Enemy::now_ms() const { return _ctx ? _ctx->now_ms() : ticks_msec(); }
GameState& Enemy::_game() const { return _ctx->game(); }
void Enemy::_sound(const std::string& name) const { _ctx->play(name); }

// ---- life ----

Enemy::Enemy() : Node("Enemy") {}

Enemy::~Enemy() = default;

void Enemy::enter_tree() {
    _ctx = LevelContext::of(*this);
    if (!_ctx) {
        log_warning("%s fora de um nível", monster_id.c_str());
        return;
    }
    _set_up_once();
}

void Enemy::exit_tree() {
    _hurtbox.leave();
    _body.leave();
}

void Enemy::_apply_data() {
    const MonsterDB::Row* row = MonsterDB::find(monster_id);
    if (!row) return;
    kind = row->id;
    display_name = row->name;
    base_hp = row->hp;
    contact_damage = row->dmg;
    gold_min = row->gold_min;
    gold_max = row->gold_max;
    xp_reward = row->xp;
    body_size = row->size;
    if (row->speed) walk_speed = *row->speed;
    if (row->chase) chase_speed = *row->chase;
    sprite_id = row->sprite.empty() ? row->id : row->sprite;
    sprite_scale = row->scale;
    tint = row->tint;
}

void Enemy::_set_up_once() {
    if (!_set_up) {
        _set_up = true;
        if (!monster_id.empty()) _apply_data();
        add_to_group(TAG_ENEMIES);
        if (carries_key) {
            body_size = body_size * 1.25;
            display_name += " chefe";
            base_hp *= 2;
            gold_min *= 3;
            gold_max *= 3;
            xp_reward *= 3;
            tier = "legendary";
        } else if (tier == "rare") {
            base_hp = static_cast<int>(std::ceil(base_hp * 1.5 - EPS));
            gold_min *= 2;
            gold_max *= 2;
            xp_reward *= 2;
        }
        GameState& g = _game();
        // Deep dungeons outgrow int: hit points stop at the top instead of wrapping round.
        max_hp = std::max(1, clamp_int_real(std::ceil(base_hp * g.difficulty() - EPS)));
        contact_damage = sat_add(contact_damage, std::max(0, g.dungeon - 1) / 5);
        hp = saved_hp > 0 ? std::min(saved_hp, max_hp) : max_hp;

        Rect2 box{-body_size.x / 2, -body_size.y, body_size.x, body_size.y};
        _body.set_box(box);
        _body.set_layer(0);
        _body.set_mask(Layers::SOLID | Layers::ONE_WAY);
        _body.set_owner(static_cast<Node*>(this));
        _hurtbox.clear_rects();
        _hurtbox.add_rect(box);
        _hurtbox.set_layer(Layers::ENEMY);
        _hurtbox.set_mask(Layers::PLAYER);
        _hurtbox.set_owner(static_cast<Node*>(this));

        if (!sprite_id.empty() && SpriteSets::has(sprite_id)) {
            _sprite = SpriteSets::make_sprite(sprite_id, sprite_scale * (carries_key ? 1.25 : 1.0));
            if (_sprite) {
                _sprite->modulate = tint;
                SpriteSets::face(*_sprite, facing);
            }
        }
        // Painted monsters stand taller than their bodies; marks go over the art, not through it.
        _marks_height = body_size.y;
        if (_sprite) _marks_height = std::max(_marks_height, std::round(art_height(sprite_id) * _sprite->base_scale.y));
        _joined_level();
    }
    _level = _ctx->level;
    world = &_ctx->world();
    if (!_body.world()) {
        _body.join(*world);
        _hurtbox.join(*world);
        _body.attach(_hurtbox);
        _body.set_position(global_position());
    }
}

// ---- queries ----

Node* Enemy::player() const { return _ctx ? _ctx->hero(*this) : nullptr; }

Player* Enemy::hero() const { return as_player(player()); }

const std::vector<Node*>& Enemy::all_enemies() const {
    return tree() ? tree()->get_nodes_in_group(TAG_ENEMIES) : no_nodes();
}

Vec2 Enemy::to_player() const {
    Node* h = player();
    if (!h || hero_dead(h)) return {NO_HERO, NO_HERO};
    return h->global_position() - global_position();
}

std::string Enemy::map_liquid() const {
    if (!_level) return "";
    const std::string& hz = _level->theme_colors.hazard;
    if (hz == "lava" || hz == "toxic" || hz == "acid") return hz;
    return "";
}

double Enemy::liquid_mult(const std::string& liquid) const { return MonsterDB::liquid_mult(monster_id, liquid); }

std::string Enemy::harmful_liquid_in(Vec2 c, Vec2 half) const {
    std::string ml = map_liquid();
    if (!ml.empty() && liquid_mult(ml) > 0.0 && world) {
        Rect2 r{c.x - half.x, c.y - half.y, half.x * 2, half.y * 2};
        if (world->overlaps_rect(r, QueryFilter::areas_on(Layers::HAZARD))) return ml;
    }
    if (liquid_mult("acid") > 0.0 && tree()) {
        for (Node* n : tree()->get_nodes_in_group(TAG_ACID)) {
            auto* pool = dynamic_cast<AcidPool*>(n);
            if (!pool || !pool->is_active()) continue;
            Vec2 p = pool->global_position();
            if (std::fabs(p.x - c.x) < AcidPool::HALF_W + half.x && std::fabs(p.y - 2 - c.y) < 4 + half.y)
                return "acid";
        }
    }
    return "";
}

bool Enemy::_memo(int key, bool& value) {
    if (!tree()) return false;
    uint64_t frame = tree()->physics_frame();
    if (frame != _memo_frame) {
        _memo_frame = frame;
        _memo_count = 0;
        return false;
    }
    for (int i = 0; i < _memo_count; ++i)
        if (_memos[i].key == key) {
            value = _memos[i].value;
            return true;
        }
    return false;
}

void Enemy::_remember(int key, bool value) {
    if (!tree() || _memo_count >= 4) return;
    _memos[_memo_count++] = {key, value};
}

bool Enemy::liquid_ahead(int dir) {
    bool v = false;
    if (_memo(dir * 10, v)) return v;
    Vec2 o = global_position();
    v = !harmful_liquid_in({o.x + dir * (body_size.x / 2 + 6), o.y + 4}, {4, 10}).empty();
    _remember(dir * 10, v);
    return v;
}

bool Enemy::ground_ahead(int dir) {
    bool v = false;
    if (_memo(dir, v)) return v;
    uint32_t mask = _body.mask() & (Layers::SOLID | Layers::ONE_WAY);
    if (world && mask) {
        Vec2 o = global_position();
        double x = o.x + dir * (body_size.x / 2 + 2);
        v = world->ray_cast({x, o.y - 2}, {x, o.y + 6}, QueryFilter::bodies_on(mask).from_inside());
        if (v) v = !liquid_ahead(dir);
    }
    _remember(dir, v);
    return v;
}

double Enemy::liquid_gap(int dir) {
    Vec2 o = global_position();
    for (int step = 6; step <= 96; step += 4) {
        Vec2 c{o.x + dir * (body_size.x / 2 + step), o.y + 4};
        if (harmful_liquid_in(c, {4, 10}).empty()) return step;
    }
    return std::numeric_limits<double>::infinity();
}

double Enemy::overlap(const Enemy& m, Vec2 hero_centre, Vec2 hero_half) {
    Vec2 half = m.body_size * 0.5;
    Vec2 c = m.global_position() - Vec2(0, half.y);
    if (std::fabs(hero_centre.y - c.y) >= hero_half.y + half.y) return 0.0;
    return std::max(hero_half.x + half.x - std::fabs(hero_centre.x - c.x), 0.0);
}

// ---- damage ----

double Enemy::damage_scale_for(int dungeon) { return 1.0 + 0.04 * std::max(0, dungeon - 1); }

double Enemy::damage_scale() const { return damage_scale_for(_ctx ? _ctx->game().dungeon : 1); }

int Enemy::roll_damage() {
    int raw = sat_add(rng().range_int(1, tier_info(tier).die) - 1, contact_damage);
    return std::max(1, clamp_int_real(std::round(raw * damage_scale())));
}

void Enemy::launch_up(double vertical_speed) {
    if (uses_gravity && hp > 0) velocity.y = vertical_speed;
}

void Enemy::play_attack(const std::string& anim) {
    if (!_sprite || _anim_lock > 0.0) return;
    _play(anim, true);
    _anim_lock = 0.35;
}

void Enemy::_play(const std::string& anim, bool restart) {
    if (_sprite) SpriteSets::play(*_sprite, anim, restart);
}

void Enemy::take_hit(int dmg, int dir, double knockback, const std::string& element, bool can_crit) {
    if (hp <= 0 || _dead || !_ctx) return;
    GameState& g = _game();
    Node* host = parent();
    bool crit = can_crit && g.roll_crit();
    if (crit) {
        dmg = sat_mul(dmg, 2);
        if (host) Fx::spawn_text(host, position - Vec2(0, body_size.y + 12), "Crítico!", CRIT_TEXT);
    }
    _hit_flash = HIT_FLASH;
    _knockback = KNOCKBACK_TIME;
    aggro = AGGRO_TIME;
    velocity = {dir * knockback, uses_gravity ? -70.0 : 0.0};
    _sound("hit");
    if (_sprite) {
        _play("hurt", true);
        _anim_lock = 0.25;
        SpriteSets::squash(*_sprite, {1.12, 0.9});
    }
    if (host) {
        Vec2 at = position + Vec2(-dir * 0.3 * body_size.x, -body_size.y / 2);
        if (knockback >= 150.0) AnimFx::spawn_pack(host, at, "230", element, 0.6);
        else AnimFx::spawn_pack(host, at, "273", element, 0.5);
    }
    _apply_damage(dmg, element.empty() ? PLAIN_HIT : element_color(element));

    double stop = 0.0;
    if (hp <= 0) stop = kind == "boss" || tier == "boss" ? 0.3 : 0.1;
    else if (crit) stop = 0.09;
    else if (knockback >= 150.0) stop = 0.07;
    if (stop > 0.0 && Fx::hitstop(this, stop)) {
        _white_until = now_ms() + static_cast<int64_t>(stop * 1000.0);
        if (crit || hp <= 0) hero_shake(player(), hp <= 0 ? 0.18 : 0.12);
    }

    if (g.level() < HeroClasses::EFFECT_LEVEL) return;
    if (hp > 0) _apply_element(element, dmg);
    if (element == "vampiric" && (hp <= 0 || crit)) _try_vampiric_heal(crit);
}

void Enemy::_apply_element(const std::string& element, int dmg) {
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
        other->take_hit(std::max(1, dmg / 2), at.x > me.x ? 1 : -1, 40.0, "", true);
        return;
    }
}

void Enemy::_try_vampiric_heal(bool ignore_cooldown) {
    GameState& g = _game();
    int64_t now = now_ms();
    if ((!ignore_cooldown && now < g.vampire_ready_ms) || g.hp >= g.max_hp()) return;
    g.vampire_ready_ms = now + VAMPIRE_CD_MS;
    int amount = g.heal_pct(VAMPIRE_PCT);
    Node* h = player();
    if (parent() && h) VampireOrb::spawn(parent(), body_centre(), h, amount);
}

void Enemy::_apply_damage(int amount, Color colour) {
    if (_dead) return;
    hp -= amount;
    if (parent()) {
        Vec2 at = position + Vec2(rng().range_real(-3.0, 3.0), -(body_size.y + 4));
        Fx::spawn_text(parent(), at, std::to_string(amount), colour);
    }
    if (hp <= 0) _die();
}

void Enemy::_die() {
    _dead = true;
    _hurtbox.set_enabled(false);
    _sound("enemy_die");
    if (parent()) AnimFx::spawn_pack(parent(), body_centre(), "426", "", 0.6, 20.0);
    _leave_corpse();
    killed.emit(this);
    queue_free();
}

void Enemy::_leave_corpse() {
    if (!_sprite || !parent() || !tree()) return;
    auto corpse = SpriteSets::make_sprite(sprite_id, _sprite->base_scale.x);
    if (!corpse) return;
    corpse->set_name("Corpse");
    corpse->modulate = tint;
    corpse->position = position;
    corpse->z_index = z_index;
    SpriteSets::face(*corpse, facing);
    SpriteSets::play(*corpse, "death", true);
    AnimatedSprite* c = parent()->add_child(std::move(corpse));
    Color base = tint;
    Tween* t = tree()->create_tween(c);
    t->tween_interval(0.7);
    t->tween_value(1.0, 0.0, 0.4, Ease::LINEAR, [c, base](double a) { c->modulate = base.with_alpha(base.a * a); });
    t->tween_callback([c] { c->queue_free(); });
}

void Enemy::hurt_player(Node* hero, int amount, double source_x, const std::string& source, Enemy* attacker) {
    if (Player* p = as_player(hero)) p->hurt(amount, source_x, source, attacker);
}

bool Enemy::player_dead(Node* hero) { return hero_dead(hero); }

bool Enemy::player_invulnerable(Node* hero) {
    if (hero_dead(hero)) return true;
    Player* p = as_player(hero);
    return p && p->is_invulnerable();
}

void Enemy::_hurt_hero(int amount) { hurt_player(player(), amount, global_position().x, display_name, this); }

bool Enemy::_touches_hero() {
    Node* h = player();
    if (!h || !_body.world() || !_hurtbox.enabled()) return false;
    std::vector<QueryHit>& hits = _ctx->scratch_hits();
    _hurtbox.overlapping_bodies(hits);
    for (const QueryHit& q : hits)
        if (q.owner == static_cast<void*>(h)) return true;
    return false;
}

// ---- the fixed step ----

void Enemy::_status_step(double dt) {
    _slow = count_down(_slow, dt);
    if (_burn <= 0.0 && _poison <= 0.0) return;
    // The number shows the status that ran this step, also on the step that ends it.
    bool burning = _burn > 0.0;
    _burn = count_down(_burn, dt);
    _poison = count_down(_poison, dt);
    _dot_acc += dt;
    if (_dot_acc >= 1.0 - EPS) {
        _dot_acc = 0.0;
        _apply_damage(1, element_color(burning ? "fire" : "poison"));
    }
}

int Enemy::_escape_dir() const {
    Vec2 feet = global_position() - Vec2(0, 3);
    auto clear_at = [&](int dir) {
        for (int step = 4; step <= 96; step += 4)
            if (harmful_liquid_in(feet + Vec2(dir * step, 0), {body_size.x / 2, 2}).empty()) return step;
        return 100;
    };
    int ahead = clear_at(facing);
    int behind = clear_at(-facing);
    return behind < ahead ? -facing : facing;
}

void Enemy::_liquid_step(double dt) {
    _liquid_check = count_down(_liquid_check, dt);
    if (_liquid_check <= 0.0) {
        _liquid_check = LIQUID_CHECK * rng().range_real(0.8, 1.2);
        std::string before = in_liquid;
        Vec2 o = global_position();
        in_liquid = harmful_liquid_in(o - Vec2(0, body_size.y / 4), {body_size.x / 2 - 1, body_size.y / 4 + 1});
        if (!in_liquid.empty() && (before.empty() || on_floor())) _flee_dir = _escape_dir();
        if (!in_liquid.empty() && before.empty()) _liquid_tick = 0.0;
    }
    if (in_liquid.empty()) return;
    _liquid_tick -= dt;
    if (_liquid_tick <= EPS) {
        _liquid_tick = LIQUID_TICK;
        _liquid_damage();
    }
}

void Enemy::_liquid_damage() {
    const std::string liquid = in_liquid;
    int amount = std::max(1, static_cast<int>(std::lround(max_hp * liquid_pct(liquid) * liquid_mult(liquid))));
    _hit_flash = HIT_FLASH;
    if (liquid == "lava") _burn = std::max(_burn, LIQUID_STATUS);
    else _poison = std::max(_poison, LIQUID_STATUS);
    _apply_damage(amount, liquid_color(liquid));
}

bool Enemy::_flee_step(double dt) {
    if (in_liquid.empty() || !can_flee_liquid() || ignores_gravity()) return false;
    facing = _flee_dir;
    velocity.x = move_toward(velocity.x, _flee_dir * std::max(chase_speed, 40.0) * 1.2, 900.0 * dt);
    if (uses_gravity) {
        if (on_floor()) {
            velocity.y = -228.0;
            if (_sprite) SpriteSets::squash(*_sprite, {0.8, 1.2});
        }
    } else {
        velocity.y = move_toward(velocity.y, -60.0, 400.0 * dt);
    }
    return true;
}

void Enemy::_stop_before_hero() {
    if (!uses_gravity) return;
    Node* h = player();
    if (!h || hero_dead(h) || hero_dodging(h)) return;
    Vec2 hp_ = h->global_position();
    Vec2 me = global_position();
    if (std::fabs(hp_.x - me.x) < body_size.x / 2 + HERO_HALF_W + 1 &&
        std::fabs(hp_.y + HERO_HALF_H - me.y) < body_size.y) {
        double toward = hp_.x > me.x ? 1.0 : -1.0;
        if (velocity.x * toward > 0.0) velocity.x = 0.0;
    }
}

void Enemy::_contact_check() {
    if (contact_hurts && _touches_hero()) _hurt_hero(roll_damage());
}

void Enemy::physics_process(double dt) {
    if (!_set_up || _dead || !_ctx) return;
    if (_body.world() && _body.position() != global_position()) _body.set_position(global_position());
    _clock += dt;
    _hit_flash = count_down(_hit_flash, dt);
    _status_step(dt);
    if (hp > 0) _liquid_step(dt);
    if (hp <= 0) return;

    _fleeing = false;
    if (_knockback > 0.0) {
        _knockback = count_down(_knockback, dt);
        velocity.x = move_toward(velocity.x, 0.0, KNOCKBACK_BRAKE * dt);
    } else {
        _fleeing = _flee_step(dt);
        if (!_fleeing) {
            _behave(dt);
            _stop_before_hero();
            if (_slow > 0.0) {
                velocity.x *= 0.5;
                if (!uses_gravity) velocity.y *= 0.5;
            }
        }
    }
    if (hp <= 0 || _dead) return;

    if (uses_gravity) velocity.y = ignores_gravity() ? 0.0 : std::min(velocity.y + GRAVITY * dt, FALL_CAP);
    if (_body.world()) {
        velocity = _body.move_and_slide(velocity, dt);
        set_global_position(_body.position());
    } else {
        position += velocity * dt;
    }
    if (uses_gravity) {
        if (on_floor()) {
            if (_air_time > 0.2 && _sprite) SpriteSets::squash(*_sprite, {1.2, 0.8});
            _air_time = 0.0;
        } else {
            _air_time += dt;
        }
    }
    _contact_check();
    if (_dead) return;
    if (_sprite) _sprite_step(dt);
}

void Enemy::_sprite_step(double dt) {
    AnimatedSprite& s = *_sprite;
    _anim_lock = count_down(_anim_lock, dt);
    if (_anim_lock <= 0.0) {
        if (uses_gravity && _air_time > 0.08) _play(velocity.y < 0.0 ? "jump" : "fall");
        else _play(std::fabs(velocity.x) > 4.0 ? "walk" : "idle");
    }
    SpriteSets::face(s, facing);
    SpriteSets::relax(s, dt);
    Color c = Color::white();
    if (now_ms() < _white_until) c = WHITE_FLASH;
    else if (_hit_flash > 0.0) c = FLASH_TINT;
    else if (_slow > 0.0) c = SLOW_TINT;
    s.modulate = c * tint;
    s.advance(dt);
}

// ---- drawing ----

void Enemy::draw(Canvas& canvas) {
    _draw_monster(canvas);
    _draw_marks(canvas);
}

void Enemy::_draw_monster(Canvas& canvas) {
    double w = body_size.x, h = body_size.y;
    if (!_sprite) {
        canvas.fill_rect({-w / 2, -h, w, h}, BODY_COLOUR);
        return;
    }
    _sprite->draw(canvas);
    if (crowned) {
        // On the head, under the health bar, which rises to make room.
        double cw = std::max(6.0, std::round(w / 2));
        double left = -std::round(cw / 2);
        double top = -std::round(_marks_height) - 3;
        canvas.fill_rect({left, top, cw, 3}, CROWN_COLOUR);
        for (double x : {left, left + std::round(cw / 2) - 1, left + cw - 2}) canvas.fill_rect({x, top - 2, 2, 2}, CROWN_COLOUR);
    }
}

void Enemy::_draw_marks(Canvas& canvas) {
    double w = body_size.x;
    double head = -std::round(std::max(_marks_height, body_size.y));
    if (crowned && _sprite) head -= 5;
    if (carries_key) {
        // A ring, a shaft and a tooth, bobbing by a pixel.
        double bob = std::round(std::sin(now_ms() / 200.0));
        double y = head - 12 + bob;
        canvas.fill_rect({-5, y - 2, 3, 1}, KEY_COLOUR);
        canvas.fill_rect({-5, y + 2, 3, 1}, KEY_COLOUR);
        canvas.fill_rect({-6, y - 1, 1, 3}, KEY_COLOUR);
        canvas.fill_rect({-2, y - 1, 1, 3}, KEY_COLOUR);
        canvas.fill_rect({-1, y, 5, 1}, KEY_COLOUR);
        canvas.fill_rect({3, y + 1, 1, 2}, KEY_COLOUR);
    }
    double sx = -std::round(w / 2);
    if (_burn > 0.0) { canvas.fill_rect({sx, head - 9, 3, 3}, element_color("fire")); sx += 4; }
    if (_poison > 0.0) { canvas.fill_rect({sx, head - 9, 3, 3}, element_color("poison")); sx += 4; }
    if (_slow > 0.0) canvas.fill_rect({sx, head - 9, 3, 3}, element_color("ice"));

    double bw = std::round(w + 4);
    double bx = -std::round(bw / 2);
    double by = head - 5;
    canvas.fill_rect({bx, by, bw, 2}, BAR_BACK);
    double frac = max_hp > 0 ? std::clamp(static_cast<double>(hp) / max_hp, 0.0, 1.0) : 0.0;
    if (frac > 0.0) canvas.fill_rect({bx, by, std::max(1.0, std::round(bw * frac)), 2}, BAR_FILL);
    // The tier dot, drawn pixel by pixel so it stays round at this size: a dark rim of
    // radius 2 round a 2 × 2 core in the tier's colour.
    double dx = bx - 3, dy = by + 1;
    canvas.fill_rect({dx - 2, dy - 1, 4, 2}, DOT_RIM);
    canvas.fill_rect({dx - 1, dy - 2, 2, 4}, DOT_RIM);
    canvas.fill_rect({dx - 1, dy - 1, 2, 2}, tier_info(tier).dot);
}
