/*
 * Renders each music track from a row of pattern strings and numbers, with no recorded samples. An
 * Arranger walks the row's form section by section, turns the characters of each bar into timed
 * tones on five buses (drums, bass, pad, arpeggio, lead), then mixes, filters and levels them into
 * one SoundSynth. The melody is not written down: it comes from a random generator seeded by the
 * track's name, so a rebuild repeats the same tune. The painter at the end renders the tracks in
 * parallel, one thread each, and writes them as .ogg files. Threads share just constant tables and
 * a result slot of their own.
 */
#include "assetgen/MusicComposer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <thread>

#include "assetgen/AssetGen.hpp"
#include "engine/core/Hash.hpp"
#include "engine/io/Files.hpp"

namespace {
using W = SoundSynth::Wave;
using T = SoundSynth::Tone;

// The voices _play can render. NONE marks a part the track does without: the pad and arpeggio
// methods return early on it, and _play adds nothing for it.
enum class Inst { NONE, PULSE, FLUTE, SAW_LEAD, BELL, PLUCK, ORGAN, PAD, DARK_PAD, BASS_SAW, BASS_SUB, BASS_DIST };

// Semitone offsets of the seven scale degrees above the tonic. _degree_midi indexes these with 0
// to 6, so a new scale needs exactly seven entries. HARMONIC differs from AEOLIAN only in its last
// entry, 11 for 10, which puts the seventh one semitone under the tonic.
const int AEOLIAN[7] = {0, 2, 3, 5, 7, 8, 10};
const int DORIAN[7] = {0, 2, 3, 5, 7, 9, 10};
const int PHRYGIAN[7] = {0, 1, 3, 5, 7, 8, 10};
const int HARMONIC[7] = {0, 2, 3, 5, 7, 8, 11};
const int IONIAN[7] = {0, 2, 4, 5, 7, 9, 11};
const int MIXOLYDIAN[7] = {0, 2, 4, 5, 7, 9, 10};

// Everything that makes one track itself. Pattern strings hold one character per
// sixteenth of a bar: drums 'x' (full) 'o' (soft) '.'; bass '1' root '3' third '5' fifth
// '8' octave '7' seventh '-' hold '.'; arpeggio '0'..'4' chord tones upward, '-' hold, '.'.
struct Style {
    // Names the output file and also feeds the random seeds, so renaming a track gives it a
    // different melody.
    const char* name;
    int root;  // MIDI note of the tonic in the bass octave
    const int* scale;
    double bpm;
    // Beats of four steps each in a bar. The bar loops read beats * 4 characters from every
    // pattern without looking for the end of the string, so patterns need at least 16 characters
    // for 4 beats and 12 for 3.
    int beats;
    // Each letter lasts four bars, one for each chord of its progression. B and C take prog_b, the
    // others prog_a, and only A and B get a melody.
    const char* form;  // sections of one progression each: I intro, A, B, C quiet
    // Chords as scale degrees counted from 0. In "title", {0, 5, 2, 6} over root 38 gives chord
    // roots D, B flat, F and C.
    int prog_a[4];
    int prog_b[4];
    const char* kick;
    const char* snare;
    const char* hat;
    const char* perc;  // toms ('x' low, 'o' high) or a shaker when the track has no toms
    bool toms;
    const char* bass;
    const char* arp;
    Inst bass_inst, arp_inst, pad_inst, lead_inst;
    // Octaves above the bass octave of root. With root 38 and lead_octave 2, degree 0 sounds as
    // MIDI note 38 + 24 = 62.
    int arp_octave, lead_octave;
    // The last entry is kept for the fourth bar of a phrase; the bars before it draw from the
    // others. An onset held for more than four steps there is what lets _melody land on the
    // chord's root.
    const char* rhythms[4];  // the melody's bar rhythms: 'x' onset, '-' hold, '.' rest
    // Zero echo or drive skips that stage in compose; reverb is applied whatever its value.
    double echo, reverb, drive;
};

// The order here is the order tracks() reports. Names have to differ, since compose returns the
// first match and paint gives each name one file.
const Style STYLES[] = {
    // The title: a wistful, heroic call to adventure in D minor.
    {"title", 38, AEOLIAN, 96, 4, "IABA", {0, 5, 2, 6}, {3, 0, 4, 6},
     "x.......x.x.....", "....x.......x...", "..o...o...o...o.", "................", false,
     "1-----5-8-----5-", "0.1.2.3.4.3.2.1.", Inst::BASS_SAW, Inst::PLUCK, Inst::PAD, Inst::PULSE, 1, 2,
     {"x---x---x-x-x---", "x-------x---x---", "x--x--x-x-------", "x---------------"}, 0.33, 0.35, 0.0},
    // The merchant's camp: a calm waltz by the fire in F major.
    {"mercador", 41, IONIAN, 108, 3, "IAABAB", {0, 3, 4, 0}, {5, 3, 1, 4},
     "x...........", "............", "o.....o.....", "x.o.o.x.o.o.", false,
     "1---5---5---", "0.2.3.1.2.3.", Inst::BASS_SUB, Inst::PLUCK, Inst::PAD, Inst::FLUTE, 1, 2,
     {"x---x---x---", "x-----x-x---", "x-x-x-------", "x-----------"}, 0.0, 0.3, 0.0},
    // Boss fights and wave arenas: driving, relentless, in E harmonic minor.
    {"chefe", 40, HARMONIC, 150, 4, "IAABAB", {0, 0, 5, 4}, {3, 5, 4, 4},
     "x...x...x...x..x", "....x.......x...", "x.x.x.x.x.x.x.x.", "..............oo", true,
     "1.1.1.1.1.1.8.1.", "0323032303230323", Inst::BASS_DIST, Inst::PULSE, Inst::ORGAN, Inst::SAW_LEAD, 1, 2,
     {"x-x-x-x-x---x---", "x---x---x-x-x-x-", "x-----x-x-------", "x-x-x-x-x-x-x-x-"}, 0.0, 0.2, 0.6},
    // The forest: bright and curious, G mixolydian.
    {"floresta", 43, MIXOLYDIAN, 112, 4, "IABAB", {0, 6, 3, 0}, {4, 3, 5, 6},
     "x.....x...x.....", "....x.......x..o", "o.o.o.o.o.o.o.o.", "................", false,
     "1--.1-5-1--.8-5-", "0.2.3.2.1.2.3.4.", Inst::BASS_SUB, Inst::PLUCK, Inst::PAD, Inst::FLUTE, 1, 2,
     {"x-x-x---x---x---", "x---x-x-x-------", "x--x--x-x---x---", "x-------x-------"}, 0.25, 0.3, 0.0},
    // The goblin camp: tribal drums and a cheeky tune in A dorian.
    {"acampamento", 45, DORIAN, 120, 4, "IABAB", {0, 3, 0, 3}, {6, 2, 3, 4},
     "x..x..x...x..x..", "....x.......x...", "................", "..x.o.x.x.o.x.xo", true,
     "1..1..5.1..1.85.", "0...2...3...2...", Inst::BASS_SAW, Inst::PLUCK, Inst::DARK_PAD, Inst::PULSE, 1, 2,
     {"x-x-x.x.x---x---", "x.x.x---x-x-x---", "x---x-x-x.x.x---", "x-x-x-x-x-------"}, 0.0, 0.2, 0.2},
    // The sewer: murky, dripping, slow in C minor.
    {"esgoto", 36, AEOLIAN, 92, 4, "IABA", {0, 0, 5, 4}, {3, 2, 5, 4},
     "x.........x.....", "....o.......o...", "..o...o...o...o.", "................", false,
     "1-------5--1----", "0.....3.....2...", Inst::BASS_SUB, Inst::BELL, Inst::DARK_PAD, Inst::PULSE, 2, 1,
     {"x-------x---....", "x---x---x-------", "x-----------x---", "x---------------"}, 0.4, 0.45, 0.0},
    // The crypt: a tense, slow heartbeat under organ and bells in B harmonic minor.
    {"cripta", 35, HARMONIC, 70, 4, "IAB", {0, 3, 4, 0}, {5, 3, 1, 4},
     "x..x............", "................", "................", "o.......o.......", false,
     "1---------------", "0.......2.......", Inst::BASS_SUB, Inst::BELL, Inst::ORGAN, Inst::BELL, 1, 2,
     {"x-------........", "x-----------....", "x---x---........", "x---------------"}, 0.35, 0.55, 0.0},
    // The lava abyss: heavy, low and ominous, C sharp phrygian.
    {"abismo", 37, PHRYGIAN, 80, 4, "IABA", {0, 1, 0, 6}, {5, 1, 3, 0},
     "x.....x.x.......", "........x.......", "................", "....x.....o...x.", true,
     "1-------1.1.5---", "................", Inst::BASS_DIST, Inst::NONE, Inst::DARK_PAD, Inst::SAW_LEAD, 1, 1,
     {"x-------x---x---", "x---x-------x---", "x-----------x-x-", "x---------------"}, 0.0, 0.4, 0.8},
    // The dark castle: a gothic march with racing organ in D harmonic minor.
    {"castelo", 38, HARMONIC, 128, 4, "IAABAB", {0, 5, 3, 4}, {0, 2, 5, 4},
     "x.......x.......", "..o.x.o.o.o.x.oo", "x.x.x.x.x.x.x.x.", "................", false,
     "1.1.1.1.5.5.8.5.", "0123210301232103", Inst::BASS_SAW, Inst::ORGAN, Inst::PAD, Inst::PULSE, 1, 2,
     {"x---x---x-x-x---", "x-x-x-x-x-------", "x---x-x-x---x---", "x-----x-x-------"}, 0.2, 0.3, 0.0},
};

// One melody note. Times are in seconds from the start of its section, not of the track; compose
// adds the section's offset.
struct Note {
    double start, length;
    int midi;
    double vel;
};

// Builds one track. The buses and the _seen counts keep their contents after compose, so an
// Arranger is meant for a single call, as MusicComposer::compose uses it.
class Arranger {
public:
    // A step is a sixteenth note: at 96 bpm it lasts 60 / 96 / 4 = 0.15625 s, so "IABA" makes 16
    // bars of 16 steps, 40 s. The numbers added to the name's hash keep any two buses from getting
    // the same value.
    explicit Arranger(const Style& s)
        : _s(s),
          _steps(s.beats * 4),
          _step_len(60.0 / s.bpm / 4.0),
          _bars(4 * static_cast<int>(std::strlen(s.form))),
          _length(_bars * _steps * _step_len),
          _drums(_length, hash_text(s.name) + 1, true),
          _bass(_length, hash_text(s.name) + 2, true),
          _pad(_length, hash_text(s.name) + 3, true),
          _arp(_length, hash_text(s.name) + 4, true),
          _lead(_length, hash_text(s.name) + 5, true) {}

