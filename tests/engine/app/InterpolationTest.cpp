#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/App.hpp"
#include "engine/app/FixedStepClock.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/scene/SceneTree.hpp"

namespace {
// Moves by a fixed amount every step, as an actor's body does.
struct Mover : Node {
    explicit Mover(Vec2 step) : per_step(step) { set_interpolated(true); }
    void physics_process(double) override {
        position += per_step;
        if (++steps == jump_at_step) position.x += 200;
    }
    Vec2 per_step;
    int jump_at_step = 0;
    int steps = 0;
};

class Interpolation : public ::testing::Test {
protected:
    void start(double display_hz, bool interpolate) {
        AppConfig cfg;
        cfg.headless = true;
        cfg.width = 96;
        cfg.height = 54;
        ASSERT_TRUE(app.init(cfg));
        app.set_headless_frame_time(1.0 / display_hz);
        app.set_interpolation(interpolate);
    }
    App app;
};
}  // namespace

struct Motion {
    int still_frames = 0;
    double longest = 0.0;
    bool backwards = false;
};

// A mover of 3 px a step drawn for a second of a 144 Hz display.
Motion motion_at_144hz(bool interpolate) {
    App app;
    AppConfig cfg;
    cfg.headless = true;
    cfg.width = 96;
    cfg.height = 54;
    Motion out;
    if (!app.init(cfg)) return out;
    app.set_headless_frame_time(1.0 / 144.0);
    app.set_interpolation(interpolate);
    auto* m = app.tree().root()->make_child<Mover>(Vec2{3.0, 0.0});
    double last = 0.0;
    bool moving = false;  // from the mover's first step on
    for (int i = 0; i < 144; ++i) {
        app.frame();
        double x = m->drawn_global_position(app.tree().interpolation()).x;
        if (moving) {
            double d = x - last;
            if (d < 0) out.backwards = true;
            if (d < 1e-9) ++out.still_frames;
            out.longest = std::max(out.longest, d);
        }
        last = x;
        moving = m->steps > 0;
    }
    return out;
}

TEST(InterpolatedMotion, AdvancesEveryFrameOnA144HzDisplayAndStandsStillOnSomeWithout) {
    Motion on = motion_at_144hz(true);
    EXPECT_FALSE(on.backwards);
    EXPECT_EQ(on.still_frames, 0);
    EXPECT_NEAR(on.longest, 1.25, 0.01);  // 3 px x 60 steps / 144 frames
    Motion off = motion_at_144hz(false);
    EXPECT_GT(off.still_frames, 50);  // the picture repeats while the mover moves: judder
    EXPECT_DOUBLE_EQ(off.longest, 3.0);
}

TEST_F(Interpolation, ATeleportIsDrawnAtOnceAndAChildFollowsItsParent) {
    start(144.0, true);
    auto* m = app.tree().root()->make_child<Mover>(Vec2{1.0, 0.0});
    auto* child = m->make_child<Node>();
    child->position = {5.0, 2.0};
    m->jump_at_step = 10;
    for (int i = 0; i < 40; ++i) {
        app.frame();
        double a = app.tree().interpolation();
        EXPECT_DOUBLE_EQ(child->drawn_global_position(a).x, m->drawn_global_position(a).x + 5.0);
        if (m->steps == 10) {
            EXPECT_DOUBLE_EQ(m->drawn_global_position(a).x, m->position.x);
        }
    }
    // Placed far away and reset: drawn there at once, not glided to.
    m->position = {-500.0, 0.0};
    m->per_step = {};
    m->reset_interpolation();
    app.frame();
    EXPECT_DOUBLE_EQ(m->drawn_global_position(app.tree().interpolation()).x, -500.0);
}

TEST_F(Interpolation, ANodePlacedBeforeItJoinsIsDrawnWhereItWasPlaced) {
    start(144.0, true);
    auto mover = std::make_unique<Mover>(Vec2{});
    mover->position = {20.0, 10.0};  // under the teleport distance from where it was made
    Mover* m = app.tree().root()->add_child(std::move(mover));
    app.frame();
    Vec2 p = m->drawn_global_position(app.tree().interpolation());
    EXPECT_DOUBLE_EQ(p.x, 20.0);
    EXPECT_DOUBLE_EQ(p.y, 10.0);
}

TEST_F(Interpolation, TheCameraFollowsWhereTheNodeIsDrawn) {
    start(144.0, true);
    WorldView* view = WorldView::install(app);
    auto* m = app.tree().root()->make_child<Mover>(Vec2{2.0, 0.0});
    m->position = {200.0, 100.0};
    m->reset_interpolation();
    view->follow(m);
    for (int i = 0; i < 30; ++i) {
        app.frame();
        EXPECT_DOUBLE_EQ(view->camera().target.x, m->drawn_global_position(app.tree().interpolation()).x);
    }
    EXPECT_LT(view->camera().target.x, m->position.x);  // a part of a step behind the last step
}

TEST(FixedStepClockAlpha, IsTheShareOfAStepOwed) {
    FixedStepClock clock;
    clock.advance(FixedStepClock::STEP * 0.25, 1.0);
    EXPECT_NEAR(clock.alpha(), 0.25, 1e-9);
    clock.advance(FixedStepClock::STEP, 1.0);
    EXPECT_NEAR(clock.alpha(), 0.25, 1e-9);
    clock.advance(1.0, 1.0);  // a capped frame drops what it still owed
    EXPECT_DOUBLE_EQ(clock.alpha(), 0.0);
}
