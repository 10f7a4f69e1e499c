/*
 * Tests Ogg Vorbis decoding on sound files taken from the build directory, so the assets must be
 * built before these tests run. It checks that streams open with the expected format, that
 * streaming and whole decoding give the same sound through two separate mixers, and that broken
 * data is refused. The last test writes files to a temporary directory to see which of two formats
 * the loader picks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/Mixer.hpp"
#include "engine/audio/OggStream.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"

// The game's own Ogg Vorbis files, as the build writes them.
namespace {
std::string built(const std::string& rel) {
    std::string path = BM_BINARY_DIR;
    path.append("/assets/audio/").append(rel);
    return path;
}

std::string read(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(Files::read_text(path, bytes)) << path;
    return bytes;
}

// Mixes by hand in blocks of at most 1024 frames, the last one shorter: 2500 frames become 1024,
// 1024 and 452. Samples are interleaved stereo, hence the factor 2 in size and offset.
std::vector<float> render(Mixer& m, int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames));
    for (int done = 0; done < frames; done += 1024)
        m.render(out.data() + 2 * static_cast<size_t>(done), std::min(1024, frames - done));
    return out;
}
}  // namespace

TEST(OggStream, ATrackAndASoundOfTheBuildOpen) {
    auto sound = OggStream::open_file_if_present(built("sfx/heal.ogg"));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->rate(), 44100);
    auto s = OggStream::open_file_if_present(built("music/title.ogg"));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->rate() == 44100 || s->rate() == 22050) << s->rate();
    EXPECT_EQ(s->channels(), 1);
    double seconds = static_cast<double>(s->frames()) / s->rate();
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 90.0);
    EXPECT_EQ(OggStream::open_file_if_present(built("music/no_such_track.ogg")), nullptr);
}

// Decoded as it plays or all at once, a looping sound sounds the same, round its seam too.
TEST(OggStream, StreamedPlaysAsDecodedWholeRoundTheLoop) {
    std::string bytes = read(built("sfx/heal.ogg"));
    auto whole = Sound::parse_ogg(bytes, "heal");
    ASSERT_NE(whole, nullptr);
    Mixer a, b;
    a.play_music(whole, 0.0, true);
    b.play_music_stream(OggStream::open(bytes, "heal"), 0.0, true);
    // Two and a half lengths of the sound, counted in output frames, cross the loop seam twice.
    int frames = static_cast<int>(2.5 * whole->seconds() * Mixer::DEFAULT_RATE);
    std::vector<float> x = render(a, frames), y = render(b, frames);
    double worst = 0.0, loudest = 0.0;
    // From the 16th frame on: before that the decoded loop already hears its own end.
    for (size_t i = 32; i < x.size(); ++i) {
        worst = std::max(worst, static_cast<double>(std::fabs(x[i] - y[i])));
        loudest = std::max(loudest, static_cast<double>(std::fabs(x[i])));
    }
    // Two silent outputs would agree as well, so the sound must be heard for the comparison to
    // mean anything.
    EXPECT_GT(loudest, 0.1);
    EXPECT_LT(worst, 1e-4);
}

TEST(OggStream, BrokenFilesGiveNothingAndTheWavBesideThemIsTaken) {
    std::string bytes = read(built("sfx/heal.ogg"));
    log_capture_begin();
    EXPECT_EQ(OggStream::open("not a vorbis file", "junk"), nullptr);
    // Forty bytes end inside the first Ogg page, before the Vorbis headers are complete.
    EXPECT_EQ(OggStream::open(bytes.substr(0, 40), "cut"), nullptr);
    EXPECT_EQ(Sound::parse_ogg("", "empty"), nullptr);
    // One message for each of the three failures above.
    EXPECT_EQ(log_capture_end().size(), 3u);

    // The process id keeps test runs at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("bm_ogg_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string base = (dir / "boom").string();
    ASSERT_TRUE(Files::write_atomic(base + ".wav", read(built("sfx/step.wav"))));
    ASSERT_TRUE(Files::write_atomic(base + ".ogg", bytes));
    auto s = Sound::load_if_present(base);
    ASSERT_NE(s, nullptr);
    // The length tells which file was loaded, since both share the base name and differ only in
    // extension.
    EXPECT_NEAR(s->seconds(), Sound::parse_ogg(bytes, "heal")->seconds(), 1e-9) << "the Ogg file comes first";
    ASSERT_TRUE(Files::write_atomic(base + ".ogg", "garbage"));
    log_capture_begin();
    // The WAV file is still there, so the loader has something to fall back on.
    s = Sound::load_if_present(base);
    log_capture_end();
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->seconds(), Sound::load_wav(built("sfx/step.wav"))->seconds(), 1e-9) << "a broken one gives way";
    EXPECT_EQ(Sound::load_if_present((dir / "none").string()), nullptr);
    std::filesystem::remove_all(dir);
}
