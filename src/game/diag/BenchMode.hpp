#pragma once
#include <functional>

class App;
struct LaunchOptions;

// Builds a dungeon, adds many monsters of its theme and steps it headless for a fixed number of
// steps, drawing every frame; prints one line with the fixed step and frame times and the
// resident memory:
//   BENCH dungeon=N count=N steps=N step_mean_ms=X step_p99_ms=X frame_mean_ms=X frame_p99_ms=X rss_mib=X
class BenchMode {
public:
    static constexpr int STEPS = 600;
    static constexpr int WARM_UP = 30;
    static constexpr int DEFAULT_COUNT = 200;
    static constexpr int DEFAULT_DUNGEON = 1;

    static int run(App& app, const LaunchOptions& options, const std::function<void()>& reset);
    // Resident memory of this process in MiB, or 0 where the system does not say.
    static double rss_mib();
};
