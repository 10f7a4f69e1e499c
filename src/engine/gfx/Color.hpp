/*
 * Colour arithmetic on four doubles, kept unclamped so that tints above 1 survive multiplying and
 * blending. Bytes come in through from_rgba or hex, divided by 255, and limits apply only in
 * to_byte on the way out.
 */
#pragma once
#include <algorithm>
#include <cstdint>

#include "engine/gfx/Image.hpp"

// A colour with components from 0 to 1. Tints may go above 1 (a white flash is (3, 3, 3)).
struct Color {
    // Opaque white by default, which leaves another colour unchanged under operator*.
    double r = 1.0, g = 1.0, b = 1.0, a = 1.0;

    constexpr Color() = default;
    constexpr Color(double r_, double g_, double b_, double a_ = 1.0) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color transparent() { return {0, 0, 0, 0}; }
    // 0xRRGGBB, as written in rich text tags.
    static constexpr Color hex(uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
    }
    static constexpr Color from_rgba(Rgba c) { return {c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0}; }

    constexpr Color with_alpha(double alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color& o) const { return !(*this == o); }
    // t is not clamped, so values outside 0 to 1 extrapolate.
    Color lerp(const Color& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Color darkened(double amount) const { return {r * (1 - amount), g * (1 - amount), b * (1 - amount), a}; }
    // Moves each component towards 1: 0.2 by 0.5 gives 0.6, while a tint of 3 comes down to 2.
    Color lightened(double amount) const {
        return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a};
    }

    static uint8_t to_byte(double v) {
        double c = std::clamp(v, 0.0, 1.0);
        // Adding 0.5 rounds instead of truncating: 0.5 becomes 128.
        return static_cast<uint8_t>(c * 255.0 + 0.5);
    }
    Rgba to_rgba() const { return {to_byte(r), to_byte(g), to_byte(b), to_byte(a)}; }
};
