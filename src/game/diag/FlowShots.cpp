// Screenshot scenes of the menus over the real Main.
#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/main/Main.hpp"

SHOT_SCENE("flow_title") {
    Main::current()->show_title();
    Diagnostics::run_frames(app, 45);
}

SHOT_SCENE("flow_pause") {
    Main::current()->new_hero("", "knight");
    Diagnostics::run_frames(app, 45);
    // The level has to play its frames before this, because it stands still under the pause menu.
    Main::current()->toggle_pause();
    Diagnostics::run_frames(app, 10);
}

SHOT_SCENE("flow_confirm_exit") {
    Main::current()->new_hero("", "knight");
    Diagnostics::run_frames(app, 45);
    // Asked straight of Main, so the hero need not reach the door first.
    Main::current()->ask_exit();
    Diagnostics::run_frames(app, 10);
}
