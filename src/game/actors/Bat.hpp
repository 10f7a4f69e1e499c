#pragma once
#include "game/actors/Enemy.hpp"

// Every flyer: no gravity, rock only in its way (nothing at all for a phasing flyer), and its
// own touch rule: touching a hero that is not invulnerable hurts it and starts a retreat.
class Bat : public Enemy {
public:
    static constexpr double RETREAT = 0.8;

    Bat();

    double retreat_time() const { return _retreat; }

    void enter_tree() override;
    void physics_process(double dt) override;

protected:
    void _contact_check() override;
    double _retreat = 0.0;
};
