// The level generator on the largest grids (depth 16: three extra room columns), alone and
// together with building the level from its text (parse, merge, collision).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/physics/PhysicsWorld.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/levels/LevelGenerator.hpp"

namespace {
// "floresta" at depth 16 is 11 x 3 rooms, "castelo" 8 x 5.
const char* THEMES[] = {"floresta", "castelo"};

void BM_Generate(benchmark::State& state) {
    const char* theme = THEMES[state.range(0)];
    uint64_t seed = 1;
    for (auto _ : state) {
        std::string text = LevelGenerator::generate(theme, seed++, 16);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetLabel(theme);
}
BENCHMARK(BM_Generate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GenerateAndBuild(benchmark::State& state) {
    const char* theme = THEMES[state.range(0)];
    uint64_t seed = 1;
    for (auto _ : state) {
        PhysicsWorld world;
        AsciiLevel level(&world);
        level.layout = LevelGenerator::generate(theme, seed++, 16);
        level.build();
        benchmark::DoNotOptimize(level.markers().data());
    }
    state.SetLabel(theme);
}
BENCHMARK(BM_GenerateAndBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}
