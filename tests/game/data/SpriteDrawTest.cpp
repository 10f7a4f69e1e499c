#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Textures.hpp"
#include "engine/io/Paths.hpp"
#include "game/core/SpriteSets.hpp"

// Sprites drawn for real on a software renderer: the feet land on the sprite's position
// facing either way, and what is in front of the feet stays in front.
namespace {

class SpriteDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 160, 120, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        canvas.set_renderer(renderer);
        SpriteSets::reset();
        // One frame: two dark "feet" pixels either side of the feet point (30, 70) and a red
        // "toe" pixel three pixels in front of it.
        Image frame(100, 100);
        frame.set_pixel(29, 69, {0, 0, 255, 255});
        frame.set_pixel(30, 69, {0, 0, 255, 255});
        frame.set_pixel(33, 69, {255, 0, 0, 255});
        Textures::from_image("test/feet_frame", frame);
        Json anim = {{"file", "test/feet_frame"}, {"frames", 1}, {"fps", 8}, {"loop", true}};
        SpriteSets::load_description({{"marker", {{"feet", {30, 70}}, {"anims", {{"idle", anim}}}}}});
    }
    void TearDown() override {
        SpriteSets::reset();
        Textures::clear();
        Canvas::release_renderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Canvas canvas;
};

TEST_F(SpriteDrawTest, FeetLandOnThePositionAndTheToeStaysInFrontWhicheverWayItFaces) {
    struct Case {
        int facing;
        double scale;
    };
    for (Case c : {Case{1, 1.0}, Case{-1, 1.0}, Case{1, 2.0}, Case{-1, 2.0}}) {
        auto sprite = SpriteSets::make_sprite("marker", c.scale);
        ASSERT_TRUE(sprite);
        SpriteSets::face(*sprite, c.facing);
        canvas.clear(Color::black());
        canvas.push();
        canvas.translate({80, 90});  // the sprite's position, as the tree draws it
        sprite->draw(canvas);
        canvas.pop();
        Image img = canvas.read_pixels();
        int s = static_cast<int>(c.scale);
        // The feet: the pixel rows just above the position, one feet pixel each side of it.
        EXPECT_GT(img.get_pixel(80 - 1, 90 - 1).b, 200) << c.facing << " x" << c.scale;
        EXPECT_GT(img.get_pixel(80, 90 - 1).b, 200) << c.facing << " x" << c.scale;
        EXPECT_EQ(img.get_pixel(80 - s - 1, 90 - 1).b, 0);
        EXPECT_EQ(img.get_pixel(80 + s, 90 - 1).b, 0);
        // The toe: three frame pixels ahead of the feet in the facing direction.
        int toe = c.facing > 0 ? 80 + 3 * s : 80 - 3 * s - 1;
        EXPECT_GT(img.get_pixel(toe, 90 - 1).r, 200) << c.facing << " x" << c.scale;
    }
}

}  // namespace
