/*
 * Times one repeatable level: `seeds_for` turns the options into a dungeon number and seeds, then
 * `run` builds the level, crowds it with monsters and steps it frame by frame. Step times come in
 * through the app's step signals, frame times from clock readings around each `frame` call. A
 * second level start is timed after the measured frames. The exit code is 0 after a report, 1 when
 * the level did not come up, 2 when no seeds fit, and the stop signal's own when interrupted.
 */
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
#include "engine/core/Hash.hpp"
#include "engine/core/Rng.hpp"
#include "engine/io/Files.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/actors/Player.hpp"
#include "game/core/AnimFx.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/data/Themes.hpp"
#include "game/game/Dungeon.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/main/LaunchOptions.hpp"
#include "game/main/Main.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/ui/ScreenTransition.hpp"
#include "game/ui/VhsOverlay.hpp"

namespace {
double mean_of(const std::vector<double>& v) {
    if (v.empty()) return 0.0;
    double s = 0;
    for (double x : v) s += x;
    return s / static_cast<double>(v.size());
}

// The value a share of the samples stays at or under (0.5: the median, 0.99: the p99).
double quantile_of(std::vector<double> v, double share) {
    // Takes a sorted sample without interpolating: of 10 samples, 0.5 gives index 5 and 0.99 gives
    // index 9. The cap keeps a share of 1.0 inside the vector.
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, static_cast<size_t>(v.size() * share));
    return v[i];
}

template <class T>
T* find_node(Node* node) {
    // Depth first, a node before its children, so the first match in tree order wins. The starting
    // node must not be null.
    if (auto* t = dynamic_cast<T*>(node)) return t;
    for (auto& child : node->children())
        if (T* t = find_node<T>(child.get())) return t;
    return nullptr;
}

