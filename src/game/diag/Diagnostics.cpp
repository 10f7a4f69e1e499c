/*
 * Keeps the registered checks and scenes and runs them one after another through the real app,
 * each after a reset, ending in a summary and an exit code. Registration happens while static
 * objects are initialised, before either runner starts. Both runners share one deadline, which
 * run_frames consults, so code that moves time through it stops advancing once the limit has
 * passed. save_shot counts each picture written or refused, and run_shots builds its result from
 * those counts.
 */
#include "game/diag/Diagnostics.hpp"

#include <algorithm>

#include "engine/app/App.hpp"
#include "engine/app/StopSignal.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"

namespace {
// Clock value in milliseconds after which the run is over time; negative means no limit is set.
int64_t g_deadline_ms = -1;
std::string g_shots_folder;
// Every picture written or refused in a run, the scenes' own ones included.
int g_written = 0;
int g_refused = 0;
std::string g_current;
}

const std::string& Diagnostics::current() { return g_current; }

// The list is created on first call, so registrations from other files find it ready whatever
// order static objects are initialised in. scenes() works the same way.
std::vector<Diagnostics::NamedCheck>& Diagnostics::checks() {
    static std::vector<NamedCheck> list;
    return list;
}

std::vector<Diagnostics::NamedScene>& Diagnostics::scenes() {
    static std::vector<NamedScene> list;
    return list;
}

// The result is always true; it gives the macro's static constant a value, and initialising that
// constant is what makes the call.
bool Diagnostics::add_check(const std::string& name, Check fn) {
    checks().push_back({name, std::move(fn)});
    return true;
}

bool Diagnostics::add_scene(const std::string& name, Scene fn) {
    scenes().push_back({name, std::move(fn)});
    return true;
}

bool Diagnostics::over_time() { return g_deadline_ms >= 0 && ticks_msec() > g_deadline_ms; }

// Past the limit no frame runs, so even a check that ignores the result gets through its remaining
// calls quickly.
bool Diagnostics::run_frames(App& app, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (over_time()) return false;
        app.frame();
    }
    return !over_time();
}

int Diagnostics::run_smoke(App& app, const std::function<void()>& reset_between, const std::string& filter,
                           double limit_seconds) {
    g_deadline_ms = ticks_msec() + static_cast<int64_t>(limit_seconds * 1000.0);
    // A sorted copy gives a steady order by name, since the order of registration across files is
    // not fixed. The registered list stays as it was.
    auto list = checks();
    std::sort(list.begin(), list.end(), [](const NamedCheck& a, const NamedCheck& b) { return a.name < b.name; });
    int passed = 0, failed = 0;
    for (auto& c : list) {
        if (!filter.empty() && c.name.find(filter) == std::string::npos) continue;
        if (StopSignal::received()) break;
        g_current = c.name;
        if (reset_between) reset_between();
        std::string why;
        int64_t t0 = ticks_msec();
        bool ok = c.fn(app, why);
        // Looked at only after the check returns. Running out of time overrides its verdict and
        // ends the whole run.
        if (over_time()) {
            log_line("SMOKE TIMEOUT %s after %.0f s", c.name.c_str(), limit_seconds);
            g_deadline_ms = -1;
            return 2;
        }
        log_line("SMOKE %s %s (%lld ms)%s%s", ok ? "PASS" : "FAIL", c.name.c_str(),
                 static_cast<long long>(ticks_msec() - t0), ok ? "" : ": ", ok ? "" : why.c_str());
        (ok ? passed : failed) += 1;
    }
    g_current.clear();
    g_deadline_ms = -1;
    // A stopped run reports the signal's exit code even if everything so far has passed.
    if (StopSignal::received()) {
        log_line("SMOKE STOPPED after %d checks", passed + failed);
        return StopSignal::exit_code();
    }
    log_line("smoke: %d passed, %d failed", passed, failed);
    if (passed + failed == 0) {
        // A filter that matches nothing checked nothing: that is no pass.
        log_line("smoke: no check matches \"%s\"", filter.c_str());
        return 1;
    }
    return failed == 0 ? 0 : 1;
}

bool Diagnostics::save_shot(App& app, const std::string& name) {
    Image img = app.capture_frame();
    // The fallback folder serves calls made before run_shots has set one.
    std::string path = Files::join(g_shots_folder.empty() ? "shots" : g_shots_folder, name + ".png");
    if (img.empty() || !img.save_png(path)) {
        log_warning("shot %s was not written", name.c_str());
        ++g_refused;
        return false;
    }
    log_line("SHOT %s", path.c_str());
    ++g_written;
    return true;
}

int Diagnostics::run_shots(App& app, const std::string& folder, const std::function<void()>& reset_between,
                           const std::string& filter, double limit_seconds) {
    g_deadline_ms = ticks_msec() + static_cast<int64_t>(limit_seconds * 1000.0);
    g_shots_folder = folder;
    Files::make_dirs(folder);
    g_written = g_refused = 0;
    int ran = 0;
    for (auto& s : scenes()) {
        if (!filter.empty() && s.name.find(filter) == std::string::npos) continue;
        if (StopSignal::received()) break;
        g_current = s.name;
        ++ran;
        if (reset_between) reset_between();
        s.fn(app);
        if (over_time()) {
            log_line("SHOTS TIMEOUT after %.0f s", limit_seconds);
            g_deadline_ms = -1;
            return 2;
        }
        // The scene's own picture comes after any it saved itself, and all of them count:
        // combat_moves saves four and this makes five.
        save_shot(app, s.name);
    }
    g_current.clear();
    g_deadline_ms = -1;
    if (StopSignal::received()) {
        log_line("SHOTS STOPPED after %d scenes", ran);
        return StopSignal::exit_code();
    }
    log_line("shots: %d written, %d failed", g_written, g_refused);
    // As in the smoke run, a filter that matches nothing must not look like success.
    if (ran == 0) {
        log_line("shots: no scene matches \"%s\"", filter.c_str());
        return 1;
    }
    return g_refused == 0 ? 0 : 1;
}
