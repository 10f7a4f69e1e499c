/*
 * Renders sounds into one mono float buffer. Layers are synthesised sample by sample in add and
 * summed into the buffer through _put, which wraps or drops whatever falls outside it; the echo,
 * room, filter and level methods then rework the buffer as a whole, so the order of calls shapes
 * the result. The loop flag decides how the ends behave: the time-based effects go round a looping
 * buffer twice so that their state at the end feeds the start. Noise comes from one generator
 * owned by the object, so the same seed gives the same sound only if layers are added in the same
 * order.
 */
#include "assetgen/SoundSynth.hpp"

#include <algorithm>
#include <cmath>

#include "assetgen/OggFile.hpp"
#include "assetgen/WavFile.hpp"

namespace {
constexpr double PI = 3.14159265358979323846;

// Polynomial band-limited step: rounds the corners of saw and square waves so the
// sample rate does not fold their harmonics back as hiss.
double blep(double t, double dt) {
    // Just after the jump: the correction runs from -1 at t = 0 up to 0 at t = dt.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // Just before the jump: it runs from 0 up to 1, so a saw subtracting it passes through 0 at
    // the wrap instead of leaping from 1 to -1.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Using floor also folds negative phases: -0.25 becomes 0.75. FM needs this, as the modulator can
// push the phase below zero.
double wrap01(double p) { return p - std::floor(p); }

// sin(2πp) from a table: the music runs millions of sine oscillators and this is plenty exact.
constexpr int SINE_SIZE = 4096;
// Built on first use. The extra entry at the end repeats the start of the cycle, so interpolating
// from the last step can read i + 1 without a wrap.
const std::vector<float>& sine_table() {
    static const std::vector<float> table = [] {
        std::vector<float> t(SINE_SIZE + 1);
        for (int i = 0; i <= SINE_SIZE; ++i) t[static_cast<size_t>(i)] = static_cast<float>(std::sin(2.0 * PI * i / SINE_SIZE));
        return t;
    }();
    return table;
}
// The phase is in turns, not radians: 0.25 lands on entry 1024 and gives 1. Between entries the
// value is interpolated linearly.
double sine(double p) {
    static const std::vector<float>& t = sine_table();
    double x = wrap01(p) * SINE_SIZE;
    int i = static_cast<int>(x);
    double f = x - i;
    return t[static_cast<size_t>(i)] + (t[static_cast<size_t>(i) + 1] - t[static_cast<size_t>(i)]) * f;
}

// The zero-delay state-variable low-pass; stays stable while the cutoff sweeps.
struct Svf {
    // ic1 and ic2 are the filter's memory and must survive a change of cutoff. With these starting
    // coefficients low returns 0, so set has to come first.
    double ic1 = 0.0, ic2 = 0.0, a1 = 1.0, a2 = 0.0, a3 = 0.0;
    void set(double cutoff, double resonance) {
        // The upper bound, 19,845 Hz, keeps the tangent below clear of its pole at half the sample
        // rate.
        double fc = std::clamp(cutoff, 20.0, SoundSynth::RATE * 0.45);
        double g = std::tan(PI * fc / SoundSynth::RATE);
        // Damping falls from 2 (no peak) to 0.1 at the highest resonance; at 0 the filter would
        // ring without end.
        double k = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.95);
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    double low(double v0) {
        double v3 = v0 - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return v2;
    }
};

// A phase in turns that advances by one sample per call; the value returned belongs to the phase
// before the step.
struct Osc {
    double phase = 0.0;
    double next(SoundSynth::Wave w, double f, double pw) {
        // Below half a turn per sample, the two correction zones of blep cannot overlap.
        double dt = std::min(f / SoundSynth::RATE, 0.49);
        double p = phase;
        phase = wrap01(phase + dt);
        switch (w) {
            case SoundSynth::Wave::SINE: return sine(p);
            case SoundSynth::Wave::TRIANGLE: return 4.0 * std::fabs(p - 0.5) - 1.0;
            case SoundSynth::Wave::SAW: return 2.0 * p - 1.0 - blep(p, dt);
            // A square is a pulse of half width, whatever width the caller passed.
            case SoundSynth::Wave::SQUARE: pw = 0.5; [[fallthrough]];
            case SoundSynth::Wave::PULSE: {
                // Centred on zero: a narrow pulse would otherwise sit below it by 1 - 2 pw.
                double v = (p < pw ? 1.0 : -1.0) + (1.0 - 2.0 * pw);
                // One correction for the rise at p = 0, one for the fall at p = pw. With pw = 0.25
                // the levels are 1.5 and -0.5, which average to zero over a cycle.
                return v + blep(p, dt) - blep(wrap01(p + 1.0 - pw), dt);
            }
            // Noise and plucked strings have no phase; add produces them itself.
            default: return 0.0;
        }
    }
};
}

// Even a zero length gets one sample, so the index wrapping has a non-zero size to divide by.
SoundSynth::SoundSynth(double seconds, uint64_t seed, bool looping)
    : _s(static_cast<size_t>(std::max(1L, std::lround(seconds * RATE))), 0.0f), _rng(seed), _loop(looping) {}

// Twelve notes double the frequency: 81 gives 880 Hz, 57 gives 220 Hz.
double SoundSynth::midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void SoundSynth::_put(long index, double v) {
    long n = static_cast<long>(_s.size());
    if (_loop) {
        index %= n;
        // The remainder keeps the sign of the index: in a buffer of 100, -1 stays -1 and becomes
        // 99 here.
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    _s[static_cast<size_t>(index)] += static_cast<float>(v);
}

// Each sample passes through pitch, envelope, oscillator, low-pass, high-pass and drive, in that
// order, and is then added to what the buffer already holds.
void SoundSynth::add(const Tone& t) {
    long n = std::lround(t.length * RATE);
    long s0 = std::lround(t.start * RATE);
    if (n <= 0) return;
    // Frequencies are held to 1 Hz or more so the logarithm of their ratio stays finite.
    double f0 = std::max(t.freq, 1.0);
    double f1 = t.freq_end < 0.0 ? f0 : std::max(t.freq_end, 1.0);
    double log_ratio = std::log(f1 / f0);
    double c0 = t.cutoff, c1 = t.cutoff_end < 0.0 ? t.cutoff : t.cutoff_end;
    bool filtered = c0 > 0.0;
    double attack = std::clamp(t.attack, 0.0005, t.length);
    // Keeps the division in the release valid when the attack fills the whole tone.
    double rest = std::max(t.length - attack, 1e-6);
    double hold = std::clamp(t.hold, 0.0, 0.999);
    double detune = std::pow(2.0, t.detune / 1200.0);

    Osc osc, osc2, mod;
    Svf svf;
    double hp_prev_in = 0.0, hp_out = 0.0;
    // Coefficient of a one-pole high-pass; 100 Hz gives about 0.986. Zero switches the stage off.
    double hp_a = t.highpass > 0.0 ? 1.0 / (1.0 + 2.0 * PI * t.highpass / RATE) : 0.0;
    // Drawn for every wave, not just noise, so adding or removing any layer shifts the random
    // numbers of those after it.
    double noise_hold = _rng.randf() * 2.0 - 1.0, noise_phase = 0.0;

    // Plucked string: a noise-filled delay line averaged round and round.
    std::vector<double> line;
    double delay = 0.0, last = 0.0;
    size_t wpos = 0;
    if (t.wave == Wave::PLUCK) {
        // Averaging two neighbours below delays the string by half a sample more, hence the 0.5:
        // 440 Hz needs 100.23 samples, so the line supplies 99.73. The pitch is fixed here; sweep
        // and vibrato do not reach a plucked string.
        delay = std::max(2.0, RATE / f0 - 0.5);
        line.resize(static_cast<size_t>(delay) + 3);
        double prev = 0.0;
        // For a string the cutoff sets how bright the first noise is: 3000 Hz gives 0.5, 6000 Hz
        // and above leaves it raw.
        double bright = filtered ? std::clamp(c0 / 6000.0, 0.1, 1.0) : 0.7;
        for (double& v : line) {
            double r = _rng.randf() * 2.0 - 1.0;
            prev = prev + bright * (r - prev);
            v = prev;
        }
        // The cutoff has been spent on the excitation, so the sweeping filter stays out.
        filtered = false;
    }
    // Any hold also makes the string lose less on each round, besides its effect on the envelope.
    double pluck_decay = t.hold > 0.0 ? 0.999 : 0.996;
    double vib = 1.0;

    for (long i = 0; i < n; ++i) {
        double u = static_cast<double>(i) / static_cast<double>(n);
        double time = static_cast<double>(i) / RATE;
        double f = log_ratio != 0.0 ? f0 * std::exp(log_ratio * u) : f0;
        if (t.vibrato_depth != 0.0) {
            // The depth is a fraction of a semitone, so a short series of 2^x is plenty;
            // a few samples apart is fine for a wobble of a few hertz.
            if ((i & 7) == 0) {
                // The constant is ln 2 / 12, turning semitones into an exponent of e. A depth of
                // 0.5 peaks at a factor of about 1.029.
                double y = 0.057762265 * t.vibrato_depth * std::sin(2.0 * PI * t.vibrato_rate * time);
                vib = 1.0 + y + 0.5 * y * y;
            }
            f *= vib;
        }

        double env;
        if (time < attack) {
            env = time / attack;
        } else {
            double v = (time - attack) / rest;
            // Full level up to hold, then a straight fall to 0. With hold 0.5, v = 0.75 gives r =
            // 0.5, and a curve of 2 turns that into 0.25.
            double r = v < hold ? 1.0 : std::max(0.0, 1.0 - (v - hold) / (1.0 - hold));
            // These common curves equal the pow below but avoid its cost on every sample.
            if (t.curve == 1.0) env = r;
            else if (t.curve == 1.5) env = r * std::sqrt(r);
            else if (t.curve == 2.0) env = r * r;
            else if (t.curve == 2.5) env = r * r * std::sqrt(r);
            else if (t.curve == 3.0) env = r * r * r;
            else env = std::pow(r, t.curve);
        }

        double x = 0.0;
        switch (t.wave) {
            case Wave::NOISE:
                if (t.crunch <= 0.0) {
                    x = _rng.randf() * 2.0 - 1.0;
                } else {
                    // A crunch of 4410 Hz moves the phase by 0.1 per sample, so a new value is
                    // drawn about every ten samples.
                    noise_phase += t.crunch / RATE;
                    if (noise_phase >= 1.0) {
                        noise_phase -= std::floor(noise_phase);
                        noise_hold = _rng.randf() * 2.0 - 1.0;
                    }
                    x = noise_hold;
                }
                break;
            case Wave::PLUCK: {
                size_t m = line.size();
                // The read point trails the write point by the fractional delay; adding m first
                // keeps it positive for the conversion to an index.
                double rp = static_cast<double>(wpos) + static_cast<double>(m) - delay;
                size_t i0 = static_cast<size_t>(rp) % m;
                double fr = rp - std::floor(rp);
                double y = line[i0] * (1.0 - fr) + line[(i0 + 1) % m] * fr;
                // Feeding back the average of two successive outputs wears down high partials
                // faster than low ones, as on a real string.
                line[wpos] = pluck_decay * 0.5 * (y + last);
                last = y;
                wpos = (wpos + 1) % m;
                x = y;
                break;
            }
            case Wave::SINE:
                if (t.fm_ratio > 0.0) {
                    double m = mod.next(Wave::SINE, f * t.fm_ratio, 0.5);
                    // The index is in radians, so it is divided down to turns. Multiplying by the
                    // envelope makes the tone grow purer as it fades. This branch ignores detune.
                    x = sine(osc.phase + t.fm_index * env * m / (2.0 * PI));
                    osc.phase = wrap01(osc.phase + f / RATE);
                    break;
                }
                [[fallthrough]];
            default:
                x = osc.next(t.wave, f, t.pulse_width);
                // Both copies start in phase and drift apart: 10 cents at 440 Hz beats about 2.5
                // times a second. Halving keeps the level of one oscillator.
                if (t.detune != 0.0) x = 0.5 * (x + osc2.next(t.wave, f * detune, t.pulse_width));
                break;
        }

        if (filtered) {
            // The cutoff moves geometrically from c0 to c1. Updating every 16 samples (0.36 ms)
            // saves the costly tangent, and sample 0 is included, so the filter is set before its
            // first use.
            if ((i & 15) == 0) svf.set(c0 * std::exp(std::log(std::max(c1, 1.0) / c0) * u), t.resonance);
            x = svf.low(x);
        }
        if (hp_a > 0.0) {
            hp_out = hp_a * (hp_out + x - hp_prev_in);
            hp_prev_in = x;
            x = hp_out;
        }
        // Dividing by the same tanh keeps an input of 1 at 1. Drive comes before the envelope, so
        // the distortion does not thin out as the layer fades.
        if (t.drive > 0.0) x = std::tanh(x * (1.0 + t.drive)) / std::tanh(1.0 + t.drive);
        _put(s0 + i, x * env * t.gain);
    }
}

void SoundSynth::mix(const SoundSynth& other, double gain, int offset) {
    // Equal lengths without an offset need no wrapping or bounds check, so _put can be skipped.
    if (offset == 0 && other._s.size() == _s.size()) {
        float g = static_cast<float>(gain);
        for (size_t i = 0; i < _s.size(); ++i) _s[i] += other._s[i] * g;
        return;
    }
    for (size_t i = 0; i < other._s.size(); ++i) _put(static_cast<long>(i) + offset, other._s[i] * gain);
}

void SoundSynth::echo(double seconds, double feedback, double wet) {
    size_t n = _s.size();
    size_t d = static_cast<size_t>(std::max(1L, std::lround(seconds * RATE)));
    std::vector<float> w(n, 0.0f);
    size_t passes = _loop ? 2 : 1;
    float fb = static_cast<float>(feedback);
    // j trails i by the delay, wrapping round the loop (a one-shot sound starts silent).
    size_t i = 0, j = (n - d % n) % n;
    for (size_t k = 0; k < passes * n; ++k) {
        // w holds only the repeats, fed back into itself. In a one-shot the first d samples must
        // be silent, because j still points at the end of the buffer there.
        w[i] = (k >= d || _loop) ? _s[j] + fb * w[j] : 0.0f;
        if (++i == n) i = 0;
        if (++j == n) j = 0;
    }
    for (size_t q = 0; q < n; ++q) _s[q] += static_cast<float>(wet) * w[q];
}

void SoundSynth::reverb(double size, double damping, double wet, double dry) {
    static const int COMB[4] = {558, 594, 639, 678};
    static const int ALLPASS[2] = {113, 170};
    struct Comb {
        std::vector<float> buf;
        size_t pos = 0;
        float store = 0.0f;
    } combs[4];
    struct Allpass {
        std::vector<float> buf;
        size_t pos = 0;
    } aps[2];
    // The delays were tuned at 22,050 Hz: the same room at any rate.
    const double at_rate = RATE / 22050.0;
    for (int c = 0; c < 4; ++c) combs[c].buf.assign(static_cast<size_t>(COMB[c] * size * at_rate) + 1, 0.0f);
    for (int a = 0; a < 2; ++a) aps[a].buf.assign(static_cast<size_t>(ALLPASS[a] * size * at_rate) + 1, 0.0f);
    // Feedback below 1 lets the combs die away. It is fixed, so a larger size lengthens the tail
    // by making each round longer.
    const float fb = 0.84f, damp = static_cast<float>(damping);
    size_t n = _s.size();
    std::vector<float> out(n, 0.0f);
    size_t passes = _loop ? 2 : 1;
    size_t i = 0;
    for (size_t k = 0; k < passes * n; ++k, i = (i + 1 == n) ? 0 : i + 1) {
        float in = _s[i] * 0.25f;
        float acc = 0.0f;
        for (auto& c : combs) {
            float y = c.buf[c.pos];
            // A low-pass inside the feedback path: more damping dulls each round further, and at 1
            // nothing is fed back.
            c.store = y * (1.0f - damp) + c.store * damp;
            c.buf[c.pos] = in + c.store * fb;
            if (++c.pos == c.buf.size()) c.pos = 0;
            acc += y;
        }
        for (auto& a : aps) {
            // The all-passes scatter the comb echoes into a denser tail.
            float b = a.buf[a.pos];
            a.buf[a.pos] = acc + b * 0.5f;
            acc = b - acc;
            if (++a.pos == a.buf.size()) a.pos = 0;
        }
        // On a loop the second pass overwrites the first, now with the tail of the end ringing
        // into the start.
        out[i] = acc;
    }
    for (size_t i = 0; i < n; ++i) _s[i] = static_cast<float>(dry) * _s[i] + static_cast<float>(wet) * out[i];
}

void SoundSynth::lowpass(double cutoff) {
    Svf f;
    f.set(cutoff, 0.0);
    size_t n = _s.size();
    size_t passes = _loop ? 2 : 1;
    std::vector<float> out(n);
    // Written to a separate buffer so the second pass of a loop still reads unfiltered input.
    for (size_t k = 0; k < passes * n; ++k) out[k % n] = static_cast<float>(f.low(_s[k % n]));
    _s = std::move(out);
}

void SoundSynth::highpass(double cutoff) {
    if (_s.empty() || cutoff <= 0.0) return;
    const double a = 1.0 / (1.0 + 2.0 * PI * cutoff / RATE);
    size_t n = _s.size();
    // Round a loop twice, so the filter has settled when it writes the first samples.
    size_t passes = _loop ? 2 : 1;
    std::vector<float> out(n);
    // A loop's first sample follows its last; starting from 0 would make a step at the seam.
    double prev_in = _loop ? _s[n - 1] : 0.0, y = 0.0;
    for (size_t k = 0; k < passes * n; ++k) {
        double x = _s[k % n];
        // A constant input adds no difference, so y shrinks by the factor a each sample and the
        // offset drains away.
        y = a * (y + x - prev_in);
        prev_in = x;
        out[k % n] = static_cast<float>(y);
    }
    _s = std::move(out);
}

double SoundSynth::mean() const {
    double sum = 0.0;
    for (float v : _s) sum += v;
    return _s.empty() ? 0.0 : sum / static_cast<double>(_s.size());
}

// Full scale stays at 1 while quieter samples rise. Even a drive of 0 bends the wave: 0.5 becomes
// about 0.61.
void SoundSynth::saturate(double drive) {
    double norm = std::tanh(1.0 + drive);
    for (float& v : _s) v = static_cast<float>(std::tanh(v * (1.0 + drive)) / norm);
}

double SoundSynth::peak() const {
    double p = 0.0;
    for (float v : _s) p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

double SoundSynth::rms() const {
    double sum = 0.0;
    for (float v : _s) sum += static_cast<double>(v) * v;
    return _s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(_s.size()));
}

// Slides the window with a running sum, adding the newest square and dropping the oldest, so the
// cost does not depend on its length. A sound no longer than the window is measured whole.
double SoundSynth::window_rms_max(double window_seconds) const {
    size_t w = std::max<size_t>(1, static_cast<size_t>(window_seconds * RATE));
    size_t n = _s.size();
    if (n <= w) return rms();
    double sum = 0.0, best = 0.0;
    for (size_t i = 0; i < n; ++i) {
        sum += static_cast<double>(_s[i]) * _s[i];
        if (i >= w) sum -= static_cast<double>(_s[i - w]) * _s[i - w];
        if (i + 1 >= w) best = std::max(best, sum);
    }
    return std::sqrt(std::max(best, 0.0) / static_cast<double>(w));
}

void SoundSynth::normalise(double target_rms_db, double peak_limit) {
    double level = window_rms_max();
    // Silence is left as it is rather than divided by zero.
    if (level <= 1e-9) return;
    // A target of -20 dB is 0.1; with a loudest window of 0.2 the gain is 0.5.
    double gain = std::pow(10.0, target_rms_db / 20.0) / level;
    // Above the knee peaks bend smoothly towards the limit instead of clipping.
    double knee = peak_limit * 0.75, span = peak_limit - knee;
    for (float& s : _s) {
        double v = s * gain;
        double a = std::fabs(v);
        // The curve leaves the knee with slope 1, so there is no corner. With a limit of 0.89 the
        // knee is 0.6675, and a peak of 0.89 comes out near 0.837. Bent peaks can leave the RMS
        // slightly under the target.
        if (a > knee) a = knee + span * std::tanh((a - knee) / span);
        s = static_cast<float>(v < 0.0 ? -a : a);
    }
}

void SoundSynth::fade_edges(double in_seconds, double out_seconds) {
    size_t n = _s.size();
    // Fades are cut to the buffer length; in a very short sound they overlap and multiply.
    size_t fi = std::min(n, static_cast<size_t>(in_seconds * RATE));
    size_t fo = std::min(n, static_cast<size_t>(out_seconds * RATE));
    for (size_t i = 0; i < fi; ++i) _s[i] *= static_cast<float>(i) / static_cast<float>(fi);
    for (size_t i = 0; i < fo; ++i) _s[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fo);
}

bool SoundSynth::write_wav(const std::string& path) const { return WavFile::write(path, _s, RATE); }

bool SoundSynth::write_ogg(const std::string& path, double quality, bool half) const {
    if (half) return OggFile::write(path, half_rate(), RATE / 2, quality);
    return OggFile::write(path, _s, RATE, quality);
}

std::vector<float> SoundSynth::half_rate() const {
    // A windowed-sinc low-pass with its cut at a quarter of the rate (the new half rate), 63 taps.
    const int HALF = 31;
    std::vector<double> h(2 * HALF + 1);
    double sum = 0.0;
    for (int k = -HALF; k <= HALF; ++k) {
        double x = k * 0.5;  // cut at fs / 4
        double sinc = k == 0 ? 1.0 : std::sin(PI * x) / (PI * x);
        // The window reaches zero at k = ±32, just beyond the last taps, so the filter ends
        // without a step.
        double window = 0.42 + 0.5 * std::cos(PI * k / (HALF + 1)) + 0.08 * std::cos(2 * PI * k / (HALF + 1));
        h[static_cast<size_t>(k + HALF)] = sinc * window;
        sum += sinc * window;
    }
    // Every other tap of a half-band filter is zero: only the others are summed.
    std::vector<int> taps;
    // Rounding leaves the even taps tiny rather than exactly zero, hence the threshold; 33 of the
    // 63 remain.
    for (int k = -HALF; k <= HALF; ++k)
        if (std::fabs(h[static_cast<size_t>(k + HALF)]) > 1e-12) taps.push_back(k);
    long n = static_cast<long>(_s.size());
    std::vector<float> out(static_cast<size_t>(n / 2));
    for (long i = 0; i < static_cast<long>(out.size()); ++i) {
        double acc = 0.0;
        // Away from the ends all taps fall within the buffer, so the wrapping and range checks can
        // be skipped.
        bool inside = 2 * i - HALF >= 0 && 2 * i + HALF < n;
        for (int k : taps) {
            long j = 2 * i + k;
            if (!inside) {
                if (_loop) j = ((j % n) + n) % n;
                else if (j < 0 || j >= n) continue;
            }
            acc += h[static_cast<size_t>(k + HALF)] * _s[static_cast<size_t>(j)];
        }
        // Dividing by the sum of the taps gives a steady signal a gain of 1.
        out[static_cast<size_t>(i)] = static_cast<float>(acc / sum);
    }
    return out;
}
