/*
 * Ties the menu action names and the UiAction values to the same six flags, so a frame can be
 * filled by name and read by value.
 */
#include "ui/kit/UiInput.hpp"

// The parameter hides the member called down, hence this->down for "ui_down".
bool UiInput::set_action(const std::string& name, bool down) {
    if (name == "ui_left") left = down;
    else if (name == "ui_right") right = down;
    else if (name == "ui_up") up = down;
    else if (name == "ui_down") this->down = down;
    else if (name == "ui_accept") accept = down;
    else if (name == "ui_cancel") cancel = down;
    else return false;
    return true;
}

bool UiInput::action(UiAction a) const {
    switch (a) {
        case UiAction::LEFT: return left;
        case UiAction::RIGHT: return right;
        case UiAction::UP: return up;
        case UiAction::DOWN: return down;
        case UiAction::ACCEPT: return accept;
        case UiAction::CANCEL: return cancel;
    }
    return false;
}
