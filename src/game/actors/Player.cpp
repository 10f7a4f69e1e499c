#include "game/actors/Player.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/WorldView.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/gfx/Canvas.hpp"
#include "engine/physics/KinematicBody.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/HitTarget.hpp"
#include "game/actors/PlayerGuard.hpp"
#include "game/actors/Projectile.hpp"
#include "game/actors/Specials.hpp"
#include "game/core/AnimFx.hpp"
#include "game/core/AnimatedSprite.hpp"
#include "game/core/Fx.hpp"
#include "game/core/Layers.hpp"
#include "game/core/LevelContext.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/Loc.hpp"

namespace {

// Timers are sums of 1/60 steps: without the slack 0.1 - 6/60 would read as a hair above 0.
constexpr double EPS = 1e-9;

void tick(double& t, double dt) {
    if (t <= 0.0) return;
    t -= dt;
    if (t < EPS) t = 0.0;
}

double approach(double from, double to, double step) {
    if (from < to) return std::min(from + step, to);
    return std::max(from - step, to);
}

HitTarget* as_target(const Node* node) { return node ? dynamic_cast<HitTarget*>(const_cast<Node*>(node)) : nullptr; }

// The horizontal depth by which the hero's box sinks into a monster's body (0 when apart).
double overlap_depth(const Node* monster, Vec2 body_size, Vec2 hero_centre, Vec2 half) {
    Vec2 origin = monster->global_position();
    Vec2 box_half = body_size * 0.5;
    Vec2 centre{origin.x, origin.y - box_half.y};
    if (std::fabs(hero_centre.y - centre.y) >= half.y + box_half.y) return 0.0;
    return std::max(half.x + box_half.x - std::fabs(hero_centre.x - centre.x), 0.0);
}

}  // namespace

Player::Player(PhysicsWorld* world) : Node("Player"), _world(world) {
    _body = std::make_unique<KinematicBody>(Rect2(-BODY_HALF.x, -BODY_HALF.y, BODY_HALF.x * 2, BODY_HALF.y * 2),
                                            Layers::PLAYER, Layers::SOLID | Layers::ONE_WAY);
    _body->set_owner(static_cast<Node*>(this));
    if (_world) _body->join(*_world);
    _rng.seed(0x9e3779b97f4a7c15ULL);
    add_child(std::make_unique<PlayerGuard::Marks>());
    hooks.guard = [](Player& p, double dt) { PlayerGuard::update(p, dt); };
    hooks.filter_hurt = [](Player& p, int, double source_x, bool ignore_armor, bool& guard_minimum) {
        return PlayerGuard::judge(p, source_x, ignore_armor, guard_minimum);
    };
    hooks.after_hurt = [](Player& p, int amount, Node* attacker) { PlayerGuard::thorns(p, amount, attacker); };
    hooks.special = [](Player& p) { Specials::try_special(p); };
    hooks.class_heavy = [](Player& p, const std::string& weapon, const std::vector<PlayerAttack::TimedHit>& hits,
                           const std::string& element) { return Specials::class_heavy(p, weapon, hits, element); };
    hooks.deflect = [](Player& p, Rect2 rect) { PlayerGuard::deflect(p, rect); };
}

Player::~Player() = default;

GameState* Player::_game() const { return _ctx ? &_ctx->game() : nullptr; }
InputRouter* Player::_input() const { return _ctx ? _ctx->input() : nullptr; }
bool Player::_setting_on(const char* key) const { return !_ctx || _ctx->setting_on(key); }

void Player::_play(const std::string& name, double pitch, double volume) {
    if (_ctx) _ctx->play(name, pitch, volume);
}

Node* Player::_fx_parent() const { return parent(); }

void Player::_text(Vec2 above, const std::string& message, Color colour) {
    if (Node* p = _fx_parent()) Fx::spawn_text(p, position + above, message, colour);
}

void Player::compute_movement() {
    int agility = HeroClasses::get("knight").agility;
    if (GameState* g = _game())
        agility = g->agility();
    double d = agility - 3;
    jump_height = base_jump_height * (1.0 + 0.06 * d);
    run_speed = base_run_speed * (1.0 + 0.02 * d);
    gravity = 2.0 * jump_height / (time_to_apex * time_to_apex);
    jump_velocity = -2.0 * jump_height / time_to_apex;
    _movement_ready = true;
}

void Player::place(Vec2 p) {
    position = p;
    _body->set_position(p);
    // Resting on the floor from the start, so the first step does not read as a fall.
    if (_body->test_move({0.0, 1.0})) _body->move_and_slide({0.0, 60.0}, 1.0 / 60.0);
    position = _body->position();
    camera.target = position;
    camera.snap_now();
}

bool Player::on_floor() const { return _body->on_floor(); }

PlayerAttack::Style Player::attack_style(const std::string& class_id, const std::string& weapon_type) {
    return PlayerAttack::attack_style(class_id, weapon_type);
}

