#pragma once
#include <functional>

#include "engine/scene/Signal.hpp"

// How a tree timer or tween counts time.
struct TimerOptions {
    // False: keeps counting while the world is paused.
    bool stops_with_pause = true;
    // True: counts real seconds, ignoring the global time scale (hit-stop).
    bool real_time = false;
};

// A one-shot timer owned by the tree.
class Timer {
public:
    Timer(double seconds, std::function<void()> on_timeout, AliveWatch owner, bool has_owner, TimerOptions options)
        : _left(seconds), _fn(std::move(on_timeout)), _owner(std::move(owner)), _has_owner(has_owner), _options(options) {}

    double time_left() const { return _left; }
    bool done() const { return _done; }
    void stop() { _done = true; }
    const TimerOptions& options() const { return _options; }

    // Advances by dt; fires at most once.
    void advance(double dt) {
        if (_done) return;
        if (_has_owner && _owner.expired()) {
            _done = true;
            return;
        }
        _left -= dt;
        if (_left <= 1e-9) {
            _done = true;
            if (_fn) _fn();
        }
    }

private:
    double _left;
    std::function<void()> _fn;
    AliveWatch _owner;
    bool _has_owner;
    TimerOptions _options;
    bool _done = false;
};
