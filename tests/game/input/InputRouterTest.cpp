/*
 * Drives the input router without real devices: hand-made SDL key events, virtual pads and direct
 * presses go in, and actions, bindings, hints and hold times are read back. Edges such as
 * just_pressed belong to one fixed step, so they are read between begin_step and end_step.
 * Rebindings live in a JSON object owned by the fixture, which the router reaches through
 * callbacks and lays over its defaults when apply_bindings runs.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Log.hpp"
#include "game/services/InputRouter.hpp"

namespace {
// Fills in just the type and scancode and hands the event straight to the input state, not through
// SDL's own queue. The change shows in actions only after the next begin_step.
void key(InputRouter& r, int scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    r.input().handle_event(e);
}

// One fixed step: latch, read, end.
template <typename F>
void step(InputRouter& r, F read) {
    // begin_step has to come before the read, because it turns the events gathered so far into the
    // pressed and released edges of this step.
    r.map().begin_step();
    read();
    r.map().end_step();
}

// The callbacks capture this and hand out the address of bindings, so a built Router must stay
// where it is: a copy would still read and save through the first one. apply_bindings comes last,
// since it reads the store that set_store has just attached.
struct Router {
    // Declared before r, so it is destroyed after the router whose store callback points at it.
    Json bindings = Json::object();
    int saves = 0;
    InputRouter r;
    explicit Router(std::vector<std::string> args = {}) {
        r.start(args);
        r.set_store([this]() { return &bindings; }, [this]() { ++saves; });
        r.apply_bindings();
    }
};
}

// 0 and -1 are the answers for an action without a key or a pad button, as the guard row shows.
struct DefaultCase {
    const char* action;
    int key;
    int pad;
};

class DefaultBindings : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultBindings, ShowTheFirstKeyAndPadButton) {
    Router s;
    EXPECT_EQ(s.r.key_for(GetParam().action), GetParam().key);
    EXPECT_EQ(s.r.pad_for(GetParam().action), GetParam().pad);
}

INSTANTIATE_TEST_SUITE_P(Table, DefaultBindings,
                         ::testing::Values(DefaultCase{"move_left", Key::A, PadButton::DPAD_LEFT},
                                           DefaultCase{"move_down", Key::S, PadButton::DPAD_DOWN},
                                           DefaultCase{"jump", Key::SPACE, PadButton::A},
                                           DefaultCase{"attack_light", Key::J, PadButton::X},
                                           DefaultCase{"attack_heavy", Key::K, PadButton::Y},
                                           DefaultCase{"special", Key::E, PadButton::RIGHT_SHOULDER},  // never I
                                           DefaultCase{"dodge", Key::L, PadButton::B},
                                           DefaultCase{"potion", Key::Q, PadButton::LEFT_SHOULDER},
                                           DefaultCase{"pause", Key::ESCAPE, PadButton::START},
                                           DefaultCase{"guard", 0, -1}));

TEST(InputRouter, RebindingAKeyDropsTheSecondDefaultButKeepsStickAndPad) {
    Router s;
    // move_left starts with two keys, A and LEFT. One rebinding replaces both with H, writes H
    // into the store and saves once, while the stick and pad bindings of the same action stay.
    ASSERT_TRUE(s.r.set_binding("move_left", "key", Key::H));
    EXPECT_EQ(s.saves, 1);
    EXPECT_EQ(s.bindings["move_left"]["key"], Key::H);
    auto& map = s.r.map();
    EXPECT_FALSE(map.is_bound("move_left", InputBinding::key(Key::LEFT)));
    EXPECT_FALSE(map.is_bound("move_left", InputBinding::key(Key::A)));
    EXPECT_TRUE(map.is_bound("move_left", InputBinding::key(Key::H)));
    EXPECT_TRUE(map.is_bound("move_left", InputBinding::pad_axis(PadAxis::LEFT_X, -1)));
    EXPECT_TRUE(map.is_bound("move_left", InputBinding::pad_button(PadButton::DPAD_LEFT)));
    EXPECT_EQ(s.r.key_for("move_left"), Key::H);

    // Set before the key reset so that there is a rebinding of the other kind for the reset to
    // leave alone.
    ASSERT_TRUE(s.r.set_binding("jump", "pad", PadButton::Y));
    s.r.reset_bindings("key");
    EXPECT_TRUE(map.is_bound("move_left", InputBinding::key(Key::LEFT)));
    EXPECT_TRUE(map.is_bound("move_left", InputBinding::key(Key::A)));
    EXPECT_EQ(s.r.pad_for("jump"), PadButton::Y);  // the other kind stays
    // An action outside the rebindable ones and an unknown kind of input are both refused with
    // false.
    EXPECT_FALSE(s.r.set_binding("fly", "key", Key::H));
    EXPECT_FALSE(s.r.set_binding("jump", "mouse", 1));
}

TEST(InputRouter, StoredRebindingIsAppliedAtStart) {
    Router s;
    // Changes the object in place. The store callback returns its address, so the next
    // apply_bindings sees the new content without another set_store.
    s.bindings = {{"attack_light", {{"key", Key::U}}}, {"dodge", Json::object()}};
    s.r.apply_bindings();
    key(s.r, Key::U, true);
    step(s.r, [&]() { EXPECT_TRUE(s.r.just_pressed("attack_light")); });
    // J is the default that U replaced. With J down and U up the action must be idle, which shows
    // that the old key is really gone.
    key(s.r, Key::J, true);
    key(s.r, Key::U, false);
    step(s.r, [&]() { EXPECT_FALSE(s.r.is_pressed("attack_light")); });
    EXPECT_EQ(s.r.key_for("dodge"), Key::L);  // an empty entry uses the defaults
}

struct CorruptCase {
    const char* name;
    Json bindings;
    size_t warnings;
};

class CorruptBindings : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptBindings, FallBackToDefaultsWithAWarning) {
    Router s;
    s.bindings = GetParam().bindings;
    // Begun after the fixture has applied its empty store, so the count covers only the damaged
    // bindings.
    log_capture_begin();
    s.r.apply_bindings();
    EXPECT_EQ(log_capture_end().size(), GetParam().warnings);
    // Every default still works, and no other action lost its keys.
    EXPECT_TRUE(s.r.map().is_bound("jump", InputBinding::key(Key::SPACE)));
    EXPECT_TRUE(s.r.map().is_bound("move_left", InputBinding::key(Key::A)));
    EXPECT_TRUE(s.r.map().is_bound("move_left", InputBinding::key(Key::LEFT)));
    EXPECT_EQ(s.r.key_for("move_left"), Key::A);
}

// A store that is no object, an unknown action and a bad code each cost one warning. An entry that
// is no object, such as "jump": 5, is passed over silently, hence the 0 in the last row.
INSTANTIATE_TEST_SUITE_P(Table, CorruptBindings,
                         ::testing::Values(CorruptCase{"list", Json::array({1, 2}), 1},
                                           CorruptCase{"text", "wasd", 1},
                                           CorruptCase{"unknown_action", {{"teleport", {{"key", Key::T}}}}, 1},
                                           CorruptCase{"bad_key", {{"move_left", {{"key", 9999}}}}, 1},
                                           CorruptCase{"key_as_text", {{"move_left", {{"key", "A"}}}}, 1},
                                           CorruptCase{"bad_pad", {{"jump", {{"pad", -3}}}}, 1},
                                           CorruptCase{"entry_not_object", {{"jump", 5}}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Touch alone takes the mouse button off the attack. Mobile turns touch on as well but keeps the
// mouse bindings, so code must not decide about the mouse from touch_enabled alone.
TEST(InputRouter, MouseButtonsFollowTouchNotMobile) {
    Router touch({"--touch"});
    EXPECT_TRUE(touch.r.touch_enabled);
    EXPECT_FALSE(touch.r.map().is_bound("attack_light", InputBinding::mouse(MouseButton::LEFT)));
    Router mobile({"--mobile"});
    EXPECT_TRUE(mobile.r.mobile());
    EXPECT_TRUE(mobile.r.touch_enabled);
    EXPECT_TRUE(mobile.r.map().is_bound("attack_light", InputBinding::mouse(MouseButton::LEFT)));
    EXPECT_TRUE(mobile.r.map().is_bound("special", InputBinding::mouse(MouseButton::MIDDLE)));
}

TEST(InputRouter, StickPressesOnlyBeyondThreshold) {
    Router s;
    int pad = s.r.input().add_virtual_pad("Test Pad");
    // The two values lie just on either side of the press threshold. Past it, strength gives the
    // stick's own 0.31 and is not rescaled to start from zero at the threshold.
    s.r.input().set_pad_axis(pad, PadAxis::LEFT_X, -0.29);
    step(s.r, [&]() { EXPECT_FALSE(s.r.is_pressed("move_left")); });
    s.r.input().set_pad_axis(pad, PadAxis::LEFT_X, -0.31);
    step(s.r, [&]() {
        EXPECT_TRUE(s.r.is_pressed("move_left"));
        EXPECT_NEAR(s.r.strength("move_left"), 0.31, 1e-9);
        EXPECT_FALSE(s.r.is_pressed("move_right"));
    });
}

TEST(InputRouter, VirtualPressIsJustPressedOnce) {
    Router s;
    // guard has no key or pad button by default, so this call is the only source of the press.
    s.r.press("guard");
    int seen = 0;
    // Each true adds 1. The action stays held through all three steps, but only one of them may
    // see the edge.
    for (int i = 0; i < 3; ++i) step(s.r, [&]() { seen += s.r.just_pressed("guard"); });
    EXPECT_EQ(seen, 1);
    s.r.release("guard");
    step(s.r, [&]() { EXPECT_TRUE(s.r.just_released("guard")); });
}

TEST(InputRouter, HeldPadDirectionRepeatsMenuStepsUntilReleased) {
    Router s;
    int pad = s.r.input().add_virtual_pad("Pad");
    s.r.input().set_pad_button(pad, PadButton::DPAD_DOWN, true);
    const double dt = 1.0 / 60;
    std::vector<int> repeat_frames;
    // Each frame adds 1/60 s, the first one included, so after frame f the hold is (f + 1)/60 s.
    // Frame 20 gives 21/60 = 0.35 s, the delay, and the 42 frames end at 0.7 s.
    for (int f = 0; f < 42; ++f) {  // 0.7 s
        s.r.map().begin_frame();
        // the frame_begin hook of the App does this
        s.r.update_repeat(0);  // no time: just to show reading order does not matter
        s.r.update_repeat(dt);
        if (s.r.held_time("ui_down") >= InputRouter::REPEAT_DELAY && repeat_frames.empty()) repeat_frames.push_back(f);
    }
    EXPECT_GT(s.r.held_time("ui_down"), 0.5);
    EXPECT_EQ(repeat_frames.front(), 20);  // the first frame at or after 0.35 s
    s.r.input().set_pad_button(pad, PadButton::DPAD_DOWN, false);
    // No frame and no update_repeat runs between the release and this check, so is_holding must
    // answer from the pad's present state and not from the hold time.
    EXPECT_FALSE(s.r.is_holding("ui_down"));

    // A stick eased back below the threshold stops the repeat without a release.
    s.r.input().set_pad_axis(pad, PadAxis::LEFT_Y, -0.9);
    EXPECT_TRUE(s.r.is_holding("ui_up"));
    s.r.input().set_pad_axis(pad, PadAxis::LEFT_Y, -0.2);
    EXPECT_FALSE(s.r.is_holding("ui_up"));
}

TEST(InputRouter, PadNamesAndHints) {
    Router s;
    EXPECT_EQ(s.r.pad_name(PadButton::LEFT_SHOULDER), "LB");
    EXPECT_EQ(s.r.pad_name(PadButton::DPAD_LEFT), "D-pad esq.");
    // A button without a name of its own falls back to "Botão" and its number.
    EXPECT_EQ(s.r.pad_name(PadButton::PADDLE1), "Botão 16");
    EXPECT_EQ(s.r.hint_for("jump", "Cima"), "Space");
    s.r.input().add_virtual_pad("Pad");
    EXPECT_EQ(s.r.hint_for("jump", "Cima"), "Space / A");
    // The pad is still connected here: touch wins over both key and pad, and the hint becomes the
    // text passed as second argument.
    s.r.touch_enabled = true;
    EXPECT_EQ(s.r.hint_for("jump", "Cima"), "Cima");
}
