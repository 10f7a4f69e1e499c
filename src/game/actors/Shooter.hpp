#pragma once
#include "game/actors/Walker.hpp"

// Ranged monsters that keep their distance and fire; an archer when made without the table.
class Shooter : public Walker {
public:
    Shooter();
};