    SoundSynth compose() {
        const char* form = _s.form;
        for (int sec = 0; form[sec]; ++sec) {
            char kind = form[sec];
            const int* prog = (kind == 'B' || kind == 'C') ? _s.prog_b : _s.prog_a;
            std::vector<Note> tune;
            // _seen starts at 0 for a new letter, so the first A is occurrence 0 and the second is
            // 1, which makes _melody rewrite the second half.
            if (kind == 'A' || kind == 'B') tune = _melody(kind, prog, _seen[kind]++);
            for (int b = 0; b < 4; ++b) {
                int bar = sec * 4 + b;
                // Computed from the bar index instead of summed up bar by bar, so rounding errors
                // don't build up over the track.
                double t0 = bar * _steps * _step_len;
                int chord = prog[b];
                bool full = kind == 'A' || kind == 'B';
                // In the last section form[sec + 1] is the terminating zero, which is not 'I', so
                // the final bar gets its roll too.
                _drum_bar(t0, kind, b == 3 && form[sec + 1] != 'I');
                _bass_bar(t0, chord);
                _pad_bar(t0, chord, full ? 1.0 : 0.8);
                // The intro holds the arpeggio back for two bars, then brings it in softer.
                if (kind != 'I' || b >= 2) _arp_bar(t0, chord, kind == 'I' ? 0.7 : 1.0);
            }
            double sec_t0 = sec * 4 * _steps * _step_len;
            for (const Note& n : tune) _play(_lead, _s.lead_inst, sec_t0 + n.start, n.length, n.midi, n.vel);
        }
        if (_s.echo > 0.0) {
            // Delays are counted in steps to stay in time with the tempo: three steps for the lead
            // and a full beat for the arpeggio, so their repeats fall in different places. This
            // runs before the mixing below, so both the dry mix and the reverb send carry the
            // echoes.
            _lead.echo(_step_len * 3, 0.35, _s.echo);
            _arp.echo(_step_len * 4, 0.4, _s.echo);
        }
        SoundSynth mix(_length, 0, true);
        // A separate bus for the reverb. Pad, arpeggio and lead enter it at their dry levels and
        // the drums at just 0.15; the bass is left out, which keeps the low end from blurring.
        SoundSynth send(_length, 0, true);
        mix.mix(_drums, 0.9);
        mix.mix(_bass, 0.75);
        mix.mix(_pad, 0.35);
        mix.mix(_arp, 0.32);
        mix.mix(_lead, 0.42);
        send.mix(_pad, 0.35);
        send.mix(_arp, 0.32);
        send.mix(_lead, 0.42);
        send.mix(_drums, 0.15);
        send.reverb(1.0 + _s.reverb, 0.4, _s.reverb * 1.6, 0.0);
        mix.mix(send, 1.0);
        if (_s.drive > 0.0) mix.saturate(_s.drive * 0.5);
        mix.lowpass(9000);
        mix.highpass();
        // Levelling comes last because the saturation and both filters change the level.
        mix.normalise(-15.0, 0.85);
        return mix;
    }

private:
    // Turns a scale degree of any sign into a MIDI note. Plain division rounds toward zero, so
    // negative degrees need their own formula to keep d within 0 to 6: degree -1 gives oct -1 and
    // d 6, the seventh just below the tonic. Upward, degree 9 gives oct 1 and d 2.
    int _degree_midi(int degree, int octave) const {
        int oct = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
        int d = degree - oct * 7;
        return _s.root + 12 * (octave + oct) + _s.scale[d];
    }

