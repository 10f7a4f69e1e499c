/*
 * Tests the sound service against a real Mixer but without an audio device. A fixture points the
 * asset root at a temporary folder holding two short WAV tracks, sets a hand-driven millisecond
 * clock and registers four in-memory beeps. Two kinds of time then matter: advancing `now` moves
 * the repeat guard on effects, while rendering through the mixer moves fades and ends voices.
 * Effects are judged by the voice number that play returns, music by stream numbers and their
 * levels in dB. One test at the end of the music group leaves the fixture out and reads the real
 * assets.
 */
#include <gtest/gtest.h>

#include "support/TempDir.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.hpp"
#include "engine/audio/OggStream.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Paths.hpp"
#include "game/services/Audio.hpp"
#include "game/services/GameState.hpp"

namespace {
// Half a second gives 0.5 * 22050 = 11025 samples, all at 0.25. The sound lives in memory, so
// effect tests need no file.
std::shared_ptr<const Sound> beep(double seconds = 0.5) {
    auto s = std::make_shared<Sound>();
    s->rate = 22050;
    s->channels = 1;
    s->samples.assign(static_cast<size_t>(seconds * s->rate), 0.25f);
    return s;
}

// A tiny 16-bit mono WAV file of a quiet tone.
std::string wav_bytes(double seconds) {
    // Both helpers push the low byte first, since WAV numbers are little-endian, whatever the byte
    // order of the machine.
    auto u32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [](std::string& s, uint16_t v) {
        s.push_back(static_cast<char>(v));
        s.push_back(static_cast<char>(v >> 8));
    };
    // One second makes n = 22050 samples and 44100 data bytes. The RIFF size leaves out its own
    // first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the data header make 36, so the
    // field holds 44136.
    uint32_t n = static_cast<uint32_t>(seconds * 22050);
    std::string s = "RIFF";
    u32(s, 36 + n * 2);
    s += "WAVEfmt ";
    u32(s, 16);
    u16(s, 1);
    u16(s, 1);
    u32(s, 22050);
    // Bytes per second: 22050 samples of 2 bytes each.
    u32(s, 44100);
    u16(s, 2);
    u16(s, 16);
    s += "data";
    u32(s, n * 2);
    // The double goes through int16_t first because converting a negative double straight to an
    // unsigned type is undefined.
    for (uint32_t i = 0; i < n; ++i) u16(s, static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(i * 0.1))));
    return s;
}

// Creates the parent folders first, since fopen does not. Returns true only if every byte was
// written and the close succeeded.
bool write_file(const std::string& path, const std::string& bytes) {
    if (!Files::make_dirs(Files::dirname(path))) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands on the left of && so that the file is closed even after a short write.
    return std::fclose(f) == 0 && ok;
}

class AudioTest : public ::testing::Test {
protected:
    TempDir _folder{"audio"};
    void SetUp() override {
        ASSERT_TRUE(_folder.ok());
        dir = _folder.path();
        // The asset root is shared by the whole process, so it is remembered here and put back in
        // TearDown. Otherwise later tests would look for assets in a deleted folder.
        _old_root = Paths::asset_root();
        Paths::set_asset_root(dir);
        for (const char* track : {"title", "mercador"})
            ASSERT_TRUE(write_file(dir + "/assets/audio/music/" + track + ".wav", wav_bytes(1.0)));
        // Time stands still unless a test adds to `now`, which makes the 30 ms guard exact and
        // independent of the machine's speed.
        audio.set_clock([this] { return now; });
        for (const char* name : {"coin", "key", "ui_ok", "level_up"}) audio.set_sound(name, beep());
    }
    void TearDown() override {
        Paths::set_asset_root(_old_root);
    }
    // Runs the mixer by hand, as the device would.
    void mix(double seconds) {
        // Each block is written over the start of the same stereo buffer, since only the mixer's
        // state matters here, not the samples. The last block is cut to what is left: 1000 frames
        // are rendered as 512 and then 488.
        int frames = static_cast<int>(seconds * mixer.rate());
        std::vector<float> buf(static_cast<size_t>(frames) * 2);
        for (int done = 0; done < frames; done += 512) mixer.render(buf.data(), std::min(512, frames - done));
    }

    // Must stay above `audio`, which is built from it: members are constructed in the order they
    // are declared.
    Mixer mixer{Audio::VOICES};
    Audio audio{mixer, true};
    int64_t now = 1000;
    std::string dir;
    std::string _old_root;
};
}

