/*
 * Turns pointer, accept and press() input into signals, and draws the box and text for the
 * resulting state. These inputs meet in _activate, which settles the toggle state before it emits
 * pressed, so listeners of pressed read the new state. The pointer's hold lives in _pressing and
 * _inside, apart from the lasting toggle state in _pressed, which the group also has a say in.
 */
#include "ui/kit/Button.hpp"

#include <algorithm>
#include <cmath>

#include "ui/kit/UiText.hpp"

Button::Button(std::string text_, std::string name) : Control(std::move(name)), text(std::move(text_)) {
    focus_mode = FocusMode::ALL;
}

Button::~Button() {
    if (_group) _group->_remove(this);
}

void Button::exit_tree() {
    // A hold cut short here sends no button_up, and a later UP finds nothing to finish.
    _pressing = false;
    Control::exit_tree();
}

void Button::set_disabled(bool d) {
    _disabled = d;
    if (d) _pressing = false;
}

void Button::set_pressed_no_signal(bool p) {
    if (!toggle_mode || _pressed == p) return;
    _pressed = p;
    // The others are cleared directly, since set_pressed would emit toggled and refuse the release
    // when allow_unpress is off.
    if (p && _group)
        for (Button* o : _group->buttons())
            if (o != this) o->_pressed = false;
}

void Button::set_pressed(bool p) {
    if (!toggle_mode || _pressed == p) return;
    if (!p && _group && !_group->allow_unpress) return;
    _pressed = p;
    // Emitted before the group hears of the press, so a listener may still find the previous
    // button pressed.
    toggled.emit(p);
    if (p && _group) _group->_pressed(this);
}

void Button::set_button_group(std::shared_ptr<ButtonGroup> group) {
    if (_group) _group->_remove(this);
    _group = std::move(group);
    if (_group) {
        // Both setters return early without toggle mode. Passing a null group later leaves the
        // mode on.
        toggle_mode = true;
        _group->_add(this);
        // One pressed at most: a newcomer that is pressed gives way to the one already pressed.
        if (_pressed && _group->pressed_button() != this) _pressed = false;
    }
}

void Button::_activate() {
    if (_disabled) return;
    if (toggle_mode) {
        if (_group && _pressed && !_group->allow_unpress) {
            // Stays pressed; still a press for sounds and bounces.
        } else {
            set_pressed(!_pressed);
        }
    }
    pressed.emit();
}

void Button::press() { _activate(); }

bool Button::_gui_action(UiAction a) {
    if (a != UiAction::ACCEPT) return false;
    // A disabled button ignores this, yet the action still counts as handled.
    _activate();
    return true;
}

bool Button::_gui_pointer(const UiPointer& e) {
    // Disabled, it still claims every pointer event but the wheel.
    if (_disabled) return e.kind != UiPointer::WHEEL;
    switch (e.kind) {
        case UiPointer::DOWN:
            _pressing = true;
            _inside = true;
            button_down.emit();
            return true;
        case UiPointer::MOVE:
            if (_pressing) _inside = e.inside;
            return _pressing;
        case UiPointer::UP: {
            bool was = _pressing;
            _pressing = false;
            if (!was) return false;
            // One click emits button_down, button_up, toggled if the state changes, then pressed.
            // Releasing outside stops after button_up.
            button_up.emit();
            if (e.inside) _activate();
            return true;
        }
        case UiPointer::WHEEL: return false;
    }
    return false;
}

void Button::_gui_press_cancelled() {
    // Balances the button_down already sent, without activating.
    if (_pressing) button_up.emit();
    _pressing = false;
}

std::string Button::draw_state() const {
    if (_disabled) return "disabled";
    bool down = is_pressing() || (toggle_mode && _pressed);
    if (down) return is_hovered() ? "hover_pressed" : "pressed";
    if (is_hovered()) return "hover";
    return "normal";
}

Rect2 Button::_content_rect() const {
    auto box = get_stylebox(draw_state());
    return {box->margin(StyleBox::LEFT), box->margin(StyleBox::TOP), size().x - box->minimum_size().x,
            size().y - box->minimum_size().y};
}

std::vector<std::string> Button::_lines(double width) const {
    if (!autowrap) return {shown_text(text)};
    return UiText::wrap(shown_text(text), get_font_size(), width);
}

Vec2 Button::_content_minimum_size() const {
    double fs = get_font_size();
    Vec2 box = get_stylebox("normal")->minimum_size();
    if (autowrap) {
        // The height depends on the width, so wrapping measures against the larger of the current
        // and custom widths. Only the box's own width is returned, so the text never forces the
        // button wider. Three lines of 12 in a box needing 6 give a height of 42.
        double w = std::max(size().x, custom_minimum_size.x);
        double n = text.empty() ? 1.0 : static_cast<double>(std::max<size_t>(1, _lines(w - box.x).size()));
        return {std::ceil(box.x), std::ceil(n * UiText::line_height(fs) + box.y)};
    }
    double tw = text.empty() ? 0 : UiText::width(shown_text(text), fs);
    return {std::ceil(tw + box.x), std::ceil(UiText::line_height(fs) + box.y)};
}

Color Button::_font_color() const {
    if (_disabled) return get_color("font_disabled_color");
    // The first match wins: a toggled button that has the focus shows the focus colour, not the
    // pressed one.
    if (is_pressing()) return get_color("font_pressed_color");
    if (is_hovered()) return get_color("font_hover_color");
    if (has_focus()) return get_color("font_focus_color");
    if (toggle_mode && _pressed) return get_color("font_pressed_color");
    return get_color("font_color");
}

void Button::_draw_box(Canvas& canvas) {
    std::string state = draw_state();
    if (flat && (state == "normal")) return;
    get_stylebox(state)->draw(canvas, {0, 0, size().x, size().y});
}

void Button::_draw_control(Canvas& canvas) {
    _draw_box(canvas);
    if (text.empty()) return;
    double fs = get_font_size();
    Rect2 c = _content_rect();
    TextStyle st;
    st.size = fs;
    st.color = _font_color();
    st.align = align;
    st.width = c.w;
    st.outline = get_constant("outline_size");
    st.outline_color = get_color("font_outline_color");
    std::vector<std::string> lines = _lines(c.w);
    double lh = UiText::line_height(fs);
    // Centres the block of lines, then steps down to the first baseline. With c.y 4, c.h 40 and
    // two lines of 12, the block starts at 12. Text taller than the room spills out above and
    // below.
    double y = c.y + std::floor((c.h - lh * static_cast<double>(lines.size())) / 2) + UiText::baseline(fs);
    for (const std::string& l : lines) {
        canvas.draw_text({c.x, y}, l, st);
        y += lh;
    }
}