    // The section letter decides which drums play: an intro has only kick and hat, C drops kick
    // and snare, and A and B use the full kit. The closing roll is separate from that choice, so
    // an intro can end with one.
    void _drum_bar(double t0, char kind, bool fill) {
        bool quiet = kind == 'C';
        for (int k = 0; k < _steps; ++k) {
            double t = t0 + k * _step_len;
            char kc = _s.kick[k], sc = _s.snare[k], hc = _s.hat[k], pc = _s.perc[k];
            if (!quiet && kc != '.') _kick(t, kc == 'x' ? 1.0 : 0.6);
            if ((kind == 'A' || kind == 'B') && sc != '.') _snare(t, sc == 'x' ? 1.0 : 0.5);
            if (hc != '.') _hat(t, hc == 'x' ? 0.8 : 0.5);
            if (pc != '.' && kind != 'I') {
                if (_s.toms) _tom(t, pc == 'x');
                else _shaker(t, pc == 'x' ? 0.8 : 0.5);
            }
        }
        // A short roll leads into the next section.
        if (fill && kind != 'C' && _s.snare[4] != '.') {
            for (int k = _steps - 4; k < _steps; ++k) _snare(t0 + k * _step_len, 0.35 + 0.15 * (k - _steps + 4));
        }
    }

