/*
 * Plays a queue of timed steps, grouped so that parallel ones start together. The builder methods
 * append steps and return the tween for chaining; advance() runs the current group and moves on
 * once all its steps have finished.
 */
#include "engine/scene/Tween.hpp"

#include <algorithm>
#include <cmath>

double ease_value(Ease ease, double t) {
    // Clamping makes an overshooting frame land on the end value: 0.6 s into a 0.5 s step gives
    // 1.2, which becomes 1.
    t = std::clamp(t, 0.0, 1.0);
    switch (ease) {
        case Ease::QUAD_OUT: return 1.0 - (1.0 - t) * (1.0 - t);
        case Ease::QUAD_IN: return t * t;
        case Ease::SINE_IN_OUT: return -(std::cos(M_PI * t) - 1.0) / 2.0;
        case Ease::CUBIC_OUT: return 1.0 - std::pow(1.0 - t, 3.0);
        default: return t;
    }
}

Tween& Tween::tween_value(double from, double to, double seconds, Ease ease, std::function<void(double)> setter) {
    Step s;
    s.from = from;
    s.to = to;
    s.seconds = seconds;
    s.ease = ease;
    s.setter = std::move(setter);
    // The first step has nothing to run beside, so it starts a group whatever the flag says.
    s.parallel_with_previous = _parallel && !_steps.empty();
    _steps.push_back(std::move(s));
    return *this;
}

Tween& Tween::tween_interval(double seconds) {
    Step s;
    s.seconds = seconds;
    s.parallel_with_previous = _parallel && !_steps.empty();
    _steps.push_back(std::move(s));
    return *this;
}

Tween& Tween::tween_callback(std::function<void()> fn) {
    Step s;
    s.call = std::move(fn);
    s.parallel_with_previous = _parallel && !_steps.empty();
    _steps.push_back(std::move(s));
    return *this;
}

Tween& Tween::set_parallel(bool parallel) {
    _parallel = parallel;
    return *this;
}

bool Tween::_run_step(Step& s, double dt) {
    if (s.finished) return true;
    s.elapsed += dt;
    if (s.setter) {
        // A step without length goes straight to its end value, which also avoids dividing by
        // zero.
        double t = s.seconds > 0 ? s.elapsed / s.seconds : 1.0;
        s.setter(s.from + (s.to - s.from) * ease_value(s.ease, t));
    }
    // The small tolerance absorbs rounding in the summed frame times.
    if (s.elapsed + 1e-12 >= s.seconds) {
        s.finished = true;
        if (s.call) s.call();
    }
    return s.finished;
}

void Tween::advance(double dt) {
    if (_done) return;
    if (_has_owner && _owner.expired()) {
        _done = true;
        return;
    }
    while (_current < _steps.size()) {
        // The group of steps that run together starts at _current.
        size_t end = _current + 1;
        while (end < _steps.size() && _steps[end].parallel_with_previous) ++end;
        bool all = true;
        for (size_t i = _current; i < end; ++i) {
            // A setter or callback in the step before may have destroyed the owner.
            if (_has_owner && _owner.expired()) {
                _done = true;
                return;
            }
            // _run_step() stands first so that && cannot skip it: each step of the group must
            // advance.
            all = _run_step(_steps[i], dt) && all;
        }
        if (!all) return;
        _current = end;
        dt = 0.0;  // the next group starts from this frame, without carrying time over
    }
    _done = true;
}
