#include <gtest/gtest.h>

#include "support/StandInAssets.hpp"

#include <string>

#include "GfxFixture.hpp"

// The ways a picture reaches the screen quickly: pixels let go once the renderer holds them,
// copies that never reach past their target, opaque pictures and spans.
namespace {
// Columns 1..3 of columns(6, 2) land at x0.. in their own or the mirrored order.
void expect_columns(const Image& img, int x0, int y, int scale, bool mirrored, int first, int count) {
    for (int i = 0; i < count; ++i) {
        int col = mirrored ? first + count - 1 - i : first + i;
        for (int k = 0; k < scale; ++k) EXPECT_EQ(img.get_pixel(x0 + i * scale + k, y).r, 40 * (col + 1)) << "column " << i;
    }
}
}  // namespace

TEST_F(GfxTest, APictureFileLetsItsPixelsGoOnceDrawnAndBringsThemBack) {
    StandInAssets assets;
    std::string path = assets.path("cols.png");
    ASSERT_TRUE(columns(6, 2).save_png(path));
    const Texture* t = Textures::get(path);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->holds_pixels());
    canvas.draw_texture(t, {0, 0});
    EXPECT_FALSE(t->holds_pixels()) << "the renderer's copy is all that is needed";
    // The mirrored copy is made from the renderer's copy, and the pixels come back when read.
    DrawOptions flip;
    flip.flip_x = true;
    canvas.draw_texture(t, {10, 10}, flip);
    Image img = pixels();
    expect_columns(img, 0, 0, 1, false, 0, 6);
    expect_columns(img, 10, 10, 1, true, 0, 6);
    EXPECT_EQ(t->image().get_pixel(2, 1).r, 120);
    EXPECT_TRUE(t->holds_pixels());
    canvas.draw_texture(t, {20, 20});
    EXPECT_TRUE(t->holds_pixels()) << "pixels that were read stay";
}

TEST_F(GfxTest, PaintedPixelsLetGoOnTheSoftwareRendererComeBackFromItsCopy) {
    const Texture* t = Textures::from_image("test/painted", columns(6, 2));
    canvas.draw_texture(t, {0, 0});
    EXPECT_FALSE(t->holds_pixels());
    EXPECT_EQ(t->image().get_pixel(5, 0).r, 240);
}

struct EdgeCase {
    const char* name;
    Vec2 pos;
    double scale;
    bool flip;
};

class CopyAtTheEdge : public GfxTest, public ::testing::WithParamInterface<EdgeCase> {};

// A scaled copy that reaches past the target is cut by whole source pixels and the rest lands
// exactly where the whole copy would have put it.
TEST_P(CopyAtTheEdge, KeepsItsPixelsWhereTheWholeCopyPutsThem) {
    const EdgeCase& c = GetParam();
    make(20, 8);
    const Texture* tex = Textures::from_image("test/edge", columns(6, 2));
    DrawOptions o;
    o.scale = {c.scale, c.scale};
    o.flip_x = c.flip;
    canvas.draw_texture(tex, c.pos, o);
    Image img = pixels();
    int s = static_cast<int>(c.scale);
    for (int i = 0; i < 6; ++i) {
        int col = c.flip ? 5 - i : i;
        for (int k = 0; k < s; ++k) {
            int x = static_cast<int>(c.pos.x) + i * s + k;
            if (x < 0 || x >= 20) continue;
            EXPECT_EQ(img.get_pixel(x, static_cast<int>(c.pos.y) + 2 * s - 1).r, 40 * (col + 1)) << "x " << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CopyAtTheEdge,
                         ::testing::Values(EdgeCase{"left", {-5, 0}, 2, false}, EdgeCase{"right", {13, 0}, 2, false},
                                           EdgeCase{"left_mirrored", {-5, 0}, 2, true},
                                           EdgeCase{"right_mirrored", {13, 0}, 3, true}, EdgeCase{"top", {2, -3}, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GfxTest, OpaquePicturesAndFillsReplaceWhatIsBelow) {
    canvas.fill_rect({0, 0, 8, 8}, Color(0, 1, 0));
    const Texture* t = Textures::from_image("test/opaque", Image(2, 2, {200, 10, 10, 255}));
    EXPECT_TRUE(t->opaque());
    EXPECT_FALSE(Textures::from_image("test/clear", Image(2, 2, {200, 10, 10, 128}))->opaque());
    canvas.draw_texture(t, {1, 1});
    canvas.fill_rect({4, 4, 2, 2}, Color(0, 0, 1));
    Image img = pixels();
    EXPECT_EQ(img.get_pixel(1, 1), (Rgba{200, 10, 10, 255}));
    EXPECT_EQ(img.get_pixel(4, 4), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(img.get_pixel(6, 6), (Rgba{0, 255, 0, 255}));
}

TEST_F(GfxTest, SpansFillWholeOutputPixelsOfTheirRows) {
    canvas.set_transform(Transform2D::scaling({3, 3}));  // spans are output pixels whatever the transform
    canvas.fill_spans({{2, 5, 1}, {0, 1, 3}, {4, 4, 5}}, Color::white());
    Image img = pixels();
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(lit(img, x, 1), x >= 2 && x < 5) << x;
        EXPECT_EQ(lit(img, x, 3), x == 0) << x;
        EXPECT_FALSE(lit(img, x, 5)) << "an empty span fills nothing";
        EXPECT_FALSE(lit(img, x, 2));
    }
}

TEST(ImageResize, AveragesTheAreaAndClearPixelsDoNotDarkenEdges) {
    Image img(4, 2);
    img.fill_rect(0, 0, 2, 2, {200, 100, 0, 255});
    img.fill_rect(2, 0, 1, 2, {0, 0, 200, 255});  // column 3 stays clear
    Image half = img.resized(2, 1);
    ASSERT_EQ(half.width(), 2);
    EXPECT_EQ(half.get_pixel(0, 0), (Rgba{200, 100, 0, 255}));
    Rgba edge = half.get_pixel(1, 0);
    EXPECT_EQ(edge.b, 200) << "the clear half adds no black";
    EXPECT_EQ(edge.a, 128);
    Image grown = img.resized(8, 4);
    EXPECT_EQ(grown.get_pixel(1, 3), (Rgba{200, 100, 0, 255}));
}