// The clock reads 1000, 1020 and 1030. The refused play at 1020 must not restart the guard, or the
// one at 1030 would be only 10 ms old and refused too. Exactly 30 ms is already enough.
TEST_F(AudioTest, TheSameSoundWithin30msPlaysOnceWhileOtherSoundsStillPlay) {
    EXPECT_GE(audio.play("coin"), 0);
    now += 20;
    EXPECT_EQ(audio.play("coin"), -1);
    EXPECT_GE(audio.play("key"), 0);
    now += 10;  // 30 ms after the first coin
    EXPECT_GE(audio.play("coin"), 0);
}

// Each sound gets its own name because the clock does not move and the repeat guard would refuse a
// second play. Nothing is rendered either, so no beep ends and the extra sound has to take over
// voice 0 while it is still busy.
TEST_F(AudioTest, VoicesAreUsedInTurnAndTheThirteenthSoundReusesTheFirst) {
    std::vector<int> used;
    for (int i = 0; i < Audio::VOICES + 1; ++i) {
        std::string name = "s" + std::to_string(i);
        audio.set_sound(name, beep());
        used.push_back(audio.play(name));
    }
    for (int i = 0; i < Audio::VOICES; ++i) EXPECT_EQ(used[static_cast<size_t>(i)], i);
    EXPECT_EQ(used.back(), 0);
    for (int v = 0; v < Audio::VOICES; ++v) EXPECT_TRUE(mixer.voice_playing(v));
}

TEST_F(AudioTest, SilentCasesPlayNothing) {
    struct Case {
        const char* what;
        double volume;
        double factor;
        const char* name;
    };
    const Case cases[] = {
        {"effect volume 0, even with a factor above 1", 0.0, 2.0, "coin"},
        {"negative effect volume", -0.5, 1.0, "coin"},
        {"a sound whose file is missing", 0.8, 1.0, "explode"},
        {"an unknown name", 0.8, 1.0, "no_such_sound"},
    };
    for (const Case& c : cases) {
        audio.volume = c.volume;
        EXPECT_EQ(audio.play(c.name, 1.0, c.factor), -1) << c.what;
        // Moves past the repeat guard, so that a refusal can only come from the case itself.
        now += 100;
    }
    // Shares the mixer but is built with false. It has a valid sound and a track that exists, so
    // the refusals come from that flag alone.
    Audio headless(mixer, false);
    headless.set_sound("coin", beep());
    EXPECT_EQ(headless.play("coin"), -1) << "no display";
    headless.play_music("title");
    EXPECT_EQ(headless.music_stream(), -1) << "no music without a display";
}

TEST_F(AudioTest, UiIsPlayedAsUiOk) {
    EXPECT_GE(audio.play("ui"), 0);
    EXPECT_EQ(audio.play("ui_ok"), -1) << "the alias shares the sound's repeat guard";
    audio.set_sound("ui_ok", nullptr);
    // With the guard expired, the -1 shows that "ui" has no sound of its own and falls silent
    // together with "ui_ok".
    now += 100;
    EXPECT_EQ(audio.play("ui"), -1);
}

TEST_F(AudioTest, LevelUpPlaysOnTheRunsLevelUpEvent) {
    GameState state;
    // The first service may be null; the level-up sound needs only the game state. As the first
    // sound played, it lands on voice 0.
    audio.connect_services(nullptr, &state);
    EXPECT_FALSE(mixer.voice_playing(0));
    state.leveled_up.emit(2);
    EXPECT_TRUE(mixer.voice_playing(0));
}

TEST_F(AudioTest, ChangingToTheSameTrackDoesNotRestartIt) {
    audio.play_music("title");
    int stream = audio.music_stream();
    ASSERT_GE(stream, 0);
    // 0.7 s outlasts the fade-in, so the level has settled at the default volume. A restart would
    // show up as a new stream, a fading stream or a level back at the fade floor.
    mix(0.7);
    double level = mixer.music_level_db(stream);
    EXPECT_NEAR(level, Audio::volume_db(Audio::DEFAULT_MUSIC_VOLUME), 0.01);
    audio.play_music("title");
    EXPECT_EQ(audio.music_stream(), stream);
    EXPECT_EQ(audio.fading_stream(), -1);
    EXPECT_DOUBLE_EQ(mixer.music_level_db(stream), level);
}

