/*
 * Holds one number and edits it by keys or pointer. Input ends in set_value(), which snaps,
 * compares and emits only on a real change, while set_value_no_signal() snaps and stores quietly.
 * Drawing works back from the value through ratio(), using the same grabber travel as the pointer
 * mapping.
 */
#include "ui/kit/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Canvas.hpp"

Slider::Slider(std::string name) : Control(std::move(name)) { focus_mode = FocusMode::ALL; }

double Slider::_snap(double v) const {
    double lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
    // Steps are counted from min_value, not from zero: with a minimum of 5 and a step of 10, 17
    // becomes 5 + 1 * 10 = 15.
    if (step > 0) v = min_value + std::round((v - min_value) / step) * step;
    v = std::clamp(v, lo, hi);
    // Keep the steps exact: 0.1 + 0.2 should read as 0.3.
    if (step > 0) v = std::round(v / step * 1e6) / 1e6 * step;
    return std::clamp(v, lo, hi);
}

void Slider::set_value(double v) {
    double s = _snap(v);
    if (s == _value) return;
    _value = s;
    value_changed.emit(_value);
}

void Slider::set_value_no_signal(double v) { _value = _snap(v); }

double Slider::ratio() const {
    double span = max_value - min_value;
    // The clamp matters because changing the public limits doesn't re-snap _value, which may then
    // lie outside them. Equal limits give 0 instead of a division by zero.
    return span == 0 ? 0 : std::clamp((_value - min_value) / span, 0.0, 1.0);
}

bool Slider::_gui_action(UiAction a) {
    if (!editable) return false;
    // Without a step, a key press moves a twentieth of the range: 5 over 0 to 100.
    double st = step > 0 ? step : (max_value - min_value) / 20.0;
    if (a == UiAction::LEFT) {
        set_value(_value - st);
        return true;
    }
    if (a == UiAction::RIGHT) {
        set_value(_value + st);
        return true;
    }
    return false;
}

void Slider::_set_from_x(double x) {
    double g = get_constant("grabber_width");
    double span = std::max(1.0, size().x - g);
    // The value follows the grabber's centre, which can't come nearer to either end than g / 2.
    // With a width of 110, a grabber of 10 and x = 55, r is (55 - 5) / 100 = 0.5.
    double r = std::clamp((x - g / 2) / span, 0.0, 1.0);
    set_value(min_value + r * (max_value - min_value));
}

bool Slider::_gui_pointer(const UiPointer& e) {
    // A read-only slider still takes presses, but declines the wheel just as an editable one does.
    if (!editable) return e.kind != UiPointer::WHEEL;
    switch (e.kind) {
        case UiPointer::DOWN:
            _dragging = true;
            _set_from_x(e.local.x);
            return true;
        case UiPointer::MOVE:
            if (_dragging) _set_from_x(e.local.x);
            return _dragging;
        case UiPointer::UP: _dragging = false; return true;
        case UiPointer::WHEEL: return false;
    }
    return false;
}

Vec2 Slider::_content_minimum_size() const {
    return {40, static_cast<double>(std::max(get_constant("track_height") + 4, 8))};
}

void Slider::_draw_control(Canvas& canvas) {
    double th = get_constant("track_height");
    double g = get_constant("grabber_width");
    Rect2 track{0, std::floor((size().y - th) / 2), size().x, th};
    get_stylebox("slider")->draw(canvas, track);
    // The fill ends under the middle of the grabber.
    double fill_w = std::floor(g / 2 + ratio() * (size().x - g));
    if (fill_w >= 1) get_stylebox("grabber_area")->draw(canvas, {track.x, track.y, fill_w, th});
    Color gc = get_color("grabber_color");
    if (!editable) gc = gc.darkened(0.4);
    canvas.fill_rect({std::floor(ratio() * (size().x - g)), 0, g, size().y}, gc);
}
