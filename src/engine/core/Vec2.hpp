/*
 * Plain value types for positions, directions and rectangles in double precision. Results are
 * returned by value, and only the compound assignments change a vector in place. Rectangles store
 * a corner and a size, so their far edges and centre are worked out on each call.
 */
#pragma once
#include <cmath>

// A point or a direction in pixels, x to the right and y downward.
struct Vec2 {
    double x = 0.0;
    double y = 0.0;

    constexpr Vec2() = default;
    constexpr Vec2(double x_, double y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(double s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(double s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(double s) { x *= s; y *= s; return *this; }
    // Exact comparison with no tolerance: 0.1 + 0.2 does not equal 0.3, and a vector holding a NaN
    // is not equal even to itself.
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }

    double length() const { return std::sqrt(x * x + y * y); }
    constexpr double length_squared() const { return x * x + y * y; }
    double distance_to(Vec2 o) const { return (*this - o).length(); }
    // The zero vector comes back as zero instead of dividing by zero, so a caller may normalise
    // the gap between two equal points.
    Vec2 normalized() const {
        double l = length();
        return l > 0.0 ? Vec2{x / l, y / l} : Vec2{};
    }
    constexpr double dot(Vec2 o) const { return x * o.x + y * o.y; }
    bool finite() const { return std::isfinite(x) && std::isfinite(y); }
};

// An axis-aligned rectangle: position of the top-left corner and size.
struct Rect2 {
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0;

    constexpr Rect2() = default;
    constexpr Rect2(double x_, double y_, double w_, double h_) : x(x_), y(y_), w(w_), h(h_) {}

    constexpr double left() const { return x; }
    constexpr double right() const { return x + w; }
    constexpr double top() const { return y; }
    constexpr double bottom() const { return y + h; }
    constexpr Vec2 center() const { return {x + w * 0.5, y + h * 0.5}; }
    // Left and top edges belong to the rectangle, right and bottom do not, so a point on the
    // border of two adjoining tiles lies in just one: with x = 0 and w = 16, 0 is inside and 16 is
    // not.
    constexpr bool has_point(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    // Touching edges do not count as overlap.
    constexpr bool intersects(const Rect2& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    constexpr bool operator==(const Rect2& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};
