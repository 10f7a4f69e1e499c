#pragma once
#include "game/actors/Enemy.hpp"

// Every flyer: no gravity, rock only in its way (nothing at all for a phasing flyer). It bobs
// at home until the hero comes near, then always attacks from the side the hero faces: from
// behind it climbs over the hero, lines up in front and dashes at the chest. Touching a hero
// that is not invulnerable hurts it and sends the flyer back up and ahead for a moment.
class Bat : public Enemy {
public:
    static constexpr double FRONT = 44.0;
    static constexpr double OVER = 34.0;
    static constexpr double RETREAT = 0.8;
    static constexpr double NOTICE = 112.0;

    Bat();

    Vec2 home;
    double retreat_time() const { return _retreat; }
    // The velocity it steers toward while it goes for the hero.
    Vec2 attack_velocity() const;

    void enter_tree() override;

protected:
    void _behave(double dt) override;
    void _flyer_step(double dt);
    void _contact_check() override;
    double _retreat = 0.0;
    double _bob_phase = 0.0;
};
