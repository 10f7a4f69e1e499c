#pragma once
#include <cstdint>
#include <functional>
#include <string>

class App;
struct LaunchOptions;

// Builds a dungeon of a fixed run seed (and, when asked, theme), adds many monsters of its theme
// and steps it headless (or in a real window) for a fixed number of steps; prints one line with
// the fixed step and frame times and the resident memory:
//   BENCH dungeon=N theme=ID seed=N count=N draw=0|1 window=0|1 steps=N step_mean_ms=X step_median_ms=X
//         step_p99_ms=X frame_mean_ms=X frame_median_ms=X frame_p99_ms=X rss_mib=X level_build_ms=X first_frames_max_ms=X
//         next_build_ms=X next_first_frames_max_ms=X
// The last four time the start of the bench's level (its theme's art loaded then) and of the
// next dungeon after it: how long building it took, and the longest of its first frames.
// Without --draw nothing is drawn, so the figures are the simulation's alone; with it every
// frame is drawn as a player sees it: the world, the HUD, the video-tape overlay, and the wipe,
// which sweeps from covered to clear over and over through its three shapes.
class BenchMode {
public:
    static constexpr int STEPS = 600;
    static constexpr int WARM_UP = 30;
    static constexpr int FIRST_FRAMES = 5;
    static constexpr int DEFAULT_COUNT = 200;
    static constexpr int DEFAULT_DUNGEON = 1;
    static constexpr int DEFAULT_SEED = 1;

    static int run(App& app, const LaunchOptions& options, const std::function<void()>& reset);

    // The run's seeds for a bench seed. With a theme, the run seed is the first of a fixed series
    // that puts that theme on `dungeon`; when dungeon is 0 the first dungeon of the earliest stage
    // that can have it is taken (the dark castle never comes in the first two stages). False when
    // the theme is unknown or cannot come at that dungeon.
    struct Seeds {
        int dungeon = 1;
        int run_seed = 1;
        uint32_t dungeon_seed = 0;
    };
    static bool seeds_for(int seed, int dungeon, const std::string& theme, Seeds& out);
    // Resident memory of this process in MiB, or 0 where the system does not say.
    static double rss_mib();
};