void Player::enter_tree() {
    _ctx = LevelContext::of(*this);
    if (!_world && _ctx) {
        _world = &_ctx->world();
        _body->join(*_world);
    }
    add_to_group("player");
    if (!_movement_ready) compute_movement();
    if (GameState* g = _game()) {
        stamina = g->max_stamina();
        g->achievement.connect(_alive, [this](const std::string& message) {
            if (!is_inside_tree()) return;
            int64_t now = _ctx->now_ms();
            _notice_stack = now - _last_notice_ms < 600 ? _notice_stack + 1 : 0;
            _last_notice_ms = now;
            _play("key", 1.2);
            _text({0, -36.0 - 8.0 * _notice_stack}, message, Color(1, 0.85, 0.3));
        });
        g->leveled_up.connect(_alive, [this](int level) {
            if (!is_inside_tree()) return;
            if (Node* p = _fx_parent()) AnimFx::spawn_pack(p, position + Vec2(0, -6), "186", "holy", 0.6, 18.0);
            _text({0, -22}, Loc::fill(Loc::tr("Nível %d!"), {std::to_string(level)}), Color(1, 0.85, 0.4));
        });
    } else {
        stamina = GameState::START_STAMINA;
    }
    _body->set_position(position);
}

void Player::exit_tree() { _pending.clear(); }

bool Player::spend_stamina(double amount) {
    if (stamina + EPS < amount) return false;
    stamina = std::max(0.0, stamina - amount);
    _regen_wait = stamina_regen_delay;
    stats_changed.emit();
    return true;
}

bool Player::on_one_way() const {
    if (!on_floor() || !_world) return false;
    for (double dx : {-3.0, 0.0, 3.0})
        if (_world->overlaps_point(position + Vec2(dx, 8.0), QueryFilter::bodies_on(Layers::ONE_WAY))) return true;
    return false;
}

void Player::shake(double seconds) { shake_timer = std::max(shake_timer, seconds); }

bool Player::is_steady() const {
    if (skill_timer > 0.0 || _charge.timer > 0.0 || float_timer > 0.0) return true;
    GameState* g = _game();
    if (!g || !HeroClasses::in_group(HeroClasses::STEADY_CLASSES, g->class_id)) return false;
    if (g->level() >= HeroClasses::UNSHAKABLE_LEVEL) return true;
    return g->level() >= HeroClasses::STEADY_LEVEL && (swing_timer > 0.0 || attack_cooldown > 0.0);
}

std::string Player::animation() const {
    if (_sprite && _sprite->frames()) return _sprite->animation();
    return _anim;
}

double Player::_horizontal_axis() const {
    InputRouter* in = _input();
    if (!in) return 0.0;
    return std::clamp(in->strength("move_right") - in->strength("move_left"), -1.0, 1.0);
}

std::string Player::_element() const {
    GameState* g = _game();
    const Item* w = g ? g->weapon() : nullptr;
    return w ? w->element : "";
}

// ---------------------------------------------------------------------------------------------
// The fixed step

void Player::physics_process(double dt) {
    if (!_movement_ready) compute_movement();
    _body->set_position(position);
    _tick_timers(dt);
    _present(dt);

    if (dead) {
        velocity.x = approach(velocity.x, 0.0, friction * dt);
        velocity.y = std::min(velocity.y + gravity * (velocity.y > 0 ? fall_gravity_mult : 1.0) * dt, max_fall_speed);
        velocity = _body->move_and_slide(velocity, dt);
        position = _body->position();
        _run_pending(dt);
        return;
    }

    InputRouter* in = _input();
    double axis = _horizontal_axis();
    bool can_act = hurt_timer <= 0.0;

    if (hooks.guard)
        hooks.guard(*this, dt);
    else
        guarding = false;

    if (axis != 0.0 && !is_dodging() && swing_timer <= 0.0) facing = axis > 0 ? 1 : -1;

    _hazard_check();
    _buffer_presses(dt);

    if (can_act && in) {
        if (in->just_pressed("jump")) _jump_buffer = jump_buffer_time;
        if (in->just_pressed("special") && hooks.special) hooks.special(*this);
        _run_buffer();
        if (in->just_pressed("potion")) _drink();
    }

    if (hooks.deflect && parry_window > 0.0)
        hooks.deflect(*this, Rect2(parry_rect.x + position.x - 3, parry_rect.y + position.y - 3, parry_rect.w + 6,
                                   parry_rect.h + 6));
    if (block_timer > 0.0) {
        tick(block_timer, dt);
        anim_lock = std::max(anim_lock, 0.05);
        if (hooks.deflect) {
            Rect2 shield = PlayerGuard::shield_rect(facing);
            hooks.deflect(*this, Rect2(shield.x + position.x - 3, shield.y + position.y - 3, shield.w + 6, shield.h + 6));
        }
    }

    _horizontal(dt, axis, can_act);

    // Gravity, integrated over the step so a full jump tops out at its height.
    double accel = 0.0;
    bool hovering = (float_timer > 0.0 || _charge.timer > 0.0);
    if (hovering) {
        velocity.y = 0.0;
    } else {
        accel = gravity * (velocity.y > 0.0 ? fall_gravity_mult : 1.0);
    }

    if (can_act) _jump_handling();
    // A take-off replaces the speed, so the gravity of this step follows the new one.
    if (!hovering) accel = gravity * (velocity.y > 0.0 ? fall_gravity_mult : 1.0);

    bool was_in_air = !on_floor();
    double fall_speed = velocity.y;

    _keep_out(dt);

    double vy_end = std::min(velocity.y + accel * dt, max_fall_speed);
    Vec2 move_v{velocity.x, 0.5 * (velocity.y + vy_end)};
    Vec2 result = _body->move_and_slide(move_v, dt);
    velocity.x = result.x;
    velocity.y = result.y == 0.0 && move_v.y != 0.0 ? 0.0 : vy_end;
    position = _body->position();

    _after_move(was_in_air, fall_speed, dt);
    _update_shake(dt);
    _run_pending(dt);
}