    void _bass_bar(double t0, int chord) {
        const char* p = _s.bass;
        for (int k = 0; k < _steps; ++k) {
            char c = p[k];
            if (c == '.' || c == '-') continue;
            // Counts the holds after the onset. The count stops at the bar line, so a note can't
            // be tied into the next bar, and a '-' that follows a rest makes no sound.
            int len = 1;
            while (k + len < _steps && p[k + len] == '-') ++len;
            int deg = chord;
            if (c == '3') deg += 2;
            if (c == '5') deg += 4;
            if (c == '7') deg += 6;
            int midi = _degree_midi(deg, 0) + (c == '8' ? 12 : 0);
            // Keeps the bass within 14 semitones of the root. In "title", chord 5 with '5' is
            // degree 9, note 53, which is above 52 and drops to 41. One drop is enough for chords
            // 0 to 6, but an '8' on a high chord then lands on the same note as its '1'.
            if (midi > _s.root + 14) midi -= 12;
            _play(_bass, _s.bass_inst, t0 + k * _step_len, len * _step_len, midi, k == 0 ? 1.0 : 0.85);
        }
    }

    void _pad_bar(double t0, int chord, double vel) {
        if (_s.pad_inst == Inst::NONE) return;
        double len = _steps * _step_len;
        // Stacks every other scale degree into a triad, so the scale itself decides major or
        // minor. For chord 5 in "title" this gives notes 58, 62 and 65, a B flat major chord.
        for (int i = 0; i < 3; ++i) _play(_pad, _s.pad_inst, t0, len, _degree_midi(chord + 2 * i, 1), vel);
    }

