#pragma once
#include "ui/kit/Control.hpp"

// A horizontal value picker over [min_value, max_value] in steps of `step`. "ui_left" and
// "ui_right" move one step; the pointer sets the value where it presses and drags.
class Slider : public Control {
public:
    explicit Slider(std::string name = "");
    const char* theme_type() const override { return "Slider"; }

    double min_value = 0;
    double max_value = 100;
    double step = 1;
    bool editable = true;

    double value() const { return _value; }
    // Snapped to the step and clamped; value_changed fires on a change.
    void set_value(double v);
    void set_value_no_signal(double v);
    // 0 at the minimum, 1 at the maximum.
    double ratio() const;

    Signal<double> value_changed;

    bool _gui_action(UiAction a) override;
    bool _gui_pointer(const UiPointer& e) override;
    bool usable() const override { return editable; }

protected:
    Vec2 _content_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;

private:
    double _snap(double v) const;
    void _set_from_x(double x);
    double _value = 0;
    bool _dragging = false;
};
