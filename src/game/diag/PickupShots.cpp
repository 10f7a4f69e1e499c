// Screenshot scene of what lies in a level: every pickup kind, item pickups of every rarity in
// their disguises (a potion among them, which looks like a potion), the exit door usable,
// locked and open with the hero's prompt, and the merchant with its prompt. Close-ups at three
// times the size show the pixels.
#include <memory>
#include <string>
#include <utility>

#include "engine/app/App.hpp"
#include "engine/app/WorldView.hpp"
#include "game/actors/ExitDoor.hpp"
#include "game/actors/MerchantNpc.hpp"
#include "game/actors/Pickup.hpp"
#include "game/actors/Player.hpp"
#include "game/data/ItemDB.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/diag/Stage.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/GameState.hpp"
#include "game/services/Services.hpp"

namespace {
const char* PICKUP_LEVEL =
    "##############################\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#............................#\n"
    "#.......................P....#\n"
    "##############################\n"
    "##############################\n";

constexpr double FLOOR = 112;

Pickup* lay(Stage& s, Pickup::Kind kind, double x, std::optional<Item> item = std::nullopt) {
    auto p = Pickup::create(kind, {x, FLOOR}, 3, false);
    p->item = std::move(item);
    return s.add_child(std::move(p));
}
}  // namespace

SHOT_SCENE("pickups_and_doors") {
    WorldView* view = WorldView::install(app);
    GameState& g = Services::get()->game();
    g.new_run("Teste", "knight");
    g.has_key = false;
    Stage* s = Stage::open(app, Services::get()->for_level(), "pickups_shot");
    AsciiLevel* l = s->build(PICKUP_LEVEL, "cripta");

    const Pickup::Kind kinds[] = {Pickup::Kind::COIN, Pickup::Kind::HEART, Pickup::Kind::KEY, Pickup::Kind::POTION};
    for (int i = 0; i < 4; ++i) lay(*s, kinds[i], 30.0 + 20.0 * i);
    Rng rng(7);
    for (int r = 0; r <= 4; ++r) lay(*s, Pickup::Kind::ITEM, 120.0 + 22.0 * r, ItemDB::make_armor("head", 2, r, "knight", rng));
    lay(*s, Pickup::Kind::ITEM, 240, ItemDB::make_potion("heal_big"));

    // Doors: locked (no key), one the hero stands in (the camp's, so usable, with its prompt), open.
    auto locked = std::make_unique<ExitDoor>();
    s->place(std::move(locked), {290, FLOOR});
    auto free = std::make_unique<ExitDoor>();
    free->needs_key = false;
    s->place(std::move(free), {390, FLOOR});
    auto open = std::make_unique<ExitDoor>();
    ExitDoor* opened = s->place(std::move(open), {430, FLOOR});
    opened->open();
    s->place(std::make_unique<MerchantNpc>(), {340, FLOOR});

    Player* hero = s->add_hero();
    hero->place({390, FLOOR - 7});  // the hero's origin is 7 px above its feet

    view->set_clear_color(Color(0.14, 0.13, 0.2));
    view->follow(nullptr);
    Camera2D& cam = view->camera();
    cam.set_limits(0, 0, l->size_px().x, l->size_px().y);
    Diagnostics::run_frames(app, 30);
    cam.zoom = 3.0;
    const std::pair<const char*, Vec2> close_ups[] = {{"pickups_kinds", {70, 95}},
                                                      {"pickups_items", {185, 95}},
                                                      {"pickups_doors", {345, 80}},
                                                      {"pickups_door_prompt", {405, 80}}};
    for (const auto& [name, at] : close_ups) {
        cam.target = at;
        cam.snap_now();
        Diagnostics::run_frames(app, 2);
        Diagnostics::save_shot(app, name);
    }
    // The hero by the merchant: its prompt instead of the door's.
    hero->place({340, FLOOR - 7});
    cam.target = {340, 80};
    cam.snap_now();
    Diagnostics::run_frames(app, 3);
    Diagnostics::save_shot(app, "pickups_merchant_prompt");
    cam.zoom = 1.0;
    cam.target = {240, 80};
    cam.snap_now();
    Diagnostics::run_frames(app, 2);
}
