/*
 * Gathers device events into one UiInput per frame and hands it to the UiManager. The signal
 * handlers fill _pending as events arrive; collect takes it, leaves an empty one behind and adds
 * the menu actions. After each feed the manager says whether it wants text, and that mode decides
 * how the following keys are treated.
 */
#include "ui/kit/UiInputFeeder.hpp"

#include "engine/app/WorldView.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputCodes.hpp"
#include "engine/input/InputMap.hpp"
#include "ui/kit/UiManager.hpp"

UiInputFeeder::UiInputFeeder(Input& input, InputMap& map) : _input(input), _map(map) {
    _input.mouse_moved.connect(_alive, [this](Vec2 p) {
        _pending.has_pointer = true;
        _pending.pointer = _convert(p);
    });
    _input.mouse_button_event.connect(_alive, [this](const MouseButtonEvent& e) {
        if (e.button != MouseButton::LEFT) return;
        _pending.has_pointer = true;
        _pending.pointer = _convert(e.position);
        // Press and release are separate flags, so a quick click that falls within one frame keeps
        // both.
        if (e.pressed) _pending.pointer_pressed = true;
        else _pending.pointer_released = true;
    });
    // Added up, because several wheel events can arrive before one collect.
    _input.mouse_wheel.connect(_alive, [this](Vec2 w) { _pending.wheel += w.y; });
    _input.touch_event.connect(_alive, [this](const TouchEvent& e) {
        UiTouch t;
        t.phase = e.phase == TouchEvent::DOWN ? UiTouch::DOWN : e.phase == TouchEvent::UP ? UiTouch::UP : UiTouch::MOVE;
        t.finger = e.finger;
        t.position = _convert(e.position);
        _pending.touches.push_back(t);
    });
    _input.text_entered.connect(_alive, [this](const std::string& s) {
        if (_text_mode) _pending.text += s;
    });
    _input.key_event.connect(_alive, [this](const KeyEvent& e) {
        // A held key repeats its menu action, so long lists can be run through.
        if (e.pressed && e.repeat && !(_text_mode && types_text(e.scancode)))
            for (const char* a : {"ui_left", "ui_right", "ui_up", "ui_down"})
                if (_map.has_action(a) && _map.is_bound(a, InputBinding::key(e.scancode))) _pending.set_action(a);
        if (!_text_mode || !e.pressed) return;
        // The field has the key first: no action ever sees a typed letter.
        if (types_text(e.scancode)) _input.swallow_key(e.scancode);
        switch (e.scancode) {
            // A count, not a flag: each press or key repeat within the frame erases one more
            // letter.
            case Key::BACKSPACE: ++_pending.backspaces; break;
            case Key::DEL: ++_pending.deletes; break;
            case Key::HOME: _pending.home = true; break;
            case Key::END: _pending.end = true; break;
            default: break;
        }
    });
}

bool UiInputFeeder::types_text(int sc) {
    // Judges the scancode, not the character it produces. The ranges include both ends and rely on
    // the numeric order of the Key values.
    return (sc >= Key::A && sc <= Key::NUM_0) || (sc >= Key::SPACE && sc <= 56) || (sc >= 89 && sc <= 99) ||
           sc == 100;
}

Vec2 UiInputFeeder::_convert(Vec2 p) const {
    // The caller's own conversion wins, then the current world view; with neither, the point
    // passes through unchanged.
    if (to_interface) return to_interface(p);
    if (WorldView* v = WorldView::current()) return v->window_to_canvas(p);
    return p;
}

UiInput UiInputFeeder::collect() {
    UiInput in = _pending;
    // Cleared as soon as it is taken, so a press or a typed letter reaches one frame only.
    _pending = UiInput{};
    // The pointer stays known between frames; only movement and presses are news.
    _pending.has_pointer = false;
    // Adds to the repeats the key handler has already flagged; an action flagged twice still
    // counts once. A menu_pressed function, when set, replaces the map's own test.
    for (const char* a : {"ui_left", "ui_right", "ui_up", "ui_down", "ui_accept", "ui_cancel"})
        if (_map.has_action(a) && (menu_pressed ? menu_pressed(a) : _map.just_pressed(a))) in.set_action(a);
    return in;
}

void UiInputFeeder::set_text_mode(bool on) {
    // Text input is started or stopped only on a change, although feed calls this every time.
    if (on == _text_mode) return;
    _text_mode = on;
    if (on) Input::start_text_input();
    else Input::stop_text_input();
}

void UiInputFeeder::feed(UiManager& ui) {
    ui.feed(collect());
    // Asked after the feed, because that input may have moved the focus to or from a text field.
    set_text_mode(ui.wants_text_input());
}
