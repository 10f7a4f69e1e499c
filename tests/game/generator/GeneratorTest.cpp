/*
 * Checks the generated levels as text and as parsed layouts, then the order of the themes. The
 * parameterised test builds plans for pairs of theme and depth over many seeds and compares the
 * room data of each plan with the characters carved for it. Small helpers cut the text into rows
 * and read it in room coordinates. The later tests pin sizes, treasure rooms, the fixed layouts
 * and the rules by which dungeons get their themes; they rest on the same seed giving the same
 * result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "game/data/Themes.hpp"
#include "game/levels/LevelGenerator.hpp"
#include "game/levels/LevelLayout.hpp"

namespace {
// A line break at the end of the text adds no empty row, so the number of rows is the height of
// the level.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream ss(text);
    std::string line;
    while (std::getline(ss, line)) out.push_back(line);
    return out;
}

// The size of the smallest lump of rock that touches neither the border nor any other rock.
int smallest_loose_lump(const std::vector<std::string>& rows) {
    // Flood fill over rock cells, each lump visited once. Needs at least one row and rows of equal
    // width. With no loose lump the result stays at 1 << 30, which passes a check for a minimum
    // size.
    int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    std::vector<char> seen(static_cast<size_t>(w * h), 0);
    int smallest = 1 << 30;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (rows[y][x] != '#' || seen[y * w + x]) continue;
            std::vector<std::pair<int, int>> stack{{x, y}};
            // Marked when pushed, not when popped; otherwise a cell reached from two sides would
            // be stacked and counted twice.
            seen[y * w + x] = 1;
            int size = 0;
            bool border = false;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                ++size;
                // The fill goes on after it meets the border. Stopping there would leave the rest
                // of the lump unseen, to be found later as a loose one.
                border = border || cx == 0 || cy == 0 || cx == w - 1 || cy == h - 1;
                // Only the four sides join cells, so rock that touches at a corner counts as
                // separate.
                const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& s : d) {
                    int nx = cx + s[0], ny = cy + s[1];
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[ny * w + nx] || rows[ny][nx] != '#') continue;
                    seen[ny * w + nx] = 1;
                    stack.push_back({nx, ny});
                }
            }
            if (!border) smallest = std::min(smallest, size);
        }
    return smallest;
}

int count_char(const std::string& text, char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }

// Turns room coordinates into a place in the whole text: room rows are RH high and room columns RW
// wide. x and y are not checked and must lie inside the room.
char local(const std::vector<std::string>& rows, const LevelGenerator::Room& r, int x, int y) {
    return rows[r.cy * LevelGenerator::RH + y][r.cx * LevelGenerator::RW + x];
}

// True if at least one of the given characters occurs in the room; chars is a set of characters,
// not a word to find.
bool room_has(const std::vector<std::string>& rows, const LevelGenerator::Room& r, const std::string& chars) {
    for (int y = 0; y < LevelGenerator::RH; ++y)
        for (int x = 0; x < LevelGenerator::RW; ++x)
            if (chars.find(local(rows, r, x, y)) != std::string::npos) return true;
    return false;
}

struct Case {
    std::string theme;
    int depth;
};

class GeneratedDungeon : public ::testing::TestWithParam<Case> {};

// Six themes at five depths make 30 cases.
std::vector<Case> all_cases() {
    std::vector<Case> out;
    for (const std::string& t : Themes::ORDER)
        for (int depth : {1, 4, 7, 16, 23}) out.push_back({t, depth});
    return out;
}
}  // namespace

TEST_P(GeneratedDungeon, KeepsItsInvariantsOverManySeeds) {
    const Case& c = GetParam();
    const DungeonTheme& theme = Themes::get(c.theme);
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LevelGenerator::Plan p = LevelGenerator::plan(c.theme, seed, c.depth);
        const std::string& text = p.text;
        std::vector<std::string> rows = lines_of(text);
        // One more column for every five depths, three at most: depth 4 adds 0, depth 7 adds 1,
        // depth 16 adds 3, and depth 23 would add 4 but is held to 3.
        int cols = theme.grid_cols + std::min((c.depth - 1) / 5, 3);
        ASSERT_EQ(p.cols, cols);
        // The level has one row more than its rooms fill. This and the width check are fatal
        // because the code below indexes rows without looking at their bounds.
        ASSERT_EQ(static_cast<int>(rows.size()), theme.grid_rows * LevelGenerator::RH + 1);
        for (const std::string& row : rows) ASSERT_EQ(static_cast<int>(row.size()), cols * LevelGenerator::RW);
        EXPECT_EQ(count_char(text, 'P'), 1);
        EXPECT_EQ(count_char(text, 'D'), 1);
        EXPECT_EQ(count_char(text, 'K'), 1);
        EXPECT_EQ(count_char(text, 'H'), 0);
        EXPECT_LE(count_char(text, 'I'), 1);
        EXPECT_GT(smallest_loose_lump(rows), 3) << "loose rock was left floating";
        if (c.depth == 1) {
            EXPECT_EQ(p.treasure, -1);
        }
        // The path ends on the row its flow leads to.
        int end_row = theme.flow == "up" ? 0 : theme.grid_rows - 1;
        // Rows count from the top, so a theme that flows up ends in row 0 and the others in the
        // bottom row.
        EXPECT_EQ(p.rooms[p.finish].cy, end_row);
        std::set<int> seen(p.path.begin(), p.path.end());
        // A set drops repeats, so equal sizes mean that no room is on the path twice.
        EXPECT_EQ(seen.size(), p.path.size()) << "the path visits a room twice";

        for (const LevelGenerator::Room& r : p.rooms) {
            // A closed room must stay solid. It is then skipped, as distance and links say
            // something only about open rooms.
            if (!r.open) {
                EXPECT_FALSE(room_has(rows, r, ".=x")) << "a closed room was carved";
                continue;
            }
            EXPECT_GE(r.distance, 0) << "an open room cannot be reached";
            // Compares addresses to learn whether this is the treasure room, which works only
            // while the loop takes the rooms by reference.
            bool treasure = p.treasure >= 0 && &r == &p.rooms[p.treasure];
            if (!treasure) {
                EXPECT_FALSE(room_has(rows, r, "EI")) << "elites or a chest outside the treasure room";
            }
            // Distance 0 is the start and 1 its direct neighbours, so the hero has a quiet room
            // around it on arrival.
            if (r.distance <= 1) {
                EXPECT_FALSE(room_has(rows, r, "123b")) << "monsters next to the start";
            }
            // A link through the ceiling needs three things to be climbable: a gap in columns 4 to
            // 7, a platform under the room above at the same columns, and steps leading up. The
            // platform is read from the row just over this room, so such a room cannot be in the
            // top row.
            if (r.links.T) {
                EXPECT_TRUE(r.shape == "hall" || r.shape == "shelf") << r.shape;
                for (int x = 4; x <= 7; ++x) {
                    EXPECT_EQ(local(rows, r, x, 0), '.') << "no opening in the ceiling";
                    EXPECT_EQ(rows[r.cy * LevelGenerator::RH - 1][r.cx * LevelGenerator::RW + x], '=')
                        << "no platform in the floor of the room above";
                }
                // The steps: row 7 columns 7..9 (the door may take the last), 5: 3..5, 3: 7..9, 1: 3..5.
                const int steps[4][3] = {{7, 7, 8}, {5, 3, 5}, {3, 7, 9}, {1, 3, 5}};
                // Each entry holds a row, then its first and last column, both included. The steps
                // lie two rows apart and change sides on the way up.
                for (const auto& s : steps)
                    for (int x = s[1]; x <= s[2]; ++x) EXPECT_EQ(local(rows, r, x, s[0]), '=');
            }
        }
        // Every marker the generator writes stands on something, except the flyer.
        LevelLayout layout = LevelLayout::parse(text);
        // A marker's position is at the bottom of its cell, so dividing by 16 gives the row
        // beneath it: a marker in row 13 has y = 224, and 224 / 16 = 14.
        for (const LevelMarker& m : layout.markers) {
            if (m.character == 'b') continue;
            int x = static_cast<int>(m.pos.x) / 16, y = static_cast<int>(m.pos.y) / 16;
            char below = rows[y][x];
            EXPECT_TRUE(below == '#' || below == '=') << "marker " << m.character << " floats at " << x << "," << y - 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllThemes, GeneratedDungeon, ::testing::ValuesIn(all_cases()),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             // gtest needs unique test names made of letters, digits and
                             // underscores, for example floresta_depth7.
                             return i.param.theme + "_depth" + std::to_string(i.param.depth);
                         });

// Generating twice must give equal text, so no state may carry over from one call to the next; a
// neighbouring seed has to change it.
TEST(LevelGenerator, SameThemeSeedAndDepthGiveTheSameText) {
    for (const std::string& t : Themes::ORDER) {
        EXPECT_EQ(LevelGenerator::generate(t, 42, 3), LevelGenerator::generate(t, 42, 3));
        EXPECT_NE(LevelGenerator::generate(t, 42, 3), LevelGenerator::generate(t, 43, 3));
    }
}

TEST(LevelGenerator, ForestSizesGrowWithDepth) {
    auto size = [](int depth) {
        std::vector<std::string> rows = lines_of(LevelGenerator::generate("floresta", 7, depth));
        return std::make_pair(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    };
    // A room is 12 wide, so the forest grows from 96 to 108 at depth 6 and stops at 96 + 3 * 12 =
    // 132 from depth 16 on.
    EXPECT_EQ(size(1), std::make_pair(96, 31));
    EXPECT_EQ(size(6).first, 108);
    EXPECT_EQ(size(16).first, 132);
    EXPECT_EQ(size(40).first, 132);
}

TEST(LevelGenerator, TreasureRoomsComeFromDepthTwoWithEliteGuards) {
    int with_treasure = 0;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        LevelGenerator::Plan p = LevelGenerator::plan("cripta", seed, 8);
        // -1 means that this dungeon has no treasure room.
        if (p.treasure < 0) continue;
        ++with_treasure;
        EXPECT_EQ(count_char(p.text, 'I'), 1);
        EXPECT_NE(p.treasure, p.start);
        EXPECT_NE(p.treasure, p.key);
        // The treasure room is a detour: never the start, the key's room or a room on the path to
        // the end.
        EXPECT_EQ(std::count(p.path.begin(), p.path.end(), p.treasure), 0);
    }
    // 30 % of 200, give or take (a dungeon can also lack candidates).
    EXPECT_GT(with_treasure, 25);
    EXPECT_LT(with_treasure, 95);
}

TEST(LevelGenerator, FixedLayoutsMatchTheirPlans) {
    struct Fixed {
        std::string text;
        int w, h;
        std::string markers;
    };
    // Width, height and markers of each layout; the wave arena has six spawn points, one for each
    // w.
    std::vector<Fixed> cases = {{LevelGenerator::arena(), 28, 16, "PBD"},
                                {LevelGenerator::camp(), 26, 16, "PMD"},
                                {LevelGenerator::wave_arena(5), 36, 16, "PwwwwwwD"}};
    for (const Fixed& f : cases) {
        LevelLayout l = LevelLayout::parse(f.text);
        EXPECT_EQ(l.width, f.w);
        EXPECT_EQ(l.height, f.h);
        std::string got;
        for (const LevelMarker& m : l.markers) got.push_back(m.character);
        // The parser turns P into spawn_point and does not list it as a marker, so it is put back
        // here. Sorting both sides then makes their order irrelevant.
        got.insert(got.begin(), 'P');
        std::string want = f.markers;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        // Every marker stands on the floor row 13, over the two rows of floor.
        for (const LevelMarker& m : l.markers) EXPECT_EQ(m.pos.y, 14 * 16);
        // P is in column 3: 3 * 16 + 8 = 56 is the middle of its cell, and 14 * 16 - 7 = 217 is 7
        // above the floor.
        EXPECT_EQ(l.spawn_point, Vec2(3 * 16 + 8, 14 * 16 - 7));
    }
    EXPECT_EQ(LevelGenerator::wave_arena(5), LevelGenerator::wave_arena(5));
    std::set<std::string> arenas;
    for (uint64_t s = 1; s <= 30; ++s) arenas.insert(LevelGenerator::wave_arena(s));
    EXPECT_GT(arenas.size(), 3u) << "the wave arena's platforms do not move with the seed";
}

// ---- themes ----

TEST(Themes, StagesOfFiveShareATheme) {
    for (int64_t seed : {0, 3, 77}) {
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(Themes::for_dungeon(n, seed), Themes::for_dungeon(1, seed));
        // Dungeon 6 opens the second stage, which has to bring another theme.
        EXPECT_NE(Themes::for_dungeon(6, seed), Themes::for_dungeon(5, seed));
    }
    EXPECT_TRUE(Themes::is_boss_dungeon(5));
    EXPECT_TRUE(Themes::is_boss_dungeon(10));
    EXPECT_FALSE(Themes::is_boss_dungeon(6));
    // Run seed 0 has its first two stages pinned by name.
    EXPECT_EQ(Themes::for_dungeon(1, 0), "floresta");
    EXPECT_EQ(Themes::for_dungeon(6, 0), "acampamento");
}

TEST(Themes, OrderRulesHoldOverManyRunSeeds) {
    std::set<std::string> first_themes;
    for (int64_t seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE("run seed " + std::to_string(seed));
        std::set<std::string> loop0;
        // stage * 5 + 1 is the first dungeon of each stage: 1, 6, 11, 16, 21 and 26. Six different
        // themes there mean that the loop uses each one once.
        for (int stage = 0; stage < 6; ++stage) loop0.insert(Themes::for_dungeon(stage * 5 + 1, seed));
        EXPECT_EQ(loop0.size(), 6u) << "a theme missing from the first loop";
        EXPECT_NE(Themes::for_dungeon(1, seed), "castelo");
        // Dungeons 1 and 6 stand for the first two stages, so castelo cannot come up before
        // dungeon 11.
        EXPECT_NE(Themes::for_dungeon(6, seed), "castelo");
        for (int loop = 1; loop <= 4; ++loop) {
            // Six stages of five make a loop of 30 dungeons, so the first seam lies between 30 and
            // 31.
            int seam = loop * 30;  // the last dungeon of one loop and the first of the next
            EXPECT_NE(Themes::for_dungeon(seam, seed), Themes::for_dungeon(seam + 1, seed));
        }
        EXPECT_EQ(Themes::order_for_loop(seed, 2), Themes::order_for_loop(seed, 2));
        // Only the first 39 seeds count, so variety has to show among small seeds already. castelo
        // cannot open a run, which leaves five themes, and at least four of them must appear.
        if (seed <= 39) first_themes.insert(Themes::for_dungeon(1, seed));
    }
    EXPECT_GE(first_themes.size(), 4u);
}

TEST(Themes, UnknownIdsReadAsTheForestAndHazardsHaveNames) {
    EXPECT_EQ(Themes::get("nowhere").id, "floresta");
    for (const auto& [id, t] : Themes::data()) {
        EXPECT_EQ(t.colors_hazard, t.hazard);
        // The id in the message names the theme whose hazard has no name.
        EXPECT_TRUE(Themes::HAZARD_NAMES.count(t.hazard)) << id;
    }
}
