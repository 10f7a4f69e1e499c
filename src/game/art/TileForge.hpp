#pragma once
#include <string>

#include "engine/gfx/Color.hpp"
#include "engine/gfx/Image.hpp"

class Texture;

// Paints, with code and a seeded generator, a sheet of ten 16 x 16 tiles per theme: three
// surface tiles, three fill tiles, platform, ladder, spikes and liquid. Every level takes its
// ladder and spike tiles from here; its rock too when no other painter knows the theme.
class TileForge {
public:
    static constexpr int T = 16;
    static constexpr int COUNT = 10;
    static constexpr Color DARK{0.08, 0.05, 0.1};
    // Tile indices on the sheet.
    static constexpr int PLATFORM = 6;
    static constexpr int LADDER = 7;
    static constexpr int SPIKES = 8;
    static constexpr int LIQUID = 9;

    // The painted sheet of a theme, painted once per theme id and kept for the whole run.
    static const Texture* texture(const std::string& theme);
    // The sheet as a fresh picture: the same theme id always paints the same pixels.
    static Image build(const std::string& theme);
    // Whether the style table knows the theme (an unknown one paints the "castelo" style).
    static bool has_style(const std::string& theme);
};
