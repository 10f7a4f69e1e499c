/*
 * Builds level texts, one character per cell, by planning a grid of rooms first and carving it
 * second. The planning walks a main path, opens extra rooms, links neighbours, measures distances
 * and then picks the key and treasure rooms, each step reading what the earlier ones stored in the
 * Plan. The open rooms are then carved one after another into a shared Grid, loose rock is cleared
 * and the rows are joined. One Rng, seeded once, feeds all the draws of a dungeon, so adding,
 * removing or moving a draw changes what is generated after it. The fixed layouts skip the
 * planning and draw straight into a box.
 */
#include "game/levels/LevelGenerator.hpp"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/Rng.hpp"
#include "game/data/Themes.hpp"

// The weights add up to 11, the top of the roll in draw_shape; changing a weight means changing
// that number too.
const std::vector<LevelGenerator::ShapeWeight> LevelGenerator::SHAPES = {
    {"hall", 3}, {"hill", 2}, {"cave", 2}, {"pillar", 1}, {"shelf", 2}, {"pit", 1}};

namespace {
constexpr int RW = LevelGenerator::RW;
constexpr int RH = LevelGenerator::RH;

// The text being carved: a rectangle of characters, solid at first.
struct Grid {
    int w = 0, h = 0;
    std::vector<std::string> rows;
    Grid(int w_, int h_) : w(w_), h(h_), rows(h_, std::string(w_, '#')) {}
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    // Outside the grid counts as rock, so callers may look past an edge without a check; set drops
    // writes there.
    char at(int x, int y) const { return inside(x, y) ? rows[y][x] : '#'; }
    void set(int x, int y, char c) {
        if (inside(x, y)) rows[y][x] = c;
    }
};

// One room being built, in its own coordinates (0..11 across, 0..9 down; row 10 is the rock
// below it).
struct RoomCarver {
    Grid& g;
    int ox, oy;
    // Columns already claimed by a marker and its surroundings; the random placements below skip
    // them.
    bool reserved[RW] = {};
    char at(int x, int y) const { return g.at(ox + x, oy + y); }
    void set(int x, int y, char c) { g.set(ox + x, oy + y, c); }
    bool stands(char below) const { return below == '#' || below == '='; }
    // Searches from row 8 upwards, so the lowest free cell with rock or a platform under it wins.
    // Spikes do not count as ground, and a cell that already holds a marker is passed over. Gives
    // -1 when the column has no such cell.
    int standing_row(int x) const {
        for (int y = RH - 2; y >= 1; --y)
            if (at(x, y) == '.' && stands(at(x, y + 1))) return y;
        return -1;
    }
    // Tries up to 12 random columns and may place nothing, which callers must accept or handle.
    bool place_on_floor(Rng& rng, char marker) {
        for (int attempt = 0; attempt < 12; ++attempt) {
            int x = rng.range_int(2, 9);
            if (reserved[x]) continue;
            int y = standing_row(x);
            if (y < 0) continue;
            set(x, y, marker);
            // Claims two columns on each side, so the next floor marker lands at least three
            // columns away: one at 5 claims 3 to 7.
            for (int c = x - 2; c <= x + 2; ++c)
                if (c >= 0 && c < RW) reserved[c] = true;
            return true;
        }
        return false;
    }
    // Respects reserved columns but claims none itself, so items may end up side by side. After 12
    // failed tries the item is simply left out.
    void place_item(Rng& rng, char marker) {
        // Rows just above places to stand: 8 is above the floor, 7 above a hill's first layer, 5
        // above the pit's platform, 4 and 2 above the steps on rows 5 and 3.
        static const int ITEM_ROWS[5] = {8, 5, 2, 7, 4};
        for (int attempt = 0; attempt < 12; ++attempt) {
            int x = rng.range_int(1, 10);
            int y = ITEM_ROWS[rng.below(5)];
            if (reserved[x]) continue;
            if (at(x, y) == '.' && stands(at(x, y + 1))) {
                set(x, y, marker);
                return;
            }
        }
    }
    // Cuts the run off at column 10 so that it cannot overwrite the right wall.
    void row_run(int y, int x0, int len, char c) {
        for (int x = x0; x < x0 + len && x <= 10; ++x) set(x, y, c);
    }
};

std::string draw_shape(Rng& rng) {
    // Takes the weights off the roll until it reaches zero or less. A roll of 6 goes to 3 after
    // hall, 1 after hill and -1 after cave, so cave is drawn.
    int n = rng.range_int(1, 11);
    for (const auto& s : LevelGenerator::SHAPES) {
        n -= s.weight;
        if (n <= 0) return s.name;
    }
    return "hall";
}

// Expects the interior to be hollowed out already, and works inside columns 1 to 10 so that the
// walls stay whole.
void carve_shape(RoomCarver& r, Rng& rng, const std::string& shape) {
    if (shape == "hall") {
        if (rng.chance(0.75)) {
            int first = rng.range_int(1, 7);
            int len = rng.range_int(3, 4);
            r.row_run(7, first, len, '=');
            if (rng.chance(0.45)) {
                // Keeps the upper platform near the lower one and its three tiles inside the room:
                // first 6 with an offset of 2 gives 8, clamped to 7, covering columns 7 to 9.
                int second = std::clamp(first + rng.range_int(-2, 2), 1, 7);
                r.row_run(5, second, 3, '=');
            }
        }
    } else if (shape == "hill") {
        int a = rng.range_int(3, 5), b = rng.range_int(6, 8);
        for (int x = a; x <= b; ++x) r.set(x, 8, '#');
        // The second layer is one column narrower at each end, and vanishes on the narrowest hill:
        // from 5 to 6 the loop would run from 6 to 5.
        if (rng.chance(0.5))
            for (int x = a + 1; x <= b - 1; ++x) r.set(x, 7, '#');
    } else if (shape == "cave") {
        for (int x = 1; x <= 10; ++x) {
            if (!rng.chance(0.45)) continue;
            int len = rng.range_int(1, 3);
            // Rock hangs from the ceiling down to row 3 at most, which leaves the lower rows open
            // for walking.
            for (int y = 1; y <= len; ++y) r.set(x, y, '#');
        }
        if (rng.chance(0.6)) r.set(rng.range_int(3, 8), 8, '#');
    } else if (shape == "pillar") {
        for (int y = 1; y <= 4; ++y) {
            r.set(5, y, '#');
            r.set(6, y, '#');
        }
        for (int x = 3; x <= 8; ++x)
            if (r.at(x, 7) == '.') r.set(x, 7, '=');
    } else if (shape == "shelf") {
        // The gap is two columns wide and ends at column 8 at the latest, so there is shelf on
        // both sides of it.
        int gap = rng.range_int(3, 7);
        for (int x = 1; x <= 10; ++x)
            if (x != gap && x != gap + 1) r.set(x, 7, '=');
    } else if (shape == "pit") {
        // The floor rises by one row with spikes in the middle four columns; the platform on row 6
        // spans them with one column to spare at each end.
        for (int x = 1; x <= 10; ++x) r.set(x, 8, (x >= 4 && x <= 7) ? 'x' : '#');
        for (int x = 3; x <= 8; ++x) r.set(x, 6, '=');
    }
}

// The order matters: hollow out, add the shape, cut the links through it, sink spikes, then place
// markers. Markers come last because they look for ground in the finished terrain, and the start,
// door, key and chest go before monsters and loose pickups so that they get first choice of the
// columns.
void build_room(Grid& g, Rng& rng, LevelGenerator::Room& room, int depth, bool safe, bool key_too) {
    RoomCarver r{g, room.cx * RW, room.cy * RH};
    const LevelGenerator::Links& l = room.links;
    const std::string& role = room.role;
    for (int y = 1; y <= RH - 2; ++y)
        for (int x = 1; x <= RW - 2; ++x) r.set(x, y, '.');

    std::string shape = draw_shape(rng);
    // A room entered from above gets a shape without rock, leaving the shaft and its steps clear.
    // With only a way down, pit and hill are swapped out because their row 8 rock or spikes would
    // cover the hatch in columns 4 to 7. Between them these rules keep pits and pillars out of
    // start and end rooms.
    if (l.T) shape = rng.chance(0.5) ? "hall" : "shelf";
    else if (l.B && (shape == "pit" || shape == "hill")) shape = "cave";
    else if ((role == "start" || role == "end") && (shape == "pit" || shape == "pillar")) shape = "hall";
    room.shape = shape;
    carve_shape(r, rng, shape);

    // A merge opens the wall from row 1 to 8, a plain doorway only rows 6 to 8. Each room cuts its
    // own wall column, so both rooms of a pair must carry the same flags or the passage stays half
    // closed.
    auto side = [&r](int x, bool merge) {
        for (int y = merge ? 1 : 6; y <= 8; ++y) r.set(x, y, '.');
    };
    if (l.L) side(0, l.mL);
    if (l.R) side(RW - 1, l.mR);
    // The hatch is a platform in the floor; the room below opens the matching columns of its
    // ceiling.
    if (l.B)
        for (int x = 4; x <= 7; ++x) r.set(x, RH - 1, '=');
    if (l.T) {
        for (int x = 4; x <= 7; ++x) r.set(x, 0, '.');
        // Each entry is a row, a first and a last column. The steps zigzag upwards two rows at a
        // time, and the hatch of the room above lies on row -1 in these coordinates, again two
        // above the last step on row 1.
        static const int STEPS[4][3] = {{7, 7, 9}, {5, 3, 5}, {3, 7, 9}, {1, 3, 5}};
        for (const auto& s : STEPS)
            for (int x = s[1]; x <= s[2]; ++x) {
                r.set(x, s[0], '=');
                for (int up = 1; up <= 2; ++up) {
                    int y = s[0] - up;
                    if (y >= 1 && r.at(x, y) == '#') r.set(x, y, '.');
                }
            }
    }
    // Sinks a strip of spikes into the floor row. The first column is limited so that the strip
    // ends at column 9 at the latest: width 3 starts at 7 or before.
    if ((role == "normal" || role == "key") && shape != "pit" && rng.chance(0.3)) {
        int width = rng.range_int(2, 3);
        int first = rng.range_int(2, 10 - width);
        for (int x = first; x < first + width; ++x) {
            if (l.B && x >= 4 && x <= 7) continue;
            // Needs open air above and rock beneath. Row 10 belongs to the room below, which is
            // carved later, or to the extra last row of the grid, so it is still solid here.
            if (r.at(x, 9) == '#' && r.at(x, 8) == '.' && r.at(x, 10) == '#') r.set(x, 9, 'x');
        }
    }

    if (role == "start") {
        int y = r.standing_row(2);
        if (y >= 0) r.set(2, y, 'P');
        // Keeps the columns around the hero free of random markers.
        r.reserved[1] = r.reserved[2] = r.reserved[3] = true;
    } else if (role == "end") {
        int y = r.standing_row(9);
        if (y >= 0) {
            r.set(9, y, 'D');
            // Clears the cell above the door, even of a platform tile, but not the ceiling on row
            // 0.
            if (y > 1) r.set(9, y - 1, '.');
        }
        r.reserved[8] = r.reserved[9] = r.reserved[10] = true;
    }
    // A key room that is also the end room (a dungeon of two rooms) still gets its key.
    if (role == "key" || key_too) {
        // If the random tries fail, the key goes into the first column with a place to stand,
        // reserved or not. A door or other marker is not overwritten, since standing_row only
        // returns empty cells.
        if (!r.place_on_floor(rng, 'K')) {
            for (int x = 1; x <= 10; ++x) {
                int y = r.standing_row(x);
                if (y < 0) continue;
                r.set(x, y, 'K');
                break;
            }
        }
    } else if (role == "treasure") {
        const int left[3] = {1, 2, 3}, right[3] = {10, 9, 8};
        // Starts at the wall chosen by the plan and moves inwards until a column has a place to
        // stand.
        const int* cols = l.edge < 0 ? left : right;
        for (int i = 0; i < 3; ++i) {
            int y = r.standing_row(cols[i]);
            if (y < 0) continue;
            r.set(cols[i], y, 'I');
            r.reserved[cols[i]] = true;
            break;
        }
        r.place_on_floor(rng, 'E');
        r.place_on_floor(rng, 'E');
        for (int i = 0; i < 3; ++i) r.place_item(rng, 'c');
    }

    if (role != "start" && !safe) {
        // Zero or one monster at first, with a possible extra from depth 11 and another from depth
        // 21, so three at most. One that finds no place is dropped.
        int count = rng.chance(0.6) ? 1 : 0;
        if (depth >= 11 && rng.chance(0.4)) ++count;
        if (depth >= 21 && rng.chance(0.4)) ++count;
        for (int i = 0; i < count; ++i) {
            char digit = static_cast<char>('0' + rng.range_int(1, 3));
            r.place_on_floor(rng, digit);
        }
        // The chance grows with depth, from 0.095 at depth 1 to the cap of 0.3 at depth 15. This
        // marker is put in mid-air and needs no ground.
        if (rng.chance(std::min(0.08 + 0.015 * depth, 0.3))) {
            int x = rng.range_int(2, 9), y = rng.range_int(2, 4);
            if (r.at(x, y) == '.') r.set(x, y, 'b');
        }
    }
    if (rng.chance(0.35)) r.place_item(rng, 'c');
    if (rng.chance(0.14)) r.place_item(rng, 'h');
    if (rng.chance(0.11)) r.place_item(rng, 'p');
}

// The markers that need ground under them. The airborne 'b' is absent on purpose of staying put; a
// new marker that stands on the floor has to be added here.
bool falls(char c) {
    switch (c) {
        case 'P': case 'D': case 'K': case 'E': case 'I': case '1': case '2': case '3': case 'c': case 'h': case 'p':
            return true;
        default:
            return false;
    }
}

// Small lumps of rock that no longer touch anything (a boulder left on a drop platform) go,
// and whatever stood on them falls to the floor below.
void remove_loose_rock(Grid& g) {
    std::vector<char> seen(static_cast<size_t>(g.w) * g.h, 0);
    std::vector<std::pair<int, int>> group, stack;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            // Each unvisited rock cell starts a flood fill over its four neighbours, collecting
            // one connected lump.
            if (g.at(x, y) != '#' || seen[y * g.w + x]) continue;
            group.clear();
            stack.assign(1, {x, y});
            seen[y * g.w + x] = 1;
            bool border = false;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                group.push_back({cx, cy});
                // Rock joined to the edge of the grid is part of the level's frame and stays,
                // whatever its size.
                if (cx == 0 || cy == 0 || cx == g.w - 1 || cy == g.h - 1) border = true;
                const int d[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                for (const auto& s : d) {
                    int nx = cx + s[0], ny = cy + s[1];
                    if (!g.inside(nx, ny) || seen[ny * g.w + nx] || g.at(nx, ny) != '#') continue;
                    seen[ny * g.w + nx] = 1;
                    stack.push_back({nx, ny});
                }
            }
            if (border || group.size() > 3) continue;
            // The whole lump is erased before anything falls, so that its own cells do not stop a
            // marker on the way down.
            for (auto [gx, gy] : group) g.set(gx, gy, '.');
            for (auto [gx, gy] : group) {
                char m = g.at(gx, gy - 1);
                if (gy < 1 || !falls(m)) continue;
                // Follows empty cells down to the last one. In a cave a boulder on row 8 above a
                // hatch is removed, and a monster on row 7 drops to row 8, held by the platform on
                // row 9.
                int to = gy - 1;
                while (g.inside(gx, to + 1) && g.at(gx, to + 1) == '.') ++to;
                if (to == gy - 1) continue;
                g.set(gx, gy - 1, '.');
                g.set(gx, to, m);
            }
        }
}

