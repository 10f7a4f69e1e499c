#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Rng.hpp"

// A mono sample buffer with the building blocks of the game's synthesised sounds:
// band-limited oscillators, noise, FM, a plucked string, a resonant filter, envelopes,
// delay, reverb and loudness tools. A looping buffer wraps note tails round to its start,
// so music loops without a seam.
class SoundSynth {
public:
    static constexpr int RATE = 44100;
    // Below this the high-pass that ends every sound takes away the offset of uneven waves.
    static constexpr double DC_CUTOFF = 20.0;

    enum class Wave { SINE, TRIANGLE, SQUARE, PULSE, SAW, NOISE, PLUCK };

    // One layer of a sound: an oscillator with a pitch sweep, an envelope and a filter.
    struct Tone {
        Wave wave = Wave::SINE;
        double start = 0.0;       // seconds
        double length = 0.1;      // seconds, attack included
        double freq = 440.0;      // Hz (noise ignores it)
        double freq_end = -1.0;   // exponential sweep to this frequency; < 0 keeps freq
        double gain = 1.0;
        double attack = 0.003;
        double hold = 0.0;        // part (0..1) of the rest held at full before the release
        double curve = 2.0;       // release shape (1 - u)^curve
        double cutoff = 0.0;      // low-pass in Hz (0 = open)
        double cutoff_end = -1.0; // sweep of the low-pass; < 0 keeps cutoff
        double resonance = 0.0;   // 0..0.95
        double highpass = 0.0;    // Hz (0 = none)
        double vibrato_rate = 0.0;
        double vibrato_depth = 0.0;  // semitones
        double fm_ratio = 0.0;    // sine only: modulator frequency ratio (0 = no FM)
        double fm_index = 0.0;    // modulation depth, fading with the envelope
        double pulse_width = 0.25;
        double detune = 0.0;      // cents of a second, detuned copy of the oscillator (0 = none)
        double drive = 0.0;       // tanh saturation of the layer
        double crunch = 0.0;      // noise only: sample-and-hold rate in Hz for a grainy noise (0 = white)
    };

    SoundSynth(double seconds, uint64_t seed, bool looping = false);

    void add(const Tone& tone);
    // Adds another buffer at a sample offset (wrapping when looping).
    void mix(const SoundSynth& other, double gain, int offset = 0);
    // Feedback echo; on a looping buffer it runs twice round so the tail carries over the seam.
    void echo(double seconds, double feedback, double wet);
    // A small Schroeder room (four combs, two all-passes); dry 0 leaves only the reverb.
    void reverb(double size, double damping, double wet, double dry = 1.0);
    void lowpass(double cutoff);
    // A gentle one-pole high-pass: takes away any offset from zero (uneven waves, saturation)
    // without touching what is heard. A looping buffer is filtered round its seam.
    void highpass(double cutoff = DC_CUTOFF);
    // The average sample: 0 for a sound centred on zero.
    double mean() const;
    void saturate(double drive);
    // Scales so the loudest 30 ms window has the given RMS (dBFS), then limits peaks softly.
    void normalise(double target_rms_db, double peak = 0.89);
    // Short fades against clicks at the ends of one-shot sounds.
    void fade_edges(double in_seconds, double out_seconds);

    double peak() const;
    double window_rms_max(double window_seconds = 0.03) const;
    double rms() const;

    std::vector<float>& samples() { return _s; }
    const std::vector<float>& samples() const { return _s; }
    int size() const { return static_cast<int>(_s.size()); }
    bool looping() const { return _loop; }
    Rng& rng() { return _rng; }

    bool write_wav(const std::string& path) const;
    // Ogg Vorbis at the given quality (libvorbis's scale). With half_rate, stored at half the
    // rate through a steep low-pass (for a mix with nothing above a quarter of the rate).
    bool write_ogg(const std::string& path, double quality, bool half_rate = false) const;
    // Every other sample after a low-pass at 0.45 of the new rate's half (round the seam of a loop).
    std::vector<float> half_rate() const;

    // MIDI note number to Hz (69 = A4 = 440 Hz).
    static double midi_hz(double note);

private:
    void _put(long index, double v);
    std::vector<float> _s;
    Rng _rng;
    bool _loop;
};