TEST_F(AudioTest, ANewTrackCrossFadesFromAndToMinus40dB) {
    audio.play_music("title");
    int first = audio.music_stream();
    EXPECT_DOUBLE_EQ(mixer.music_level_db(first), Audio::FADE_FLOOR_DB);
    mix(0.7);
    audio.play_music("mercador");
    int second = audio.music_stream();
    EXPECT_NE(second, first);
    EXPECT_EQ(audio.fading_stream(), first);
    EXPECT_DOUBLE_EQ(mixer.music_level_db(second), Audio::FADE_FLOOR_DB);
    // Part of the way through the fade both streams are on the move: the new one is over 5 dB
    // above the floor and the old one over 5 dB below full volume. The further 0.4 s completes it,
    // and the old stream must then have stopped, not just gone quiet.
    mix(0.3);
    EXPECT_GT(mixer.music_level_db(second), Audio::FADE_FLOOR_DB + 5);
    EXPECT_LT(mixer.music_level_db(first), Audio::volume_db(Audio::DEFAULT_MUSIC_VOLUME) - 5);
    mix(0.4);
    EXPECT_FALSE(mixer.music_playing(first));
    EXPECT_NEAR(mixer.music_level_db(second), Audio::volume_db(Audio::DEFAULT_MUSIC_VOLUME), 0.01);

    // An empty name is a change of track like any other: no stream is current and the old one is
    // handed over to fade out.
    audio.play_music("");  // the hero died: silence
    EXPECT_EQ(audio.music_stream(), -1);
    EXPECT_EQ(audio.fading_stream(), second);
    mix(0.7);
    EXPECT_FALSE(mixer.music_playing(second));
}

TEST_F(AudioTest, AMissingTrackIsSilenceAndTheOldOneStillFadesOut) {
    audio.play_music("title");
    int first = audio.music_stream();
    mix(0.7);
    audio.play_music("floresta");
    // The wanted name is kept even though nothing could be opened, which lets a track that arrives
    // later be matched against it.
    EXPECT_EQ(audio.track(), "floresta");
    EXPECT_EQ(audio.music_stream(), -1);
    mix(0.7);
    EXPECT_FALSE(mixer.music_playing(first));
}

TEST_F(AudioTest, MusicVolumeChangesApplyToThePlayingTrackAtOnce) {
    audio.play_music("title");
    mix(0.7);
    // Set after the fade has ended and read without rendering, so the new level must apply
    // directly: 20 * log10(0.3) is about -10.46 dB. For 0 the logarithm would be minus infinity,
    // hence the fixed -80 dB.
    audio.set_music_volume(0.3);
    EXPECT_NEAR(mixer.music_level_db(audio.music_stream()), 20 * std::log10(0.3), 1e-9);
    audio.set_music_volume(0.0);
    EXPECT_NEAR(mixer.music_level_db(audio.music_stream()), -80.0, 1e-9);
    EXPECT_DOUBLE_EQ(Audio::volume_db(0.0), -80.0);
}

// The generated files, read by the engine's own WAV reader exactly as the game reads them.
TEST(AudioAssets, EverySoundAndTrackOfTheBuildLoads) {
    // Uses no fixture on purpose: AudioTest would redirect the asset root to its temporary folder,
    // and this test must find the built assets.
    Mixer mixer;
    Audio audio(mixer, true);
    audio.load_sounds();
    for (const std::string& name : Audio::SOUNDS) EXPECT_TRUE(audio.has_sound(name)) << name;
    for (const char* track : {"title", "mercador", "chefe", "floresta", "acampamento", "esgoto", "cripta", "abismo", "castelo"}) {
        // Tracks are streamed: what the game opens is the Ogg Vorbis file.
        auto music = OggStream::open_file_if_present(Paths::asset(std::string("assets/audio/music/") + track + ".ogg"));
        ASSERT_NE(music, nullptr) << track;
        double seconds = static_cast<double>(music->frames()) / music->rate();
        EXPECT_GE(seconds, 30.0) << track;
        EXPECT_LE(seconds, 90.0) << track;
    }
}

TEST_F(AudioTest, EachEffectGetsASlightlyDifferentPitch) {
    // A sound played at pitch p lasts its length divided by p: time it through the mixer.
    audio.set_sound("tick", beep(0.05));
    // Start values outside the possible range, so the first measurement replaces both.
    double lowest = 9, highest = 0;
    std::vector<float> buf(2 * 64);
    for (int i = 0; i < 24; ++i) {
        now += 100;
        int v = audio.play("tick", 2.0);
        ASSERT_GE(v, 0);
        int frames = 0;
        // Rendering one frame at a time counts the exact length. The limit of one second of frames
        // keeps a voice that does not end from hanging the test.
        while (mixer.voice_playing(v) && frames < mixer.rate()) {
            mixer.render(buf.data(), 1);
            ++frames;
        }
        // At pitch 2 the 0.05 s beep lasts 0.025 s, so dividing its normal frame count by the
        // counted frames gives 2 again.
        double pitch = 0.05 * mixer.rate() / frames;
        lowest = std::min(lowest, pitch);
        highest = std::max(highest, pitch);
    }
    // The variation is at most 5 % either way, so pitch 2 lies between 1.9 and 2.1. The extra 0.01
    // allows for lengths rounded to whole frames.
    EXPECT_GE(lowest, 2.0 * 0.95 - 0.01);
    EXPECT_LE(highest, 2.0 * 1.05 + 0.01);
    EXPECT_GT(highest - lowest, 0.02) << "the pitch varies from one play to the next";
}