    void _arp_bar(double t0, int chord, double vel) {
        if (_s.arp_inst == Inst::NONE) return;
        const char* p = _s.arp;
        for (int k = 0; k < _steps; ++k) {
            char c = p[k];
            // Skips rests and also holds, which the loop below has already counted into the note
            // before them.
            if (c < '0' || c > '4') continue;
            int len = 1;
            while (k + len < _steps && p[k + len] == '-') ++len;
            int idx = c - '0';
            // Characters 0 to 2 are root, third and fifth; 3 and 4 are the root and third again an
            // octave higher. For chord 0 in "title" they give 50, 53, 57, 62 and 65.
            int midi = idx == 3 ? _degree_midi(chord, _s.arp_octave + 1)
                       : idx == 4 ? _degree_midi(chord + 2, _s.arp_octave + 1)
                                  : _degree_midi(chord + 2 * idx, _s.arp_octave);
            _play(_arp, _s.arp_inst, t0 + k * _step_len, len * _step_len, midi, vel * (k % 4 == 0 ? 1.0 : 0.8));
        }
    }

    // A phrase of four bars over the progression: chord tones on the strong beats,
    // steps between them, and the phrase comes home to the chord's root.
    // A section heard again keeps its first half and answers it with a new second half.
    std::vector<Note> _melody(char kind, const int* prog, int occurrence) {
        // The occurrence is left out of this seed, so each return of a section draws the same
        // numbers, and so the same notes, up to bar 2. A draw added before that point must not
        // depend on the occurrence, or the repeated half would change.
        Rng rng(hash_text(_s.name) * 31 + static_cast<uint64_t>(kind));
        std::vector<Note> out;
        int cur = 7 + rng.range_int(0, 2) * 2;
        // The melody's range in scale degrees. Its ten degrees are more than one octave, so every
        // chord has at least one root and several tones inside it.
        const int lo = 4, hi = 13;
        int dir = 1;
        int first_rhythm = rng.range_int(0, 2);
        for (int b = 0; b < 4; ++b) {
            // Only the generator restarts here. The current pitch and direction carry over, so the
            // new answer continues from where the repeated half ended.
            if (b == 2 && occurrence > 0) rng.seed(hash_text(_s.name) * 37 + static_cast<uint64_t>(kind) * 7 + static_cast<uint64_t>(occurrence));
            int chord = prog[b] % 7;
            const char* r = _s.rhythms[b == 3 ? 3 : (b == 2 ? rng.range_int(0, 2) : first_rhythm)];
            for (int k = 0; k < _steps; ++k) {
                if (r[k] != 'x') continue;
                int len = 1;
                while (k + len < _steps && r[k + len] == '-') ++len;
                // Strong steps are 0 and 8 in a four-beat bar, and every beat in a waltz: 0, 4 and
                // 8.
                bool strong = k % 8 == 0 || (_s.beats == 3 && k % 4 == 0);
                bool last = b == 3 && len > 4;
                if (strong || last) {
                    int best = cur, best_d = 99;
                    int aim = last ? cur : cur + rng.range_int(-2, 2);
                    // Finds the allowed tone nearest to aim. The strict comparison keeps the lower
                    // one on a tie: for chord 5 and aim 8, degrees 7 and 9 are equally near and 7
                    // wins. The random aim on strong beats stops the tune from sticking to one
                    // pitch, while a closing note aims from where it stands.
                    for (int d = lo - 7; d <= hi + 7; ++d) {
                        // The extra + 7 and % 7 are needed because % keeps the sign in C++: degree
                        // 4 over chord 5 gives -1, which becomes 6.
                        int rel = ((d - chord) % 7 + 7) % 7;
                        bool tone = last ? rel == 0 : (rel == 0 || rel == 2 || rel == 4);
                        if (!tone || d < lo || d > hi) continue;
                        if (std::abs(d - aim) < best_d) {
                            best_d = std::abs(d - aim);
                            best = d;
                        }
                    }
                    cur = best;
                } else {
                    // Weak steps walk along the scale, mostly by one degree, and turn around now
                    // and then.
                    if (rng.chance(0.25)) dir = -dir;
                    cur += dir * (rng.chance(0.8) ? 1 : 2);
                    // Bounces off the edge of the range: a move from 13 to 14 or 15 ends on 12 and
                    // heads down.
                    if (cur > hi) { cur = hi - 1; dir = -1; }
                    if (cur < lo) { cur = lo + 1; dir = 1; }
                }
                out.push_back({(b * _steps + k) * _step_len, len * _step_len, _degree_midi(cur, _s.lead_octave),
                               strong ? 1.0 : 0.8});
            }
        }
        return out;
    }

