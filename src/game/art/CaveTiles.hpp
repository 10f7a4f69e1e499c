#pragma once
#include <string>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/gfx/Color.hpp"
#include "game/art/CellSet.hpp"

class Texture;
class TileSink;

// Draws rock and platforms for "floresta", "bueiro" and "caverna" from tile-sheet pictures,
// choosing each cell's pieces by its neighbours: fill, side walls, undersides and surfaces
// that rise above their cell. Variants depend only on the cell position.
class CaveTiles {
public:
    static constexpr int T = 16;
    static constexpr const char* DEFAULT_SHEET = "assets/sprites/tiles/caves/mainlev_build.png";
    static constexpr Rect2 PLANK{755, 16, 170, 16};
    static constexpr int TOP_OV = 6;

    // A 16 x 16 source square (fill and side pieces use x and y only), or a surface or
    // underside piece: width 16 or 32 and the pixels it reaches beyond its cell.
    struct Piece {
        int x = 0, y = 0, w = 16, extra = 0;
    };
    struct Set {
        std::string sheet;  // empty: the default sheet
        Rect2 plank;        // zero width: the default strip
        Color tint;
        std::vector<Piece> fill, top, top_end, top_left, top_right, bottom, left, right;
    };
    // What _piece hands back: where to cut and how far the piece reaches.
    struct Cut {
        int x = 0, y = 0, extra = 0;
    };

    static bool has(const std::string& theme);
    static const Set* set(const std::string& theme);
    // The set's sheet, loaded once per file; null when the picture is missing.
    static const Texture* texture(const std::string& theme);
    static Color tint(const std::string& theme);

    static void draw_solid(TileSink& canvas, const std::string& theme, const CellSet& solid);
    static void draw_platform(TileSink& canvas, Rect2 platform, const std::string& theme);

    // Piece choice, by cell and by pair of columns.
    static const Piece& _pick(const std::vector<Piece>& list, int x, int y, int salt);
    static Cut _piece(const std::vector<Piece>& list, int x, int y);
    // The source x of each 16-pixel cell of a platform of `count` cells.
    static std::vector<int> plank_sources(Rect2 strip, int count);
};
