/*
 * Centres each visible child on its own, so children overlap, and asks for the largest child width
 * and the largest child height as its minimum.
 */
#include "ui/kit/CenterContainer.hpp"

#include <algorithm>
#include <cmath>

Vec2 CenterContainer::_content_minimum_size() const {
    Vec2 m;
    for (Control* c : _layout_children()) {
        Vec2 cm = c->minimum_size();
        m = {std::max(m.x, cm.x), std::max(m.y, cm.y)};
    }
    return m;
}

void CenterContainer::_sort_children() {
    for (Control* c : _layout_children()) {
        Vec2 m = c->minimum_size();
        // A child 40 wide in a width of 101 lands at floor(30.5) = 30.
        c->set_rect({std::floor((size().x - m.x) / 2), std::floor((size().y - m.y) / 2), m.x, m.y});
    }
}