void Player::_tick_timers(double dt) {
    tick(_coyote, dt);
    tick(_jump_buffer, dt);
    tick(_dodge_timer, dt);
    tick(attack_cooldown, dt);
    tick(parry_window, dt);
    if (_combo_window > 0.0) {
        tick(_combo_window, dt);
        if (_combo_window <= 0.0) combo = 0;
    }
    if (special_cd > 0.0) {
        tick(special_cd, dt);
        stats_changed.emit();
    }
    tick(_smite_heal_cd, dt);
    tick(swing_timer, dt);
    tick(invuln_timer, dt);
    tick(hurt_timer, dt);
    tick(_charge.timer, dt);
    tick(_lunge_timer, dt);
    if (GameState* g = _game()) {
        g->tick_buffs(dt);
        if (!g->buffs.empty()) stats_changed.emit();
        g->tick_gear_regen(dt);
    }
    tick(skill_timer, dt);
    tick(float_timer, dt);
    tick(_down_tap, dt);
    if (_drop_timer > 0.0) {
        tick(_drop_timer, dt);
        if (_drop_timer <= 0.0 || position.y > _drop_y + 6.0) {
            _drop_timer = 0.0;
            _body->set_mask_bits(Layers::ONE_WAY, true);
        }
    }
    if (_regen_wait > 0.0) {
        tick(_regen_wait, dt);
    } else if (GameState* g = _game()) {
        double max = g->max_stamina();
        if (stamina < max) {
            double rate = (1.0 + 0.25 * g->talent("recuperacao")) / stamina_regen_interval;
            stamina = std::min(max, stamina + dt * rate);
            stats_changed.emit();
        }
    }
}

void Player::_hazard_check() {
    if (invuln_timer > 0.0 || !_world) return;
    Rect2 box(position.x - BODY_HALF.x, position.y - BODY_HALF.y, BODY_HALF.x * 2, BODY_HALF.y * 2);
    if (!_world->overlaps_rect(box, QueryFilter::areas_on(Layers::HAZARD))) return;
    GameState* g = _game();
    int max_hp = g ? g->max_hp() : GameState::START_HP;
    int amount = std::max(1, static_cast<int>(std::lround(max_hp * HAZARD_PCT)));
    hurt(amount, position.x - facing, hazard_name, nullptr, true);
    velocity.y = -200.0;
}

void Player::_buffer_presses(double dt) {
    tick(_buffer_timer, dt);
    InputRouter* in = _input();
    if (!in) return;
    for (const char* action : {"dodge", "attack_heavy", "attack_light"}) {
        if (in->just_pressed(action)) {
            _buffered = action;
            _buffer_timer = ACTION_BUFFER;
            return;
        }
    }
}

void Player::_run_buffer() {
    if (_buffer_timer <= 0.0 || _buffered.empty()) return;
    if (_buffered == "dodge") {
        if (is_dodging()) return;
        _buffer_timer = 0.0;
        _dodge();
        return;
    }
    if (attack_cooldown > 0.0 || is_dodging()) return;
    bool heavy = _buffered == "attack_heavy";
    _buffer_timer = 0.0;
    try_attack(heavy);
}

void Player::_dodge() {
    if (is_dodging() || !spend_stamina(dodge_cost)) return;
    _dodge_timer = dodge_time;
    _ghost_timer = 0.0;
    // The roll shows at once over the tail of a finished swing.
    if (swing_timer <= 0.0) anim_lock = 0.0;
    combo = 0;
    _combo_window = 0.0;
    _play("swing", 0.6, 0.7);
    if (Node* p = _fx_parent()) Fx::spawn_puff(p, position + Vec2(-5.0 * facing, FEET), Color(0.85, 0.82, 0.75));
}

void Player::_drink() {
    GameState* g = _game();
    if (!g) return;
    std::optional<Item> potion = g->use_potion();
    if (!potion) return;
    if (potion->stamina_restore > 0) {
        stamina = std::min<double>(g->max_stamina(), stamina + potion->stamina_restore);
        stats_changed.emit();
    }
    _play("potion");
    if (Node* p = _fx_parent()) AnimFx::spawn_pack(p, position + Vec2(0, -4), "185", "poison", 0.45);
    int healed = potion->heal_amount(g->max_hp());
    if (healed > 0)
        _text({0, -16}, Loc::fill(Loc::tr("+%d vida"), {std::to_string(healed)}), Color(0.5, 1, 0.5));
    else
        _text({0, -16}, "+fôlego", Color(0.5, 1, 0.5));
}

