#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Vec2.hpp"
#include "engine/scene/Node.hpp"
#include "game/services/LevelServices.hpp"

class App;
class AsciiLevel;
class Boss;
class Enemy;
class InputRouter;
class LevelContext;
class PhysicsWorld;
class Player;
class WorldView;

// A small level of its own for smoke checks, screenshot scenes, scripted runs and tests: a
// root that owns the level's context (its physics world among it), the level built from a
// text with a tile theme, and when asked the hero at "P" and a camera on it. Everything put
// under it plays as in a dungeon.
class Stage : public Node {
public:
    explicit Stage(const LevelServices& services, const std::string& name = "stage");
    ~Stage() override;

    // A new stage under the tree's root, in place of any earlier one of the same name.
    static Stage* open(App& app, const LevelServices& services, const std::string& name = "stage");

    LevelContext& context() { return *_ctx; }
    PhysicsWorld& world();
    AsciiLevel* level() const { return _level; }
    Player* hero() const { return _hero; }

    // The level from its text, built at once; tiles name the tile theme, hazard what its "x"
    // cells are ("spikes", "toxic", "lava").
    AsciiLevel* build(const std::string& text, const std::string& tiles = "floresta",
                      const std::string& hazard = "spikes");
    // The hero at the level's start, as the level's hero.
    Player* add_hero();
    // A monster of an id with its feet at a place; null for an unknown id.
    Enemy* add_monster(const std::string& id, Vec2 feet, const std::string& tier = "common", bool key = false);
    // The boss of a boss-table id with its feet at a place (its minions join the stage); null
    // for an id the table does not know.
    Boss* add_boss(const std::string& id, Vec2 feet);
    // Any actor, at a place in the stage.
    template <typename T>
    T* place(std::unique_ptr<T> actor, Vec2 at) {
        actor->position = at;
        return add_child(std::move(actor));
    }
    // The view's camera on the hero, held inside the level, at a zoom and offset from the hero.
    void camera_on_hero(WorldView& view, double zoom, Vec2 offset = {});

private:
    std::unique_ptr<LevelContext> _ctx;
    AsciiLevel* _level = nullptr;
    Player* _hero = nullptr;
};

// One press of an action through the router: pressed, one run of the loop, released.
void tap(InputRouter& input, const std::string& action, const std::function<void()>& run_once);
// The same through the running game's router, for one frame of the app, then a few more.
void tap(App& app, const std::string& action, int frames_after = 0);
