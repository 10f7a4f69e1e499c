/*
 * Checks how real frame time becomes fixed physics steps, first on the clock alone and then
 * through a headless App, and how a wanted window size is fitted to a display. The table feeds
 * FixedStepClock the same frame time again and again and compares the summed steps. The App test
 * counts steps with a node in the scene tree, so it covers the path from frame() to
 * physics_process().
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/app/App.hpp"
#include "engine/app/FixedStepClock.hpp"

struct ClockCase {
    double real_dt;
    double scale;
    int frames;
    int total_steps;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << "dt " << c.real_dt << " scale " << c.scale; }

class FixedStep : public ::testing::TestWithParam<ClockCase> {};

TEST_P(FixedStep, OwesStepsByTheScaledClock) {
    const ClockCase& c = GetParam();
    FixedStepClock clock;
    int total = 0;
    for (int i = 0; i < c.frames; ++i) {
        int s = clock.advance(c.real_dt, c.scale);
        EXPECT_LE(s, FixedStepClock::MAX_STEPS_PER_FRAME);
        total += s;
    }
    // The sum is real_dt * scale * frames * 60 unless the cap bites: at scale 0.05, 100 frames of
    // 1/60 s owe 100 * 0.05 = 5 steps. A 0.2 s frame is worth 12 steps but yields 5, so three give
    // 15.
    EXPECT_EQ(total, c.total_steps);
}

INSTANTIATE_TEST_SUITE_P(Table, FixedStep,
                         ::testing::Values(ClockCase{1.0 / 60, 1.0, 60, 60},     // one step a frame
                                           ClockCase{1.0 / 120, 1.0, 120, 60},   // 120 Hz display
                                           ClockCase{1.0 / 30, 1.0, 30, 60},     // 30 Hz display
                                           ClockCase{0.2, 1.0, 3, 15},           // slow frames: capped at 5
                                           ClockCase{1.0 / 60, 0.05, 100, 5},    // hit-stop at 5 %
                                           ClockCase{1.0 / 60, 0.0, 10, 0}));

namespace {
struct StepCounter : Node {
    int steps = 0;
    void physics_process(double dt) override {
        // The step length stays 1/60 s at half speed too: the time scale changes how many steps
        // run, not how long each one is.
        EXPECT_DOUBLE_EQ(dt, 1.0 / 60);
        ++steps;
    }
};
}

TEST(App, HeadlessFrameRunsOneStepAndTheTimeScaleSlowsIt) {
    App app;
    AppConfig cfg;
    cfg.headless = true;
    cfg.width = 64;
    cfg.height = 36;
    ASSERT_TRUE(app.init(cfg));
    auto* counter = app.tree().root()->make_child<StepCounter>();
    int drawn = 0;
    app.draw.connect([&]() { ++drawn; });
    for (int i = 0; i < 10; ++i) app.frame();
    EXPECT_EQ(counter->steps, 10);
    EXPECT_EQ(drawn, 10);
    app.set_time_scale(0.5);
    for (int i = 0; i < 10; ++i) app.frame();
    // Ten frames at half speed owe five steps, on top of the first ten.
    EXPECT_EQ(counter->steps, 15);
    Image shot = app.capture_frame();
    EXPECT_EQ(shot.width(), 64);
    EXPECT_EQ(shot.height(), 36);
    app.quit(3);
    EXPECT_FALSE(app.frame());
    EXPECT_EQ(app.exit_code(), 3);
}

TEST(AppWindow, NeverLargerThanTheDisplaysUsableArea) {
    struct Case {
        int usable_w, usable_h, w, h;
    };
    // Wanted 1440 x 810 on displays of several sizes.
    const Case cases[] = {
        {1920, 1040, 1440, 810},  // fits as wanted
        {1280, 720, 960, 540},    // the 1280 x 720 laptop: two canvases, not 1440 x 810 off screen
        {1280, 690, 960, 540},    // with a taskbar
        {1366, 728, 960, 540},
        {400, 300, 400, 225},     // smaller than one canvas: its shape, shrunk
    };
    for (const Case& c : cases) {
        int w = 1440, h = 810;
        // w and h go in as the wanted size and come back fitted.
        App::fit_window(c.usable_w, c.usable_h, w, h);
        EXPECT_EQ(w, c.w) << c.usable_w << "x" << c.usable_h;
        EXPECT_EQ(h, c.h) << c.usable_w << "x" << c.usable_h;
        EXPECT_LE(w, c.usable_w);
        EXPECT_LE(h, c.usable_h);
    }
}
