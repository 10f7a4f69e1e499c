#pragma once

// The master bus's soft limiter. Below THRESHOLD nothing is touched, so a mix at normal levels
// never pumps; above it the gain comes down at once to keep the loudest sample under CEILING,
// bending smoothly toward it, and eases back over RELEASE seconds once the burst has passed.
// The sum of many loud voices is never clipped flat.
class Limiter {
public:
    static constexpr double THRESHOLD = 0.8;
    static constexpr double CEILING = 0.98;
    static constexpr double RELEASE = 0.15;

    void set_rate(int rate);
    // Interleaved stereo in place.
    void process(float* stereo, int frames);
    // The gain applied to the last frame (1 when resting).
    double gain() const { return _gain; }
    void reset();

private:
    double _envelope = 0.0;
    double _release = 0.0;
    double _gain = 1.0;
    int _rate = 0;
};
