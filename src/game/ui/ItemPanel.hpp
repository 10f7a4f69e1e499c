#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/Color.hpp"
#include "game/data/Item.hpp"
#include "ui/kit/ScrollContainer.hpp"

class GameState;
class Label;
class RichText;
class VBox;

// The detail card of an item: its name in the rarity colour, an optional price line, then its
// description and extra lines (usually how it compares with what the hero wears). A card
// longer than its window rolls down and back up by itself while a pad is connected, so a pad
// player can read it all. The shared operations build the coloured comparison lines and the
// one-line verdict the merchant's lists show under each item.
class ItemPanel : public ScrollContainer {
public:
    static constexpr Color BETTER{0.45, 0.92, 0.4, 1};
    static constexpr Color WORSE{1, 0.42, 0.36, 1};
    static constexpr Color SAME{1, 1, 1, 1};
    static constexpr Color NOTE{0.62, 0.6, 0.7, 1};
    static constexpr Color PRICE_COLOR{1, 0.82, 0.3, 1};
    static constexpr Color BODY_COLOR{0.82, 0.82, 0.88, 1};
    static constexpr int TITLE_SIZE = 7;
    static constexpr int BODY_SIZE = 6;
    static constexpr double AUTO_SPEED = 10.0;  // units per second
    static constexpr double AUTO_PAUSE = 1.5;   // seconds at either end

    // Reads the hero from the run; asks pad_connected (when given) whether to roll long cards.
    explicit ItemPanel(const GameState& game, std::function<bool()> pad_connected = {});

    // Rolls long cards even without a pad.
    bool auto_scroll = false;

    // Shows an item (or, without one, only the extra lines); extra lines are markup, price a
    // plain text shown only with an item.
    void show_item(const std::optional<Item>& item, const std::vector<std::string>& extra = {},
                   const std::string& price = "");

    // What the card shows now: the title, the price line ("" when hidden) and the body markup.
    std::string title_text() const;
    std::string price_text() const;
    std::string body_markup() const;

    // The lines comparing an item with what the hero wears in its slot, painted.
    static std::vector<std::string> compare(const Item& item, const GameState& game);
    struct Summary {
        std::string text;
        Color color;
    };
    // The verdict under an item in a list.
    static Summary summary(const Item& item, const GameState& game);
    // A line in one colour; brackets in the text stay brackets.
    static std::string paint(const std::string& text, Color color);
    // Text safe inside markup: every "[" written as "[lb]".
    static std::string escape(const std::string& text);
    // What an item is worth to the hero: a weapon's damage and a quarter of its die, any other
    // item's armour and bonuses.
    static int power(const Item& item);
    // The first letter of every word in upper case, the others in lower case.
    static std::string capitalize(const std::string& words);

    void process(double dt) override;

    Label* title_label() const { return _title; }
    RichText* body() const { return _body; }

private:
    const GameState& _game;
    std::function<bool()> _pad_connected;
    VBox* _box = nullptr;
    Label* _title = nullptr;
    Label* _price = nullptr;
    RichText* _body = nullptr;
    double _auto_pos = 0.0;
    double _auto_dir = 1.0;
    double _auto_wait = AUTO_PAUSE;
};
