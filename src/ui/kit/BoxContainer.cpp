/*
 * Lays children out one after another along the main axis, each filling the box's full cross size.
 * Measuring and placing use the same child list, minimum sizes and separation, so a box given
 * exactly its measured length has no extra room to share. Placing reads size(), so the box needs
 * its size first.
 */
#include "ui/kit/BoxContainer.hpp"

#include <algorithm>
#include <cmath>

BoxContainer::BoxContainer(bool vertical, std::string name) : Container(std::move(name)), _vertical(vertical) {}

Vec2 BoxContainer::_content_minimum_size() const {
    std::vector<Control*> kids = _layout_children();
    double sep = get_constant("separation");
    double main = 0, cross = 0;
    for (Control* c : kids) {
        Vec2 m = c->minimum_size();
        main += _vertical ? m.y : m.x;
        cross = std::max(cross, _vertical ? m.x : m.y);
    }
    if (kids.size() > 1) main += sep * static_cast<double>(kids.size() - 1);
    return _vertical ? Vec2{cross, main} : Vec2{main, cross};
}

void BoxContainer::_sort_children() {
    std::vector<Control*> kids = _layout_children();
    // Past this point kids.size() - 1 can't wrap around, being unsigned.
    if (kids.empty()) return;
    double sep = get_constant("separation");
    double total = _vertical ? size().y : size().x;
    double cross = _vertical ? size().x : size().y;
    std::vector<double> len(kids.size());
    double used = sep * static_cast<double>(kids.size() - 1);
    double ratio_sum = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vec2 m = kids[i]->minimum_size();
        len[i] = _vertical ? m.y : m.x;
        used += len[i];
        int flags = _vertical ? kids[i]->size_flags_v : kids[i]->size_flags_h;
        if (flags & SizeFlags::EXPAND) ratio_sum += kids[i]->stretch_ratio;
    }
    // When the children need more than the box has, they keep their minimum lengths and run past
    // its end.
    double extra = std::max(0.0, total - used);
    double start = 0;
    if (ratio_sum > 0) {
        for (size_t i = 0; i < kids.size(); ++i) {
            int flags = _vertical ? kids[i]->size_flags_v : kids[i]->size_flags_h;
            // Floored to whole pixels: 10 extra over three equal ratios gives 3 each, and 1 stays
            // empty at the end.
            if (flags & SizeFlags::EXPAND) len[i] += std::floor(extra * kids[i]->stretch_ratio / ratio_sum);
        }
    } else if (alignment == CENTER) {
        start = std::floor(extra / 2);
    } else if (alignment == END) {
        start = extra;
    }
    double at = start;
    for (size_t i = 0; i < kids.size(); ++i) {
        Rect2 r = _vertical ? Rect2{0, at, cross, len[i]} : Rect2{at, 0, len[i], cross};
        fit_child_in_rect(kids[i], r);
        at += len[i] + sep;
    }
}
