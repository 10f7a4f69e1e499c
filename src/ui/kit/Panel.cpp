/*
 * Draws the theme's panel box and lays its children over one another in the same inner rectangle,
 * asking for the largest child minimum on each axis plus the box margins.
 */
#include "ui/kit/Panel.hpp"

#include <algorithm>

Panel::Panel(std::string name) : Container(std::move(name)) { mouse_filter = MouseFilter::STOP; }

Vec2 Panel::_content_minimum_size() const {
    Vec2 m;
    for (Control* c : _layout_children()) {
        Vec2 cm = c->minimum_size();
        m = {std::max(m.x, cm.x), std::max(m.y, cm.y)};
    }
    return m + get_stylebox("panel")->minimum_size();
}

void Panel::_sort_children() {
    auto box = get_stylebox("panel");
    // Position and size both leave out the margins, matching what the minimum size added.
    Rect2 inner{box->margin(StyleBox::LEFT), box->margin(StyleBox::TOP), size().x - box->minimum_size().x,
                size().y - box->minimum_size().y};
    for (Control* c : _layout_children()) fit_child_in_rect(c, inner);
}

void Panel::_draw_control(Canvas& canvas) { get_stylebox("panel")->draw(canvas, {0, 0, size().x, size().y}); }
