#include "game/actors/Walker.hpp"

Walker::Walker() {
    set_name("Walker");
    monster_id = "orc";
    contact_hurts = false;
}
