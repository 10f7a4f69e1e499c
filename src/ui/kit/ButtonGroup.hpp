#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Node.hpp"
#include "engine/scene/Signal.hpp"

class Button;

// Toggle buttons of which exactly one is pressed once any is: pressing one releases the rest,
// and pressing the pressed one again leaves it pressed (unless allow_unpress).
class ButtonGroup {
public:
    bool allow_unpress = false;
    Button* pressed_button() const;
    std::vector<Button*> buttons() const;
    Signal<Button*> pressed;

private:
    friend class Button;
    void _add(Button* b);
    void _remove(Button* b);
    // b became pressed: the others let go, without their toggled signals firing twice.
    void _pressed(Button* b);
    std::vector<NodeRef<Button>> _members;
};
