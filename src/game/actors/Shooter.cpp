#include "game/actors/Shooter.hpp"

Shooter::Shooter() {
    set_name("Shooter");
    monster_id = "archer";
}
