#include "assetgen/SfxPainter.hpp"

#include <thread>

#include "assetgen/AssetGen.hpp"
#include "engine/core/Hash.hpp"
#include "engine/io/Files.hpp"

namespace {
using W = SoundSynth::Wave;
using T = SoundSynth::Tone;

// Loudness targets (dBFS of the loudest 30 ms): most sounds sit together, the ones heard
// constantly (steps, menu ticks) a little under them.
constexpr double LOUD = -12.0;
constexpr double MID = -14.0;
constexpr double SOFT = -18.0;

struct Recipe {
    const char* name;
    double length;
    double level;
    void (*build)(SoundSynth&);
};

// A tinkle of short high notes, used by pickups, coins and keys.
void notes(SoundSynth& s, W wave, const double* freqs, int count, double step, double length, double gain) {
    for (int i = 0; i < count; ++i)
        s.add(T{.wave = wave, .start = i * step, .length = length, .freq = freqs[i], .gain = gain, .curve = 2.5, .cutoff = 5000});
}

// A low thump with a falling pitch, the body of every impact.
void thump(SoundSynth& s, double start, double length, double f0, double f1, double gain) {
    s.add(T{.wave = W::SINE, .start = start, .length = length, .freq = f0, .freq_end = f1, .gain = gain, .attack = 0.001, .curve = 2.2});
}

// Filtered noise with a moving cutoff: whooshes, bursts and rumbles.
void hiss(SoundSynth& s, double start, double length, double c0, double c1, double gain, double attack = 0.002,
          double curve = 2.0, double highpass = 0.0, double hold_rate = 0.0, double resonance = 0.3) {
    s.add(T{.wave = W::NOISE, .start = start, .length = length, .gain = gain, .attack = attack, .curve = curve, .cutoff = c0,
            .cutoff_end = c1, .resonance = resonance, .highpass = highpass, .crunch = hold_rate});
}

const Recipe RECIPES[] = {
    {"block", 0.32, LOUD, [](SoundSynth& s) {
         // Steel on steel: an inharmonic clang over a short scrape.
         s.add(T{.wave = W::SINE, .length = 0.3, .freq = 820, .gain = 0.5, .attack = 0.001, .curve = 3, .fm_ratio = 2.76, .fm_index = 3});
         s.add(T{.wave = W::SQUARE, .length = 0.06, .freq = 330, .freq_end = 260, .gain = 0.35, .curve = 2, .cutoff = 2500});
         hiss(s, 0, 0.07, 6000, 2000, 0.5, 0.001, 2, 1500);
     }},
    {"boss_down", 1.6, LOUD, [](SoundSynth& s) {
         // A huge fall: a long sinking boom, rubble and a descending groan.
         thump(s, 0, 1.4, 110, 28, 1.0);
         hiss(s, 0, 1.5, 1800, 90, 0.8, 0.002, 1.5, 0, 3000);
         s.add(T{.wave = W::SAW, .start = 0.05, .length = 1.3, .freq = 220, .freq_end = 45, .gain = 0.35, .attack = 0.05, .curve = 1.5,
                 .cutoff = 900, .cutoff_end = 150, .vibrato_rate = 7, .vibrato_depth = 0.4, .drive = 1.5});
         thump(s, 0.45, 0.5, 70, 30, 0.5);
     }},
    {"bow", 0.28, MID, [](SoundSynth& s) {
         // The string twangs, the arrow hisses away.
         s.add(T{.wave = W::PLUCK, .length = 0.25, .freq = 196, .gain = 0.8, .attack = 0.001, .curve = 2, .cutoff = 3000});
         hiss(s, 0.01, 0.18, 5000, 1800, 0.35, 0.02, 2, 1200);
     }},
    {"buy", 0.45, MID, [](SoundSynth& s) {
         // A purse of coins and a bright confirming chime.
         hiss(s, 0, 0.05, 7000, 4000, 0.3, 0.001, 2, 3000);
         static const double f[] = {1318.5, 1975.5, 2637.0};
         notes(s, W::TRIANGLE, f, 3, 0.07, 0.3, 0.45);
     }},
    {"cannon", 0.8, LOUD, [](SoundSynth& s) {
         // A deep powder blast with a crackling tail.
         thump(s, 0, 0.6, 140, 35, 1.0);
         hiss(s, 0, 0.75, 3000, 120, 0.9, 0.001, 2.5, 0, 4000);
         s.add(T{.wave = W::SQUARE, .length = 0.08, .freq = 90, .freq_end = 50, .gain = 0.4, .cutoff = 700});
         s.saturate(1.5);
     }},
    {"charge", 0.6, MID, [](SoundSynth& s) {
         // Power gathering: a rising, brightening buzz.
         s.add(T{.wave = W::SAW, .length = 0.58, .freq = 110, .freq_end = 440, .gain = 0.5, .attack = 0.25, .hold = 0.6, .curve = 1,
                 .cutoff = 300, .cutoff_end = 4000, .resonance = 0.6, .vibrato_rate = 11, .vibrato_depth = 0.3, .detune = 12});
         hiss(s, 0, 0.58, 800, 6000, 0.25, 0.4, 1, 500);
     }},
    {"coin", 0.3, MID, [](SoundSynth& s) {
         // The classic two-step coin: short low ping, long high one.
         s.add(T{.wave = W::SQUARE, .length = 0.07, .freq = 987.8, .gain = 0.45, .hold = 0.8, .curve = 1, .cutoff = 6000});
         s.add(T{.wave = W::SQUARE, .start = 0.065, .length = 0.23, .freq = 1318.5, .gain = 0.45, .hold = 0.2, .curve = 2, .cutoff = 6000});
     }},
    {"combo", 0.35, MID, [](SoundSynth& s) {
         // A quick rising triad that rewards the chain.
         static const double f[] = {659.3, 830.6, 987.8, 1318.5};
         notes(s, W::PULSE, f, 4, 0.05, 0.16, 0.4);
     }},
    {"death", 1.2, LOUD, [](SoundSynth& s) {
         // The hero falls: a sinking, wavering tone into a dull thud.
         s.add(T{.wave = W::SQUARE, .length = 1.0, .freq = 392, .freq_end = 98, .gain = 0.45, .attack = 0.01, .hold = 0.3, .curve = 1.5,
                 .cutoff = 1800, .cutoff_end = 400, .vibrato_rate = 6, .vibrato_depth = 0.5});
         s.add(T{.wave = W::TRIANGLE, .length = 1.1, .freq = 196, .freq_end = 49, .gain = 0.45, .attack = 0.01, .hold = 0.3, .curve = 1.5});
         thump(s, 0.75, 0.4, 90, 35, 0.8);
     }},
    {"door", 0.9, MID, [](SoundSynth& s) {
         // Old hinges creak, then the heavy door settles.
         s.add(T{.wave = W::SAW, .length = 0.55, .freq = 180, .freq_end = 120, .gain = 0.35, .attack = 0.05, .hold = 0.4, .curve = 1.5,
                 .cutoff = 1400, .resonance = 0.8, .vibrato_rate = 23, .vibrato_depth = 1.2});
         thump(s, 0.55, 0.3, 100, 40, 0.9);
         hiss(s, 0.55, 0.2, 1500, 200, 0.35);
     }},
    {"enemy_die", 0.45, MID, [](SoundSynth& s) {
         // A monster bursts: a crunchy downward zap.
         s.add(T{.wave = W::SQUARE, .length = 0.35, .freq = 700, .freq_end = 80, .gain = 0.4, .curve = 1.5, .cutoff = 3000, .cutoff_end = 500});
         hiss(s, 0, 0.4, 4000, 300, 0.6, 0.001, 2, 0, 2500);
     }},
    {"explode", 1.0, LOUD, [](SoundSynth& s) {
         // Fire and rubble: a wide, crunchy blast.
         thump(s, 0, 0.7, 100, 30, 1.0);
         hiss(s, 0, 0.95, 4500, 100, 1.0, 0.001, 2.0, 0, 6000);
         hiss(s, 0.02, 0.5, 1200, 200, 0.6, 0.001, 1.5, 0, 900);
         s.saturate(2.5);
     }},
    {"fire", 0.55, MID, [](SoundSynth& s) {
         // A burst of flame that roars up and crackles.
         hiss(s, 0, 0.5, 500, 2500, 0.7, 0.08, 1.5);
         for (int i = 0; i < 9; ++i)
             hiss(s, 0.03 + i * 0.05 + s.rng().randf() * 0.03, 0.012, 6000, 3000, 0.6, 0.0005, 3, 2000);
     }},
    {"heal", 0.8, MID, [](SoundSynth& s) {
         // Warm rising chimes that linger.
         static const double f[] = {523.3, 659.3, 784.0, 1046.5};
         for (int i = 0; i < 4; ++i)
             s.add(T{.wave = W::SINE, .start = i * 0.08, .length = 0.5, .freq = f[i], .gain = 0.35, .attack = 0.01, .curve = 2,
                     .vibrato_rate = 5, .vibrato_depth = 0.1, .fm_ratio = 2, .fm_index = 0.6});
         hiss(s, 0, 0.7, 9000, 9000, 0.05, 0.2, 1, 5000);
     }},
    {"hit", 0.22, LOUD, [](SoundSynth& s) {
         // Punchy flesh hit: a quick low punch with a crisp smack on top.
         thump(s, 0, 0.16, 200, 55, 1.0);
         hiss(s, 0, 0.09, 5000, 600, 0.8, 0.0005, 2.5);
         s.saturate(1.2);
     }},
    {"holy", 1.0, MID, [](SoundSynth& s) {
         // A bright bell chord with a shimmer.
         static const double f[] = {880.0, 1318.5, 1760.0};
         for (int i = 0; i < 3; ++i)
             s.add(T{.wave = W::SINE, .start = i * 0.02, .length = 0.95, .freq = f[i], .gain = 0.3, .attack = 0.002, .curve = 2.5,
                     .fm_ratio = 3.5, .fm_index = 1.2});
         hiss(s, 0, 0.8, 9000, 9000, 0.06, 0.1, 1.5, 6000);
     }},
    {"hurt", 0.3, LOUD, [](SoundSynth& s) {
         // The hero is struck: a short pained buzz and a smack.
         s.add(T{.wave = W::SQUARE, .length = 0.22, .freq = 330, .freq_end = 150, .gain = 0.45, .curve = 1.5, .cutoff = 2500,
                 .vibrato_rate = 30, .vibrato_depth = 0.8});
         thump(s, 0, 0.12, 160, 60, 0.8);
         hiss(s, 0, 0.06, 4000, 1000, 0.5);
     }},
    {"ice", 0.5, MID, [](SoundSynth& s) {
         // Frost cracks: glassy pings over a cold hiss.
         static const double f[] = {2093.0, 2793.8, 2349.3, 3136.0};
         for (int i = 0; i < 4; ++i)
             s.add(T{.wave = W::SINE, .start = i * 0.045, .length = 0.25, .freq = f[i], .gain = 0.3, .curve = 3, .fm_ratio = 1.41, .fm_index = 1.5});
         hiss(s, 0, 0.3, 8000, 3000, 0.35, 0.001, 2, 3000);
     }},
    {"jump", 0.16, SOFT, [](SoundSynth& s) {
         s.add(T{.wave = W::SQUARE, .length = 0.14, .freq = 200, .freq_end = 480, .gain = 0.4, .curve = 1.5, .cutoff = 1800});
         hiss(s, 0, 0.06, 2000, 800, 0.2);
     }},
    {"key", 0.5, MID, [](SoundSynth& s) {
         // A jingle of small keys on a ring.
         static const double f[] = {1568.0, 2093.0, 1760.0, 2349.3, 2093.0};
         for (int i = 0; i < 5; ++i)
             s.add(T{.wave = W::SINE, .start = i * 0.06, .length = 0.18, .freq = f[i], .gain = 0.35, .curve = 3, .fm_ratio = 3.1, .fm_index = 1.0});
     }},
    {"land", 0.12, SOFT, [](SoundSynth& s) {
         thump(s, 0, 0.1, 120, 50, 0.9);
         hiss(s, 0, 0.07, 1200, 300, 0.5);
     }},
    {"level_up", 1.2, LOUD, [](SoundSynth& s) {
         // A short fanfare ending on a held, shining chord.
         static const double f[] = {523.3, 659.3, 784.0, 1046.5};
         for (int i = 0; i < 4; ++i)
             s.add(T{.wave = W::PULSE, .start = i * 0.09, .length = 0.12, .freq = f[i], .gain = 0.3, .hold = 0.6, .curve = 1, .cutoff = 4000});
         static const double chord[] = {523.3, 659.3, 784.0, 1046.5};
         for (double c : chord)
             s.add(T{.wave = W::PULSE, .start = 0.36, .length = 0.8, .freq = c, .gain = 0.18, .attack = 0.01, .hold = 0.3, .curve = 2,
                     .cutoff = 3500, .vibrato_rate = 6, .vibrato_depth = 0.08, .pulse_width = 0.3});
         hiss(s, 0.36, 0.8, 9000, 9000, 0.05, 0.05, 1.5, 6000);
     }},
    {"no_stamina", 0.35, MID, [](SoundSynth& s) {
         // Out of breath: two dull, sagging buzzes.
         for (int i = 0; i < 2; ++i)
             s.add(T{.wave = W::SQUARE, .start = i * 0.15, .length = 0.13, .freq = 140.0 - i * 25.0, .freq_end = 110.0 - i * 25.0, .gain = 0.5,
                     .hold = 0.5, .curve = 1, .cutoff = 900});
     }},
    {"parry", 0.55, LOUD, [](SoundSynth& s) {
         // A ringing clash with a sharp spark on top.
         s.add(T{.wave = W::SINE, .length = 0.5, .freq = 1760, .gain = 0.45, .attack = 0.0005, .curve = 3, .fm_ratio = 1.53, .fm_index = 2.5});
         s.add(T{.wave = W::SINE, .length = 0.4, .freq = 2637, .gain = 0.2, .attack = 0.0005, .curve = 3});
         hiss(s, 0, 0.04, 9000, 5000, 0.6, 0.0005, 2, 3000);
     }},
    {"pickup", 0.14, MID, [](SoundSynth& s) {
         s.add(T{.wave = W::TRIANGLE, .length = 0.13, .freq = 660, .freq_end = 1320, .gain = 0.6, .hold = 0.3, .curve = 1.5});
     }},
    {"potion", 0.55, MID, [](SoundSynth& s) {
         // Glugs: bubbles rising in pitch.
         for (int i = 0; i < 6; ++i) {
             double f = 300 + 90 * i + s.rng().randf() * 60;
             s.add(T{.wave = W::SINE, .start = i * 0.075, .length = 0.07, .freq = f, .freq_end = f * 1.8, .gain = 0.6, .attack = 0.005, .curve = 1.5});
         }
     }},
    {"shoot", 0.2, MID, [](SoundSynth& s) {
         s.add(T{.wave = W::SQUARE, .length = 0.18, .freq = 1100, .freq_end = 260, .gain = 0.45, .curve = 1.5, .cutoff = 4000, .cutoff_end = 1200});
         hiss(s, 0, 0.05, 5000, 2000, 0.3);
     }},
    {"slam", 0.7, LOUD, [](SoundSynth& s) {
         // A heavy ground slam: deep boom and scattered stones.
         thump(s, 0, 0.5, 120, 32, 1.0);
         hiss(s, 0, 0.6, 2200, 90, 0.8, 0.001, 2.0, 0, 2500);
         for (int i = 0; i < 5; ++i) hiss(s, 0.08 + i * 0.07, 0.03, 3000, 1500, 0.3, 0.001, 3, 800);
         s.saturate(1.5);
     }},
    {"special", 0.9, LOUD, [](SoundSynth& s) {
         // Power unleashed: a rising roar into a bright chord.
         s.add(T{.wave = W::SAW, .length = 0.85, .freq = 110, .freq_end = 330, .gain = 0.45, .attack = 0.1, .hold = 0.4, .curve = 1.5,
                 .cutoff = 400, .cutoff_end = 5000, .resonance = 0.5, .detune = 15});
         hiss(s, 0, 0.8, 600, 7000, 0.4, 0.2, 1.5);
         static const double chord[] = {440.0, 659.3, 880.0};
         for (double c : chord)
             s.add(T{.wave = W::PULSE, .start = 0.3, .length = 0.55, .freq = c, .gain = 0.15, .attack = 0.01, .curve = 2, .cutoff = 4000});
     }},
    {"step", 0.05, SOFT, [](SoundSynth& s) {
         hiss(s, 0, 0.045, 1400, 500, 0.6, 0.001, 2);
         thump(s, 0, 0.04, 140, 80, 0.4);
     }},
    {"swing", 0.24, MID, [](SoundSynth& s) {
         // A blade cuts the air: band of noise sweeping up then away.
         hiss(s, 0, 0.13, 600, 3400, 0.9, 0.07, 1.0, 400, 0, 0.8);
         hiss(s, 0.1, 0.13, 3400, 800, 0.8, 0.01, 2.0, 400, 0, 0.8);
     }},
    {"swing_heavy", 0.4, MID, [](SoundSynth& s) {
         // A big weapon: a slow, low whoosh with weight under it.
         hiss(s, 0, 0.22, 220, 1500, 1.0, 0.14, 1.0, 150, 0, 0.8);
         hiss(s, 0.18, 0.2, 1500, 300, 0.9, 0.01, 2.0, 150, 0, 0.8);
         s.add(T{.wave = W::SINE, .length = 0.35, .freq = 70, .freq_end = 50, .gain = 0.35, .attack = 0.1, .curve = 1.5});
     }},
    {"ui_back", 0.16, SOFT, [](SoundSynth& s) {
         s.add(T{.wave = W::TRIANGLE, .length = 0.07, .freq = 659.3, .gain = 0.6, .hold = 0.6, .curve = 1.5});
         s.add(T{.wave = W::TRIANGLE, .start = 0.07, .length = 0.09, .freq = 440, .gain = 0.6, .hold = 0.3, .curve = 2});
     }},
    {"ui_move", 0.05, SOFT, [](SoundSynth& s) {
         s.add(T{.wave = W::SINE, .length = 0.045, .freq = 1200, .gain = 0.6, .curve = 2.5});
     }},
    {"ui_ok", 0.16, SOFT, [](SoundSynth& s) {
         s.add(T{.wave = W::TRIANGLE, .length = 0.06, .freq = 880, .gain = 0.6, .hold = 0.6, .curve = 1.5});
         s.add(T{.wave = W::TRIANGLE, .start = 0.06, .length = 0.1, .freq = 1318.5, .gain = 0.6, .hold = 0.3, .curve = 2});
     }},
};
}

