#pragma once
#include "game/ui/Screen.hpp"

class GameState;

// The pause screen over the running level: resume, options, save and quit. (The bag, the
// equipment and the status sheet join it with the inventory.)
class InventoryScreen : public Screen {
public:
    explicit InventoryScreen(const GameState& game);
    void ready() override;
    bool has_back() const override { return true; }

    Signal<> resume;
    Signal<> save_quit;
    Signal<> open_options;

private:
    const GameState& _game;
};