// Puts line breaks between rows only, with none after the last.
std::string join(const Grid& g) {
    std::string out;
    out.reserve(static_cast<size_t>(g.w + 1) * g.h);
    for (int y = 0; y < g.h; ++y) {
        if (y) out.push_back('\n');
        out += g.rows[y];
    }
    return out;
}

// A fixed layout: a box with walls, a floor two tiles thick and a ceiling.
Grid box(int w, int h) {
    Grid g(w, h);
    // Rows h - 2 and h - 1 stay solid, so in a box 16 high the markers on the floor belong on row
    // 13.
    for (int y = 1; y <= h - 3; ++y)
        for (int x = 1; x <= w - 2; ++x) g.set(x, y, '.');
    return g;
}
}  // namespace

// Depths 1 to 5 add nothing, 6 to 10 one column, 11 to 15 two, and 16 onwards three. Depths below
// 1 count as no growth.
int LevelGenerator::columns_for(int theme_cols, int depth) {
    int extra = depth >= 1 ? (depth - 1) / 5 : 0;
    return theme_cols + std::min(extra, 3);
}

std::string LevelGenerator::generate(const std::string& theme_id, uint64_t seed, int depth) {
    return plan(theme_id, seed, depth).text;
}

LevelGenerator::Plan LevelGenerator::plan(const std::string& theme_id, uint64_t seed, int depth) {
    const DungeonTheme& theme = Themes::get(theme_id);
    Rng rng(seed);
    Plan p;
    p.cols = columns_for(theme.grid_cols, depth);
    p.rows = std::max(1, theme.grid_rows);
    const int cols = p.cols, rows = p.rows;
    p.rooms.resize(static_cast<size_t>(cols) * rows);
    for (int cy = 0; cy < rows; ++cy)
        for (int cx = 0; cx < cols; ++cx) {
            p.rooms[cy * cols + cx].cx = cx;
            p.rooms[cy * cols + cx].cy = cy;
        }
    auto idx = [cols](int cx, int cy) { return cy * cols + cx; };
    // Sets both ends of the link, which the carving relies on to cut the upper floor and the lower
    // ceiling alike.
    auto link_vertical = [&](int a, int b) {  // b is below a
        p.rooms[a].links.B = true;
        p.rooms[b].links.T = true;
    };

    // The main path.
    bool up = theme.flow == "up";
    int start_row = up ? rows - 1 : 0, end_row = up ? 0 : rows - 1, vstep = up ? -1 : 1;
    int cx = rng.range_int(0, cols - 1), cy = start_row;
    p.path.push_back(idx(cx, cy));
    int dir = rng.chance(0.5) ? 1 : -1;
    double vchance = theme.flow == "flat" ? 0.35 : 0.45;
    // The direction changes only on entering a new row and rows are never revisited, so no room is
    // on the path twice. Sideways steps are not linked here; the later pass over neighbours does
    // that.
    for (int it = 0; it < 200; ++it) {
        bool at_end = cy == end_row;
        bool vertical = !at_end && rng.randf() < vchance;
        if (!vertical) {
            int nx = cx + dir;
            if (nx < 0 || nx >= cols) {
                // In the end row a side wall finishes the path; in other rows it forces a step to
                // the next row.
                if (at_end) break;
                dir = -dir;
                vertical = true;
            } else {
                cx = nx;
                p.path.push_back(idx(cx, cy));
                if (at_end && p.path.size() >= 3 && rng.randf() < 0.35) break;
                continue;
            }
        }
        int ny = cy + vstep;
        if (vstep > 0) link_vertical(idx(cx, cy), idx(cx, ny));
        else link_vertical(idx(cx, ny), idx(cx, cy));
        cy = ny;
        p.path.push_back(idx(cx, cy));
        dir = rng.chance(0.5) ? 1 : -1;
    }
    p.start = p.path.front();
    p.finish = p.path.back();

    // Extra rooms around the path.
    std::vector<int> open = p.path;
    for (int i : open) p.rooms[i].open = true;
    // Aims for 60 to 80 percent of the grid, but never less than the path: 12 cells give a target
    // of 7 to 10 rooms.
    int target = std::max(static_cast<int>(p.path.size()),
                          static_cast<int>(std::lround(cols * rows * rng.range_real(0.6, 0.8))));
    // Grows from a room that is already open, so the dungeon stays in one piece. The number of
    // tries is bounded, and the target may be missed.
    for (int it = 0; it < 400 && static_cast<int>(open.size()) < target; ++it) {
        int from = open[rng.below(static_cast<uint32_t>(open.size()))];
        int d = static_cast<int>(rng.below(4));
        const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
        int nx = p.rooms[from].cx + dx[d], ny = p.rooms[from].cy + dy[d];
        if (nx < 0 || ny < 0 || nx >= cols || ny >= rows || p.rooms[idx(nx, ny)].open) continue;
        int to = idx(nx, ny);
        p.rooms[to].open = true;
        open.push_back(to);
        if (d == 2) link_vertical(to, from);
        if (d == 3) link_vertical(from, to);
    }

    // Every pair side by side is linked; some pairs one above the other too.
    for (int i : open) {
        Room& r = p.rooms[i];
        // Looks only right and down, so each pair is handled once, and gives both sides the same
        // merge flag.
        if (r.cx + 1 < cols && p.rooms[i + 1].open) {
            bool merge = rng.randf() < MERGE;
            r.links.R = true;
            r.links.mR = merge;
            p.rooms[i + 1].links.L = true;
            p.rooms[i + 1].links.mL = merge;
        }
        if (r.cy + 1 < rows && p.rooms[i + cols].open && rng.randf() < EXTRA_VERTICAL) link_vertical(i, i + cols);
    }

    // Distances from the start, over the links.
    std::vector<int> reached;
    std::deque<int> queue{p.start};
    p.rooms[p.start].distance = 0;
    // A breadth-first walk: the first visit to a room is along a shortest route, and a distance of
    // 0 or more marks it as visited.
    while (!queue.empty()) {
        int i = queue.front();
        queue.pop_front();
        reached.push_back(i);
        const Room& r = p.rooms[i];
        int next[4] = {r.links.L ? i - 1 : -1, r.links.R ? i + 1 : -1, r.links.T ? i - cols : -1,
                       r.links.B ? i + cols : -1};
        for (int n : next) {
            if (n < 0 || p.rooms[n].distance >= 0) continue;
            p.rooms[n].distance = r.distance + 1;
            queue.push_back(n);
        }
    }

    // The key room: as far as possible from the start.
    std::vector<int> far;
    int best = -1;
    for (int i : reached) {
        if (i == p.start || i == p.finish) continue;
        // A greater distance discards the earlier candidates, so far ends up holding only rooms
        // that tie for the greatest one.
        if (p.rooms[i].distance > best) {
            best = p.rooms[i].distance;
            far.clear();
        }
        if (p.rooms[i].distance == best) far.push_back(i);
    }
    // With no room besides start and finish, the key shares the end room, and build_room is told
    // so through key_too.
    if (far.empty()) p.key = p.finish;
    else p.key = far.size() == 1 ? far[0] : far[rng.below(static_cast<uint32_t>(far.size()))];

    // Sometimes a treasure room, out of the way.
    if (depth >= 2 && rng.randf() < TREASURE) {
        std::vector<bool> on_path(p.rooms.size(), false);
        for (int i : p.path) on_path[i] = true;
        struct Candidate {
            int room;
            int score;
        };
        std::vector<Candidate> cands;
        for (int i : open) {
            if (i == p.start || i == p.finish || i == p.key || on_path[i]) continue;
            const Room& r = p.rooms[i];
            int corner = (r.cx == 0 || r.cx == cols - 1 ? 1 : 0) + (r.cy == 0 || r.cy == rows - 1 ? 1 : 0);
            int degree = r.links.L + r.links.R + r.links.T + r.links.B;
            // Favours outer rooms with few links, far from the start. A corner room with one link
            // at distance 5 scores 20 - 3 + 5 = 22; an edge room with two links at distance 6
            // scores 10 - 6 + 6 = 10.
            cands.push_back({i, 10 * corner - 3 * degree + std::max(0, r.distance)});
        }
        // The sort must be stable: equal scores keep the order in which rooms were opened, so a
        // seed gives the same choice with any standard library.
        std::stable_sort(cands.begin(), cands.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
        if (!cands.empty()) {
            p.treasure = cands.size() == 1 ? cands[0].room : cands[rng.below(2)].room;
            Room& t = p.rooms[p.treasure];
            // Puts the chest against the outer wall, or in a middle column away from the left
            // entrance if there is one.
            if (t.cx == 0) t.links.edge = -1;
            else if (t.cx == cols - 1) t.links.edge = 1;
            else t.links.edge = t.links.L ? 1 : -1;
        }
    }

    // Carve, row by row.
    Grid g(cols * RW, rows * RH + 1);
    for (Room& r : p.rooms) {
        if (!r.open) continue;
        int i = idx(r.cx, r.cy);
        // The first match wins, so a key that shares the end room leaves the role at "end".
        if (i == p.start) r.role = "start";
        else if (i == p.finish) r.role = "end";
        else if (i == p.key) r.role = "key";
        else if (i == p.treasure) r.role = "treasure";
        else r.role = "normal";
        // The start room and those one link away get no monsters from the random placement.
        bool safe = r.distance == 0 || r.distance == 1;
        build_room(g, rng, r, depth, safe, i == p.finish && p.key == p.finish);
    }
    remove_loose_rock(g);
    p.text = join(g);
    return p;
}

std::string LevelGenerator::arena() {
    Grid g = box(28, 16);
    for (int x = 4; x <= 7; ++x) g.set(x, 11, '=');
    for (int x = 20; x <= 23; ++x) g.set(x, 11, '=');
    for (int x = 12; x <= 15; ++x) g.set(x, 8, '=');
    g.set(3, 13, 'P');
    g.set(17, 13, 'B');
    g.set(25, 13, 'D');
    return join(g);
}

std::string LevelGenerator::wave_arena(uint64_t seed) {
    Rng rng(seed);
    Grid g = box(36, 16);
    // The ranges keep the two platforms apart: the left one ends at column 13 at the latest, the
    // right one starts at 22 or later.
    int a = rng.range_int(5, 9);
    int b = rng.range_int(22, 26);
    for (int x = a; x < a + 5; ++x) g.set(x, 11, '=');
    for (int x = b; x < b + 5; ++x) g.set(x, 11, '=');
    for (int x : {8, 13, 18, 23, 28, 32}) g.set(x, 13, 'w');
    g.set(3, 13, 'P');
    g.set(34, 13, 'D');
    return join(g);
}

std::string LevelGenerator::camp() {
    Grid g = box(26, 16);
    for (int x = 4; x <= 7; ++x) g.set(x, 10, '=');
    for (int x = 18; x <= 21; ++x) g.set(x, 10, '=');
    g.set(3, 13, 'P');
    g.set(15, 13, 'M');
    g.set(21, 13, 'D');
    return join(g);
}
