// The monster's life in its level: setting up from the table when it enters, the queries the
// behaviours ask, the hit pipeline from a blow to death and corpse, touching and hurting the hero,
// and the fixed step that runs statuses, liquids, the kind's behaviour and the move.
#include "game/actors/Enemy.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Saturating.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Player.hpp"
#include "game/core/AnimFx.hpp"
#include "game/core/AnimatedSprite.hpp"
#include "game/core/Fx.hpp"
#include "game/core/Layers.hpp"
#include "game/core/LevelContext.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/core/Timers.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/services/GameState.hpp"

namespace {

const std::string TAG_ACID = "acid_pools";

const Color CRIT_TEXT{1.0, 0.9, 0.2};
const Color SLOW_TINT{0.7, 0.85, 1.0};
const Color FLASH_TINT{1.0, 0.45, 0.45};
const Color WHITE_FLASH{3.0, 3.0, 3.0};

// One shared empty list, so all_enemies can return a reference even when the monster is in no
// tree.
const std::vector<Node*>& no_nodes() {
    static const std::vector<Node*> none;
    return none;
}


// A node tagged "player" that is not the hero's actor (a test stand-in) counts as a living hero
// that never dodges.
bool hero_dead(Node* hero) {
    if (!hero) return true;
    Player* p = dynamic_cast<Player*>(hero);
    return p && p->dead;
}
void hero_shake(Node* hero, double seconds) {
    if (Player* p = dynamic_cast<Player*>(hero)) p->shake(seconds);
}
}  // namespace

// Needs the level's context, as do _game and _sound, so these may be called only once enter_tree
// has found one; now_ms alone falls back to the plain clock.
Rng& Enemy::rng() { return _ctx->rng(); }
int64_t Enemy::now_ms() const { return _ctx ? _ctx->now_ms() : ticks_msec(); }
GameState& Enemy::_game() const { return _ctx->game(); }
void Enemy::_sound(const std::string& name) const { _ctx->play(name); }

Enemy::Enemy() : Node("Enemy") { set_interpolated(true); }

Enemy::~Enemy() = default;

void Enemy::enter_tree() {
    _acid_pools = &tree()->group(TAG_ACID);
    _ctx = LevelContext::of(*this);
    // Without a level the monster is never set up here, and physics_process and take_hit return
    // early on the null context.
    if (!_ctx) {
        log_warning("%s fora de um nível", monster_id.c_str());
        return;
    }
    _set_up_once();
}

void Enemy::exit_tree() {
    _acid_pools = nullptr;
    _hurtbox.leave();
    _body.leave();
}

// An unknown id leaves the defaults in place. Speeds missing from the row keep their current
// values, and an empty sprite name falls back to the row's id.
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
    // The scaling below multiplies fields in place, so it must run once only: a second entry into
    // a tree would double a key carrier's hit points again.
    if (!_set_up) {
        _set_up = true;
        if (!monster_id.empty()) _apply_data();
        add_to_group(HitTarget::TAG);
        if (carries_key) {
            body_size = body_size * 1.25;
            display_name += " chefe";
            base_hp *= 2;
            gold_min *= 3;
            gold_max *= 3;
            xp_reward *= 3;
            tier = "legendary";
        } else if (tier == "rare") {
            // Rounds up, with EPS taken off first so that a product a hair over a whole number
            // does not gain a point: 3 gives 4.5 and becomes 5, while 4 gives 6 and stays 6.
            base_hp = static_cast<int>(std::ceil(base_hp * 1.5 - Timers::EPS));
            gold_min *= 2;
            gold_max *= 2;
            xp_reward *= 2;
        }
        GameState& g = _game();
        // Deep dungeons outgrow int: hit points stop at the top instead of wrapping round.
        max_hp = std::max(1, clamp_int_real(std::ceil(base_hp * g.difficulty() - Timers::EPS)));
        // One more point for every five dungeons past the first, by integer division: dungeon 5
        // adds 0, dungeon 6 adds 1, dungeon 11 adds 2.
        contact_damage = sat_add(contact_damage, std::max(0, g.dungeon - 1) / 5);
        // A saved_hp of 0 means nothing was saved and gives full health; a saved value is capped
        // at the freshly scaled maximum.
        hp = saved_hp > 0 ? std::min(saved_hp, max_hp) : max_hp;
        for (int l = 0; l < MonsterDB::LIQUID_COUNT; ++l)
            _liquid_mults[l] = liquid_mult(MonsterDB::liquid_name(static_cast<MonsterDB::Liquid>(l)));

        // The origin is at the feet, so the box rises from y = 0: a 10 by 10 body spans x from -5
        // to 5 and y from -10 to 0.
        Rect2 box{-body_size.x / 2, -body_size.y, body_size.x, body_size.y};
        _body.set_box(box);
        _body.set_layer(0);
        _body.set_mask(Layers::SOLID | Layers::ONE_WAY);
        // Enemy has two bases whose addresses can differ, so the cast settles that the Node
        // address is stored. Owners are compared as raw pointers, as _touches_hero does.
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
                const SpriteFrames& lib = *_sprite->frames();
                _gait = {SpriteSets::clip(lib, "idle"), SpriteSets::clip(lib, "walk"), SpriteSets::clip(lib, "jump"),
                         SpriteSets::clip(lib, "fall")};
            }
        }
        _measure_marks();
        _joined_level();
    }
    // From here on the work is done at each entry, since the level, its liquid and its physics
    // world belong to the place entered. The body joins only when it is in no world, and the
    // hurtbox is attached to it.
    _level = _ctx->level;
    _map_liquid = MonsterDB::liquid_of(map_liquid());
    world = &_ctx->world();
    if (!_body.world()) {
        _body.join(*world);
        _hurtbox.join(*world);
        _body.attach(_hurtbox);
        _body.set_position(global_position());
    }
}

