#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Textures.hpp"
#include "game/core/Glow.hpp"

// The soft light of fire: a disc that is brightest in its middle and gone at its edge, in a
// few rings, in its source's colour; drawn for real it adds light to what is under it and
// leaves the canvas blending as it found it.
namespace {

int alpha(const Image& img, double x, double y) { return img.get_pixel(static_cast<int>(x), static_cast<int>(y)).a; }

TEST(Glow, DiscFallsOffFromItsMiddleToNothingInAFewRings) {
    for (int radius : {4, 14, 24}) {
        SCOPED_TRACE(radius);
        Image img = Glow::paint(radius, Glow::LAVA);
        ASSERT_EQ(img.width(), 2 * radius);
        ASSERT_EQ(img.height(), 2 * radius);
        int middle = alpha(img, radius, radius);
        EXPECT_GE(middle, 255 * (Glow::RINGS - 1) / Glow::RINGS);
        EXPECT_EQ(alpha(img, 0, 0), 0);                                // the corners stay clear
        EXPECT_LE(alpha(img, 0, radius), 255 / Glow::RINGS + 1);       // the rim is the faintest ring
        // Never brighter further out, along a radius to the right.
        for (int x = radius + 1; x < 2 * radius; ++x) EXPECT_LE(alpha(img, x, radius), alpha(img, x - 1, radius)) << x;
        std::set<int> levels;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                levels.insert(img.get_pixel(x, y).a);
                EXPECT_LE(img.get_pixel(x, y).a, middle);
            }
        EXPECT_LE(levels.size(), static_cast<size_t>(Glow::RINGS + 1));
        // Painted in the source's colour.
        Rgba mid = img.get_pixel(radius, radius);
        EXPECT_EQ(mid.r, 255);
        EXPECT_EQ(mid.g, Glow::LAVA.with_alpha(1).to_rgba().g);
    }
}

TEST(Glow, EachSizeAndColourIsPaintedOnceAndSurvivesACacheClear) {
    const Texture* a = Glow::texture(14, Glow::LAVA);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Glow::texture(14, Glow::LAVA.with_alpha(0.1)), a);  // the strength is not painted in
    EXPECT_NE(Glow::texture(14, Glow::FIRE), a);
    EXPECT_NE(Glow::texture(12, Glow::LAVA), a);
    EXPECT_EQ(Glow::texture(1000, Glow::LAVA)->width(), 2 * Glow::MAX_RADIUS);
    Textures::clear();
    const Texture* again = Glow::texture(14, Glow::LAVA);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->width(), 28);
    Textures::clear();
}

class GlowDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        canvas.set_renderer(renderer);
    }
    void TearDown() override {
        Textures::clear();
        Canvas::release_renderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Canvas canvas;
};

TEST_F(GlowDrawTest, AddsItsColourToWhatIsUnderItAndRestoresTheBlending) {
    const Color ground(0.2, 0.2, 0.4);
    canvas.clear(ground);
    canvas.set_blend(BlendMode::NORMAL);
    Glow::draw(canvas, {32, 32}, 12, Color(1.0, 0.5, 0.0, 0.5));
    EXPECT_EQ(canvas.blend(), BlendMode::NORMAL);
    Image img = canvas.read_pixels();
    Rgba under = ground.to_rgba(), mid = img.get_pixel(32, 32), far = img.get_pixel(5, 5);
    EXPECT_EQ(far, under);  // outside the light nothing changes
    // Added, not mixed: the blue under the light stays, red and green grow by the light's
    // colour times its strength.
    EXPECT_EQ(mid.b, under.b);
    EXPECT_NEAR(mid.r, under.r + 0.5 * 255, 3);
    EXPECT_NEAR(mid.g, under.g + 0.25 * 255, 3);
    // A pixel half way out gets less than the middle, but some.
    Rgba half = img.get_pixel(38, 32);
    EXPECT_GT(half.r, under.r);
    EXPECT_LT(half.r, mid.r);
    // No light for a radius of nothing or a strength of nothing.
    canvas.clear(ground);
    Glow::draw(canvas, {32, 32}, 0, Glow::FIRE);
    Glow::draw(canvas, {32, 32}, 12, Glow::FIRE.with_alpha(0));
    EXPECT_EQ(canvas.read_pixels().get_pixel(32, 32), under);
}

}  // namespace
