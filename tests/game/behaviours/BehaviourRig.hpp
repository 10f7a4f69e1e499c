#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/TestGame.hpp"
#include "engine/app/FixedStepClock.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Paths.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/actors/Player.hpp"
#include "game/core/LevelContext.hpp"
#include "game/data/Item.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/diag/Stage.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"

// A small level from a text, the real hero at "P" and monsters at the level's marker letters,
// stepped at exactly 60 steps per second. Monsters have no sprite sets (plain bodies); every
// draw of the shared dice is seeded.
class BehaviourRig : public ::testing::Test {
protected:
    static constexpr double STEP = FixedStepClock::STEP;
    static inline int64_t now = 100000;
    static int64_t clock() { return now; }

    void SetUp() override { ASSERT_TRUE(env.ok()); }
    void TearDown() override { _tree.reset(); }

    GameState& game() { return env.game(); }
    InputRouter& input() { return env.input(); }

    // The level and, when the text has a "P", the hero standing there. Markers are kept for at().
    AsciiLevel* build(const std::string& text, const std::string& hazard = "spikes") {
        game().new_run("Teste", "knight");
        game().rng().seed(3);
        Item ring;  // no critical hits
        ring.slot = "ring";
        ring.bonus["crit"] = -1000;
        game().equipment["ring"] = ring;
        game().hp = game().max_hp();
        // One run of the monsters' dice for the whole test, as in a level that goes on.
        if (root) _dice = root->context().rng();
        _tree = std::make_unique<SceneTree>();
        root = _tree->root()->add_child(std::make_unique<Stage>(env.level()));
        root->context().set_clock(&BehaviourRig::clock);
        root->context().rng() = _dice;
        level = root->build(text, "floresta", hazard);
        if (text.find('P') != std::string::npos) hero = root->add_hero();
        return level;
    }

    // The feet point of the first marker with this letter.
    Vec2 at(char letter) const {
        for (const LevelMarker& m : level->markers())
            if (m.character == letter) return m.pos;
        ADD_FAILURE() << "no marker " << letter;
        return {};
    }

    template <typename T = Enemy>
    T* spawn(const std::string& id, Vec2 feet, int facing = -1) {
        std::unique_ptr<Enemy> e = MonsterFactory::create(id);
        if (!e) return nullptr;
        e->facing = facing;
        T* typed = dynamic_cast<T*>(e.get());
        EXPECT_NE(typed, nullptr) << id;
        root->place(std::move(e), feet);
        return typed;
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            step_tree(*_tree, &input().map());
            now += 16;
            ++steps;
        }
    }
    // Steps until the condition holds (at most n); the steps taken, or -1.
    template <typename F>
    int step_until(F&& done, int n = 600) {
        for (int i = 1; i <= n; ++i) {
            step();
            if (done()) return i;
        }
        return -1;
    }
    // The hero stays where it was put and takes no blows for a while.
    void hero_to(Vec2 feet) { hero->place(feet - Vec2(0, 7)); }
    int hero_hp() { return game().hp; }

    std::vector<Node*> in_tag(const std::string& tag) { return _tree->get_nodes_in_group(tag); }
    SceneTree& tree() { return *_tree; }
    PhysicsWorld& world() { return root->world(); }

    static inline const Json NO_SETS = Json::object();
    TestGame env{{"behaviours", nullptr, &NO_SETS, true}};
    Stage* root = nullptr;
    AsciiLevel* level = nullptr;
    Player* hero = nullptr;
    int steps = 0;

private:
    Rng _dice{5};
    std::unique_ptr<SceneTree> _tree;
};
