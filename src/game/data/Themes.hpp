#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/gfx/Color.hpp"

// One dungeon theme: what the generator builds, what lives there, how it hurts and how the
// level and its background look.
struct DungeonTheme {
    std::string id;
    std::string name;         // shown in the level's banner and the HUD
    int grid_cols = 8;        // room grid for the generator
    int grid_rows = 3;
    std::string flow;         // "flat", "down" or "up"
    std::string tiles;        // tile painter theme
    std::array<std::string, 3> enemies;  // monsters of markers "1", "2", "3"
    std::string flyer;        // marker "b"
    std::string elite;        // markers "K" and "E"
    std::string ceiling;      // hangs from ceilings; empty for none
    std::string hazard;       // "spikes", "toxic" or "lava"
    std::string boss;
    std::string colors_hazard;  // what the level builder draws for hazard tiles
    std::array<Color, 3> sky;   // plain background bands, top to bottom
    std::string bg;             // backdrop set
};

// The six dungeon themes and which dungeon gets which: stages of five dungeons share a theme,
// the fifth is the boss's, and every run shuffles the order of the themes.
class Themes {
public:
    static const std::vector<std::string> ORDER;
    static constexpr const char* LATE_THEME = "castelo";
    static constexpr int EARLY_SAFE = 2;
    // The cause named when the level's hazard tiles hurt the hero.
    static const std::map<std::string, std::string> HAZARD_NAMES;

    static const std::map<std::string, DungeonTheme>& data();
    static bool has(const std::string& id);
    // The theme of an id; unknown ids read as the forest.
    static const DungeonTheme& get(const std::string& id);

    // The theme of dungeon n in the run of a seed (0: the fixed order).
    static std::string for_dungeon(int n, int64_t run_seed);
    // The first run seed from 1 on whose dungeon n has the theme, or `otherwise` when none
    // below RUN_SEED_SEARCH has it (checks, scenes and scenarios that want a theme somewhere).
    static constexpr int64_t RUN_SEED_SEARCH = 5000;
    static int64_t run_seed_for(int n, const std::string& theme, int64_t otherwise);
    // The order of the six themes in loop `loop` (stages 6 × loop to 6 × loop + 5).
    static std::vector<std::string> order_for_loop(int64_t run_seed, int loop);
    static bool is_boss_dungeon(int n) { return n % 5 == 0; }
};
