// Building a generated-size level (parse, merge, collision) and composing its picture once.
// The picture needs the painted sheets next to the program (the build writes them there).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Rng.hpp"
#include "engine/gfx/Canvas.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/levels/AsciiLevel.hpp"

namespace {
// A 132 x 61 layout shaped like the generator's: a rock border, rooms of 16 x 20 cells with
// floors, ledges, platforms, ladders, hazard pits and markers.
std::string big_layout() {
    const int W = 132, H = 61;
    std::string grid(static_cast<size_t>(W * H), '.');
    auto at = [&](int x, int y) -> char& { return grid[static_cast<size_t>(y * W + x)]; };
    Rng rng(7);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (x < 2 || y < 2 || x >= W - 2 || y >= H - 2) at(x, y) = '#';
    for (int ry = 0; ry < 3; ++ry)
        for (int rx = 0; rx < 8; ++rx) {
            // Rooms repeat every 16 columns and 19 rows: 17 open rows, then two of floor. With the
            // border that fills the grid exactly: 2 + 8 * 16 + 2 = 132 and 2 + 3 * 19 + 2 = 61.
            int ox = 2 + rx * 16, oy = 2 + ry * 19;
            int floor = oy + 17;
            for (int x = ox; x < ox + 16 && x < W - 2; ++x)
                for (int y = floor; y < floor + 2 && y < H - 2; ++y) at(x, y) = '#';
            int ledge = oy + 5 + rng.range_int(0, 6);
            int lx = ox + rng.range_int(0, 8);
            // Ledges and platforms end at ox + 12 at the latest, which leaves the ladder's column
            // at ox + 14 free.
            for (int x = lx; x < lx + 5; ++x) at(x, ledge) = '#';
            int px = ox + rng.range_int(1, 9);
            for (int x = px; x < px + 4; ++x) at(x, ledge + 4 < floor ? ledge + 4 : ledge - 2) = '=';
            int hx = ox + 10;
            // The pit replaces only the upper floor row, so rock remains beneath it.
            if (rng.chance(0.5))
                for (int x = hx; x < hx + 3; ++x) at(x, floor) = 'x';
            int lad = ox + 14;
            for (int y = oy + 1; y < floor && lad < W - 2; ++y) at(lad, y) = 'H';
            // The marker stands on the row above the floor. The bound of 6 must match the number
            // of characters in the string.
            at(ox + 3, floor - 1) = "123bcK"[rng.below(6)];
        }
    // Row 18 is just above the first room's floor at 2 + 17 = 19, and column 4 is beside that
    // room's marker at column 5.
    at(4, 18) = 'P';
    std::string text;
    for (int y = 0; y < H; ++y) text += grid.substr(static_cast<size_t>(y * W), W) + "\n";
    return text;
}

void BM_LevelBuild(benchmark::State& state) {
    std::string text = big_layout();
    for (auto _ : state) {
        // World and level are new in each iteration, so making and destroying them is timed too.
        // The level is declared second and so is destroyed before the world it points to.
        PhysicsWorld world;
        AsciiLevel level(&world);
        level.layout = text;
        level.build();
        benchmark::DoNotOptimize(level.solid_body());
    }
    // One more build after the timed loop, just for the counters. Comparing cells with shapes
    // shows how far the merge reduces the rock.
    PhysicsWorld world;
    AsciiLevel level(&world);
    level.layout = text;
    level.build();
    state.counters["rock_cells"] = level.data().solid_cells.count();
    state.counters["rock_shapes"] = static_cast<double>(level.data().solid_rects.size());
}
BENCHMARK(BM_LevelBuild)->Unit(benchmark::kMillisecond);

void BM_LevelPictureOnce(benchmark::State& state, const char* theme) {
    std::string text = big_layout();
    for (auto _ : state) {
        // A new level each time, so no picture from an earlier iteration can be reused. The build
        // is part of the measured time.
        AsciiLevel level;
        level.layout = text;
        level.tile_theme = theme;
        level.build();
        benchmark::DoNotOptimize(level.picture().data());
    }
}
BENCHMARK_CAPTURE(BM_LevelPictureOnce, floresta, "floresta")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelPictureOnce, bueiro, "bueiro")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelPictureOnce, caverna, "caverna")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelPictureOnce, cripta, "cripta")->Unit(benchmark::kMillisecond);
// The middle argument only names the run: this one is reported as fallback, while the level gets
// "masmorra".
BENCHMARK_CAPTURE(BM_LevelPictureOnce, fallback, "masmorra")->Unit(benchmark::kMillisecond);

// The first draw: the picture composed and cut into textures (no renderer, so nothing is shown).
void BM_LevelFirstDraw(benchmark::State& state) {
    std::string text = big_layout();
    Canvas canvas;
    for (auto _ : state) {
        AsciiLevel level;
        level.layout = text;
        level.tile_theme = "bueiro";
        level.build();
        level.draw(canvas);
        benchmark::DoNotOptimize(level.chunk_count());
    }
}
BENCHMARK(BM_LevelFirstDraw)->Unit(benchmark::kMillisecond);
}
