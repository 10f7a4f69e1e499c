#pragma once
#include "engine/core/Vec2.hpp"
#include "engine/gfx/Transform2D.hpp"

// The view of the world: it follows a target point, optionally gliding toward it, keeps its
// view inside the limits, zooms (2 shows the world twice as big) and adds an offset on top
// (screen shake, which stays visible at the limits). Screen points are canvas pixels of the
// world picture (480 x 270).
class Camera2D {
public:
    static constexpr double NO_LIMIT = 10000000.0;

    Vec2 target;                 // the point to centre on (usually the hero)
    double zoom = 1.0;
    Vec2 offset;                 // added after the limits, in world pixels
    bool smoothing = false;
    double smoothing_speed = 5.0;  // per second; higher follows tighter

    void set_screen_size(Vec2 size) { _screen = size; }
    Vec2 screen_size() const { return _screen; }
    void set_limits(double left, double top, double right, double bottom);
    void clear_limits() { set_limits(-NO_LIMIT, -NO_LIMIT, NO_LIMIT, NO_LIMIT); }
    double limit_left() const { return _left; }
    double limit_top() const { return _top; }
    double limit_right() const { return _right; }
    double limit_bottom() const { return _bottom; }

    // One frame of following the target.
    void update(double dt);
    // Jumps to the target at once, with no glide (a new level, a teleport).
    void snap_now();

    // The world point at the centre of the screen (smoothed, limited, offset).
    Vec2 center() const;
    // The world rectangle on screen.
    Rect2 view_rect() const;
    Vec2 view_size() const;
    Vec2 world_to_screen(Vec2 world) const;
    Vec2 screen_to_world(Vec2 screen) const;
    // World to screen as a canvas transform, its origin on whole screen pixels so the world
    // scrolls without shimmer.
    Transform2D transform() const;

private:
    Vec2 _limited(Vec2 c) const;

    Vec2 _screen{480.0, 270.0};
    Vec2 _smoothed;
    bool _placed = false;
    double _left = -NO_LIMIT, _top = -NO_LIMIT, _right = NO_LIMIT, _bottom = NO_LIMIT;
};