    // Adds one note to a bus, with v scaling its gain. Designated initialisers must follow the
    // order in which Tone declares its fields, and a field left out keeps its default. Most
    // melodic voices run slightly past d so that neighbouring notes join, while the basses stop
    // exactly at d and stay separate.
    void _play(SoundSynth& bus, Inst inst, double t, double d, int midi, double v) {
        double f = SoundSynth::midi_hz(midi);
        switch (inst) {
            case Inst::NONE: break;
            case Inst::PULSE:
                bus.add(T{.wave = W::PULSE, .start = t, .length = d + 0.06, .freq = f, .gain = 0.45 * v, .attack = 0.008, .hold = 0.6,
                          .curve = 1.5, .cutoff = 3200, .cutoff_end = 1400, .vibrato_rate = 5.5, .vibrato_depth = 0.1, .pulse_width = 0.3});
                break;
            case Inst::FLUTE:
                bus.add(T{.wave = W::SINE, .start = t, .length = d + 0.08, .freq = f, .gain = 0.6 * v, .attack = 0.04, .hold = 0.7,
                          .curve = 1.0, .vibrato_rate = 5.0, .vibrato_depth = 0.14, .fm_ratio = 1.0, .fm_index = 0.5});
                // A short, quiet puff of breath at the onset, filtered around the pitch, between f
                // and 3 * f.
                bus.add(T{.wave = W::NOISE, .start = t, .length = 0.08, .gain = 0.04 * v, .attack = 0.02, .cutoff = f * 3, .highpass = f});
                break;
            case Inst::SAW_LEAD:
                bus.add(T{.wave = W::SAW, .start = t, .length = d + 0.05, .freq = f, .gain = 0.4 * v, .attack = 0.005, .hold = 0.7,
                          .curve = 1.5, .cutoff = 3500, .cutoff_end = 1500, .resonance = 0.3, .vibrato_rate = 6, .vibrato_depth = 0.12,
                          .detune = 9, .drive = 0.5});
                break;
            case Inst::BELL:
                // Ignores d: a bell rings for 1.6 s however short its written note is.
                bus.add(T{.wave = W::SINE, .start = t, .length = 1.6, .freq = f, .gain = 0.4 * v, .attack = 0.001, .curve = 3.0,
                          .fm_ratio = 3.5, .fm_index = 1.8});
                break;
            case Inst::PLUCK:
                // The string rings half a second past its written length, up to 1.4 s in total, so
                // long notes don't pile up over later chords.
                bus.add(T{.wave = W::PLUCK, .start = t, .length = std::min(d + 0.5, 1.4), .freq = f, .gain = 0.7 * v, .attack = 0.001,
                          .curve = 1.5, .cutoff = 2500});
                break;
            case Inst::ORGAN: {
                // Three sines an octave apart, each quieter than the one below, make up the
                // organ's tone.
                static const double HARM[3] = {1.0, 2.0, 4.0};
                static const double GAIN[3] = {0.4, 0.22, 0.1};
                for (int h = 0; h < 3; ++h)
                    bus.add(T{.wave = W::SINE, .start = t, .length = d + 0.04, .freq = f * HARM[h], .gain = GAIN[h] * v, .attack = 0.015,
                              .hold = 0.9, .curve = 1.0, .vibrato_rate = 6.5, .vibrato_depth = 0.05});
                break;
            }
            case Inst::PAD:
            case Inst::DARK_PAD:
                // The extra 0.35 s equals the attack, so one chord fades out while the next fades
                // in. The two pads differ only in their cutoffs.
                bus.add(T{.wave = W::SAW, .start = t, .length = d + 0.35, .freq = f, .gain = 0.3 * v, .attack = 0.35, .hold = 0.75,
                          .curve = 1.0, .cutoff = inst == Inst::PAD ? 1400.0 : 650.0, .cutoff_end = inst == Inst::PAD ? 900.0 : 450.0,
                          .detune = 14});
                break;
            case Inst::BASS_SAW:
                bus.add(T{.wave = W::SAW, .start = t, .length = d, .freq = f, .gain = 0.6 * v, .attack = 0.004, .hold = 0.5, .curve = 1.5,
                          .cutoff = 1000, .cutoff_end = 260, .resonance = 0.4});
                break;
            case Inst::BASS_SUB:
                bus.add(T{.wave = W::TRIANGLE, .start = t, .length = d, .freq = f, .gain = 0.8 * v, .attack = 0.006, .hold = 0.7, .curve = 1.0});
                break;
            case Inst::BASS_DIST:
                bus.add(T{.wave = W::SAW, .start = t, .length = d, .freq = f, .gain = 0.5 * v, .attack = 0.003, .hold = 0.6, .curve = 1.5,
                          .cutoff = 1400, .cutoff_end = 380, .resonance = 0.5, .detune = 8, .drive = 2.0});
                break;
        }
    }

