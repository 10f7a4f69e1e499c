#pragma once
#include <cmath>

#include "engine/core/Vec2.hpp"

// An affine 2D transform: p' = (a x + c y + tx, b x + d y + ty).
struct Transform2D {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    static Transform2D translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Transform2D scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Transform2D rotation(double radians) {
        double cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }

    // this * o: o is applied first.
    Transform2D operator*(const Transform2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 apply_basis(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    Transform2D inverse() const {
        double det = a * d - b * c;
        if (det == 0.0) return {};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // No rotation or shear: rectangles stay rectangles and can take the fast paths.
    bool axis_aligned() const { return std::fabs(b) < 1e-9 && std::fabs(c) < 1e-9; }
    // How many output pixels one unit covers (the mean of both axes).
    double mean_scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
};
