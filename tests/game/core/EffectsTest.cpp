/*
 * Runs animated sheets, drawn effects and vampire orbs in a bare scene tree with no game around
 * them, and checks their timing, their signals and that they remove themselves. The fixture's
 * frame method advances the tree by a chosen time and then carries out the queued removals, so
 * counting the level's children afterwards shows what is still alive. Spawned pointers are valid
 * only while their effect lives, which is why later checks count nodes or use counters filled by
 * signals.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/scene/SceneTree.hpp"
#include "support/TempDir.hpp"
#include "engine/io/Paths.hpp"
#include "engine/gfx/Textures.hpp"
#include "game/core/AnimFx.hpp"
#include "game/core/Fx.hpp"
#include "game/core/VampireOrb.hpp"

namespace {
class EffectsTest : public ::testing::Test {
protected:
    // One drawn frame of dt seconds, then the end-of-frame removals.
    void frame(double dt) {
        // Updates first, removals second: an effect that ends in this frame is already missing
        // from the count taken after it.
        tree.process_frame(dt, dt);
        tree.flush_deferred();
    }
    template <typename T>
    int count() const {
        // Looks at direct children only, which is where the spawn functions are told to put their
        // effects.
        int n = 0;
        for (auto& c : level->children()) n += dynamic_cast<T*>(c.get()) != nullptr;
        return n;
    }
    SceneTree tree;
    // Owned by the tree and built from it, so tree has to be declared first.
    Node* level = tree.root()->make_child<Node>("level");
};
}

TEST(AnimFxRows, ElementsWithoutARowUseTheUncolouredRow) {
    struct Case {
        const char* element;
        int row;
    };
    // Names are matched with case, so "Fire" falls back to row 5 just as an unknown element does.
    const Case cases[] = {{"fire", 0}, {"lightning", 1}, {"ice", 2}, {"poison", 3}, {"holy", 4},
                          {"vampiric", 7}, {"", 5}, {"void", 5}, {"Fire", 5}};
    for (const Case& c : cases) EXPECT_EQ(AnimFx::pack_row(c.element), c.row) << '"' << c.element << '"';
}

TEST_F(EffectsTest, TheTriggerFrameFiresExactlyOnceEvenWhenALongFrameSkipsPastIt) {
    Texture sheet(Image(100 * 8, 100));  // eight frames
    // At 20 frames a second the eight frames last 0.4 s. After 0.1 s frame 2 shows and after 0.3 s
    // frame 6, so the trigger at 5 is passed without ever being the current frame.
    AnimFx* fx = AnimFx::spawn(level, {10, 10}, &sheet, 0, -1, 20.0);
    ASSERT_NE(fx, nullptr);
    fx->trigger_frame = 5;
    int fired = 0;
    fx->triggered.connect([&] { ++fired; });
    frame(0.1);  // frame 2
    EXPECT_EQ(fired, 0);
    frame(0.2);  // frame 6: frames 3 to 5 went by in one update
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(fx->current_frame(), 6);
    frame(0.05);
    EXPECT_EQ(fired, 1);
    frame(1.0);  // past the end: the effect is gone
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(count<AnimFx>(), 0);
}

TEST_F(EffectsTest, ATriggerBeyondAShortOrMissingSheetStillFiresAtTheEnd) {
    Texture short_sheet(Image(100 * 3, 100));
    AnimFx* a = AnimFx::spawn(level, {}, &short_sheet, 0, -1, 20.0);
    AnimFx* b = AnimFx::spawn(level, {}, nullptr, 0, -1, 20.0);
    int fired_a = 0, fired_b = 0;
    a->trigger_frame = 5;
    b->trigger_frame = 5;
    a->triggered.connect([&] { ++fired_a; });
    b->triggered.connect([&] { ++fired_b; });
    // 40 frames are about 0.67 s. Three frames at 20 a second end after 0.15 s and never reach
    // frame 5, so the trigger has to fire at the end, or whatever waits for it would never run.
    for (int i = 0; i < 40; ++i) frame(1.0 / 60);
    EXPECT_EQ(fired_a, 1);
    EXPECT_EQ(fired_b, 1);
    EXPECT_EQ(count<AnimFx>(), 0);
}

TEST_F(EffectsTest, PackEffectsUseSixtyFourPixelFramesAndTheElementRow) {
    log_capture_begin();
    // A missing sheet must still yield an effect, with its row and size set, so callers can
    // connect to its trigger as usual.
    AnimFx* fx = AnimFx::spawn_pack(level, {5, 5}, "no_such_pack", "poison", 0.45);
    EXPECT_EQ(log_capture_end().size(), 1u) << "a missing sheet is one warning";
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->frame_size, 64);
    EXPECT_EQ(fx->row, 3);
    EXPECT_DOUBLE_EQ(fx->size, 0.45);
    EXPECT_DOUBLE_EQ(fx->fps, 24.0);
    EXPECT_EQ(AnimFx::spawn_pack(level, {}, "230", "shadow")->row, AnimFx::NONE_ROW);
}

TEST_F(EffectsTest, DrawnEffectsLiveTheirTimeAndRemoveThemselves) {
    Fx* text = Fx::spawn_text(level, {0, 0}, "Defendeu!", Color(1, 0.8, 0.2));
    Fx::spawn_puff(level, {0, 0});
    Fx::spawn_sparks(level, {0, 0}, Color::white());
    EXPECT_EQ(text->text, "Defendeu!");
    EXPECT_EQ(text->z_index, Fx::Z);
    // The frames add up to 0.2, 0.4 and 0.71 s: the sparks are gone by the first, the puff by the
    // second and the text by the third.
    frame(0.2);
    EXPECT_LT(text->position.y, 0.0) << "floating text rises";
    EXPECT_EQ(count<Fx>(), 2) << "sparks live 0.18 s";
    frame(0.2);
    EXPECT_EQ(count<Fx>(), 1) << "the puff lives 0.3 s";
    frame(0.31);
    EXPECT_EQ(count<Fx>(), 0);
    EXPECT_EQ(Fx::spawn_puff(nullptr, {0, 0}), nullptr);
}

TEST_F(EffectsTest, AnOrbWhoseTargetIsRemovedVanishesWithoutAText) {
    Node* hero = level->make_child<Node>("hero");
    hero->position = {200, 0};
    VampireOrb::spawn(level, {0, 0}, hero, 3);
    frame(1.0 / 60);
    ASSERT_EQ(count<VampireOrb>(), 1);
    hero->queue_free();
    // The first frame removes the hero at its end, so the orb may not notice until the second.
    frame(1.0 / 60);
    frame(1.0 / 60);
    EXPECT_EQ(count<VampireOrb>(), 0);
    EXPECT_EQ(count<Fx>(), 0);
    EXPECT_EQ(count<AnimFx>(), 0);
}

TEST_F(EffectsTest, AnOrbFliesToItsTargetAndShowsTheHealThere) {
    Node* hero = level->make_child<Node>("hero");
    hero->position = {60, 0};
    VampireOrb* orb = VampireOrb::spawn(level, {0, 0}, hero, 7);
    EXPECT_DOUBLE_EQ(orb->velocity.y, -90.0) << "it pops upward first";
    // Stops as soon as the orb is gone, because the text and the flash it leaves behind are
    // short-lived and would be missed by a longer run.
    for (int i = 0; i < 90 && count<VampireOrb>() > 0; ++i) frame(1.0 / 60);
    ASSERT_EQ(count<VampireOrb>(), 0);
    ASSERT_EQ(count<Fx>(), 1);
    ASSERT_EQ(count<AnimFx>(), 1);
    for (auto& c : level->children()) {
        if (auto* fx = dynamic_cast<Fx*>(c.get())) {
            EXPECT_EQ(fx->text, "+7");
            EXPECT_NEAR(fx->position.x, 60.0, 0.01);
        }
        if (auto* pack = dynamic_cast<AnimFx*>(c.get())) {
            // The vampiric row; that the heal is also 7 is a coincidence.
            EXPECT_EQ(pack->row, 7);
        }
    }
}

TEST_F(EffectsTest, AnOrbThatNeverArrivesIsGoneAfterItsLife) {
    Node* hero = level->make_child<Node>("hero");
    hero->position = {100000, 0};
    VampireOrb::spawn(level, {0, 0}, hero, 1);
    // 100 frames are about 1.67 s, far too short to cover 100000 px, so the orb can only end by
    // age, and then no heal is shown.
    for (int i = 0; i < 100; ++i) frame(1.0 / 60);
    EXPECT_EQ(count<VampireOrb>(), 0);
    EXPECT_EQ(count<Fx>(), 0);
}

TEST_F(EffectsTest, TextsOfOneMomentStackInsteadOfCoveringEachOther) {
    // The key's pick-up: its name, its buff and two coins, all started on one spot.
    Fx* key = Fx::spawn_text(level, {100, 50}, "chave!");
    Fx* buff = Fx::spawn_text(level, {100, 50}, "Pressa! +35% velocidade");
    Fx* coin = Fx::spawn_text(level, {102, 47}, "+3");
    Fx* far = Fx::spawn_text(level, {140, 50}, "+1");
    EXPECT_EQ(key->position, Vec2(100, 50));
    EXPECT_EQ(buff->position, Vec2(100, 41));
    // At y 47 the coin would cover the key's text at 50, and 9 px above that it would cover the
    // buff at 41, so it goes up to 32. Only y changes; the text 40 px to the side is left alone.
    EXPECT_EQ(coin->position, Vec2(102, 32));
    EXPECT_EQ(far->position, Vec2(140, 50));
    // Once they are gone the spot is free again.
    for (int i = 0; i < 60; ++i) frame(1.0 / 60);
    EXPECT_EQ(Fx::spawn_text(level, {100, 50}, "+2 vida")->position, Vec2(100, 50));
}

TEST(AnimFxSheets, WarmingEndsWhenTheSheetsAreMissing) {
    TempDir empty("no-assets");
    // The asset root and the texture cache are shared by the whole program. The cache is emptied
    // before the run so that sheets loaded earlier don't count as present, and again afterwards so
    // that the failed lookups don't reach later tests.
    std::string saved = Paths::asset_root();
    Paths::set_asset_root(empty.path());
    Textures::clear();
    log_capture_begin();
    // Counts the calls that returned true; the cap of 1000 ends the loop should warming never
    // finish.
    int calls = 0;
    while (AnimFx::warm_next(nullptr) && calls < 1000) ++calls;
    log_capture_end();
    EXPECT_EQ(calls, static_cast<int>(AnimFx::PACK_IDS.size()));  // each missing sheet tried once
    EXPECT_FALSE(AnimFx::warm_next(nullptr));
    Textures::clear();
    Paths::set_asset_root(saved);
}
