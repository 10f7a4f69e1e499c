#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "assetgen/MusicComposer.hpp"
#include "assetgen/SfxPainter.hpp"
#include "assetgen/WavFile.hpp"

namespace {
struct Stats {
    double peak = 0.0;       // 0..1
    double loudest = 0.0;    // RMS of the loudest 30 ms, 0..1
    int full_scale = 0;      // samples pinned at the rails
    double seam = 0.0;       // jump from the last sample to the first
    double mean_step = 0.0;  // average jump between neighbouring samples
};

Stats measure(const std::vector<int16_t>& s, int rate) {
    Stats st;
    size_t w = static_cast<size_t>(rate * 0.03);
    double sum = 0.0, best = 0.0, steps = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        double x = s[i] / 32768.0;
        st.peak = std::max(st.peak, std::fabs(x));
        if (s[i] >= 32767 || s[i] <= -32767) ++st.full_scale;
        sum += x * x;
        if (i >= w) sum -= (s[i - w] / 32768.0) * (s[i - w] / 32768.0);
        best = std::max(best, sum);
        if (i > 0) steps += std::fabs(static_cast<double>(s[i]) - s[i - 1]);
    }
    st.loudest = std::sqrt(std::max(0.0, best) / static_cast<double>(std::min(w, s.size())));
    if (s.size() > 1) {
        st.mean_step = steps / static_cast<double>(s.size() - 1);
        st.seam = std::fabs(static_cast<double>(s.front()) - s.back());
    }
    return st;
}

std::string temp_dir(const char* tag) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("bm_audio_") + tag + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

class GeneratedAudio : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _dir = new std::string(temp_dir("assets"));
        _painted = SfxPainter::paint(*_dir) && MusicComposer::paint(*_dir);
    }
    static void TearDownTestSuite() {
        std::filesystem::remove_all(*_dir);
        delete _dir;
    }
    static bool load(const std::string& rel, std::vector<int16_t>& samples, int& rate) {
        return WavFile::read(*_dir + "/assets/audio/" + rel, samples, rate);
    }
    static std::string* _dir;
    static bool _painted;
};
std::string* GeneratedAudio::_dir = nullptr;
bool GeneratedAudio::_painted = false;

const char* const GAME_SOUNDS[] = {
    "block", "boss_down", "bow", "buy", "cannon", "charge", "coin", "combo", "death", "door", "enemy_die", "explode",
    "fire", "heal", "hit", "holy", "hurt", "ice", "jump", "key", "land", "level_up", "no_stamina", "parry",
    "pickup", "potion", "shoot", "slam", "special", "step", "swing", "swing_heavy", "ui_back", "ui_move", "ui_ok"};
const char* const GAME_TRACKS[] = {"title", "mercador", "chefe", "floresta", "acampamento", "esgoto", "cripta", "abismo", "castelo"};
}

TEST_F(GeneratedAudio, EverySoundIsAShortAudibleUnclippedMonoFile) {
    ASSERT_TRUE(_painted);
    double quietest = 1.0, loudest = 0.0;
    for (const char* name : GAME_SOUNDS) {
        SCOPED_TRACE(name);
        std::vector<int16_t> s;
        int rate = 0;
        ASSERT_TRUE(load(std::string("sfx/") + name + ".wav", s, rate));
        EXPECT_EQ(rate, 22050);
        double seconds = static_cast<double>(s.size()) / rate;
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 2.0);
        Stats st = measure(s, rate);
        EXPECT_GT(st.peak, 0.1);
        EXPECT_LE(st.full_scale, 3);
        quietest = std::min(quietest, st.loudest);
        loudest = std::max(loudest, st.loudest);
    }
    // No sound stands far above the rest (the softest are the constant ones: steps, menu ticks).
    EXPECT_LT(20.0 * std::log10(loudest / quietest), 8.0);
}

TEST_F(GeneratedAudio, EveryTrackLoopsWithoutASeamAndWithoutClipping) {
    ASSERT_TRUE(_painted);
    for (const char* name : GAME_TRACKS) {
        SCOPED_TRACE(name);
        std::vector<int16_t> s;
        int rate = 0;
        ASSERT_TRUE(load(std::string("music/") + name + ".wav", s, rate));
        EXPECT_EQ(rate, 22050);
        double seconds = static_cast<double>(s.size()) / rate;
        EXPECT_GE(seconds, 30.0);
        EXPECT_LE(seconds, 90.0);
        Stats st = measure(s, rate);
        EXPECT_GT(st.peak, 0.2);
        EXPECT_LE(st.full_scale, 3);
        // Round the loop the waveform carries on like anywhere else in the track.
        EXPECT_LT(st.seam, 4.0 * st.mean_step + 64.0);
    }
}

TEST_F(GeneratedAudio, PainterNamesCoverEveryNameTheGamePlays) {
    for (const char* name : GAME_SOUNDS) EXPECT_NE(std::find(SfxPainter::names().begin(), SfxPainter::names().end(), name), SfxPainter::names().end()) << name;
    for (const char* name : GAME_TRACKS) EXPECT_NE(std::find(MusicComposer::tracks().begin(), MusicComposer::tracks().end(), name), MusicComposer::tracks().end()) << name;
}

TEST(WavFile, RoundTripsSamplesAndRefusesBrokenFiles) {
    std::vector<float> in = {0.0f, 0.5f, -0.5f, 1.5f, -1.5f};
    std::string bytes = WavFile::encode(in, 22050);
    std::vector<int16_t> out;
    int rate = 0;
    ASSERT_TRUE(WavFile::decode(bytes, out, rate));
    EXPECT_EQ(rate, 22050);
    ASSERT_EQ(out.size(), in.size());
    EXPECT_EQ(out[1], 16384);
    EXPECT_EQ(out[3], 32767);   // clamped, never wrapped round
    EXPECT_EQ(out[4], -32767);

    std::string truncated = bytes.substr(0, 50);
    std::string not_riff = "RIFX" + bytes.substr(4);
    std::string huge_chunk = bytes;
    huge_chunk[16] = '\xff';
    huge_chunk[17] = '\xff';
    huge_chunk[18] = '\xff';
    huge_chunk[19] = '\x7f';
    for (const std::string& bad : {std::string(), truncated, not_riff, huge_chunk, std::string("RIFF")}) {
        EXPECT_FALSE(WavFile::decode(bad, out, rate));
    }
}
