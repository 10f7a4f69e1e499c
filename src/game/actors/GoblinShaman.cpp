#include "game/actors/GoblinShaman.hpp"

GoblinShaman::GoblinShaman() {
    set_name("GoblinShaman");
    monster_id = "goblin_shaman";
}
