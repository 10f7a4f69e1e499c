#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.hpp"
#include "engine/audio/Sound.hpp"

namespace {

std::shared_ptr<const Sound> constant(int frames, float value, int rate = Mixer::DEFAULT_RATE, int channels = 1) {
    auto s = std::make_shared<Sound>();
    s->rate = rate;
    s->channels = channels;
    s->samples.assign(static_cast<size_t>(frames * channels), value);
    return s;
}

// Frames rendered until every voice has stopped, mixing in blocks as the device does.
int frames_until_silent(Mixer& m, int voice, int block = 64) {
    std::vector<float> buf(static_cast<size_t>(block) * 2);
    int total = 0;
    while (m.voice_playing(voice) && total < 1000000) {
        m.render(buf.data(), block);
        for (int i = 0; i < block; ++i)
            if (buf[2 * static_cast<size_t>(i)] != 0.0f) ++total;
    }
    return total;
}

struct PitchCase {
    int sound_rate;
    double pitch;
    int frames_heard;  // of a 4800-frame sound, on a 48 kHz output
};

void PrintTo(const PitchCase& c, std::ostream* os) { *os << c.sound_rate << " Hz at pitch " << c.pitch; }

class VoicePitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(VoicePitch, PlaysTheSoundInFramesScaledByPitchAndRate) {
    const PitchCase& c = GetParam();
    Mixer m;  // no device: mixed by hand
    int v = m.play(constant(4800, 0.5f, c.sound_rate), c.pitch);
    EXPECT_NEAR(frames_until_silent(m, v), c.frames_heard, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, VoicePitch,
                         ::testing::Values(PitchCase{48000, 1.0, 4800}, PitchCase{48000, 2.0, 2400},
                                           PitchCase{48000, 0.5, 9600}, PitchCase{24000, 1.0, 9600},
                                           PitchCase{96000, 1.0, 2400}, PitchCase{22050, 1.05, 9952}));

TEST(Mixer, ThirteenthSoundTakesTheFirstVoice) {
    Mixer m(12);
    std::vector<int> used;
    for (int i = 0; i < 13; ++i) used.push_back(m.play(constant(48000, 0.01f)));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(used[static_cast<size_t>(i)], i);
    EXPECT_EQ(used[12], 0);
    // The first sound was cut off: voice 0 now plays the 13th from its start.
    std::vector<float> buf(2 * 100);
    m.render(buf.data(), 100);
    EXPECT_NEAR(buf[0], 12 * 0.01f, 1e-5);  // twelve voices, not thirteen
    EXPECT_EQ(m.play(nullptr), -1);
    EXPECT_EQ(m.play(constant(0, 0.0f)), -1);
}

TEST(Mixer, GainIsLinearStereoIsKeptAndALoudSumIsHeldUnderFullScale) {
    Mixer m;
    auto stereo = std::make_shared<Sound>();
    stereo->rate = Mixer::DEFAULT_RATE;
    stereo->channels = 2;
    stereo->samples = {0.8f, -0.4f, 0.8f, -0.4f};
    m.play(stereo, 1.0, 0.5);
    std::vector<float> buf(4);
    m.render(buf.data(), 2);
    EXPECT_NEAR(buf[0], 0.4f, 1e-6);
    EXPECT_NEAR(buf[1], -0.2f, 1e-6);
    m.play(constant(10, 0.9f));
    m.play(constant(10, 0.9f));
    m.render(buf.data(), 2);
    EXPECT_GT(buf[0], static_cast<float>(Limiter::THRESHOLD));
    EXPECT_LT(buf[0], static_cast<float>(Limiter::CEILING));

    // The pure mix: the same voices and buffer give the same result with no mixer at all.
    Voice v[2];
    v[0].start(constant(8, 0.25f), 1.0, 1.0, false);
    v[1].start(constant(8, 0.25f), 1.0, 2.0, false);
    std::vector<float> out(16, 7.0f);  // stale data is cleared first
    Limiter limiter;
    Mixer::mix(v, 2, out.data(), 8, Mixer::DEFAULT_RATE, 0.5, limiter);
    for (float x : out) EXPECT_NEAR(x, 0.375f, 1e-6);
}

TEST(MusicStream, RampReachesItsTargetLevelAndCanStopThere) {
    Mixer m;
    int id = m.play_music(constant(4800, 1.0f), -40.0);  // loops
    m.ramp_music(id, -6.0, 0.5);
    std::vector<float> buf(2 * 480);
    double first = 0.0;
    for (int i = 0; i < 55; ++i) {  // 0.55 s of 10 ms blocks
        m.render(buf.data(), 480);
        if (i == 0) first = buf[0];
    }
    EXPECT_NEAR(first, std::pow(10.0, -40.0 / 20.0), 1e-3);
    EXPECT_DOUBLE_EQ(m.music_level_db(id), -6.0);
    EXPECT_NEAR(buf[0], std::pow(10.0, -6.0 / 20.0), 1e-4);  // still looping, at the new level
    EXPECT_TRUE(m.music_playing(id));

    // Halfway through a ramp the level is halfway in decibels.
    m.ramp_music(id, -46.0, 1.0, true);
    for (int i = 0; i < 50; ++i) m.render(buf.data(), 480);
    EXPECT_NEAR(m.music_level_db(id), -26.0, 0.1);
    for (int i = 0; i < 51; ++i) m.render(buf.data(), 480);
    EXPECT_FALSE(m.music_playing(id));

    // A second stream fades in while the first fades out; both are heard together.
    int a = m.play_music(constant(4800, 0.5f), 0.0);
    int b = m.play_music(constant(4800, 0.25f), 0.0);
    m.render(buf.data(), 1);
    EXPECT_NEAR(buf[0], 0.75f, 1e-6);
    m.stop_music(a);
    m.render(buf.data(), 1);
    EXPECT_NEAR(buf[0], 0.25f, 1e-6);
    EXPECT_TRUE(m.music_playing(b));
}

TEST(Mixer, WithoutADeviceEveryCallIsHarmless) {
    Mixer m;
    // The test environment uses SDL's dummy driver: no device is opened.
    EXPECT_FALSE(m.open());
    EXPECT_FALSE(m.is_open());
    int v = m.play(constant(100, 0.5f), 1.0, 1.0);
    EXPECT_TRUE(m.voice_playing(v));
    m.stop_all();
    EXPECT_FALSE(m.voice_playing(v));
    EXPECT_FALSE(m.music_playing(m.play_music(nullptr, 0.0)));
    m.ramp_music(12345, 0.0, 1.0);
    m.close();
}

}  // namespace
