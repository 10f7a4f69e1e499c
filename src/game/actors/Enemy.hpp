#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Rng.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/gfx/Color.hpp"
#include "engine/physics/Area.hpp"
#include "engine/physics/KinematicBody.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Signal.hpp"
#include "game/actors/HitTarget.hpp"
#include "game/core/SpriteFrames.hpp"
#include "game/data/MonsterDB.hpp"

class AnimatedSprite;
class AsciiLevel;
class LevelContext;
class Canvas;
class GameState;
class Player;
class PhysicsWorld;

// Every monster: a kinematic body at the feet (its origin is the middle of the bottom edge of
// its body) that moves and slides against rock at the fixed rate, a hurtbox on the ENEMY layer
// that the hero's attacks find (its owner is the Enemy), the hit pipeline, the element
// statuses, the damaging liquids, and the marks drawn over it. Kinds derive from it and
// override _behave and a few hooks.
//
// A spawner makes one with MonsterFactory::create(id), sets position (the feet, in the parent),
// tier, carries_key, saved_hp and marker_index, connects to `killed`, then adds it to the level.
// The table data and the scaling with the dungeon are applied when it enters the tree.
class Enemy : public Node, public HitTarget {
public:
    static constexpr double AGGRO_TIME = 7.0;
    static constexpr double GRAVITY = 620.0;
    static constexpr double FALL_CAP = 280.0;
    static constexpr double KNOCKBACK_BRAKE = 400.0;
    static constexpr double HIT_FLASH = 0.12;
    static constexpr double KNOCKBACK_TIME = 0.18;
    static constexpr double BURN_TIME = 3.0;
    static constexpr double POISON_TIME = 4.0;
    static constexpr double SLOW_TIME = 2.0;
    static constexpr double CHAIN_RADIUS = 48.0;
    static constexpr int VAMPIRE_HITS = 3;
    static constexpr int64_t VAMPIRE_CD_MS = 1500;
    static constexpr double VAMPIRE_PCT = 0.03;
    static constexpr double LIQUID_CHECK = 0.1;
    static constexpr double LIQUID_TICK = 0.5;
    static constexpr double LIQUID_STATUS = 1.5;  // lava burns, toxic and acid poison at least this long
    static constexpr double HERO_HALF_W = 4.0;    // the hero's box is 8 × 14 centred on its position
    static constexpr double HERO_HALF_H = 7.0;
    static constexpr double NO_HERO = 99999.0;

    struct Tier {
        std::string id;
        int die;
        Color dot;
    };
    // common, rare, legendary, boss.
    static const std::vector<Tier>& tiers();
    static const Tier& tier_info(const std::string& id);  // unknown ids read as common
    // Share of maximum hit points lost per liquid tick, and the colour of its numbers.
    static double liquid_pct(const std::string& liquid);
    static Color liquid_color(const std::string& liquid);
    // The colour of an element's damage numbers and marks ("" is a plain blow).
    static Color element_color(const std::string& element);
    // The colour of a blow's damage number: its element's, a pale yellow for a plain blow.
    static Color blow_color(const std::string& element);

    Enemy();
    ~Enemy() override;

    // Identity and numbers.
    std::string monster_id;
    std::string kind;
    std::string display_name = "Monstro";
    int base_hp = 3;
    int max_hp = 3;
    int hp = 3;
    int contact_damage = 1;
    int gold_min = 1;
    int gold_max = 1;
    int xp_reward = 2;
    Vec2 body_size{10, 10};
    double walk_speed = 32.0;
    double chase_speed = 52.0;
    bool uses_gravity = true;
    std::string tier = "common";
    bool crowned = false;
    bool carries_key = false;
    std::string sprite_id;
    double sprite_scale = 1.0;
    Color tint;

    // Spawner bookkeeping.
    int marker_index = -1;
    int saved_hp = 0;

