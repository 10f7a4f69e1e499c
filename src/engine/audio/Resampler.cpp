#include "engine/audio/Resampler.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Zeroth-order modified Bessel function, for the Kaiser window.
double bessel0(double x) {
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 32; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

// Row p holds the weights of the TAPS frames for a position p / PHASES past a frame; one row
// more than the phases, so reading between two rows never runs off the end.
const std::vector<float>& kernel() {
    static const std::vector<float> table = [] {
        const int T = Resampler::TAPS, B = Resampler::BEFORE, P = Resampler::PHASES;
        const double beta = 7.0, half = T / 2.0;
        std::vector<float> t(static_cast<size_t>((P + 1) * T));
        for (int p = 0; p <= P; ++p) {
            double frac = static_cast<double>(p) / P, sum = 0.0;
            std::vector<double> w(T);
            for (int k = 0; k < T; ++k) {
                double x = (k - B) - frac;  // distance from the position, in frames
                double sinc = std::fabs(x) < 1e-12 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
                double r = x / half;
                double window = std::fabs(r) >= 1.0 ? 0.0 : bessel0(beta * std::sqrt(1.0 - r * r)) / bessel0(beta);
                w[static_cast<size_t>(k)] = sinc * window;
                sum += w[static_cast<size_t>(k)];
            }
            // Each row sums to one: a steady level passes exactly.
            for (int k = 0; k < T; ++k) t[static_cast<size_t>(p * T + k)] = static_cast<float>(w[static_cast<size_t>(k)] / sum);
        }
        return t;
    }();
    return table;
}
}  // namespace

void Resampler::read(const float* frames, int channels, double frac, float& left, float& right) {
    static const std::vector<float>& table = kernel();
    double at = frac * PHASES;
    int p = static_cast<int>(at);
    if (p >= PHASES) p = PHASES - 1;
    float f = static_cast<float>(at - p);
    const float* a = table.data() + static_cast<size_t>(p) * TAPS;
    const float* b = a + TAPS;
    float l = 0.0f, r = 0.0f;
    if (channels == 1) {
        for (int k = 0; k < TAPS; ++k) l += frames[k] * (a[k] + (b[k] - a[k]) * f);
        left = right = l;
        return;
    }
    for (int k = 0; k < TAPS; ++k) {
        float w = a[k] + (b[k] - a[k]) * f;
        l += frames[2 * k] * w;
        r += frames[2 * k + 1] * w;
    }
    left = l;
    right = r;
}
