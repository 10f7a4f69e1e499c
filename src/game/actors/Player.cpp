// The hero's life in its level: construction with the class hooks, the services it reads
// through the level's context, entering and leaving the level, the fixed step that runs
// movement, attacks and presentation in their order, its timers, and the potion.
#include "game/actors/Player.hpp"

#include <algorithm>
#include <string>

#include "engine/physics/KinematicBody.hpp"
#include "game/actors/HitTarget.hpp"
#include "game/actors/PlayerGuard.hpp"
#include "game/actors/Specials.hpp"
#include "game/core/AnimFx.hpp"
#include "game/core/Glow.hpp"
#include "game/core/Fx.hpp"
#include "game/core/Layers.hpp"
#include "game/core/LevelContext.hpp"
#include "game/core/Timers.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/data/Loc.hpp"

// Runs the hero through one fixed step at a time: timers and presentation first, then guard,
// input, horizontal speed, gravity and jump, the body's move, landing and finally the delayed
// actions. The constructor builds the collision box and fills the hooks, and enter_tree finds the
// level's context, joins its world if none was given and sets the starting stamina. The node's
// position is the master copy: it is written to the body before a move and read back after it.
// _game, _input and _play go through _ctx, so a hero without a context gets null services and
// silence instead of a crash.
Player::Player(PhysicsWorld* world) : Node("Player"), _world(world) {
    _body = std::make_unique<KinematicBody>(Rect2(-BODY_HALF.x, -BODY_HALF.y, BODY_HALF.x * 2, BODY_HALF.y * 2),
                                            Layers::PLAYER, Layers::SOLID | Layers::ONE_WAY);
    _body->set_owner(static_cast<Node*>(this));
    // Joined here only if a world was passed in; otherwise enter_tree joins once and stores the
    // world, so entering a tree again does not join a second time.
    if (_world) _body->join(*_world);
    // A fixed seed gives each new hero the same random sequence, so runs with the same input can
    // be repeated.
    _rng.seed(0x9e3779b97f4a7c15ULL);
    set_interpolated(true);  // drawn smoothly between steps on any display
    add_child(std::make_unique<PlayerGuard::Marks>());
    _aura = add_child(std::make_unique<AuraLayer>(*this));
    // The hooks receive the hero as an argument and capture nothing, so they hold no pointer to
    // this object.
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

// Without a level context a setting counts as on, so a hero in a bare tree keeps its optional
// behaviour.
bool Player::_setting_on(const char* key) const { return !_ctx || _ctx->setting_on(key); }

void Player::_play(const std::string& name, double pitch, double volume) {
    if (_ctx) _ctx->play(name, pitch, volume);
}

Node* Player::_fx_parent() const { return parent(); }

void Player::_text(Vec2 above, const std::string& message, Color colour) {
    if (Node* p = _fx_parent()) Fx::spawn_text(p, position + above, message, colour);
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
        // The connection carries _alive, a member that expires with the hero, because the game
        // state may outlive it. The tree check covers a hero that still exists but has left its
        // level.
        g->achievement.connect(_alive, [this](const std::string& message) {
            if (!is_inside_tree()) return;
            int64_t now = _ctx->now_ms();
            // Notices less than 600 ms apart climb 8 px each so they don't overlap. At 1000, 1400
            // and 1900 ms the stack is 0, 1, 2 and the heights -36, -44, -52; one at 2600 comes
            // 700 ms later and starts again at -36.
            _notice_stack = now - _last_notice_ms < 600 ? _notice_stack + 1 : 0;
            _last_notice_ms = now;
            _play("key", 1.2);
            _text({0, -36.0 - 8.0 * _notice_stack}, message, Color(1, 0.85, 0.3));
        });
        g->leveled_up.connect(_alive, [this](int level) {
            if (!is_inside_tree()) return;
            AnimFx* fx = nullptr;
            if (Node* p = _fx_parent()) fx = AnimFx::spawn_pack(p, position + Vec2(0, -6), "186", "holy", 0.6, 18.0);
            if (fx) {
                fx->light = Glow::HOLY;
                fx->light_radius = 24.0;
            }
            _text({0, -22}, Loc::fill(Loc::tr("Nível %d!"), {std::to_string(level)}), Color(1, 0.85, 0.4));
        });
    } else {
        stamina = GameState::START_STAMINA;
    }
    _body->set_position(position);
}

// The queued actions hold a raw pointer to the hero and expect a level around it, so they are
// dropped on leaving.
void Player::exit_tree() { _pending.clear(); }

