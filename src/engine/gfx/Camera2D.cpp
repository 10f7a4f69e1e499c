#include "engine/gfx/Camera2D.hpp"

#include <algorithm>
#include <cmath>

void Camera2D::set_limits(double left, double top, double right, double bottom) {
    _left = left;
    _top = top;
    _right = std::max(left, right);
    _bottom = std::max(top, bottom);
}

Vec2 Camera2D::view_size() const {
    double z = zoom > 0.01 ? zoom : 0.01;
    return _screen / z;
}

Vec2 Camera2D::_limited(Vec2 c) const {
    Vec2 half = view_size() * 0.5;
    // A level smaller than the view is centred in it rather than pinned to one side.
    if (_right - _left <= half.x * 2) c.x = (_left + _right) * 0.5;
    else c.x = std::clamp(c.x, _left + half.x, _right - half.x);
    if (_bottom - _top <= half.y * 2) c.y = (_top + _bottom) * 0.5;
    else c.y = std::clamp(c.y, _top + half.y, _bottom - half.y);
    return c;
}

void Camera2D::update(double dt) {
    if (!_placed || !smoothing) {
        snap_now();
        return;
    }
    // Exponential glide, the same at any frame rate.
    double k = 1.0 - std::exp(-std::max(0.0, smoothing_speed) * std::max(0.0, dt));
    _smoothed += (target - _smoothed) * k;
    // Never lag behind a limit: the glide starts as soon as the target leaves the wall.
    _smoothed = _limited(_smoothed);
}

void Camera2D::snap_now() {
    _smoothed = _limited(target);
    _placed = true;
}

Vec2 Camera2D::center() const { return _limited(_placed ? _smoothed : target) + offset; }

Rect2 Camera2D::view_rect() const {
    Vec2 size = view_size();
    Vec2 c = center();
    return {c.x - size.x * 0.5, c.y - size.y * 0.5, size.x, size.y};
}

Transform2D Camera2D::transform() const {
    Rect2 v = view_rect();
    double z = zoom > 0.01 ? zoom : 0.01;
    return {z, 0, 0, z, -std::round(v.x * z), -std::round(v.y * z)};
}

Vec2 Camera2D::world_to_screen(Vec2 world) const { return transform().apply(world); }

Vec2 Camera2D::screen_to_world(Vec2 screen) const { return transform().inverse().apply(screen); }
