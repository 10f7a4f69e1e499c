#include "game/core/HitStop.hpp"

#include <cmath>

#include "engine/app/App.hpp"
#include "engine/core/Clock.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/services/MetaProgress.hpp"

HitStop::HitStop() { reset(); }

HitStop::~HitStop() {
    if (_active && set_time_scale) set_time_scale(1.0);
}

void HitStop::reset() {
    if (_active && set_time_scale) set_time_scale(1.0);
    enabled = true;
    settings = nullptr;
    clock = ticks_msec;
    set_time_scale = [](double s) {
        if (App* app = App::current()) app->set_time_scale(s);
    };
    _until = 0;
    _ever = false;
    _active = false;
}

bool HitStop::_setting_on() const {
    return !settings || settings->setting_on("hitstop");
}

bool HitStop::request(SceneTree* tree, double seconds) {
    if (!enabled || !(seconds > 0.0) || !std::isfinite(seconds) || !_setting_on() || !tree) return false;
    int64_t now = clock();
    int64_t until = now + static_cast<int64_t>(std::llround(seconds * 1000.0));
    // The blow falls inside a stop already running: it shares it, and never shortens it.
    if (_ever && until <= _until) return true;
    // A short stop too soon after the last one is skipped; long ones always pass.
    if (_ever && now < _until + GAP_MS && seconds < LONG_STOP) return false;
    _until = until;
    _ever = true;
    _active = true;
    set_time_scale(SLOW_SCALE);
    _arm(tree, seconds, until);
    return true;
}

void HitStop::_arm(SceneTree* tree, double seconds, int64_t armed_until) {
    TimerOptions real_time;
    real_time.stops_with_pause = false;
    real_time.real_time = true;
    std::weak_ptr<int> alive = _alive;
    tree->create_timer(seconds, [this, alive, tree, armed_until] {
        if (alive.expired()) return;
        if (_until > armed_until) {
            // A longer stop began meanwhile: wait out the rest of it.
            int64_t left = _until - clock();
            _arm(tree, left > 0 ? left / 1000.0 : 0.001, _until);
            return;
        }
        if (!_active) return;
        _active = false;
        set_time_scale(1.0);
    }, nullptr, real_time);
}
