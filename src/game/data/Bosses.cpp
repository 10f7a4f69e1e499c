/*
 * Holds the boss table and looks rows up by id. The table is built on the first call and never
 * changes, so the references and pointers given out stay valid until the program ends.
 */
#include "game/data/Bosses.hpp"

const std::vector<Bosses::Row>& Bosses::rows() {
    // Named fields must follow the order in which Row declares them. A repeated attack is a
    // weight: demoness_b lists "acid" twice among six entries, so a uniform draw picks it one time
    // in three.
    static const std::vector<Row> BOSSES = {
        {.id = "werebear",
         .name = "Urso Lobisomem",
         .hp = 60,
         .scale = 1.6,
         .attacks = {"charge", "leap", "frenzy", "summon"},
         .signature = "frenzy",
         .minions = {"boar"}},
        {.id = "orc_rider",
         .name = "Rei Goblin no Lobo",
         .hp = 65,
         .scale = 1.6,
         .attacks = {"stampede", "summon", "charge"},
         .signature = "stampede",
         .minions = {"orc", "armored_orc"}},
        {.id = "demoness_b",
         .name = "Demônia do Esgoto",
         .hp = 70,
         .scale = 2.0,
         .attacks = {"leap", "rain", "acid", "summon", "shoot", "acid"},
         .signature = "rain",
         .minions = {"slime"}},
        {.id = "necromancer",
         .name = "Ceifador",
         .hp = 75,
         .scale = 1.8,
         .attacks = {"blink", "summon", "shoot"},
         .signature = "blink",
         .minions = {"skeleton", "armored_skeleton"}},
        {.id = "flame_golem",
         .name = "Golem de Fogo",
         .hp = 85,
         .scale = 1.3,
         .attacks = {"eruption", "leap", "charge"},
         .signature = "eruption",
         .minions = {"lava_slime"}},
        {.id = "black_knight_c",
         .name = "Cavaleiro Negro",
         .hp = 95,
         .scale = 1.4,
         .attacks = {"guard", "charge", "leap", "shoot"},
         .signature = "guard",
         .minions = {"black_knight_a"}},
    };
    return BOSSES;
}

const Bosses::Row* Bosses::find(const std::string& id) {
    // A plain scan is enough for so short a table; an unknown id ends in null, which callers must
    // test.
    for (const Row& r : rows())
        if (r.id == id) return &r;
    return nullptr;
}
