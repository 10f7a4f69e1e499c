#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/actors/Enemy.hpp"
#include "game/data/Bosses.hpp"

// The monster at the end of a stage: a row of the boss table on the body, speeds and sprite of
// its base monster, larger, tougher, crowned and carrying the level's key. Between attacks it
// keeps its distance; then it draws an attack from its list and runs it through a small state
// machine: a red-blinking wind-up before a charge (or several passes of a stampede), leaps whose
// landing slams the floor, summoned minions, acid pools, a fan of bolts, a rain of bolts, a
// blink behind the hero with a ring of bolts, fire pillars, a shield raised against blows from
// the front. At half health it enrages once: faster, redder, quicker between attacks, and more
// of everything. It hurts by touch only while it charges; its other attacks hurt through their
// own tests (the landing, the bolts, the pools, the pillars).
//
// The dungeon makes one directly, sets boss_id, theme_enemies and add_minion, places it and
// listens to `killed` like any monster. It joins the tag "boss", where the HUD finds it.
class Boss : public Enemy {
public:
    static constexpr int MAX_MINIONS = 3;
    static constexpr double SUMMON_CD = 9.0;
    static constexpr double KEEP_NEAR = 28.0;  // KEEP_DIST: idle, it backs off inside this
    static constexpr double KEEP_FAR = 90.0;   // and closes in beyond this
    static constexpr double BOSS_DAMAGE = 1.5;
    static constexpr const char* PILLAR_TEX = "assets/sprites/fx/warlock_attack02_effect.png";
    static constexpr double FIRST_ATTACK = 1.5;
    static constexpr double HOP_CD = 2.0;
    static constexpr double IDLE_MIN = 1.0;  // the pause after an attack, × ENRAGED_PAUSE enraged
    static constexpr double IDLE_MAX = 1.8;
    static constexpr double ENRAGED_PAUSE = 0.6;
    static constexpr double CHARGE_WINDUP = 0.5;
    static constexpr double STAMPEDE_WINDUP = 0.6;
    static constexpr double GUARD_WINDUP = 0.3;
    static constexpr double CHARGE_TIME = 0.9;
    static constexpr double PASS_TIME = 1.2;
    static constexpr double CHARGE_SPEED = 4.0;  // × walk_speed
    static constexpr double LEAP_POWER = 1.0;
    static constexpr double FRENZY_POWER = 0.8;
    static constexpr double HOP_WAIT = 0.25;
    static constexpr double LEAP_TIMEOUT = 2.0;
    static constexpr double ACID_WAIT = 1.0;
    static constexpr double RAIN_WAIT = 1.4;
    static constexpr double BLINK_WAIT = 1.1;
    static constexpr double ERUPTION_WAIT = 1.2;
    static constexpr double GUARD_TIME = 1.6;
    static constexpr double GUARD_TIME_ENRAGED = 1.2;
    static constexpr double BOLT_SPEED = 95.0;
    static constexpr double RING_SPEED = 0.8 * BOLT_SPEED;
    static constexpr double RAIN_SPEED = 85.0;
    static constexpr double RING_DELAY = 0.35;
    static constexpr double LANDING_REACH = 56.0;
    static constexpr double RAGE_SPEED = 1.25;

    // How many of something an attack makes, calm and enraged.
    struct Count {
        int calm;
        int enraged;
    };
    static constexpr Count STAMPEDE_PASSES{1, 2};
    static constexpr Count FRENZY_LEAPS{2, 3};
    static constexpr Count ACID_POOLS{3, 4};
    static constexpr Count RAIN_BOLTS{7, 9};
    static constexpr Count RING_BOLTS{8, 12};
    static constexpr Count PILLARS{3, 5};

    enum class State { IDLE, WINDUP, CHARGE, LEAP, HOP_WAIT, GUARD, WAIT };

    Boss();

