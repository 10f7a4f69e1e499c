#pragma once
#include <vector>

#include "engine/gfx/Color.hpp"
#include "game/ui/AttackCard.hpp"
#include "ui/kit/ScrollContainer.hpp"

class GameState;
class VBox;

// The attack reference on the pause screen: five cards for the hero's light attack, heavy
// attack, special, combo finisher and what the equipment adds, with numbers worked out from
// the run as it stands (damage range, attacks a second, critical chance, stamina, recharge)
// and the levels that still lock a move. The list scrolls to the card in focus.
class AttacksPage : public ScrollContainer {
public:
    static constexpr Color GOLD{1.0, 0.824, 0.341, 1};    // damage and critical
    static constexpr Color GREEN{0.451, 0.922, 0.4, 1};   // stamina
    static constexpr Color BLUE{0.549, 0.702, 1.0, 1};    // speed and recharge
    static constexpr Color RED{1.0, 0.439, 0.4, 1};       // locks
    static constexpr Color GREY{0.62, 0.6, 0.702, 1};     // tags and notes
    static constexpr Color DESC{0.851, 0.839, 0.890, 1};  // descriptions
    static constexpr double MIN_HEIGHT = 124;
    static constexpr double COMBO_FINISHER_MULT = 2.2;
    static constexpr int WIZARD_PILLARS = 3;

    explicit AttacksPage(const GameState& game);

    // Rebuilds the cards from the run as it is now.
    void refresh();
    const std::vector<AttackCard*>& cards() const { return _cards; }

    // What the five cards say for a run, in order.
    static std::vector<AttackCard::Info> infos(const GameState& game);
    // Strikes of the animation a class's special plays (the knight's flaming blade one, the
    // templar's two cuts two).
    static int special_hits(const std::string& class_id);
    // "%s golpes/s" for the time between two attacks.
    static std::string rate(double interval);

private:
    const GameState& _game;
    VBox* _list = nullptr;
    std::vector<AttackCard*> _cards;
};
