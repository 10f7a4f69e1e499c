#pragma once
#include <climits>
#include <cmath>
#include <cstdint>

// Whole numbers that stop at the limits of int instead of wrapping round. Counters read from a
// file may already stand at the limit, and the dungeons never end: every figure that grows is
// computed in a wider type and held inside int where it is stored.

// A 64-bit value held inside the int range.
constexpr int clamp_int(int64_t v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }

// A real as an int, cut toward zero as a cast would; past the range it is the limit, and not a
// number is 0.
inline int clamp_int_real(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT_MAX;
    if (v <= -2147483648.0) return INT_MIN;
    return static_cast<int>(v);
}

constexpr int sat_add(int a, int b) { return clamp_int(static_cast<int64_t>(a) + b); }
constexpr int sat_sub(int a, int b) { return clamp_int(static_cast<int64_t>(a) - b); }
constexpr int sat_mul(int a, int b) { return clamp_int(static_cast<int64_t>(a) * b); }
