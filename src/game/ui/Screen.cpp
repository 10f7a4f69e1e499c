/*
 * Sets up a control that fills its area and ignores pausing.
 */
#include "game/ui/Screen.hpp"

Screen::Screen(std::string id) : Control(id), _id(std::move(id)) {
    set_pause_mode(PauseMode::ALWAYS);
    set_anchors_preset(AnchorPreset::FULL_RECT);
}
