/*
 * Runs the program's main loop over SDL, either in a window or, headless, on a software renderer
 * that draws into memory. init() must succeed before frames are run. Each frame then measures or
 * assumes its elapsed time, passes events on as signals, runs the fixed steps the clock says are
 * owed, updates the tree once, draws through signals and flushes deferred work. Layers above join
 * in through those signals, while shutdown() takes everything down in the reverse order of need.
 */
#include "engine/app/App.hpp"

#include <algorithm>

#include <SDL.h>

#include "engine/app/StopSignal.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/gfx/Canvas.hpp"

App* App::_current = nullptr;

App::App() : _tree(std::make_unique<SceneTree>()) {}

App::~App() { shutdown(); }

// On failure it returns at once and leaves what was already made in the members, where shutdown(),
// also called by the destructor, releases it.
bool App::init(const AppConfig& config) {
    _config = config;
    _interpolate = !config.headless;
    _current = this;
    _frame_msec = ticks_msec();
    if (_config.headless) {
        // Headless: no video or audio device; a software renderer draws into a surface.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            log_warning("SDL could not start: %s", SDL_GetError());
            return false;
        }
        _sdl_started = true;
        _surface = SDL_CreateRGBSurfaceWithFormat(0, _config.width, _config.height, 32, SDL_PIXELFORMAT_ARGB8888);
        _renderer = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
        if (!_renderer) {
            log_warning("no software renderer: %s", SDL_GetError());
            return false;
        }
    } else {
        // Game pads start after the first frame: looking for them takes longer than the frame.
        _pads_pending = true;
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            log_warning("SDL could not start: %s", SDL_GetError());
            return false;
        }
        _sdl_started = true;
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (_config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Never larger than the display's usable area, where the whole picture is seen.
        int w = _config.width, h = _config.height;
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            fit_window(usable.w, usable.h, w, h);
            // Centred in the usable area, not the whole display: 1440 wide in a usable width of
            // 1920 starting at 0 gives x = 240.
            x = usable.x + (usable.w - w) / 2;
            y = usable.y + (usable.h - h) / 2;
        }
        _window = SDL_CreateWindow(_config.title.c_str(), x, y, w, h, flags);
        if (!_window) {
            log_warning("no window: %s", SDL_GetError());
            return false;
        }
        Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (_config.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
        _renderer = SDL_CreateRenderer(_window, -1, rflags);
        // If no accelerated renderer can be had, a software one is tried, without asking for
        // vsync.
        if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!_renderer) {
            log_warning("no renderer: %s", SDL_GetError());
            return false;
        }
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // Time counts from here, so the first windowed frame does not include the start-up above.
    _last_counter = SDL_GetPerformanceCounter();
    return true;
}

// The tree goes first, while the renderer its nodes may have used still exists, then the renderer
// before the surface or window it draws to, and SDL last. Handles are cleared as they go, so a
// second call does nothing. tree() and frame() must not be used afterwards.
void App::shutdown() {
    if (_tree) _tree.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    if (_surface) SDL_FreeSurface(_surface);
    _surface = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_sdl_started) SDL_Quit();
    _sdl_started = false;
    if (_current == this) _current = nullptr;
}

int App::output_width() const {
    if (_surface) return _surface->w;
    int w = _config.width, h = _config.height;
    // With high DPI the output can have more pixels than the window's nominal size, so the
    // renderer is asked. The configured size is only the answer when there is no renderer.
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int App::output_height() const {
    if (_surface) return _surface->h;
    int w = _config.width, h = _config.height;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

void App::_poll_events() {
    // The latch makes a stop signal ask for closing once, not again on each later frame.
    if (StopSignal::received() && !_stop_seen) {
        // SIGTERM or SIGINT: the same as closing the window.
        _stop_seen = true;
        close_requested.emit();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: close_requested.emit(); break;
            case SDL_APP_WILLENTERBACKGROUND: app_paused.emit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus_lost.emit();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus_gained.emit();
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) back_requested.emit();
                break;
            default: break;
        }
        // The raw event goes out after any specific signal, including for events already handled
        // above.
        event.emit(e);
    }
}

