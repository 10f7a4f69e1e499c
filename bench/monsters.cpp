// One fixed step of a generated-size level full of monsters of mixed kinds: walkers that
// patrol with the ground and liquid probes, flyers, hoppers and shooters, over lava pits, with a
// hero in the level. Reported for 50, 200 and 1,000 monsters.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Rng.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/Walker.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/data/SpriteSets.hpp"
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

// A walker that patrols as the ground monsters will: it turns at walls, ledges and harmful pools.
class Patroller : public Walker {
protected:
    void _behave(double) override {
        if (on_floor() && (on_wall() || !ground_ahead(facing) || liquid_ahead(facing))) facing = -facing;
        velocity.x = facing * walk_speed;
    }
};

const char* const KINDS[] = {"orc", "skeleton", "bat", "slime", "archer", "hellhound", "bee", "werewolf"};

struct Level {
    SceneTree tree;
    PhysicsWorld world;
    Node* root = nullptr;

    explicit Level(int count) {
        SpriteSets::load_description(Json::object());
        root = tree.root()->make_child<Node>("level");
        auto lv = std::make_unique<AsciiLevel>(&world);
        lv->layout = layout();
        lv->theme_colors.hazard = "lava";
        lv->build();
        AsciiLevel* level = root->add_child(std::move(lv));
        Node* hero = root->make_child<Node>("hero");
        hero->position = level->spawn_point();
        hero->add_to_group("player");
        Rng rng(9);
        for (int i = 0; i < count; ++i) {
            const char* id = KINDS[i % 8];
            int room = static_cast<int>(rng.below(24));
            int rx = room % 8, ry = room / 8;
            double x = (2 + rx * ROOM_W + 1) * 16.0 + rng.range_real(0, (ROOM_W - 2) * 16.0);
            double floor_y = (2 + ry * ROOM_H + 17) * 16.0;
            std::unique_ptr<Enemy> e;
            if (MonsterDB::find(id)->type == "walker") {
                e = std::make_unique<Patroller>();
                e->monster_id = id;
            } else {
                e = MonsterDB::create(id);
            }
            e->position = {x, MonsterDB::find(id)->type == "flyer" ? floor_y - 40 : floor_y - 1};
            e->facing = rng.chance(0.5) ? 1 : -1;
            root->add_child(std::move(e));
        }
        for (int i = 0; i < 30; ++i) tree.physics_step(1.0 / 60.0);  // settle on the floors
    }
    ~Level() { SpriteSets::reset(); }
};

void BM_MonsterStep(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    for (auto _ : state) level.tree.physics_step(1.0 / 60.0);
    state.counters["monsters"] = static_cast<double>(level.tree.get_nodes_in_group("enemies").size());
    state.counters["per_monster"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MonsterStep)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace
