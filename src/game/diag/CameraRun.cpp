/*
 * Plays the real game frame by frame with pressed actions and turns what the camera does into
 * printed lines and an exit code. Jitter and most of camtest begin a case with _empty_dungeon,
 * which resets the game and hands back a hero that belongs to that dungeon, so the pointer is good
 * only while the dungeon lives. _frames moves time on, and its false means a stop signal, which
 * the runs answer with StopSignal::exit_code(). Wanderer supplies the key presses; in jitter an
 * after-draw callback feeds MotionJudge, while camtest hands its measurements to Figures, whose
 * counts decide the result.
 */
#include "game/diag/CameraRun.hpp"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/app/StopSignal.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Paths.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/HitTarget.hpp"
#include "game/actors/Player.hpp"
#include "game/diag/MotionJudge.hpp"
#include "game/game/Dungeon.hpp"
#include "game/main/LaunchOptions.hpp"
#include "game/main/Main.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/Services.hpp"

namespace {
InputRouter& input() { return Services::get()->input(); }

// Wanderer leaves a direction held, and maybe the jump too, so whoever stops driving it must call
// this or the hero runs on.
void release_moves() {
    for (const char* a : {"move_left", "move_right", "jump"}) input().release(a);
}

// Where the camera would stand if it were on its target now: the same limits, no glide.
Vec2 snapped_center(const Camera2D& cam) {
    // The snap is done on a copy, so measuring does not disturb the glide of the real camera.
    Camera2D probe = cam;
    probe.snap_now();
    return probe.center();
}

double distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The figures of a camera test, one line each, counted.
struct Figures {
    int failed = 0;
    int total = 0;
    // The attribute counts the hidden this as argument 1, which makes format the fifth and the
    // variable arguments the sixth. A new parameter before them must shift both numbers.
    void add(const std::string& part, const std::string& what, bool ok, const char* format, ...)
        __attribute__((format(printf, 5, 6))) {
        // Longer text is cut to 239 characters and a terminator rather than overflowing.
        char text[240];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        std::printf("CAMTEST %s %s: %s: %s\n", part.c_str(), what.c_str(), text, ok ? "ok" : "FAIL");
        std::fflush(stdout);
        ++total;
        if (!ok) ++failed;
    }
};

std::string picture_folder() {
    std::string folder = Files::join(Paths::data_dir(), "camtest");
    Files::make_dirs(folder);
    return folder;
}

void picture(App& app, const std::string& name) {
    Image img = app.capture_frame();
    std::string path = Files::join(picture_folder(), name + ".png");
    // A picture that fails is only reported. It is no figure, so it does not change the exit code.
    if (img.empty() || !img.save_png(path)) std::printf("CAMTEST picture %s was not written\n", path.c_str());
}

// The hero wanders: runs one way, jumps now and then and over what blocks it, and turns round
// when it cannot get on, so it walks, jumps and falls through the level.
struct Wanderer {
    // 1 runs right, -1 runs left.
    int dir = 1;
    // Seconds without a break on the floor at under 10 px/s.
    double blocked = 0.0;
    // Seconds the jump button is still to be held; 0 or less when it is up.
    double jump_left = 0.0;
    double since_jump = 0.0;

    void drive(const Player& p, double dt) {
        bool floor = p.on_floor();
        // One call in the air or at speed clears the count, so short halts do not add up to a
        // blockage.
        blocked = floor && std::fabs(p.velocity.x) < 10.0 ? blocked + dt : 0.0;
        since_jump += dt;
        input().press(dir > 0 ? "move_right" : "move_left");
        // The opposite direction is let go on every call, so after a turn the two are not held
        // together.
        input().release(dir > 0 ? "move_left" : "move_right");
        // While a jump is held no new one can start. With 0.35 s and a dt of 1/60 the button stays
        // down for about 21 calls.
        if (jump_left > 0.0) {
            jump_left -= dt;
            if (jump_left <= 0.0) input().release("jump");
        } else if (floor && (blocked > 0.2 || since_jump > 1.6)) {
            input().press("jump");
            jump_left = 0.35;
            since_jump = 0.0;
        }
        // Jumping is tried from 0.2 s on, so turning round is the last resort, taken after more
        // than a second on the floor without progress.
        if (blocked > 1.0) {
            dir = -dir;
            blocked = 0.0;
        }
    }
};
}  // namespace

// The signal is looked at before each frame and once more at the end, so a stop that arrives
// during the last frame is reported too.
bool CameraRun::_frames(App& app, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (StopSignal::received()) return false;
        app.frame();
    }
    return !StopSignal::received();
}

