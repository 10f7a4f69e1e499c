/*
 * Exercises the sprite library on strips painted for the purpose, so results depend on known frame
 * counts and speeds and not on the game's art. The fixture writes PNG files under a folder of its
 * own, describes them in Json and hands that to SpriteSets::load_description, after which sprites,
 * clips and single frames can be asked for by set name. The asset root, the texture cache and the
 * loaded sets are shared by the whole process, so the fixture resets them around each test. Since
 * a frame is 100 pixels wide, a region's x shows which frame was picked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/gfx/Textures.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Paths.hpp"
#include "game/core/SpriteSets.hpp"

namespace {

// A small asset folder of our own: strips of solid frames whose colour encodes the frame index.
class SpriteSetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before it is replaced, so TearDown can put the former root back for tests that
        // follow in the same process.
        _saved_root = Paths::asset_root();
        // A folder per test: the test runner may run them side by side.
        _root = std::string(BM_BINARY_DIR) + "/test_sprite_assets/" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        Files::make_dirs(_root);
        Paths::set_asset_root(_root);
        // Both caches are emptied after the root changes, so nothing loaded from an earlier folder
        // is reused under the same relative path.
        Textures::clear();
        SpriteSets::reset();
    }
    void TearDown() override {
        SpriteSets::reset();
        Textures::clear();
        Paths::set_asset_root(_saved_root);
    }
    // Counts and speeds are doubles so that tests can pass values such as 2.5 or 1e9. It also
    // means that a frame count of 4.0 has to be accepted as 4.
    static Json anim(const std::string& file, double frames, double fps, bool loop = true) {
        return Json{{"file", file}, {"frames", frames}, {"fps", fps}, {"loop", loop}};
    }
    // Writes a strip of `frames` frames; frame i has red = i * 10.
    std::string strip(const std::string& name, int frames) {
        // The description gets the path relative to the asset root, while the file itself is
        // written below _root.
        std::string rel = "assets/sprites/test/" + name + ".png";
        Image img(frames * SpriteSets::FRAME, SpriteSets::FRAME);
        // The red value fits a byte up to frame 25; from frame 26 on (260) it would wrap. The
        // longest strip here has ten frames.
        for (int i = 0; i < frames; ++i)
            img.fill_rect(i * SpriteSets::FRAME, 0, SpriteSets::FRAME, SpriteSets::FRAME,
                          Rgba{static_cast<uint8_t>(i * 10), 0, 0, 255});
        img.save_png(_root + "/" + rel);
        return rel;
    }
    // "full" has every attack, "plain" only attack1, "bare" only idle and walk.
    void load_standard() { SpriteSets::load_description(standard()); }
    // Writes the strips as it builds the description. The same name with another frame count would
    // overwrite the earlier file, so the four-frame walk is called "walk4".
    Json standard() {
        Json d;
        // Has attack1 and attack2 but no attack3, block or death; the fallback tests rely on those
        // gaps.
        d["full"] = {{"feet", {30, 70}},
                     {"anims",
                      {{"idle", anim(strip("idle", 4), 4, 8)},
                       {"walk", anim(strip("walk", 8), 8, 12)},
                       {"attack1", anim(strip("a1", 6), 6, 15, false)},
                       {"attack2", anim(strip("a2", 10), 10, 16, false)}}}};
        // Without a walk, the loader has nothing to make jump and fall from.
        d["plain"] = {{"feet", {50, 80}},
                      {"anims", {{"idle", anim(strip("idle", 4), 4, 8)}, {"attack1", anim(strip("a1", 6), 6, 15, false)}}}};
        d["bare"] = {{"feet", {50, 80}},
                     {"anims", {{"idle", anim(strip("idle", 4), 4, 8)}, {"walk", anim(strip("walk4", 4), 4, 10)}}}};
        return d;
    }
    std::string _root, _saved_root;
};

TEST_F(SpriteSetsTest, FeetStayOnThePositionWhicheverWayTheSpriteFaces) {
    load_standard();
    auto sprite = SpriteSets::make_sprite("full", 1.6);
    ASSERT_TRUE(sprite);
    Vec2 feet = SpriteSets::feet("full");
    ASSERT_EQ(feet, Vec2(30, 70));
    for (int facing : {1, -1}) {
        SpriteSets::face(*sprite, facing);
        Vec2 at = sprite->frame_to_local(feet);
        // Local zero is the sprite's position, so the feet must land there before and after
        // mirroring.
        EXPECT_NEAR(at.x, 0.0, 1e-9) << "facing " << facing;
        EXPECT_NEAR(at.y, 0.0, 1e-9) << "facing " << facing;
        // A point ten frame pixels in front of the feet is in front whichever way it faces.
        Vec2 ahead = sprite->frame_to_local({feet.x + 10, feet.y});
        // Ten frame pixels at scale 1.6 are 16 units, to the right or the left according to the
        // facing.
        EXPECT_NEAR(ahead.x, 16.0 * facing, 1e-9);
        EXPECT_EQ(sprite->flip_h, facing < 0);
    }
}

TEST_F(SpriteSetsTest, PlayFallsBackOnceAndThenToIdle) {
    load_standard();
    struct Case {
        const char* set;
        const char* asked;
        const char* shown;
    };
    // A missing name gets one substitute and then idle. For "plain", attack3 is replaced by
    // attack2, which is missing too, so idle is shown even though attack1 exists. "full" has a
    // jump because it has a walk.
    const Case cases[] = {
        {"full", "attack3", "attack2"}, {"plain", "attack3", "idle"},  {"plain", "attack2", "attack1"},
        {"bare", "attack2", "idle"},    {"full", "block", "idle"},     {"full", "summon", "attack1"},
        {"full", "heal", "attack1"},    {"bare", "summon", "idle"},    {"full", "hang", "idle"},
        {"full", "jump", "jump"},       {"plain", "fall", "idle"},     {"full", "attack1", "attack1"},
    };
    for (const Case& c : cases) {
        auto sprite = SpriteSets::make_sprite(c.set);
        ASSERT_TRUE(sprite) << c.set;
        EXPECT_EQ(sprite->animation(), "idle");
        SpriteSets::play(*sprite, c.asked);
        EXPECT_EQ(sprite->animation(), c.shown) << c.set << " asked " << c.asked;
    }
}

TEST_F(SpriteSetsTest, PlayContinuesTheSameAnimationUnlessAskedToRestart) {
    load_standard();
    auto sprite = SpriteSets::make_sprite("full");
    SpriteSets::play(*sprite, "attack1");
    // Three frames at 15 per second take 0.2 s. The tiny extra keeps rounding from leaving the
    // sprite on frame 2.
    sprite->advance(3.0 / 15.0 + 1e-6);
    ASSERT_EQ(sprite->frame(), 3);
    // Asking again for the running animation must not reset it, so code can call play on each
    // tick.
    SpriteSets::play(*sprite, "attack1");
    EXPECT_EQ(sprite->frame(), 3);
    SpriteSets::play(*sprite, "attack3");  // shows attack2: a different animation starts over
    EXPECT_EQ(sprite->animation(), "attack2");
    sprite->advance(2.0 / 16.0 + 1e-6);
    SpriteSets::play(*sprite, "attack2", true);
    EXPECT_EQ(sprite->frame(), 0);
    // A non-looping animation stays on its last frame.
    sprite->advance(5.0);
    // Ten frames at 16 per second last 0.625 s, so after 5 s the sprite rests on index 9.
    EXPECT_EQ(sprite->frame(), 9);
    EXPECT_FALSE(sprite->is_playing());
}

// A clip looked up once stands for its name: the same animation, continued or restarted the
// same way, and a library with neither the name nor "idle" stops the sprite either way.
TEST_F(SpriteSetsTest, AClipLookedUpOncePlaysAsItsNameDoes) {
    Json d = standard();
    // Has only a walk, so most of the names asked below find neither themselves nor idle.
    d["no_idle"] = {{"feet", {50, 80}}, {"anims", {{"walk", anim(strip("walk4", 4), 4, 10)}}}};
    SpriteSets::load_description(d);
    for (const char* set : {"full", "plain", "bare", "no_idle"}) {
        for (const char* asked : {"attack3", "attack1", "summon", "walk", "jump", "fall", "idle", "block"}) {
            auto by_name = SpriteSets::make_sprite(set);
            auto by_clip = SpriteSets::make_sprite(set);
            ASSERT_TRUE(by_name && by_clip) << set;
            // Looked up in the sprite's own library, since the clip points into it and is compared
            // by address below.
            const SpriteFrames::Animation* clip = SpriteSets::clip(*by_clip->frames(), asked);
            // The first pass starts the animation, the second continues it and the third restarts
            // it.
            for (bool restart : {false, false, true}) {
                SpriteSets::play(*by_name, asked, restart);
                SpriteSets::play(*by_clip, clip, restart);
                EXPECT_EQ(by_clip->animation(), by_name->animation()) << set << " asked " << asked;
                EXPECT_EQ(by_clip->clip(), by_name->clip()) << set << " asked " << asked;
                EXPECT_EQ(by_clip->is_playing(), by_name->is_playing()) << set << " asked " << asked;
                EXPECT_EQ(by_clip->frame(), by_name->frame()) << set << " asked " << asked;
                // At the speeds used here 0.15 s is more than one frame, so a multi-frame clip has
                // left frame 0 and continuing differs from restarting.
                by_name->advance(0.15);
                by_clip->advance(0.15);
            }
        }
    }
}

TEST_F(SpriteSetsTest, DurationIsFramesOverFpsWithADefaultForMissingAnimations) {
    load_standard();
    EXPECT_DOUBLE_EQ(SpriteSets::duration("full", "attack2"), 10.0 / 16.0);
    // Durations don't follow the fallback: playing attack3 would show attack2, yet its length is
    // the default of 0.3 s and not 0.625 s.
    EXPECT_DOUBLE_EQ(SpriteSets::duration("full", "attack3"), 0.3);
    EXPECT_DOUBLE_EQ(SpriteSets::duration("full", "jump"), 0.3);  // made by the loader, not described
    EXPECT_DOUBLE_EQ(SpriteSets::duration("nobody", "idle"), 0.3);
}

TEST_F(SpriteSetsTest, SquashRelaxesToWithinOnePercentInFifteenFrames) {
    load_standard();
    auto sprite = SpriteSets::make_sprite("full", 1.4);
    SpriteSets::squash(*sprite, {1.25, 0.78});
    // The squash multiplies the scale the sprite was made with: 1.4 * 1.25 = 1.75.
    EXPECT_DOUBLE_EQ(sprite->scale.x, 1.4 * 1.25);
    EXPECT_DOUBLE_EQ(sprite->scale.y, 1.4 * 0.78);
    // Fifteen steps of a sixtieth make a quarter of a second, in which a stretch of 25% has to
    // shrink below 1%.
    for (int i = 0; i < 15; ++i) SpriteSets::relax(*sprite, 1.0 / 60.0);
    EXPECT_LT(std::fabs(sprite->scale.x - 1.4) / 1.4, 0.01);
    EXPECT_LT(std::fabs(sprite->scale.y - 1.4) / 1.4, 0.01);
    // A long frame snaps to the base scale instead of overshooting it.
    SpriteSets::squash(*sprite, {1.25, 0.78});
    SpriteSets::relax(*sprite, 0.5);
    EXPECT_DOUBLE_EQ(sprite->scale.x, 1.4);
}

TEST_F(SpriteSetsTest, FrameTextureWrapsTheIndexAndMeansIdleForMissingAnimations) {
    load_standard();
    SpriteFrame f = SpriteSets::frame_texture("full", "idle", 7);
    ASSERT_NE(f.texture, nullptr);
    // Index 7 in four frames is 7 mod 4 = 3, so the region starts at 300.
    EXPECT_EQ(f.region, Rect2(300, 0, 100, 100));
    // In C++ -1 % 4 is -1, so a negative index needs a correction to reach the last frame.
    EXPECT_EQ(SpriteSets::frame_texture("full", "idle", -1).region.x, 300);
    SpriteFrame missing = SpriteSets::frame_texture("full", "death", 2);
    EXPECT_EQ(missing.texture, f.texture);
    EXPECT_EQ(missing.region.x, 200);
    // An unknown set has no idle to fall back on, so callers must be ready for a null texture.
    EXPECT_EQ(SpriteSets::frame_texture("nobody").texture, nullptr);
}

TEST_F(SpriteSetsTest, JumpAndFallAreWalkFramesOneAndFiveModuloTheWalk) {
    load_standard();
    const SpriteFrames* full = SpriteSets::frames("full");
    // Asserted first because the next lines follow the pointer from get and read its first frame.
    ASSERT_EQ(full->frame_count("jump"), 1);
    EXPECT_EQ(full->get("jump")->frames[0].region.x, 100);
    EXPECT_EQ(full->get("fall")->frames[0].region.x, 500);
    EXPECT_FALSE(full->get("fall")->loop);
    const SpriteFrames* bare = SpriteSets::frames("bare");  // four walk frames: 5 mod 4 = 1
    EXPECT_EQ(bare->get("fall")->frames[0].region.x, 100);
    EXPECT_FALSE(SpriteSets::frames("plain")->has("jump"));
    // The same pointer comes back, so callers may hold on to the library while the description
    // stays loaded.
    EXPECT_EQ(SpriteSets::frames("full"), full);  // built once
}

TEST_F(SpriteSetsTest, UnusableAnimationsCountAsMissingAndNeverDivideByZero) {
    std::string idle = strip("idle", 4);
    // Each entry breaks one rule: frame counts must be whole, positive and not huge, speeds above
    // zero, numbers not text, files inside the asset folder, and an animation must be an object.
    Json bad = {
        {"zero_frames", anim(idle, 0, 8)},   {"zero_fps", anim(idle, 4, 0)},     {"negative_fps", anim(idle, 4, -3)},
        {"half_frame", anim(idle, 2.5, 8)},  {"escape", anim("../../secret.png", 4, 8)},
        {"absolute", anim("/etc/passwd", 4, 8)}, {"too_many", anim(idle, 1e9, 8)},
        {"text_frames", Json{{"file", idle}, {"frames", "4"}, {"fps", 8}}}, {"not_object", 3},
    };
    Json anims = bad;
    // One good animation beside the bad ones shows that they are dropped singly and leaves the
    // fallback something to show.
    anims["idle"] = anim(idle, 4, 8);
    Json d = {{"odd", {{"feet", {50, 80}}, {"anims", anims}}}, {"broken", "not a set"}};
    // Capturing spans both the load and the first use of the set, so a warning counts wherever it
    // is raised.
    log_capture_begin();
    SpriteSets::load_description(d);
    const SpriteFrames* lib = SpriteSets::frames("odd");
    auto warnings = log_capture_end();
    ASSERT_NE(lib, nullptr);
    // At least one warning per bad entry; the set that is only a text may add its own.
    EXPECT_GE(warnings.size(), bad.size());
    for (auto it = bad.begin(); it != bad.end(); ++it) {
        EXPECT_FALSE(lib->has(it.key())) << it.key();
        EXPECT_DOUBLE_EQ(SpriteSets::duration("odd", it.key()), 0.3) << it.key();
        // Frame 5 of the four idle frames is 5 mod 4 = 1, hence 100.
        EXPECT_EQ(SpriteSets::frame_texture("odd", it.key(), 5).region.x, 100) << it.key();  // idle frame 1
    }
    EXPECT_FALSE(SpriteSets::has("broken"));
    auto sprite = SpriteSets::make_sprite("odd");
    SpriteSets::play(*sprite, "zero_fps");
    EXPECT_EQ(sprite->animation(), "idle");

    // Loading replaces the earlier sets even when the new description is not an object, so "odd"
    // is gone.
    SpriteSets::load_description(Json::array({1, 2}));
    EXPECT_FALSE(SpriteSets::has("odd"));
}

TEST_F(SpriteSetsTest, AStripNarrowerThanItsFramesShowsOnlyTheFramesItHas) {
    // Describes six frames over a strip that holds three. The count drops to three, and index 4
    // wraps to 4 mod 3 = 1.
    Json d = {{"short", {{"feet", {50, 80}}, {"anims", {{"idle", anim(strip("three", 3), 6, 8)}}}}}};
    SpriteSets::load_description(d);
    EXPECT_EQ(SpriteSets::frames("short")->frame_count("idle"), 3);
    EXPECT_EQ(SpriteSets::frame_texture("short", "idle", 4).region.x, 100);
}

TEST_F(SpriteSetsTest, AMissingStripKeepsTheAnimationButDrawsNothing) {
    Json d = {{"ghost", {{"feet", {50, 80}}, {"anims", {{"idle", anim("assets/sprites/test/none.png", 2, 8)}}}}}};
    SpriteSets::load_description(d);
    log_capture_begin();
    SpriteFrame f = SpriteSets::frame_texture("ghost", "idle", 1);
    log_capture_end();
    EXPECT_EQ(f.texture, nullptr);
    // With no image to measure, the described two frames stand, and the region is still worked out
    // for frame 1.
    EXPECT_EQ(f.region.x, 100);
}

}  // namespace
