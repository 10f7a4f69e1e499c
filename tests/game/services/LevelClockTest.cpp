#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/app/App.hpp"
#include "support/TestGame.hpp"

namespace {

// Flashes, the vampiric cooldown and the hit-stop are timed in real milliseconds: the game's
// levels take one reading of the clock a frame, however many monsters ask during it.
TEST(LevelClock, TheGameTimesItsLevelsByOneReadingAFrame) {
    App app;
    AppConfig cfg;
    cfg.headless = true;
    cfg.width = 64;
    cfg.height = 36;
    ASSERT_TRUE(app.init(cfg));
    TestGame env{{"level-clock", &app}};
    ASSERT_TRUE(env.ok());
    LevelServices level = env.level();
    ASSERT_TRUE(level.clock) << "a level of the game reads the frame's clock";
    app.frame();
    const int64_t first = level.clock();
    EXPECT_EQ(first, app.frame_msec());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(level.clock(), first) << "the same reading for the whole frame";
    app.frame();
    EXPECT_GE(level.clock(), first + 5) << "a new reading with the next frame";
}

}  // namespace