// After the first frame Main loads the sounds a few at a time, the menu's first.
TEST_F(AudioTest, SoundsLoadAFewAtATimeMenuSoundsFirst) {
    for (const char* name : {"coin", "ui_back", "ui_move"})
        ASSERT_TRUE(write_file(dir + "/assets/audio/sfx/" + name + ".wav", wav_bytes(0.1)));
    Audio fresh(mixer, true);
    EXPECT_FALSE(fresh.has_sound("ui_back"));
    EXPECT_TRUE(fresh.load_some(2));
    EXPECT_TRUE(fresh.has_sound("ui_back"));
    EXPECT_TRUE(fresh.has_sound("ui_move")) << "the menu's sounds come first";
    EXPECT_FALSE(fresh.has_sound("coin"));
    // load_some returns true while there is more to load, so the empty loop runs until the list is
    // done. A missing file must not keep it returning true.
    while (fresh.load_some(4)) {
    }
    EXPECT_TRUE(fresh.has_sound("coin"));
    EXPECT_FALSE(fresh.has_sound("key")) << "a missing file is skipped";
    Audio headless(mixer, false);
    EXPECT_FALSE(headless.load_some(100));
    EXPECT_FALSE(headless.has_sound("coin")) << "nothing is loaded where nothing is ever played";
}

TEST_F(AudioTest, AMissingTrackIsFetchedOnceAndStartsWhenItArrivesIfStillWanted) {
    std::vector<std::string> asked;
    std::vector<std::function<void(bool)>> pending;
    // The fake download only records the path and keeps the callback, so the test decides when,
    // and with what result, each request ends.
    audio.set_fetch([&](const std::string& path, std::function<void(bool)> done) {
        asked.push_back(path);
        pending.push_back(std::move(done));
    });
    std::string floresta = dir + "/assets/audio/music/floresta";
    audio.play_music("floresta");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], Paths::asset("assets/audio/music/floresta.ogg"));
    EXPECT_EQ(audio.music_stream(), -1);
    // Away and back while it is on its way: still one request.
    audio.play_music("title");
    audio.play_music("floresta");
    EXPECT_EQ(asked.size(), 1u);

    // It arrives while wanted: it starts.
    ASSERT_TRUE(write_file(floresta + ".wav", wav_bytes(1.0)));
    // The file has to be on disk before the callback reports success, because that call makes the
    // service open it. A WAV will do even though the Ogg path was asked for.
    pending[0](true);
    EXPECT_GE(audio.music_stream(), 0);
    EXPECT_TRUE(mixer.music_playing(audio.music_stream()));
}

TEST_F(AudioTest, AFetchedTrackNoLongerWantedStaysSilentAndAFailedOneIsAskedForAgain) {
    std::vector<std::function<void(bool)>> pending;
    audio.set_fetch([&](const std::string&, std::function<void(bool)> done) { pending.push_back(std::move(done)); });
    audio.play_music("floresta");
    audio.play_music("title");
    int title = audio.music_stream();
    ASSERT_TRUE(write_file(dir + "/assets/audio/music/floresta.wav", wav_bytes(1.0)));
    // The file is there and the fetch succeeded, yet "title" must go on in the same stream:
    // success starts a track only if it is still the wanted one.
    pending[0](true);
    EXPECT_EQ(audio.track(), "title");
    EXPECT_EQ(audio.music_stream(), title) << "a track that came late replaced the one wanted";

    audio.play_music("castelo");
    ASSERT_EQ(pending.size(), 2u);
    pending[1](false);  // offline
    EXPECT_EQ(audio.music_stream(), -1);
    audio.play_music("title");
    // "title" exists on disk and needs no request, so the three are one for floresta and two for
    // castelo. A failure must clear the mark that a request is under way, or the track could not
    // be asked for again.
    audio.play_music("castelo");
    EXPECT_EQ(pending.size(), 3u) << "a failed track is asked for again the next time it is wanted";
}
