#include "game/diag/BenchMode.hpp"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/app/FixedStepClock.hpp"
#include "engine/app/StopSignal.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Rng.hpp"
#include "engine/io/Files.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/actors/Player.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/data/Themes.hpp"
#include "game/game/Dungeon.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/main/LaunchOptions.hpp"
#include "game/main/Main.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"

namespace {
double mean_of(const std::vector<double>& v) {
    if (v.empty()) return 0.0;
    double s = 0;
    for (double x : v) s += x;
    return s / static_cast<double>(v.size());
}

double p99_of(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, static_cast<size_t>(v.size() * 0.99));
    return v[i];
}

// Floor cells away from the hero: where the extra monsters stand.
std::vector<Vec2> floor_spots(const AsciiLevel& level) {
    std::vector<Vec2> out;
    std::vector<std::string> rows;
    std::stringstream ss(level.layout);
    for (std::string line; std::getline(ss, line);) rows.push_back(line);
    Vec2 spawn = level.spawn_point();
    for (size_t y = 0; y + 1 < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size() && x < rows[y + 1].size(); ++x) {
            char c = rows[y][x], below = rows[y + 1][x];
            if (c != '.' || (below != '#' && below != '=')) continue;
            Vec2 feet(x * 16.0 + 8.0, (y + 1) * 16.0);
            if (std::abs(feet.x - spawn.x) < 64 && std::abs(feet.y - spawn.y) < 48) continue;
            out.push_back(feet);
        }
    return out;
}
}

double BenchMode::rss_mib() {
    std::string status;
    if (!Files::read_text("/proc/self/status", status)) return 0.0;
    size_t at = status.find("VmRSS:");
    if (at == std::string::npos) return 0.0;
    double kib = std::strtod(status.c_str() + at + 6, nullptr);
    return kib / 1024.0;
}

int BenchMode::run(App& app, const LaunchOptions& options, const std::function<void()>& reset) {
    int n = options.dungeon > 0 ? options.dungeon : DEFAULT_DUNGEON;
    int count = options.count >= 0 ? options.count : DEFAULT_COUNT;
    app.set_headless_frame_time(FixedStepClock::STEP);
    reset();
    // Without sprite sets every monster is drawn as its plain body.
    if (options.no_sprite) SpriteSets::load_description(Json::object());
    Main* m = Main::current();
    GameState& g = Services::get()->game();
    g.new_run("Bench", "knight");
    g.dungeon = n;
    g.dungeon_seed = 20261230u;
    m->start_dungeon();
    Dungeon* d = m->dungeon();
    if (!d || !d->level()) {
        std::fprintf(stderr, "brindlemoor: the bench dungeon could not be built\n");
        return 1;
    }
    if (d->player) d->player->untouchable = true;

    std::vector<std::string> ids(d->theme->enemies.begin(), d->theme->enemies.end());
    ids.push_back(d->theme->flyer);
    std::vector<Vec2> spots = floor_spots(*d->level());
    Rng rng(4242);
    std::vector<Enemy*> added;
    for (int i = 0; i < count && !spots.empty(); ++i) {
        std::unique_ptr<Enemy> e = MonsterFactory::create(ids[i % ids.size()]);
        if (!e) continue;
        Vec2 at = spots[rng.below(static_cast<uint32_t>(spots.size()))];
        added.push_back(d->_add_enemy(std::move(e), at));
    }
    for (Enemy* e : added) {
        if (options.no_hurtbox) e->hurtbox().set_enabled(false);
        if (options.no_ai) e->set_pause_mode(PauseMode::DISABLED);
    }

    std::vector<double> steps, frames;
    int64_t step_start = 0;
    app.step_begin.connect([&]() { step_start = ticks_usec(); });
    app.step_end.connect([&]() { steps.push_back((ticks_usec() - step_start) / 1000.0); });
    for (int i = 0; i < WARM_UP; ++i) app.frame();
    steps.clear();
    for (int i = 0; i < STEPS && !StopSignal::received(); ++i) {
        int64_t t0 = ticks_usec();
        app.frame();
        frames.push_back((ticks_usec() - t0) / 1000.0);
    }
    // Timings of a run cut short would read as a result.
    if (StopSignal::received()) return StopSignal::exit_code();
    double step_mean = mean_of(steps);
    std::printf("BENCH dungeon=%d count=%d steps=%d step_mean_ms=%.3f step_p99_ms=%.3f frame_mean_ms=%.3f "
                "frame_p99_ms=%.3f rss_mib=%.1f\n",
                n, count, static_cast<int>(steps.size()), step_mean, p99_of(steps), mean_of(frames), p99_of(frames),
                rss_mib());
    std::printf("real-time ratio %.1f (a fixed step lasts %.1f ms of game time)\n",
                step_mean > 0 ? 1000.0 * FixedStepClock::STEP / step_mean : 0.0, 1000.0 * FixedStepClock::STEP);
    std::fflush(stdout);
    return 0;
}
