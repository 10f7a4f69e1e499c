/*
 * Bakes a small saved image into textures and checks their size, tint, transparency and reuse.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/Image.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Textures.hpp"
#include "game/game/DungeonBackdrop.hpp"
#include "support/StandInAssets.hpp"

// Backdrop layers are made once at the size they are drawn, tinted, and the far one opaque.
TEST(BackdropBake, HalvesTintsAndLaysTheFarLayerOverItsGround) {
    StandInAssets assets;
    std::string path = assets.path("bake_layer.png");
    Image img(8, 4);
    img.fill_rect(0, 0, 4, 4, {200, 100, 50, 255});  // the right half stays clear
    ASSERT_TRUE(img.save_png(path));

    const Texture* near = DungeonBackdrop::baked(path, 0.5, Color(0.5, 1, 1), Color(0, 0, 0, 0));
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(near->width(), 4);
    EXPECT_EQ(near->height(), 2);
    // The tint multiplies the channels: red 200 * 0.5 = 100, while green and blue times 1 stay 100
    // and 50.
    EXPECT_EQ(near->image().get_pixel(0, 0), (Rgba{100, 100, 50, 255}));
    // At half size the picture is 4 by 2, so x = 3 lies in the clear right half.
    EXPECT_EQ(near->image().get_pixel(3, 1).a, 0);
    EXPECT_FALSE(near->opaque());
    EXPECT_EQ(near, DungeonBackdrop::baked(path, 0.5, Color(0.5, 1, 1), Color(0, 0, 0, 0))) << "made once";

    const Texture* far = DungeonBackdrop::baked(path, 1.0, Color::white(), Color(0, 0, 1));
    ASSERT_NE(far, nullptr);
    EXPECT_TRUE(far->opaque());
    // The blue ground shows through the clear half, and the painted half covers it.
    EXPECT_EQ(far->image().get_pixel(7, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(far->image().get_pixel(0, 0), (Rgba{200, 100, 50, 255}));
    Textures::clear();
}