Player* CameraRun::_empty_dungeon(App& app, const std::function<void()>& reset, double display_hz) {
    reset();
    // One app frame then lasts one refresh of the pretended display, about 6.9 ms at 144 Hz.
    app.set_headless_frame_time(1.0 / display_hz);
    Main& m = *Main::current();
    m.new_hero("", "knight");
    // The dungeon and its hero may take some frames to appear; after ten the wait is given up and
    // the caller gets null.
    for (int i = 0; i < 10 && !(m.dungeon() && m.dungeon()->player); ++i) app.frame();
    Dungeon* d = m.dungeon();
    if (!d || !d->player) return nullptr;
    // The camera's motion alone: nothing to fight, nothing that hurts.
    for (Node* n : app.tree().get_nodes_in_group(HitTarget::TAG)) n->queue_free();
    d->player->untouchable = true;
    // These frames let the queued monsters go. The result is dropped here, as a stop signal shows
    // again at the caller's next _frames.
    _frames(app, 2);
    // Read afresh from Main, because the frames just run could have replaced the dungeon that d
    // points to.
    return m.dungeon() ? m.dungeon()->player : nullptr;
}

int CameraRun::jitter(App& app, const LaunchOptions&, const std::function<void()>& reset) {
    app.set_interpolation(true);  // as on a display
    bool all_smooth = true;
    for (int hz : RATES) {
        Player* p = _empty_dungeon(app, reset, hz);
        WorldView* view = WorldView::current();
        if (!p || !view) {
            std::printf("JITTER %d Hz: no dungeon with a hero came\n", hz);
            return 1;
        }
        // A new judge and new counters for each rate, so one rate's motion cannot colour the
        // verdict on the next.
        MotionJudge judge;
        int walk = 0, jump = 0, fall = 0;
        // The callback holds references to locals of this loop pass, so it must be disconnected
        // before they go out of scope.
        int sampler = app.after_draw.connect([&]() {
            // The hero is sampled at the same fraction between fixed steps as the drawing uses, so
            // the judge gets the drawn place and not the simulated one.
            double a = app.tree().interpolation();
            const Camera2D& cam = view->camera();
            Rect2 v = cam.view_rect();
            Vec2 world = p->drawn_global_position(a);
            // Place on the screen: the view's corner is rounded to whole pixels before scaling.
            // With world.x 100.25, v.x 40.4 and zoom 2 this gives (100.25 - 40) * 2 = 120.5.
            Vec2 picture = {(world.x - std::round(v.x)) * cam.zoom, (world.y - std::round(v.y)) * cam.zoom};
            judge.add({world, picture, p->velocity});
            // Standing still on the floor counts for nothing. In the air a negative y velocity is
            // upward and counts as a jump, anything else as a fall.
            if (p->on_floor())
                walk += std::fabs(p->velocity.x) > MotionJudge::MOVING;
            else
                (p->velocity.y < 0 ? jump : fall) += 1;
        });
        Wanderer bot;
        // The same playing time at every rate takes more frames at a faster one: 540 at 60 Hz,
        // 1296 at 144 Hz.
        int frames = static_cast<int>(JITTER_SECONDS * hz);
        bool stopped = false;
        for (int i = 0; i < frames && !stopped; ++i) {
            // If the hero's dungeon has been replaced, p may no longer be used. The loop ends and
            // the rate is judged on the samples taken so far.
            if (Main::current()->dungeon() == nullptr || Main::current()->dungeon()->player != p) break;
            bot.drive(*p, 1.0 / hz);
            stopped = !_frames(app, 1);
        }
        // Done before the stop check below, so both ways out of this pass leave no callback
        // pointing at dead locals and no key held.
        app.after_draw.disconnect(sampler);
        release_moves();
        if (stopped) return StopSignal::exit_code();
        // Smoothness counts only if all three kinds of motion were seen; a hero that merely stood
        // would otherwise pass.
        bool covered = walk > 0 && jump > 0 && fall > 0;
        bool smooth = judge.smooth() && covered;
        std::printf("JITTER %d Hz: %s, walk %d jump %d fall %d: %s\n", hz, judge.summary().c_str(), walk, jump, fall,
                    smooth ? "smooth" : (covered ? "JUDDER" : "NOT COVERED (the hero did not walk, jump and fall)"));
        std::fflush(stdout);
        all_smooth = all_smooth && smooth;
    }
    app.set_interpolation(false);
    std::printf("jitter: %s\n", all_smooth ? "smooth at every rate" : "FAILED");
    return all_smooth ? 0 : 1;
}