bool App::frame() {
    if (_quit) return false;
    _frame_msec = ticks_msec();
    double real_dt;
    if (_config.headless || _fixed_frame_time) {
        real_dt = _headless_frame_time;
    } else {
        uint64_t now = SDL_GetPerformanceCounter();
        real_dt = static_cast<double>(now - _last_counter) / static_cast<double>(SDL_GetPerformanceFrequency());
        _last_counter = now;
    }
    _last_real_dt = real_dt;
    _poll_events();
    frame_begin.emit();
    _steps_last_frame = _clock.advance(real_dt, _time_scale);
    // The count can be zero, and the per-frame update and drawing below still run.
    for (int i = 0; i < _steps_last_frame; ++i) {
        step_begin.emit();
        _tree->physics_step(FixedStepClock::STEP);
        step_end.emit();
    }
    // The real time given to the tree is capped: after a stall of 3 s it gets 0.25, while
    // last_frame_seconds() still reports 3.
    _tree->process_frame(_clock.scaled_dt(), std::min(real_dt, 0.25));
    _tree->set_interpolation(_interpolate ? _clock.alpha() : 1.0);
    // A requested capture draws even when drawing is switched off.
    if (_renderer && (_drawing || _capture)) {
        // Back to the window or surface, in case a texture was left as the target.
        SDL_SetRenderTarget(_renderer, nullptr);
        if (_clear_window) {
            SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
            SDL_RenderClear(_renderer);
        }
        draw.emit();
        after_draw.emit();
        if (_capture) {
            _capture = false;
            int w = output_width(), h = output_height();
            _captured = Image(w, h);
            // Read before presenting, since the back buffer's contents are not defined afterwards.
            // The row length is four bytes a pixel.
            SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, _captured.data(), w * 4);
        }
        SDL_RenderPresent(_renderer);
    }
    _tree->flush_deferred();
    ++_frames;
    if (_pads_pending) {
        // Pads already plugged in arrive as "added" events, as any pad plugged in later does.
        _pads_pending = false;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) log_warning("no game controllers: %s", SDL_GetError());
    }
    // A quit during this frame takes effect here, after the frame has been finished.
    return !_quit;
}

int App::run() {
    while (frame()) {
    }
    return _exit_code;
}

void App::quit(int code) {
    _quit = true;
    _exit_code = code;
}

// This is a real frame, so it moves the game on. The picture stays empty if the app has already
// quit or has no renderer, and clearing the flag afterwards keeps an unserved request from
// reaching a later frame.
Image App::capture_frame() {
    _capture = true;
    _captured = Image();
    frame();
    _capture = false;
    return std::move(_captured);
}

// Wanting 1440 x 810 in 1366 x 728, k is min(2, 2) = 2 and the window becomes 960 x 540. In 240 x
// 200, k is 0, so the scale is 0.5 and the result 240 x 135.
void App::fit_window(int usable_w, int usable_h, int& w, int& h) {
    if (w <= usable_w && h <= usable_h) return;
    const int cw = 480, ch = 270;
    int k = std::min(usable_w / cw, usable_h / ch);
    if (k >= 1) {
        w = cw * k;
        h = ch * k;
        return;
    }
    double s = std::min(static_cast<double>(usable_w) / cw, static_cast<double>(usable_h) / ch);
    w = std::max(1, static_cast<int>(cw * s));
    h = std::max(1, static_cast<int>(ch * s));
}

bool App::resize_headless(int width, int height) {
    if (!_config.headless || !_surface || width <= 0 || height <= 0) return false;
    if (_surface->w == width && _surface->h == height) return true;
    // The new pair is built before the old one is dropped, so a failure leaves the current picture
    // and size as they were.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        log_warning("no %dx%d software renderer: %s", width, height, SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    // Pictures keep their pixels and make their copies again on the new renderer.
    Canvas::release_renderer(_renderer);
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
    _surface = surface;
    _renderer = renderer;
    _config.width = width;
    _config.height = height;
    // The blend mode belongs to the renderer, so the new one needs it set again.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return true;
}

void App::set_fullscreen(bool on) {
    if (_window) SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void App::set_vsync(bool on) {
#if SDL_VERSION_ATLEAST(2, 0, 18)
    // This call exists from SDL 2.0.18 on. With an older SDL, the choice made in init() stays.
    if (_renderer && !_config.headless) SDL_RenderSetVSync(_renderer, on ? 1 : 0);
#else
    (void)on;
#endif
}
