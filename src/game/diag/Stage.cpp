/*
 * Builds a small level directly under the scene tree's root and fills it on request. The
 * constructor installs a context whose physics world goes to both the level and the hero. The
 * calls build on each other: build comes first, add_hero takes the spawn point from it, and
 * camera_on_hero follows that hero within the level's size. The tap helpers hold an action for one
 * run of the loop.
 */
#include "game/diag/Stage.hpp"

#include "engine/app/App.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Boss.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/actors/Player.hpp"
#include "game/core/LevelContext.hpp"
#include "game/data/Bosses.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/Services.hpp"

Stage::Stage(const LevelServices& services, const std::string& name)
    : Node(name), _ctx(std::make_unique<LevelContext>(services)) {
    set_context(_ctx.get());
}

// Members are destroyed before the Node base, so children left to the base would outlive the world
// in _ctx.
Stage::~Stage() {
    // Everything in the level leaves its world before the world goes.
    while (!children().empty()) remove_child(children().back().get());
}

Stage* Stage::open(App& app, const LevelServices& services, const std::string& name) {
    Node* root = app.tree().root();
    for (auto& child : root->children())
        if (child->name() == name) child->queue_free();
    // The queued frees are carried out here, so the old stage is gone before one of the same name
    // is added.
    app.tree().flush_deferred();
    return root->add_child(std::make_unique<Stage>(services, name));
}

PhysicsWorld& Stage::world() { return _ctx->world(); }

AsciiLevel* Stage::build(const std::string& text, const std::string& tiles, const std::string& hazard) {
    auto level = std::make_unique<AsciiLevel>(&world());
    level->layout = text;
    level->tile_theme = tiles;
    level->theme_colors.hazard = hazard;
    level->build();
    _level = add_child(std::move(level));
    _ctx->level = _level;
    return _level;
}

Player* Stage::add_hero() {
    _hero = add_child(std::make_unique<Player>(&world()));
    // With no level built, the hero is still added but not placed.
    if (_level) _hero->place(_level->spawn_point());
    _ctx->set_hero(_hero);
    return _hero;
}

Enemy* Stage::add_monster(const std::string& id, Vec2 feet, const std::string& tier, bool key) {
    std::unique_ptr<Enemy> e = MonsterFactory::create(id);
    if (!e) return nullptr;
    // Tier and key are set before place puts the monster into the tree.
    e->tier = tier;
    e->carries_key = key;
    return place(std::move(e), feet);
}

Boss* Stage::add_boss(const std::string& id, Vec2 feet) {
    if (!Bosses::has(id)) return nullptr;
    auto b = std::make_unique<Boss>();
    b->boss_id = id;
    return place(std::move(b), feet);
}

void Stage::camera_on_hero(WorldView& view, double zoom, Vec2 offset) {
    if (!_hero) return;
    view.follow(_hero);
    Camera2D& cam = view.camera();
    cam.zoom = zoom;
    if (_level) cam.set_limits(0, 0, _level->size_px().x, _level->size_px().y);
    cam.target = _hero->position + offset;
    // The snap comes last, once zoom, limits and target are set.
    cam.snap_now();
}

void tap(InputRouter& input, const std::string& action, const std::function<void()>& run_once) {
    input.press(action);
    run_once();
    input.release(action);
}

void tap(App& app, const std::string& action, int frames_after) {
    Services* s = Services::get();
    if (!s) return;
    tap(s->input(), action, [&app] { Diagnostics::run_frames(app, 1); });
    if (frames_after > 0) Diagnostics::run_frames(app, frames_after);
}
