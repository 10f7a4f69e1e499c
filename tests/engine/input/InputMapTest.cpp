/*
 * Pins down how key, mouse, pad, touch and virtual input turns into action readings. Most tests
 * feed hand-built SDL events to an Input, let an InputMap latch them with begin_step or
 * begin_frame, and compare what each latch shows. The Actions fixture joins one Input to one
 * InputMap, and its step helper does a whole latch, read and close, so events must be fed before
 * it is called. Steps and frames latch separately, and the final test drives both through signals
 * in main-loop order.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputMap.hpp"

namespace {

// Only the scancode is filled in and the key symbol stays zero, so the bindings under test cannot
// depend on the keyboard layout.
SDL_Event key_event(int scancode, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event mouse_event(int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    // Fixed values, read back through mouse_position in the mouse test.
    e.button.x = 10;
    e.button.y = 20;
    return e;
}

// What one fixed step saw of an action.
struct Seen {
    bool pressed, just_pressed, just_released;
    bool operator==(const Seen& o) const {
        return pressed == o.pressed && just_pressed == o.just_pressed && just_released == o.just_released;
    }
};
// Lets GoogleTest print readable values when a comparison of Seen fails, also inside a vector.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{pressed " << s.pressed << ", just_pressed " << s.just_pressed << ", just_released "
              << s.just_released << "}";
}

class Actions : public ::testing::Test {
protected:
    Actions() : map(input) {
        map.add_action("jump", 0.3);
        map.add_binding("jump", InputBinding::key(Key::SPACE));
        map.add_binding("jump", InputBinding::pad_button(PadButton::A));
        map.add_action("move_left", 0.3);
        map.add_binding("move_left", InputBinding::key(Key::A));
        map.add_binding("move_left", InputBinding::key(Key::LEFT));
        map.add_binding("move_left", InputBinding::pad_axis(PadAxis::LEFT_X, -1));
        map.add_action("attack_light", 0.3);
        map.add_binding("attack_light", InputBinding::mouse(MouseButton::LEFT));
    }
    void key(int sc, bool down) { input.handle_event(key_event(sc, down)); }
    // Runs one complete fixed step and returns what it showed. Each call moves the step latch on,
    // so an extra call just to look would use up a press or release that the next check expects.
    Seen step(const std::string& action) {
        map.begin_step();
        Seen s{map.is_pressed(action), map.just_pressed(action), map.just_released(action)};
        map.end_step();
        return s;
    }
    // Declared before the map because the map's constructor takes it: members are built in this
    // order and destroyed in reverse.
    Input input;
    InputMap map;
};

// The fields are pressed, just_pressed and just_released, in that order. HELD is pressed without
// an edge; RELEASE already reads as not pressed.
const Seen NOTHING{false, false, false};
const Seen PRESS{true, true, false};
const Seen HELD{true, false, false};
const Seen RELEASE{false, false, true};

TEST_F(Actions, TapBetweenTwoStepsIsJustPressedInExactlyOneStep) {
    EXPECT_EQ(step("jump"), NOTHING);
    key(Key::SPACE, true);
    key(Key::SPACE, false);  // gone before any step ran
    // The key is already up, yet the step reads it as pressed. The release is put off to the
    // following step, so game code sees a full press and then a full release.
    EXPECT_EQ(step("jump"), PRESS);
    EXPECT_EQ(step("jump"), RELEASE);
    EXPECT_EQ(step("jump"), NOTHING);
}

TEST_F(Actions, EveryStepSeesEachTapOnceEvenWhenTapsFollowEachOther) {
    std::vector<Seen> seen;
    key(Key::SPACE, true);
    key(Key::SPACE, false);
    seen.push_back(step("jump"));
    key(Key::SPACE, true);  // a second tap while the first is still being shown
    key(Key::SPACE, false);
    seen.push_back(step("jump"));
    seen.push_back(step("jump"));
    // The second press takes the place of the first tap's release, so two taps show as two presses
    // and a single release.
    EXPECT_EQ(seen, (std::vector<Seen>{PRESS, PRESS, RELEASE}));
}

TEST_F(Actions, HoldingIsJustPressedOnceAndASecondBindingAddsNoNewPress) {
    key(Key::A, true);
    EXPECT_EQ(step("move_left"), PRESS);
    EXPECT_EQ(step("move_left"), HELD);
    // The action stays held while at least one of its bindings is down. Here A goes down, LEFT
    // joins it, A goes up and the action is still held; only letting go of LEFT releases it.
    key(Key::LEFT, true);
    EXPECT_EQ(step("move_left"), HELD);
    key(Key::A, false);
    EXPECT_EQ(step("move_left"), HELD);
    key(Key::LEFT, false);
    EXPECT_EQ(step("move_left"), RELEASE);
    // The system's key repeat is not a press.
    key(Key::A, true);
    // The result is dropped on purpose: this step uses up the real press, so the next one shows
    // only what the repeat event does.
    step("move_left");
    input.handle_event(key_event(Key::A, true, true));
    EXPECT_EQ(step("move_left"), HELD);
}

TEST_F(Actions, StepsAndFramesLatchApart) {
    key(Key::SPACE, true);
    key(Key::SPACE, false);
    map.begin_frame();
    EXPECT_TRUE(map.just_pressed("jump"));  // the frame saw it
    EXPECT_EQ(step("jump"), PRESS);          // and so does the step that follows
    EXPECT_TRUE(map.just_pressed("jump"));  // outside the step, the frame's reading again
    // Moves only the frame's latch on to the release; the step below still finds the release
    // waiting for it.
    map.begin_frame();
    EXPECT_TRUE(map.just_released("jump"));
    EXPECT_EQ(step("jump"), RELEASE);
}

TEST_F(Actions, MouseAndPadButtonsAreBindingsLikeKeys) {
    input.handle_event(mouse_event(MouseButton::LEFT, true));
    EXPECT_EQ(step("attack_light"), PRESS);
    EXPECT_EQ(input.mouse_position(), Vec2(10, 20));
    input.handle_event(mouse_event(MouseButton::LEFT, false));
    EXPECT_EQ(step("attack_light"), RELEASE);

    int pad = input.add_virtual_pad("Test Pad");
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    // The id returned by add_virtual_pad is what pad events carry to say which pad they come from.
    e.cbutton.which = pad;
    e.cbutton.button = PadButton::A;
    input.handle_event(e);
    EXPECT_EQ(step("jump"), PRESS);
    // Unplugging a pad releases whatever it held.
    input.remove_pad(pad);
    EXPECT_EQ(step("jump"), RELEASE);
    EXPECT_EQ(input.pad_count(), 0);
}

struct AxisCase {
    double value;       // left stick X
    bool pressed;       // of "move_left" (bound to X negative, threshold 0.3)
    double strength;
};

// Actions already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StickThreshold : public Actions, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(StickThreshold, CountsOnlyBeyondTheActionsThreshold) {
    const AxisCase& c = GetParam();
    int pad = input.add_virtual_pad("Pad");
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = PadAxis::LEFT_X;
    // The cast cuts towards zero: -0.31 becomes -10157, which reads back as about 0.30998. That is
    // still beyond the threshold of 0.3 and within the tolerance used below.
    e.caxis.value = static_cast<Sint16>(c.value * 32767.0);
    input.handle_event(e);
    map.begin_step();
    EXPECT_EQ(map.is_pressed("move_left"), c.pressed);
    // Strength is the raw distance from the centre, not rescaled from the threshold: 0.31 stays
    // 0.31 rather than starting near zero. Inside the threshold, as at -0.2, it drops to 0.
    EXPECT_NEAR(map.strength("move_left"), c.strength, 1e-3);
    map.end_step();
}

INSTANTIATE_TEST_SUITE_P(Table, StickThreshold,
                         ::testing::Values(AxisCase{0.0, false, 0.0}, AxisCase{-0.2, false, 0.0},
                                           AxisCase{-0.31, true, 0.31}, AxisCase{-0.8, true, 0.8},
                                           AxisCase{-1.0, true, 1.0},
                                           AxisCase{0.9, false, 0.0}));  // the other direction

TEST_F(Actions, VirtualPressRepeatedOnlyChangesStrength) {
    map.press_virtual("move_left", 0.25);  // below the threshold: a virtual press counts anyway
    map.begin_step();
    EXPECT_TRUE(map.just_pressed("move_left"));
    EXPECT_NEAR(map.strength("move_left"), 0.25, 1e-9);
    map.end_step();
    // The action is already held, so pressing it again updates the strength to 0.9 without a new
    // just_pressed.
    map.press_virtual("move_left", 0.9);  // a finger wobbling on the stick
    map.begin_step();
    EXPECT_TRUE(map.is_pressed("move_left"));
    EXPECT_FALSE(map.just_pressed("move_left"));
    EXPECT_NEAR(map.strength("move_left"), 0.9, 1e-9);
    map.end_step();
    map.release_virtual("move_left");
    EXPECT_EQ(step("move_left"), RELEASE);
    // A virtual tap between steps is not lost either.
    map.press_virtual("jump");
    map.release_virtual("jump");
    // Press and release both came before the step, and the tap is still shown as a press, just as
    // with a real key.
    EXPECT_EQ(step("jump"), PRESS);
}

TEST_F(Actions, ASwallowedKeyNeverReachesActions) {
    map.add_action("move_up", 0.3);
    map.add_binding("move_up", InputBinding::key(Key::W));
    // A text field takes the typed W before the game sees it.
    input.key_event.connect([&](const KeyEvent& k) {
        // Swallowing from inside the handler has to take effect for the very press being reported,
        // so the signal must fire before the key counts as pressed. The handler lets the key-up
        // through, and with no press before it that shows nothing either.
        if (k.pressed) input.swallow_key(k.scancode);
    });
    key(Key::W, true);
    EXPECT_EQ(step("move_up"), NOTHING);
    key(Key::W, false);
    EXPECT_EQ(step("move_up"), NOTHING);
    // With no handler left, the next W press counts again: a swallow does not outlast the key's
    // release.
    input.key_event.disconnect_all();
    key(Key::W, true);
    EXPECT_EQ(step("move_up"), PRESS);
}

TEST_F(Actions, RebindingReplacesTheBoundInputs) {
    map.clear_bindings("move_left");
    map.add_binding("move_left", InputBinding::key(Key::J));
    // Adding the same input twice is refused with false, so an action holds each input once.
    EXPECT_FALSE(map.add_binding("move_left", InputBinding::key(Key::J)));
    // LEFT is never let go in this test; the "dodge" part below relies on it still being down.
    key(Key::LEFT, true);
    EXPECT_EQ(step("move_left"), NOTHING);
    key(Key::J, true);
    EXPECT_EQ(step("move_left"), PRESS);
    // A key already held when it gets bound reads as pressed from the next latch on.
    map.add_action("dodge", 0.3);
    map.add_binding("dodge", InputBinding::key(Key::LEFT));
    EXPECT_EQ(step("dodge"), PRESS);
    // An existing action is left as it is: the call returns false and the threshold stays 0.3
    // instead of becoming 0.9.
    EXPECT_FALSE(map.add_action("dodge", 0.9));
    EXPECT_DOUBLE_EQ(map.threshold("dodge"), 0.3);
}

TEST_F(Actions, ATapNotYetLatchedSurvivesChangesToOtherBindings) {
    key(Key::A, true);
    key(Key::A, false);
    key(Key::K, true);
    key(Key::K, false);
    // K was tapped before it was bound to this action, so that tap must not turn into a press.
    // Adding or removing one binding must also leave A's waiting tap alone.
    map.add_binding("move_left", InputBinding::key(Key::K));  // K's old tap is not news
    map.remove_binding("move_left", InputBinding::key(Key::LEFT));
    EXPECT_EQ(step("move_left"), PRESS);  // but A's tap still is
    EXPECT_EQ(step("move_left"), RELEASE);
    key(Key::K, true);
    key(Key::K, false);
    // This time K was bound when it was tapped, so a press is waiting. Clearing the bindings drops
    // it, and binding K again further down does not bring it back.
    map.clear_bindings("move_left");
    EXPECT_EQ(step("move_left"), NOTHING);
    map.add_binding("move_left", InputBinding::key(Key::K));
    EXPECT_EQ(step("move_left"), NOTHING);
}

TEST_F(Actions, AnUnknownActionWarnsOnceAndReadsAsReleased) {
    // The capture has to be open before the first read, since only one of the two reads warns.
    log_capture_begin();
    EXPECT_FALSE(map.is_pressed("jmup"));
    EXPECT_FALSE(map.just_pressed("jmup"));
    std::vector<std::string> warnings = log_capture_end();
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(Touch, FingersAreTrackedByIdInScreenUnits) {
    Input input;
    // SDL gives finger positions as fractions of the window, and Input scales them by this size: x
    // 0.75 of 480 is 360, and y 1.0 of 270 is 270.
    input.set_screen_size(480, 270);
    std::vector<TouchEvent::Phase> phases;
    input.touch_event.connect([&](const TouchEvent& t) { phases.push_back(t.phase); });
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.handle_event(e);
    };
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 9, 0.25f, 1.0f);
    finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f);
    ASSERT_EQ(input.touches().size(), 2u);
    // Touches are listed in the order they went down. The index is not an identity: once finger 7
    // lifts, finger 9 moves to index 0, so code that follows a finger must go by its id.
    EXPECT_EQ(input.touches()[0].finger, 7);
    EXPECT_NEAR(input.touches()[0].position.x, 360.0, 1e-3);
    EXPECT_NEAR(input.touches()[1].position.y, 270.0, 1e-3);
    finger(SDL_FINGERUP, 7, 0.75f, 0.5f);
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].finger, 9);
    // Losing focus lifts the remaining finger, so no touch button stays held.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.handle_event(focus);
    EXPECT_TRUE(input.touches().empty());
    // Four finger events give the first four phases; the last UP comes from the focus loss, so
    // listeners hear of that lift as well.
    EXPECT_EQ(phases, (std::vector<TouchEvent::Phase>{TouchEvent::DOWN, TouchEvent::DOWN, TouchEvent::MOVE,
                                                      TouchEvent::UP, TouchEvent::UP}));
}

}  // namespace

namespace {

// The main loop's order of events: events polled, frame begins, then the steps it owes.
struct Loop {
    Signal<const SDL_Event&> event;
    Signal<> frame_begin;
    Signal<> step_begin;
    Signal<> step_end;
    // The frame begins once, before any step, and `steps` may be 0. The frame latch then moves on
    // while the step latch stays put, which is the case the test below needs.
    void frame(int steps, const std::function<void()>& in_step) {
        frame_begin.emit();
        for (int i = 0; i < steps; ++i) {
            step_begin.emit();
            in_step();
            step_end.emit();
        }
    }
};

TEST(AttachedActions, ATapInAFrameWithoutAStepReachesTheNextStep) {
    Loop loop;
    Input input;
    InputMap map(input);
    input.attach(loop);
    map.attach(loop);
    map.add_action("jump", 0.3);
    map.add_binding("jump", InputBinding::key(Key::SPACE));
    int steps_saw_press = 0;
    int frames_saw_press = 0;
    auto count = [&] { steps_saw_press += map.just_pressed("jump") ? 1 : 0; };
    // A 120 Hz display: a step every other frame. The tap falls in a frame with no step.
    loop.frame(1, count);
    loop.event.emit(key_event(Key::SPACE, true));
    loop.event.emit(key_event(Key::SPACE, false));
    // No step runs here, so count is not called: the frame shows the press while the step latch
    // keeps the tap waiting for the next frame.
    loop.frame(0, count);
    frames_saw_press += map.just_pressed("jump") ? 1 : 0;
    loop.frame(1, count);
    // Read outside a step, so this is the frame's own view, which has moved on to the release and
    // adds 0. The step inside this frame has just counted the press.
    frames_saw_press += map.just_pressed("jump") ? 1 : 0;
    // Runs 0, 1, 0 and 1 steps, to show that the tap is not counted again later.
    for (int i = 0; i < 4; ++i) loop.frame(i % 2, count);
    EXPECT_EQ(steps_saw_press, 1);
    EXPECT_EQ(frames_saw_press, 1);
}

}  // namespace
