/*
 * Turns the numeric codes of input bindings into text a player can read, and a key name back into
 * a scancode. binding_name passes a binding's code to the namer for its kind; only an axis needs
 * the direction as well. Key names come from SDL, the others are fixed here, and a code without a
 * name gets a label with its number.
 */
#include "engine/input/InputNames.hpp"

#include <SDL.h>

#include "engine/core/Log.hpp"

std::string InputNames::key_name(int scancode) {
    if (scancode <= 0 || scancode >= Key::COUNT) return strformat("Key %d", scancode);
    const char* n = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    if (!n || !*n) return strformat("Key %d", scancode);
    return n;
}

int InputNames::key_from_name(const std::string& name) {
    SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str());
    // A numbered label from key_name, such as "Key 300", is no SDL name, so it does not convert
    // back and gives 0.
    return sc == SDL_SCANCODE_UNKNOWN ? 0 : static_cast<int>(sc);
}

std::string InputNames::pad_button_name(int button) {
    // The button code is the index, so the order must follow PadButton: 9 gives "LB". A missing
    // entry would leave a null pointer at the end.
    static const char* const NAMES[PadButton::COUNT] = {
        "A",        "B",          "X",          "Y",         "Back",       "Guide",    "Start",
        "L3",       "R3",         "LB",         "RB",        "D-pad Up",   "D-pad Down", "D-pad Left",
        "D-pad Right", "Share",   "Paddle 1",   "Paddle 2",  "Paddle 3",   "Paddle 4", "Touchpad"};
    if (button >= 0 && button < PadButton::COUNT) return NAMES[button];
    return strformat("Button %d", button);
}

std::string InputNames::pad_axis_name(int axis, int direction) {
    // A direction of 0 counts as positive, so an unlisted axis 9 then reads "Axis 9+".
    bool neg = direction < 0;
    switch (axis) {
        case PadAxis::LEFT_X: return neg ? "Left stick left" : "Left stick right";
        case PadAxis::LEFT_Y: return neg ? "Left stick up" : "Left stick down";
        case PadAxis::RIGHT_X: return neg ? "Right stick left" : "Right stick right";
        case PadAxis::RIGHT_Y: return neg ? "Right stick up" : "Right stick down";
        case PadAxis::TRIGGER_LEFT: return "LT";
        case PadAxis::TRIGGER_RIGHT: return "RT";
        default: return strformat("Axis %d%s", axis, neg ? "-" : "+");
    }
}

std::string InputNames::mouse_button_name(int button) {
    switch (button) {
        case MouseButton::LEFT: return "Left mouse button";
        case MouseButton::MIDDLE: return "Middle mouse button";
        case MouseButton::RIGHT: return "Right mouse button";
        default: return strformat("Mouse button %d", button);
    }
}

std::string InputNames::binding_name(const InputBinding& b) {
    switch (b.kind) {
        case InputBinding::KEY: return key_name(b.code);
        case InputBinding::MOUSE_BUTTON: return mouse_button_name(b.code);
        case InputBinding::PAD_BUTTON: return pad_button_name(b.code);
        case InputBinding::PAD_AXIS: return pad_axis_name(b.code, b.direction);
    }
    return "";
}
