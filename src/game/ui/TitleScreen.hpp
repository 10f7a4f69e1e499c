#pragma once
#include "game/ui/Screen.hpp"

class Button;
class Control;
class MetaProgress;
class SaveManager;

// The main menu: continue the saved run, a new hero (with the abandon confirmation when a run
// is saved), the hall of fame, the altar and the options.
class TitleScreen : public Screen {
public:
    // Reads the saved run and the profile it shows.
    TitleScreen(SaveManager& saves, const MetaProgress& meta);
    void ready() override;

    Signal<> continue_run;
    Signal<> new_hero;
    Signal<> abandon_run;
    Signal<> open_hall;
    Signal<> open_altar;
    Signal<> open_options;
    Signal<> quit;

    Button* continue_button() const { return _continue; }
    Button* new_button() const { return _new; }
    bool confirming() const;

private:
    void _show_confirm(bool on);
    SaveManager& _saves;
    const MetaProgress& _meta;
    Button* _continue = nullptr;
    Button* _new = nullptr;
    Button* _back = nullptr;
    Control* _menu = nullptr;
    Control* _confirm = nullptr;
};
