#include <benchmark/benchmark.h>

#include "engine/scene/SceneTree.hpp"

namespace {
struct Idle : Node {
    int n = 0;
    void physics_process(double) override { ++n; }
};
}

// One fixed step over 1,000 idle nodes in a two-level tree (budget: under 0.05 ms).
static void BM_FixedStepIdleNodes(benchmark::State& state) {
    SceneTree tree;
    Node* level = tree.root()->make_child<Node>();
    for (int i = 0; i < state.range(0); ++i) level->make_child<Idle>();
    for (auto _ : state) tree.physics_step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FixedStepIdleNodes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
