#pragma once
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/gfx/Color.hpp"
#include "engine/scene/Node.hpp"

// The blood orb that flies from a monster to the hero after a vampiric heal: it pops upward,
// curves to the hero and shows the heal there. The heal itself was already given.
class VampireOrb : public Node {
public:
    static constexpr int Z = 5;
    static constexpr double SPEED = 220.0;
    static constexpr double TURN = 700.0;      // px/s² the velocity may change by
    static constexpr double LIFE = 1.5;
    static constexpr double ARRIVE_DISTANCE = 6.0;
    static constexpr double GOAL_RAISE = 6.0;  // aims this far above the hero's position
    static constexpr double TEXT_RAISE = 18.0;
    static constexpr int TRAIL = 6;
    static constexpr Color COLOUR{0.9, 0.12, 0.2};
    static constexpr Color HIGHLIGHT{1.0, 0.6, 0.6};
    // The vampiric element's colour, for the "+N" text.
    static constexpr Color TEXT_COLOUR{0.85, 0.15, 0.25};

    VampireOrb();

    // from is a position in the parent; the orb follows the target until it arrives.
    static VampireOrb* spawn(Node* parent, Vec2 from, Node* target, int amount);

    NodeRef<Node> target;
    int amount = 0;
    Vec2 velocity;
    std::vector<Vec2> trail;  // past positions, newest first
    double clock = 0.0;

    void process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    void _arrive(Vec2 goal_global);
};
