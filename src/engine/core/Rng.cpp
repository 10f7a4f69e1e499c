/*
 * Produces random numbers by stepping one 64-bit state and scrambling its old value into 32 bits.
 * The integer and real ranges are all built on that step, so equal seeds and an equal order of
 * calls give equal results.
 */
#include "engine/core/Rng.hpp"

#include <random>

#include "engine/core/Clock.hpp"

Rng::Rng(uint64_t seed_value, uint64_t stream) { seed(seed_value, stream); }

uint64_t Rng::fresh_seed() {
    std::random_device rd;
    return (static_cast<uint64_t>(rd()) << 32) ^ rd() ^ static_cast<uint64_t>(ticks_usec());
}

void Rng::seed(uint64_t seed_value, uint64_t stream) {
    _state = 0;
    // The increment must be odd for the state to run through its full period; stream 5 gives 11.
    _inc = (stream << 1u) | 1u;
    next_u32();
    _state += seed_value;
    next_u32();
}

uint32_t Rng::next_u32() {
    uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

uint32_t Rng::below(uint32_t n) {
    if (n == 0) return 0;
    // Rejection keeps the draw unbiased.
    uint32_t threshold = (0u - n) % n;
    // Draws below 2^32 mod n are thrown away; for n = 10 that is the lowest 6 values.
    for (;;) {
        uint32_t r = next_u32();
        if (r >= threshold) return r % n;
    }
}

int Rng::range_int(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Only the full int range gets here: its span of 2^32 does not fit below's argument.
    if (span > 0xffffffffULL) return static_cast<int>(static_cast<int64_t>(lo) + next_u32());
    return static_cast<int>(static_cast<int64_t>(lo) + below(static_cast<uint32_t>(span)));
}

double Rng::randf() {
    // 53 random bits from two draws.
    uint64_t a = next_u32() >> 5;
    uint64_t b = next_u32() >> 6;
    return (static_cast<double>(a) * 67108864.0 + static_cast<double>(b)) * (1.0 / 9007199254740992.0);
}

double Rng::range_real(double lo, double hi) { return lo + (hi - lo) * randf(); }
