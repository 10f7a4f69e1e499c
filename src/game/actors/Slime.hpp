#pragma once
#include "game/actors/Enemy.hpp"

// Hoppers: they move only by hops and hurt on contact. Near the hero (or hunting) a slime
// hops at where the hero will be; otherwise it wanders in small hops, turning at walls and
// edges.
class Slime : public Enemy {
public:
    static constexpr double NOTICE_X = 96.0;
    static constexpr double NOTICE_Y = 48.0;
    static constexpr double LEAD = 0.45;
    static constexpr double HOP_X = 95.0;
    static constexpr double HOP_V = -170.0;

    Slime();

    double hop_wait() const { return _wait; }

protected:
    void _joined_level() override;
    void _behave(double dt) override;

private:
    double _wait = 0.0;
};
