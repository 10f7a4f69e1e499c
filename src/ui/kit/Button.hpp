#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Canvas.hpp"
#include "ui/kit/ButtonGroup.hpp"
#include "ui/kit/Control.hpp"

// A push button with a line of text. The pointer presses it on release inside it; "ui_accept"
// presses it while it has the focus. In toggle mode each press flips button_pressed (within a
// group, the pressed one stays). Disabled buttons take no press and are skipped by the focus.
class Button : public Control {
public:
    explicit Button(std::string text = "", std::string name = "");
    ~Button() override;
    const char* theme_type() const override { return "Button"; }

    std::string text;
    TextAlign align = TextAlign::CENTER;
    // No box in the normal state (a link-like button).
    bool flat = false;
    // Breaks the text into lines at the button's width (its custom minimum width when laid out
    // by a container) instead of growing wider.
    bool autowrap = false;

    bool disabled() const { return _disabled; }
    void set_disabled(bool d);

    bool toggle_mode = false;
    bool button_pressed() const { return _pressed; }
    // Sets the toggle state and fires toggled on a change.
    void set_pressed(bool p);
    void set_pressed_no_signal(bool p);
    void set_button_group(std::shared_ptr<ButtonGroup> group);
    const std::shared_ptr<ButtonGroup>& button_group() const { return _group; }

    // Held down by the pointer right now.
    bool is_pressing() const { return _pressing && _inside; }
    // The box state drawn now: "normal", "hover", "pressed", "hover_pressed" or "disabled".
    std::string draw_state() const;

    // Presses the button as "ui_accept" would.
    void press();

    Signal<> pressed;
    Signal<bool> toggled;
    Signal<> button_down;
    Signal<> button_up;

    bool _gui_action(UiAction a) override;
    bool _gui_pointer(const UiPointer& e) override;
    void _gui_press_cancelled() override;
    bool usable() const override { return !_disabled; }
    void exit_tree() override;

protected:
    Vec2 _content_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;
    Color _font_color() const;
    void _draw_box(Canvas& canvas);
    // Where the text sits: the box minus its content margins.
    Rect2 _content_rect() const;
    // The text as drawn: one line, or the wrapped lines with autowrap.
    std::vector<std::string> _lines(double width) const;

private:
    friend class ButtonGroup;
    void _activate();
    bool _disabled = false;
    bool _pressed = false;
    bool _pressing = false;
    bool _inside = false;
    std::shared_ptr<ButtonGroup> _group;
};