    // AI state shared by the kinds.
    double aggro = 0.0;
    bool hunting = false;
    int facing = -1;
    bool contact_hurts = true;
    Vec2 velocity;
    std::string in_liquid;

    // The physics world of its level, taken from the level's context when it enters the tree.
    PhysicsWorld* world = nullptr;

    // Raised once, when damage brings hp to 0 or below; the monster leaves at the end of the frame.
    Signal<Enemy*> killed;

    // One blow. dir (+1 / −1) is the way the monster is pushed, knockback the push in px/s.
    void take_hit(int dmg, int dir, double knockback, const std::string& element = "",
                  bool can_crit = true) override;
    int target_hp() const override { return hp; }
    bool target_uses_gravity() const override { return uses_gravity; }
    Vec2 target_body_size() const override { return body_size; }
    // A finisher throws it upward (flyers keep their height).
    void launch_up(double vertical_speed) override;
    // One damage roll for a blow or touch by this monster.
    virtual int roll_damage();
    // The dungeon's factor on monster damage.
    double damage_scale() const;
    static double damage_scale_for(int dungeon);
    virtual void play_attack(const std::string& anim = "attack1");

    double liquid_mult(const std::string& liquid) const;
    bool alive() const { return hp > 0; }
    bool is_set_up() const { return _set_up; }

    // Queries for the behaviours.
    Node* player() const;
    Player* hero() const;
    const std::vector<Node*>& all_enemies() const;
    // From the feet to the hero's position; (99999, 99999) without a living hero.
    Vec2 to_player() const;
    bool ground_ahead(int dir);
    bool liquid_ahead(int dir);
    // The distance ahead at which the harmful liquid ends, or infinity past 96 px.
    double liquid_gap(int dir);
    // The harmful liquid ("lava", "toxic", "acid") in a box, for this monster; "" for none.
    std::string harmful_liquid_in(Vec2 centre, Vec2 half) const;
    // The damaging liquid of the level ("lava" or "toxic"), "" for none.
    std::string map_liquid() const;
    virtual bool can_flee_liquid() const { return walk_speed > 0.0; }
    virtual bool ignores_gravity() const { return false; }
    // How deep the hero's box overlaps a monster's box horizontally (0 when apart vertically).
    static double overlap(const Enemy& monster, Vec2 hero_centre, Vec2 hero_half);

    KinematicBody& body() { return _body; }
    const KinematicBody& body() const { return _body; }
    Area& hurtbox() { return _hurtbox; }
    AnimatedSprite* sprite() const { return _sprite.get(); }
    bool on_floor() const { return _body.world() ? _body.on_floor() : false; }
    bool on_wall() const { return _body.world() ? _body.on_wall() : false; }
    Vec2 body_centre() const { return position - Vec2(0, body_size.y / 2); }
    // The height over the feet above which the health bar and the other marks are drawn.
    double marks_height() const { return _marks_height; }
    AsciiLevel* level() const { return _level; }

    double burn_time() const { return _burn; }
    double poison_time() const { return _poison; }
    double slow_time() const { return _slow; }
    double hit_flash_time() const { return _hit_flash; }
    double knockback_time() const { return _knockback; }
    int64_t flash_until_ms() const { return _white_until; }
    int flee_dir() const { return _flee_dir; }
    bool fleeing() const { return _fleeing; }
    double clock() const { return _clock; }

    // The one way monsters, their shots and pools hurt the hero (attacker: null for shots and
    // pools, so the hero's thorns answer only blows).
    static void hurt_player(Node* hero, int amount, double source_x, const std::string& source, Enemy* attacker);
    static bool player_dead(Node* hero);
    static bool player_invulnerable(Node* hero);

    // The level's dice and jitters, and its real-time millisecond clock.
    Rng& rng();
    int64_t now_ms() const;
    LevelContext* level_context() const { return _ctx; }

