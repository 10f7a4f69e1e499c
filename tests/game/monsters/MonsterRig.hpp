#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "support/TestServices.hpp"
#include "engine/app/FixedStepClock.hpp"
#include "engine/io/Paths.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/Walker.hpp"
#include "game/core/HitStop.hpp"
#include "game/core/Layers.hpp"
#include "game/data/Item.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/data/SpriteSets.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/main/Services.hpp"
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
        _dir = start_test_services("monsters");
        ASSERT_FALSE(_dir.empty());
        SpriteSets::load_description(Json::object());
        HitStop::shared().enabled = false;
        Enemy::reset_shared();
        Enemy::set_clock(&MonsterRig::clock);
        Enemy::rng().seed(7);
        game().new_run("Teste", "knight");
        game().rng().seed(11);
        crit_chance(false);
    }
    void TearDown() override {
        _tree.reset();
        Enemy::set_clock(nullptr);
        Enemy::reset_shared();
        HitStop::shared().reset();
        Services::stop();
        SpriteSets::reset();
        std::string cmd = "rm -rf '" + _dir + "'";
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "could not remove " << _dir;
    }

    GameState& game() { return Services::get()->game(); }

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
        _tree = std::make_unique<SceneTree>();
        _world = std::make_unique<PhysicsWorld>();
        root = _tree->root()->make_child<Node>("level");
        auto lv = std::make_unique<AsciiLevel>(_world.get());
        lv->layout = text;
        lv->theme_colors.hazard = hazard;
        lv->build();
        level = root->add_child(std::move(lv));
        return level;
    }

    Enemy* spawn(const std::string& id, Vec2 feet, const std::string& tier = "common", bool key = false) {
        std::unique_ptr<Enemy> e = MonsterDB::create(id);
        if (!e) return nullptr;
        e->position = feet;
        e->tier = tier;
        e->carries_key = key;
        return root->add_child(std::move(e));
    }
    template <typename T>
    T* place(std::unique_ptr<T> e, Vec2 feet) {
        e->position = feet;
        return root->add_child(std::move(e));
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
    PhysicsWorld& world() { return *_world; }

    Node* root = nullptr;
    AsciiLevel* level = nullptr;

private:
    std::string _dir;
    std::unique_ptr<SceneTree> _tree;
    std::unique_ptr<PhysicsWorld> _world;
};
