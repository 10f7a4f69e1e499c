#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/FixedStepClock.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/scene/SceneTree.hpp"
#include "engine/scene/Signal.hpp"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

struct AppConfig {
    std::string title = "Brindlemoor";
    int width = 1440;
    int height = 810;
    // No window and no audio device: a software renderer draws into memory.
    bool headless = false;
    bool vsync = true;
    bool fullscreen = false;
};

// The window, the main loop with its fixed 60 Hz step, the global time scale and the tree.
class App {
public:
    App();
    ~App();

    bool init(const AppConfig& config);
    void shutdown();

    // One whole frame: events, the fixed steps owed, per-frame updates, drawing, deferred work.
    // False once the game asked to quit.
    bool frame();
    // Frames until quit; returns the exit code.
    int run();
    void quit(int code = 0);
    bool quitting() const { return _quit; }
    int exit_code() const { return _exit_code; }

    SceneTree& tree() { return *_tree; }
    bool headless() const { return _config.headless; }
    SDL_Window* window() const { return _window; }
    SDL_Renderer* renderer() const { return _renderer; }
    // The picture a headless run draws into (null with a window).
    SDL_Surface* output_surface() const { return _surface; }
    // The size of the drawn picture in pixels (window or headless surface).
    int output_width() const;
    int output_height() const;

    void set_time_scale(double s) { _time_scale = s; }
    double time_scale() const { return _time_scale; }
    int steps_last_frame() const { return _steps_last_frame; }
    uint64_t frame_count() const { return _frames; }
    double last_frame_seconds() const { return _last_real_dt; }
    // The real-time milliseconds (ticks_msec) read once at the start of this frame, for
    // everything timed in real time during it: one clock read a frame, however many ask.
    int64_t frame_msec() const { return _frame_msec; }

    // Headless runs count exactly this much real time per frame (one fixed step by default),
    // so scripted runs are the same every time however fast the machine is; a windowed run that
    // sets it (a bench) counts it too.
    void set_headless_frame_time(double seconds) {
        _headless_frame_time = seconds;
        _fixed_frame_time = true;
    }

    // Movers are drawn between their last two steps by the share of a step the frame has run
    // past (on with a window). Headless runs draw each step as it ends, so their pictures
    // show the state the checks read, unless a check of the display's motion turns it on.
    void set_interpolation(bool on) { _interpolate = on; }
    bool interpolating() const { return _interpolate; }

    // Off: the window is not cleared before drawing, for a drawer that covers all of it with
    // opaque pixels every frame anyway (on by default).
    void set_clear_window(bool on) { _clear_window = on; }
    // Off: frames step and update but draw and present nothing (benches of the step alone).
    void set_drawing(bool on) { _drawing = on; }
    bool drawing() const { return _drawing; }

    // Runs one frame and returns its final picture (the whole window).
    Image capture_frame();

    // A headless picture of another size (a screenshot of a phone's screen); false with a window.
    bool resize_headless(int width, int height);

    void set_fullscreen(bool on);
    // The window a wanted size gets on a display with this usable area (taskbars and docks
    // left out): as wanted when it fits, else the largest whole multiple of the canvas that
    // fits, else the canvas shape shrunk to fit.
    static void fit_window(int usable_w, int usable_h, int& w, int& h);
    void set_vsync(bool on);

    // Hooks for the layers above: raw events, the start of each fixed step, drawing.
    Signal<const SDL_Event&> event;
    Signal<> frame_begin;
    Signal<> step_begin;
    Signal<> step_end;
    Signal<> draw;
    Signal<> after_draw;
    // Window and application notifications.
    Signal<> close_requested;
    Signal<> focus_lost;
    Signal<> focus_gained;
    Signal<> app_paused;
    Signal<> back_requested;

    static App* current() { return _current; }

private:
    void _poll_events();

    AppConfig _config;
    std::unique_ptr<SceneTree> _tree;
    FixedStepClock _clock;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;
    double _time_scale = 1.0;
    double _headless_frame_time = FixedStepClock::STEP;
    bool _fixed_frame_time = false;
    bool _interpolate = false;
    double _last_real_dt = 0.0;
    uint64_t _last_counter = 0;
    uint64_t _frames = 0;
    int64_t _frame_msec = 0;
    int _steps_last_frame = 0;
    bool _drawing = true;
    bool _clear_window = true;
    bool _pads_pending = false;
    bool _capture = false;
    Image _captured;
    bool _quit = false;
    bool _stop_seen = false;
    int _exit_code = 0;
    bool _sdl_started = false;
    static App* _current;
};
