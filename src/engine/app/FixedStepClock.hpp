#pragma once

// The arithmetic of the main loop: how many fixed steps a frame owes under the time scale.
class FixedStepClock {
public:
    static constexpr double STEP = 1.0 / 60.0;
    static constexpr int MAX_STEPS_PER_FRAME = 5;

    // Adds a frame of real time; returns how many fixed steps to run now (at most 5, so a slow
    // frame cannot spiral: what a capped frame still owes is dropped).
    int advance(double real_dt, double time_scale);
    // The scaled length of the last frame, for per-frame updates.
    double scaled_dt() const { return _scaled_dt; }
    double accumulator() const { return _acc; }
    // How far the time owed has run into the next step (0 to 1): where to draw between steps.
    double alpha() const { return _acc >= STEP ? 1.0 : _acc / STEP; }
    void reset() { _acc = 0.0; _scaled_dt = 0.0; }

private:
    double _acc = 0.0;
    double _scaled_dt = 0.0;
};
