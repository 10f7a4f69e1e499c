/*
 * Builds small WAV files in memory and checks what Sound::parse_wav makes of them. The helpers
 * write little-endian numbers and wrap raw sample bytes in the RIFF layout, so each table row can
 * state its format and the samples it expects. Broken input must give a null sound and exactly one
 * log entry, while a file that does not exist gives null and logs nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Sound.hpp"
#include "engine/core/Log.hpp"

namespace {

// Low byte first, as RIFF wants it. Masking also gives negative samples their two's complement
// bytes: -32768 becomes 00 80.
void put16(std::string& s, int v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, uint32_t v) {
    put16(s, static_cast<int>(v & 0xFFFF));
    put16(s, static_cast<int>(v >> 16));
}

// A WAV file in memory; `data` holds the raw sample bytes.
std::string wav(int format, int channels, int rate, int bits, const std::string& data, bool extra_chunk = false) {
    std::string fmt;
    put16(fmt, format);
    put16(fmt, channels);
    put32(fmt, static_cast<uint32_t>(rate));
    // Bytes per second, and below it bytes per frame: 16-bit stereo at 44100 Hz gives 176400 and
    // 4.
    put32(fmt, static_cast<uint32_t>(rate * channels * bits / 8));
    put16(fmt, channels * bits / 8);
    put16(fmt, bits);
    std::string body = "WAVE";
    // The explicit length of 8 keeps the zero bytes, at which a plain literal would end. A reader
    // that skips only the 3 bytes stated, without the padding, would miss the "fmt " chunk.
    if (extra_chunk) body += std::string("LIST") + std::string("\x03\0\0\0abc\0", 8);  // odd size, padded
    body += "fmt ";
    put32(body, static_cast<uint32_t>(fmt.size()));
    body += fmt;
    body += "data";
    put32(body, static_cast<uint32_t>(data.size()));
    body += data;
    std::string out = "RIFF";
    // The RIFF size counts what follows the size field, "WAVE" included. Two mono 16-bit samples
    // give 4 + 24 + 12 = 40.
    put32(out, static_cast<uint32_t>(body.size()));
    return out + body;
}

std::string pcm16(const std::vector<int>& v) {
    std::string s;
    for (int x : v) put16(s, x);
    return s;
}

struct WavCase {
    const char* what;
    std::string file;
    int rate, channels;
    std::vector<float> samples;
};

void PrintTo(const WavCase& c, std::ostream* os) { *os << c.what; }

class WavDecoding : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavDecoding, ReadsSamplesIntoMinusOneToOne) {
    const WavCase& c = GetParam();
    auto s = Sound::parse_wav(c.file, c.what);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rate, c.rate);
    EXPECT_EQ(s->channels, c.channels);
    // Fatal, because the loop below indexes both vectors by the expected size.
    ASSERT_EQ(s->samples.size(), c.samples.size());
    for (size_t i = 0; i < c.samples.size(); ++i) EXPECT_NEAR(s->samples[i], c.samples[i], 1e-4) << i;
}

// 8-bit samples are unsigned round 0x80, so 0xff gives (255 - 128) / 128 = 127/128 and 0 gives -1.
// The cut-off row keeps the 44 header bytes and 3 data bytes: one whole 16-bit sample, and half of
// a second that is dropped although the header still promises 4 bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, WavDecoding,
    ::testing::Values(
        WavCase{"8-bit mono", wav(1, 1, 11025, 8, std::string("\x80\xff\x00", 3)), 11025, 1, {0.0f, 127 / 128.0f, -1.0f}},
        WavCase{"16-bit stereo", wav(1, 2, 44100, 16, pcm16({16384, -32768, 0, 32767})), 44100, 2,
                {0.5f, -1.0f, 0.0f, 32767 / 32768.0f}},
        WavCase{"24-bit mono", wav(1, 1, 48000, 24, std::string("\x00\x00\x40\x00\x00\xc0", 6)), 48000, 1,
                {0.5f, -0.5f}},
        WavCase{"float mono", wav(3, 1, 22050, 32, std::string("\x00\x00\x00\x3f", 4)), 22050, 1, {0.5f}},
        WavCase{"unknown chunk before the format", wav(1, 1, 8000, 16, pcm16({-16384}), true), 8000, 1, {-0.5f}},
        WavCase{"four channels keep the first two", wav(1, 4, 8000, 16, pcm16({16384, -16384, 1, 1})), 8000, 2,
                {0.5f, -0.5f}},
        WavCase{"cut-off data plays what it has", wav(1, 1, 8000, 16, pcm16({16384, 16384})).substr(0, 44 + 3),
                8000, 1, {0.5f}}));

TEST(WavDecoding, BrokenFilesGiveNoSoundAndOneWarningEach) {
    std::vector<std::string> broken = {
        "",
        "RIFF\0\0\0\0WAVX",
        wav(1, 1, 8000, 12, pcm16({1, 2})),        // 12-bit samples
        wav(2, 1, 8000, 16, pcm16({1, 2})),        // ADPCM
        wav(1, 1, 0, 16, pcm16({1})),              // no rate
        wav(1, 0, 8000, 16, pcm16({1})),           // no channels
        std::string("RIFF\x04\0\0\0WAVE", 12),     // no chunks at all
    };
    for (const std::string& b : broken) {
        // Capturing anew for each file makes the count belong to that file alone.
        log_capture_begin();
        EXPECT_EQ(Sound::parse_wav(b, "broken.wav"), nullptr);
        EXPECT_EQ(log_capture_end().size(), 1u);
    }
    log_capture_begin();
    // A missing file is an ordinary answer here, unlike a broken one, so the log must stay empty.
    EXPECT_EQ(Sound::load_wav_if_present("/nonexistent/dir/none.wav"), nullptr);
    EXPECT_TRUE(log_capture_end().empty());
}

}  // namespace
