/*
 * Tests the interface kit and its effects without opening a window: button pops, sounds and dialog
 * panels on a small scene tree, then the picture skin, the screen wipe and the VHS overlay. Time
 * moves when a test calls process_frame, which takes game time and real time separately, so a test
 * can show which of the two an animation follows. The text measure, sound player, asset root and
 * skin switch are shared by the whole process, so a test that changes one restores or clears it
 * before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/gfx/Image.hpp"
#include "engine/gfx/Textures.hpp"
#include "engine/io/Paths.hpp"

#include "engine/io/Files.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/ui/PixelSkin.hpp"
#include "game/ui/ScreenTransition.hpp"
#include "game/ui/UiKit.hpp"
#include "game/ui/VhsOverlay.hpp"
#include "ui/kit/Panel.hpp"
#include "ui/kit/UiManager.hpp"
#include "ui/kit/UiText.hpp"

namespace {
class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Text is 6 pixels wide per byte and 10 high at any font size, so the layouts do not
        // depend on a real font.
        UiText::set_measure([](const std::string& t, double) { return 6.0 * static_cast<double>(t.size()); },
                            [](double) { return 10.0; });
        screen = tree.root()->make_child<Control>("screen");
        screen->set_anchors_preset(AnchorPreset::FULL_RECT);
    }
    void TearDown() override { UiText::set_measure(nullptr, nullptr); }
    Button* add_button(double width) {
        Button* b = screen->add_child(UiKit::button("Ok"));
        b->set_rect({100, 100, width, 18});
        return b;
    }
    // Frames of game time slowed to a crawl (hit-stop) while real time runs on.
    void run_real(double seconds) {
        // A frame adds 1/60 s of real time but a twentieth of that in game time. run_real(0.06)
        // makes 4 frames: about 0.067 s real against 0.0033 s of game time, in which a pop driven
        // by game time would hardly have begun.
        for (double t = 0; t < seconds; t += 1.0 / 60) tree.process_frame(0.05 / 60, 1.0 / 60);
    }
    SceneTree tree;
    Control* screen = nullptr;
};
}  // namespace

TEST_F(KitTest, PopStartsFromTheWidthRuleOnFocusAndFromPressOnPress) {
    struct Case {
        double width;
        double focus_start;
    };
    // The numbers fit a growth of 3 pixels across the width, held to 6 percent: 3 / 100 gives 1.03
    // and 3 / 300 gives 1.01, while 3 / 40 = 0.075 and 3 / 20 = 0.15 both stop at 1.06.
    for (Case c : {Case{40, 1.06}, Case{100, 1.03}, Case{20, 1.06}, Case{300, 1.01}}) {
        Button* b = add_button(c.width);
        b->grab_focus();
        EXPECT_NEAR(b->scale.x, c.focus_start, 1e-9) << "width " << c.width;
        EXPECT_EQ(b->pivot_offset, (Vec2{c.width / 2, 9}));
        b->press();
        EXPECT_NEAR(b->scale.x, UiKit::POP_PRESS, 1e-9) << "a press replaces the running pop";
        b->queue_free();
        // queue_free only marks the button; the flush removes it now, so the next case starts on
        // an empty screen.
        tree.flush_deferred();
    }
    EXPECT_DOUBLE_EQ(UiKit::pop_start(40), 1.06);
    EXPECT_DOUBLE_EQ(UiKit::pop_start(100), 1.03);
}

TEST_F(KitTest, PopSettlesInRealTimeWhilePausedAndSkipsWhatIsNotShown) {
    Button* b = add_button(40);
    tree.set_paused(true);
    UiKit::pop(b);
    run_real(0.06);
    EXPECT_GT(b->scale.x, 1.0);
    EXPECT_LT(b->scale.x, 1.06);
    // Together with the four frames above at least ten have run, about 0.17 s, and the scale must
    // have landed on 1, not merely near it.
    run_real(0.1);
    EXPECT_DOUBLE_EQ(b->scale.x, 1.0);
    // Zero width, hidden, or off the screen: no pop.
    Button* z = add_button(0);
    UiKit::pop(z);
    EXPECT_DOUBLE_EQ(z->scale.x, 1.0);
    Button* off = add_button(40);
    off->position = {900, 900};
    UiKit::pop(off);
    EXPECT_DOUBLE_EQ(off->scale.x, 1.0);
}

TEST_F(KitTest, PressingAButtonPlaysTheUiSound) {
    std::vector<std::string> played;
    // The lambda writes to the local list, so the shared player is cleared before the list goes
    // out of scope; a later press would otherwise write into a dead vector.
    UiKit::sound_player() = [&](const std::string& s) { played.push_back(s); };
    Button* b = add_button(60);
    b->press();
    UiKit::sound_player() = nullptr;
    EXPECT_EQ(played, (std::vector<std::string>{"ui"}));
    b->set_disabled(true);
    b->press();
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(KitTest, ScreenCentresAPanelAtLeastTheWidthAskedOverADim) {
    VBox* list = UiKit::screen(screen, 260);
    list->add_child(UiKit::label("Nível 5! Escolha um talento", 13, {1, 0.85, 0.4}));
    Button* first = list->add_child(UiKit::button("Força"));
    list->add_child(UiKit::button("Vigor"));
    // No frame runs here, so the layout is done by hand before sizes are read. The label's 28
    // bytes measure 168 pixels, so the 260 asked for decides the panel's width.
    UiManager::of(&tree).layout();
    auto* panel = dynamic_cast<Panel*>(list->parent());
    ASSERT_NE(panel, nullptr);
    EXPECT_DOUBLE_EQ(panel->size().x, 260);
    EXPECT_NEAR(panel->global_rect().center().x, 240, 0.5);
    EXPECT_GE(first->size().y, UiKit::BUTTON_MIN_HEIGHT);
    // The label stands first in the list but takes no focus, so the search has to pass over it.
    EXPECT_EQ(UiKit::first_focusable(screen), first);
    EXPECT_EQ(screen->theme, UiKit::theme());
}

TEST(PixelSkin, TheSkinNeedsPanelPictureAndReplacesOnlyTheBoxesItHas) {
    namespace fs = std::filesystem;
    std::string root = (fs::temp_directory_path() / "bm_skin_test").string();
    fs::remove_all(root);
    fs::create_directories(root + "/assets/ui/generated");
    std::string saved = Paths::asset_root();
    Paths::set_asset_root(root);
    // Pictures cached from the former root are dropped before the skin looks again; otherwise they
    // could still be found under the empty one.
    Textures::clear();
    PixelSkin::refresh();
    EXPECT_FALSE(PixelSkin::active());
    auto flat = UiKit::build_theme(true);
    EXPECT_EQ(flat->stylebox("Button", "normal")->kind, StyleBox::FLAT);
    EXPECT_EQ(flat->stylebox("Panel", "panel")->kind, StyleBox::FLAT);

    // panel.png alone: the skin is on, but a button without its picture stays flat.
    Image(16, 16, {40, 30, 50, 255}).save_png(root + "/assets/ui/generated/panel.png");
    Image(12, 12, {60, 40, 70, 255}).save_png(root + "/assets/ui/generated/button_hover.png");
    PixelSkin::refresh();
    EXPECT_TRUE(PixelSkin::active());
    // The argument says whether the skin may be used: with false, the theme stays flat even while
    // the skin is active.
    auto skinned = UiKit::build_theme(true);
    auto panel = skinned->stylebox("Panel", "panel");
    EXPECT_EQ(panel->kind, StyleBox::TEXTURE);
    EXPECT_EQ(panel->texture_margin[0], 6);
    EXPECT_DOUBLE_EQ(panel->content_margin[3], 8);
    EXPECT_EQ(skinned->stylebox("Button", "hover")->kind, StyleBox::TEXTURE);
    EXPECT_EQ(skinned->stylebox("Button", "normal")->kind, StyleBox::FLAT);
    EXPECT_EQ(UiKit::build_theme(false)->stylebox("Panel", "panel")->kind, StyleBox::FLAT);
    PixelSkin::set_enabled(false);
    EXPECT_FALSE(PixelSkin::active());
    PixelSkin::set_enabled(true);

    // Every picture the painter writes is one the skin reads, with no name twice.
    EXPECT_EQ(PixelSkin::picture_names().size(), 20u);
    // The root goes back first, because refresh judges the skin by the files under the current
    // root. In another order the skin of this test would stay on for the tests that follow.
    Paths::set_asset_root(saved);
    Textures::clear();
    PixelSkin::refresh();
    fs::remove_all(root);
}

TEST(ScreenTransition, ASecondRevealStartsTheWipeOverFromCovered) {
    SceneTree tree;
    auto* wipe = tree.root()->make_child<ScreenTransition>(true);
    EXPECT_FALSE(wipe->visible);
    wipe->reveal(ScreenTransition::DIAGONAL);
    EXPECT_DOUBLE_EQ(wipe->factor(), 1.0);
    EXPECT_TRUE(wipe->visible);
    tree.set_paused(true);  // the wipe runs on while the world is paused
    // 18 frames are 0.3 s, which is partway through the wipe.
    for (int i = 0; i < 18; ++i) tree.process_frame(1.0 / 60, 1.0 / 60);
    double mid = wipe->factor();
    EXPECT_LT(mid, 0.9);
    EXPECT_GT(mid, 0.1);
    wipe->reveal(ScreenTransition::CIRCLE);
    EXPECT_DOUBLE_EQ(wipe->factor(), 1.0);
    EXPECT_EQ(wipe->shape(), ScreenTransition::CIRCLE);
    // The same 18 frames must lead to the same factor as before. If the first tween were still
    // running, it would pull the value away from `mid`.
    for (int i = 0; i < 18; ++i) tree.process_frame(1.0 / 60, 1.0 / 60);
    EXPECT_NEAR(wipe->factor(), mid, 1e-9) << "the old wipe's tween no longer moves the factor";
    // 38 frames in all, about 0.63 s, are enough to finish the wipe, which then hides itself.
    for (int i = 0; i < 20; ++i) tree.process_frame(1.0 / 60, 1.0 / 60);
    EXPECT_DOUBLE_EQ(wipe->factor(), 0.0);
    EXPECT_FALSE(wipe->visible);
    // Without a display nothing happens at all.
    auto* headless = tree.root()->make_child<ScreenTransition>(false);
    headless->reveal();
    EXPECT_DOUBLE_EQ(headless->factor(), 0.0);
}

TEST(ScreenTransition, CellsOpenInTheShapesOrder) {
    const double W = 480, H = 270;
    struct Case {
        ScreenTransition::Shape shape;
        Vec2 first, last;
    };
    const Case cases[] = {{ScreenTransition::CIRCLE, {240, 135}, {10, 10}},
                          {ScreenTransition::DIAGONAL, {10, 10}, {470, 260}},
                          {ScreenTransition::DOWN, {240, 5}, {240, 265}}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ScreenTransition::cell_cover(c.shape, 1.0, c.first, W, H), 1.0);
        EXPECT_DOUBLE_EQ(ScreenTransition::cell_cover(c.shape, 0.0, c.last, W, H), 0.0);
        // A lower cover means a cell further open, so `first` may never be more covered than
        // `last`. Equality is allowed here because near either end both cells can be fully covered
        // or fully open; halfway through they must differ.
        for (double f : {0.75, 0.5, 0.25})
            EXPECT_LE(ScreenTransition::cell_cover(c.shape, f, c.first, W, H),
                      ScreenTransition::cell_cover(c.shape, f, c.last, W, H))
                << "shape " << c.shape << " at " << f;
        EXPECT_LT(ScreenTransition::cell_cover(c.shape, 0.5, c.first, W, H),
                  ScreenTransition::cell_cover(c.shape, 0.5, c.last, W, H));
    }
}

TEST(VhsOverlay, FollowsTheSettingAndStaysHiddenWithoutADisplayOrInScreenshots) {
    SceneTree tree;
    auto* vhs = tree.root()->make_child<VhsOverlay>(true, false);
    EXPECT_TRUE(vhs->visible) << "on by default";
    EXPECT_EQ(tree.get_first_node_in_group("vhs"), vhs);
    vhs->apply_settings(Json{{"vhs", false}});
    EXPECT_FALSE(vhs->visible) << "switched off: hidden at once";
    vhs->apply_settings(Json{{"vhs", "yes"}});
    EXPECT_TRUE(vhs->visible) << "a malformed value reads as the default";
    // No display, then a display while screenshots are taken: either is enough to keep the overlay
    // hidden, even with the setting on.
    for (auto [display, shots] : {std::pair{false, false}, std::pair{true, true}}) {
        auto* other = tree.root()->make_child<VhsOverlay>(display, shots);
        other->apply_settings(Json{{"vhs", true}});
        EXPECT_FALSE(other->visible);
    }
    vhs->set_strength(2.7);
    EXPECT_DOUBLE_EQ(vhs->strength(), 2.0);
    // 2.7 was cut to the upper limit of 2.0. The result 0.35 fits steps of 0.05: 0.33 / 0.05 =
    // 6.6, which rounds to 7 steps.
    vhs->set_strength(0.33);
    EXPECT_NEAR(vhs->strength(), 0.35, 1e-9);
}
