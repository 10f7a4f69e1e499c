/*
 * Converts between float samples and 16-bit PCM WAV bytes held in a string. Encoding emits a fixed
 * 44-byte header followed by the samples, while decoding walks the chunks in whatever order they
 * come and stops at the first data chunk. Both go through the little-endian helpers, so the host's
 * byte order doesn't matter.
 */
#include "assetgen/WavFile.hpp"

#include <cmath>
#include <cstring>

#include "engine/io/Files.hpp"

namespace {
void put_u32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put_u16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}
// The caller must make sure four bytes exist at the offset. The uint8_t cast stops bytes of 0x80
// and above from sign-extending into the higher bits.
uint32_t get_u32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
    return v;
}
uint16_t get_u16(const std::string& s, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}
}

std::string WavFile::encode(const std::vector<float>& samples, int rate) {
    uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + data_bytes);
    out += "RIFF";
    // Counts everything after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header,
    // then the samples. Three samples give 36 + 6 = 42, in a 50-byte file.
    put_u32(out, 36 + data_bytes);
    out += "WAVEfmt ";
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, 1);  // mono
    put_u32(out, static_cast<uint32_t>(rate));
    put_u32(out, static_cast<uint32_t>(rate) * 2);
    put_u16(out, 2);
    put_u16(out, 16);
    out += "data";
    put_u32(out, data_bytes);
    for (float f : samples) {
        // NaN would slip through both clamps below, so it becomes silence; infinities do too,
        // rather than full scale.
        double v = std::isfinite(f) ? f : 0.0;
        if (v > 1.0) v = 1.0;
        if (v < -1.0) v = -1.0;
        // Scaling by 32767 keeps both ends within int16_t: -1.0 gives -32767, and 0.5 rounds to
        // 16384.
        long q = std::lround(v * 32767.0);
        put_u16(out, static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    return out;
}

bool WavFile::write(const std::string& path, const std::vector<float>& samples, int rate) {
    return Files::write_atomic(path, encode(samples, rate));
}

// On failure samples is left empty, but rate may already have been changed.
bool WavFile::decode(const std::string& b, std::vector<int16_t>& samples, int& rate) {
    samples.clear();
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
    int channels = 0, bits = 0, format = 0;
    rate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string id = b.substr(at, 4);
        uint32_t size = get_u32(b, at + 4);
        size_t body = at + 8;
        // The loop condition keeps body within the string, so this subtraction can't wrap.
        if (size > b.size() - body) return false;
        if (id == "fmt " && size >= 16) {
            format = get_u16(b, body);
            channels = get_u16(b, body + 2);
            rate = static_cast<int>(get_u32(b, body + 4));
            bits = get_u16(b, body + 14);
        } else if (id == "data") {
            // A data chunk ahead of fmt fails here, since format is still 0.
            if (format != 1 || bits != 16 || channels < 1 || channels > 2 || rate <= 0) return false;
            // A trailing partial frame is dropped: 10 stereo bytes give 2 frames.
            size_t frames = size / (2u * static_cast<size_t>(channels));
            samples.resize(frames);
            for (size_t i = 0; i < frames; ++i) {
                int sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<int16_t>(get_u16(b, body + (i * static_cast<size_t>(channels) + static_cast<size_t>(c)) * 2));
                samples[i] = static_cast<int16_t>(sum / channels);
            }
            return true;
        }
        // Odd-sized chunks are followed by a pad byte, so a size of 5 advances 6.
        at = body + size + (size & 1u);
    }
    return false;
}

bool WavFile::read(const std::string& path, std::vector<int16_t>& samples, int& rate) {
    std::string bytes;
    if (!Files::read_text(path, bytes)) return false;
    return decode(bytes, samples, rate);
}
