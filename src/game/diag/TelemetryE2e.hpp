#pragma once
#include <functional>

class App;
struct LaunchOptions;

// The one diagnostic mode that sends telemetry, and only to its --telemetry-url on this
// machine: it starts a hero in the real game, records EVENTS events (with whatever earlier runs
// left queued), keeps the game running while the worker thread posts them, and prints
//   TELEMETRY-E2E recorded=N loaded=N accepted=N queued=N posts=N given_up=N dropped=N
//     frames=N longest_frame_ms=X error=TEXT
// Exit 0 only when the receiver accepted every event and the queue is empty; 1 otherwise,
// 2 for a missing address.
class TelemetryE2e {
public:
    static constexpr int EVENTS = 25;
    // The game is paced like a 60 Hz display while it waits.
    static constexpr double FRAME = 1.0 / 60.0;
    static constexpr int MIN_FRAMES = 30;

    static int run(App& app, const LaunchOptions& options, const std::function<void()>& reset);
};