Node* Enemy::player() const { return _ctx ? _ctx->hero(*this) : nullptr; }

Player* Enemy::hero() const { return _ctx ? _ctx->hero_as<Player>(*this) : nullptr; }

const std::vector<Node*>& Enemy::all_enemies() const {
    return tree() ? tree()->get_nodes_in_group(HitTarget::TAG) : no_nodes();
}

Vec2 Enemy::to_player() const {
    Node* h = player();
    const Player* p = h ? hero() : nullptr;
    if (!h || (p && p->dead)) return {NO_HERO, NO_HERO};
    return h->global_position() - global_position();
}

// Looks up an answer stored earlier in the same physics frame. The first question of a new frame
// empties the store and stamps the frame, so _remember must come after a failed _memo, as in
// ground_ahead.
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
    // When the four places are full the answer is simply not kept, and the next caller works it
    // out again.
    if (!tree() || _memo_count >= 4) return;
    _memos[_memo_count++] = {key, value};
}

// Casts a short ray down, 2 px beyond the body's edge, from 2 px above the feet to 6 px below: a
// 10 px wide body probes 7 px from its middle. Ground behind harmful liquid counts as no ground,
// and so does a monster without a world.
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

// Sums the half widths and subtracts the distance between centres: half widths of 4 and 5 with
// centres 6 px apart overlap by 3. Boxes that merely touch vertically give 0.
double Enemy::overlap(const Enemy& m, Vec2 hero_centre, Vec2 hero_half) {
    Vec2 half = m.body_size * 0.5;
    Vec2 c = m.global_position() - Vec2(0, half.y);
    if (std::fabs(hero_centre.y - c.y) >= hero_half.y + half.y) return 0.0;
    return std::max(hero_half.x + half.x - std::fabs(hero_centre.x - c.x), 0.0);
}

// Adds 4% for each dungeon past the first: dungeon 1 gives 1.0, dungeon 6 gives 1.2, and numbers
// below 1 count as 1.
double Enemy::damage_scale_for(int dungeon) { return 1.0 + 0.04 * std::max(0, dungeon - 1); }

double Enemy::damage_scale() const { return damage_scale_for(_ctx ? _ctx->game().dungeon : 1); }

// The die is lowered by one before it is added, so a roll of 1 leaves contact_damage as it is. The
// sum is then scaled and rounded, with a floor of 1: a raw 4 in dungeon 6 is 4.8 and deals 5.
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
    // While this runs, _sprite_step does not return to the walking or standing clip, and further
    // attack animations are ignored.
    _anim_lock = 0.35;
}

void Enemy::_play(const std::string& anim, bool restart) {
    if (_sprite) SpriteSets::play(*_sprite, anim, restart);
}

