#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "game/art/CellSet.hpp"

// One marker of the level text: a character the builder gives no meaning, standing at the
// bottom centre of its cell (the floor line a monster or object placed there stands on).
struct LevelMarker {
    char character = 0;
    Vec2 pos;
};

// What a level text describes, read once: the rock merged into few rectangles, platforms,
// hazards, ladders, the hero's start and the markers in reading order. It needs no engine,
// so the generator, the dungeon and the tests can read a layout on their own.
class LevelLayout {
public:
    static constexpr int TILE = 16;
    // How far below a rock cell a hanging monster looks for free room.
    static constexpr int CEILING_DROP = 4;
    // The largest level a text may describe, in cells: generated dungeons stay far inside
    // (96 × 31 at most), and the level's picture takes a kibibyte per cell.
    static constexpr int MAX_WIDTH = 1024;
    static constexpr int MAX_HEIGHT = 1024;
    static constexpr int MAX_CELLS = 65536;

    // The layout of a text; a text past the largest level gives an empty layout, with a warning.
    static LevelLayout parse(std::string_view text);
    // Why a text is too large to be a level ("" when it is not).
    static std::string size_problem(std::string_view text);

    int width = 0;   // in cells: the longest trimmed row
    int height = 0;  // rows
    Vec2 size_px;
    Vec2 spawn_point;  // (0, 0) without a "P"
    bool has_spawn = false;
    std::vector<LevelMarker> markers;

    std::vector<Rect2> solid_rects;    // merged across and down
    std::vector<Rect2> one_way_rects;  // the top 4 pixels of each "=" run
    std::vector<Rect2> hazard_rects;   // the lower 7 pixels of each "x" run, 1 pixel in at each end
    std::vector<Rect2> ladder_rects;   // one per ladder column, reaching 4 pixels above its top
    CellSet solid_cells;
    CellSet ladder_cells;
    // Ladder cells and the cells of every platform and hazard run: nothing hangs or grows there.
    CellSet blocked_cells;

    // Places under rock where a monster can hang: the bottom centre of a rock cell with `drop`
    // free cells below it, sorted top to bottom, then left to right.
    std::vector<Vec2> ceiling_spots(int drop = CEILING_DROP) const;
};
