// Screenshot scene of the hero's fighting moves in a small crypt: the black knight's raised
// guard with its meter before a monster, the wizard's fireball in flight, the black knight's
// cannon ball, the ice crystal, and the wizard's fire pillars (the scene's own picture).
#include <memory>
#include <string>

#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/diag/Stage.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/actors/Player.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"

namespace {

const char* COMBAT_LEVEL =
    "##############################\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#.............======.........#\n"
    "#............................#\n"
    "#...P........................#\n"
    "##############################\n"
    "##############################\n";

// A fresh level with the hero of a class and level, and a monster standing dx ahead of it
// (none when dx is 0); the hero.
Player* stage(App& app, const std::string& class_id, int level, double dx, const char* monster = "skeleton") {
    WorldView* view = WorldView::install(app);
    GameState& game = Services::get()->game();
    game.new_run("Herói", class_id);
    game.set_level(level);
    game.base_max_hp = 200;
    game.hp = game.max_hp();
    Stage* st = Stage::open(app, Services::get()->for_level(), "combat_shot");
    st->build(COMBAT_LEVEL, "cripta");
    Player* hero = st->add_hero();
    hero->stamina = game.max_stamina();
    if (dx != 0.0)
        if (Enemy* e = st->add_monster(monster, {hero->position.x + dx, hero->position.y + Player::FEET}))
            e->contact_hurts = false;

    view->set_clear_color(Color(0.12, 0.1, 0.16));
    st->camera_on_hero(*view, 2.0, {60, 0});
    Diagnostics::run_frames(app, 3);
    return hero;
}

}  // namespace

SHOT_SCENE("combat_moves") {
    if (!Services::running()) return;
    InputRouter& in = Services::get()->input();

    // The guard held for a while: the arc before the shield and the meter going down.
    stage(app, "black_knight", 10, 90);
    in.press("move_down");
    Diagnostics::run_frames(app, 70);
    Diagnostics::save_shot(app, "combat_moves_guard");
    in.release("move_down");

    // A fireball on its way to a monster four tiles off.
    stage(app, "wizard", 5, 64, "slime");
    tap(app, "attack_light");
    Diagnostics::run_frames(app, 28);
    Diagnostics::save_shot(app, "combat_moves_fireball");

    // The cannon ball with its trail of smoke.
    stage(app, "black_knight", 10, 110);
    tap(app, "special");
    Diagnostics::run_frames(app, 40);
    Diagnostics::save_shot(app, "combat_moves_cannon");

    // The ice crystal bursting on a monster ahead.
    stage(app, "wizard", 5, 60);
    tap(app, "attack_heavy");
    Diagnostics::run_frames(app, 34);
    Diagnostics::save_shot(app, "combat_moves_crystal");

    // The fire pillars rising one after the other before a monster.
    stage(app, "wizard", 10, 52);
    tap(app, "special");
    Diagnostics::run_frames(app, 34);
}
