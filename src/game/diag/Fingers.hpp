#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Vec2.hpp"
#include "engine/input/Input.hpp"

class App;
class Button;
class Node;

// Fingers for checks and scenes, given in interface units and handed to the devices as SDL
// reports them (fractions of the window, through the letterbox of the picture), so they take
// the game's own way from the window to the touch controls and the menus.
class Fingers {
public:
    static void send(App& app, TouchEvent::Phase phase, int64_t finger, Vec2 at);
    // Down, one frame, up, then the frames after.
    static void tap(App& app, int64_t finger, Vec2 at, int frames_after = 2);
    // The first visible button under root whose text starts with the prefix.
    static Button* find_button(Node* root, const std::string& prefix);
    // A tap in the middle of that button; false when there is none.
    static bool tap_button(App& app, Node* root, const std::string& prefix, int64_t finger = 40);
};
