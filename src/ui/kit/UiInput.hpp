#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec2.hpp"

// The menu actions a control reacts to.
enum class UiAction { LEFT, RIGHT, UP, DOWN, ACCEPT, CANCEL };

// One finger on the screen, in interface units (the 480 x 270 canvas).
struct UiTouch {
    enum Phase { DOWN, MOVE, UP };
    Phase phase = DOWN;
    int64_t finger = 0;
    Vec2 position;
};

// What the interface sees of the player's input in one drawn frame. Whoever owns the devices
// fills it once per frame (just-pressed menu actions, pointer, fingers, typed text) and hands it
// to UiManager::feed; the widgets never talk to a device themselves.
struct UiInput {
    // "ui_left", "ui_right", "ui_up", "ui_down", "ui_accept", "ui_cancel" went down this frame.
    bool left = false, right = false, up = false, down = false, accept = false, cancel = false;

    // The mouse pointer in interface units, when there is one.
    bool has_pointer = false;
    Vec2 pointer;
    bool pointer_pressed = false;   // the primary button went down
    bool pointer_released = false;  // ... and up
    double wheel = 0.0;             // notches, positive away from the player (scrolls up)

    std::vector<UiTouch> touches;

    // Typed text (UTF-8) and the editing keys, for a focused text field.
    std::string text;
    int backspaces = 0;
    int deletes = 0;
    bool home = false;
    bool end = false;

    // Sets the flag of a menu action by its name; false for any other name.
    bool set_action(const std::string& name, bool down = true);
    bool action(UiAction a) const;
    bool any_action() const { return left || right || up || down || accept || cancel; }
};
