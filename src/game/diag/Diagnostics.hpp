#pragma once
#include <functional>
#include <string>
#include <vector>

class App;

// Named checks for the smoke run and named scenes for the screenshot run. Modules register
// their own from their files with the macros below.
class Diagnostics {
public:
    // A check drives the real game (it may run frames itself) and returns true when it passed;
    // on failure it says why.
    using Check = std::function<bool(App& app, std::string& why)>;
    // A scene sets itself up and returns; the runner then draws it and saves the picture.
    // A scene may save more pictures itself through save_shot.
    using Scene = std::function<void(App& app)>;

    struct NamedCheck {
        std::string name;
        Check fn;
    };
    struct NamedScene {
        std::string name;
        Scene fn;
    };

    static bool add_check(const std::string& name, Check fn);
    static bool add_scene(const std::string& name, Scene fn);
    static std::vector<NamedCheck>& checks();
    static std::vector<NamedScene>& scenes();

    // Runs every check (or those whose name contains filter); 0 when all pass, 1 otherwise,
    // 2 when the whole run passes the time limit.
    static int run_smoke(App& app, const std::function<void()>& reset_between, const std::string& filter = "",
                         double limit_seconds = 240.0);
    // Writes <folder>/<scene>.png for every scene; 0 when all were written.
    static int run_shots(App& app, const std::string& folder, const std::function<void()>& reset_between,
                         const std::string& filter = "", double limit_seconds = 600.0);
    // Runs frames; false (and stops) once the smoke or shot time limit has passed.
    static bool run_frames(App& app, int frames);
    // Saves a picture of the next frame as <shots folder>/<name>.png.
    static bool save_shot(App& app, const std::string& name);
    static bool over_time();
    // The check or scene running now ("" between them).
    static const std::string& current();
};

#define DIAG_CONCAT2(a, b) a##b
#define DIAG_CONCAT(a, b) DIAG_CONCAT2(a, b)
#define SMOKE_CHECK(name) \
    static bool DIAG_CONCAT(_smoke_fn_, __LINE__)(App & app, std::string & why); \
    static const bool DIAG_CONCAT(_smoke_reg_, __LINE__) = Diagnostics::add_check(name, DIAG_CONCAT(_smoke_fn_, __LINE__)); \
    static bool DIAG_CONCAT(_smoke_fn_, __LINE__)([[maybe_unused]] App & app, [[maybe_unused]] std::string & why)
#define SHOT_SCENE(name) \
    static void DIAG_CONCAT(_shot_fn_, __LINE__)(App & app); \
    static const bool DIAG_CONCAT(_shot_reg_, __LINE__) = Diagnostics::add_scene(name, DIAG_CONCAT(_shot_fn_, __LINE__)); \
    static void DIAG_CONCAT(_shot_fn_, __LINE__)([[maybe_unused]] App & app)
