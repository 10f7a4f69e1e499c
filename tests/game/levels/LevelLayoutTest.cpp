/*
 * Parses small level drawings and compares the pixel rectangles, size, spawn, markers, blocked
 * cells and ceiling spots that come out. Cells are 16 px square, y grows downward, and rows are
 * trimmed before columns are counted. Two tables of drawings drive the rectangle and ceiling-spot
 * suites, and plain tests cover the other results.
 */
#include <gtest/gtest.h>

#include "game/levels/LevelLayout.hpp"

namespace {
// The lists are compared as whole vectors, so the order of the rectangles within a list counts as
// well as their values.
struct RectCase {
    const char* name;
    const char* text;
    std::vector<Rect2> solid, one_way, hazard, ladder;
};

std::string rows(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* l : lines) s += std::string(l) + "\n";
    return s;
}

class LevelLayoutRects : public ::testing::TestWithParam<RectCase> {};

TEST_P(LevelLayoutRects, BuildsTheExpectedRectangles) {
    const RectCase& c = GetParam();
    LevelLayout L = LevelLayout::parse(c.text);
    EXPECT_EQ(L.solid_rects, c.solid);
    EXPECT_EQ(L.one_way_rects, c.one_way);
    EXPECT_EQ(L.hazard_rects, c.hazard);
    EXPECT_EQ(L.ladder_rects, c.ladder);
}

// RectCase keeps only a pointer, so these strings live at namespace scope; the c_str() of a
// temporary would dangle by the time a test reads it. The hazard fills x 32 to 80 and y 80 to 96;
// losing one pixel at each side and keeping the bottom seven gives {33, 89, 46, 7}.
const std::string HAZARD_AT_ROW5 = rows({"......", "......", "......", "......", "......", "..xxx."});
// Column 1, rows 4 to 6, spans x 16 to 32 and y 64 to 112. The rectangle is 10 px wide, centred,
// and starts 4 px higher: {19, 60, 10, 52}.
const std::string LADDER_AT_ROW4 = rows({"...", "...", "...", "...", ".H.", ".H.", ".H.", "..."});

// Runs merge downward only when the next row has a run with the same start and width: "###" twice
// gives one 48 by 32 rectangle, but "##." under "###" starts its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelLayoutRects,
    ::testing::Values(
        RectCase{"EqualRunsStack", "###\n###", {{0, 0, 48, 32}}, {}, {}, {}},
        RectCase{"UnequalRunsStaySeparate", "###\n##.", {{0, 0, 48, 16}, {0, 16, 32, 16}}, {}, {}, {}},
        RectCase{"AGapEndsAStack", "##\n..\n##", {{0, 0, 32, 16}, {0, 32, 32, 16}}, {}, {}, {}},
        RectCase{"AnotherRunBetweenKeepsAStack", "##.##\n##...\n##.##",
                 {{0, 0, 32, 48}, {48, 0, 32, 16}, {48, 32, 32, 16}}, {}, {}, {}},
        RectCase{"RunsOfDifferentKindsSplit", "##==xx#", {{0, 0, 32, 16}, {96, 0, 16, 16}}, {{32, 0, 32, 4}}, {{65, 9, 30, 7}}, {}},
        RectCase{"TwoPlatformsMakeOneTopStrip", "==", {}, {{0, 0, 32, 4}}, {}, {}},
        RectCase{"HazardRunIsInsetAtTheBottom", HAZARD_AT_ROW5.c_str(), {}, {}, {{33, 89, 46, 7}}, {}},
        RectCase{"LadderColumnReachesAboveItsTop", LADDER_AT_ROW4.c_str(), {}, {}, {}, {{19, 60, 10, 52}}},
        RectCase{"LadderColumnsSplitByAGap", ".H\n.H\n..\n.H", {}, {}, {}, {{19, -4, 10, 36}, {19, 44, 10, 20}}},
        RectCase{"TrimmedRaggedRows", "  \n  ##  \n\t#\n\n", {{0, 0, 32, 16}, {0, 16, 16, 16}}, {}, {}, {}}),
    [](const ::testing::TestParamInfo<RectCase>& i) { return std::string(i.param.name); });

// Blank rows at both ends drop out and indentation does not count, which leaves "..", "....." and
// "#".
TEST(LevelLayout, SizeComesFromTheLongestTrimmedRowAndTheRowCount) {
    LevelLayout L = LevelLayout::parse("\n  ..  \n.....\n#\n  ");
    EXPECT_EQ(L.width, 5);
    EXPECT_EQ(L.height, 3);
    EXPECT_EQ(L.size_px, Vec2(80, 48));
    EXPECT_FALSE(L.solid_cells.has(1, 2));  // beyond the end of a short row is air
    EXPECT_TRUE(L.solid_cells.has(0, 2));
}