    void enter_tree() override;
    void exit_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

protected:
    // Copies the table row of monster_id; bosses overwrite part of it.
    virtual void _apply_data();
    // The sprite's animation, facing, squash and tint for this step.
    virtual void _sprite_step(double dt);
    // The kind's own behaviour; nothing in the base.
    virtual void _behave(double /*dt*/) {}
    // Once, when the monster is first set up in its level (its dice are the level's).
    virtual void _joined_level() {}
    virtual void _contact_check();
    // The sprite or the plain body, then the marks over it.
    virtual void _draw_monster(Canvas& canvas);
    virtual void _draw_marks(Canvas& canvas);

    // Applies damage with a floating number; kills at 0.
    void _apply_damage(int amount, Color colour);
    void _hurt_hero(int amount);
    // Whether the hero's body overlaps the hurtbox now.
    bool _touches_hero();
    GameState& _game() const;
    void _sound(const std::string& name) const;
    void _lock_animation(double seconds) { _anim_lock = seconds; }
    double _anim_lock_left() const { return _anim_lock; }
    void _play(const std::string& anim, bool restart = false);
    // For kinds that never pause after a hit (bosses) and that blink red as a tell.
    void _clear_knockback() { _knockback = 0.0; }
    void _flash_hit(double seconds) { _hit_flash = _hit_flash > seconds ? _hit_flash : seconds; }

    double _air_time = 0.0;

private:
    void _set_up_once();
    // How high over the feet the marks start, from the body and the sprite's art.
    void _measure_marks();
    void _status_step(double dt);
    void _liquid_step(double dt);
    void _liquid_damage();
    MonsterDB::Liquid _harmful_liquid(Vec2 centre, Vec2 half) const;
    double _liquid_factor(MonsterDB::Liquid liquid) const { return _liquid_mults[static_cast<int>(liquid)]; }
    int _escape_dir() const;
    bool _flee_step(double dt);
    void _stop_before_hero();
    void _apply_element(const std::string& element, int dmg);
    void _chain_lightning(int dmg);
    void _try_vampiric_heal(bool ignore_cooldown);
    void _die();
    void _leave_corpse();
    bool _memo(int key, bool& value);
    void _remember(int key, bool value);

    KinematicBody _body;
    Area _hurtbox;
    std::unique_ptr<AnimatedSprite> _sprite;
    // What the sprite shows for standing, walking, rising and falling, looked up when it is made.
    struct Gait {
        const SpriteFrames::Animation* idle = nullptr;
        const SpriteFrames::Animation* walk = nullptr;
        const SpriteFrames::Animation* jump = nullptr;
        const SpriteFrames::Animation* fall = nullptr;
    };
    Gait _gait;
    LevelContext* _ctx = nullptr;
    AsciiLevel* _level = nullptr;
    // The tree's acid pools while it is in a tree: the liquid probes read them.
    const std::vector<Node*>* _acid_pools = nullptr;
    // How far above the feet the marks start: the body's top, or the art's when it stands taller.
    double _marks_height = 0.0;
    bool _set_up = false;
    bool _dead = false;

    double _hit_flash = 0.0;
    int64_t _white_until = 0;
    double _knockback = 0.0;
    double _burn = 0.0;
    double _poison = 0.0;
    double _slow = 0.0;
    double _dot_acc = 0.0;
    double _clock = 0.0;
    double _anim_lock = 0.0;

    int _flee_dir = 1;
    bool _fleeing = false;
    double _liquid_check = 0.0;
    double _liquid_tick = 0.0;
    // The kind's factor on each liquid and the liquid of its level, looked up when it joins a
    // level (a level's hazard is fixed once it is built): the probes ask many times a step.
    double _liquid_mults[MonsterDB::LIQUID_COUNT] = {};
    MonsterDB::Liquid _map_liquid = MonsterDB::Liquid::NONE;

    // Probe answers for one physics frame: ground at −1 / +1, liquid at −10 / +10.
    struct Memo {
        int key = 0;
        bool value = false;
    };
    Memo _memos[4];
    int _memo_count = 0;
    uint64_t _memo_frame = ~0ull;
};
