#pragma once
#include <string>
#include <vector>

#include "game/ui/Screen.hpp"

class GameState;

// Offers three talents when the hero has one pending; pressing one chooses it.
class TalentChoice : public Screen {
public:
    explicit TalentChoice(GameState& game);
    void ready() override;

    // Drawn from the run's generator when left empty.
    std::vector<std::string> options;
    Signal<const std::string&> chosen;

    // The screen's texts, translated and filled in.
    static std::string heading(int level);
    static std::string choice_label(const std::string& id, int rank);

private:
    GameState& _game;
};
