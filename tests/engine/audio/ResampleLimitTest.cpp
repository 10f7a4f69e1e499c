#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Limiter.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/audio/Sound.hpp"

namespace {
constexpr double PI = 3.14159265358979323846;

std::shared_ptr<const Sound> sine(int rate, double hz, double seconds, double amplitude) {
    auto s = std::make_shared<Sound>();
    s->rate = rate;
    s->channels = 1;
    int n = static_cast<int>(seconds * rate);
    for (int i = 0; i < n; ++i) s->samples.push_back(static_cast<float>(amplitude * std::sin(2 * PI * hz * i / rate)));
    return s;
}

// The level of one frequency in the left channel (Goertzel), as an amplitude.
double level_at(const std::vector<float>& stereo, int first, int count, int rate, double hz) {
    double w = 2 * PI * hz / rate, c = 2 * std::cos(w), s1 = 0, s2 = 0;
    for (int i = first; i < first + count; ++i) {
        // A Hann window, so the strong tone does not leak into the bins round it.
        double win = 0.5 - 0.5 * std::cos(2 * PI * (i - first) / (count - 1));
        double s0 = stereo[2 * static_cast<size_t>(i)] * win + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return std::sqrt(s1 * s1 + s2 * s2 - c * s1 * s2) / (count * 0.25);
}

struct ImageCase {
    int rate;
    double hz;
};
void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.hz << " Hz at " << c.rate << " Hz"; }

class Resampling : public ::testing::TestWithParam<ImageCase> {};

// A tone played on a 48 kHz device keeps its level and leaves no mirrored image: the image of
// f from a source at rate r lands at r - f, which a 48 kHz output folds to 48000 - (r - f) when
// above 24 kHz.
TEST_P(Resampling, KeepsTheToneAndLeavesNoMirroredImage) {
    const ImageCase& c = GetParam();
    Mixer m;
    m.play(sine(c.rate, c.hz, 0.5, 0.5));
    std::vector<float> out(2 * 16000);
    m.render(out.data(), 16000);
    double image = c.rate - c.hz;
    if (image > 24000) image = 48000 - image;
    double tone = level_at(out, 2000, 12000, 48000, c.hz), mirrored = level_at(out, 2000, 12000, 48000, image);
    EXPECT_NEAR(tone, 0.5, 0.02);
    EXPECT_LT(20 * std::log10(mirrored / tone), -60.0) << "image at " << image << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Table, Resampling,
                         ::testing::Values(ImageCase{22050, 3000}, ImageCase{22050, 6000}, ImageCase{44100, 6000},
                                           ImageCase{44100, 12000}));

// Twelve loud effects at once over the music: the sum is held under full scale, nothing is
// flattened at the rails, and once the burst is over the mix is left as it is again.
TEST(Limiter, HoldsABurstOfVoicesUnderFullScaleAndLetsGoAfterIt) {
    Mixer m(12);
    int music = m.play_music(sine(44100, 110, 4.0, 0.45), 0.0);
    ASSERT_GE(music, 0);
    std::vector<float> block(2 * 480);
    // Before the burst: the music alone is untouched.
    m.render(block.data(), 480);
    EXPECT_DOUBLE_EQ(m.limiter_gain(), 1.0);
    for (int i = 0; i < 12; ++i) m.play(sine(44100, 300 + 110 * i, 0.3, 0.8), 1.0 + 0.01 * i, 0.8);
    double peak = 0.0, least_gain = 1.0;
    int pinned = 0;
    for (int b = 0; b < 40; ++b) {  // 0.4 s
        m.render(block.data(), 480);
        least_gain = std::min(least_gain, m.limiter_gain());
        for (float x : block) {
            peak = std::max(peak, static_cast<double>(std::fabs(x)));
            if (std::fabs(x) >= 0.999f) ++pinned;
        }
    }
    EXPECT_LE(peak, Limiter::CEILING + 1e-6);
    EXPECT_GT(peak, Limiter::THRESHOLD) << "the burst stays loud";
    EXPECT_EQ(pinned, 0);
    EXPECT_LT(least_gain, 0.5);
    // Half a second later the limiter rests again.
    for (int b = 0; b < 50; ++b) m.render(block.data(), 480);
    EXPECT_DOUBLE_EQ(m.limiter_gain(), 1.0);
}

TEST(Limiter, LeavesANormalMixExactlyAsItIs) {
    Limiter lim;
    lim.set_rate(48000);
    std::vector<float> in(2 * 4800), out;
    for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<float>(0.7 * std::sin(0.01 * static_cast<double>(i)));
    out = in;
    lim.process(out.data(), 4800);
    EXPECT_EQ(out, in);
    EXPECT_DOUBLE_EQ(lim.gain(), 1.0);
}
}  // namespace
