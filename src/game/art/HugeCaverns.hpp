#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/gfx/Color.hpp"
#include "game/art/CellSet.hpp"

class Texture;
class TileSink;

// Draws rock and platforms for "cripta", "castelo" and "deserto" from one big sheet: dark
// blocks (textured with the theme's cracks, bricks or strata) framed by edge tiles, inner corners from quarter tiles, and small decorations on
// surfaces and under ceilings. Cells outside the level count as rock, so the outer walls show
// no edge along the border.
class HugeCaverns {
public:
    static constexpr int T = 16;
    static constexpr int Q = 8;
    static constexpr const char* SHEET = "assets/sprites/tiles/caverns/huge_caverns.png";
    static constexpr Color FILL{44 / 255.0, 44 / 255.0, 44 / 255.0};
    static constexpr int INSET = 2;
    static constexpr double DECO_CHANCE = 0.22;
    static constexpr int PLANK_H = 6;
    static constexpr Color PLANK_LIGHT{1.8, 1.65, 1.5};

    // The seamless tile laid, tinted, over the flat body: cells take the part of it under
    // their place in the level, so the pattern runs on across neighbouring cells.
    static constexpr int BODY_TILE = 64;

    using TilePos = std::pair<int, int>;  // (column, row) on the sheet, in tiles
    struct Set {
        TilePos frame, hole;
        Color tint;
        std::vector<TilePos> ceiling, floor;
        std::string body;  // the body's tile picture; without it the body stays flat
    };

    static bool has(const std::string& theme);
    static const Set* set(const std::string& theme);
    static const Texture* texture();
    // The body tile of a theme, or null when the theme has none or its picture is missing.
    static const Texture* body_texture(const std::string& theme);

    static void draw_solid(TileSink& canvas, const std::string& theme, const CellSet& solid, int width, int height,
                           const CellSet& blocked);
    static void draw_platform(TileSink& canvas, Rect2 platform, const std::string& theme);
};
