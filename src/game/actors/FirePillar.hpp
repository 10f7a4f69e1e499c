#pragma once
#include "engine/core/Vec2.hpp"
#include "engine/scene/Node.hpp"

class Boss;

// One fire pillar of a boss's eruption, standing on the floor line at its position: an ember
// smoulders on the spot for WARN seconds, then the pillar bursts up and burns a hero standing
// over it. The painted pillar starts early enough that its column of fire shows at the moment
// it burns. The wait stops with the world's pause; a pillar whose boss has died or left the
// level before it burns goes out without burning anyone.
class FirePillar : public Node {
public:
    static constexpr double WARN = 0.7;
    static constexpr double REACH_X = 11.0;  // from the spot to the hero's middle
    static constexpr double REACH_Y = 30.0;  // from the floor line to the hero's feet
    static constexpr int Z = 14;
    static constexpr double SHEET_FPS = 16.0;

    FirePillar();

    static FirePillar* spawn(Boss& boss, Vec2 spot);

    NodeRef<Boss> boss;
    double left = WARN;

    bool erupted() const { return _erupted; }
    // The painted pillar has started (its first frames still rise from the ground).
    bool lit() const { return _lit; }
    // Whether a hero whose feet are at this point stands in the pillar's fire.
    bool reaches(Vec2 hero_feet) const;

    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    static bool _boss_stands(Boss* b);
    void _light();
    void _erupt(Boss& b);
    bool _erupted = false;
    bool _lit = false;
    double _age = 0.0;
    NodeRef<Node> _fx;
};
