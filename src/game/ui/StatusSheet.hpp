#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/gfx/Color.hpp"
#include "ui/kit/Control.hpp"

class GameState;
class HeroPreview;
class MetaProgress;
class SlotButton;

// The hero's character sheet on the pause screen's first page. On the left the doll: the
// hero's figure at twice its size with its name, class and level, the five equipment slots
// around it (head above, weapon left, body right, feet below, potion bottom right) and the
// experience bar. On the right the six stats with their icons, the light hit's damage and the
// weapon's element, the features the levels free, the talents, and the dungeon, the kills, the
// purple coins and the gold.
class StatusSheet : public Control {
public:
    static constexpr double MIN_W = 344;
    static constexpr double MIN_H = 150;
    static constexpr double DOLL_W = 128;
    static constexpr double SLOT_SIDE = 20;
    static constexpr Color GOLD{1.0, 0.82, 0.3, 1};
    static constexpr Color GREY{0.55, 0.52, 0.6, 1};
    static constexpr Color LABEL{0.68, 0.65, 0.76, 1};
    static constexpr Color VALUE{0.95, 0.93, 0.98, 1};
    static constexpr Color PANEL{0.08, 0.06, 0.11, 1};
    static constexpr Color EDGE{0.36, 0.26, 0.2, 1};
    static constexpr Color PURPLE{0.8, 0.6, 1, 1};

    // Purple coins come from the profile when one is given.
    explicit StatusSheet(const GameState& game, const MetaProgress* meta = nullptr);

    // Re-reads the run: slots, figure and every text.
    void refresh();
    SlotButton* slot_button(const std::string& slot) const;
    // A doll slot was pressed or accepted.
    Signal<const std::string&, SlotButton*> slot_pressed;

    // What the sheet shows now, for checks and tests.
    struct Stat {
        std::string label;
        std::string value;
    };
    const std::vector<Stat>& stats() const { return _stats; }
    const std::string& damage_line() const { return _damage; }
    // The unlock chips and the talent chips as written ("nenhum ainda ..." when none).
    const std::vector<std::string>& unlock_chips() const { return _unlocks; }
    const std::vector<std::string>& talent_chips() const { return _talents; }
    const std::string& footer() const { return _footer; }
    // Damage taken is cut by this share (in percent) at this armour.
    static int armor_cut(int armor);

protected:
    Vec2 _content_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;

private:
    struct Chip {
        std::string text;
        Color color;
        bool lit;
        bool mark = true;  // a check mark when lit, a padlock when not
    };
    double _chips_height(const std::vector<Chip>& chips, double x0, double width) const;
    double _draw_chips(Canvas& canvas, const std::vector<Chip>& chips, double x0, double y, double width) const;

    const GameState& _game;
    const MetaProgress* _meta;
    HeroPreview* _figure = nullptr;
    std::map<std::string, SlotButton*> _slots;
    std::vector<Stat> _stats;
    std::string _damage;
    std::string _element;
    Color _element_color;
    std::vector<Chip> _unlock_chips;
    std::vector<Chip> _talent_chips;
    std::vector<std::string> _unlocks;
    std::vector<std::string> _talents;
    std::string _footer;
};
