// Screenshot scene of a small fight: the hero in a crypt hall with a goblin winding up a
// swing, an archer's arrow and a shaman's bolt in the air beside its healing totem, a spider
// hanging from the ceiling, a bat coming over the hero, a gargoyle still in stone and a slime
// in mid-hop. Pictures are taken on the way, at twice the size.
#include <memory>
#include <string>

#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/diag/Stage.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/Gargoyle.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/actors/Player.hpp"
#include "game/actors/Spider.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"

namespace {
const char* FIGHT_LEVEL =
    "################################\n"
    "#..............................#\n"
    "#..............................#\n"
    "#..............................#\n"
    "#..............................#\n"
    "#.................=====........#\n"
    "#..............................#\n"
    "#..............................#\n"
    "#..........P...................#\n"
    "################################\n"
    "################################\n";

Enemy* put(Node* stage, const char* id, Vec2 feet, int facing) {
    std::unique_ptr<Enemy> e = MonsterFactory::create(id);
    if (!e) return nullptr;
    e->position = feet;
    e->facing = facing;
    if (auto* s = dynamic_cast<Spider*>(e.get())) {
        s->hanging = true;
        s->anchor_y = 16;
    }
    return stage->add_child(std::move(e));
}
}  // namespace

SHOT_SCENE("behaviours_fight") {
    WorldView* view = WorldView::install(app);
    if (Services::running()) Services::get()->game().new_run("Teste", "knight");
    Stage* s = Stage::open(app, Services::get()->for_level(), "behaviours_fight");
    AsciiLevel* l = s->build(FIGHT_LEVEL, "cripta");
    Player* hero = s->add_hero();
    hero->invuln_timer = 0.6;

    const double floor = 144;
    put(s, "orc", {hero->position.x + 40, floor}, -1);
    put(s, "archer", {hero->position.x + 100, floor}, -1);
    put(s, "goblin_shaman", {hero->position.x - 90, floor}, 1);
    put(s, "spider", {hero->position.x + 60, 16 + 22}, -1);
    put(s, "bat", {hero->position.x - 40, floor - 40}, 1);
    put(s, "gargoyle", {hero->position.x + 190, floor - 30}, -1);
    put(s, "slime", {hero->position.x - 50, floor}, 1);
    Enemy* hurt = put(s, "skeleton", {hero->position.x - 120, floor}, 1);

    view->set_clear_color(Color(0.12, 0.11, 0.17));
    view->follow(nullptr);
    Camera2D& cam = view->camera();
    cam.set_limits(0, 0, l->size_px().x, l->size_px().y);
    cam.zoom = 2.0;
    cam.target = {hero->position.x + 10, 100};
    cam.snap_now();

    Diagnostics::run_frames(app, 2);
    if (hurt) hurt->hp = 2;  // for the totem to heal
    Diagnostics::run_frames(app, 70);
    Diagnostics::save_shot(app, "behaviours_fight_opening");
    Diagnostics::run_frames(app, 40);
    Diagnostics::save_shot(app, "behaviours_fight_shots");
    // Close-ups at three times the size: the gargoyle still in stone, the spider on its thread.
    cam.zoom = 3.0;
    cam.target = {hero->position.x + 190, floor - 20};
    cam.snap_now();
    Diagnostics::run_frames(app, 1);
    Diagnostics::save_shot(app, "behaviours_fight_statue");
    cam.target = {hero->position.x + 60, 40};
    cam.snap_now();
    Diagnostics::run_frames(app, 1);
    Diagnostics::save_shot(app, "behaviours_fight_spider");
    cam.zoom = 1.0;
    cam.target = {256, 88};
    cam.snap_now();
    Diagnostics::run_frames(app, 30);
}
