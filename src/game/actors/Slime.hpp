#pragma once
#include "game/actors/Enemy.hpp"

// Hoppers: they move only by hops and hurt on contact.
class Slime : public Enemy {
public:
    Slime();
};
