#pragma once
#include "game/ui/Screen.hpp"

class Achievements;
class AchievementsPage;
class Audio;
class GameState;
class Label;

// The pause screen over the running level: the achievement tracks to collect, then save and
// quit, options and continue. (The status sheet, the attacks and the bag join it as pages
// with the inventory.)
class InventoryScreen : public Screen {
public:
    static constexpr double WIDTH = 372;
    static constexpr double PAGE_HEIGHT = 150;
    static constexpr double BUTTON_WIDTH = 100;

    // Without audio, collecting is silent.
    InventoryScreen(const GameState& game, Achievements& achievements, Audio* audio = nullptr);
    void ready() override;
    bool has_back() const override { return true; }

    Signal<> resume;
    Signal<> save_quit;
    Signal<> open_options;

    AchievementsPage* achievements_page() const { return _page; }

private:
    void _refresh();
    const GameState& _game;
    Achievements& _achievements;
    Audio* _audio;
    Label* _hero = nullptr;
    AchievementsPage* _page = nullptr;
};
