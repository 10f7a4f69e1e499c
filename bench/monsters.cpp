// One fixed step of a generated-size level full of monsters of mixed kinds with their own
// behaviours (walkers patrolling with the ground and liquid probes and chasing the hero near
// the start, flyers, hoppers, shooters, spiders, shamans and gargoyles), over lava pits, with a
// hero in the level. Reported for 50, 200 and 1,000 monsters.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Rng.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/diag/Stage.hpp"
#include "game/levels/AsciiLevel.hpp"

namespace {
constexpr int W = 132, H = 61, ROOM_W = 16, ROOM_H = 19;

// Rooms of 16 × 19 cells in a rock border, each with a two-cell floor and a lava pit in half of them.
std::string layout() {
    std::string grid(static_cast<size_t>(W * H), '.');
    auto at = [&](int x, int y) -> char& { return grid[static_cast<size_t>(y * W + x)]; };
    Rng rng(3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (x < 2 || y < 2 || x >= W - 2 || y >= H - 2) at(x, y) = '#';
    for (int ry = 0; ry < 3; ++ry)
        for (int rx = 0; rx < 8; ++rx) {
            int ox = 2 + rx * ROOM_W, oy = 2 + ry * ROOM_H;
            int floor = oy + 17;
            for (int x = ox; x < ox + ROOM_W && x < W - 2; ++x)
                for (int y = floor; y < floor + 2 && y < H - 2; ++y) at(x, y) = '#';
            if (rng.chance(0.5))
                for (int x = ox + 9; x < ox + 12; ++x) at(x, floor) = 'x';
        }
    at(4, 18) = 'P';
    std::string text;
    for (int y = 0; y < H; ++y) text += grid.substr(static_cast<size_t>(y * W), W) + "\n";
    return text;
}

const char* const KINDS[] = {"orc", "skeleton", "bat", "slime", "archer", "hellhound", "bee", "werewolf",
                             "spider", "goblin_shaman", "gargoyle", "ghostfire"};
constexpr int KIND_COUNT = sizeof(KINDS) / sizeof(KINDS[0]);

struct Level {
    SceneTree tree;
    Stage* root = nullptr;

    explicit Level(int count) {
        SpriteSets::load_description(Json::object());
        // A level of its own with a run of its own: no services needed.
        root = tree.root()->add_child(std::make_unique<Stage>(LevelServices{}));
        AsciiLevel* level = root->build(layout(), "floresta", "lava");
        Node* hero = root->make_child<Node>("hero");
        hero->position = level->spawn_point();
        hero->add_to_group("player");
        Rng rng(9);
        for (int i = 0; i < count; ++i) {
            const char* id = KINDS[i % KIND_COUNT];
            int room = static_cast<int>(rng.below(24));
            int rx = room % 8, ry = room / 8;
            double x = (2 + rx * ROOM_W + 1) * 16.0 + rng.range_real(0, (ROOM_W - 2) * 16.0);
            double floor_y = (2 + ry * ROOM_H + 17) * 16.0;
            std::unique_ptr<Enemy> e = MonsterFactory::create(id);
            const std::string& type = MonsterDB::find(id)->type;
            e->position = {x, type == "flyer" ? floor_y - 40 : floor_y - 1};
            e->facing = rng.chance(0.5) ? 1 : -1;
            root->add_child(std::move(e));
        }
        for (int i = 0; i < 30; ++i) step();  // settle on the floors
    }
    ~Level() {
        tree.root()->remove_child(root);
        SpriteSets::reset();
    }

    // A fixed step, then the frame's end, where the dead and the spent shots leave.
    void step() {
        tree.physics_step(1.0 / 60.0);
        tree.flush_deferred();
    }
};

void BM_MonsterStep(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    for (auto _ : state) level.step();
    state.counters["monsters"] = static_cast<double>(level.tree.get_nodes_in_group("enemies").size());
    state.counters["per_monster"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MonsterStep)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace
