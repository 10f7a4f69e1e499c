#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/diag/MotionJudge.hpp"

// Frames of a hero running right at 150 px/s, as a display shows them: where it is drawn in the
// level, and in the picture.
struct MotionCase {
    std::string name;
    std::vector<double> world_x;
    std::vector<double> picture_x;
    int against;
    int still;
};

class Judged : public ::testing::TestWithParam<MotionCase> {};

TEST_P(Judged, CountsJumpsBackAndFramesThatStandStill) {
    const MotionCase& c = GetParam();
    MotionJudge judge;
    for (size_t i = 0; i < c.world_x.size(); ++i)
        judge.add({{c.world_x[i], 100}, {c.picture_x[i], 135}, {150, 0}});
    EXPECT_EQ(judge.against(), c.against);
    EXPECT_EQ(judge.still(), c.still);
    EXPECT_EQ(judge.smooth(), c.against == 0 && c.still == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Judged,
    ::testing::Values(
        // Even steps, the camera gaining on the hero a little: smooth.
        MotionCase{"even", {0, 1, 2, 3, 4}, {240, 240.5, 241, 240.5, 241}, 0, 0},
        // A repeated frame while running: the picture stood still.
        MotionCase{"repeated", {0, 2.5, 2.5, 5, 7.5}, {240, 241, 241, 242, 243}, 0, 1},
        // The view jumping ahead by two pixels throws the hero back in the picture.
        MotionCase{"jump_back", {0, 1, 2, 3, 4}, {240, 241, 239, 240, 241}, 1, 0},
        // One pixel back is the rounding of a moving view, not judder.
        MotionCase{"one_pixel", {0, 1, 2, 3, 4}, {240, 241, 240, 241, 242}, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(MotionJudge, AStandingHeroIsNotJudgedAndARestartForgetsTheLastFrame) {
    MotionJudge judge;
    judge.add({{0, 0}, {240, 135}, {0, 0}});
    judge.add({{0, 0}, {236, 135}, {0, 0}});  // the view settling round a standing hero
    EXPECT_EQ(judge.moving_frames(), 0);
    judge.add({{0, 0}, {240, 135}, {150, 0}});
    judge.restart();
    judge.add({{300, 0}, {100, 135}, {150, 0}});  // a new level: no step from the last one
    EXPECT_TRUE(judge.smooth());
    EXPECT_EQ(judge.frames(), 4);
}