void Player::_horizontal(double dt, double axis, bool can_act) {
    if (_charge.timer > 0.0) {
        velocity.x = facing * _charge.speed;
        Rect2 front = facing > 0 ? Rect2(2, -16, 14, 24) : Rect2(-16, -16, 14, 24);
        std::string element = _charge.element.empty() ? _element() : _charge.element;
        strike_local_rect(front, _charge.damage, _charge.knockback, element, &_charge.struck);
        return;
    }
    if (_lunge_timer > 0.0) {
        velocity.x = (_ground_ahead() && !_monster_in_front()) ? facing * LUNGE_SPEED : 0.0;
        return;
    }
    if (is_dodging()) {
        velocity.x = facing * dodge_speed;
        return;
    }
    if (!can_act) return;  // the knockback carries the hero
    GameState* g = _game();
    double target = axis * run_speed * (g ? g->buff_speed() * g->gear_speed() : 1.0);
    if (block_timer > 0.0)
        target *= 0.25;
    else if (guarding)
        target *= GUARD_SPEED;
    if (swing_timer > 0.0 && on_floor()) target *= 0.3;
    double rate = axis != 0.0 ? acceleration : friction;
    if (!on_floor()) rate *= air_control;
    velocity.x = approach(velocity.x, target, rate * dt);
}

void Player::_drop_through() {
    _body->set_mask_bits(Layers::ONE_WAY, false);
    _drop_timer = DROP_TIME;
    _drop_y = position.y;
    velocity.y = std::max(velocity.y, 40.0);
}

void Player::_jump_handling() {
    InputRouter* in = _input();
    if (!in) return;
    bool floor = on_floor();
    if (in->just_pressed("drop") && floor) {
        _drop_through();
        return;
    }
    if (in->just_pressed("move_down")) {
        if (_down_tap > 0.0 && floor) {
            _down_tap = 0.0;
            _drop_through();
            return;
        }
        _down_tap = DOUBLE_TAP;
    }
    if (_jump_buffer > 0.0 && in->is_pressed("move_down") && floor) {
        _jump_buffer = 0.0;
        _drop_through();
        return;
    }
    if (_jump_buffer > 0.0 && _coyote > 0.0) {
        velocity.y = jump_velocity;
        _jump_buffer = 0.0;
        _coyote = 0.0;
        _play("jump");
        if (_sprite) SpriteSets::squash(*_sprite, {0.8, 1.2});
    } else if (in->just_pressed("jump") && !floor && _coyote <= 0.0 && !_air_jump_used &&
               spend_stamina(air_jump_cost)) {
        _air_jump_used = true;
        _jump_buffer = 0.0;
        velocity.y = jump_velocity * air_jump_mult;
        _play("jump", 1.3);
        if (_sprite) SpriteSets::squash(*_sprite, {0.85, 1.15});
        if (Node* p = _fx_parent()) Fx::spawn_puff(p, position + Vec2(0, FEET), Color(0.85, 0.85, 0.8));
    }
    if (in->just_released("jump") && velocity.y < 0.0) velocity.y *= 0.5;
}

void Player::_keep_out(double dt) {
    if (dead || is_dodging() || _charge.timer > 0.0 || !tree()) return;
    for (Node* n : tree()->get_nodes_in_group("enemies")) {
        HitTarget* t = as_target(n);
        if (!t || t->target_hp() <= 0 || !t->target_uses_gravity()) continue;
        double depth = overlap_depth(n, t->target_body_size(), position, BODY_HALF);
        if (depth <= 0.0) continue;
        double mx = n->global_position().x;
        int dir = position.x > mx ? 1 : (position.x < mx ? -1 : -facing);
        if (velocity.x * dir < 0.0) velocity.x = 0.0;
        _body->move_and_collide({dir * std::min(depth, 90.0 * dt), 0.0});
        position = _body->position();
    }
}

void Player::_after_move(bool was_in_air, double fall_speed, double dt) {
    if (!on_floor()) return;
    _coyote = coyote_time;
    _air_jump_used = false;
    if (was_in_air) {
        if (fall_speed > 120.0) _play("land", 1.0, std::clamp(fall_speed / 260.0, 0.4, 1.0));
        if (fall_speed > 180.0)
            if (Node* p = _fx_parent()) Fx::spawn_puff(p, position + Vec2(0, FEET), Color(0.8, 0.75, 0.65));
        double k = std::clamp(fall_speed / 260.0, 0.3, 1.0);
        if (_sprite) SpriteSets::squash(*_sprite, {1.0 + 0.25 * k, 1.0 - 0.22 * k});
    }
    tick(_step_timer, dt);
    if (std::fabs(velocity.x) > 20.0 && !is_dodging() && _step_timer <= 0.0) {
        _play("step", _rng.range_real(0.9, 1.1));
        _step_timer = STEP_TIME;
    }
}

