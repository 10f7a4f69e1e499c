#pragma once

// Device codes the game binds without including SDL. Keys are physical positions (scancodes),
// so W/A/S/D stay where they are on any keyboard layout; the values are SDL's own.
namespace Key {
enum : int {
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    NUM_1 = 30, NUM_2, NUM_3, NUM_4, NUM_5, NUM_6, NUM_7, NUM_8, NUM_9, NUM_0,
    RETURN = 40,
    ESCAPE = 41,
    BACKSPACE = 42,
    TAB = 43,
    SPACE = 44,
    MINUS = 45,
    EQUALS = 46,
    LEFT_BRACKET = 47,
    RIGHT_BRACKET = 48,
    BACKSLASH = 49,
    SEMICOLON = 51,
    APOSTROPHE = 52,
    GRAVE = 53,
    COMMA = 54,
    PERIOD = 55,
    SLASH = 56,
    CAPS_LOCK = 57,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    PRINT_SCREEN = 70,
    SCROLL_LOCK = 71,
    PAUSE = 72,
    INSERT = 73,
    HOME = 74,
    PAGE_UP = 75,
    DEL = 76,
    END = 77,
    PAGE_DOWN = 78,
    RIGHT = 79,
    LEFT = 80,
    DOWN = 81,
    UP = 82,
    KP_ENTER = 88,
    LEFT_CTRL = 224,
    LEFT_SHIFT = 225,
    LEFT_ALT = 226,
    LEFT_GUI = 227,
    RIGHT_CTRL = 228,
    RIGHT_SHIFT = 229,
    RIGHT_ALT = 230,
    RIGHT_GUI = 231,
    AC_BACK = 270,
    COUNT = 512,
};
}

// Game-controller buttons in SDL's standard layout (Xbox names by position).
namespace PadButton {
enum : int {
    A = 0,  // bottom face button
    B,      // right face button
    X,      // left face button
    Y,      // top face button
    BACK,
    GUIDE,
    START,
    LEFT_STICK,
    RIGHT_STICK,
    LEFT_SHOULDER,
    RIGHT_SHOULDER,
    DPAD_UP,
    DPAD_DOWN,
    DPAD_LEFT,
    DPAD_RIGHT,
    MISC1,
    PADDLE1,
    PADDLE2,
    PADDLE3,
    PADDLE4,
    TOUCHPAD,
    COUNT,
};
}

// Sticks read −1 to 1 (y downward), triggers 0 to 1.
namespace PadAxis {
enum : int { LEFT_X = 0, LEFT_Y, RIGHT_X, RIGHT_Y, TRIGGER_LEFT, TRIGGER_RIGHT, COUNT };
}

namespace MouseButton {
enum : int { LEFT = 1, MIDDLE = 2, RIGHT = 3, X1 = 4, X2 = 5, COUNT = 6 };
}

// A pad query or binding that listens to every connected pad.
constexpr int ANY_PAD = -1;
