#include "engine/app/FixedStepClock.hpp"

#include <algorithm>

int FixedStepClock::advance(double real_dt, double time_scale) {
    real_dt = std::clamp(real_dt, 0.0, 0.25);
    _scaled_dt = real_dt * std::max(0.0, time_scale);
    _acc += _scaled_dt;
    // A small tolerance keeps 1/60 s frames at exactly one step despite rounding.
    int steps = static_cast<int>((_acc + 1e-9) / STEP);
    if (steps > MAX_STEPS_PER_FRAME) {
        steps = MAX_STEPS_PER_FRAME;
        _acc = 0.0;
    } else {
        _acc = std::max(0.0, _acc - steps * STEP);
    }
    return steps;
}
