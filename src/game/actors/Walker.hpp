#pragma once
#include "game/actors/Enemy.hpp"

// Ground melee monsters. They hurt by swings, not by touch; a walker made without the table is
// a goblin.
class Walker : public Enemy {
public:
    Walker();
};
