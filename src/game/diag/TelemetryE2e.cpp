#include "game/diag/TelemetryE2e.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/app/App.hpp"
#include "engine/core/Clock.hpp"
#include "game/actors/Player.hpp"
#include "game/game/Dungeon.hpp"
#include "game/main/LaunchOptions.hpp"
#include "game/main/Main.hpp"
#include "game/services/Services.hpp"
#include "game/services/Deployment.hpp"
#include "game/services/Telemetry.hpp"

int TelemetryE2e::run(App& app, const LaunchOptions& options, const std::function<void()>& reset) {
    if (options.telemetry_url.empty()) {
        std::fprintf(stderr, "telemetry-e2e: give the receiver's address with --telemetry-url=https://127.0.0.1:PORT%s\n",
                     Telemetry::PATH);
        return 2;
    }
    reset();
    Telemetry& t = Services::get()->telemetry();
    if (!t.has_key()) {
        std::fprintf(stderr, "telemetry-e2e: no valid access key in %s (48 lowercase hexadecimal characters)\n",
                     Deployment::TELEMETRY_KEY_VAR);
        return 1;
    }
    int loaded = static_cast<int>(t.queue().size());
    t.url = options.telemetry_url;
    t.loopback_only = true;
    t.send_enabled = true;

    // The first event comes from the game's own flow; the hero is kept alive so that no death
    // adds an event of its own while the posts run.
    Main::current()->new_hero("Teste", "knight");
    if (Dungeon* d = Main::current()->dungeon(); d && d->player) d->player->invuln_timer = 1e9;
    app.frame();
    // One kill before each event, so a receiver can tell the order they were recorded in.
    for (int i = 1; i < EVENTS - 1; ++i) {
        t.add("abates");
        t.record("dungeon_concluida");
    }
    t.record("morte", "Esqueleto");

    // Every post may take the whole time limit; past that something is stuck.
    int posts_needed = (t.recorded() + loaded) / Telemetry::BATCH + 2;
    int64_t deadline = ticks_msec() + static_cast<int64_t>((posts_needed * t.timeout + 5.0) * 1000.0);
    int frames = 0;
    double longest = 0.0;
    while (frames < MIN_FRAMES || t.is_sending()) {
        int64_t start = ticks_usec();
        app.frame();
        double took = (ticks_usec() - start) / 1e6;
        longest = std::max(longest, took);
        ++frames;
        if (ticks_msec() > deadline) break;
        if (took < FRAME) std::this_thread::sleep_for(std::chrono::duration<double>(FRAME - took));
    }
    bool ok = !t.is_sending() && t.queue().empty() && t.given_up() == 0 && t.dropped() == 0 &&
              t.accepted() == t.recorded() + loaded;
    std::printf(
        "TELEMETRY-E2E recorded=%d loaded=%d accepted=%d queued=%d posts=%d given_up=%d dropped=%d frames=%d "
        "longest_frame_ms=%.1f error=%s\n",
        t.recorded(), loaded, t.accepted(), static_cast<int>(t.queue().size()), t.posts(), t.given_up(), t.dropped(),
        frames, longest * 1000.0, t.last_error().empty() ? "-" : t.last_error().c_str());
    std::fflush(stdout);
    return ok ? 0 : 1;
}