void Player::physics_process(double dt) {
    if (!_movement_ready) compute_movement();
    // Whatever moved the hero since the last step wrote to position, so the body must follow
    // before it moves.
    _body->set_position(position);
    // Ticking comes before this step's input, so a timer set further down keeps its full length
    // until the next step.
    _tick_timers(dt);
    _present(dt);

    // A dead hero takes no input but still slides to a stop and falls. _run_pending goes on
    // draining the queue, though it discards the actions that fall due.
    if (dead) {
        velocity.x = Timers::approach(velocity.x, 0.0, friction * dt);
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

    // Facing is locked during a roll or a swing. The strike rectangles were built for the facing
    // at the start of the swing, so turning midway would leave the sprite and the blows on
    // opposite sides.
    if (axis != 0.0 && !is_dodging() && swing_timer <= 0.0) facing = axis > 0 ? 1 : -1;

    _hazard_check();
    // Presses are collected even while the hero is hurt, but _run_buffer acts on them only once
    // can_act is true again.
    _buffer_presses(dt);

    if (can_act && in) {
        if (in->just_pressed("jump")) _jump_buffer = jump_buffer_time;
        if (in->just_pressed("special") && hooks.special) hooks.special(*this);
        _run_buffer();
        if (in->just_pressed("potion")) _drink();
    }

    // parry_rect is relative to the hero, so the current position is added, and it grows 3 px on
    // each side: a 10 x 10 rectangle becomes 16 x 16.
    if (hooks.deflect && parry_window > 0.0)
        hooks.deflect(*this, Rect2(parry_rect.x + position.x - 3, parry_rect.y + position.y - 3, parry_rect.w + 6,
                                   parry_rect.h + 6));
    // This timer is ticked here and not in _tick_timers, so the step in which it reaches 0 still
    // deflects shots.
    if (block_timer > 0.0) {
        Timers::tick(block_timer, dt);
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

    // Both values are taken before the move, because the move changes them and _after_move needs
    // to know how the hero arrived.
    bool was_in_air = !on_floor();
    double fall_speed = velocity.y;

    _keep_out(dt);

    // The body travels at the mean of the start and end speeds, which is exact for constant
    // acceleration. With speed -100, acceleration 600 and a step of 1/60 s the end speed is -90
    // and the hero moves at -95; using -90 for the whole step would cut the jump short.
    double vy_end = std::min(velocity.y + accel * dt, max_fall_speed);
    Vec2 move_v{velocity.x, 0.5 * (velocity.y + vy_end)};
    Vec2 result = _body->move_and_slide(move_v, dt);
    velocity.x = result.x;
    // A vertical result of 0 from a non-zero request means a floor or ceiling stopped the hero, so
    // the speed is cleared. Otherwise the end speed is kept, not the mean, or half of the step's
    // gravity would be lost.
    velocity.y = result.y == 0.0 && move_v.y != 0.0 ? 0.0 : vy_end;
    position = _body->position();

    _after_move(was_in_air, fall_speed, dt);
    _update_shake(dt);
    // Delayed strikes run after the move, so their rectangles are placed at the position the hero
    // has just reached.
    _run_pending(dt);
}

void Player::_tick_timers(double dt) {
    Timers::tick(_coyote, dt);
    Timers::tick(_jump_buffer, dt);
    Timers::tick(_dodge_timer, dt);
    Timers::tick(attack_cooldown, dt);
    Timers::tick(parry_window, dt);
    // The combo lapses only in the step where the window runs out; with no window open the count
    // is left alone.
    if (_combo_window > 0.0) {
        Timers::tick(_combo_window, dt);
        if (_combo_window <= 0.0) combo = 0;
    }
    if (special_cd > 0.0) {
        Timers::tick(special_cd, dt);
        stats_changed.emit();
    }
    Timers::tick(_smite_heal_cd, dt);
    Timers::tick(swing_timer, dt);
    Timers::tick(invuln_timer, dt);
    Timers::tick(hurt_timer, dt);
    Timers::tick(_charge.timer, dt);
    Timers::tick(_lunge_timer, dt);
    if (GameState* g = _game()) {
        g->tick_buffs(dt);
        if (!g->buffs.empty()) stats_changed.emit();
        g->tick_gear_regen(dt);
    }
    Timers::tick(skill_timer, dt);
    Timers::tick(float_timer, dt);
    Timers::tick(_down_tap, dt);
    // One-way platforms become solid again when the time is up or once the hero is more than 6 px
    // below the start, whichever comes first: from _drop_y 100, that is past 106. Ending early
    // lets it land on a platform close below.
    if (_drop_timer > 0.0) {
        Timers::tick(_drop_timer, dt);
        if (_drop_timer <= 0.0 || position.y > _drop_y + 6.0) {
            _drop_timer = 0.0;
            _body->set_mask_bits(Layers::ONE_WAY, true);
        }
    }
    // Stamina returns only after the wait has run out. With the interval at 1.5 s, talent level 0
    // gives 1 / 1.5, about 0.67 points a second, and level 2 gives 1.5 / 1.5, a full point a
    // second, capped at the maximum.
    if (_regen_wait > 0.0) {
        Timers::tick(_regen_wait, dt);
    } else if (GameState* g = _game()) {
        double max = g->max_stamina();
        if (stamina < max) {
            double rate = (1.0 + 0.25 * g->talent("recuperacao")) / stamina_regen_interval;
            stamina = std::min(max, stamina + dt * rate);
            stats_changed.emit();
        }
    }
}

// Does nothing, without sound or text, when there is no game state or use_potion returns no item.
// Hit points are not changed here: heal_amount only supplies the number shown, and a result of 0
// selects the stamina text instead.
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
