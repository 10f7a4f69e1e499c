/*
 * Checks the camera's view rectangle against level limits, its smoothing, offset and point
 * mapping, and the parallax layers that scroll with it. The tests set the target, zoom and limits
 * as plain fields, then call snap_now() or update() before they read the result. The drawing tests
 * go one step further: they hand cam.transform() to the canvas, draw in world units and read the
 * pixels back.
 */
#include <gtest/gtest.h>

#include "GfxFixture.hpp"
#include "engine/gfx/Camera2D.hpp"
#include "engine/gfx/Parallax.hpp"
#include "engine/gfx/RenderTarget.hpp"

namespace {
struct LimitCase {
    const char* name;
    Vec2 target;
    double zoom;
    Rect2 view;
};

class CameraLimits : public ::testing::TestWithParam<LimitCase> {};

// A 1000 x 400 level seen through a 480 x 270 screen.
TEST_P(CameraLimits, KeepTheViewInsideTheLevel) {
    const LimitCase& c = GetParam();
    Camera2D cam;
    cam.set_limits(0, 0, 1000, 400);
    cam.zoom = c.zoom;
    cam.target = c.target;
    cam.snap_now();
    Rect2 v = cam.view_rect();
    EXPECT_DOUBLE_EQ(v.x, c.view.x) << c.name;
    EXPECT_DOUBLE_EQ(v.y, c.view.y) << c.name;
    EXPECT_DOUBLE_EQ(v.w, c.view.w) << c.name;
    EXPECT_DOUBLE_EQ(v.h, c.view.h) << c.name;
}

// The view is the screen divided by the zoom, centred on the target and then pushed inside the
// level. "free" gives 500 - 240 = 260 and 200 - 135 = 65. "bottom right" stops at 1000 - 480 = 520
// and 400 - 270 = 130. Zoom 2 shows 240 x 135, so x stops at 760. Zoom 0.5 shows 540 rows of a
// level 400 high, so y is (400 - 540) / 2 = -70.
INSTANTIATE_TEST_SUITE_P(Table, CameraLimits,
                         ::testing::Values(LimitCase{"free", {500, 200}, 1, {260, 65, 480, 270}},
                                           LimitCase{"top left", {10, 10}, 1, {0, 0, 480, 270}},
                                           LimitCase{"bottom right", {990, 390}, 1, {520, 130, 480, 270}},
                                           LimitCase{"zoomed in", {990, 10}, 2, {760, 0, 240, 135}},
                                           // Zoomed out past the level's height: centred on it.
                                           LimitCase{"level shorter than view", {500, 0}, 0.5, {20, -70, 960, 540}}));

TEST(Camera2D, SmoothingGlidesWhileSnapNowJumps) {
    Camera2D cam;
    cam.smoothing = true;
    cam.smoothing_speed = 5;
    cam.target = {0, 0};
    cam.update(1.0 / 60);  // the first frame places it
    cam.target = {100, 0};
    cam.update(1.0 / 60);
    double x1 = cam.center().x;
    EXPECT_GT(x1, 0);
    EXPECT_LT(x1, 20);
    // The same glide whatever the frame rate: two half frames reach the same point.
    Camera2D half = cam;
    // A step of a plain fraction, speed * delta, would fail here: two half frames leave (1 -
    // 5/120)^2 = 0.9184 of the gap and one whole frame leaves 0.9167. An exponential decay passes,
    // because its exponents add up.
    cam.update(1.0 / 60);
    half.update(1.0 / 120);
    half.update(1.0 / 120);
    EXPECT_NEAR(cam.center().x, half.center().x, 1e-9);
    cam.snap_now();
    EXPECT_DOUBLE_EQ(cam.center().x, 100);
}

TEST(Camera2D, ShakeOffsetShowsEvenAgainstALimitAndPointsRoundTrip) {
    Camera2D cam;
    cam.set_limits(0, 0, 1000, 400);
    cam.target = {0, 0};
    cam.snap_now();
    cam.offset = {-2, 2};
    // The limits hold the view at (0, 0) and the offset is added after them. If it were clamped
    // too, a shake at the level's edge would not be seen.
    EXPECT_DOUBLE_EQ(cam.view_rect().x, -2);
    EXPECT_DOUBLE_EQ(cam.view_rect().y, 2);
    cam.offset = {};
    cam.zoom = 2;
    cam.target = {300, 200};
    cam.snap_now();
    Vec2 w{333, 222};
    Vec2 s = cam.world_to_screen(w);
    // At zoom 2 the view is 240 wide, so a centre of 300 puts its left edge at 180.
    EXPECT_NEAR(s.x, (333 - 180) * 2, 1e-9);
    Vec2 back = cam.screen_to_world(s);
    EXPECT_NEAR(back.x, w.x, 1e-9);
    EXPECT_NEAR(back.y, w.y, 1e-9);
}

class CameraDraw : public GfxTest {};

TEST_F(CameraDraw, TheLevelCornerIsDrawnAtTheScreenCornerWhenTheTargetIsPastTheLimit) {
    RenderTarget world(480, 270);
    // The fixture's surface is only 64 x 64, so this draws on a target as large as the camera's
    // screen. The pixels are read before the pop, while that target is still the current one.
    canvas.push_target(&world);
    canvas.clear(Color::black());
    Camera2D cam;
    cam.set_limits(0, 0, 1000, 400);
    cam.target = {-50, -80};  // beyond the top-left corner
    cam.snap_now();
    canvas.set_base_transform(cam.transform());
    canvas.fill_rect({0, 0, 2, 2}, Color::white());
    Image img = canvas.read_pixels();
    canvas.pop_target();
    EXPECT_TRUE(lit(img, 0, 0));
    EXPECT_TRUE(lit(img, 1, 1));
    EXPECT_FALSE(lit(img, 2, 2));
}

TEST(Parallax, LayersMoveByTheirFactorAndWrapEveryRepeat) {
    Camera2D cam;
    cam.target = {240, 135};
    cam.snap_now();
    ParallaxLayer still{nullptr, 0.0, 1, 0, 0, 100, Color::white()};
    ParallaxLayer half{nullptr, 0.5, 1, 0, 0, 100, Color::white()};
    EXPECT_DOUBLE_EQ(Parallax::first_copy_x(half, cam), 0);
    cam.target = {240 + 60, 135 + 500};  // 60 right; vertical moves do nothing
    cam.snap_now();
    EXPECT_DOUBLE_EQ(Parallax::first_copy_x(still, cam), 0);
    EXPECT_DOUBLE_EQ(Parallax::first_copy_x(half, cam), -30);
    cam.target = {240 + 260, 135};
    cam.snap_now();
    // The scroll is 260 * 0.5 = 130, one whole repeat more than the 30 above, so the first copy
    // lands in the same place.
    EXPECT_DOUBLE_EQ(Parallax::first_copy_x(half, cam), -30);  // -130 wraps by 100
}

TEST_F(CameraDraw, ParallaxCoversTheWholeViewWhenZoomedOut) {
    make(120, 60);
    Image strip(10, 4, {255, 255, 255, 255});
    ParallaxLayer layer{Textures::from_image("test/strip", strip), 0.3, 1, 0, 0, 0, Color::white()};
    Parallax p;
    p.add(layer);
    Camera2D cam;
    // At zoom 0.5 this screen shows 240 world pixels across, so the 10-pixel strip has to be
    // repeated at least 24 times. One copy too few at either side would leave dark columns.
    cam.set_screen_size({120, 60});
    cam.zoom = 0.5;
    cam.target = {37, 0};
    cam.snap_now();
    canvas.set_base_transform(cam.transform());
    p.draw(canvas, cam);
    Image img = pixels();
    for (int x = 0; x < 120; ++x) EXPECT_TRUE(lit(img, x, 0)) << x;
    EXPECT_FALSE(lit(img, 0, 3));  // 4 world pixels tall at zoom 0.5
}
}
