/*
 * Draws each kind of shape and picture and reads the pixels back to see which ones changed. The
 * tests start from the fixture's black 64 x 64 canvas, finish their drawing and then take one copy
 * with pixels(). They probe that copy just inside and just outside the expected edges with lit(),
 * or compare colour channels where the blend or the order of columns matters. Transform, blend
 * mode, clips and targets are state of the canvas that lasts from one draw to the next, so the
 * order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GfxFixture.hpp"
#include "engine/gfx/RenderTarget.hpp"

namespace {
struct RectCase {
    const char* name;
    Transform2D xf;
    Rect2 rect;
    int x0, y0, x1, y1;  // expected covered pixels, inclusive
};

// GfxTest is already a ::testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class CanvasRect : public GfxTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(CanvasRect, FillsExactlyItsPixels) {
    const RectCase& c = GetParam();
    canvas.set_transform(c.xf);
    canvas.fill_rect(c.rect, Color(1, 0, 0));
    Image img = pixels();
    // The loop goes one pixel past the expected area on each side, so a rectangle that is too
    // large fails as well. A new case needs that margin inside the surface.
    for (int y = c.y0 - 1; y <= c.y1 + 1; ++y)
        for (int x = c.x0 - 1; x <= c.x1 + 1; ++x) {
            bool inside = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
            EXPECT_EQ(lit(img, x, y), inside) << c.name << " at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasRect,
                         ::testing::Values(RectCase{"plain", {}, {2, 3, 5, 4}, 2, 3, 6, 6},
                                           RectCase{"translated", Transform2D::translation({10, 5}), {2, 3, 5, 4}, 12, 8, 16, 11},
                                           RectCase{"scaled", Transform2D::scaling({3, 3}), {2, 3, 2, 1}, 6, 9, 11, 11},
                                           RectCase{"fractional snaps", {}, {2.4, 3.6, 4.2, 2.0}, 2, 4, 6, 5}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // GoogleTest allows only letters, digits and underscores in the names
                             // of parameterized tests, so the spaces have to go.
                             for (auto& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST_F(GfxTest, OutlinedRectKeepsItsInsideEmpty) {
    canvas.draw_rect({10, 10, 8, 6}, Color::white(), 1);
    Image img = pixels();
    EXPECT_TRUE(lit(img, 10, 10));
    // The rectangle spans columns 10 to 17 and rows 10 to 15, and the outline lies inside that
    // span.
    EXPECT_TRUE(lit(img, 17, 15));
    EXPECT_TRUE(lit(img, 13, 10));
    EXPECT_TRUE(lit(img, 10, 12));
    EXPECT_FALSE(lit(img, 11, 11));
    EXPECT_FALSE(lit(img, 16, 14));
    EXPECT_FALSE(lit(img, 18, 10));
    EXPECT_FALSE(lit(img, 10, 16));
}

struct FlipCase {
    bool flip;
    double scale;
};

class CanvasFlip : public GfxTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(CanvasFlip, RegionIsMirroredInPlaceAndStaysCrisp) {
    const FlipCase& c = GetParam();
    const Texture* tex = Textures::from_image("test/columns", columns(6, 2));
    DrawOptions o;
    o.flip_x = c.flip;
    o.scale = {c.scale, c.scale};
    // Columns 1..3 of the picture: red 80, 120, 160.
    canvas.draw_texture_region(tex, {1, 0, 3, 2}, {10, 10}, o);
    Image img = pixels();
    int s = static_cast<int>(c.scale);
    for (int i = 0; i < 3; ++i) {
        // The mirror stays within the region: flipped, the columns come out as 3, 2, 1, with reds
        // 160, 120, 80. Exact equality also rules out smoothing at scale 3, where a blend of 80
        // and 120 would show up between them.
        int src_col = c.flip ? 3 - i : 1 + i;
        for (int k = 0; k < s; ++k) EXPECT_EQ(img.get_pixel(10 + i * s + k, 10).r, 40 * (src_col + 1)) << "column " << i;
    }
    EXPECT_FALSE(lit(img, 9, 10));
    EXPECT_FALSE(lit(img, 10 + 3 * s, 10));
    EXPECT_FALSE(lit(img, 10, 10 + 2 * s));
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasFlip,
                         ::testing::Values(FlipCase{false, 1}, FlipCase{true, 1}, FlipCase{false, 3}, FlipCase{true, 3}));

TEST_F(GfxTest, TintMultipliesAndAboveOneBrightensToAWhiteFlash) {
    const Texture* tex = Textures::from_image("test/grey", Image(2, 2, {100, 100, 100, 255}));
    DrawOptions half;
    half.tint = Color(0.5, 1, 1);
    canvas.draw_texture(tex, {0, 0}, half);
    DrawOptions flash;
    // 100 * 3 is cut off at 255. SDL's own colour modulation goes no higher than 1 and would leave
    // the grey at 100.
    flash.tint = Color(3, 3, 3);
    canvas.draw_texture(tex, {4, 0}, flash);
    Image img = pixels();
    EXPECT_NEAR(img.get_pixel(0, 0).r, 50, 2);
    EXPECT_NEAR(img.get_pixel(0, 0).g, 100, 2);
    EXPECT_NEAR(img.get_pixel(4, 0).r, 255, 2);
    EXPECT_NEAR(img.get_pixel(4, 0).b, 255, 2);
}

TEST_F(GfxTest, AdditiveBlendAddsAndNormalCovers) {
    canvas.fill_rect({0, 0, 4, 4}, Color(0.4, 0, 0));
    canvas.set_blend(BlendMode::ADD);
    canvas.fill_rect({0, 0, 2, 4}, Color(0.4, 0, 0));
    canvas.set_blend(BlendMode::NORMAL);
    // 0.4 is 102 of 255, so adding it twice gives 204 on the left. Here half of 102 over half of
    // 102 stays 102, while a blend mode still set to ADD would give about 153.
    canvas.fill_rect({2, 0, 2, 4}, Color(0.4, 0, 0, 0.5));
    Image img = pixels();
    EXPECT_NEAR(img.get_pixel(0, 0).r, 204, 3);
    EXPECT_NEAR(img.get_pixel(2, 0).r, 102, 3);
}

TEST_F(GfxTest, ClipKeepsDrawingInsideAndNestedClipsIntersect) {
    canvas.push_clip({10, 10, 20, 20});
    // The first clip covers columns and rows 10 to 29, the second columns 20 to 59 and rows 0 to
    // 39. Together they leave columns 20 to 29 and rows 10 to 29, so each dark point checked below
    // lies in just one of the two.
    canvas.push_clip({20, 0, 40, 40});
    canvas.fill_rect({0, 0, 64, 64}, Color::white());
    canvas.pop_clip();
    canvas.pop_clip();
    canvas.fill_rect({0, 60, 4, 4}, Color::white());
    Image img = pixels();
    EXPECT_TRUE(lit(img, 20, 10));
    EXPECT_TRUE(lit(img, 29, 29));
    EXPECT_FALSE(lit(img, 19, 15));
    EXPECT_FALSE(lit(img, 30, 15));
    EXPECT_FALSE(lit(img, 25, 30));
    EXPECT_TRUE(lit(img, 0, 60));  // clipping ends with the pop
}

TEST_F(GfxTest, TargetIsScaledByWholePixels) {
    RenderTarget target(8, 8);
    canvas.push_target(&target);
    canvas.clear(Color::black());
    canvas.fill_rect({1, 2, 1, 1}, Color(0, 1, 0));
    EXPECT_EQ(canvas.output_width(), 8);
    canvas.pop_target();
    canvas.draw_target(&target, {0, 0, 32, 32});
    Image img = pixels();
    // 8 pixels stretched to 32 make blocks of 4, so pixel (1, 2) fills x 4 to 7 and y 8 to 11.
    // Smoothing would spread green beyond that block.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_EQ(img.get_pixel(x, y).g > 0, x >= 4 && x < 8 && y >= 8 && y < 12) << x << "," << y;
}

TEST_F(GfxTest, CircleIsSymmetricAndRingIsHollow) {
    canvas.fill_circle({20, 20}, 5, Color::white());
    canvas.draw_circle({45, 20}, 8, Color::white(), 1);
    Image img = pixels();
    for (int d = 0; d < 6; ++d) {
        // The centre 20 is the border between pixels 19 and 20, so the mirror of 20 + d is 19 - d.
        EXPECT_EQ(lit(img, 20 + d, 20), lit(img, 19 - d, 20)) << d;
        EXPECT_EQ(lit(img, 20, 20 + d), lit(img, 20, 19 - d)) << d;
    }
    EXPECT_TRUE(lit(img, 20, 20));
    EXPECT_TRUE(lit(img, 24, 20));
    EXPECT_FALSE(lit(img, 26, 20));
    EXPECT_FALSE(lit(img, 45, 20));   // hollow
    EXPECT_TRUE(lit(img, 52, 20));    // on the ring
    EXPECT_TRUE(lit(img, 45, 12));
    EXPECT_FALSE(lit(img, 55, 20));
}

TEST_F(GfxTest, ArcCoversOnlyItsAnglesGrowingClockwise) {
    // From the right (0) a quarter turn clockwise on screen: the lower right quarter.
    canvas.draw_arc({32, 32}, 10, 0, 3.14159265358979 / 2, 8, Color::white(), 2);
    Image img = pixels();
    // The pixel's middle is 6.5 * 1.414 = 9.2 from the centre, within the 2-wide stroke at radius
    // 10. The lower left and upper right points lie at about 10.6, so a full circle would reach
    // them and only the angles keep them dark.
    EXPECT_TRUE(lit(img, 38, 38));    // 45 degrees, below and to the right
    EXPECT_FALSE(lit(img, 24, 39));   // lower left
    EXPECT_FALSE(lit(img, 39, 24));   // upper right
    EXPECT_FALSE(lit(img, 32, 32));   // not filled
}

TEST_F(GfxTest, ConcavePolygonLeavesItsNotchEmpty) {
    // An L: the top-right quarter is outside.
    canvas.fill_polygon({{10, 10}, {20, 10}, {20, 20}, {30, 20}, {30, 30}, {10, 30}}, Color::white());
    Image img = pixels();
    EXPECT_TRUE(lit(img, 12, 12));
    EXPECT_TRUE(lit(img, 28, 28));
    EXPECT_TRUE(lit(img, 15, 25));
    EXPECT_FALSE(lit(img, 25, 15));
}

TEST_F(GfxTest, RotatedPictureTurnsAroundItsOrigin) {
    const Texture* tex = Textures::from_image("test/bar", Image(10, 2, {255, 255, 255, 255}));
    DrawOptions o;
    // The origin is the point of the picture that lands on the draw position and stays fixed in
    // the turn. Here it is the middle of the bar's left end.
    o.origin = {0, 1};
    o.rotation = 3.14159265358979 / 2;  // clockwise on screen: the bar points down
    canvas.draw_texture(tex, {30, 30}, o);
    Image img = pixels();
    EXPECT_TRUE(lit(img, 30, 36));
    EXPECT_FALSE(lit(img, 36, 30));
}

TEST_F(GfxTest, ThickLineCoversItsWidth) {
    canvas.draw_line({10, 40}, {50, 40}, Color::white(), 3);
    canvas.draw_line({10, 10}, {40, 25}, Color::white(), 1);
    Image img = pixels();
    // Rows 39 to 41 must be covered and rows 37 and 43 must stay dark. Rows 38 and 42 are left
    // open.
    EXPECT_TRUE(lit(img, 30, 39));
    EXPECT_TRUE(lit(img, 30, 41));
    EXPECT_FALSE(lit(img, 30, 43));
    EXPECT_FALSE(lit(img, 30, 37));
    EXPECT_TRUE(lit(img, 10, 10));
    EXPECT_TRUE(lit(img, 40, 25));
}
}
