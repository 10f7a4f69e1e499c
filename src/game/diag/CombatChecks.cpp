// Smoke checks of the hero's fights through the real main loop: every class's special lands on
// a monster ahead, and a raised shield turns a blow from the front.
#include <memory>
#include <string>

#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/diag/Stage.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/actors/Player.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"

namespace {

const char* FIGHT_LEVEL =
    "##############################\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#...P........................#\n"
    "##############################\n";

// Neither pointer owns anything. The hero goes with the stage, which each check queues for freeing
// when it is done.
struct Fight {
    Stage* root = nullptr;
    Player* hero = nullptr;
};

Fight make_fight(App& app, const std::string& class_id, int level) {
    GameState& game = Services::get()->game();
    game.new_run("Herói", class_id);
    game.set_level(level);
    // Filled last, because max_hp() is read once the class and level are set.
    game.hp = game.max_hp();
    Fight f;
    f.root = Stage::open(app, Services::get()->for_level(), "combat_check");
    f.root->build(FIGHT_LEVEL);
    f.hero = f.root->add_hero();
    return f;
}

}  // namespace

// A class that fails is added to why and the loop goes on, so one run names all the failing
// classes.
SMOKE_CHECK("combat.every_special_lands") {
    bool ok = true;
    for (const std::string& class_id : HeroClasses::ORDER) {
        Fight f = make_fight(app, class_id, HeroClasses::SPECIAL_LEVEL);
        // In pixels, 48 for these two classes and 24 for the others.
        const double tiles = class_id == "wizard" || class_id == "black_knight" ? 3.0 : 1.5;
        std::unique_ptr<Enemy> e = MonsterFactory::create("skeleton");
        if (!e) {
            why = "no skeleton in the monster table";
            return false;
        }
        e->position = f.hero->position + Vec2(tiles * 16.0, Player::FEET);
        // A target that keeps still: the check measures the hero's reach, not where the
        // monster's own moves took it.
        e->set_pause_mode(PauseMode::DISABLED);
        // The tree takes ownership here. The NodeRef can be tested later, when the special may
        // have killed the monster and it is gone.
        NodeRef<Enemy> monster(f.root->add_child(std::move(e)));
        Diagnostics::run_frames(app, 2);
        const int hp = monster ? monster->hp : 0;
        tap(app, "special");
        Diagnostics::run_frames(app, 72);
        // A running cooldown shows that the special was really used. A monster that has vanished
        // counts as hit, otherwise it must have lost hp.
        if (f.hero->special_cd <= 0.0 || (monster && monster->hp >= hp)) {
            why += class_id + "'s special did not land; ";
            ok = false;
        }
        // The extra frame lets the queued stage go before the next class builds its own.
        f.root->queue_free();
        Diagnostics::run_frames(app, 1);
    }
    return ok;
}

SMOKE_CHECK("combat.shield_turns_a_frontal_blow") {
    Fight f = make_fight(app, "knight", 1);
    InputRouter& in = Services::get()->input();
    Diagnostics::run_frames(app, 2);
    in.press("move_down");
    // The guard has to be up before the blow falls, so the held key gets three frames first.
    Diagnostics::run_frames(app, 3);
    const int hp = Services::get()->game().hp;
    // The blow comes from 12 px to the hero's right.
    f.hero->hurt(10, f.hero->position.x + 12, "Orc");
    Diagnostics::run_frames(app, 2);
    in.release("move_down");
    // No frame runs after the release, so guard_time is read as it stood under the held key.
    // Unchanged hp alone would not prove that the shield was what stopped the blow.
    bool ok = f.hero->guard_time > 0.0 && Services::get()->game().hp == hp && f.hero->hurt_timer <= 0.0;
    if (!ok) why = "the knight's raised shield let a frontal blow through";
    f.root->queue_free();
    Diagnostics::run_frames(app, 1);
    return ok;
}
