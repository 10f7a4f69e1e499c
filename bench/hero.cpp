// The hero's fixed step in a dungeon-sized level with 50 standing monsters around it: running,
// jumping and attacking, with the keep-out test, the hazard query and strikes every step.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Rng.hpp"
#include "engine/io/Paths.hpp"
#include "engine/physics/Area.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/HitTarget.hpp"
#include "game/actors/Player.hpp"
#include "game/core/Layers.hpp"
#include "game/diag/Stage.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"

namespace {

// Plays a scripted hero through whole game steps and times them. Scene starts the global services,
// builds a level from the text of make_layout, adds the hero and fills the floors with Standing
// targets that take blows without moving or dying. Scene::step then feeds the input, advances the
// physics and ends the frame, so one benchmark iteration is one played step. The destructor stops
// the services again, so each Scene starts them anew.
constexpr int COLS = 160, ROWS = 64;
constexpr double DT = 1.0 / 60.0;

// Rooms eight rows high with floors, gaps, spikes and platforms, as big as a generated dungeon.
std::string make_layout(uint64_t seed) {
    Rng rng(seed);
    std::vector<std::string> rows(ROWS, std::string(COLS, '.'));
    for (int y = 0; y < ROWS; ++y) rows[y][0] = rows[y][COLS - 1] = '#';
    for (int x = 0; x < COLS; ++x) rows[0][x] = rows[ROWS - 1][x] = '#';
    for (int floor = 8; floor < ROWS - 1; floor += 8)
        for (int x = 1; x < COLS - 1; ++x) {
            bool gap = rng.chance(0.06);
            rows[floor][x] = gap ? '.' : '#';
            // The chance is drawn before x is tested, so the first columns use up random numbers
            // too. The test keeps spikes away from the start at column 4.
            if (!gap && rng.chance(0.05) && x > 12) rows[floor - 1][x] = 'x';
        }
    for (int i = 0; i < 140; ++i) {
        // Platform rows are 3 to 5 past a multiple of 8, so they never overwrite a floor (8, 16,
        // ...) or the spikes on the row above one.
        int y = 8 * rng.range_int(0, ROWS / 8 - 1) + rng.range_int(3, 5);
        int x = rng.range_int(2, COLS - 8);
        // The length is drawn again at each test. The last cell is at most column 152 + 5 = 157,
        // short of the wall at 159.
        for (int k = 0; k < rng.range_int(2, 6); ++k) rows[y][x + k] = '=';
    }
    rows[7][4] = 'P';
    std::string text;
    for (const auto& r : rows) text += r + "\n";
    return text;
}

class Standing : public Node, public HitTarget {
public:
    Standing(PhysicsWorld& world, Vec2 feet) : _area(world, Layers::ENEMY, Layers::PLAYER) {
        position = feet;
        _area.add_rect(Rect2(-6, -16, 12, 16));
        _area.set_owner(static_cast<Node*>(this));
        // Set once, as nothing here moves the node afterwards.
        _area.set_position(feet);
    }
    void enter_tree() override { add_to_group("enemies"); }
    void take_hit(int damage, int, double, const std::string&, bool) override { taken += damage; }
    int target_hp() const override { return 1000000; }
    bool target_uses_gravity() const override { return true; }
    Vec2 target_body_size() const override { return {12, 16}; }
    void launch_up(double) override {}
    int64_t taken = 0;

private:
    Area _area;
};

struct Scene {
    SceneTree tree;
    Stage* root = nullptr;
    Player* hero = nullptr;

    explicit Scene(int monsters) {
        Paths::set_data_dir("/tmp/brindlemoor-bench-hero");
        Services::start({{}, true, false});
        Services::get()->game().new_run("Bench", "knight");
        root = tree.root()->add_child(std::make_unique<Stage>(Services::get()->for_level()));
        root->build(make_layout(7));
        hero = root->add_hero();
        PhysicsWorld& world = root->world();
        Rng rng(3);
        for (int i = 0; i < monsters; ++i) {
            // Most in the hero's own corridor, a few far away.
            double x = i < 40 ? 40.0 + 22.0 * i : rng.range_real(32.0, COLS * 16.0 - 32.0);
            // Feet go on the top edge of a floor: row 8 is at 8 * 16 = 128, and the far ones stand
            // at 256 to 896.
            double y = i < 40 ? 128.0 : 128.0 + 128.0 * rng.range_int(1, 6);
            root->add_child(std::make_unique<Standing>(world, Vec2{x, y}));
        }
    }
    ~Scene() {
        // The level was made from the services, so it leaves the tree before they stop.
        tree.root()->remove_child(root);
        Services::stop();
    }

    void step(int i) {
        InputRouter& in = Services::get()->input();
        // Runs right with a jump every second and a light attack every third of a second.
        if (i % 60 == 0) in.press("move_right");
        if (i % 60 == 10) in.press("jump");
        if (i % 60 == 30) in.release("jump");
        if (i % 20 == 0) in.press("attack_light");
        if (i % 20 == 1) in.release("attack_light");
        InputMap& map = in.map();
        map.begin_step();
        tree.physics_step(DT);
        map.end_step();
        tree.process_frame(DT, DT);
        tree.flush_deferred();
        // Back to the start before it runs out of corridor.
        if (hero->position.x > COLS * 16.0 - 64.0) hero->place({72.0, 112.0});
    }
};

void BM_HeroStepWith50Monsters(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) scene.step(i++);
    state.SetItemsProcessed(state.iterations());
}
// The run with no monsters is the baseline: the difference between the two is the cost of the
// crowd.
BENCHMARK(BM_HeroStepWith50Monsters)->Arg(50)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
