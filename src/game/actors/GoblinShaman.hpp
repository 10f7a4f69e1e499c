#pragma once
#include "engine/scene/Node.hpp"
#include "game/actors/Shooter.hpp"

class GoblinTotem;

// A shooter that raises a healing totem behind itself when it first spots the hero, and again
// each time the old one is gone and its cooldown has run out. One totem at a time.
class GoblinShaman : public Shooter {
public:
    static constexpr double SUMMON_CD = 9.0;

    GoblinShaman();

    GoblinTotem* totem() const;
    double summon_cooldown() const { return _summon_cd; }

protected:
    void _behave(double dt) override;

private:
    void _summon();

    double _summon_cd = 1.5;
    NodeRef<GoblinTotem> _totem;
};