    void _kick(double t, double v) {
        // The body is a sine falling from 150 to 42 Hz; the 12 ms of noise after it adds the click
        // of the beater.
        _drums.add(T{.wave = W::SINE, .start = t, .length = 0.3, .freq = 150, .freq_end = 42, .gain = 1.0 * v, .attack = 0.001, .curve = 2.5});
        _drums.add(T{.wave = W::NOISE, .start = t, .length = 0.012, .gain = 0.3 * v, .attack = 0.0005, .cutoff = 3000});
    }
    void _snare(double t, double v) {
        // Filtered noise gives the rattle, and the shorter falling triangle below gives the drum a
        // pitch.
        _drums.add(T{.wave = W::NOISE, .start = t, .length = 0.18, .gain = 0.55 * v, .attack = 0.001, .curve = 3, .cutoff = 7000,
                     .cutoff_end = 2500, .highpass = 400});
        _drums.add(T{.wave = W::TRIANGLE, .start = t, .length = 0.09, .freq = 200, .freq_end = 160, .gain = 0.45 * v, .attack = 0.001, .curve = 2});
    }
    void _hat(double t, double v) {
        _drums.add(T{.wave = W::NOISE, .start = t, .length = 0.04, .gain = 0.3 * v, .attack = 0.0005, .curve = 3, .highpass = 6500});
    }
    // Takes a pitch choice instead of a strength. The tone starts 1.6 times too high and falls to
    // f: 176 to 110 Hz for the low tom, 264 to 165 Hz for the high one.
    void _tom(double t, bool low) {
        double f = low ? 110.0 : 165.0;
        _drums.add(T{.wave = W::SINE, .start = t, .length = 0.32, .freq = f * 1.6, .freq_end = f, .gain = 0.75, .attack = 0.001, .curve = 2.5});
        _drums.add(T{.wave = W::NOISE, .start = t, .length = 0.03, .gain = 0.15, .attack = 0.001, .cutoff = 2000});
    }
    void _shaker(double t, double v) {
        // The 0.02 s attack is far slower than the hat's, which makes this a swish instead of a
        // tick.
        _drums.add(T{.wave = W::NOISE, .start = t, .length = 0.07, .gain = 0.22 * v, .attack = 0.02, .curve = 2, .highpass = 4500});
    }

