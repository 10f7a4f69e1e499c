#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TestGame.hpp"
#include "engine/app/FixedStepClock.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Boss.hpp"
#include "game/actors/EnemyShot.hpp"
#include "game/actors/Player.hpp"
#include "game/core/LevelContext.hpp"
#include "game/data/Bosses.hpp"
#include "game/data/Item.hpp"
#include "game/diag/Stage.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"

// A walled hall 28 cells wide, like the boss arena, with the real hero and a boss placed by
// id, stepped at exactly 60 steps per second. Bosses have no sprite sets here (plain bodies);
// the monsters' dice are seeded.
class BossRig : public ::testing::Test {
protected:
    static constexpr double STEP = FixedStepClock::STEP;
    static inline int64_t now = 100000;
    static int64_t clock() { return now; }

    // Floor line at y = 144; inside the walls x runs from 16 to 432.
    static constexpr const char* HALL =
        "############################\n"
        "#..........................#\n"
        "#..........................#\n"
        "#..........................#\n"
        "#..........................#\n"
        "#..........................#\n"
        "#..........................#\n"
        "#..........................#\n"
        "#P.........................#\n"
        "############################\n";
    static constexpr double FLOOR = 144.0;
    static constexpr double WALL = 16.0;
    static constexpr double WIDTH = 448.0;

    void SetUp() override { ASSERT_TRUE(env.ok()); }
    void TearDown() override { _tree.reset(); }

    GameState& game() { return env.game(); }

    // The level at dungeon n, with the hero when the text has a "P".
    AsciiLevel* build(int dungeon = 5, const std::string& text = HALL) {
        game().new_run("Teste", "knight");
        game().rng().seed(3);
        Item ring;  // no critical hits
        ring.slot = "ring";
        ring.bonus["crit"] = -1000;
        game().equipment["ring"] = ring;
        game().dungeon = dungeon;
        game().hp = game().max_hp();
        _tree = std::make_unique<SceneTree>();
        root = _tree->root()->add_child(std::make_unique<Stage>(env.level()));
        root->context().set_clock(&BossRig::clock);
        root->context().rng().seed(17);
        level = root->build(text, "floresta", "spikes");
        hero = text.find('P') != std::string::npos ? root->add_hero() : nullptr;
        return level;
    }

    Boss* spawn(const std::string& id, double x, int facing = -1) {
        auto b = std::make_unique<Boss>();
        b->boss_id = id;
        b->facing = facing;
        Boss* placed = root->place(std::move(b), {x, FLOOR});
        step();
        return placed;
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            step_tree(*_tree, &env.input().map());
            now += 16;
        }
    }
    template <typename F>
    int step_until(F&& done, int n = 600) {
        for (int i = 1; i <= n; ++i) {
            step();
            if (done()) return i;
        }
        return -1;
    }
    // The hero's feet there, standing, and taking blows again.
    void hero_to(double x, double feet = FLOOR) {
        hero->place({x, feet - Enemy::HERO_HALF_H});
        hero->invuln_timer = 0.0;
    }
    int hero_hp() { return game().hp; }
    // Shots of the monsters in flight.
    int shots() {
        int n = 0;
        for (Node* s : _tree->get_nodes_in_group(EnemyShot::TAG)) n += !s->is_queued_for_deletion();
        return n;
    }
    template <typename T>
    std::vector<T*> all() {
        std::vector<T*> out;
        for (const auto& c : root->children())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->is_queued_for_deletion()) out.push_back(t);
        return out;
    }
    SceneTree& tree() { return *_tree; }

    static inline const Json NO_SETS = Json::object();
    TestGame env{{"bosses", nullptr, &NO_SETS, true}};
    Stage* root = nullptr;
    AsciiLevel* level = nullptr;
    Player* hero = nullptr;

private:
    std::unique_ptr<SceneTree> _tree;
};
