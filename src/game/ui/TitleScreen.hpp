#pragma once
#include <vector>

#include "game/core/UpdateCheck.hpp"
#include "game/ui/Screen.hpp"

class Button;
class Control;
class HeroPreview;
class Label;
class MetaProgress;
class SaveManager;
class VBox;

// The main menu over its own backdrop: the game's name, the profile's currencies, a row of
// the five heroes idling, then continue the saved run, a new hero (with the abandon
// confirmation when a run is saved), the hall of fame, the altar and the options. The
// version sits in the bottom-right corner, a newer release is offered above it, and the
// quit button sits bottom left (not in the browser).
class TitleScreen : public Screen {
public:
    // The menu's width: narrow enough to pass between the two bottom corners at any window size.
    static constexpr double MENU_WIDTH = 210;
    static constexpr double HERO_SCALE = 1.5;

    // Reads the saved run and the profile it shows.
    TitleScreen(SaveManager& saves, const MetaProgress& meta);
    void ready() override;

    // The build's version; "dev" while none is set.
    std::string version = "dev";

    Signal<> continue_run;
    Signal<> new_hero;
    Signal<> abandon_run;
    Signal<> open_hall;
    Signal<> open_altar;
    Signal<> open_options;
    Signal<> quit;
    // The newer release's button was pressed.
    Signal<> open_download;

    // A newer release was found: adds its button once (later reports add nothing).
    void show_update(const std::string& new_version, const std::string& date);

    Button* continue_button() const { return _continue; }
    Button* new_button() const { return _new; }
    Button* update_button() const { return _update; }
    Button* quit_button() const { return _quit; }
    // The menu entries shown now, top to bottom.
    std::vector<Button*> menu_buttons() const;
    const std::vector<HeroPreview*>& heroes() const { return _heroes; }
    bool confirming() const;

private:
    void _show_confirm(bool on);
    // Shows a newer release the update check found, now or later.
    void _watch_updates();
    SaveManager& _saves;
    const MetaProgress& _meta;
    Button* _continue = nullptr;
    Button* _new = nullptr;
    Button* _back = nullptr;
    Button* _update = nullptr;
    Button* _quit = nullptr;
    VBox* _menu = nullptr;
    Control* _confirm = nullptr;
    VBox* _corner = nullptr;
    VBox* _update_slot = nullptr;
    std::vector<HeroPreview*> _heroes;
};
