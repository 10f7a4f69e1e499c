#include "game/actors/Slime.hpp"

Slime::Slime() {
    set_name("Slime");
    monster_id = "slime";
    contact_hurts = true;
}
