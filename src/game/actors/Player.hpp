#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Rng.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/gfx/Camera2D.hpp"
#include "engine/gfx/Color.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Signal.hpp"
#include "game/actors/Specials.hpp"
#include "game/data/PlayerAttack.hpp"
#include "game/data/WeaponMoves.hpp"
#include "game/core/SpriteFrames.hpp"

class AnimatedSprite;
class GameState;
class Projectile;
class HitTarget;
class InputRouter;
class KinematicBody;
class LevelContext;
class PhysicsWorld;

// The hero: an 8 x 14 box on the PLAYER layer that runs, jumps (coyote time, jump buffer,
// variable height, one stamina-paid air jump), drops through platforms, rolls, attacks with
// timed strikes and combos, drinks potions, bounces off hazards and keeps out of ground
// monsters. It decides everything in the fixed 60 Hz step and reads input only through the
// action names of the InputRouter.
//
// A level makes one and places it at the start:
//     auto hero = std::make_unique<Player>(world);      // the level's physics world
//     Player* p = level_root->add_child(std::move(hero));
//     p->place(spawn);                                  // feet 7 px below the position
//     p->invuln_timer = 3.0;                            // spawn protection
//     p->died.connect(level_token, [] { ... });
// Its position is the centre of its body. The camera member is the dungeon's to zoom and
// limit; the hero only shakes it (and passes the shake on to the world view that follows it).
// The guard and thorns (PlayerGuard) and the class specials (Specials) plug in through `hooks`;
// shots fly as Projectiles in the hero's level. Its movement, looks, attacks and damage taken
// are written in PlayerMovement, PlayerLook, PlayerAttacks and PlayerDamage.cpp.
class Player : public Node {
public:
    static constexpr Vec2 BODY_HALF{4.0, 7.0};
    static constexpr double TILE = 16.0;
    static constexpr double FEET = PlayerAttack::FEET;
    static constexpr double DOUBLE_TAP = 0.3;
    static constexpr double ACTION_BUFFER = 0.2;
    static constexpr double HAZARD_PCT = 0.05;
    static constexpr double GUARD_SPEED = 0.15;
    static constexpr double STEP_TIME = 0.28;
    static constexpr double GHOST_EVERY = 0.035;
    static constexpr double GHOST_LIFE = 0.22;
    static constexpr int AURA_MAX = 10;
    static constexpr double AURA_RISE = 1.4;
    static constexpr double COMBO_WINDOW = 0.9;
    static constexpr double LUNGE_SPEED = 48.0;
    static constexpr double CHARGE_SPEED = 190.0;
    static constexpr double AUTO_AIM_RANGE = 72.0;
    static constexpr double INVULN_TIME = 1.2;
    static constexpr double HURT_TIME = 0.25;
    static constexpr double DROP_TIME = 0.2;
    static constexpr double SHAKE_HURT = 0.25;
    static constexpr int MAX_STRUCK = 16;

    using StruckSet = std::vector<const Node*>;

    // A shot the hero fires (arrows, fireballs, the cannon ball); `resolved` tells whether it struck.
    struct Shot {
        std::string style;  // "arrow", "fireball" or "cannon"
        int damage = 1;
        std::string element;
        double reach = 96.0;
        double speed = 170.0;
        bool pierce = false;
        double explode_radius = 0.0;
        double slope = 0.0;  // fixed vertical speed per horizontal speed; 0 homes on a monster
        std::function<void(bool hit)> resolved;
    };

    // The class moves, filled in by the constructor (guard, specials, class heavy attacks,
    // thorns, shot deflection). Tests may replace or empty any of them: an empty hook does
    // the least that keeps the hero playable (no guard, no special).
    struct Hooks {
        // Raise or drop the guard this step; sets `guarding`.
        std::function<void(Player&, double dt)> guard;
        // Judge a hit before it lands: false when it is blocked and nothing else happens;
        // may set `guard_minimum` so exactly 1 hp is lost.
        std::function<bool(Player&, int amount, double source_x, bool ignore_armor, bool& guard_minimum)> filter_hurt;
        // Thorns and the like, after damage was taken.
        std::function<void(Player&, int amount, Node* attacker)> after_hurt;
        // The "special" press.
        std::function<void(Player&)> special;
        // The templar's smite, the staff's ice crystal and the black knight's charge: true
        // when the move was taken over.
        std::function<bool(Player&, const std::string& weapon_type, const std::vector<PlayerAttack::TimedHit>& hits,
                           const std::string& element)>
            class_heavy;
        // Monster shots inside a level rectangle are destroyed.
        std::function<void(Player&, Rect2 world_rect)> deflect;
    };

    // The pace of light and heavy attacks for a class and weapon type (no hero needed).
    static PlayerAttack::Style attack_style(const std::string& class_id, const std::string& weapon_type);

