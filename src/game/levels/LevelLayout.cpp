/*
 * Turns a level text into geometry in pixels and sets of cells. The text is cut into trimmed rows
 * and checked for size, then one pass in reading order collects the start, markers, ladders and
 * horizontal runs. Later steps stack equal rock runs into taller rectangles, join ladder cells
 * into columns and mark the cells where nothing may hang. The search for ceiling spots works on
 * the finished cell sets, so it needs a parsed layout.
 */
#include "game/levels/LevelLayout.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/Log.hpp"

namespace {
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Returns a view into the caller's text, not a copy, so that text must outlive the rows.
std::string_view trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && is_space(s[a])) ++a;
    while (b > a && is_space(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// The trimmed rows of a level text, in order.
std::vector<std::string_view> rows_of(std::string_view text) {
    std::vector<std::string_view> rows;
    // Blank lines at either end of the text vanish, while one in the middle stays as an empty row.
    // Spaces at the start of a row are cut as well, which shifts its cells left; empty cells there
    // have to be written as dots.
    std::string_view body = trim(text);
    if (body.empty()) return rows;
    size_t start = 0;
    while (true) {
        size_t end = body.find('\n', start);
        rows.push_back(trim(body.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return rows;
}

std::string size_problem_of(const std::vector<std::string_view>& rows) {
    size_t width = 0;
    for (std::string_view r : rows) width = std::max(width, r.size());
    size_t height = rows.size();
    // The sides are checked before the product, so the multiplication cannot overflow. 1024 x 64
    // is exactly 65536 cells and passes; 1024 x 65 does not.
    if (width <= static_cast<size_t>(LevelLayout::MAX_WIDTH) && height <= static_cast<size_t>(LevelLayout::MAX_HEIGHT) &&
        width * height <= static_cast<size_t>(LevelLayout::MAX_CELLS))
        return "";
    return "the level is " + std::to_string(width) + " x " + std::to_string(height) + " cells; at most " +
           std::to_string(LevelLayout::MAX_WIDTH) + " x " + std::to_string(LevelLayout::MAX_HEIGHT) + " and " +
           std::to_string(LevelLayout::MAX_CELLS) + " cells in all";
}

// Turns a pixel rectangle back into cells, rounding outwards because hazards are inset. A run of
// three from column 2 spans pixels 33 to 79, giving cells 2 to 4.
void block_run(CellSet& blocked, const Rect2& r) {
    constexpr int T = LevelLayout::TILE;
    int row = static_cast<int>(std::floor(r.y / T));
    int first = static_cast<int>(std::floor(r.x / T));
    int last = static_cast<int>(std::ceil((r.x + r.w) / T)) - 1;
    for (int x = first; x <= last; ++x) blocked.add(x, row);
}
}

LevelLayout LevelLayout::parse(std::string_view text) {
    constexpr double T = TILE;
    LevelLayout L;
    std::vector<std::string_view> rows = rows_of(text);
    if (std::string why = size_problem_of(rows); !why.empty()) {
        log_warning("level refused: %s", why.c_str());
        return L;
    }
    // Rows may differ in length; the longest sets the width, and the shorter ones have nothing in
    // their remaining columns.
    for (std::string_view r : rows) L.width = std::max(L.width, static_cast<int>(r.size()));
    L.height = static_cast<int>(rows.size());
    L.size_px = {L.width * T, L.height * T};
    L.solid_cells = CellSet(L.width, L.height);
    L.ladder_cells = CellSet(L.width, L.height);
    L.blocked_cells = CellSet(L.width, L.height);

    std::vector<Rect2> runs;  // solid runs in reading order, before the vertical merge
    for (int y = 0; y < L.height; ++y) {
        std::string_view row = rows[static_cast<size_t>(y)];
        int n = static_cast<int>(row.size());
        int x = 0;
        while (x < n) {
            char c = row[static_cast<size_t>(x)];
            if (c == 'P') {
                // If the text holds several, the last in reading order counts.
                L.spawn_point = {x * T + 8, (y + 1) * T - 7};
                L.has_spawn = true;
            } else if (c == 'H') {
                L.ladder_cells.add(x, y);
            } else if (c != '.' && c != '#' && c != '=' && c != 'x' && c != ' ') {
                L.markers.push_back({c, {x * T + 8, (y + 1) * T}});
            }
            if (c == '#' || c == '=' || c == 'x') {
                int start = x;
                // Swallows the whole run of one character, leaving x just past it; the continue
                // below therefore skips the usual step.
                while (x < n && row[static_cast<size_t>(x)] == c) {
                    if (c == '#') L.solid_cells.add(x, y);
                    ++x;
                }
                int len = x - start;
                if (c == '#') runs.push_back({start * T, y * T, len * T, T});
                else if (c == '=') L.one_way_rects.push_back({start * T, y * T, len * T, 4});
                else L.hazard_rects.push_back({start * T + 1, y * T + 9, len * T - 2, 7});
                continue;
            }
            ++x;
        }
    }

    // Equal runs stacked in consecutive rows become one tall rectangle; a different run in
    // between does not break the stack of another key.
    std::map<std::pair<double, double>, size_t> open;
    for (const Rect2& r : runs) {
        auto key = std::make_pair(r.x, r.w);
        auto it = open.find(key);
        // Exact comparison works since these values are whole multiples of the tile size. Runs
        // must arrive top to bottom; after a gap the key moves on to a new rectangle.
        if (it != open.end() && L.solid_rects[it->second].bottom() == r.y) {
            L.solid_rects[it->second].h += T;
        } else {
            open[key] = L.solid_rects.size();
            L.solid_rects.push_back(r);
        }
    }

    for (int y = 0; y < L.height; ++y)
        for (int x = 0; x < L.width; ++x) {
            // Only the top cell of a ladder goes on, so each unbroken column is measured once.
            if (!L.ladder_cells.has(x, y) || L.ladder_cells.has(x, y - 1)) continue;
            int n = 0;
            while (L.ladder_cells.has(x, y + n)) ++n;
            // Ten pixels wide, centred in the tile. A ladder of three cells from row 4 starts at y
            // 60 with height 52 and ends at 112, the bottom of row 6.
            L.ladder_rects.push_back({x * T + 3, y * T - 4, 10, n * T + 4});
        }

    for (int y = 0; y < L.height; ++y)
        for (int x = 0; x < L.width; ++x)
            if (L.ladder_cells.has(x, y)) L.blocked_cells.add(x, y);
    for (const Rect2& r : L.one_way_rects) block_run(L.blocked_cells, r);
    for (const Rect2& r : L.hazard_rects) block_run(L.blocked_cells, r);
    return L;
}

// Applies the same check as parse, so a caller can learn the reason without building a layout.
std::string LevelLayout::size_problem(std::string_view text) { return size_problem_of(rows_of(text)); }

std::vector<Vec2> LevelLayout::ceiling_spots(int drop) const {
    std::vector<Vec2> spots;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!solid_cells.has(x, y)) continue;
            bool free = true;
            // Stops at the first obstacle. With a drop of 4, rock on row 0 needs rows 1 to 4 to
            // exist and be free; markers do not count as obstacles.
            for (int k = 1; k <= drop && free; ++k) {
                // Below the last row is outside the level: nothing may hang down there.
                if (y + k >= height || solid_cells.has(x, y + k) || blocked_cells.has(x, y + k)) free = false;
            }
            if (free) spots.push_back({x * TILE + 8.0, (y + 1) * TILE * 1.0});
        }
    return spots;
}
