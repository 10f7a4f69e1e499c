#pragma once
#include "game/actors/Enemy.hpp"

// Ground melee monsters. They patrol their floor, notice the hero on their own level when the
// rock does not hide it, alert the monsters round them, chase, jump up and across gaps, drop
// through platforms toward a hero below, leap narrow pools, and wind up a swing that lands
// only if the hero is still in reach and in front. They hurt by swings, not by touch; a walker
// made without the table is a goblin.
class Walker : public Enemy {
public:
    static constexpr double WINDUP = 0.35;
    static constexpr double REACH = 18.0;
    static constexpr double SWING_COOLDOWN = 1.1;
    static constexpr double JUMP_V = -228.0;
    static constexpr double ALERT_RADIUS = 96.0;
    static constexpr double BACKSTEP_CD = 1.6;
    static constexpr double SIGHT_EVERY = 0.12;
    static constexpr double SIGHT_X = 112.0;
    static constexpr double SIGHT_Y = 24.0;

    Walker();

    // A ray from the eye to the hero's chest that no rock stops; re-tested at most every
    // SIGHT_EVERY (with a spread) and remembered in between.
    bool can_see_player();
    // Every other living monster within ALERT_RADIUS gets aggro of at least 4 s.
    void alert_allies();

    double windup_time() const { return _windup; }
    double swing_cooldown() const { return _swing_cd; }
    double backstep_time() const { return _backstep; }
    double backstep_cooldown() const { return _backstep_cd; }
    double drop_time() const { return _drop; }
    bool is_stuck() const { return _stuck; }
    bool is_leaping() const { return _leaping; }
    bool saw_player() const { return _saw; }

protected:
    void _behave(double dt) override;
    // The whole walker step; shooters and spiders fall back on it.
    void _walker_step(double dt);
    // The swing landing at the end of the wind-up.
    virtual void _strike();
    void _start_backstep(double seconds);
    bool _dodge_test(Vec2 d);
    bool _ally_in_front(Vec2 d) const;
    void _jump(double vy, double cooldown);
    bool _rising() const { return velocity.y < 0.0; }

    double _swing_cd = 0.0;
    double _windup = 0.0;
    double _jump_cd = 0.0;
    double _drop = 0.0;
    double _backstep = 0.0;
    double _backstep_cd = 0.0;
    double _turn_cd = 0.0;
    bool _saw = false;
    bool _stuck = false;
    bool _leaping = false;
    double _sight_next = 0.0;
    bool _sight_last = false;
};
