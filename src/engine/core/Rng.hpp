#pragma once
#include <cstdint>
#include <cstddef>
#include <utility>
#include <vector>

// PCG32 with range functions of our own, so a seed gives the same draws on every platform.
class Rng {
public:
    explicit Rng(uint64_t seed = 0x853c49e6748fea9bULL, uint64_t stream = 0xda3e39cb94b95bdbULL);
    void seed(uint64_t seed, uint64_t stream = 0xda3e39cb94b95bdbULL);
    // A seed that differs from run to run: the machine's entropy mixed with the clock.
    static uint64_t fresh_seed();

    uint32_t next_u32();
    // Uniform integer in [lo, hi], both ends included; lo > hi swaps them.
    int range_int(int lo, int hi);
    // Uniform integer in [0, n); 0 when n <= 0.
    uint32_t below(uint32_t n);
    // Uniform real in [0, 1).
    double randf();
    // Uniform real in [lo, hi).
    double range_real(double lo, double hi);
    bool chance(double p) { return randf() < p; }

    template <typename T>
    const T& pick(const std::vector<T>& list) { return list[below(static_cast<uint32_t>(list.size()))]; }

    template <typename T>
    void shuffle(std::vector<T>& list) {
        for (size_t i = list.size(); i > 1; --i) {
            size_t j = below(static_cast<uint32_t>(i));
            std::swap(list[i - 1], list[j]);
        }
    }

    uint64_t state() const { return _state; }

private:
    uint64_t _state = 0;
    uint64_t _inc = 0;
};
