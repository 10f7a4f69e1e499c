// One fixed step of a boss fight in the boss arena: the boss (enraged, so its attacks throw the
// most bolts, pillars and pools) running its attacks on a hero in the arena, with three living
// minions (so its summons turn into fans of bolts) that chase the hero. Reported per boss.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/scene/SceneTree.hpp"
#include "game/actors/Boss.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/core/LevelContext.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/data/Bosses.hpp"
#include "game/diag/Stage.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/levels/LevelGenerator.hpp"
#include "game/services/GameState.hpp"

namespace {

struct Fight {
    SceneTree tree;
    Stage* root = nullptr;
    Boss* boss = nullptr;

    explicit Fight(const Bosses::Row& row) {
        SpriteSets::load_description(Json::object());
        root = tree.root()->add_child(std::make_unique<Stage>(LevelServices{}));
        root->context().game().dungeon = 5;
        AsciiLevel* level = root->build(LevelGenerator::arena(), "floresta");
        Node* hero = root->make_child<Node>("hero");
        hero->position = level->spawn_point() + Vec2(120, 0);
        hero->add_to_group("player");
        Vec2 boss_at;
        for (const LevelMarker& m : level->markers())
            if (m.character == 'B') boss_at = m.pos;
        auto b = std::make_unique<Boss>();
        b->boss_id = row.id;
        boss = root->place(std::move(b), boss_at);
        for (int i = 0; i < Boss::MAX_MINIONS; ++i) {
            std::unique_ptr<Enemy> m = MonsterFactory::create(row.minions[static_cast<size_t>(i) % row.minions.size()]);
            m->add_to_group("minions");
            root->place(std::move(m), boss_at + Vec2(-40.0 * (i + 1), 0));
        }
        step();
        boss->enraged = true;
        for (int i = 0; i < 120; ++i) step();  // into the fight
    }
    ~Fight() {
        tree.root()->remove_child(root);
        SpriteSets::reset();
    }

    // A fixed step, then the frame's end, where spent shots and pieces leave.
    void step() {
        tree.physics_step(1.0 / 60.0);
        tree.process_frame(1.0 / 60.0, 1.0 / 60.0);
        tree.flush_deferred();
    }
};

void BM_BossFightStep(benchmark::State& state) {
    const Bosses::Row& row = Bosses::rows()[static_cast<size_t>(state.range(0))];
    Fight fight(row);
    for (auto _ : state) fight.step();
    state.SetLabel(row.id);
    state.counters["minions"] = fight.boss->living_minions();
}
BENCHMARK(BM_BossFightStep)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
}  // namespace
