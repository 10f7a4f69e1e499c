#pragma once
#include "engine/core/Vec2.hpp"
#include "engine/scene/Node.hpp"

class Boss;

// Bolts a boss lets go a moment after it called them: one rain bolt that falls from its place,
// or the ring of bolts round the boss after a blink. It waits in the level, so its wait stops
// with the world's pause; it is dropped unfired when its boss has died or left the level.
class BossVolley : public Node {
public:
    BossVolley();

    // A volley of a boss into the boss's level, after a delay; a ring of `ring` bolts round the
    // boss when ring > 0, else one bolt from `at` with the velocity.
    static BossVolley* spawn(Boss& boss, double delay, Vec2 at, Vec2 velocity, int ring = 0);

    NodeRef<Boss> boss;
    double delay = 0.0;
    Vec2 velocity;
    int ring = 0;

    void physics_process(double dt) override;

private:
    bool _done = false;
};
