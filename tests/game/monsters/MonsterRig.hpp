#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "support/TestGame.hpp"
#include "engine/app/FixedStepClock.hpp"
#include "engine/io/Paths.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/actors/Walker.hpp"
#include "game/core/LevelContext.hpp"
#include "game/core/Layers.hpp"
#include "game/data/Item.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/diag/Stage.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"

// A walker that only walks where it faces, stopping where the ground probe says there is none:
// enough behaviour to see the probes at work.
class Strider : public Walker {
public:
    Strider() { monster_id = "snail"; }
    bool careful = true;
    double pace = 40.0;  // px/s, whatever the table says
    int behaved = 0;

protected:
    void _behave(double) override {
        ++behaved;
        velocity.x = facing * pace;
        if (careful && on_floor() && !ground_ahead(facing)) velocity.x = 0.0;
    }
};

// The services, one small level in a tree of its own with its physics world, and monsters
// placed by id, stepped at exactly 60 steps per second. Monsters have no sprite sets, so they
// are plain rectangles; the real-time clock is the rig's own.
class MonsterRig : public ::testing::Test {
protected:
    static constexpr double STEP = FixedStepClock::STEP;
    static inline int64_t now = 100000;
    static int64_t clock() { return now; }

    void SetUp() override {
        ASSERT_TRUE(env.ok());
        game().new_run("Teste", "knight");
        game().rng().seed(11);
        crit_chance(false);
    }
    void TearDown() override { _tree.reset(); }

    GameState& game() { return env.game(); }

    // Every blow a critical hit, or none.
    void crit_chance(bool always) {
        Item ring;
        ring.slot = "ring";
        ring.bonus["crit"] = always ? 1000 : -1000;
        game().equipment["ring"] = ring;
    }

    static constexpr const char* FLAT =
        "####################\n"
        "#..................#\n"
        "#..................#\n"
        "#..................#\n"
        "####################\n";

    AsciiLevel* build(const std::string& text = FLAT, const std::string& hazard = "spikes") {
        // One run of the monsters' dice for the whole test, as in a level that goes on.
        if (root) _dice = root->context().rng();
        _tree = std::make_unique<SceneTree>();
        root = _tree->root()->add_child(std::make_unique<Stage>(env.level()));
        root->context().set_clock(&MonsterRig::clock);
        root->context().rng() = _dice;
        level = root->build(text, "floresta", hazard);
        return level;
    }

    Enemy* spawn(const std::string& id, Vec2 feet, const std::string& tier = "common", bool key = false) {
        return root->add_monster(id, feet, tier, key);
    }
    template <typename T>
    T* place(std::unique_ptr<T> e, Vec2 feet) {
        return root->place(std::move(e), feet);
    }
    // A stand-in for the hero: a node in the "player" tag (a living hero that never dodges).
    Node* stand_in(Vec2 centre) {
        Node* h = root->make_child<Node>("hero");
        h->position = centre;
        h->add_to_group("player");
        return h;
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            step_tree(*_tree);
            now += 16;
        }
    }
    SceneTree& tree() { return *_tree; }
    PhysicsWorld& world() { return root->world(); }
    LevelContext& context() { return root->context(); }

    static inline const Json NO_SETS = Json::object();
    TestGame env{{"monsters", nullptr, &NO_SETS}};
    Stage* root = nullptr;
    AsciiLevel* level = nullptr;

private:
    Rng _dice{7};
    std::unique_ptr<SceneTree> _tree;
};
