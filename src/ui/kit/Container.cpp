/*
 * Gives containers their common helpers: one collects the children that take part in layout, the
 * other turns a slot and a child's size flags into its final rectangle.
 */
#include "ui/kit/Container.hpp"

#include <algorithm>
#include <cmath>

Container::Container(std::string name) : Control(std::move(name)) { mouse_filter = MouseFilter::PASS; }

void Container::fit_child_in_rect(Control* child, Rect2 r) {
    Vec2 min = child->minimum_size();
    double w = r.w, h = r.h, x = r.x, y = r.y;
    if (!(child->size_flags_h & SizeFlags::FILL)) {
        w = std::min(min.x, r.w);
        if (child->size_flags_h & SizeFlags::SHRINK_CENTER) x += (r.w - w) / 2;
        else if (child->size_flags_h & SizeFlags::SHRINK_END) x += r.w - w;
    }
    if (!(child->size_flags_v & SizeFlags::FILL)) {
        h = std::min(min.y, r.h);
        if (child->size_flags_v & SizeFlags::SHRINK_CENTER) y += (r.h - h) / 2;
        else if (child->size_flags_v & SizeFlags::SHRINK_END) y += r.h - h;
    }
    // The minimum wins over the slot: a child needing 50 in a slot of 30 starts at the slot's edge
    // and sticks out by 20.
    child->set_rect({std::floor(x), std::floor(y), std::max(w, min.x), std::max(h, min.y)});
}

std::vector<Control*> Container::_layout_children() const {
    std::vector<Control*> out;
    for (auto& ch : children()) {
        auto* c = dynamic_cast<Control*>(ch.get());
        if (c && c->visible) out.push_back(c);
    }
    return out;
}
