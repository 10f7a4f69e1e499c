#include <benchmark/benchmark.h>

#include "game/data/ItemDB.hpp"
#include "game/services/GameState.hpp"

namespace {
GameState busy_run() {
    GameState g;
    g.new_run("Bench", "templar");
    Item body;
    body.slot = "body";
    body.armor = 3;
    body.bonus = {{"regen", 2}, {"thorns", 15}};
    g.equipment["body"] = body;
    Item head;
    head.slot = "head";
    head.bonus = {{"crit", 6}, {"speed", 7}};
    g.equipment["head"] = head;
    g.add_talent("vigor");
    g.add_talent("critico");
    g.base_max_hp = 60;
    return g;
}
}  // namespace

// What the hero asks of the run state in one fixed step while a buff runs and it is hurt.
static void BM_HeroStepReads(benchmark::State& state) {
    GameState g = busy_run();
    for (auto _ : state) {
        if (g.buffs.empty()) g.add_buff("consecration");
        if (g.hp >= g.max_hp()) g.hp = 1;
        g.tick_buffs(1.0 / 60.0);
        g.tick_gear_regen(1.0 / 60.0);
        benchmark::DoNotOptimize(g.buff_speed() * g.gear_speed());
        benchmark::DoNotOptimize(g.max_stamina());
        benchmark::DoNotOptimize(g.armor());
    }
}
BENCHMARK(BM_HeroStepReads);

// One landed hit: damage and the critical roll.
static void BM_HitDamage(benchmark::State& state) {
    GameState g = busy_run();
    g.equipment["weapon"] = ItemDB::make_weapon("hammer", 3, 2, Rng());
    for (auto _ : state) {
        int d = g.hit_damage(1.0);
        if (g.roll_crit()) d *= 2;
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_HitDamage);
