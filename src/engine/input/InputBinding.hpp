#pragma once
#include <string>

#include "engine/input/InputCodes.hpp"

// One input bound to an action: a physical key, a mouse button, a pad button, or one direction
// of a pad axis. Pad bindings listen to every pad unless a pad id is given.
struct InputBinding {
    enum Kind { KEY, MOUSE_BUTTON, PAD_BUTTON, PAD_AXIS };

    Kind kind = KEY;
    int code = 0;        // scancode, mouse button, pad button or pad axis
    int direction = 1;   // pad axes: +1 or −1
    int pad = ANY_PAD;

    static InputBinding key(int scancode) { return {KEY, scancode, 1, ANY_PAD}; }
    static InputBinding mouse(int button) { return {MOUSE_BUTTON, button, 1, ANY_PAD}; }
    static InputBinding pad_button(int button, int pad = ANY_PAD) { return {PAD_BUTTON, button, 1, pad}; }
    static InputBinding pad_axis(int axis, int direction, int pad = ANY_PAD) {
        return {PAD_AXIS, axis, direction < 0 ? -1 : 1, pad};
    }

    // Digital inputs are either held or not; an axis has a strength between.
    bool digital() const { return kind != PAD_AXIS; }

    bool operator==(const InputBinding& o) const {
        return kind == o.kind && code == o.code && pad == o.pad && (kind != PAD_AXIS || direction == o.direction);
    }
    bool operator!=(const InputBinding& o) const { return !(*this == o); }
};