    // Without a world it moves in its level's, joined when it enters the tree.
    explicit Player(PhysicsWorld* world = nullptr);
    ~Player() override;

    // Tunables (defaults of the class; change them before the hero enters the level).
    double base_run_speed = 84.0;
    double acceleration = 900.0;
    double friction = 1100.0;
    double air_control = 0.75;
    double base_jump_height = 3.2 * TILE;
    double time_to_apex = 0.36;
    double fall_gravity_mult = 1.6;
    double max_fall_speed = 260.0;
    double coyote_time = 0.1;
    double jump_buffer_time = 0.12;
    double dodge_speed = 170.0;
    double dodge_time = 0.3;
    double dodge_cost = 1.0;
    double air_jump_cost = 1.0;
    double air_jump_mult = 0.85;
    double stamina_regen_interval = 1.5;
    double stamina_regen_delay = 1.0;
    double heavy_cost = PlayerAttack::HEAVY_COST;
    double heavy_mult = PlayerAttack::HEAVY_MULT;

    // Movement derived from the class's agility when the hero enters the level.
    double jump_height = 0.0;
    double run_speed = 0.0;
    double gravity = 0.0;
    double jump_velocity = 0.0;  // negative is up
    void compute_movement();

    // What the rest of the game reads.
    double stamina = 0.0;
    int facing = 1;
    bool dead = false;
    Vec2 velocity;
    double special_cd = 0.0;
    double special_cd_max = 1.0;  // the recharge the last special started from (never 0: the HUD divides by it)
    bool guarding = false;
    double guard_time = 0.0;
    double guard_exhausted = 0.0;
    int combo = 0;
    int finishers = 0;
    std::string last_hit_by;
    // The cause named when a hazard hurts (the dungeon sets its theme's).
    std::string hazard_name = "Espinhos";
    Camera2D camera;
    Hooks hooks;

    // Timers, in seconds, counting down to 0. The dungeon sets invuln_timer for spawn
    // protection; specials set float, skill and block timers.
    double invuln_timer = 0.0;
    // Through the exit door (or in the bench): nothing hurts the hero any more, and it does
    // not blink as after a blow.
    bool untouchable = false;
    double hurt_timer = 0.0;
    double skill_timer = 0.0;
    double float_timer = 0.0;
    double block_timer = 0.0;
    double parry_window = 0.0;
    Rect2 parry_rect;
    double attack_cooldown = 0.0;
    double swing_timer = 0.0;
    double shake_timer = 0.0;
    double anim_lock = 0.0;

    Signal<> stats_changed;
    Signal<> died;
    // For the level's counters: a potion drunk, and a blow taken with the damage it did.
    Signal<> drank;
    Signal<int> took_hit;

    // Puts the hero there at once (position = body centre).
    void place(Vec2 position);
    PhysicsWorld* world() const { return _world; }
    KinematicBody& body() { return *_body; }
    const KinematicBody& body() const { return *_body; }
    bool on_floor() const;

    bool spend_stamina(double amount);
    bool is_dodging() const { return _dodge_timer > 0.0; }
    bool is_attacking() const { return swing_timer > 0.0 || _charge.timer > 0.0; }
    bool is_invulnerable() const { return untouchable || invuln_timer > 0.0 || is_dodging() || dead; }
    bool is_blocking() const { return block_timer > 0.0; }
    bool is_charging() const { return _charge.timer > 0.0; }
    bool is_dropping() const { return _drop_timer > 0.0; }
    bool is_steady() const;
    // Standing on a one-way platform (the touch controls show their drop button then).
    bool on_one_way() const;
    // Raises the screen shake to at least this long.
    void shake(double seconds);

    // The one way the world takes life from the hero.
    void hurt(int amount, double source_x, const std::string& source_name = "", Node* attacker = nullptr,
              bool ignore_armor = false);

    // Attacks. try_attack is what the buffered press calls.
    void try_attack(bool heavy);
    // Plays an attack animation and returns its strikes in time, with rectangles for the
    // current facing. Cancels the strikes of the previous animation.
    std::vector<PlayerAttack::TimedHit> start_attack_animation(const std::string& anim);
    // Runs the action after the delay of game time, unless a new attack or a knockback came
    // first, or the hero died or left the level.
    void timed_action(double delay, std::function<void()> action);
    int strike_local_rect(Rect2 local, int damage, double knockback, const std::string& element = "",
                          StruckSet* struck = nullptr, bool launch = false);
    int strike_world_rect(Rect2 rect, int damage, double knockback, const std::string& element = "",
                          StruckSet* struck = nullptr, bool launch = false);
    void start_charge(double seconds, double speed, int damage, double knockback, const std::string& element = "");
    void start_lunge(double seconds) { _lunge_timer = seconds; }
    int attack_id() const { return _attack_id; }
    // Fires a shot 6 px in front of and 2 px above the hero, into the hero's level.
    Projectile* fire(const Shot& shot);
    // A light attack's record: whether it has landed yet.
    using Tracking = std::shared_ptr<bool>;
    void landed_light(const Tracking& record);
    void missed_light(const Tracking& record);
    double combo_window() const { return _combo_window; }

