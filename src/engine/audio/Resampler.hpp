#pragma once

// Reads a sound between its frames for any playback speed: a windowed-sinc filter of TAPS
// frames round the position, so a sound played at another rate or pitch keeps its tone without
// the mirrored images that straight-line interpolation leaves above it (a 22,050 Hz sound on a
// 48 kHz device sang faintly between 11 and 24 kHz). Content up to about 0.4 of the sound's
// rate passes; its images, from 0.6 on, are some 70 dB down.
class Resampler {
public:
    static constexpr int TAPS = 16;
    // The frames read are those from position - BEFORE to position + TAPS - BEFORE - 1.
    static constexpr int BEFORE = TAPS / 2 - 1;
    static constexpr int PHASES = 256;

    // frames: TAPS frames of `channels` interleaved samples (1 or 2), the first being frame
    // floor(position) - BEFORE; frac: position - floor(position), in [0, 1). A mono sound gives
    // the same value on both sides.
    static void read(const float* frames, int channels, double frac, float& left, float& right);
};
