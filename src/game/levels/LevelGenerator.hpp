#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes level texts. A dungeon is a grid of rooms: a main path from a start room to an end
// room with the door, extra rooms around it, links between neighbours, a key room as far from
// the start as the links allow, sometimes a treasure room, and each room carved from a few
// shapes and furnished with monsters, pickups, hazards and platforms. The same theme, seed and
// depth always give the same text. Also the three fixed layouts: boss arena, wave arena, camp.
class LevelGenerator {
public:
    static constexpr int RW = 12;  // room width in tiles, walls included
    static constexpr int RH = 10;  // room height in tiles, walls included
    static constexpr double MERGE = 0.45;
    static constexpr double EXTRA_VERTICAL = 0.25;
    static constexpr double TREASURE = 0.3;

    struct ShapeWeight {
        const char* name;
        int weight;
    };
    static const std::vector<ShapeWeight> SHAPES;

    struct Links {
        bool L = false, R = false, T = false, B = false;
        bool mL = false, mR = false;  // the side link is a merge (no wall between the rooms)
        int edge = 0;                 // treasure room only: -1 chest at the left end, +1 at the right
    };

    // One room of a generated dungeon, for tools and tests.
    struct Room {
        int cx = 0, cy = 0;
        bool open = false;
        Links links;
        int distance = -1;      // links from the start room; -1 when closed
        std::string role;       // "start", "end", "key", "treasure", "normal" ("" when closed)
        std::string shape;      // after the link rules
    };

    // The whole plan behind a generated text.
    struct Plan {
        int cols = 0, rows = 0;
        std::vector<Room> rooms;  // row by row
        std::vector<int> path;    // room indices of the main path
        int start = -1, finish = -1, key = -1, treasure = -1;
        std::string text;
        const Room& room(int cx, int cy) const { return rooms[cy * cols + cx]; }
    };

    static std::string generate(const std::string& theme_id, uint64_t seed, int depth = 1);
    static Plan plan(const std::string& theme_id, uint64_t seed, int depth = 1);
    static std::string arena();
    static std::string wave_arena(uint64_t seed);
    static std::string camp();

    // The room grid for a theme at a depth: its columns grow by one every five dungeons, at most three.
    static int columns_for(int theme_cols, int depth);
};
