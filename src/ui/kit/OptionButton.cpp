/*
 * Keeps a list of strings and one selected index, and shows the chosen string through the button's
 * own text. Changes of index end in _sync_text(), which copies the item into text so the two stay
 * in step. A press and the left and right actions go through step(), which selects first and then
 * emits, while select(), add_item() and clear_items() stay silent.
 */
#include "ui/kit/OptionButton.hpp"

#include <algorithm>
#include <cmath>

#include "ui/kit/UiText.hpp"

OptionButton::OptionButton(std::string name) : Button("", std::move(name)) {
    pressed.connect([this]() { step(1); });
}

void OptionButton::add_item(const std::string& label) {
    _items.push_back(label);
    // While nothing is selected, adding an item makes index 0 the choice.
    if (_selected < 0) select(0);
}

void OptionButton::clear_items() {
    _items.clear();
    _selected = -1;
    _sync_text();
}

const std::string& OptionButton::item_text(int i) const {
    static const std::string none;
    return i >= 0 && i < item_count() ? _items[static_cast<size_t>(i)] : none;
}

void OptionButton::select(int i) {
    _selected = (i >= 0 && i < item_count()) ? i : -1;
    _sync_text();
}

void OptionButton::step(int delta) {
    if (_items.empty() || disabled()) return;
    int n = item_count();
    // The second modulo lifts a negative remainder: with 3 items, index 0 and delta -1, -1 % 3 is
    // -1 and (-1 + 3) % 3 is 2.
    int next = ((std::max(0, _selected) + delta) % n + n) % n;
    if (next == _selected) return;
    select(next);
    item_selected.emit(_selected);
}

void OptionButton::_sync_text() { text = item_text(_selected); }

bool OptionButton::_gui_action(UiAction a) {
    if (disabled()) return Button::_gui_action(a);
    if (a == UiAction::LEFT) {
        step(-1);
        return true;
    }
    if (a == UiAction::RIGHT) {
        step(1);
        return true;
    }
    return Button::_gui_action(a);
}

Vec2 OptionButton::_content_minimum_size() const {
    double fs = get_font_size();
    double w = 0;
    // Measures all items, so stepping doesn't change the width.
    for (const auto& it : _items) w = std::max(w, UiText::width(shown_text(it), fs));
    double arrows = 2 * (UiText::width("<", fs) + UiText::width("  ", fs));
    Vec2 box = get_stylebox("normal")->minimum_size();
    return {std::ceil(w + arrows + box.x), std::ceil(UiText::line_height(fs) + box.y)};
}

void OptionButton::_draw_control(Canvas& canvas) {
    _draw_box(canvas);
    double fs = get_font_size();
    Rect2 c = _content_rect();
    TextStyle st;
    st.size = fs;
    st.color = _font_color();
    st.width = c.w;
    double y = c.y + std::floor((c.h - UiText::line_height(fs)) / 2) + UiText::baseline(fs);
    st.align = TextAlign::LEFT;
    canvas.draw_text({c.x, y}, "<", st);
    st.align = TextAlign::RIGHT;
    canvas.draw_text({c.x, y}, ">", st);
    st.align = TextAlign::CENTER;
    canvas.draw_text({c.x, y}, shown_text(text), st);
}
