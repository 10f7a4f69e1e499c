#include "game/actors/Spider.hpp"

Spider::Spider() {
    set_name("Spider");
    monster_id = "spider";
}
