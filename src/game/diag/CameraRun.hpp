#pragma once
#include <functional>
#include <string>

#include "engine/core/Vec2.hpp"

class App;
class Player;
struct LaunchOptions;

// The camera's own checks, played headless through the real game: a new hero in the first
// dungeon of a fixed seed, its monsters taken away, driven by pressed actions.
//
// --jitter walks, jumps and falls the hero for a while at display rates of 60, 75 and 144 Hz
// against the fixed 60 Hz step and judges every drawn frame (MotionJudge); one line a rate:
//   JITTER 144 Hz: <summary>, walk N jump N fall N: smooth | JUDDER
// Exit 0 when every rate is smooth, 1 otherwise.
//
// --camtest drives the camera through idle drift (the hero stops: the view comes to rest and
// stays there, on the hero), snapping (a new level starts on its hero, not gliding from the
// last), and the level's limits (at each corner, at two zooms, the view never shows past the
// level and comes to rest against both of its sides). --cam-idle or --snap runs only those
// parts; with neither, all three run. Pictures go to the data folder's camtest/; one line a
// figure:  CAMTEST <part> <what>: <figures>: ok | FAIL
// Exit 0 only when every figure holds.
class CameraRun {
public:
    static constexpr int RATES[] = {60, 75, 144};
    static constexpr double JITTER_SECONDS = 9.0;

    static int jitter(App& app, const LaunchOptions& options, const std::function<void()>& reset);
    static int camtest(App& app, const LaunchOptions& options, const std::function<void()>& reset);

private:
    // A new run's first dungeon without its monsters, the hero untouchable; null when the
    // level did not come.
    static Player* _empty_dungeon(App& app, const std::function<void()>& reset, double display_hz);
    // Runs frames at the app's frame time; false once a stop signal came.
    static bool _frames(App& app, int frames);
};
