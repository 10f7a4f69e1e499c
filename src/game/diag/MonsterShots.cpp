// Screenshot scene of the monsters: a row of kinds standing in a small level with their marks
// (health bars, tier dots, a key carrier's key, a crown, status squares), one of them bruised.
// Every one wears its painted set: a red box here means a set is missing.
#include <memory>
#include <string>
#include <utility>

#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/diag/Stage.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/actors/AcidPool.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/core/LevelContext.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"

namespace {
const char* LINEUP_LEVEL =
    "##############################\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "##############################\n"
    "##############################\n";

struct Pose {
    const char* id;
    const char* tier;
    bool key;
    double x;
    double y;  // feet; flyers hover
};
}  // namespace

SHOT_SCENE("monsters_lineup") {
    WorldView* view = WorldView::install(app);
    if (Services::running()) {
        Services::get()->game().new_run("Teste", "knight");
        Services::get()->game().set_level(HeroClasses::EFFECT_LEVEL);
    }
    Stage* s = Stage::open(app, Services::get()->for_level(), "monsters_lineup");
    // The key's bob follows the level's clock: a fixed one gives the same picture every time.
    s->context().set_clock([] { return int64_t{0}; });
    AsciiLevel* l = s->build(LINEUP_LEVEL, "cripta");

    const double floor = 112;
    const Pose row[] = {
        {"snail", "common", false, 40, floor},         {"orc", "common", true, 70, floor},
        {"archer", "rare", false, 100, floor},         {"werewolf", "legendary", false, 130, floor},
        {"skeleton", "common", false, 160, floor},     {"slime", "rare", false, 188, floor},
        {"minotaur", "common", false, 220, floor},     {"werebear", "boss", false, 262, floor},
        {"spider", "common", false, 300, floor},       {"demon_a", "common", false, 330, floor},
        {"bat", "common", false, 370, 70},             {"bee", "rare", false, 400, 64},
        {"ghostfire", "legendary", false, 430, 72},
    };
    Enemy* shown[sizeof(row) / sizeof(row[0])] = {};
    int i = 0;
    for (const Pose& p : row) {
        std::unique_ptr<Enemy> e = MonsterFactory::create(p.id);
        e->position = {p.x, p.y};
        e->tier = p.tier;
        e->carries_key = p.key;
        e->crowned = std::string(p.tier) == "boss";
        e->facing = i % 2 ? 1 : -1;
        shown[i++] = s->add_child(std::move(e));
    }
    // Acid pools: one still in its warning, one burning.
    for (double age : {0.2, 1.5}) {
        auto pool = std::make_unique<AcidPool>();
        pool->position = {age < 1.0 ? 345.0 : 385.0, floor};
        pool->age = age;
        s->add_child(std::move(pool));
    }

    Diagnostics::run_frames(app, 2);
    // Bruises and statuses: the werewolf at half, the demon burning, poisoned and slowed.
    shown[3]->hp = shown[3]->max_hp / 2;
    shown[9]->take_hit(1, 1, 0, "fire", false);
    shown[9]->take_hit(1, 1, 0, "poison", false);
    shown[9]->take_hit(1, 1, 0, "ice", false);
    shown[6]->hp = 1;

    view->set_clear_color(Color(0.14, 0.13, 0.2));
    view->follow(nullptr);
    Camera2D& cam = view->camera();
    cam.zoom = 1.0;
    cam.set_limits(0, 0, l->size_px().x, l->size_px().y);
    // Close-ups first, at three times the size, so marks can be told apart pixel by pixel.
    cam.zoom = 3.0;
    const std::pair<const char*, Vec2> close_ups[] = {
        {"monsters_lineup_left", {90, 95}}, {"monsters_lineup_middle", {240, 95}}, {"monsters_lineup_right", {390, 85}}};
    for (const auto& [name, at] : close_ups) {
        cam.target = at;
        cam.snap_now();
        Diagnostics::run_frames(app, 2);
        Diagnostics::save_shot(app, name);
    }
    cam.zoom = 1.0;
    cam.target = {240, 80};
    cam.snap_now();
    Diagnostics::run_frames(app, 4);
}