int CameraRun::camtest(App& app, const LaunchOptions& options, const std::function<void()>& reset) {
    app.set_interpolation(true);
    // Giving both options runs both of those parts and still leaves the limits out.
    bool every = !options.cam_idle && !options.snap;
    Figures f;

    if (every || options.cam_idle) {
        // The hero runs, stops and stands: the view glides after it, comes to rest on it and
        // then holds still to the pixel.
        for (int hz : {60, 144}) {
            std::string part = "idle " + std::to_string(hz) + " Hz";
            Player* p = _empty_dungeon(app, reset, hz);
            // The comma records the failed figure first and then makes the return value 1.
            if (!p) return f.add(part, "level", false, "no dungeon with a hero came"), 1;
            const Camera2D& cam = WorldView::current()->camera();
            // One second for the view to settle, so that start is a resting place and not a point
            // along a glide.
            if (!_frames(app, hz)) return StopSignal::exit_code();
            // Wander off, away from the level's edges, so the view has somewhere to glide.
            Vec2 start = cam.center();
            Wanderer bot;
            for (int i = 0; i < 3 * hz; ++i) {
                bot.drive(*p, 1.0 / hz);
                if (!_frames(app, 1)) return StopSignal::exit_code();
            }
            release_moves();
            // Straight-line distance between the two centres, not the length of the way travelled.
            double followed = distance(cam.center(), start);
            // Down to the ground and standing.
            for (int i = 0; i < 2 * hz && !(p->on_floor() && std::fabs(p->velocity.x) < 1.0); ++i)
                if (!_frames(app, 1)) return StopSignal::exit_code();
            // At 60 Hz the view is watched for 240 frames, and changes in frames 121 to 240 are
            // the late ones.
            const int rest = 4 * hz, last_part = 2 * hz;
            double last_x = std::round(cam.view_rect().x), last_y = std::round(cam.view_rect().y);
            int last_change = 0, late_changes = 0;
            for (int i = 1; i <= rest; ++i) {
                if (!_frames(app, 1)) return StopSignal::exit_code();
                double x = std::round(cam.view_rect().x), y = std::round(cam.view_rect().y);
                // Rounded corners are compared, so a drift too small to shift the view by a whole
                // pixel is no change.
                if (x != last_x || y != last_y) {
                    last_change = i;
                    if (i > rest - last_part) ++late_changes;
                }
                last_x = x;
                last_y = y;
            }
            // Stays 0 when the view never changed. At 60 Hz a last change in frame 90 gives 1.50
            // s, while one in frame 121 gives 2.02 s and is also a late change, so "settles" and
            // "holds" fail together.
            double settle = static_cast<double>(last_change) / hz;
            double off = distance(cam.center(), snapped_center(cam));
            f.add(part, "follows", followed >= 16.0, "the view moved %.0f px after the wandering hero", followed);
            f.add(part, "settles", settle <= 2.0, "the view came to rest %.2f s after the hero stopped", settle);
            f.add(part, "holds", late_changes == 0, "%d moves of the view in the last 2 s", late_changes);
            f.add(part, "on the hero", off <= 0.5, "%.2f px from where it aims", off);
            f.add(part, "hero at rest", std::fabs(p->velocity.x) < 1.0, "the hero moves at %.1f px/s", p->velocity.x);
            picture(app, "idle_" + std::to_string(hz) + "hz");
        }
    }

    if (every || options.snap) {
        // A level starts with the view on its hero, and the door's next level too: no glide from
        // wherever the view was, and the hero drawn where it stands.
        const std::string part = "snap";
        // Set up by hand because _empty_dungeon runs further frames after the hero appears, and
        // this part has to measure the very first one.
        reset();
        app.set_headless_frame_time(1.0 / 60);
        Main& m = *Main::current();
        m.new_hero("", "knight");
        // Returns false only for a stop signal. A level that does not come within 240 frames, four
        // seconds here, becomes a failed figure and the run goes on. is_level passes over frames
        // in which the former level is still there.
        auto first_frame_of = [&](auto is_level, const std::string& what, const std::string& name) {
            for (int i = 0; i < 240; ++i) {
                if (!_frames(app, 1)) return false;
                Dungeon* d = m.dungeon();
                if (!d || !d->player || !is_level(*d)) continue;
                const Camera2D& cam = WorldView::current()->camera();
                double glide = distance(cam.center(), snapped_center(cam));
                // A hero still blended from an earlier position would be drawn away from where it
                // stands, and this distance would show it.
                double drawn = distance(d->player->drawn_global_position(app.tree().interpolation()), d->player->global_position());
                f.add(part, what, glide <= 0.5 && drawn <= 0.01, "first frame %.2f px from the hero's view, hero drawn %.2f px off", glide,
                      drawn);
                picture(app, name);
                return true;
            }
            f.add(part, what, false, "the level did not come");
            return true;
        };
        if (!first_frame_of([](const Dungeon& d) { return !d.camp; }, "level start", "snap_level_start"))
            return StopSignal::exit_code();
        // The monsters go only now, after the first frame has been measured with the level as it
        // came.
        if (Dungeon* d = m.dungeon()) {
            for (Node* n : app.tree().get_nodes_in_group(HitTarget::TAG)) n->queue_free();
            if (d->player) d->player->untouchable = true;
        }
        m.ask_exit();
        // Request, press and release each get a frame between them, so the game can answer one
        // before the next arrives.
        if (!_frames(app, 1)) return StopSignal::exit_code();
        input().press("ui_accept");
        if (!_frames(app, 1)) return StopSignal::exit_code();
        input().release("ui_accept");
        if (!first_frame_of([](const Dungeon& d) { return d.camp; }, "through the door", "snap_camp"))
            return StopSignal::exit_code();
    }

    if (every) {
        // At each corner of the level, zoomed out and in, the view stays inside the level and
        // comes to rest against both of the corner's sides.
        const char* corner_names[] = {"top_left", "top_right", "bottom_left", "bottom_right"};
        for (double zoom : {1.0, 2.5}) {
            Player* p = _empty_dungeon(app, reset, 60);
            if (!p) return f.add("limits", "level", false, "no dungeon with a hero came"), 1;
            Camera2D& cam = WorldView::current()->camera();
            cam.zoom = zoom;
            p->set_pause_mode(PauseMode::DISABLED);  // held where it is put
            double l = cam.limit_left(), t = cam.limit_top(), r = cam.limit_right(), b = cam.limit_bottom();
            for (int c = 0; c < 4; ++c) {
                // The index holds the corner in two bits, odd for right and 2 or more for bottom,
                // and must match the order of corner_names.
                bool right = c % 2 == 1, bottom = c >= 2;
                char what[64];
                std::snprintf(what, sizeof what, "zoom %.1f %s", zoom, corner_names[c]);
                // The hero stands 8 px in from both sides, so a view centred on it would reach
                // past the level unless the limits hold it back.
                p->place({right ? r - 8 : l + 8, bottom ? b - 8 : t + 8});
                double worst = 0.0;
                // The worst overshoot is taken over all 90 frames, so the glide from the last
                // corner is checked as well as the resting place.
                for (int i = 0; i < 90; ++i) {
                    if (!_frames(app, 1)) return StopSignal::exit_code();
                    Rect2 v = cam.view_rect();
                    // A level narrower than the view is shown in its middle instead.
                    if (r - l >= v.w) worst = std::max({worst, l - v.x, v.right() - r});
                    if (b - t >= v.h) worst = std::max({worst, t - v.y, v.bottom() - b});
                }
                Rect2 v = cam.view_rect();
                // Distance from the corner's own side, or from the level's middle when the view is
                // wider. With l 0, r 100 and a view 200 wide at x -50, both middles are 50 and the
                // gap is 0.
                double gap_x = r - l < v.w ? std::fabs(v.center().x - (l + r) * 0.5) : (right ? r - v.right() : v.x - l);
                double gap_y = b - t < v.h ? std::fabs(v.center().y - (t + b) * 0.5) : (bottom ? b - v.bottom() : v.y - t);
                // The overshoot allows only for floating-point error, whereas coming to rest may
                // be half a pixel off.
                f.add("limits", what, worst <= 1e-6 && std::fabs(gap_x) <= 0.5 && std::fabs(gap_y) <= 0.5,
                      "shown past the level by %.2f px, at rest %.2f px and %.2f px from its sides", worst, gap_x, gap_y);
                char name[64];
                std::snprintf(name, sizeof name, "limits_z%.1f_%s", zoom, corner_names[c]);
                picture(app, name);
            }
            p->set_pause_mode(PauseMode::INHERIT);
        }
    }
    app.set_interpolation(false);
    std::printf("camtest: %d of %d figures hold; pictures in %s\n", f.total - f.failed, f.total, picture_folder().c_str());
    return f.failed == 0 && f.total > 0 ? 0 : 1;
}
