/*
 * Drives a level's hit-stop through Fx::hitstop on a hand-moved clock and checks which blows slow
 * the game, when the speed returns and who may ask. The fixture replaces the stop's clock and
 * time-scale callbacks with its own fields, so a stop shows up as a change in scale. Time passes
 * only where a test sets now or calls wait_ms, which also runs the tree's timers that end a stop.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Paths.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/core/Fx.hpp"
#include "game/core/HitStop.hpp"
#include "game/core/LevelContext.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"
#include "support/TempDir.hpp"

namespace {
// A level's hit-stop on a clock and a time scale the test owns, with a tree whose real-time
// timers bring the game back.
class HitStopTest : public ::testing::Test {
protected:
    void SetUp() override {
        stop.reset();
        stop.clock = [this] { return now; };
        stop.set_time_scale = [this](double s) { scale = s; };
    }
    // The level is declared before scale and so outlives it; resetting here ends the stop's work
    // while the fields its callbacks use still exist.
    void TearDown() override { stop.reset(); }
    Node* level_root() {
        Node* root = tree.root()->make_child<Node>("level");
        root->set_context(&level);
        return root;
    }
    bool ask(double seconds) { return Fx::hitstop(node, seconds); }
    // Real time passes in frames of 1/60 s; game time runs at the current scale.
    void wait_ms(int ms) {
        // The last frame takes what is left, so 150 ms is nine frames of 16 and one of 6. The
        // clock moves before the tree runs, so a timer that fires sees the new time.
        for (int left = ms; left > 0;) {
            int step = std::min(left, 16);
            now += step;
            tree.process_frame(step / 1000.0 * scale, step / 1000.0);
            left -= step;
        }
    }

    LevelContext level;
    // Declaration order matters here: this reference needs level, and the node below is built by
    // level_root(), which needs both level and tree.
    HitStop& stop = level.hit_stop();
    SceneTree tree;
    Node* node = level_root()->make_child<Node>("monster");
    int64_t now = 10000;
    double scale = 1.0;
};

struct Blow {
    int at_ms;  // since the first blow
    double seconds;
    bool stops;
};
struct Case {
    const char* what;
    std::vector<Blow> blows;
    int64_t end_ms;  // when the last stop ends, since the first blow
};
}

TEST_F(HitStopTest, StopsFollowTheGapAndNeverShorten) {
    // Expected ends are the later of the running end and blow time plus length: 200 + 300 = 500
    // for the boss, but 20 + 70 = 90 leaves the kill's 100 standing. The -10000 marks a case with
    // no end to check.
    const Case cases[] = {
        {"a second short stop 200 ms after a kill is skipped", {{0, 0.1, true}, {200, 0.1, false}}, 100},
        {"a boss kill is never skipped", {{0, 0.1, true}, {200, 0.3, true}}, 500},
        {"short stops pass again once the gap is over", {{0, 0.1, true}, {460, 0.09, true}}, 550},
        {"a blow inside a longer stop shares it without shortening it", {{0, 0.3, true}, {50, 0.05, true}}, 300},
        {"a critical hit inside a kill's stop lengthens nothing", {{0, 0.1, true}, {20, 0.07, true}}, 100},
        {"no stop for zero or negative seconds", {{0, 0.0, false}, {10, -1.0, false}}, -10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock runs on from case to case, so without a reset the boss case's first blow would
        // come 200 ms after the previous kill and be skipped.
        stop.reset();
        SetUp();
        int64_t start = now;
        for (const Blow& b : c.blows) {
            now = start + b.at_ms;
            EXPECT_EQ(ask(b.seconds), b.stops) << "blow at " << b.at_ms << " ms";
        }
        if (c.end_ms > -10000) {
            EXPECT_EQ(stop.stop_end() - start, c.end_ms);
        }
    }
}

TEST_F(HitStopTest, AShortStopSlowsAtOnceAndEndsInRealTime) {
    ASSERT_TRUE(ask(0.05));
    EXPECT_LT(scale, 0.5);
    wait_ms(150);
    EXPECT_EQ(scale, 1.0);
}

TEST_F(HitStopTest, ALongerStopStartedDuringOneKeepsTheGameSlowUntilItsEnd) {
    ASSERT_TRUE(ask(0.1));
    wait_ms(48);
    ASSERT_TRUE(ask(0.3));
    // Now at 208 ms: past the first end at 100, short of the second at 48 + 300 = 348.
    wait_ms(160);  // the first stop's timer has fired
    EXPECT_EQ(scale, HitStop::SLOW_SCALE);
    wait_ms(160);
    EXPECT_EQ(scale, 1.0);
}

TEST_F(HitStopTest, TheResumeTimerRunsWhileTheWorldIsPaused) {
    ASSERT_TRUE(ask(0.1));
    tree.set_paused(true);
    wait_ms(130);
    EXPECT_EQ(scale, 1.0);
}

TEST_F(HitStopTest, SwitchOffOrSettingOffMeansNoStop) {
    stop.enabled = false;
    EXPECT_FALSE(ask(0.3));
    EXPECT_EQ(scale, 1.0);
    stop.enabled = true;

    TempDir dir("hitstop");
    Paths::set_data_dir(dir.path());
    {
        SaveManager saves(false);
        MetaProgress meta(saves);
        meta.settings["hitstop"] = false;
        stop.settings = &meta;
        EXPECT_FALSE(ask(0.3));
        EXPECT_EQ(scale, 1.0);
        meta.settings["hitstop"] = true;
        EXPECT_TRUE(ask(0.3));
        // The stop outlives this block, so it must let go of meta before meta is destroyed.
        stop.settings = nullptr;
    }
}

TEST_F(HitStopTest, AnObjectOutsideALevelCannotStopTheGame) {
    Node loose("loose");
    EXPECT_FALSE(Fx::hitstop(&loose, 0.3));
    EXPECT_FALSE(Fx::hitstop(nullptr, 0.3));
    Node* outside = tree.root()->make_child<Node>("menu");
    EXPECT_FALSE(Fx::hitstop(outside, 0.3));
    EXPECT_EQ(scale, 1.0);
}

TEST_F(HitStopTest, ALevelTornDownDuringAStopGivesTheSpeedBackAndItsTimerNoLongerActs) {
    auto gone = std::make_unique<LevelContext>();
    gone->hit_stop().clock = [this] { return now; };
    gone->hit_stop().set_time_scale = [this](double s) { scale = s; };
    Node* root = tree.root()->make_child<Node>("old level");
    root->set_context(gone.get());
    Node* monster = root->make_child<Node>("monster");
    ASSERT_TRUE(Fx::hitstop(monster, 0.3));
    EXPECT_EQ(scale, HitStop::SLOW_SCALE);
    // The nodes hold a bare pointer to the context, so they leave the tree before it is destroyed.
    tree.root()->remove_child(root);
    gone.reset();
    EXPECT_EQ(scale, 1.0);
    // The next level's stop is not cut short by the old stop's timer.
    wait_ms(100);
    ASSERT_TRUE(ask(0.4));
    // Now 350 ms after the old stop began, so its 300 ms have run out, while the new stop lasts
    // from 100 to 500.
    wait_ms(250);
    EXPECT_EQ(scale, HitStop::SLOW_SCALE);
    wait_ms(200);
    EXPECT_EQ(scale, 1.0);
}
