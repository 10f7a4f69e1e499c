#pragma once
#include "game/actors/Shooter.hpp"

// A shooter that raises a healing totem beside itself.
class GoblinShaman : public Shooter {
public:
    GoblinShaman();
};