    // Presentation.
    // The class's sprite set id.
    std::string sprite_set() const;
    AnimatedSprite* sprite() const { return _sprite; }
    // The animation on show.
    std::string animation() const;
    // Steps the buff aura has drawn particles on (for the screenshot's eye and the tests).
    int aura_particles() const { return _aura_count; }
    // The buff aura, on a layer just above the hero's sprite.
    class AuraLayer : public Node {
    public:
        explicit AuraLayer(Player& hero) : Node("aura"), _hero(hero) { z_index = 2; }
        void draw(Canvas& canvas) override { _hero._draw_aura(canvas); }

    private:
        Player& _hero;
    };
    const AuraLayer* aura_layer() const { return _aura; }

    void enter_tree() override;
    void exit_tree() override;
    void physics_process(double dt) override;
    void process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    friend class PlayerGuard;
    friend class Specials;

    struct Pending {
        double left;
        int attack_id;
        std::function<void()> action;
    };
    struct Charge {
        double timer = 0.0;
        double speed = CHARGE_SPEED;
        int damage = 1;
        std::string element;
        double knockback = 160.0;
        StruckSet struck;
    };
    struct Ghost {
        SpriteFrame frame;
        bool flip = false;
        Vec2 offset;
        Vec2 scale;
        Vec2 where;  // in the level
        double age = 0.0;
    };

    GameState* _game() const;
    InputRouter* _input() const;
    bool _setting_on(const char* key) const;
    void _play(const std::string& name, double pitch = 1.0, double volume = 1.0);
    void _text(Vec2 above, const std::string& message, Color colour);
    Node* _fx_parent() const;
    Vec2 _world_pos() const { return position; }

    void _tick_timers(double dt);
    void _present(double dt);
    void _hazard_check();
    void _buffer_presses(double dt);
    void _run_buffer();
    void _dodge();
    void _drink();
    void _horizontal(double dt, double axis, bool can_act);
    void _jump_handling();
    void _drop_through();
    void _keep_out(double dt);
    void _push_out_of(Node* monster, double dt);
    void _after_move(bool was_in_air, double fall_speed, double dt);
    void _run_pending(double dt);
    void _update_shake(double dt);
    void _draw_aura(Canvas& canvas);

    void _melee(const std::vector<PlayerAttack::TimedHit>& hits, double mult, const std::string& element,
                double knockback, const Tracking& record);
    void _finisher(const WeaponMoves::Finisher& finisher, const Specials::ClassMoves& class_moves,
                   const PlayerAttack::Style& pace);
    void _shoot(const WeaponMoves::Shot& shot, double first, double mult, const std::string& element,
                const Tracking& record);
    int _strike(Rect2 rect, int damage, double knockback, const std::string& element, StruckSet* struck, bool launch,
                double push_from_x);
    void _auto_face();
    bool _ground_ahead() const;
    bool _monster_in_front() const;
    std::string _element() const;
    double _horizontal_axis() const;
    void _ensure_sprite();

    PhysicsWorld* _world;
    LevelContext* _ctx = nullptr;
    std::unique_ptr<KinematicBody> _body;
    bool _movement_ready = false;
    Rng _rng;

    double _coyote = 0.0;
    double _jump_buffer = 0.0;
    bool _air_jump_used = false;
    double _down_tap = 0.0;
    double _dodge_timer = 0.0;
    double _drop_timer = 0.0;
    double _drop_y = 0.0;
    double _regen_wait = 0.0;
    std::string _buffered;
    double _buffer_timer = 0.0;
    double _step_timer = 0.0;
    double _lunge_timer = 0.0;
    double _combo_window = 0.0;
    double _smite_heal_cd = 0.0;
    double _ghost_timer = 0.0;
    double _tint_timer = 0.0;
    bool _guard_latch = false;
    int64_t _last_block_text_ms = -100000;
    Charge _charge;
    int _attack_id = 0;
    std::vector<Pending> _pending;
    std::vector<Pending> _due;
    StruckSet _scratch_struck;
    // The keep-out's lists: the hurt areas near the hero, and their monsters.
    std::vector<QueryHit> _near_hits;
    std::vector<Node*> _near;

    AnimatedSprite* _sprite = nullptr;
    std::string _sprite_id;
    std::string _anim = "idle";
    std::vector<Ghost> _ghosts;
    int _aura_count = 0;
    AuraLayer* _aura = nullptr;
    double _clock = 0.0;

    int _notice_stack = 0;
    int64_t _last_notice_ms = -100000;
    AliveToken _alive = std::make_shared<int>(0);
};
