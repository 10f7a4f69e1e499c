/*
 * Holds the buttons of one group as NodeRefs, skips references that have gone empty, and when a
 * button is pressed releases the others before announcing it.
 */
#include "ui/kit/ButtonGroup.hpp"

#include "ui/kit/Button.hpp"

Button* ButtonGroup::pressed_button() const {
    for (auto& m : _members)
        if (Button* b = m.get())
            if (b->button_pressed()) return b;
    return nullptr;
}

std::vector<Button*> ButtonGroup::buttons() const {
    std::vector<Button*> out;
    for (auto& m : _members)
        if (Button* b = m.get()) out.push_back(b);
    return out;
}

void ButtonGroup::_add(Button* b) {
    for (auto& m : _members)
        if (m.get() == b) return;
    _members.push_back(NodeRef<Button>(b));
}

void ButtonGroup::_remove(Button* b) {
    for (size_t i = 0; i < _members.size(); ++i)
        if (_members[i].get() == b || !_members[i]) {
            // After an erase the next entry slides into slot i, so the index steps back; at 0 it
            // wraps and ++i returns it to 0.
            _members.erase(_members.begin() + static_cast<long>(i));
            --i;
        }
}

void ButtonGroup::_pressed(Button* b) {
    for (Button* o : buttons()) {
        if (o == b || !o->_pressed) continue;
        o->_pressed = false;
        o->toggled.emit(false);
    }
    pressed.emit(b);
}
