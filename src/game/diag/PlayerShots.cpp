// Screenshot scenes of the hero: in a small level, mid-jump and mid-roll (pictures of their
// own) and in the middle of a heavy attack, for each class.
#include <memory>
#include <string>

#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/diag/Stage.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/actors/Player.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"

namespace {

// Five open cells lie between the hero's start in column 3 and the block in column 9, which leaves
// room for the run before the jump.
const char* HERO_LEVEL =
    "##############################\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#.................=====......#\n"
    "#............................#\n"
    "#.........###................#\n"
    "#..P.....#####...............#\n"
    "###############xxx############\n"
    "##############################\n";

// Plays a fixed script of key presses counted in frames, so a change to one wait moves the moments
// of all later pictures. The jump and the dodge are saved under the given name plus a suffix; the
// heavy attack is only left on screen when the function ends.
void show(App& app, const std::string& class_id, const std::string& name) {
    WorldView* view = WorldView::install(app);
    Services::get()->game().new_run("Herói", class_id);
    Stage* s = Stage::open(app, Services::get()->for_level(), "hero_shot");
    s->build(HERO_LEVEL);
    s->add_hero();
    view->set_clear_color(Color(0.42, 0.6, 0.72));
    s->camera_on_hero(*view, 2.0);

    InputRouter& in = Services::get()->input();
    in.press("move_right");
    Diagnostics::run_frames(app, 16);
    // Right stays held, so the jump is taken at a run. The jump key is let go only after the
    // picture, which keeps the rise from being cut short before it.
    in.press("jump");
    Diagnostics::run_frames(app, 14);
    Diagnostics::save_shot(app, name + "_jump");
    in.release("jump");
    Diagnostics::run_frames(app, 30);
    in.release("move_right");
    // Left is held for a frame before the dodge is tapped and released after it, so the dodge
    // starts with that direction pressed.
    in.press("move_left");
    Diagnostics::run_frames(app, 1);
    tap(app, "dodge");
    in.release("move_left");
    Diagnostics::run_frames(app, 9);
    Diagnostics::save_shot(app, name + "_dodge");
    // Time for the roll to end before the hero gets the next keys.
    Diagnostics::run_frames(app, 24);
    tap(app, "move_right");
    Diagnostics::run_frames(app, 6);
    tap(app, "attack_heavy");
    // Stops nine frames after the tap, in mid-attack; a longer wait would leave the scene on a
    // later pose.
    Diagnostics::run_frames(app, 9);
}

}  // namespace

SHOT_SCENE("hero_moves") { show(app, "knight", "hero_moves"); }
SHOT_SCENE("hero_moves_templar") { show(app, "templar", "hero_moves_templar"); }
SHOT_SCENE("hero_moves_swordsman") { show(app, "swordsman", "hero_moves_swordsman"); }
SHOT_SCENE("hero_moves_black_knight") { show(app, "black_knight", "hero_moves_black_knight"); }
SHOT_SCENE("hero_moves_wizard") { show(app, "wizard", "hero_moves_wizard"); }
