#pragma once
#include <string>

#include "engine/core/Vec2.hpp"

// Judges the hero's motion as the player sees it, one drawn frame after another: where the
// hero was drawn in the world, where that put it in the picture, and how fast it really moved.
// Two things read as judder: a step in the picture of more than one pixel against the way the
// hero moves (the camera or the drawing jumping back), and a frame that draws the hero where the
// frame before did while it is moving (the picture stands still, then leaps).
class MotionJudge {
public:
    // A hero slower than this (pixels a second) counts as standing.
    static constexpr double MOVING = 20.0;
    // How far back in the picture a frame may go before it reads as a jump back.
    static constexpr double AGAINST_LIMIT = 1.0;

    struct Frame {
        Vec2 world;     // where the hero was drawn in the level
        Vec2 picture;   // where that is in the picture, in picture pixels
        Vec2 velocity;  // how it moves, pixels a second
    };

    void add(const Frame& f);
    // Forgets the last frame (a new level): the next one starts a new run of frames.
    void restart() { _has_last = false; }

    int frames() const { return _frames; }
    int moving_frames() const { return _moving; }
    int against() const { return _against; }
    int still() const { return _still; }
    double largest_against() const { return _largest_against; }
    double largest_step() const { return _largest_step; }
    bool smooth() const { return _against == 0 && _still == 0; }
    // "N frames, M moving, largest step X px, against the motion A (largest Y px), still S".
    std::string summary() const;

private:
    void _judge_axis(double pictured_by, double velocity);

    Frame _last;
    bool _has_last = false;
    int _frames = 0;
    int _moving = 0;
    int _against = 0;
    int _still = 0;
    double _largest_against = 0.0;
    double _largest_step = 0.0;
};