// P in column 2 of row 11 gives x = 2 * 16 + 8 = 40 and y = 12 * 16 - 7 = 185.
TEST(LevelLayout, SpawnSitsSevenPixelsAboveTheFloorLine) {
    std::string text;
    for (int y = 0; y < 12; ++y) text += y == 11 ? "..P.\n" : "....\n";
    LevelLayout L = LevelLayout::parse(text);
    EXPECT_TRUE(L.has_spawn);
    EXPECT_EQ(L.spawn_point, Vec2(40, 185));
    EXPECT_EQ(LevelLayout::parse("P..P").spawn_point, Vec2(56, 9));  // a later P wins
    EXPECT_EQ(LevelLayout::parse("###").spawn_point, Vec2(0, 0));
    EXPECT_FALSE(LevelLayout::parse("###").has_spawn);
}

TEST(LevelLayout, MarkersStandOnTheirCellFloorInReadingOrder) {
    LevelLayout L = LevelLayout::parse("....\n..K.\n...c\n1.x2\n?HPD");
    std::string order;
    for (const LevelMarker& m : L.markers) order += m.character;
    EXPECT_EQ(order, "Kc12?D");  // x, H and P are not markers; unknown characters are
    ASSERT_EQ(L.markers.size(), 6u);
    // The middle of column 3 is 3 * 16 + 8 = 56, and the lower edge of row 2 is 3 * 16 = 48.
    EXPECT_EQ(L.markers[1].pos, Vec2(56, 48));
    EXPECT_EQ(L.markers[0].pos, Vec2(40, 32));
    EXPECT_TRUE(LevelLayout::parse("#.=").markers.empty());
    // the same text always gives the same indices
    LevelLayout again = LevelLayout::parse("....\n..K.\n...c\n1.x2\n?HPD");
    for (size_t i = 0; i < L.markers.size(); ++i) EXPECT_EQ(again.markers[i].pos, L.markers[i].pos);
}

struct SpotCase {
    const char* name;
    const char* text;
    int drop;
    std::vector<Vec2> spots;
};

class CeilingSpots : public ::testing::TestWithParam<SpotCase> {};

// A spot is the middle of a rock cell's lower edge, with drop free cells under it. Rock in row 2
// of column 0 gives {8, 48}, and a drop of 4 needs rows 3 to 6 free.
TEST_P(CeilingSpots, FindsRoomUnderRock) {
    const SpotCase& c = GetParam();
    EXPECT_EQ(LevelLayout::parse(c.text).ceiling_spots(c.drop), c.spots);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CeilingSpots,
    ::testing::Values(
        SpotCase{"FreeRoomBelow", "#.\n..\n..\n..\n..\n##", 4, {{8, 16}}},
        SpotCase{"APlatformThreeCellsBelowBlocks", "#\n.\n.\n=\n.\n#", 4, {}},
        SpotCase{"ALadderOrHazardBelowBlocks", "##\n..\nHx\n..\n..\n##", 4, {}},
        SpotCase{"ShorterDropFitsAbovePlatform", "#\n.\n.\n=\n.\n#", 2, {{8, 16}}},
        SpotCase{"RockBelowBlocks", "#\n.\n#\n.\n.\n.\n.\n#", 4, {{8, 48}}},
        SpotCase{"SortedByRowThenColumn", "..#\n#..\n...\n...\n...\n...\n###", 4, {{40, 16}, {8, 32}}},
        SpotCase{"NothingHangsBelowTheLevel", "...\n...\n###", 4, {}}),
    [](const ::testing::TestParamInfo<SpotCase>& i) { return std::string(i.param.name); });

TEST(LevelLayout, BlockedCellsCoverLaddersPlatformRunsAndHazardRuns) {
    LevelLayout L = LevelLayout::parse("H.===\n.xx..");
    EXPECT_TRUE(L.blocked_cells.has(0, 0));
    EXPECT_FALSE(L.blocked_cells.has(1, 0));
    for (int x = 2; x < 5; ++x) EXPECT_TRUE(L.blocked_cells.has(x, 0));
    EXPECT_FALSE(L.blocked_cells.has(0, 1));
    EXPECT_TRUE(L.blocked_cells.has(1, 1));
    EXPECT_TRUE(L.blocked_cells.has(2, 1));
    EXPECT_FALSE(L.blocked_cells.has(3, 1));
    // One ladder, three platform and two hazard cells make 6, so nothing else was marked.
    EXPECT_EQ(L.blocked_cells.count(), 6);
}

TEST(LevelLayout, EmptyTextGivesAnEmptyLevel) {
    LevelLayout L = LevelLayout::parse(" \n\n ");
    EXPECT_EQ(L.width, 0);
    EXPECT_EQ(L.height, 0);
    EXPECT_TRUE(L.solid_rects.empty());
    EXPECT_TRUE(L.ceiling_spots().empty());
}
}