// Floor cells away from the hero: where the extra monsters stand.
std::vector<Vec2> floor_spots(const AsciiLevel& level) {
    std::vector<Vec2> out;
    std::vector<std::string> rows;
    std::stringstream ss(level.layout);
    for (std::string line; std::getline(ss, line);) rows.push_back(line);
    Vec2 spawn = level.spawn_point();
    // Written as y + 1 < size because the last row has nothing below it, and size() - 1 would wrap
    // around for an empty layout.
    for (size_t y = 0; y + 1 < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size() && x < rows[y + 1].size(); ++x) {
            char c = rows[y][x], below = rows[y + 1][x];
            if (c != '.' || (below != '#' && below != '=')) continue;
            // The middle of the cell, at the top edge of the ground below: column 3, row 8 gives
            // (56, 144).
            Vec2 feet(x * 16.0 + 8.0, (y + 1) * 16.0);
            // Both distances must be small for a spot to be dropped, so one straight above the
            // hero by 48 or more stays in.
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
    // The 6 skips "VmRSS:"; strtod passes over the blanks and stops at the unit, so "20480 kB"
    // becomes 20.0 MiB.
    double kib = std::strtod(status.c_str() + at + 6, nullptr);
    return kib / 1024.0;
}

bool BenchMode::seeds_for(int seed, int dungeon, const std::string& theme, Seeds& out) {
    // Depends on the bench seed alone, so asking for another theme or dungeon keeps the same
    // dungeon seed.
    out.dungeon_seed = static_cast<uint32_t>(hash_combine(hash_int(seed), 0xD5EEDu));
    auto run_seed = [seed](int k) {
        // The remainder plus one lies between 1 and 0x7FFFFFFE, which fits an int and is never 0.
        return 1 + static_cast<int>(hash_combine(hash_int(seed), static_cast<uint64_t>(k)) % 0x7FFFFFFEu);
    };
    if (theme.empty()) {
        out.dungeon = dungeon > 0 ? dungeon : DEFAULT_DUNGEON;
        out.run_seed = run_seed(0);
        return true;
    }
    if (!Themes::has(theme)) return false;
    std::vector<int> tries;
    // A given dungeon is the only one tried; otherwise the first of each of six stages is: 1, 6,
    // 11, 16, 21, 26.
    if (dungeon > 0) tries.push_back(dungeon);
    else
        for (int stage = 0; stage < 6; ++stage) tries.push_back(stage * 5 + 1);
    // Dungeons form the outer loop, so an earlier stage wins even when a later one would match
    // with a smaller k.
    for (int n : tries)
        for (int k = 0; k < 4096; ++k)
            if (Themes::for_dungeon(n, run_seed(k)) == theme) {
                out.dungeon = n;
                out.run_seed = run_seed(k);
                return true;
            }
    return false;
}

int BenchMode::run(App& app, const LaunchOptions& options, const std::function<void()>& reset) {
    int seed = options.seed >= 0 ? options.seed : DEFAULT_SEED;
    Seeds seeds;
    if (!seeds_for(seed, options.dungeon, options.theme, seeds)) {
        std::fprintf(stderr, "brindlemoor: no bench dungeon of theme '%s'%s\n", options.theme.c_str(),
                     Themes::has(options.theme) ? " at that dungeon" : " (unknown theme)");
        return 2;
    }
    int n = seeds.dungeon;
    // Only a negative count means the default; 0 runs the level with no extra monsters.
    int count = options.count >= 0 ? options.count : DEFAULT_COUNT;
    app.set_headless_frame_time(FixedStepClock::STEP);
    reset();
    // The stored graphics settings turn the vertical sync back on; in a window the bench times
    // the frame's own work, not the wait for the display.
    if (!app.headless()) app.set_vsync(false);
    // Without sprite sets every monster is drawn as its plain body.
    if (options.no_sprite) SpriteSets::load_description(Json::object());
    Main* m = Main::current();
    GameState& g = Services::get()->game();
    g.rng().seed(static_cast<uint64_t>(seed));
    g.new_run("Bench", "knight");
    // Set after `new_run`, so these values replace whatever it left there, and before
    // `start_dungeon` builds from them.
    g.dungeon = n;
    g.run_seed = seeds.run_seed;
    g.dungeon_seed = seeds.dungeon_seed;
    // As on the title, before any level: the effect sheets are ready, so the figures below are
    // the level's own.
    AnimFx::warm(app.renderer());
    int64_t build_start = ticks_usec();
    m->start_dungeon();
    double build_ms = (ticks_usec() - build_start) / 1000.0;
    Dungeon* d = m->dungeon();
    if (!d || !d->level()) {
        std::fprintf(stderr, "brindlemoor: the bench dungeon could not be built\n");
        return 1;
    }
    if (d->player) d->player->untouchable = true;

    std::vector<std::string> ids(d->theme->enemies.begin(), d->theme->enemies.end());
    // The flyer joins the theme's other monsters in one rotation, so the list is never empty and
    // the modulo below is defined.
    ids.push_back(d->theme->flyer);
    std::vector<Vec2> spots = floor_spots(*d->level());
    // A generator of its own with a fixed seed: placing the crowd draws nothing from the game's
    // generator. Spots are drawn with repeats, so monsters may share one.
    Rng rng(4242);
    std::vector<Enemy*> added;
    for (int i = 0; i < count && !spots.empty(); ++i) {
        std::unique_ptr<Enemy> e = MonsterFactory::create(ids[i % ids.size()]);
        // A skipped id still uses up its turn, so the crowd can be smaller than the count asked
        // for.
        if (!e) continue;
        Vec2 at = spots[rng.below(static_cast<uint32_t>(spots.size()))];
        added.push_back(d->_add_enemy(std::move(e), at));
    }
    // Touches the extra monsters only; those the level placed itself keep their hurtboxes and
    // behaviour. No frame has run yet, so the pointers still hold.
    for (Enemy* e : added) {
        if (options.no_hurtbox) e->hurtbox().set_enabled(false);
        if (options.no_ai) e->set_pause_mode(PauseMode::DISABLED);
    }

    // As a player sees it: the overlay on (headless runs hide it) and a wipe always under way.
    app.set_drawing(options.draw);
    VhsOverlay* vhs = options.draw ? find_node<VhsOverlay>(m) : nullptr;
    ScreenTransition* wipe = options.draw ? find_node<ScreenTransition>(m) : nullptr;
    if (vhs) {
        vhs->set_enabled(true);
        vhs->force_visible(true);
    }
    int frame_index = 0;
    auto sweep_wipe = [&]() {
        if (!wipe) return;
        // With a period of 30, frame 65 is in cycle 2 at position 5: the third shape, at factor 1
        // - 5/30, about 0.83. The frame count runs on across warm-up, measurement and the second
        // level.
        const int period = static_cast<int>(ScreenTransition::TIME / FixedStepClock::STEP);
        int cycle = frame_index / period, at = frame_index % period;
        wipe->set_shape(static_cast<ScreenTransition::Shape>(cycle % 3));
        wipe->set_factor(1.0 - static_cast<double>(at) / period);
        ++frame_index;
    };

    std::vector<double> steps, frames;
    int64_t step_start = 0;
    app.step_begin.connect([&]() { step_start = ticks_usec(); });
    app.step_end.connect([&]() { steps.push_back((ticks_usec() - step_start) / 1000.0); });
    // The first frames of a level are where composing its picture or making textures would
    // hold one up: the longest of them is reported.
    double first_frames_max = 0.0;
    for (int i = 0; i < WARM_UP; ++i) {
        sweep_wipe();
        // The clock starts after the wipe is set, so only the frame itself is timed.
        int64_t t0 = ticks_usec();
        app.frame();
        if (i < FIRST_FRAMES) first_frames_max = std::max(first_frames_max, (ticks_usec() - t0) / 1000.0);
    }
    // The step signals were already connected during warm-up, so its samples are thrown away here;
    // `frames` has none yet.
    steps.clear();
    for (int i = 0; i < STEPS && !StopSignal::received(); ++i) {
        sweep_wipe();
        int64_t t0 = ticks_usec();
        app.frame();
        frames.push_back((ticks_usec() - t0) / 1000.0);
    }
    // Timings of a run cut short would read as a result.
    if (StopSignal::received()) return StopSignal::exit_code();
    double step_mean = mean_of(steps);
    // Read before the second level is built, so that level's memory is not in the figure.
    double rss = rss_mib();

    // The next dungeon of the same stage, its art already loaded: the level start a player
    // meets most often.
    g.next_dungeon();
    int64_t next_start = ticks_usec();
    m->start_dungeon();
    double next_build_ms = (ticks_usec() - next_start) / 1000.0;
    // This level gets no extra monsters, so its longest first frame reflects its own inhabitants,
    // unlike the first level's.
    double next_frames_max = 0.0;
    for (int i = 0; i < FIRST_FRAMES; ++i) {
        sweep_wipe();
        int64_t t0 = ticks_usec();
        app.frame();
        next_frames_max = std::max(next_frames_max, (ticks_usec() - t0) / 1000.0);
    }
    std::printf("BENCH dungeon=%d theme=%s seed=%d count=%d draw=%d window=%d steps=%d step_mean_ms=%.3f "
                "step_median_ms=%.3f step_p99_ms=%.3f frame_mean_ms=%.3f frame_median_ms=%.3f frame_p99_ms=%.3f rss_mib=%.1f level_build_ms=%.2f "
                "first_frames_max_ms=%.2f next_build_ms=%.2f next_first_frames_max_ms=%.2f\n",
                n, d->theme_id.c_str(), seed, count, options.draw ? 1 : 0, app.headless() ? 0 : 1,
                static_cast<int>(steps.size()), step_mean, quantile_of(steps, 0.5), quantile_of(steps, 0.99),
                mean_of(frames), quantile_of(frames, 0.5), quantile_of(frames, 0.99), rss,
                build_ms, first_frames_max, next_build_ms, next_frames_max);
    // Game time per step over the time it took: a 16 ms step computed in 0.5 ms gives 32. It
    // prints 0 when there is no mean to divide by.
    std::printf("real-time ratio %.1f (a fixed step lasts %.1f ms of game time)\n",
                step_mean > 0 ? 1000.0 * FixedStepClock::STEP / step_mean : 0.0, 1000.0 * FixedStepClock::STEP);
    std::fflush(stdout);
    return 0;
}
