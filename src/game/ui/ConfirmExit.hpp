#pragma once
#include "game/ui/Screen.hpp"

// A yes/no question before leaving a level through its door. The title and the subtitle are
// source texts, or texts already composed in the language in use.
class ConfirmExit : public Screen {
public:
    ConfirmExit();
    void ready() override;

    std::string title = "Sair da dungeon?";
    std::string subtitle = "Ainda dá para explorar e voltar depois.";
    Signal<bool> answered;
};