// Applies the blow in a fixed order: critical roll, push and feedback, damage, hit stop, then
// element effects. The doubled critical damage is what the later steps receive, and a monster
// already dead ignores the call.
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
    // Until this timer runs out, physics_process brakes the push instead of running the kind's
    // behaviour, which would otherwise overwrite the velocity set below.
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
        // dir points away from the blow, so the effect is placed on the opposite side, where the
        // monster was struck.
        Vec2 at = position + Vec2(-dir * 0.3 * body_size.x, -body_size.y / 2);
        if (knockback >= 150.0) AnimFx::spawn_pack(host, at, "230", element, 0.6);
        else AnimFx::spawn_pack(host, at, "273", element, 0.5);
    }
    // This may kill the monster, but _die only queues the node for deletion, so its fields can
    // still be read below.
    _apply_damage(dmg, blow_color(element));

    double stop = 0.0;
    // The strongest reason wins: a kill outranks a critical, which outranks a heavy push. An
    // ordinary blow causes no stop.
    if (hp <= 0) stop = kind == "boss" || tier == "boss" ? 0.3 : 0.1;
    else if (crit) stop = 0.09;
    else if (knockback >= 150.0) stop = 0.07;
    if (stop > 0.0 && Fx::hitstop(this, stop)) {
        // Kept on the now_ms clock instead of being counted down by steps; a stop of 0.1 s keeps
        // the flash for 100 ms.
        _white_until = now_ms() + static_cast<int64_t>(stop * 1000.0);
        if (crit || hp <= 0) hero_shake(player(), hp <= 0 ? 0.18 : 0.12);
    }

    // Below this hero level an element changes only the blow's look. Statuses need a living
    // target, whereas the vampiric heal is tried on a kill or a critical, and a critical skips its
    // cooldown.
    if (g.level() < HeroClasses::EFFECT_LEVEL) return;
    if (hp > 0) _apply_element(element, dmg);
    if (element == "vampiric" && (hp <= 0 || crit)) _try_vampiric_heal(crit);
}

void Enemy::_apply_damage(int amount, Color colour) {
    // Keeps later damage from running _die twice. hp may drop below 0, which is why deaths are
    // tested with <= 0.
    if (_dead) return;
    hp -= amount;
    if (parent()) {
        Vec2 at = position + Vec2(rng().range_real(-3.0, 3.0), -(body_size.y + 4));
        Fx::spawn_text(parent(), at, std::to_string(amount), colour);
    }
    if (hp <= 0) _die();
}

void Enemy::_die() {
    // Set before anything else so that damage dealt by a listener of killed has no effect. The
    // hurtbox is switched off too, because the node stays until its queued deletion, and listeners
    // run before that is queued.
    _dead = true;
    _hurtbox.set_enabled(false);
    _sound("enemy_die");
    if (parent()) AnimFx::spawn_pack(parent(), body_centre(), "426", "", 0.6, 20.0);
    _leave_corpse();
    killed.emit(this);
    queue_free();
}

// The corpse is a separate sprite under the same parent, so it outlives the monster. It reuses the
// living sprite's base scale, which keeps a key carrier's extra size.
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
    // The tween outlasts the monster, so it captures a copy of the tint and the corpse's pointer,
    // not this. The corpse lies for 0.7 s, fades for 0.4 s and is then freed.
    Color base = tint;
    Tween* t = tree()->create_tween(c);
    t->tween_interval(0.7);
    t->tween_value(1.0, 0.0, 0.4, Ease::LINEAR, [c, base](double a) { c->modulate = base.with_alpha(base.a * a); });
    t->tween_callback([c] { c->queue_free(); });
}

void Enemy::hurt_player(Node* hero, int amount, double source_x, const std::string& source, Enemy* attacker) {
    if (Player* p = dynamic_cast<Player*>(hero)) p->hurt(amount, source_x, source, attacker);
}

bool Enemy::player_dead(Node* hero) { return hero_dead(hero); }

bool Enemy::player_invulnerable(Node* hero) {
    // A dead or absent hero counts as invulnerable, so one test covers both cases.
    if (hero_dead(hero)) return true;
    Player* p = dynamic_cast<Player*>(hero);
    return p && p->is_invulnerable();
}

void Enemy::_hurt_hero(int amount) { hurt_player(player(), amount, global_position().x, display_name, this); }

