#include "game/main/Launcher.hpp"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/app/App.hpp"
#include "engine/app/StopSignal.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Paths.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/diag/BenchMode.hpp"
#include "game/diag/CameraRun.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/diag/ItemsMode.hpp"
#include "game/diag/MapsMode.hpp"
#include "game/diag/ScenarioRun.hpp"
#include "game/diag/TextAudit.hpp"
#include "game/main/LaunchOptions.hpp"
#include "game/main/Main.hpp"
#include "game/services/Services.hpp"
#include "ui/kit/UiManager.hpp"
#include "game/diag/TelemetryE2e.hpp"

namespace {
bool env_headless() {
    const char* v = std::getenv("BRINDLEMOOR_HEADLESS");
    return v && std::string(v) == "1";
}

int64_t since_epoch_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

#ifndef __EMSCRIPTEN__
// The start-up probe: BRINDLEMOOR_STARTUP_PROBE holds the moment the program was launched, in
// nanoseconds of the system clock (`date +%s%N`); the game then quits after its first frame,
// printing how long after the launch that frame was shown and the memory it held by then.
int64_t startup_probe() {
    const char* v = std::getenv("BRINDLEMOOR_STARTUP_PROBE");
    if (!v || !*v) return 0;
    char* end = nullptr;
    long long t = std::strtoll(v, &end, 10);
    return end && *end == '\0' && t > 0 ? static_cast<int64_t>(t) : 0;
}
#endif

// The diagnostic modes; the page has no command line, so they stay out of the web download.
// Each returns false when the options name none it runs.
bool run_windowless_mode(const LaunchOptions& options, int& code) {
#ifdef __EMSCRIPTEN__
    (void)options;
    (void)code;
    return false;
#else
    if (!options.scenario.empty()) code = ScenarioRun::run_file(options.scenario);
    else if (options.maps) code = MapsMode::run();
    else if (options.items) code = ItemsMode::run();
    else return false;
    return true;
#endif
}

bool run_mode(App& app, const LaunchOptions& options, const std::function<void()>& reset, int& code) {
#ifdef __EMSCRIPTEN__
    (void)app;
    (void)options;
    (void)reset;
    (void)code;
    return false;
#else
    if (options.smoke || options.shots) {
        // Every text the checks and scenes show must have its translations.
        TextAudit audit;
        if (options.smoke) {
            code = Diagnostics::run_smoke(app, reset, options.filter);
        } else {
            std::string folder = Files::join(Paths::data_dir(), "shots");
            code = Diagnostics::run_shots(app, folder, reset, options.filter);
        }
        if (!audit.report() && code == 0) code = 1;
    } else if (options.bench) {
        code = BenchMode::run(app, options, reset);
    } else if (options.telemetry_e2e) {
        code = TelemetryE2e::run(app, options, reset);
    } else if (options.jitter) {
        code = CameraRun::jitter(app, options, reset);
    } else if (options.camtest) {
        code = CameraRun::camtest(app, options, reset);
    } else {
        return false;
    }
    return true;
#endif
}
}  // namespace

int Launcher::run(int argc, char** argv) {
    StopSignal::install();
    std::vector<std::string> args(argv + 1, argv + argc);
    LaunchOptions options;
    std::string error;
    if (!LaunchOptions::parse(args, options, error)) {
        std::fprintf(stderr, "brindlemoor: %s\n%s", error.c_str(), LaunchOptions::usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(LaunchOptions::usage().c_str(), stdout);
        return 0;
    }
    if (int code = 0; run_windowless_mode(options, code)) return code;

    AppConfig config;
    // The bench can run in a real window, as a player's game does (without waiting for the display).
    bool bench_window = options.bench && options.window;
    config.headless = (options.diagnostic() && !bench_window) || env_headless();
    if (bench_window) config.vsync = false;
    if (config.headless) {
        config.width = 960;
        config.height = 540;
    }
    App app;
    if (!app.init(config)) {
        std::fprintf(stderr, "brindlemoor: the game could not start (see the warnings above)\n");
        return 1;
    }
    app.close_requested.connect([&app]() { app.quit(0); });
    WorldView::install(app);
    int64_t window_ready = since_epoch_ns();

    Services::Options so;
    so.args = args;
    so.diagnostic = options.diagnostic();
    so.has_display = !config.headless;
    so.repeatable = options.takes_over();
    // Every check and scene starts from fresh services on a wiped test profile and a new Main.
    auto reset = [&]() {
        // Nothing of the last check or scene stays: its levels read the services restarted here.
        Node* root = app.tree().root();
        for (size_t i = root->children().size(); i-- > 0;) {
            Node* child = root->children()[i].get();
            if (!dynamic_cast<WorldView*>(child)) root->remove_child(child);
        }
        app.tree().flush_deferred();
        if (WorldView* view = WorldView::current()) view->reset_view();
        UiManager::of(&app.tree()).reset();
        app.tree().set_paused(false);
        app.set_time_scale(1.0);
        // A scene may have drawn a picture of another size (a phone's screen).
        if (config.headless) app.resize_headless(config.width, config.height);
        Services::start(so, &app);
        app.tree().root()->make_child<Main>(app, !options.diagnostic());
    };
    int code = 0;
    if (options.takes_over()) {
        // A mode without its runner in this build: never a silent success.
        if (!run_mode(app, options, reset, code)) {
            std::fprintf(stderr, "brindlemoor: this mode is not available in this build\n");
            code = 2;
        }
    } else {
        reset();
        Main::current()->start();
        int64_t title_ready = since_epoch_ns();
#ifdef __EMSCRIPTEN__
        // The browser owns the loop: one frame per animation callback. This call never returns,
        // so everything above stays alive for the whole visit.
        emscripten_set_main_loop_arg(
            [](void* a) {
                if (!static_cast<App*>(a)->frame()) emscripten_cancel_main_loop();
            },
            &app, 0, 1);
        (void)window_ready;
        (void)title_ready;
#else
        if (int64_t launched = startup_probe()) {
            app.frame();
            int64_t now = since_epoch_ns();
            // Where the time went: the window and renderer, then the services and the title, then
            // the first frame itself.
            std::printf("STARTUP first_frame_ms=%.1f rss_mib=%.1f window_ms=%.1f title_ms=%.1f frame_ms=%.1f\n",
                        (now - launched) / 1e6, BenchMode::rss_mib(), (window_ready - launched) / 1e6,
                        (title_ready - window_ready) / 1e6, (now - title_ready) / 1e6);
            std::fflush(stdout);
        } else {
            code = app.run();
        }
#endif
    }
    if (Main* m = Main::current()) app.tree().root()->remove_child(m);
    Services::stop();
    // The game closes on a stop signal as from its window; a diagnostic run cut short by one
    // never reports success.
    if (StopSignal::received() && options.diagnostic()) {
        std::fprintf(stderr, "brindlemoor: stopped by signal %d\n", StopSignal::received());
        code = StopSignal::exit_code();
    }
    return code;
}
