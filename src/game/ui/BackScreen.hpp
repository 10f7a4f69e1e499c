#pragma once
#include "game/ui/Screen.hpp"

// A screen with a title, a line of text and "Voltar": the hall of fame, the altar and the
// options show this until their own screens are in.
class BackScreen : public Screen {
public:
    BackScreen(std::string id, std::string title, std::string text);
    void ready() override;
    bool has_back() const override { return true; }

private:
    std::string _title;
    std::string _text;
};
