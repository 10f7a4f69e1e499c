#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/Vec2.hpp"

// The small sums every actor does in its fixed step: timers that count down to 0, and values
// stepped toward a target by at most so much per step.
struct Timers {
    // Timers are sums of 1/60 s steps: without this slack 0.1 − 6/60 would read as a hair above
    // 0, and a whole second of steps as a hair under it.
    static constexpr double EPS = 1e-9;

    // t less dt, stopping at 0 (within EPS of it counts as 0).
    static double count_down(double t, double dt) {
        t -= dt;
        return t < EPS ? 0.0 : t;
    }

    // count_down in place for a running timer; one at 0 (or below) is left as it is.
    static void tick(double& t, double dt) {
        if (t <= 0.0) return;
        t -= dt;
        if (t < EPS) t = 0.0;
    }

    // from moved toward to by delta, landing on to once it is within delta (the monsters').
    static double move_toward(double from, double to, double delta) {
        if (std::fabs(to - from) <= delta) return to;
        return from + (to > from ? delta : -delta);
    }

    // The same in the plane: along the straight line, by at most delta.
    static Vec2 move_toward(Vec2 from, Vec2 to, double delta) {
        Vec2 gap = to - from;
        double len = gap.length();
        if (len <= delta || len == 0.0) return to;
        return from + gap * (delta / len);
    }

    // from stepped toward to by step and clamped there (the hero's). It differs from move_toward
    // only in the last bit of some roundings, which the hero's paths are pinned to.
    static double approach(double from, double to, double step) {
        if (from < to) return std::min(from + step, to);
        return std::max(from - step, to);
    }
};
