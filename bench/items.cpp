#include <benchmark/benchmark.h>

#include "engine/core/Rng.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/ItemDB.hpp"

// Making 10,000 random items for one class at a middling depth (budget: under 5 ms).
static void BM_TenThousandRandomItems(benchmark::State& state) {
    const std::string& cls = HeroClasses::ORDER[static_cast<size_t>(state.range(0))];
    Rng rng(1);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            Item it = ItemDB::random_for_class(cls, 12, rng);
            benchmark::DoNotOptimize(it.value);
        }
    }
    state.SetLabel(cls);
}
BENCHMARK(BM_TenThousandRandomItems)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// A chest's fixed treasure, made when a dungeon is built.
static void BM_FixedTreasure(benchmark::State& state) {
    uint64_t key = 1;
    for (auto _ : state) {
        Item it = ItemDB::treasure_fixed("knight", 20, key++);
        benchmark::DoNotOptimize(it.value);
    }
}
BENCHMARK(BM_FixedTreasure);
