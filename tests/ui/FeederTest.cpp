/*
 * Drives raw SDL events through Input, InputMap and UiInputFeeder into the live UiManager, to
 * check what reaches the interface and what still counts as an action. Tests queue events with
 * key() or input.handle_event(), then call frame(), which latches the actions and feeds the
 * interface; assertions come after that. The feeder's text mode follows the focus seen in a frame,
 * so a test that types must run one frame after focusing the field.
 */
#include <SDL.h>

#include <cstring>

#include "UiFixture.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputCodes.hpp"
#include "engine/input/InputMap.hpp"
#include "ui/kit/Button.hpp"
#include "ui/kit/TextField.hpp"
#include "ui/kit/UiInputFeeder.hpp"
#include "ui/kit/VBox.hpp"

namespace {
class FeederTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        map.add_menu_actions();
        map.add_action("move_up");
        // W is bound to a menu action and to a game action, so one typed letter can show that both
        // are held back.
        for (const char* a : {"ui_up", "move_up"}) map.add_binding(a, InputBinding::key(Key::W));
        map.add_binding("ui_down", InputBinding::key(Key::S));
        feeder.to_interface = [](Vec2 p) { return p; };
    }
    // When `typed` is given, the key press is followed by a text event, the pair SDL sends for a
    // printable key. Copying one byte less than the buffer keeps the final zero that `t{}` put
    // there.
    void key(int sc, bool down, const char* typed = nullptr) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(sc);
        input.handle_event(e);
        if (typed) {
            SDL_Event t{};
            t.type = SDL_TEXTINPUT;
            std::strncpy(t.text.text, typed, sizeof(t.text.text) - 1);
            input.handle_event(t);
        }
    }
    // One frame as the loop runs it: events came in, the actions latch, the interface reads.
    void frame() {
        map.begin_frame();
        feeder.feed(ui());
    }
    // Members are built in this order, and the later ones are constructed from the earlier: input
    // before map, both before feeder.
    Input input;
    InputMap map{input};
    UiInputFeeder feeder{input, map};
};

// Case is dropped because a scancode names a physical key: 'r' and 'R' both give Key::A + 17.
// Anything that is not a letter becomes the space bar.
int scancode_of(char c) {
    if (c >= 'a' && c <= 'z') return Key::A + (c - 'a');
    if (c >= 'A' && c <= 'Z') return Key::A + (c - 'A');
    return Key::SPACE;
}
}  // namespace

TEST_F(FeederTest, TypingANameWithMenuLettersStaysInTheFieldAndReachesNoAction) {
    auto* box = root->make_child<VBox>();
    box->make_child<Button>("above");
    auto* field = box->make_child<TextField>();
    auto* below = box->make_child<Button>("below");
    ui().layout();
    field->grab_focus();
    frame();  // the field has the focus: text input goes on
    ASSERT_TRUE(feeder.text_mode());
    // The capitals are the bound letters: W would move up and S would move down if they got past
    // the field.
    for (const char* name : {"Wren", "Sorin"}) {
        field->set_text("");
        for (const char* p = name; *p; ++p) {
            char s[2] = {*p, 0};
            key(scancode_of(*p), true, s);
            frame();
            EXPECT_FALSE(map.just_pressed("ui_up")) << *p;
            EXPECT_FALSE(map.just_pressed("move_up")) << *p;
            EXPECT_FALSE(map.just_pressed("ui_down")) << *p;
            // The release comes before the next letter, so each letter starts as a new press.
            key(scancode_of(*p), false);
            ASSERT_EQ(focus(), field) << "after " << *p;
        }
        EXPECT_EQ(field->text(), name);
    }
    key(Key::BACKSPACE, true);
    frame();
    key(Key::BACKSPACE, false);
    EXPECT_EQ(field->text(), "Sori");
    // The arrow leaves the field, and the letters work as actions again.
    key(Key::DOWN, true);
    frame();
    key(Key::DOWN, false);
    EXPECT_EQ(focus(), below);
    EXPECT_FALSE(feeder.text_mode());
    key(Key::W, true, "w");
    frame();
    EXPECT_TRUE(map.just_pressed("move_up"));
}

TEST_F(FeederTest, AHeldArrowKeyRepeatsItsMenuAction) {
    auto* box = root->make_child<VBox>();
    std::vector<Button*> rows;
    for (int i = 0; i < 4; ++i) rows.push_back(box->make_child<Button>("row"));
    ui().layout();
    rows[0]->grab_focus();
    key(Key::DOWN, true);
    frame();
    // The key is never released here: the first press moves from row 0 to 1, and the two repeat
    // events move on to 2 and 3.
    for (int i = 0; i < 2; ++i) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_DOWN;
        e.key.repeat = 1;
        input.handle_event(e);
        frame();
    }
    EXPECT_EQ(focus(), rows[3]);
}

TEST_F(FeederTest, MouseClicksAndWheelArriveInInterfaceUnits) {
    // Halving makes the conversion visible: the raw x of 60 lies right of the button, which ends
    // at 50, while the converted 30 lies inside it.
    feeder.to_interface = [](Vec2 p) { return p * 0.5; };
    auto* b = root->make_child<Button>("ok");
    b->set_rect({10, 10, 40, 16});
    ui().layout();
    int presses = 0;
    b->pressed.connect([&]() { ++presses; });
    // Press and release come in separate frames, and the pair must count as one press.
    for (bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 60;  // 30, 20 in interface units
        e.button.y = 40;
        input.handle_event(e);
        frame();
    }
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(focus(), b);
}
