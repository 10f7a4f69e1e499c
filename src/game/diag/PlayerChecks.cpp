// Smoke checks of the hero through the real main loop: a full jump rises by the class's
// height, and a light attack lands on a monster standing in front.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/diag/Stage.hpp"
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

const char* CHECK_LEVEL =
    "####################\n"
    "#..................#\n"
    "#..................#\n"
    "#..................#\n"
    "#..................#\n"
    "#..................#\n"
    "#..P...............#\n"
    "####################\n";

// A fresh level with the hero of a class at its start.
Stage* make_stage(App& app, const std::string& class_id) {
    Services::get()->game().new_run("Herói", class_id);
    Stage* st = Stage::open(app, Services::get()->for_level(), "hero_check");
    st->build(CHECK_LEVEL);
    st->add_hero();
    return st;
}

}  // namespace

SMOKE_CHECK("hero.full_jump_height") {
    bool ok = true;
    for (auto [class_id, height] : {std::pair<const char*, double>{"templar", 48.128}, {"knight", 51.2}, {"swordsman", 57.344}}) {
        Stage* st = make_stage(app, class_id);
        InputRouter& in = Services::get()->input();
        Diagnostics::run_frames(app, 2);
        double start = st->hero()->position.y, top = start;
        in.press("jump");
        for (int i = 0; i < 40; ++i) {
            Diagnostics::run_frames(app, 1);
            top = std::min(top, st->hero()->position.y);
        }
        in.release("jump");
        if (std::abs(start - top - height) > 0.5) {
            why += std::string(class_id) + " rose " + std::to_string(start - top) + " px; ";
            ok = false;
        }
        st->queue_free();
        Diagnostics::run_frames(app, 1);
    }
    return ok;
}

SMOKE_CHECK("hero.light_attack_lands") {
    Stage* st = make_stage(app, "knight");
    std::unique_ptr<Enemy> e = MonsterFactory::create("werebear");
    if (!e) {
        why = "no werebear in the monster table";
        return false;
    }
    e->position = st->hero()->position + Vec2(24.0, 7.0);
    // A target that keeps still: the check measures the hero's reach, not where the
    // monster's own moves took it.
    e->set_pause_mode(PauseMode::DISABLED);
    NodeRef<Enemy> monster(st->add_child(std::move(e)));
    Diagnostics::run_frames(app, 2);
    const int hp = monster ? monster->hp : 0;
    tap(app, "attack_light");
    Diagnostics::run_frames(app, 20);
    bool ok = monster && monster->hp < hp;
    if (!ok) why = "the knight's light attack did not reach a monster 1.5 tiles ahead";
    st->queue_free();
    Diagnostics::run_frames(app, 1);
    return ok;
}
