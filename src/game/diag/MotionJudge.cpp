/*
 * Compares each drawn frame with the one before it and keeps running counts and maxima. The first
 * frame after a restart is only stored, as there is nothing to compare it with.
 */
#include "game/diag/MotionJudge.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

void MotionJudge::_judge_axis(double pictured_by, double velocity) {
    if (std::fabs(velocity) < MOVING) return;
    // Turns the step so that positive means backwards: at velocity 60 a picture step of -3 gives
    // 3, which counts, while -0.5 gives 0.5, which only updates the maximum.
    double back = velocity > 0 ? -pictured_by : pictured_by;
    if (back <= 0) return;
    _largest_against = std::max(_largest_against, back);
    if (back > AGAINST_LIMIT) ++_against;
}

void MotionJudge::add(const Frame& f) {
    ++_frames;
    if (_has_last) {
        Vec2 moved = f.world - _last.world;
        Vec2 pictured = f.picture - _last.picture;
        // Both frames must be moving, so starting and stopping are not taken for a stuck picture.
        bool moving = std::hypot(f.velocity.x, f.velocity.y) >= MOVING &&
                      std::hypot(_last.velocity.x, _last.velocity.y) >= MOVING;
        if (moving) {
            ++_moving;
            _largest_step = std::max(_largest_step, std::hypot(moved.x, moved.y));
            if (std::hypot(moved.x, moved.y) < 1e-6) ++_still;
            _judge_axis(pictured.x, f.velocity.x);
            _judge_axis(pictured.y, f.velocity.y);
        }
    }
    _last = f;
    _has_last = true;
}

std::string MotionJudge::summary() const {
    char line[200];
    std::snprintf(line, sizeof line, "%d frames, %d moving, largest step %.2f px, against the motion %d (largest %.2f px), still %d",
                  _frames, _moving, _largest_step, _against, _largest_against, _still);
    return line;
}
