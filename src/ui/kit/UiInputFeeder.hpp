#pragma once
#include <functional>

#include "engine/core/Vec2.hpp"
#include "engine/scene/Signal.hpp"
#include "ui/kit/UiInput.hpp"

class Input;
class InputMap;
class UiManager;

// Gathers one frame of interface input from the devices and the menu actions and hands it to
// a UiManager: just-pressed "ui_*" actions, the mouse (moved into interface units through the
// world view), fingers, typed text and the editing keys; a held arrow key repeats its action. While a text field has the focus it
// keeps the system's text input on and hides typed keys from every action, so typing "Wren"
// in a name field neither moves the focus nor walks the hero.
class UiInputFeeder {
public:
    UiInputFeeder(Input& input, InputMap& map);
    UiInputFeeder(const UiInputFeeder&) = delete;
    UiInputFeeder& operator=(const UiInputFeeder&) = delete;

    // Window pixels to interface units; by default through the running world view.
    std::function<Vec2(Vec2)> to_interface;
    // Whether a menu action fired this frame; by default its just-pressed latch. The game's
    // router adds the repeats of a held pad direction.
    std::function<bool(const std::string&)> menu_pressed;

    // Everything since the last call, as one frame's input.
    UiInput collect();
    // Collects and feeds the manager; call once per frame, after the frame's action latch.
    void feed(UiManager& ui);
    // Called by feed; exposed for owners that feed by hand.
    void set_text_mode(bool on);
    bool text_mode() const { return _text_mode; }

    // Keys that type a character (letters, digits, space, punctuation, keypad digits).
    static bool types_text(int scancode);

private:
    Vec2 _convert(Vec2 window_px) const;
    Input& _input;
    InputMap& _map;
    AliveToken _alive = std::make_shared<int>(0);
    UiInput _pending;
    bool _text_mode = false;
};
