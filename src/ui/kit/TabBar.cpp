/*
 * Lays out titled tabs from left to right, keeps one of them current and reports a change through
 * tab_changed. Tab widths are not stored: drawing, hit testing and the minimum size each work them
 * out again from title, font size and style box, so they agree. Keys and pointer both end in
 * set_current_tab, the one place that emits the signal.
 */
#include "ui/kit/TabBar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Canvas.hpp"
#include "ui/kit/UiText.hpp"

TabBar::TabBar(std::string name) : Control(std::move(name)) { focus_mode = FocusMode::ALL; }

void TabBar::add_tab(const std::string& title) {
    _tabs.push_back(title);
    // The first tab becomes current without a signal, so listeners must read current_tab() for the
    // starting state.
    if (_current < 0) _current = 0;
}

void TabBar::set_tab_title(int i, const std::string& title) {
    if (i >= 0 && i < tab_count()) _tabs[static_cast<size_t>(i)] = title;
}

void TabBar::clear_tabs() {
    _tabs.clear();
    _current = -1;
}

const std::string& TabBar::tab_title(int i) const {
    static const std::string none;
    return i >= 0 && i < tab_count() ? _tabs[static_cast<size_t>(i)] : none;
}

void TabBar::set_current_tab(int i) {
    if (i < 0 || i >= tab_count() || i == _current) return;
    _current = i;
    tab_changed.emit(i);
}

double TabBar::_tab_width(int i) const {
    auto box = get_stylebox(i == _current ? "tab_selected" : "tab_unselected");
    // Rounded up so that tab edges fall on whole units: a title 20.3 wide in a box with side
    // margins of 6 gives 33. Hovering plays no part, so tabs do not shift under the pointer.
    return std::ceil(UiText::width(shown_text(tab_title(i)), get_font_size()) + box->minimum_size().x);
}

Rect2 TabBar::tab_rect(int i) const {
    double x = 0;
    for (int k = 0; k < i && k < tab_count(); ++k) x += _tab_width(k);
    // An index past the end gives an empty rectangle at the right end of the row, a negative one
    // an empty rectangle at 0.
    return {x, 0, i >= 0 && i < tab_count() ? _tab_width(i) : 0, size().y};
}

int TabBar::_tab_at(double x) const {
    for (int i = 0; i < tab_count(); ++i) {
        Rect2 r = tab_rect(i);
        // The right edge is excluded, so with tabs 33 and 40 wide, x = 33 hits tab 1 and x = 73
        // hits none.
        if (x >= r.x && x < r.right()) return i;
    }
    return -1;
}

bool TabBar::_gui_action(UiAction a) {
    if (a == UiAction::LEFT && _current > 0) {
        set_current_tab(_current - 1);
        return true;
    }
    // In an empty bar _current is -1, and 0 < 0 fails here, so both directions return false.
    if (a == UiAction::RIGHT && _current + 1 < tab_count()) {
        set_current_tab(_current + 1);
        return true;
    }
    return false;
}

bool TabBar::_gui_pointer(const UiPointer& e) {
    if (e.kind == UiPointer::MOVE) {
        _hover = e.inside ? _tab_at(e.local.x) : -1;
        return false;
    }
    if (e.kind == UiPointer::DOWN) {
        int t = _tab_at(e.local.x);
        if (t >= 0) set_current_tab(t);
        return true;
    }
    return e.kind == UiPointer::UP;
}

Vec2 TabBar::_content_minimum_size() const {
    double w = 0, h = 0;
    double lh = UiText::line_height(get_font_size());
    for (int i = 0; i < tab_count(); ++i) {
        w += _tab_width(i);
        auto box = get_stylebox(i == _current ? "tab_selected" : "tab_unselected");
        h = std::max(h, std::ceil(lh + box->minimum_size().y));
    }
    return {w, h};
}

void TabBar::_draw_control(Canvas& canvas) {
    double fs = get_font_size();
    // _hover changes only on move events, so is_hovered() masks a value left over from before the
    // pointer went away.
    int hover = is_hovered() ? _hover : -1;
    for (int i = 0; i < tab_count(); ++i) {
        Rect2 r = tab_rect(i);
        const char* state = i == _current ? "tab_selected" : i == hover ? "tab_hovered" : "tab_unselected";
        auto box = get_stylebox(state);
        box->draw(canvas, r);
        TextStyle st;
        st.size = fs;
        st.color = get_color(i == _current ? "font_selected_color" : i == hover ? "font_hovered_color" : "font_unselected_color");
        st.align = TextAlign::CENTER;
        st.width = r.w - box->minimum_size().x;
        double inner_h = r.h - box->minimum_size().y;
        // Centres the line between the margins, then steps down to its baseline. With a height of
        // 20, margins of 2 and a line of 9, floor(7 / 2) = 3 puts the line's top at 5.
        double y = box->margin(StyleBox::TOP) + std::floor((inner_h - UiText::line_height(fs)) / 2) + UiText::baseline(fs);
        canvas.draw_text({r.x + box->margin(StyleBox::LEFT), y}, shown_text(tab_title(i)), st);
    }
}
