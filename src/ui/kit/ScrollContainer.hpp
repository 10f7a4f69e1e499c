#pragma once
#include "ui/kit/Container.hpp"

// A window onto one taller child, scrolled vertically by the wheel, by dragging the content
// (a press that moves past the dead zone turns into a scroll), by the bar's grabber, or from code. With follow_focus, a control
// inside that takes the focus is scrolled into view.
class ScrollContainer : public Container {
public:
    explicit ScrollContainer(std::string name = "");
    const char* theme_type() const override { return "ScrollContainer"; }

    bool follow_focus = true;
    // The content sits this far inside the window, so focus frames drawn just outside a
    // control inside still show.
    static constexpr double INSET = 1.0;
    // Units scrolled per wheel notch.
    double wheel_step = 20.0;

    double scroll_vertical() const { return _scroll; }
    void set_scroll_vertical(double v);
    double max_scroll() const;
    // Scrolls the least needed to show c (a descendant) whole.
    void ensure_control_visible(Control* c);
    Control* content() const;

    bool _gui_pointer(const UiPointer& e) override;
    bool _takes_drag() const override { return true; }
    void _descendant_focused(Control* c) override;

protected:
    Vec2 _content_minimum_size() const override;
    void _sort_children() override;
    void _draw_over(Canvas& canvas) override;
    bool _draws_focus_frame() const override { return false; }

private:
    bool _bar_shown() const;
    // The grabber's height and top in the container's own coordinates.
    double _grab_height() const;
    double _grab_top() const;
    double _scroll = 0;
    bool _grabbing = false;
    double _grab_from_y = 0;
    bool _dragging = false;
    double _drag_from_y = 0;
    double _drag_from_scroll = 0;
};
