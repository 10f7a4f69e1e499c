// Screenshot scenes of the title screen's corner.
#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/main/Main.hpp"
#include "game/ui/TitleScreen.hpp"

SHOT_SCENE("title_new_version") {
    Main::current()->show_title();
    Diagnostics::run_frames(app, 20);
    // The cast gives null when another screen is open, and the scene then goes on without showing
    // the update.
    if (auto* title = dynamic_cast<TitleScreen*>(Main::current()->screen())) title->show_update("1.3", UpdateCheck::date_br("2026-03-09"));
    Diagnostics::run_frames(app, 25);
}
