#pragma once
#include "engine/scene/Node.hpp"
#include "game/core/UpdateCheck.hpp"
#include "game/ui/Screen.hpp"

class Button;
class Control;
class MetaProgress;
class SaveManager;
class System;

// The main menu: continue the saved run, a new hero (with the abandon confirmation when a run
// is saved), the hall of fame, the altar and the options.
class TitleScreen : public Screen {
public:
    // Reads the saved run and the profile it shows; opens the download page through the system.
    TitleScreen(SaveManager& saves, const MetaProgress& meta, System* system = nullptr);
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
    // The new-version button, once the update check has found one.
    Button* new_version_button() const { return _new_version; }
    // Adds the new-version button (only the first time).
    void show_new_version(const UpdateCheck::Info& info);

private:
    void _show_confirm(bool on);
    void _watch_updates();
    SaveManager& _saves;
    const MetaProgress& _meta;
    System* _system;
    Button* _continue = nullptr;
    Button* _new = nullptr;
    Button* _back = nullptr;
    Control* _menu = nullptr;
    Control* _confirm = nullptr;
    Control* _corner = nullptr;
    Button* _new_version = nullptr;
    NodeRef<UpdateCheck> _update;
};
