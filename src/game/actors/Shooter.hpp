#pragma once
#include "game/actors/Walker.hpp"

// Ranged monsters: with the hero in sight on their level they keep their distance, aim for a
// moment under a blinking mark and fire an EnemyShot; otherwise, or when cornered at a ledge
// with the hero in their face, they fight as walkers. An archer when made without the table.
class Shooter : public Walker {
public:
    static constexpr double RANGE = 112.0;
    static constexpr double KEEP_AWAY = 56.0;
    static constexpr double AIM_TIME = 0.45;
    static constexpr double COOLDOWN = 2.4;

    Shooter();

    bool aiming() const { return _aim > 0.0; }
    double shot_cooldown() const { return _shot_cd; }

protected:
    void _behave(double dt) override;
    void _shooter_step(double dt);
    virtual void _shoot();
    void _draw_marks(Canvas& canvas) override;

    double _shot_cd = 1.2;
    double _aim = 0.0;
};
