#include "engine/audio/Limiter.hpp"

#include <algorithm>
#include <cmath>

void Limiter::set_rate(int rate) {
    if (rate <= 0 || rate == _rate) return;
    _rate = rate;
    // The envelope falls by this factor a frame: to a third of its height in RELEASE seconds.
    _release = std::exp(-1.0 / (RELEASE * rate));
}

void Limiter::reset() {
    _envelope = 0.0;
    _gain = 1.0;
}

void Limiter::process(float* out, int frames) {
    if (_rate <= 0) set_rate(48000);
    const double span = CEILING - THRESHOLD;
    for (int i = 0; i < frames; ++i) {
        double peak = std::max(std::fabs(static_cast<double>(out[2 * i])), std::fabs(static_cast<double>(out[2 * i + 1])));
        if (!std::isfinite(peak)) peak = 0.0, out[2 * i] = out[2 * i + 1] = 0.0f;
        // Rises at once with a peak, falls slowly after it.
        _envelope = std::max(peak, _envelope * _release);
        if (_envelope <= THRESHOLD) {
            _gain = 1.0;
            continue;
        }
        // Above the threshold the level bends toward the ceiling and never reaches it.
        double level = THRESHOLD + span * std::tanh((_envelope - THRESHOLD) / span);
        _gain = level / _envelope;
        out[2 * i] = static_cast<float>(out[2 * i] * _gain);
        out[2 * i + 1] = static_cast<float>(out[2 * i + 1] * _gain);
    }
}
