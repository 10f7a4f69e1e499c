#pragma once
#include <string>

#include "engine/input/InputBinding.hpp"

// Display names for hints and the rebinding screen (English; the game translates its own).
class InputNames {
public:
    // The key at this physical position as the platform names it ("Space", "J", "Escape").
    static std::string key_name(int scancode);
    // The scancode for a platform key name, or 0.
    static int key_from_name(const std::string& name);
    // "A", "B", "LB", "Start", "D-pad Up", …; "Button %d" for others.
    static std::string pad_button_name(int button);
    static std::string pad_axis_name(int axis, int direction);
    static std::string mouse_button_name(int button);
    static std::string binding_name(const InputBinding& binding);
};
