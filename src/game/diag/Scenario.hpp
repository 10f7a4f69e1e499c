#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/io/JsonFile.hpp"

// A scripted run as its file describes it, read and checked in one pass: the level text (or
// a dungeon number), the hero's class, level and hit points, the monsters' dice seed, the
// monsters to place, and the actions pressed and released at given steps.
struct Scenario {
    struct Input {
        int step = 0;
        std::string press;    // "" for none
        std::string release;  // "" for none
        double strength = 1.0;
    };
    struct Monster {
        std::string id;
        double x = 0.0;
        double y = 0.0;
        std::string tier = "common";
        bool key = false;
        bool boss = false;  // the boss of that id (a row of the boss table)
    };

    std::string level = "..";
    std::optional<int> dungeon;
    bool dump_level = false;
    std::string class_id = "knight";
    std::optional<int> hero_level;
    std::optional<int> hp;
    int seed = 0;
    int steps = 60;
    // Spawn protection in seconds; none unless asked for (true: the dungeon's 3 s).
    double invulnerable = 0.0;
    std::vector<Input> inputs;
    std::vector<Monster> monsters;

    // False with a message for anything the runner cannot play; out is then unspecified.
    static bool parse(const Json& file, Scenario& out, std::string& error);
};
