/*
 * Checks the cache behind Textures, both with picture files and with images painted in memory
 * under a name. Lookups of files depend on the asset root, which is shared by the whole program,
 * so the tests point it at a temporary folder and put the old one back at the end. Failed loads
 * are counted by capturing the log around the calls. The fixture empties the cache after each
 * test, so no texture carries over to the next.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GfxFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Paths.hpp"
#include "support/TempDir.hpp"

namespace {
// Pictures written by the tests, in a folder removed when the program ends.
const TempDir& temp_folder() {
    // Made at the first call and shared by the PictureFiles tests, so their file names must not
    // clash.
    static TempDir folder("gfx");
    return folder;
}
std::string temp_path(const char* name) { return temp_folder().path() + "/assets/" + name; }

// Pictures are read from inside the asset folder only: the temporary folder stands in for it.
class PictureFiles : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        _saved = Paths::asset_root();
        Paths::set_asset_root(temp_folder().path());
    }
    void TearDown() override {
        // Without this, later tests in the same run would look for their pictures in the temporary
        // folder.
        Paths::set_asset_root(_saved);
        GfxTest::TearDown();
    }

private:
    std::string _saved;
};

TEST_F(PictureFiles, MissingOrCorruptPictureGivesNoTextureAndOneWarning) {
    std::string corrupt = temp_path("corrupt.png");
    // The text begins like a PNG signature but has no picture behind it, so the load has to fail.
    ASSERT_TRUE(Files::write_atomic(corrupt, "\x89PNG not really"));
    for (const std::string& path : {temp_path("missing.png"), corrupt}) {
        log_capture_begin();
        EXPECT_EQ(Textures::get(path), nullptr);
        EXPECT_EQ(Textures::get(path), nullptr);
        canvas.draw_texture(Textures::get(path), {0, 0});  // drawing nothing is harmless
        // Three requests give one warning, so a failure must be remembered like a success.
        // Otherwise a missing picture drawn in each frame would flood the log.
        EXPECT_EQ(log_capture_end().size(), 1u) << path;
    }
}

TEST_F(PictureFiles, PictureIsLoadedOnceAndExistsDoesNotLoad) {
    std::string path = temp_path("dot.png");
    ASSERT_TRUE(Image(3, 2, {10, 20, 30, 255}).save_png(path));
    // The count is compared with its earlier value, which shows that exists() adds nothing to the
    // cache.
    int before = Textures::count();
    EXPECT_TRUE(Textures::exists(path));
    EXPECT_FALSE(Textures::exists(temp_path("nothing.png")));
    EXPECT_EQ(Textures::count(), before);
    const Texture* a = Textures::get(path);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, Textures::get(path));
    EXPECT_EQ(a->width(), 3);
    canvas.draw_texture(a, {0, 0});
    EXPECT_EQ(pixels().get_pixel(2, 1).g, 20);
}

TEST_F(GfxTest, PicturesAreReadFromInsideTheAssetFolderOnly) {
    TempDir folder("gfx_root");
    TempDir elsewhere("gfx_outside");
    std::string saved = Paths::asset_root();
    Paths::set_asset_root(folder.path());
    ASSERT_TRUE(Image(1, 1, {1, 2, 3, 255}).save_png(folder.path() + "/assets/in.png"));
    ASSERT_TRUE(Image(1, 1, {1, 2, 3, 255}).save_png(elsewhere.path() + "/outside.png"));
    EXPECT_EQ(Textures::resolve("assets/in.png"), folder.path() + "/assets/in.png");
    EXPECT_EQ(Textures::resolve(folder.path() + "/assets/in.png"), folder.path() + "/assets/in.png");
    EXPECT_NE(Textures::get(folder.path() + "/assets/in.png"), nullptr);
    // The second path begins with the asset root but climbs out through "..", so comparing the
    // start of the text would not be enough. The third does the same from a relative path, and the
    // other two are absolute paths elsewhere.
    for (const std::string& out : {elsewhere.path() + "/outside.png", folder.path() + "/assets/../../" + "outside.png",
                                   std::string("assets/../../outside.png"), std::string("/etc/hostname")}) {
        EXPECT_EQ(Textures::resolve(out), "") << out;
        EXPECT_FALSE(Textures::exists(out)) << out;
        log_capture_begin();
        EXPECT_EQ(Textures::get(out), nullptr) << out;
        EXPECT_EQ(log_capture_end().size(), 1u) << out;
    }
    Paths::set_asset_root(saved);
}

TEST_F(GfxTest, RepaintedImageReplacesTheCachedPixels) {
    const Texture* a = Textures::from_image("test/paint", Image(1, 1, {255, 0, 0, 255}));
    canvas.draw_texture(a, {0, 0});
    const Texture* b = Textures::from_image("test/paint", Image(1, 1, {0, 255, 0, 255}));
    // Repainting keeps the same Texture object, so pointers taken earlier stay usable and show the
    // new pixels.
    EXPECT_EQ(a, b);
    canvas.draw_texture(b, {1, 0});
    Image img = pixels();
    // Pixel 0 was drawn before the repaint and keeps its red. Pixel 1 would be red too if the
    // renderer's old copy were still in use.
    EXPECT_EQ(img.get_pixel(0, 0).r, 255);
    EXPECT_EQ(img.get_pixel(1, 0).g, 255);
}

TEST_F(GfxTest, TexturesSurviveANewRenderer) {
    const Texture* t = Textures::from_image("test/keep", Image(2, 2, {0, 0, 255, 255}));
    canvas.draw_texture(t, {0, 0});
    // The cache is not cleared here, so t stays valid. Its pixels must outlive the old renderer's
    // copy, because the next draw has to build a new one.
    drop();  // the renderer and its surface go
    make(16, 16);
    canvas.draw_texture(t, {5, 5});
    EXPECT_EQ(pixels().get_pixel(5, 5).b, 255);
}
}
