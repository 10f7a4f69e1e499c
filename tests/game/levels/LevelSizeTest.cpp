#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.hpp"
#include "game/diag/Scenario.hpp"
#include "game/levels/LevelLayout.hpp"

// A level text states its own size: one long row and many short ones make a rectangle of
// their longest row by their count. Past a sane size the level is refused with a message,
// before anything of that size is made.
namespace {
std::string block(int width, int height) {
    std::string text;
    for (int y = 0; y < height; ++y) text += std::string(static_cast<size_t>(width), y == height - 1 ? '#' : '.') + "\n";
    return text;
}
// 120 KB of text for a level of 60000 × 60001 cells.
std::string lopsided() { return std::string(60000, '#') + std::string(60000, '\n') + "P"; }
}  // namespace

TEST(LevelSize, TheLargestLevelsReadAndLargerOnesAreRefused) {
    const int W = LevelLayout::MAX_WIDTH, H = LevelLayout::MAX_CELLS / LevelLayout::MAX_WIDTH;
    EXPECT_EQ(LevelLayout::size_problem(block(W, H)), "");
    LevelLayout big = LevelLayout::parse(block(W, H));
    EXPECT_EQ(big.width, W);
    EXPECT_EQ(big.height, H);
    EXPECT_EQ(big.solid_cells.count(), W);

    for (const std::string& text : {block(W + 1, 4), block(4, LevelLayout::MAX_HEIGHT + 1), block(W, H + 1), lopsided()}) {
        std::string why = LevelLayout::size_problem(text);
        EXPECT_NE(why.find("cells"), std::string::npos) << why;
        log_capture_begin();
        LevelLayout refused = LevelLayout::parse(text);
        EXPECT_EQ(log_capture_end().size(), 1u);
        EXPECT_EQ(refused.width, 0);
        EXPECT_EQ(refused.height, 0);
        EXPECT_TRUE(refused.solid_rects.empty());
    }
}

TEST(LevelSize, AScenarioWithAnOversizedLevelIsRefusedWithAMessage) {
    std::string error;
    Scenario s;
    EXPECT_FALSE(Scenario::parse(Json{{"level", lopsided()}}, s, error));
    EXPECT_NE(error.find("60000"), std::string::npos) << error;
    EXPECT_TRUE(Scenario::parse(Json{{"level", block(200, 40)}}, s, error)) << error;
}
