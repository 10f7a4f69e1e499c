/*
 * Describes an animation as a list of timed steps. Each building call returns a Tween reference,
 * so a whole sequence can be written as one chained expression, and advance() is given the elapsed
 * time. The index of the current step, the parallel setting and the done flag live in the tween
 * itself.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Timer.hpp"

enum class Ease { LINEAR, QUAD_OUT, QUAD_IN, SINE_IN_OUT, CUBIC_OUT };

double ease_value(Ease ease, double t);

// A sequence of steps (value changes, waits, calls) owned by the tree.
// Steps run one after another; after set_parallel() the following steps start together.
class Tween {
public:
    Tween(AliveWatch owner, bool has_owner, TimerOptions options) : _owner(std::move(owner)), _has_owner(has_owner), _options(options) {}

    Tween& tween_value(double from, double to, double seconds, Ease ease, std::function<void(double)> setter);
    Tween& tween_interval(double seconds);
    Tween& tween_callback(std::function<void()> fn);
    Tween& set_parallel(bool parallel = true);

    // Only raises the flag that done() reports; the stored steps and whatever their callbacks
    // captured are not released here.
    void kill() { _done = true; }
    bool done() const { return _done; }
    const TimerOptions& options() const { return _options; }
    void advance(double dt);

private:
    struct Step {
        double from = 0, to = 0, seconds = 0, elapsed = 0;
        Ease ease = Ease::LINEAR;
        std::function<void(double)> setter;
        std::function<void()> call;
        bool parallel_with_previous = false;
        bool finished = false;
    };
    bool _run_step(Step& s, double dt);

    std::vector<Step> _steps;
    size_t _current = 0;
    bool _parallel = false;
    AliveWatch _owner;
    bool _has_owner;
    TimerOptions _options;
    bool _done = false;
};
