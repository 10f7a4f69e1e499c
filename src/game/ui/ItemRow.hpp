#pragma once
#include <optional>
#include <string>

#include "engine/gfx/Color.hpp"
#include "game/data/Item.hpp"
#include "ui/kit/Button.hpp"

// One line of a list of items: the icon in a well edged in the rarity colour, the name in that
// colour, a note under it and a price at the right end. A flat button as wide as its list that
// takes the focus when the pointer comes over it and draws its own gold focus frame. Every
// text arrives already translated.
class ItemRow : public Button {
public:
    static constexpr double HEIGHT = 20;
    static constexpr Color BACK{0.13, 0.1, 0.15, 1};
    static constexpr Color ARCANE_BACK{0.18, 0.1, 0.24, 1};
    static constexpr Color FOCUS_FILL{1, 0.85, 0.35, 0.12};
    static constexpr Color FOCUS_EDGE{1, 0.82, 0.3, 1};
    static constexpr Color BOTTOM_LINE{0.24, 0.19, 0.28, 1};
    static constexpr Color EMPTY_EDGE{0.36, 0.29, 0.4, 1};
    static constexpr Color EMPTY_TEXT{0.5, 0.48, 0.56, 1};
    static constexpr Color ICON_WELL{0.06, 0.05, 0.07, 1};
    static constexpr Color PRICE_COLOR{1, 0.82, 0.3, 1};
    static constexpr Color NOTE_COLOR{0.62, 0.6, 0.7, 1};
    static constexpr double ICON_SCALE = 0.9;

    explicit ItemRow(std::string name = "item_row");
    const char* theme_type() const override { return "ItemRow"; }
    const char* theme_parent_type() const override { return "Button"; }

    std::optional<Item> item;
    std::string price;
    Color price_color = PRICE_COLOR;
    std::string note;
    Color note_color = NOTE_COLOR;
    // The merchant's special offer: a purple ground.
    bool arcane = false;
    std::string empty_text;

    void set_item(const std::optional<Item>& item, const std::string& price = "", const std::string& note = "");

protected:
    Vec2 _content_minimum_size() const override { return {0, HEIGHT}; }
    void _draw_control(Canvas& canvas) override;
    bool _draws_focus_frame() const override { return false; }
};
