#pragma once
#include "game/ui/Screen.hpp"

class Button;
class Loc;

// The first start's question: one button per language, each in its own tongue. Choosing one
// stores it and raises chosen.
class LanguageScreen : public Screen {
public:
    // Never translated: the player cannot read the game's language yet.
    static constexpr const char* TITLE = "Idioma / Language / Idioma";

    explicit LanguageScreen(Loc& loc);
    void ready() override;

    Signal<> chosen;
    const std::vector<Button*>& buttons() const { return _buttons; }

private:
    Loc& _loc;
    std::vector<Button*> _buttons;
};
