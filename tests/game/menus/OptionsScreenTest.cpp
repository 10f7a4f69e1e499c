/*
 * Drives the options screen of a headless game through its own controls and looks at the outcome
 * in three places: the settings in memory, the profile file and the running game. The
 * parameterized suite takes its cases from the screen's settings table, and the Options fixture
 * gives them a paused dungeon with the screen open over it. Keys go through the SDL event queue,
 * while sliders, buttons and pad state are set directly, with frames run in between so that the
 * game can react. The later tests cover limits, the language change, page resets and the capture
 * of new bindings.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <map>
#include <string>

#include "engine/app/WorldView.hpp"
#include "engine/input/InputCodes.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/services/Audio.hpp"
#include "game/services/InputRouter.hpp"
#include "game/data/Loc.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"
#include "game/ui/BindingButton.hpp"
#include "game/ui/Hud.hpp"
#include "game/ui/OptionsScreen.hpp"
#include "game/ui/VhsOverlay.hpp"
#include "support/HeadlessGame.hpp"
#include "ui/kit/CheckButton.hpp"
#include "ui/kit/Label.hpp"
#include "ui/kit/OptionButton.hpp"
#include "ui/kit/Slider.hpp"
#include "ui/kit/TabContainer.hpp"
#include "ui/kit/UiManager.hpp"
#include "ui/kit/UiText.hpp"

namespace {
using Page = OptionsScreen::Page;
// Both helpers ask Services again on each call: every test here that needs them builds its own
// game, and a kept reference could point into an earlier one.
MetaProgress& meta() { return Services::get()->meta(); }
InputRouter& router() { return Services::get()->input(); }

// The options opened from the pause screen of a running dungeon, so the HUD reads a hero.
struct Options {
    HeadlessGame g;
    // The order matters. The world view is installed first because the zoom and pixel_perfect
    // readers below ask WorldView::current(). The touch setting is written before the hero and the
    // screen are made, so both start with it on. The pause comes before open_options(true), which
    // gives Back a pause screen to return to.
    Options(bool touch_wanted = false) {
        WorldView::install(g.app);
        if (touch_wanted) meta().settings["touch"] = true;
        g.main->new_hero("", "knight");
        g.frames(2);
        g.main->toggle_pause();
        g.frames(1);
        g.main->open_options(true);
        g.frames(2);
    }
    // Null when the current screen is of another type, which lets a test tell closed options from
    // open ones.
    OptionsScreen* screen() const { return dynamic_cast<OptionsScreen*>(g.main->screen()); }
    Control* focus() { return UiManager::of(&g.app.tree()).focus_owner(); }
    const Hud::Readout& hud() const { return g.main->hud()->readout(); }
    // The stored value as the profile file has it now.
    Json saved(const std::string& key) {
        // The file is read afresh on each call instead of asking the settings in memory; that is
        // what shows a change was already written, without closing the screen or the game first.
        Json p = Services::get()->save().read_json(SaveManager::PROFILE_FILE);
        return p["settings"][key];
    }
    // Press and release go out as two events with a frame after each, so a handler that acts on
    // either of them has had its turn when this returns. The code is an SDL scancode, and the
    // tests pass the same Key values to InputBinding::key.
    void key(int scancode) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
            SDL_PushEvent(&e);
            g.frames(1);
        }
    }
};

// What each setting changes in the running game, read where its readers read it.
Json live(Options& o, const std::string& key) {
    // A key without a reader gives a null Json, which the settings test rejects, so a new row in
    // the settings table needs an entry here too. The map is built once and shared by the tests;
    // the readers capture nothing and get the current Options as an argument, so no pointer to an
    // earlier game stays in it.
    static const std::map<std::string, std::function<Json(Options&)>> readers = {
        {"lang", [](Options&) { return Json(Services::get()->loc().lang()); }},
        {"auto_aim", [](Options&) { return Json(meta().setting_on("auto_aim")); }},  // the hero, each step
        {"touch", [](Options&) { return Json(router().touch_enabled); }},
        {"fullscreen", [](Options&) { return Json(meta().setting_on("fullscreen")); }},  // no window headless
        {"pixel_perfect", [](Options&) { return Json(WorldView::current()->pixel_perfect()); }},
        {"vsync", [](Options&) { return Json(meta().setting_on("vsync")); }},  // no window headless
        {"zoom", [](Options&) { return Json(WorldView::current()->camera().zoom); }},
        {"shake", [](Options&) { return Json(meta().setting_on("shake")); }},      // the hero, at every blow
        {"hitstop", [](Options&) { return Json(meta().setting_on("hitstop")); }},  // the hit-stop, at every blow
        {"vhs",
         [](Options& o) {
             // A missing overlay gives a null pointer and counts as off, instead of stopping the
             // test here.
             auto* v = dynamic_cast<VhsOverlay*>(o.g.app.tree().get_first_node_in_group(VhsOverlay::TAG));
             return Json(v && v->enabled());
         }},
        {"show_fps", [](Options& o) { return Json(!o.hud().fps_text.empty()); }},
        {"hud_scale", [](Options& o) { return Json(o.hud().scale); }},
        {"hud_opacity", [](Options& o) { return Json(o.hud().opacity); }},
        {"hud_margin", [](Options& o) { return Json(o.hud().margin.x / 480.0); }},
        {"hud_backing", [](Options& o) { return Json(o.hud().backing); }},
        {"pad_hints", [](Options& o) { return Json(!o.hud().pad_rows.empty()); }},
        // For the touch buttons, which are not built yet: stored and clamped only.
        {"touch_scale", [](Options&) { return Json(meta().setting_in("touch_scale", MetaProgress::TOUCH_SCALE)); }},
        {"touch_opacity", [](Options&) { return Json(meta().setting_in("touch_opacity", MetaProgress::TOUCH_OPACITY)); }},
        {"volume", [](Options&) { return Json(Services::get()->audio().volume); }},
        {"music", [](Options&) { return Json(Services::get()->audio().music_volume()); }},
    };
    auto it = readers.find(key);
    return it == readers.end() ? Json() : it->second(o);
}

// Booleans are not numbers to Json, so they take the exact comparison below. Numbers must match to
// 1e-9 in memory and in the file, but the live value may be 0.011 off, because the game can hold
// it in another unit: the HUD margin, for one, is read back from canvas pixels, where one pixel of
// 480 is about 0.002.
void expect_value(Options& o, const std::string& key, const Json& want) {
    SCOPED_TRACE(key + " = " + want.dump());
    if (want.is_number()) {
        EXPECT_NEAR(meta().settings[key].get<double>(), want.get<double>(), 1e-9) << "stored";
        EXPECT_NEAR(o.saved(key).get<double>(), want.get<double>(), 1e-9) << "saved";
        EXPECT_NEAR(live(o, key).get<double>(), want.get<double>(), 0.011) << "applied";
    } else {
        EXPECT_EQ(meta().settings[key], want) << "stored";
        EXPECT_EQ(o.saved(key), want) << "saved";
        EXPECT_EQ(live(o, key), want) << "applied";
    }
}
}  // namespace

class OptionsSetting : public ::testing::TestWithParam<std::string> {};

// Every setting of the table, driven through its own control: each change is stored, written
// to the profile at once and in effect in the running game, and a slider cannot leave the
// setting's limits.
TEST_P(OptionsSetting, IsStoredSavedAndAppliedWithinItsLimits) {
    const OptionsScreen::Setting* s = OptionsScreen::find(GetParam());
    ASSERT_NE(s, nullptr);
    // A setting marked as shown for touch gets a game with touch already on, so that its control
    // can be expected on the page.
    Options o(s->shown == OptionsScreen::Shown::TOUCH);
    // The pad_hints reader looks for pad rows in the HUD, so a pad has to be connected before the
    // setting can show an effect.
    if (GetParam() == "pad_hints") router().input().add_virtual_pad("Pad");
    ASSERT_NE(o.screen(), nullptr);
    ASSERT_FALSE(live(o, s->key).is_null()) << "every setting says how it is applied";
    o.screen()->show_page(s->page);
    o.g.frames(1);
    switch (s->kind) {
        case OptionsScreen::Kind::CHECK:
            // Two rounds flip the box away from its starting state and back, so both values are
            // covered whatever the default is.
            for (int round = 0; round < 2; ++round) {
                auto* check = dynamic_cast<CheckButton*>(o.screen()->control(s->key));
                ASSERT_NE(check, nullptr);
                bool now = !check->button_pressed();
                check->press();
                o.g.frames(3);
                expect_value(o, s->key, now);
            }
            break;
        case OptionsScreen::Kind::SCALE:
            // One press is expected to move to the other choice, so true followed by false relies
            // on pixel_perfect being off at the start. If that default changed, the order here
            // would have to change with it.
            for (bool perfect : {true, false}) {
                auto* choice = dynamic_cast<OptionButton*>(o.screen()->control(s->key));
                ASSERT_NE(choice, nullptr);
                choice->press();
                o.g.frames(1);
                expect_value(o, s->key, perfect);
            }
            break;
        case OptionsScreen::Kind::ZOOM:
        case OptionsScreen::Kind::VOLUME:
        case OptionsScreen::Kind::RANGE: {
            auto* slider = dynamic_cast<Slider*>(o.screen()->control(s->key));
            ASSERT_NE(slider, nullptr);
            // Both huge values lie far outside the track. The slider has to hold them at its ends,
            // so what is stored must be exactly the highest and then the lowest limit.
            slider->set_value(1e6);
            o.g.frames(2);
            expect_value(o, s->key, s->limits.highest);
            slider->set_value(-1e6);
            o.g.frames(2);
            expect_value(o, s->key, s->limits.lowest);
            // One step up from the bottom: 1 % for the margin, 5 % (or 0.05 of zoom) elsewhere.
            slider->set_value(slider->value() + 0.4);
            slider->set_value(slider->min_value + slider->step);
            o.g.frames(2);
            // Position 5 of the zoom is 1.0 + 0.05 x 1.5 = 1.075, halfway between two steps of
            // 0.05, so the expected value is taken from zoom_for_position instead of being added
            // up. Elsewhere the upper limit picks the step: the margin ends at 0.08 and moves by
            // 0.01, while hud_scale starts at 0.75 and must read 0.80.
            double want = s->kind == OptionsScreen::Kind::ZOOM ? OptionsScreen::zoom_for_position(5)
                                                               : s->limits.lowest + (s->limits.highest <= 0.2 ? 0.01 : 0.05);
            expect_value(o, s->key, want);
            break;
        }
        case OptionsScreen::Kind::LANGUAGE: break;  // rebuilds the screen: a test of its own below
    }
}

// The cases come from the table itself, so a new setting is tested without being listed here. Its
// key becomes the test's name and therefore has to be unique and made of letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Table, OptionsSetting, ::testing::ValuesIn([] {
                             std::vector<std::string> keys;
                             for (const auto& s : OptionsScreen::SETTINGS)
                                 if (s.kind != OptionsScreen::Kind::LANGUAGE) keys.push_back(s.key);
                             return keys;
                         }()),
                         [](const auto& info) { return info.param; });

// The values are written before the screen opens, since the sliders pick them up then. A margin of
// 0.2 is held to 0.08 and shown as 8, a scale of 0.1 is raised to 0.75 and shown as 75. The zoom
// of 3.0 is held to 2.5, and its 100 is a position on the track, not a percentage of zoom.
TEST(Options, SlidersStartFromTheStoredValueClampedIntoItsLimits) {
    HeadlessGame g;
    meta().settings["hud_margin"] = 0.2;
    meta().settings["hud_scale"] = 0.1;
    meta().settings["zoom"] = 3.0;
    meta().settings["volume"] = "loud";
    g.main->open_options(false);
    g.frames(2);
    auto* o = dynamic_cast<OptionsScreen*>(g.main->screen());
    ASSERT_NE(o, nullptr);
    EXPECT_DOUBLE_EQ(dynamic_cast<Slider*>(o->control("hud_margin"))->value(), 8);
    EXPECT_DOUBLE_EQ(dynamic_cast<Slider*>(o->control("hud_scale"))->value(), 75);
    EXPECT_DOUBLE_EQ(dynamic_cast<Slider*>(o->control("zoom"))->value(), 100);
    EXPECT_DOUBLE_EQ(dynamic_cast<Slider*>(o->control("volume"))->value(), 80) << "a wrong kind reads as the default";
    EXPECT_EQ(o->value_label("hud_margin")->text, "8%");
    EXPECT_DOUBLE_EQ(dynamic_cast<Slider*>(o->control("hud_margin"))->step, 1);
    EXPECT_DOUBLE_EQ(dynamic_cast<Slider*>(o->control("hud_scale"))->step, 5);
}

TEST(Options, TheZoomSliderRunsFromOneToTwoAndAHalf) {
    EXPECT_DOUBLE_EQ(OptionsScreen::zoom_for_position(0), 1.0);
    EXPECT_DOUBLE_EQ(OptionsScreen::zoom_for_position(100), 2.5);
    EXPECT_NEAR(OptionsScreen::zoom_for_position(35), 1.5, 1e-9);  // 1.525, to a step of 0.05
    // 1.75 lies 0.75 above the bottom, which is half of the 1.5 between 1.0 and 2.5, hence
    // position 50.
    EXPECT_DOUBLE_EQ(OptionsScreen::position_for_zoom(1.75), 50);
}

TEST(Options, ChangingTheLanguageRebuildsTheScreenInItAndKeepsTheFocusOnTheChoice) {
    HeadlessGame g;
    // The title is shown first so that Back, at the end, has a screen to return to whose language
    // can be checked.
    g.main->show_title();
    g.frames(2);
    g.main->open_options(false);
    g.frames(2);
    auto* o = dynamic_cast<OptionsScreen*>(g.main->screen());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(UiManager::of(&g.app.tree()).focus_owner(), o->tabs()->tab_bar()) << "the tab bar has the focus first";
    auto* choice = dynamic_cast<OptionButton*>(o->control("lang"));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->shown_text(choice->text), "Português (Brasil)");
    choice->grab_focus();
    // The action is handed straight to the control, which leaves key handling out of the test; one
    // step to the right of Portuguese is en_US.
    choice->_gui_action(UiAction::RIGHT);
    g.frames(2);
    EXPECT_EQ(g.main->screen(), o) << "rebuilt, not reopened";
    // The control is looked up again, because the rebuild may have replaced the one in choice. The
    // screen itself must still be the same object.
    EXPECT_EQ(UiManager::of(&g.app.tree()).focus_owner(), o->control("lang"));
    EXPECT_EQ(Services::get()->loc().lang(), "en_US");
    EXPECT_EQ(meta().settings["lang"], "en_US");
    EXPECT_EQ(o->tabs()->tab_bar()->shown_text(o->tabs()->tab_bar()->tab_title(1)), "Graphics");
    auto* pad_button = o->binding_button("pad", "move_up");
    EXPECT_EQ(pad_button->text, "D-pad up");
    // Back to the title, which is in English now.
    o->back.emit();
    g.frames(2);
    EXPECT_EQ(g.screen(), "title");
    EXPECT_EQ(UiText::tr("Opções"), "Options");
}

TEST(Options, TheInterfaceResetRestoresItsDefaultsAndFocusesTheResetButton) {
    Options o;
    meta().settings["hud_scale"] = 1.4;
    meta().settings["hud_backing"] = true;
    // The volume changes in memory alone, so finding 0.25 in the file below shows that the reset
    // saves the settings of other pages as they stand and does not restore them.
    meta().settings["volume"] = 0.25;
    o.screen()->show_page(Page::INTERFACE);
    o.screen()->reset_button(Page::INTERFACE)->press();
    o.g.frames(2);
    EXPECT_EQ(o.saved("hud_scale"), 1.0);
    EXPECT_EQ(o.saved("hud_backing"), false);
    EXPECT_EQ(o.saved("volume"), 0.25) << "only the interface page's settings";
    EXPECT_EQ(o.screen()->current_page(), Page::INTERFACE);
    EXPECT_EQ(o.focus(), o.screen()->reset_button(Page::INTERFACE));
}

TEST(Options, BackFromThePauseReturnsToThePauseScreen) {
    Options o;
    o.screen()->back.emit();
    o.g.frames(2);
    EXPECT_EQ(o.g.screen(), "pause");
    EXPECT_TRUE(o.g.main->world_paused());
}

TEST(Rebinding, TheNextKeyIsBoundAndAKeyOfAnotherActionIsSharedNotSwapped) {
    Options o;
    o.screen()->show_page(Page::KEYBOARD);
    BindingButton* jump = o.screen()->binding_button("key", "jump");
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->text, "Space");
    // Pressing the button starts the capture and binds nothing yet: until a key arrives the button
    // shows a prompt and no glyph.
    jump->press();
    o.g.frames(1);
    EXPECT_TRUE(o.screen()->is_capturing());
    EXPECT_EQ(jump->text, "aperte...");
    EXPECT_EQ(jump->glyph, nullptr);
    o.key(Key::K);  // the heavy attack's key
    EXPECT_FALSE(o.screen()->is_capturing());
    EXPECT_EQ(router().key_for("jump"), Key::K);
    EXPECT_EQ(router().key_for("attack_heavy"), Key::K);
    // The input map is asked as well as key_for, because the new key must arrive there and Space
    // must leave it, while the heavy attack keeps K.
    EXPECT_TRUE(router().map().is_bound("jump", InputBinding::key(Key::K)));
    EXPECT_TRUE(router().map().is_bound("attack_heavy", InputBinding::key(Key::K)));
    EXPECT_FALSE(router().map().is_bound("jump", InputBinding::key(Key::SPACE)));
    EXPECT_EQ(o.saved("bindings")["jump"]["key"], Key::K);
    BindingButton* again = o.screen()->binding_button("key", "jump");
    EXPECT_EQ(again->text, "K");
    EXPECT_EQ(o.focus(), again) << "the focus goes back to the button that started it";
    EXPECT_EQ(o.g.screen(), "options") << "the key acted on nothing else";
}

TEST(Rebinding, EscapeCancelsTheCaptureAndNeitherClosesTheScreenNorBindsEscape) {
    Options o;
    o.screen()->show_page(Page::KEYBOARD);
    o.screen()->binding_button("key", "dodge")->press();
    o.g.frames(1);
    // During a capture Escape has to be used up as the cancel. If the same press also reached the
    // screen, the options would close; if it counted as an answer, dodge would lose L.
    o.key(Key::ESCAPE);
    EXPECT_FALSE(o.screen() == nullptr) << "the options are still open";
    ASSERT_EQ(o.g.screen(), "options");
    EXPECT_FALSE(o.screen()->is_capturing());
    EXPECT_EQ(router().key_for("dodge"), Key::L);
    EXPECT_EQ(o.screen()->binding_button("key", "dodge")->text, "L");
    EXPECT_TRUE(o.g.main->world_paused());
}

TEST(Rebinding, ThePadPageTakesOnlyPadButtonsAndResetsOnlyThem) {
    Options o;
    int pad = router().input().add_virtual_pad("Pad");
    o.screen()->show_page(Page::PAD);
    o.screen()->binding_button("pad", "potion")->press();
    o.g.frames(1);
    o.key(Key::J);
    EXPECT_TRUE(o.screen()->is_capturing()) << "a key is no answer on the pad page";
    // The stick is held at full deflection for two frames and then centred, so a capture that took
    // an axis for a button would have ended by now.
    router().input().set_pad_axis(pad, PadAxis::LEFT_X, 1.0);
    o.g.frames(2);
    router().input().set_pad_axis(pad, PadAxis::LEFT_X, 0.0);
    EXPECT_TRUE(o.screen()->is_capturing()) << "nor is the stick";
    EXPECT_EQ(router().key_for("attack_light"), Key::J) << "and the key was bound nowhere";
    router().input().set_pad_button(pad, PadButton::Y, true);
    o.g.frames(1);
    router().input().set_pad_button(pad, PadButton::Y, false);
    o.g.frames(1);
    EXPECT_FALSE(o.screen()->is_capturing());
    EXPECT_EQ(router().pad_for("potion"), PadButton::Y);
    EXPECT_EQ(o.g.screen(), "options");
    // A changed key stands beside the changed pad button, so that the reset can be seen to restore
    // the left shoulder for the potion and leave U alone.
    router().set_binding("jump", "key", Key::U);
    o.screen()->reset_button(Page::PAD)->press();
    EXPECT_EQ(router().pad_for("potion"), PadButton::LEFT_SHOULDER);
    EXPECT_EQ(router().key_for("jump"), Key::U) << "the keyboard bindings stay";
}

TEST(Rebinding, WhileCapturingThePauseKeyAndTheMenuKeysAreLeftToTheCapture) {
    Options o;
    // The pad page is used because a key is no answer there. On the keyboard page DOWN would be
    // bound and the capture would be over before TAB came.
    o.screen()->show_page(Page::PAD);
    o.screen()->binding_button("pad", "jump")->press();
    o.g.frames(1);
    Control* before = o.focus();
    o.key(Key::DOWN);
    o.key(Key::TAB);  // also a pause key
    EXPECT_EQ(o.g.screen(), "options");
    EXPECT_TRUE(o.screen()->is_capturing());
    EXPECT_EQ(o.focus(), before);
    // This call goes past the key handling, so toggle_pause itself has to refuse while the capture
    // runs.
    o.g.main->toggle_pause();
    EXPECT_EQ(o.g.screen(), "options") << "pause waits for the capture";
}
