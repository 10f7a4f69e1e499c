#pragma once
#include <string>
#include <vector>

#include "engine/physics/Physics.hpp"

// Layer bits as the game uses them; the engine itself knows none of them.
namespace test_layers {
constexpr uint32_t SOLID = 1, ONE_WAY = 2, PLAYER = 4, ENEMY = 8, LADDER = 16, HAZARD = 32;
}

// A world built from a few lines of level text, the way the level builder does it: 16 px cells,
// "#" runs are solid rectangles, "=" runs one-way rectangles 4 px high at the top of the cells,
// "x" runs hazard rectangles in the lower 7 px.
struct TextLevel {
    static constexpr double TILE = 16.0;

    PhysicsWorld world;
    StaticBody solid{test_layers::SOLID};
    StaticBody one_way{test_layers::ONE_WAY};
    Area hazard{test_layers::HAZARD, 0};

    explicit TextLevel(const std::string& text, double cell = PhysicsWorld::DEFAULT_CELL) : world(cell) {
        std::vector<std::string> rows;
        std::string row;
        for (char c : text) {
            if (c == '\n') {
                if (!row.empty()) rows.push_back(row);
                row.clear();
            } else if (c != ' ') {
                row += c;
            }
        }
        if (!row.empty()) rows.push_back(row);
        for (size_t y = 0; y < rows.size(); ++y) {
            const std::string& r = rows[y];
            size_t x = 0;
            while (x < r.size()) {
                char c = r[x];
                if (c != '#' && c != '=' && c != 'x') {
                    ++x;
                    continue;
                }
                size_t end = x;
                while (end < r.size() && r[end] == c) ++end;
                double left = x * TILE, top = y * TILE, w = (end - x) * TILE;
                if (c == '#') solid.add_rect({left, top, w, TILE});
                if (c == '=') one_way.add_rect({left, top, w, 4.0}, true);
                if (c == 'x') hazard.add_rect({left + 1, top + 9, w - 2, 7});
                x = end;
            }
        }
        solid.join(world);
        one_way.join(world);
        hazard.join(world);
    }
};

// The hero's box: 8 × 14 centred on the position.
inline Rect2 hero_box() { return {-4, -7, 8, 14}; }
// A monster's box of that size standing on the position.
inline Rect2 standing_box(double w, double h) { return {-w / 2, -h, w, h}; }
