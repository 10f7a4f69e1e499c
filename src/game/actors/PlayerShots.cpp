// Screenshot scenes of the hero: in a small level, mid-jump and mid-roll (pictures of their
// own) and in the middle of a heavy attack, for each class.
#include <memory>
#include <string>

#include "engine/app/App.hpp"
#include "engine/app/Diagnostics.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/actors/Player.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/main/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"

namespace {

// Every row is 30 characters wide, so keep the width when editing. P stands six columns left of a
// two-step mound, and the timed inputs in show() play out on this ground.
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

// The level's root owns the physics world the level and the hero live in.
class HeroStage : public Node {
public:
    // show() finds an earlier stage by this name in order to remove it, so the two strings must
    // stay equal.
    HeroStage() : Node("hero_shot") {}
    PhysicsWorld world;
};

// Builds a fresh stage for one class and plays it through real input, counted in frames. Two
// pictures are saved under name plus a suffix. It returns ten frames into a heavy attack with the
// stage still standing, so that moment is what the scene ends on.
void show(App& app, const std::string& class_id, const std::string& name) {
    WorldView* view = WorldView::install(app);
    Node* root = app.tree().root();
    for (auto& child : root->children())
        if (child->name() == "hero_shot") child->queue_free();
    // queue_free() only marks the old stage. Flushing here removes it before a second hero and
    // level are built.
    app.tree().flush_deferred();

    // The run is started before the hero is made, so the class is already set when the Player
    // joins the tree.
    Services::get()->game().new_run("Herói", class_id);
    auto stage = std::make_unique<HeroStage>();
    // The level keeps the address of the stage's world. Moving the unique_ptr later moves only the
    // pointer, so that address stays good.
    auto level = std::make_unique<AsciiLevel>(&stage->world);
    level->layout = HERO_LEVEL;
    level->build();
    HeroStage* s = root->add_child(std::move(stage));
    AsciiLevel* l = s->add_child(std::move(level));
    Player* hero = s->add_child(std::make_unique<Player>(&s->world));
    hero->place(l->spawn_point());

    view->set_clear_color(Color(0.42, 0.6, 0.72));
    view->follow(hero);
    Camera2D& cam = view->camera();
    cam.zoom = 2.0;
    cam.set_limits(0, 0, l->size_px().x, l->size_px().y);
    cam.target = hero->position;
    cam.snap_now();

    InputRouter& in = Services::get()->input();
    // Right is held for 60 frames in all: 16 of running, 14 up to the picture and 30 after it.
    in.press("move_right");
    Diagnostics::run_frames(app, 16);
    in.press("jump");
    Diagnostics::run_frames(app, 14);
    Diagnostics::save_shot(app, name + "_jump");
    in.release("jump");
    Diagnostics::run_frames(app, 30);
    in.release("move_right");
    // Left goes down one frame ahead of the dodge and is held through it, so the direction is in
    // place when the dodge is read. The picture comes ten frames after the press.
    in.press("move_left");
    Diagnostics::run_frames(app, 1);
    in.press("dodge");
    Diagnostics::run_frames(app, 1);
    in.release("dodge");
    in.release("move_left");
    Diagnostics::run_frames(app, 9);
    Diagnostics::save_shot(app, name + "_dodge");
    Diagnostics::run_frames(app, 24);
    // A one-frame tap to the right comes before the heavy attack, after the move to the left.
    in.press("move_right");
    Diagnostics::run_frames(app, 1);
    in.release("move_right");
    Diagnostics::run_frames(app, 6);
    in.press("attack_heavy");
    Diagnostics::run_frames(app, 1);
    in.release("attack_heavy");
    Diagnostics::run_frames(app, 9);
}

}  // namespace

// The second argument is the class id, the third the stem of the extra pictures: this one saves
// hero_moves_jump and hero_moves_dodge.
SHOT_SCENE("hero_moves") { show(app, "knight", "hero_moves"); }
SHOT_SCENE("hero_moves_templar") { show(app, "templar", "hero_moves_templar"); }
SHOT_SCENE("hero_moves_swordsman") { show(app, "swordsman", "hero_moves_swordsman"); }
SHOT_SCENE("hero_moves_black_knight") { show(app, "black_knight", "hero_moves_black_knight"); }
SHOT_SCENE("hero_moves_wizard") { show(app, "wizard", "hero_moves_wizard"); }
