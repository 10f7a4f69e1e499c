#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "support/TestGame.hpp"
#include "engine/app/FixedStepClock.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Paths.hpp"
#include "engine/physics/Area.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/HitTarget.hpp"
#include "game/actors/Player.hpp"
#include "game/core/Layers.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/diag/Stage.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"

// A monster stand-in: a hurt area on the monster layer, tagged "enemies", that writes down
// every blow it takes and the step it came on.
class Dummy : public Node, public HitTarget {
public:
    struct Blow {
        int step;
        int damage;
        int direction;
        double knockback;
        std::string element;
    };

    Dummy(PhysicsWorld& world, Vec2 feet, Vec2 size, bool walks = true)
        : Node("Dummy"), _area(world, Layers::ENEMY, Layers::PLAYER), _size(size), _walks(walks) {
        position = feet;
        _area.add_rect(Rect2(-size.x / 2, -size.y, size.x, size.y));
        _area.set_owner(static_cast<Node*>(this));
        _area.set_position(feet);
    }
    void enter_tree() override { add_to_group("enemies"); }

    void take_hit(int damage, int direction, double knockback, const std::string& element, bool) override {
        blows.push_back({*clock, damage, direction, knockback, element});
    }
    int target_hp() const override { return hp; }
    bool target_uses_gravity() const override { return _walks; }
    Vec2 target_body_size() const override { return _size; }
    void launch_up(double vy) override { launched = vy; }

    const int* clock = nullptr;
    int hp = 100;
    double launched = 0.0;
    std::vector<Blow> blows;

private:
    Area _area;
    Vec2 _size;
    bool _walks;
};

// One small level in a tree of its own, the global services, and the hero at "P", stepped at
// exactly 60 steps per second with input fed through the router as a device would.
class HeroRig : public ::testing::Test {
protected:
    static constexpr double STEP = FixedStepClock::STEP;

    void SetUp() override { ASSERT_TRUE(env.ok()); }
    void TearDown() override { _tree.reset(); }

    // The hero sets' attack strips as the painter makes them (frames and rates).
    static Json description() {
        auto set = [](std::vector<std::tuple<const char*, int, double>> anims) {
            Json a = Json::object();
            a["idle"] = {{"file", "x/idle.png"}, {"fps", 6}, {"frames", 4}, {"loop", true}};
            a["walk"] = {{"file", "x/walk.png"}, {"fps", 10}, {"frames", 8}, {"loop", true}};
            a["hurt"] = {{"file", "x/hurt.png"}, {"fps", 10}, {"frames", 3}, {"loop", false}};
            a["death"] = {{"file", "x/death.png"}, {"fps", 10}, {"frames", 6}, {"loop", false}};
            for (auto& [name, frames, fps] : anims)
                a[name] = {{"file", std::string("x/") + name + ".png"}, {"fps", fps}, {"frames", frames}, {"loop", false}};
            return Json{{"feet", {50, 80}}, {"anims", a}};
        };
        return {{"knight", set({{"attack1", 6, 14}, {"attack2", 10, 16}, {"attack3", 10, 14}})},
                {"knight_templar", set({{"attack1", 7, 14}, {"attack2", 8, 12}, {"attack3", 10, 12}})},
                {"swordsman", set({{"attack1", 6, 16}, {"attack2", 14, 22}, {"attack3", 12, 20}})},
                {"black_knight_b", set({{"attack1", 7, 12}, {"attack2", 9, 12}, {"attack3", 9, 12}})},
                {"wizard", set({{"attack1", 6, 10}, {"attack2", 7, 12}, {"attack3", 6, 12}})}};
    }

    GameState& game() { return env.game(); }
    InputRouter& input() { return env.input(); }

    Player* build(const std::string& text, const std::string& class_id = "knight", int level = 1) {
        game().new_run("Teste", class_id);
        game().set_level(level);
        game().hp = game().max_hp();
        _tree = std::make_unique<SceneTree>();
        _root = _tree->root()->add_child(std::make_unique<Stage>(env.level()));
        level_node = _root->build(text);
        hero = _root->add_hero();
        return hero;
    }

    Dummy* dummy(Vec2 feet, Vec2 size = {12, 16}, bool walks = true) {
        Dummy* d = _root->add_child(std::make_unique<Dummy>(_root->world(), feet, size, walks));
        d->clock = &steps;
        return d;
    }

    void press(const std::string& action) { input().press(action); }
    void release(const std::string& action) { input().release(action); }
    void tap(const std::string& action) { ::tap(input(), action, [this] { step(); }); }

    // One fixed step (and the frame that carries it).
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            step_tree(*_tree, &input().map());
            ++steps;
        }
    }
    // Steps until the hero stands on the floor (at most n); the steps taken, -1 if never.
    int step_until_floor(int n = 240) {
        for (int i = 1; i <= n; ++i) {
            step();
            if (hero->on_floor()) return i;
        }
        return -1;
    }

    Player* hero = nullptr;
    AsciiLevel* level_node = nullptr;
    int steps = 0;

    static inline const Json SETS = description();
    TestGame env{{"hero", nullptr, &SETS, /*quiet: the test sets have no pictures*/ true}};

private:
    std::unique_ptr<SceneTree> _tree;
    Stage* _root = nullptr;
};