const std::vector<std::string>& SfxPainter::names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> v;
        for (const Recipe& r : RECIPES) v.push_back(r.name);
        return v;
    }();
    return list;
}

SoundSynth SfxPainter::make(const std::string& name) {
    for (const Recipe& r : RECIPES) {
        if (name != r.name) continue;
        SoundSynth s(r.length, hash_text(r.name));
        r.build(s);
        s.highpass();
        s.fade_edges(0.0005, 0.01);
        s.normalise(r.level);
        return s;
    }
    return SoundSynth(0.0, 0);
}

bool SfxPainter::paint(const std::string& out_dir) {
    std::string dir = out_dir + "/assets/audio/sfx";
    if (!Files::make_dirs(dir)) return false;
    const auto& list = names();
    std::vector<char> ok(list.size(), 0);
    // Two workers are enough: the whole set is a fraction of a second of work.
    auto work = [&](size_t first) {
        for (size_t i = first; i < list.size(); i += 2) {
            SoundSynth s = make(list[i]);
            std::string base = dir + "/" + list[i];
            bool ogg = s.size() >= LONG_SOUND * SoundSynth::RATE;
            ok[i] = ogg ? s.write_ogg(base + ".ogg", QUALITY) : s.write_wav(base + ".wav");
            Files::remove(base + (ogg ? ".wav" : ".ogg"));  // the game would take an older file of the other kind
        }
    };
    std::thread other(work, 1);
    work(0);
    other.join();
    for (char good : ok)
        if (!good) return false;
    return true;
}

namespace {
bool paint_sfx(const std::string& out_dir) { return SfxPainter::paint(out_dir); }
}
ASSETGEN_PAINTER("sfx", paint_sfx);
