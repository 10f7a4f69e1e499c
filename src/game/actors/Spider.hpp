#pragma once
#include "game/actors/Walker.hpp"

// A walker that may hang from the ceiling on a thread until the hero comes below. Its spawner
// sets `hanging` and `anchor_y` (the ceiling's y). It hurts by touch only while dropping.
class Spider : public Walker {
public:
    Spider();

    bool hanging = false;
    double anchor_y = 0.0;

    // While it hangs it keeps its height, so it never flees a liquid either.
    bool ignores_gravity() const override { return hanging; }
};
