/*
 * Shows the first laid-out child through a clipped window and moves it by changing its y position.
 * _scroll is the shared state: wheel, content drag, grabber and focus following all end in
 * set_scroll_vertical(), which rounds and clamps it. _sort_children() sets the child's full
 * rectangle, and the grabber's size and place are worked out from that size and _scroll. A press
 * chooses between grabbing the bar and dragging the content, and the mode lasts until release.
 */
#include "ui/kit/ScrollContainer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Canvas.hpp"

ScrollContainer::ScrollContainer(std::string name) : Container(std::move(name)) {
    clip_contents = true;
    mouse_filter = MouseFilter::PASS;
}

Control* ScrollContainer::content() const {
    std::vector<Control*> kids = _layout_children();
    return kids.empty() ? nullptr : kids.front();
}

Vec2 ScrollContainer::_content_minimum_size() const {
    Control* c = content();
    // Room for the bar is counted even while it is hidden, so the minimum width doesn't change
    // when it appears.
    if (!c) return {};
    // Scrolls vertically only: as wide as the content, as short as it is given.
    return {c->minimum_size().x + get_constant("scrollbar_width") + 2 * INSET, 0};
}

bool ScrollContainer::_bar_shown() const {
    Control* c = content();
    // The half unit of slack keeps fractional sizes from bringing up a bar for an overflow too
    // small to see.
    return c && c->minimum_size().y + 2 * INSET > size().y + 0.5;
}

double ScrollContainer::max_scroll() const {
    Control* c = content();
    if (!c) return 0;
    return std::max(0.0, c->minimum_size().y + 2 * INSET - size().y);
}

void ScrollContainer::set_scroll_vertical(double v) {
    double s = std::clamp(std::round(v), 0.0, max_scroll());
    if (s == _scroll) return;
    _scroll = s;
    // Moving the child is enough here, as scrolling changes no sizes.
    if (Control* c = content()) c->position.y = INSET - _scroll;
}

void ScrollContainer::_sort_children() {
    Control* c = content();
    if (!c) return;
    double bar = _bar_shown() ? get_constant("scrollbar_width") : 0;
    // Content shorter than the window is stretched to fill it.
    double h = std::max(c->minimum_size().y, size().y - 2 * INSET);
    // The content may have shrunk or the window grown since the last scroll, so the old offset is
    // brought back into range before it is used.
    _scroll = std::clamp(_scroll, 0.0, max_scroll());
    c->set_rect({INSET, INSET - _scroll, size().x - bar - 2 * INSET, h});
    // Only the first child scrolls; others are left to their anchors.
    for (Control* o : _layout_children())
        if (o != c && o->anchored()) _place_anchored(o);
}

void ScrollContainer::ensure_control_visible(Control* c) {
    if (!c || !is_ancestor_of(c)) return;
    Rect2 me = global_rect();
    Rect2 r = c->global_rect();
    double top = r.y - me.y - INSET, bottom = r.bottom() - me.y + INSET;
    // Taking the smaller shift keeps the top of a tall control in view. In a window 100 high, a
    // control from 90 to 120 scrolls by 21; one from 10 to 150 scrolls by 9, not 51.
    if (top < 0) set_scroll_vertical(_scroll + top);
    else if (bottom > me.h) set_scroll_vertical(_scroll + std::min(bottom - me.h, top));
}

void ScrollContainer::_descendant_focused(Control* c) {
    if (follow_focus) ensure_control_visible(c);
}

bool ScrollContainer::_gui_pointer(const UiPointer& e) {
    switch (e.kind) {
        case UiPointer::WHEEL:
            if (max_scroll() <= 0) return false;
            set_scroll_vertical(_scroll - e.wheel * wheel_step);
            return true;
        case UiPointer::DOWN:
            if (_bar_shown() && e.local.x >= size().x - get_constant("scrollbar_width")) {
                // On the bar: the grabber follows the pointer; a press beside it jumps there first.
                double top = _grab_top(), gh = _grab_height();
                if (e.local.y < top || e.local.y >= top + gh) {
                    double span = std::max(1.0, size().y - gh);
                    // Centres the grabber on the pointer. The starting scroll is stored after this
                    // jump, so the drag goes on from the new place.
                    set_scroll_vertical((e.local.y - gh / 2) / span * max_scroll());
                }
                _grabbing = true;
                _grab_from_y = e.global.y;
                _drag_from_scroll = _scroll;
                return true;
            }
            _dragging = true;
            _drag_from_y = e.global.y;
            _drag_from_scroll = _scroll;
            return max_scroll() > 0;  // a press on a button inside reaches the button first
        case UiPointer::MOVE:
            if (_grabbing) {
                double span = std::max(1.0, size().y - _grab_height());
                // The grabber's free travel maps to the whole scroll range, measured from the
                // press so that rounding doesn't build up. With a height of 100, a grabber of 25
                // and a range of 302, 75 units of pointer travel scroll all 302.
                set_scroll_vertical(_drag_from_scroll + (e.global.y - _grab_from_y) / span * max_scroll());
                return true;
            }
            if (!_dragging) return false;
            // The sign is opposite to the grabber's: the content follows the pointer, so dragging
            // up scrolls down.
            set_scroll_vertical(_drag_from_scroll - (e.global.y - _drag_from_y));
            return true;
        case UiPointer::UP:
            _dragging = false;
            _grabbing = false;
            return true;
    }
    return false;
}

double ScrollContainer::_grab_height() const {
    Control* c = content();
    double total = c ? std::max(1.0, c->size().y) : 1.0;
    // The grabber takes the share of the track that the window takes of the content: 100 high over
    // 400 gives 25. It is at least 6 units, but never taller than the window.
    return std::min(size().y, std::max(6.0, std::floor(size().y * size().y / total)));
}

double ScrollContainer::_grab_top() const {
    return max_scroll() > 0 ? std::floor((size().y - _grab_height()) * _scroll / max_scroll()) : 0;
}

void ScrollContainer::_draw_over(Canvas& canvas) {
    if (!_bar_shown()) return;
    double w = get_constant("scrollbar_width");
    Rect2 track{size().x - w, 0, w, size().y};
    get_stylebox("scroll")->draw(canvas, track);
    get_stylebox(_grabbing ? "grabber_pressed" : is_hovered() ? "grabber_highlight" : "grabber")
        ->draw(canvas, {track.x, _grab_top(), w, _grab_height()});
}
