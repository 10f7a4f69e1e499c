/*
 * Checks the names shown for bindings and the way device input reaches actions. The name cases run
 * from a table with no device involved. The hot-plug fixture sends a virtual controller's input
 * through SDL's own event queue into Input, while the later tests build SDL events by hand and
 * pass them to handle_event. Where actions are read, an InputMap sits on top of the Input, and its
 * readings are taken after begin_step or begin_frame, so the events have to be delivered before
 * that call.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/input/Input.hpp"
#include "engine/input/InputMap.hpp"
#include "engine/input/InputNames.hpp"

namespace {

struct NameCase {
    InputBinding binding;
    const char* name;
};

class BindingNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(BindingNames, NameTheInputByPosition) {
    EXPECT_EQ(InputNames::binding_name(GetParam().binding), GetParam().name);
}

// Codes without a name fall back to a numbered one: key 0 gives "Key 0" and pad button 42 gives
// "Button 42". An axis name depends on the direction too, so LEFT_Y with -1 reads as up.
INSTANTIATE_TEST_SUITE_P(
    Table, BindingNames,
    ::testing::Values(NameCase{InputBinding::key(Key::SPACE), "Space"}, NameCase{InputBinding::key(Key::J), "J"},
                      NameCase{InputBinding::key(Key::ESCAPE), "Escape"},
                      NameCase{InputBinding::key(Key::LEFT), "Left"},
                      NameCase{InputBinding::key(0), "Key 0"},
                      NameCase{InputBinding::pad_button(PadButton::A), "A"},
                      NameCase{InputBinding::pad_button(PadButton::LEFT_SHOULDER), "LB"},
                      NameCase{InputBinding::pad_button(PadButton::START), "Start"},
                      NameCase{InputBinding::pad_button(PadButton::DPAD_DOWN), "D-pad Down"},
                      NameCase{InputBinding::pad_button(42), "Button 42"},
                      NameCase{InputBinding::pad_axis(PadAxis::LEFT_Y, -1), "Left stick up"},
                      NameCase{InputBinding::mouse(MouseButton::RIGHT), "Right mouse button"}));

TEST(BindingNames, KeyNamesReadBack) {
    EXPECT_EQ(InputNames::key_from_name(InputNames::key_name(Key::K)), Key::K);
    // An unknown name gives 0, so 0 has to stay free of any real key.
    EXPECT_EQ(InputNames::key_from_name("no such key"), 0);
}

// The real hot-plug path: SDL's own virtual controller, plugged in and out while running.
class PadHotPlug : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, but TearDown still runs; SDL_Quit may
        // be called after a failed SDL_Init.
        if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "no game-controller layer";
    }
    void TearDown() override { SDL_Quit(); }
    void pump(Input& input) {
        // Values set on a virtual joystick become events only when SDL updates its devices, so the
        // update comes before the queue is drained.
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.handle_event(e);
    }
};

TEST_F(PadHotPlug, APadPluggedInWhileRunningIsNamedReadAndForgotten) {
    // Local to the body, so it is destroyed before TearDown shuts SDL down.
    Input input;
    ASSERT_TRUE(input.open_pads());
    InputMap map(input);
    map.add_action("jump", 0.3);
    map.add_binding("jump", InputBinding::pad_button(PadButton::A));
    map.add_action("move_right", 0.3);
    map.add_binding("move_right", InputBinding::pad_axis(PadAxis::LEFT_X, 1));
    std::string connected;
    int disconnected = -1;
    input.pad_connected.connect([&](const PadInfo& p) { connected = p.name; });
    input.pad_disconnected.connect([&](int id) { disconnected = id; });

    SDL_VirtualJoystickDesc desc{};
    // SDL refuses a description whose version field does not match, so this must be set before
    // attaching.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Brindle Test Pad";
    int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) GTEST_SKIP() << "virtual joysticks unavailable: " << SDL_GetError();
    pump(input);
    ASSERT_EQ(input.pad_count(), 1);
    EXPECT_EQ(connected, "Brindle Test Pad");
    // The instance id, unlike the device index in `device`, names an opened pad. SDL finds a
    // joystick by this id only while it is open, so the check below also shows that Input opened
    // it.
    int id = input.pads()[0].id;
    SDL_Joystick* js = SDL_JoystickFromInstanceID(id);
    ASSERT_NE(js, nullptr);

    SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, 1);
    // 26000 of 32767 is about 0.79, well past the action's threshold of 0.3.
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, 26000);
    pump(input);
    map.begin_step();
    EXPECT_TRUE(map.just_pressed("jump"));
    EXPECT_NEAR(map.strength("move_right"), 26000.0 / 32767.0, 1e-3);
    map.end_step();

    // The button and stick are still held here, so the release seen below can come only from the
    // pad going away.
    SDL_JoystickDetachVirtual(device);
    pump(input);
    EXPECT_EQ(disconnected, id);
    EXPECT_EQ(input.pad_count(), 0);
    map.begin_step();
    EXPECT_TRUE(map.just_released("jump"));
    EXPECT_FALSE(map.is_pressed("move_right"));
    map.end_step();
}

}  // namespace

namespace {

TEST(MenuActions, AnswerArrowsAndPadDirectionsAndKeepAddedBindings) {
    Input input;
    InputMap map(input);
    map.add_menu_actions();
    map.add_binding("ui_down", InputBinding::key(Key::S));
    map.add_menu_actions();  // a second call leaves what was added alone
    EXPECT_TRUE(map.is_bound("ui_down", InputBinding::key(Key::S)));
    // Two bindings from add_menu_actions plus the added S; a second call that added duplicates
    // would give more.
    EXPECT_EQ(map.bindings("ui_down").size(), 3u);
    int pad = input.add_virtual_pad("Pad");
    input.set_pad_button(pad, PadButton::DPAD_DOWN, true);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    input.handle_event(e);
    map.begin_frame();
    EXPECT_TRUE(map.just_pressed("ui_down"));
    EXPECT_TRUE(map.just_pressed("ui_cancel"));
    EXPECT_FALSE(map.is_pressed("ui_accept"));
}

TEST(TypedText, ArrivesAsTextAfterTheLayout) {
    Input input;
    std::string typed;
    input.text_entered.connect([&](const std::string& t) { typed += t; });
    // The third entry is one letter made of two UTF-8 bytes, so text has to be passed on as whole
    // strings, not byte by byte.
    for (const char* t : {"W", "r", "\xC3\xA9", "n"}) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, t, sizeof e.text.text);
        input.handle_event(e);
    }
    EXPECT_EQ(typed, "Wr\xC3\xA9n");
}

}  // namespace
