/*
 * Holds the sounds and music the build wrote to limits on length, level, clipping, offset and loop
 * seam, and tests the synth and the two file codecs on samples made in memory. For the built
 * files, the path runs from a painter's list of names through built(), which loads the file, to
 * measure(), which boils the samples down to a Stats that the test checks. Those tests need the
 * audio assets built beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>


#include "assetgen/MusicComposer.hpp"
#include "assetgen/OggFile.hpp"
#include "assetgen/SfxPainter.hpp"
#include "assetgen/SoundSynth.hpp"
#include "assetgen/WavFile.hpp"
#include "engine/audio/Sound.hpp"
#include "game/data/Themes.hpp"
#include "game/services/Audio.hpp"

namespace {
struct Stats {
    double peak = 0.0;       // 0..1
    double loudest = 0.0;    // RMS of the loudest 30 ms, 0..1
    int full_scale = 0;      // samples pinned at the rails
    double seam = 0.0;       // jump from the last sample to the first
    double mean_step = 0.0;  // average jump between neighbouring samples
    double mean = 0.0;       // offset from zero
};

// Gets everything in one pass. The loudest stretch comes from a sliding sum of squares: each
// sample is added as it enters the window and taken off again w samples later. At 22050 Hz the
// window is 661 samples.
Stats measure(const std::vector<float>& s, int rate) {
    Stats st;
    size_t w = static_cast<size_t>(rate * 0.03);
    double sum = 0.0, best = 0.0, steps = 0.0, total = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        double x = s[i];
        total += x;
        st.peak = std::max(st.peak, std::fabs(x));
        // 32767 / 32768 is the highest positive 16-bit sample when 32768 stands for 1.0, so a
        // sample on the top rail counts although it is a little below 1.0.
        if (std::fabs(x) >= 32767.0 / 32768.0) ++st.full_scale;
        sum += x * x;
        if (i >= w) sum -= static_cast<double>(s[i - w]) * s[i - w];
        best = std::max(best, sum);
        if (i > 0) steps += std::fabs(x - s[i - 1]);
    }
    // A sound shorter than the window is averaged over its own length; dividing by w would make it
    // look quieter than it is.
    st.loudest = std::sqrt(std::max(0.0, best) / static_cast<double>(std::min(w, s.size())));
    // One sample has no neighbour to step from, so the step, seam and mean stay at zero.
    if (s.size() > 1) {
        st.mean_step = steps / static_cast<double>(s.size() - 1);
        st.seam = std::fabs(static_cast<double>(s.front()) - s.back());
        st.mean = total / static_cast<double>(s.size());
    }
    return st;
}

// A sound or track as the build wrote it, read the way the game reads it (.ogg, else .wav).
std::shared_ptr<const Sound> built(const std::string& rel, bool& ogg) {
    std::string base = BM_BINARY_DIR;
    base.append("/assets/audio/").append(rel);
    // Found out separately from the load, so that a test can check which format was written as
    // well as what is in it.
    ogg = std::filesystem::exists(base + ".ogg");
    return Sound::load_if_present(base);
}

// No file may sit off zero: it wastes headroom and clicks when a voice is cut.
constexpr double MAX_OFFSET = 0.005;
}

TEST(BuiltAudio, EverySoundIsAShortAudibleUnclippedCentredMonoFile) {
    // Starting at the opposite ends of the 0..1 range lets the first sound set both values.
    double quietest = 1.0, loudest = 0.0;
    for (const std::string& name : SfxPainter::names()) {
        SCOPED_TRACE(name);
        bool ogg = false;
        auto s = built("sfx/" + name, ogg);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->rate, SoundSynth::RATE);
        EXPECT_EQ(s->channels, 1);
        // Compares two truths, so a long sound left as WAV fails just as a short one stored as Ogg
        // does.
        EXPECT_EQ(ogg, s->frames() >= SfxPainter::LONG_SOUND * SoundSynth::RATE) << "the longer sounds are the compressed ones";
        EXPECT_GT(s->seconds(), 0.02);
        EXPECT_LT(s->seconds(), 2.0);
        Stats st = measure(s->samples, s->rate);
        EXPECT_GT(st.peak, 0.1);
        // A few samples may touch the rails over the whole file; more than three count as
        // clipping.
        EXPECT_LE(st.full_scale, 3);
        EXPECT_LE(std::fabs(st.mean), MAX_OFFSET);
        // Compares the loudest 30 ms of each sound, not its peak, so one sharp click does not make
        // a sound count as loud. The 8 dB allowed is a ratio of about 2.5: 0.4 against 0.16 gives
        // 7.96 and passes.
        quietest = std::min(quietest, st.loudest);
        loudest = std::max(loudest, st.loudest);
    }
    // No sound stands far above the rest (the softest are the constant ones: steps, menu ticks).
    EXPECT_LT(20.0 * std::log10(loudest / quietest), 8.0);
}

TEST(BuiltAudio, EveryTrackIsACentredOggLoopWithoutASeamOrClipping) {
    for (const std::string& name : MusicComposer::tracks()) {
        SCOPED_TRACE(name);
        bool ogg = false;
        auto s = built("music/" + name, ogg);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(ogg);
        EXPECT_EQ(s->rate, MusicComposer::HALF_RATE ? SoundSynth::RATE / 2 : SoundSynth::RATE);
        EXPECT_GE(s->seconds(), 30.0);
        EXPECT_LE(s->seconds(), 90.0);
        // The seam is judged against the track's own movement: a mean step of 0.01 allows a jump
        // of 0.042. The fixed 0.002 leaves a little room in a track whose samples hardly move.
        Stats st = measure(s->samples, s->rate);
        EXPECT_GT(st.peak, 0.2);
        EXPECT_LE(st.full_scale, 3);
        EXPECT_LE(std::fabs(st.mean), MAX_OFFSET);
        // Round the loop the waveform carries on like anywhere else in the track.
        EXPECT_LT(st.seam, 4.0 * st.mean_step + 0.002);
    }
}

// Checked in one direction: a name the game plays must be painted, while a painted name that is
// not in these lists passes.
TEST(BuiltAudio, PainterNamesCoverEveryNameTheGamePlays) {
    for (const std::string& name : Audio::SOUNDS)
        EXPECT_NE(std::find(SfxPainter::names().begin(), SfxPainter::names().end(), name), SfxPainter::names().end()) << name;
    for (const char* name : {"title", "mercador", "chefe"})
        EXPECT_NE(std::find(MusicComposer::tracks().begin(), MusicComposer::tracks().end(), name), MusicComposer::tracks().end()) << name;
    // A theme's id doubles as the name of its music track, so a new theme needs a track of the
    // same name.
    for (const auto& [id, theme] : Themes::data())
        EXPECT_NE(std::find(MusicComposer::tracks().begin(), MusicComposer::tracks().end(), id), MusicComposer::tracks().end()) << id;
}

// The offset the uneven waves leave is taken out where the sounds are made.
TEST(SoundSynth, AnUnevenPulseEndsCentredOnZero) {
    // The pulse is far from even, so its mean lies off zero. The high-pass comes after saturate()
    // because bending an uneven wave can move its mean again.
    SoundSynth s(0.5, 1);
    s.add({.wave = SoundSynth::Wave::PULSE, .length = 0.5, .freq = 220, .gain = 0.8, .pulse_width = 0.1});
    s.saturate(2.0);
    s.highpass();
    EXPECT_LE(std::fabs(s.mean()), MAX_OFFSET);
    // The looped case has a tighter limit: the mean is pushed up by 0.2 and must come back to
    // within 0.001.
    SoundSynth loop(1.0, 2, true);
    loop.add({.wave = SoundSynth::Wave::SAW, .length = 1.0, .freq = 110, .gain = 0.5});
    for (float& v : loop.samples()) v += 0.2f;  // an offset all the way round
    loop.highpass();
    EXPECT_LE(std::fabs(loop.mean()), 1e-3);
}

TEST(OggFile, EncodesTheSameSamplesToTheSameBytesAndDecodesThemBack) {
    std::vector<float> tone;
    for (int i = 0; i < SoundSynth::RATE; ++i) tone.push_back(static_cast<float>(0.5 * std::sin(i * 2 * 3.14159265 * 440 / SoundSynth::RATE)));
    // An Ogg stream carries a serial number that encoders often pick at random; equal bytes from
    // two runs need it to be repeatable.
    std::string a = OggFile::encode(tone, SoundSynth::RATE, 0.2), b = OggFile::encode(tone, SoundSynth::RATE, 0.2);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    // A 16-bit WAV takes two bytes a sample, so the limit works out at half a byte a sample.
    EXPECT_LT(a.size(), tone.size() * 2 / 4) << "a quarter of the WAV at most";
    auto s = Sound::parse_ogg(a, "tone");
    ASSERT_NE(s, nullptr);
    // The count must match exactly, or the loop below would compare the wrong samples or run past
    // the end.
    ASSERT_EQ(s->frames(), static_cast<int>(tone.size()));
    double err = 0.0;
    for (size_t i = 0; i < tone.size(); ++i) err = std::max(err, static_cast<double>(std::fabs(s->samples[i] - tone[i])));
    // The coding is lossy, so samples may differ, by less than a tenth of the tone's 0.5
    // amplitude.
    EXPECT_LT(err, 0.05);
}

TEST(WavFile, RoundTripsSamplesAndRefusesBrokenFiles) {
    // The last two samples lie outside -1..1 on purpose, to reach the clamp.
    std::vector<float> in = {0.0f, 0.5f, -0.5f, 1.5f, -1.5f};
    std::string bytes = WavFile::encode(in, 22050);
    std::vector<int16_t> out;
    int rate = 0;
    ASSERT_TRUE(WavFile::decode(bytes, out, rate));
    EXPECT_EQ(rate, 22050);
    ASSERT_EQ(out.size(), in.size());
    // The expected values fit a scale of 32767 with rounding: 0.5 gives 16383.5, stored as 16384,
    // and -1.5 is held at -1.0 and gives -32767, not -32768.
    EXPECT_EQ(out[1], 16384);
    EXPECT_EQ(out[3], 32767);   // clamped, never wrapped round
    EXPECT_EQ(out[4], -32767);

    // With the usual 44-byte header the five samples make 54 bytes, so 50 bytes end two samples
    // early.
    std::string truncated = bytes.substr(0, 50);
    std::string not_riff = "RIFX" + bytes.substr(4);
    // Bytes 16 to 19 hold the size of the format chunk, low byte first. It becomes 0x7fffffff, far
    // past the end of the data and large enough to overflow a signed 32-bit offset that is added
    // to it.
    std::string huge_chunk = bytes;
    huge_chunk[16] = '\xff';
    huge_chunk[17] = '\xff';
    huge_chunk[18] = '\xff';
    huge_chunk[19] = '\x7f';
    for (const std::string& bad : {std::string(), truncated, not_riff, huge_chunk, std::string("RIFF")}) {
        EXPECT_FALSE(WavFile::decode(bad, out, rate));
    }
}