void Player::_update_shake(double dt) {
    tick(shake_timer, dt);
    if (!_setting_on("shake")) shake_timer = 0.0;
    if (shake_timer > 0.0) {
        double k = shake_timer / 0.25;
        camera.offset = {_rng.range_real(-2.0, 2.0) * k, _rng.range_real(-2.0, 2.0) * k};
    } else {
        camera.offset = {};
    }
    camera.target = position;
}

void Player::_run_pending(double dt) {
    if (_pending.empty()) return;
    // Actions may add more; those wait for the next step.
    std::vector<Pending>& due = _due;
    due.clear();
    for (auto it = _pending.begin(); it != _pending.end();) {
        it->left -= dt;
        if (it->left <= EPS) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due)
        if (p.attack_id == _attack_id && !dead && is_inside_tree()) p.action();
    due.clear();
}

// ---------------------------------------------------------------------------------------------
// Presentation

std::string Player::sprite_set() const {
    GameState* g = _game();
    return HeroClasses::get(g ? g->class_id : "knight").sprite;
}

void Player::_ensure_sprite() {
    std::string id = sprite_set();
    if (id == _sprite_id) return;
    if (_sprite) {
        std::unique_ptr<Node> old = remove_child(_sprite);
        _sprite = nullptr;
    }
    _sprite_id = id;
    std::unique_ptr<AnimatedSprite> s = SpriteSets::make_sprite(id, 1.0);
    if (s) {
        s->position = {0.0, FEET};
        _sprite = add_child(std::move(s));
    }
}

void Player::_present(double dt) {
    _ensure_sprite();
    std::string want;
    if (dead)
        want = "death";
    else if (hurt_timer > 0.0)
        want = "hurt";
    else if (anim_lock > 0.0)
        want = "";
    else if (is_dodging())
        want = "walk";
    else if (guarding)
        want = "block";
    else if (!on_floor())
        want = velocity.y < 0.0 ? "jump" : "fall";
    else if (std::fabs(velocity.x) > 8.0)
        want = "walk";
    else
        want = "idle";
    tick(anim_lock, dt);
    if (!want.empty()) _anim = want;
    if (_sprite) {
        if (!want.empty()) SpriteSets::play(*_sprite, want);
        SpriteSets::face(*_sprite, facing);
        SpriteSets::relax(*_sprite, dt);
        _sprite->visible = !(invuln_timer > 0.0 && !dead && !untouchable && static_cast<int>(invuln_timer * 12.0) % 2 == 0);
        _sprite->speed_scale = is_dodging() ? 2.2 : 1.0;
        tick(_tint_timer, dt);
        _sprite->modulate = _tint_timer > 0.0 ? Color(1, 0.5, 0.5) : Color::white();
    }
    if (is_dodging()) {
        _ghost_timer -= dt;
        if (_ghost_timer <= EPS && _sprite) {
            _ghost_timer = GHOST_EVERY;
            Ghost g;
            g.frame = _sprite->current_frame();
            g.flip = _sprite->flip_h;
            g.offset = _sprite->offset;
            g.scale = _sprite->scale;
            g.where = global_position() + _sprite->position;
            _ghosts.push_back(g);
        }
    }
}

void Player::process(double dt) {
    _clock += dt;
    // The view that follows this hero shows its shake.
    if (WorldView* view = WorldView::current())
        if (view->followed() == this) view->camera().offset = camera.offset;
    for (auto it = _ghosts.begin(); it != _ghosts.end();) {
        it->age += dt;
        it = it->age >= GHOST_LIFE ? _ghosts.erase(it) : it + 1;
    }
}

void Player::draw(Canvas& canvas) {
    Vec2 here = global_position();
    for (const Ghost& g : _ghosts) {
        if (!g.frame.texture) continue;
        DrawOptions o;
        o.tint = Color(0.55, 0.8, 1.0, 0.55 * (1.0 - g.age / GHOST_LIFE));
        o.flip_x = g.flip;
        o.scale = g.scale;
        Vec2 at = g.where - here;
        canvas.draw_texture_region(g.frame.texture, g.frame.region, {at.x + g.offset.x * g.scale.x, at.y + g.offset.y * g.scale.y}, o);
    }
    if (!_sprite) {
        // No sprite set: the body itself, so the hero is never invisible.
        bool hidden = invuln_timer > 0.0 && !dead && !untouchable && static_cast<int>(invuln_timer * 12.0) % 2 == 0;
        if (!hidden) {
            Rect2 box(-BODY_HALF.x, -BODY_HALF.y, BODY_HALF.x * 2, BODY_HALF.y * 2);
            canvas.fill_rect(box, dead ? Color(0.4, 0.4, 0.45) : Color(0.3, 0.55, 0.95));
            canvas.draw_rect(box, Color(0.08, 0.06, 0.12));
            canvas.fill_rect(Rect2(facing > 0 ? 1 : -3, -4, 2, 2), Color::white());
        }
    }
    _draw_aura(canvas);
}

