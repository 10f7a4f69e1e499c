#pragma once
#include <vector>

#include "game/ui/Screen.hpp"

class Button;
class HallEntryRow;
class MetaProgress;
class ScrollContainer;

// The heroes kept in the hall of fame, in the order they were kept, in a list that shows three
// at a time and scrolls to the one the keyboard or pad is on; "Voltar" returns to the title.
class HallOfFameScreen : public Screen {
public:
    static constexpr double WIDTH = 380;
    static constexpr int VISIBLE_ROWS = 3;

    explicit HallOfFameScreen(const MetaProgress& meta);
    void ready() override;
    bool has_back() const override { return true; }

    const std::vector<HallEntryRow*>& rows() const { return _rows; }
    ScrollContainer* list() const { return _list; }
    Button* back_button() const { return _back; }

private:
    const MetaProgress& _meta;
    std::vector<HallEntryRow*> _rows;
    ScrollContainer* _list = nullptr;
    Button* _back = nullptr;
};
