/*
 * Checks how AiArt turns a short name into a texture from the sprites/ai folder and remembers the
 * answer, found or not, until reset(). Each test gets its own asset root and writes the pictures
 * it needs there; lookups() tells whether a call really searched or was answered from memory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Textures.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Paths.hpp"
#include "game/core/AiArt.hpp"

namespace {

class AiArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        _saved = Paths::asset_root();
        _root = BM_BINARY_DIR;
        _root += "/test_ai_art/";
        _root += ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::error_code ec;
        // Clears what an earlier run left: the first test saves no_such_door.png, which would
        // otherwise be found at the start of the next run.
        std::filesystem::remove_all(_root, ec);
        Paths::set_asset_root(_root);
        Textures::clear();
        AiArt::reset();
    }
    void TearDown() override {
        AiArt::reset();
        Textures::clear();
        Paths::set_asset_root(_saved);
    }
    std::string _root, _saved;
};

TEST_F(AiArtTest, AMissingPictureIsLookedUpOnlyOnce) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(AiArt::tex("props/no_such_door"), nullptr);
    EXPECT_EQ(AiArt::lookups(), 1);
    // Even once the file appears, the run keeps its first answer.
    Image(32, 48, Rgba{1, 2, 3, 255}).save_png(_root + "/assets/sprites/ai/props/no_such_door.png");
    EXPECT_EQ(AiArt::tex("props/no_such_door"), nullptr);
    EXPECT_EQ(AiArt::lookups(), 1);
}

TEST_F(AiArtTest, APresentPictureIsLoadedOnceAndCached) {
    Image(64, 8, Rgba{9, 9, 9, 255}).save_png(_root + "/assets/sprites/ai/liquids/acid_pool.png");
    const Texture* t = AiArt::tex("liquids/acid_pool");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 64);
    EXPECT_EQ(AiArt::tex("liquids/acid_pool"), t);
    EXPECT_EQ(AiArt::lookups(), 1);
}

TEST_F(AiArtTest, NamesThatLeaveTheFolderFindNothing) {
    for (const char* name : {"../../pack", "/etc/passwd", "props/../../x", "", "a//b", "c:\\x"})
        EXPECT_EQ(AiArt::tex(name), nullptr) << name;
    // Zero lookups means the names were turned down before any search, not merely searched for and
    // missed.
    EXPECT_EQ(AiArt::lookups(), 0);
}

TEST(AiArt, FrameIsTheIndexedCellOfAOneRowStrip) {
    EXPECT_EQ(AiArt::frame(0, {16, 16}), Rect2(0, 0, 16, 16));
    // The x offset is index times cell width, 3 x 32 = 96, and y stays 0.
    EXPECT_EQ(AiArt::frame(3, {32, 8}), Rect2(96, 0, 32, 8));
}

}  // namespace
