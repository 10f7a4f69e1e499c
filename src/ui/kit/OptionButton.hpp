#pragma once
#include <string>
#include <vector>

#include "ui/kit/Button.hpp"

// A choice among items shown as "<  item  >": "ui_left" and "ui_right" step back and forth
// (wrapping), a press steps forward.
class OptionButton : public Button {
public:
    explicit OptionButton(std::string name = "");
    const char* theme_type() const override { return "OptionButton"; }
    const char* theme_parent_type() const override { return "Button"; }

    void add_item(const std::string& label);
    void clear_items();
    int item_count() const { return static_cast<int>(_items.size()); }
    const std::string& item_text(int i) const;
    int selected() const { return _selected; }
    // Selects without firing item_selected (-1 for none).
    void select(int i);
    // Moves by delta, wrapping; fires item_selected.
    void step(int delta);

    Signal<int> item_selected;

    bool _gui_action(UiAction a) override;

protected:
    Vec2 _content_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;

private:
    void _sync_text();
    std::vector<std::string> _items;
    int _selected = -1;
};