bool Enemy::_touches_hero() {
    Node* h = player();
    if (!h || !_body.world() || !_hurtbox.enabled()) return false;
    // The list is the level's shared buffer, so it must be read before another query refills it.
    std::vector<QueryHit>& hits = _ctx->scratch_hits();
    _hurtbox.overlapping_bodies(hits);
    for (const QueryHit& q : hits)
        if (q.owner == static_cast<void*>(h)) return true;
    return false;
}

// Must run after _behave, whose velocity it corrects. A 10 px wide monster stops once the hero is
// nearer than 5 + 4 + 1 = 10 px and their feet are less than a body height apart. Only motion
// toward the hero is cancelled, and a dodging hero is not blocked.
void Enemy::_stop_before_hero() {
    if (!uses_gravity) return;
    Node* h = player();
    const Player* p = h ? hero() : nullptr;
    if (!h || (p && (p->dead || p->is_dodging()))) return;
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
    if (_body.world()) {
        Vec2 at = global_position();
        // Takes over any position given to the node since the last step; otherwise the move below
        // would start from the old place and undo it.
        if (_body.position() != at) _body.set_position(at);
    }
    _clock += dt;
    _hit_flash = Timers::count_down(_hit_flash, dt);
    _status_step(dt);
    if (hp > 0) _liquid_step(dt);
    // Statuses and liquids can kill, and a dead monster must not act or move.
    if (hp <= 0) return;

    _fleeing = false;
    if (_knockback > 0.0) {
        _knockback = Timers::count_down(_knockback, dt);
        // The brake takes off about 72 px/s over the 0.18 s of knockback, so a push of 150 still
        // has some 78 left when behaviour resumes.
        velocity.x = Timers::move_toward(velocity.x, 0.0, KNOCKBACK_BRAKE * dt);
    } else {
        _fleeing = _flee_step(dt);
        if (!_fleeing) {
            _behave(dt);
            _stop_before_hero();
            // Halves the speed that the behaviour chose, not the knockback. Walkers keep their
            // vertical speed, so jumps and falls are unchanged.
            if (_slow > 0.0) {
                velocity.x *= 0.5;
                if (!uses_gravity) velocity.y *= 0.5;
            }
        }
    }
    if (hp <= 0 || _dead) return;

    // From rest, a fall reaches the cap of 280 px/s after about 0.45 s. A kind that ignores
    // gravity has its vertical speed cleared each step.
    if (uses_gravity) velocity.y = ignores_gravity() ? 0.0 : std::min(velocity.y + GRAVITY * dt, FALL_CAP);
    if (_body.world()) {
        velocity = _body.move_and_slide(velocity, dt);
        set_global_position(_body.position());
    } else {
        position += velocity * dt;
    }
    if (uses_gravity) {
        if (on_floor()) {
            // Tested before the air time is reset, so only a landing after more than 0.2 s in the
            // air squashes the sprite.
            if (_air_time > 0.2 && _sprite) SpriteSets::squash(*_sprite, {1.2, 0.8});
            _air_time = 0.0;
        } else {
            _air_time += dt;
        }
    }
    _contact_check();
    // Touching the hero can kill the monster in return, through the hero's thorns.
    if (_dead) return;
    if (_sprite) _sprite_step(dt);
}

void Enemy::_sprite_step(double dt) {
    AnimatedSprite& s = *_sprite;
    _anim_lock = Timers::count_down(_anim_lock, dt);
    if (_anim_lock <= 0.0) {
        // The 0.08 s allowance keeps a brief loss of the floor from flashing the jump or fall
        // clip.
        if (uses_gravity && _air_time > 0.08) SpriteSets::play(s, velocity.y < 0.0 ? _gait.jump : _gait.fall);
        else SpriteSets::play(s, std::fabs(velocity.x) > 4.0 ? _gait.walk : _gait.idle);
    }
    SpriteSets::face(s, facing);
    SpriteSets::relax(s, dt);
    Color c = Color::white();
    // One colour wins, in the order white, red, slow; it is then multiplied by the monster's own
    // tint, so that tint still shows through.
    if (now_ms() < _white_until) c = WHITE_FLASH;
    else if (_hit_flash > 0.0) c = FLASH_TINT;
    else if (_slow > 0.0) c = SLOW_TINT;
    s.modulate = c * tint;
    s.advance(dt);
}