    // Held by reference, so the Style must outlive the Arranger; the rows of STYLES last for the
    // whole run. Members are initialised in the order declared here, and _length needs the three
    // before it while the buses need _length, so keep this order.
    const Style& _s;
    int _steps;
    double _step_len;
    int _bars;
    double _length;
    SoundSynth _drums, _bass, _pad, _arp, _lead;
    std::map<char, int> _seen;
};
}

const std::vector<std::string>& MusicComposer::tracks() {
    // Built once on the first call. C++ makes that initialisation thread-safe, and later calls
    // return the same list.
    static const std::vector<std::string> list = [] {
        std::vector<std::string> v;
        for (const Style& s : STYLES) v.push_back(s.name);
        return v;
    }();
    return list;
}

SoundSynth MusicComposer::compose(const std::string& name) {
    for (const Style& s : STYLES)
        if (name == s.name) return Arranger(s).compose();
    // An unknown name gives a sound of zero length, not an error.
    return SoundSynth(0.0, 0);
}

bool MusicComposer::paint(const std::string& out_dir) {
    std::string dir = out_dir + "/assets/audio/music";
    if (!Files::make_dirs(dir)) return false;
    const auto& list = tracks();
    // One slot per track, written by its own thread. It holds char and not bool because
    // vector<bool> packs several flags into a byte, and threads writing neighbouring flags would
    // then race.
    std::vector<char> ok(list.size(), 0);
    std::vector<std::thread> workers;
    for (size_t i = 0; i < list.size(); ++i)
        workers.emplace_back([&, i] {
            std::string base = dir + "/" + list[i];
            ok[i] = compose(list[i]).write_ogg(base + ".ogg", QUALITY, HALF_RATE);
            Files::remove(base + ".wav");  // the game would take an older file of the other kind
        });
    for (auto& w : workers) w.join();
    // Read only after all joins. One failed track makes the whole result false, but the others
    // have still been written.
    for (char good : ok)
        if (!good) return false;
    return true;
}

namespace {
// The unnamed namespace keeps this wrapper local to the file, so its name can't clash with one
// elsewhere.
bool paint_music(const std::string& out_dir) { return MusicComposer::paint(out_dir); }
}
ASSETGEN_PAINTER("music", paint_music);
