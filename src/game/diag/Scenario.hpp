#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/JsonFile.hpp"
#include "game/data/Item.hpp"

// A scripted run as its file describes it, read and checked in one pass: the level text (or
// a dungeon number, or a wave arena of a theme before that dungeon), the hero's class, level,
// hit points, gold, equipment and bag, the monsters' dice seed, the monsters to place, and what
// happens at given steps: actions pressed and released, the campaign saved, the run continued
// from it, and the camp's shop opened, closed or answered through its item menu.
struct Scenario {
    struct Input {
        int step = 0;
        std::string press;    // "" for none
        std::string release;  // "" for none
        double strength = 1.0;
        bool save = false;          // the campaign is written at this step
        bool continue_run = false;  // the run restarts from the campaign file at this step
        std::string shop;           // "open" or "close": the shop of the run's camp
        std::string choose;         // a label of the open item menu, pressed at this step
    };
    struct Monster {
        std::string id;
        double x = 0.0;
        double y = 0.0;
        std::string tier = "common";
        bool key = false;
        bool boss = false;  // the boss of that id (a row of the boss table)
    };
    // A wave arena in place of the level text, as the campaign would rebuild it.
    struct Waves {
        std::string theme;               // "" : the theme of the dungeon number
        Json wave;                       // the stored wave, as a campaign holds it (null: none)
        std::optional<int> dungeon_seed; // else the scenario's seed
    };

    std::string level = "..";
    // What the level's "x" cells are: "spikes", "toxic" or "lava".
    std::string hazard = "spikes";
    std::optional<int> dungeon;
    bool dump_level = false;
    std::string class_id = "knight";
    std::optional<int> hero_level;
    std::optional<int> hp;
    std::optional<int> gold;
    std::optional<int> purple;  // the profile's purple coins
    // Worn from the start, by slot; a bag as long as the list (at most the hero's bag size).
    std::map<std::string, Item> equipment;
    std::vector<std::optional<Item>> bag;
    int seed = 0;  // the monsters' dice and the run's (crits, weapon dice)
    int steps = 60;
    // Spawn protection in seconds; none unless asked for (true: the dungeon's 3 s).
    double invulnerable = 0.0;
    std::vector<Input> inputs;
    std::vector<Monster> monsters;
    std::optional<Waves> waves;

    // False with a message for anything the runner cannot play; out is then unspecified.
    static bool parse(const Json& file, Scenario& out, std::string& error);
};
