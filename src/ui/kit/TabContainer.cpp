/*
 * Stacks pages under a tab bar that is itself a child, and shows one page at a time. The bar owns
 * the current index; _sync matches its tabs and the pages' visible flags to the child list, on
 * each sort, title change and tab change. Outside listeners get tab_changed after the pages have
 * switched.
 */
#include "ui/kit/TabContainer.hpp"

#include <algorithm>

TabContainer::TabContainer(std::string name) : Container(std::move(name)) {
    _bar = make_child<TabBar>("tabs");
    _bar->tab_changed.connect([this](int i) {
        _sync();
        tab_changed.emit(i);
    });
}

std::vector<Control*> TabContainer::pages() const {
    std::vector<Control*> out;
    for (auto& ch : children()) {
        auto* c = dynamic_cast<Control*>(ch.get());
        if (c && c != _bar) out.push_back(c);
    }
    return out;
}

void TabContainer::set_tab_title(int i, const std::string& title) {
    if (i < 0) return;
    // A title may come before its page: index 2 on an empty list makes three entries, and the two
    // blank ones fall back to node names.
    if (static_cast<size_t>(i) >= _titles.size()) _titles.resize(static_cast<size_t>(i) + 1);
    _titles[static_cast<size_t>(i)] = title;
    _sync();
}

void TabContainer::_sync() {
    std::vector<Control*> ps = pages();
    int cur = _bar->current_tab();
    if (_bar->tab_count() != static_cast<int>(ps.size())) {
        _bar->clear_tabs();
        for (size_t i = 0; i < ps.size(); ++i) _bar->add_tab("");
        // Rebuilding resets the bar to tab 0, so the old index is put back if it still fits. That
        // can emit tab_changed, whose handler runs _sync again; the counts match by then, so it
        // does not rebuild a second time.
        if (cur >= 0 && cur < _bar->tab_count()) _bar->set_current_tab(cur);
        cur = _bar->current_tab();
    }
    for (size_t i = 0; i < ps.size(); ++i) {
        bool titled = i < _titles.size() && !_titles[i].empty();
        _bar->set_tab_title(static_cast<int>(i), titled ? _titles[i] : ps[i]->name());
        ps[i]->visible = static_cast<int>(i) == cur;
    }
}

Vec2 TabContainer::_content_minimum_size() const {
    Vec2 page;
    for (Control* p : pages()) {
        Vec2 m = p->minimum_size();
        // Takes the largest page in each direction, not the current one's size.
        page = {std::max(page.x, m.x), std::max(page.y, m.y)};
    }
    Vec2 box = get_stylebox("panel")->minimum_size();
    Vec2 bar = _bar->minimum_size();
    return {std::max(bar.x, page.x + box.x), bar.y + page.y + box.y};
}

void TabContainer::_sort_children() {
    // Must come before measuring, because the bar's tabs may be out of date after a child was
    // added or removed.
    _sync();
    double bh = _bar->minimum_size().y;
    _bar->set_rect({0, 0, size().x, bh});
    auto box = get_stylebox("panel");
    // In a 200 x 100 container with a bar 13 high and margins of 6, pages get x 6, y 19, width 188
    // and height 75.
    Rect2 inner{box->margin(StyleBox::LEFT), bh + box->margin(StyleBox::TOP), size().x - box->minimum_size().x,
                size().y - bh - box->minimum_size().y};
    for (Control* p : pages()) fit_child_in_rect(p, inner);
}

void TabContainer::_draw_control(Canvas& canvas) {
    double bh = _bar->minimum_size().y;
    get_stylebox("panel")->draw(canvas, {0, bh, size().x, size().y - bh});
}
