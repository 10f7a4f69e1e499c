#pragma once
#include <optional>

#include "game/data/Item.hpp"
#include "ui/kit/Button.hpp"

// A square item slot of the bag and the equipment: a dark well, and with an item its icon in a
// frame of its rarity colour, a padlock when it is locked, an "E" when it is worn; a white
// inner frame marks the selected slot and the gold ring the focus, which the pointer gives by
// entering. Accept on it raises menu_requested when somebody listens, else presses it.
class SlotButton : public Button {
public:
    static constexpr double DEFAULT_SIDE = 22;
    static constexpr Color EMPTY_EDGE{0.36, 0.29, 0.4, 1};
    static constexpr Color WELL{0.06, 0.05, 0.07, 1};
    static constexpr Color SELECTED{1, 1, 1, 0.9};
    static constexpr Color LOCK{0.85, 0.85, 0.95, 1};
    static constexpr Color LOCK_DARK{0.1, 0.08, 0.12, 1};
    static constexpr Color BADGE{1, 0.82, 0.3, 1};
    static constexpr Color BADGE_TEXT{0.12, 0.08, 0.04, 1};

    explicit SlotButton(double side = DEFAULT_SIDE, std::string name = "slot");

    void set_item(const std::optional<Item>& item);
    const std::optional<Item>& item() const { return _item; }
    double side() const { return _side; }

    bool selected = false;
    bool equipped_mark = false;

    Signal<> menu_requested;

    bool _gui_action(UiAction a) override;

protected:
    void _draw_control(Canvas& canvas) override;

private:
    double _side;
    std::optional<Item> _item;
};