void Player::_draw_aura(Canvas& canvas) {
    _aura_count = 0;
    GameState* g = _game();
    if (!g || dead || g->buffs.empty()) return;
    // Buffs in the order they were started is not kept by the run; the table's order stands in.
    std::vector<Color> colours;
    for (const auto& [id, secs] : g->buffs) {
        auto b = GameState::BUFFS.find(id);
        colours.push_back(b == GameState::BUFFS.end() ? Color::white() : b->second.color);
    }
    int n = static_cast<int>(colours.size());
    int per = std::max(1, AURA_MAX / n);
    double t = _clock;
    for (int b = 0; b < n; ++b) {
        for (int k = 0; k < per; ++k) {
            double s = 31.0 * b + 7.0 * k;
            double phase = t / AURA_RISE + 0.137 * s;
            phase -= std::floor(phase);
            double side = (b + k) % 2 == 0 ? 1.0 : -1.0;
            double x = side * (6.0 + 5.0 * std::fabs(std::sin(2.3 * s))) + 1.5 * std::sin(3.0 * t + s);
            double y = 6.0 - 24.0 * phase;
            double a = std::min(1.0, 1.4 * (1.0 - phase));
            double rx = std::round(x), ry = std::round(y);
            canvas.fill_rect(Rect2(rx - 1, ry - 1, 3, 3), colours[b].with_alpha(0.25 * a));
            canvas.fill_rect(Rect2(rx, ry, 1, 1), colours[b].lightened(0.3).with_alpha(a));
            ++_aura_count;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Damage taken (the guard judges each blow and answers with thorns through hooks)

void Player::hurt(int amount, double source_x, const std::string& source_name, Node* attacker, bool ignore_armor) {
    if (is_invulnerable()) return;
    bool guard_minimum = false;
    if (hooks.filter_hurt && !hooks.filter_hurt(*this, amount, source_x, ignore_armor, guard_minimum)) return;
    last_hit_by = source_name;
    GameState* g = _game();
    int damage = 1;
    if (g) damage = guard_minimum ? g->take_damage(1, true) : g->take_damage(amount, ignore_armor);
    int hp_left = g ? g->hp : 0;
    _play("hurt");
    shake_timer = SHAKE_HURT;
    _text({0, -16}, "-" + std::to_string(damage), Color(1, 0.35, 0.35));
    if (hooks.after_hurt) hooks.after_hurt(*this, amount, attacker);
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
    if (hp_left <= 0 && !dead) {
        dead = true;
        _play("death");
        died.emit();
    }
}

// ---------------------------------------------------------------------------------------------
// Attacks

void Player::_auto_face() {
    if (!_setting_on("auto_aim") || _horizontal_axis() != 0.0 || !tree()) return;
    const Node* best = nullptr;
    double best_dx = 0.0;
    for (Node* n : tree()->get_nodes_in_group("enemies")) {
        HitTarget* t = as_target(n);
        if (!t || t->target_hp() <= 0) continue;
        Vec2 p = n->global_position();
        double dx = std::fabs(p.x - position.x);
        if (std::fabs(p.y - position.y) >= 28.0 || dx >= AUTO_AIM_RANGE) continue;
        if (!best || dx < best_dx) {
            best = n;
            best_dx = dx;
        }
    }
    if (best && best_dx > 2.0) facing = best->global_position().x > position.x ? 1 : -1;
}

std::vector<PlayerAttack::TimedHit> Player::start_attack_animation(const std::string& anim) {
    ++_attack_id;
    const std::string set = sprite_set();
    std::vector<PlayerAttack::TimedHit> hits = PlayerAttack::timed_hits(set, anim, facing);
    if (_sprite) SpriteSets::play(*_sprite, anim, true);
    _anim = anim;
    anim_lock = SpriteSets::duration(set, anim);
    double last = 0.0;
    for (const auto& h : hits) last = std::max(last, h.time);
    swing_timer = std::max(0.16, last);
    parry_window = last + 0.08;
    parry_rect = hits.empty() ? Rect2() : hits.front().rect;
    return hits;
}

void Player::timed_action(double delay, std::function<void()> action) {
    if (delay <= 0.0) {
        action();
        return;
    }
    _pending.push_back({delay, _attack_id, std::move(action)});
}

int Player::strike_local_rect(Rect2 local, int damage, double knockback, const std::string& element,
                              StruckSet* struck, bool launch) {
    Rect2 world(local.x + position.x, local.y + position.y, local.w, local.h);
    if (hooks.deflect) hooks.deflect(*this, Rect2(world.x - 3, world.y - 3, world.w + 6, world.h + 6));
    // The hero's own blows push away from the hero: a rectangle reaching far ahead would
    // otherwise throw a monster close in front back into it.
    return _strike(world, damage, knockback, element, struck, launch, position.x);
}

int Player::strike_world_rect(Rect2 rect, int damage, double knockback, const std::string& element,
                              StruckSet* struck, bool launch) {
    return _strike(rect, damage, knockback, element, struck, launch, rect.center().x);
}

int Player::_strike(Rect2 rect, int damage, double knockback, const std::string& element, StruckSet* struck,
                    bool launch, double push_from_x) {
    if (!_world) return 0;
    StruckSet local;
    StruckSet& set = struck ? *struck : local;
    // Copied out: a struck monster may die and change the world while the list is read.
    std::vector<QueryHit> hits;
    hits.reserve(MAX_STRUCK);
    _world->intersect_rect(rect, QueryFilter::areas_on(Layers::ENEMY).limit(MAX_STRUCK), hits);
    int count = 0;
    for (const QueryHit& h : hits) {
        Node* n = h.owner_as<Node>();
        HitTarget* t = as_target(n);
        if (!t || std::find(set.begin(), set.end(), n) != set.end()) continue;
        set.push_back(n);
        ++count;
        int dir = n->global_position().x >= push_from_x ? 1 : -1;
        NodeRef<Node> alive(n);
        t->take_hit(std::max(1, damage), dir, knockback, element, true);
        if (launch && alive && t->target_uses_gravity()) t->launch_up(-190.0);
    }
    return count;
}

void Player::start_charge(double seconds, double speed, int damage, double knockback, const std::string& element) {
    _charge.timer = seconds;
    _charge.speed = speed;
    _charge.damage = damage;
    _charge.knockback = knockback;
    _charge.element = element;
    _charge.struck.clear();
}

void Player::landed_light(const Tracking& record) {
    if (!record || *record || dead) return;
    *record = true;
    ++combo;
    _combo_window = COMBO_WINDOW;
    GameState* g = _game();
    if (g && g->level() >= HeroClasses::COMBO_LEVEL && combo >= 2 && is_inside_tree())
        _text({10.0 * facing, -20}, Loc::fill(Loc::tr("Combo x%d"), {std::to_string(combo)}), Color(1, 0.8, 0.45));
}

void Player::missed_light(const Tracking& record) {
    if (!record || *record) return;
    combo = 0;
    _combo_window = 0.0;
}

void Player::try_attack(bool heavy) {
    if (attack_cooldown > 0.0 || is_dodging()) return;
    _auto_face();
    GameState* g = _game();
    const std::string class_id = g ? HeroClasses::resolve(g->class_id) : "knight";
    const std::string weapon = g ? g->weapon_type() : HeroClasses::get(class_id).start_weapon;
    if (heavy) {
        double cost = heavy_cost + PlayerAttack::heavy_extra_cost(class_id, weapon);
        if (!spend_stamina(cost)) {
            _play("no_stamina");
            _text({0, -16}, "sem fôlego", Color(0.7, 0.9, 0.7));
            return;
        }
    }
    PlayerAttack::Style pace = PlayerAttack::attack_style(class_id, weapon);
    Tracking record;
    if (heavy) {
        combo = 0;
        _combo_window = 0.0;
    } else {
        int level = g ? g->level() : 1;
        if (combo >= HeroClasses::combo_need(class_id) - 1 && _combo_window > 0.0 && weapon != "bow" &&
            level >= HeroClasses::COMBO_LEVEL) {
            combo = 0;
            _combo_window = 0.0;
            _finisher(weapon, pace);
            return;
        }
        record = std::make_shared<bool>(false);
    }
    if (weapon == "staff")
        _play(heavy ? "ice" : "fire", heavy ? 1.0 : 1.3, 0.7);
    else if (weapon == "bow")
        _play("bow");
    else
        _play(heavy ? "swing_heavy" : "swing", _rng.range_real(0.95, 1.15));

    const std::string anim = PlayerAttack::attack_anim(weapon, heavy);
    std::vector<PlayerAttack::TimedHit> hits = start_attack_animation(anim);
    double first = hits.empty() ? 0.0 : hits.front().time;
    double last = 0.0;
    for (const auto& h : hits) last = std::max(last, h.time);
    attack_cooldown = std::max(heavy ? pace.heavy_cd : pace.cd, last + 0.05);
    if (heavy) skill_timer = std::max(attack_cooldown, SpriteSets::duration(sprite_set(), anim));
    const std::string element = _element();
    double mult = heavy ? heavy_mult : 1.0;

    if (heavy && hooks.class_heavy && (class_id == "templar" || weapon == "staff" || class_id == "black_knight") &&
        hooks.class_heavy(*this, weapon, hits, element))
        return;
    if (weapon == "bow") {
        timed_action(0.12, [this, heavy, mult, element]() {
            Shot s;
            s.style = "arrow";
            s.damage = _game() ? _game()->hit_damage(mult) : 1;
            s.element = element;
            s.reach = heavy ? 176.0 : 128.0;
            s.speed = heavy ? 320.0 : 250.0;
            s.pierce = heavy;
            fire(s);
        });
        return;
    }
    if (weapon == "staff" && !heavy) {
        timed_action(first, [this, element, record]() {
            Shot s;
            s.style = "fireball";
            s.damage = _game() ? _game()->hit_damage(1.0) : 1;
            s.element = element.empty() ? "fire" : element;
            s.reach = 96.0;
            s.speed = 170.0;
            s.resolved = [this, record, token = AliveWatch(_alive)](bool hit) {
                if (token.expired()) return;
                if (hit)
                    landed_light(record);
                else
                    missed_light(record);
            };
            fire(s);
        });
        return;
    }
    if (heavy && weapon == "axe") {
        timed_action(first, [this]() {
            start_charge(0.25, CHARGE_SPEED, _game() ? _game()->hit_damage(heavy_mult) : 1, 160.0);
        });
        return;
    }
    _melee(hits, mult, element, heavy ? 150.0 : 45.0, record);
    if (heavy && class_id == "swordsman") start_lunge(last);
    if (heavy && weapon == "hammer") {
        timed_action(last, [this, element]() {
            if (!on_floor()) return;
            if (Node* p = _fx_parent()) Fx::spawn_shock(p, position + Vec2(0, FEET), 34.0);
            strike_local_rect(Rect2(-34, -6, 68, 13), _game() ? _game()->hit_damage(1.25) : 1, 110.0, element);
        });
    }
}

void Player::_melee(const std::vector<PlayerAttack::TimedHit>& hits, double mult, const std::string& element,
                    double knockback, const Tracking& record) {
    int n = static_cast<int>(hits.size());
    double per_hit = n <= 1 ? mult : mult * 1.25 / n;
    for (int i = 0; i < n; ++i) {
        bool last = i == n - 1;
        Rect2 rect = hits[static_cast<size_t>(i)].rect;
        double kb = last ? knockback : 0.3 * knockback;
        timed_action(hits[static_cast<size_t>(i)].time, [this, rect, per_hit, kb, element, record, last]() {
            int damage = _game() ? _game()->hit_damage(per_hit) : 1;
            int struck = strike_local_rect(rect, damage, kb, element);
            if (!record) return;
            if (struck > 0)
                landed_light(record);
            else if (last)
                missed_light(record);
        });
    }
}

void Player::_finisher(const std::string& weapon, const PlayerAttack::Style& pace) {
    GameState* g = _game();
    const std::string class_id = g ? HeroClasses::resolve(g->class_id) : "knight";
    std::string element = _element();
    ++finishers;
    _play("combo");
    _text({0, -24}, "Combo!", Color(1, 0.75, 0.3));
    shake(0.08);
    std::vector<PlayerAttack::TimedHit> hits = start_attack_animation("attack2");
    double first = hits.empty() ? 0.0 : hits.front().time;
    double last = 0.0;
    for (const auto& h : hits) last = std::max(last, h.time);
    if (weapon == "staff") {
        attack_cooldown = std::max(pace.cd, last + 0.1);
        if (element.empty()) element = "fire";
        timed_action(first, [this, element]() {
            for (double slope : {-0.35, 0.0, 0.35}) {
                Shot s;
                s.style = "fireball";
                s.damage = _game() ? _game()->hit_damage(1.3) : 1;
                s.element = element;
                s.reach = 110.0;
                s.speed = 180.0;
                s.slope = slope;
                fire(s);
            }
        });
        return;
    }
    attack_cooldown = std::max(pace.heavy_cd, last + 0.08);
    if (class_id == "swordsman")
        start_lunge(last);
    else
        velocity.x = facing * 110.0;
    if (class_id == "black_knight" && element.empty()) element = "fire";
    int n = static_cast<int>(hits.size());
    double per_hit = PlayerAttack::COMBO_MULT / std::max(1, n);
    for (int i = 0; i < n; ++i) {
        bool is_last = i == n - 1;
        Rect2 rect = hits[static_cast<size_t>(i)].rect;
        timed_action(hits[static_cast<size_t>(i)].time, [this, rect, per_hit, element, is_last]() {
            int damage = _game() ? _game()->hit_damage(per_hit) : 1;
            strike_local_rect(rect, damage, is_last ? 160.0 : 50.0, element, nullptr, is_last);
            if (is_last)
                if (Node* p = _fx_parent())
                    AnimFx::spawn_pack(p, position + rect.center(), "315", element, 0.6);
        });
    }
}

Projectile* Player::fire(const Shot& shot) {
    Node* level = parent();
    if (!level) return nullptr;
    auto p = std::make_unique<Projectile>(_world);
    if (shot.style == "fireball")
        p->style = Projectile::Style::FIREBALL;
    else if (shot.style == "cannon")
        p->style = Projectile::Style::CANNON;
    p->dir = facing;
    p->damage = std::max(1, shot.damage);
    p->element = shot.element;
    p->max_range = shot.reach;
    p->speed = shot.speed;
    p->pierce = shot.pierce;
    p->explode_radius = shot.explode_radius;
    p->rise = shot.slope;
    p->position = position + Vec2(6.0 * facing, -2.0);
    Projectile* made = level->add_child(std::move(p));
    if (shot.resolved) made->resolved.connect(_alive, shot.resolved);
    return made;
}

bool Player::_ground_ahead() const {
    if (!on_floor()) return true;
    return _body->test_move_from(position + Vec2(6.0 * facing, 0.0), {0.0, 6.0});
}

bool Player::_monster_in_front() const {
    if (!_world) return false;
    Vec2 c = position + Vec2(7.0 * facing, 0.0);
    return _world->overlaps_rect(Rect2(c.x - 3, c.y - 6, 6, 12), QueryFilter::areas_on(Layers::ENEMY));
}