    // Set by the spawner before the boss enters the level.
    std::string boss_id = "werebear";
    std::vector<std::string> theme_enemies = {"slime"};
    // How summoned minions join the level (the dungeon's own add, so they pay rewards);
    // without one they are simply placed beside the boss.
    std::function<Enemy*(std::unique_ptr<Enemy>, Vec2)> add_minion;

    bool enraged = false;

    // The sprite set a boss is drawn with: its own, painted at its size, when there is one.
    static std::string art_set(const std::string& boss_id);
    // The boss's row; the werebear's for an id the table does not know.
    const Bosses::Row& row() const;
    // Enraged, the signature half of the time; otherwise any entry of the attack list.
    std::string next_attack();
    // Starts an attack of the list (any of them, for scripted runs too).
    void start_attack(const std::string& attack);
    // Whether a boss knows an attack of that name.
    static bool knows_attack(const std::string& attack);

    State state() const { return _state; }
    static const char* state_name(State s);
    const char* state_name() const { return state_name(_state); }
    // The attack under way since it was started (kept through idle until the next one).
    const std::string& attack() const { return _attack; }
    double state_time() const { return _timer; }
    int leaps_left() const { return _leaps; }
    int passes_left() const { return _passes; }
    double summon_cooldown() const { return _summon_cd; }
    bool guarding() const { return _state == State::GUARD; }
    bool charging() const { return _state == State::CHARGE; }
    // Living monsters in the tag "minions", any boss's.
    int living_minions() const;

    // One roll of a bolt's or pool's damage: a four-sided die whatever the tier.
    int shot_damage();
    // One magic bolt of this boss into its level, from a point of the level.
    void fire_bolt(Vec2 from, Vec2 velocity);
    // Its bolts in a ring round half its height.
    void fire_ring(int count);

    void take_hit(int dmg, int dir, double knockback, const std::string& element = "",
                  bool can_crit = true) override;
    int roll_damage() override;
    void play_attack(const std::string& anim = "attack2") override;
    bool ignores_gravity() const override { return _state == State::CHARGE; }

protected:
    void _apply_data() override;
    void _joined_level() override;
    void _behave(double dt) override;
    void _contact_check() override;
    void _draw_monster(Canvas& canvas) override;

private:
    struct AttackStart {
        const char* name;
        void (Boss::*start)();
    };
    static const AttackStart ATTACKS[];

    void _start_charge();
    void _start_stampede();
    void _start_leap();
    void _start_frenzy();
    void _start_summon();
    void _start_acid();
    void _start_shoot();
    void _start_rain();
    void _start_blink();
    void _start_eruption();
    void _start_guard();
    int _count(Count c) const { return enraged ? c.enraged : c.calm; }

    void _set_state(State s, double seconds);
    void _end_attack();
    void _wait(double seconds);
    void _enrage();
    void _idle_step(double dt, Vec2 d, bool has_hero);
    void _charge_step(double dt);
    void _leap(double power);
    void _land();
    bool _summon();
    void _acid();
    void _fan();
    void _rain();
    void _blink();
    void _eruption();

    Node* _living_hero() const;
    double _head_y() const;
    void _say(const std::string& text, double above, Color colour);
    void _sfx(const std::string& name, double pitch) const;
    // Where a box of the given size may stand on the floor line near x: inside the level's
    // walls, moved toward `inward` out of any rock it would overlap.
    double _clear_x(double x, double y, Vec2 size, int inward) const;
    // Whether a spot on a floor line lies in rock or beyond the level's sides.
    bool _in_rock(Vec2 spot) const;
    // The ground under a point (at most `depth` below it), or the point's own height.
    double _ground_below(double x, double y, double depth) const;

    State _state = State::IDLE;
    double _timer = FIRST_ATTACK;
    std::string _attack;
    bool _was_on_floor = false;
    int _leaps = 0;
    int _passes = 0;
    double _summon_cd = 0.0;
    double _hop_cd = HOP_CD;
};
