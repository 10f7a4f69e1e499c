/*
 * Turns WAV or Ogg Vorbis bytes into float samples held in memory. A WAV is walked chunk by chunk
 * to find its format and data, then converted sample by sample; an Ogg goes through a temporary
 * OggStream that is read to its end. The loaders by path only fetch the bytes and hand them to
 * these parsers, with the path as the label for warnings. Failure comes back as null.
 */
#include "engine/audio/Sound.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/audio/OggStream.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"

namespace {
// The top byte is made unsigned before the shift, because a byte of 128 or more shifted by 24
// would not fit a signed int.
uint32_t u32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::shared_ptr<const Sound> fail(const std::string& label, const char* why) {
    log_warning("sound %s unreadable: %s", label.c_str(), why);
    return nullptr;
}
}  // namespace

std::shared_ptr<const Sound> Sound::parse_wav(const std::string& bytes, const std::string& label) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t n = bytes.size();
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return fail(label, "not a WAV file");
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const unsigned char* data = nullptr;
    size_t data_size = 0;
    size_t at = 12;
    // Eight bytes must remain for the chunk's name and size, which also keeps n - body from
    // wrapping below zero.
    while (at + 8 <= n) {
        const unsigned char* chunk = b + at;
        size_t size = u32(chunk + 4);
        size_t body = at + 8;
        size_t avail = n - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) return fail(label, "short format chunk");
            format = u16(b + body);
            channels = u16(b + body + 2);
            rate = u32(b + body + 4);
            bits = u16(b + body + 14);
            // WAVE_FORMAT_EXTENSIBLE keeps the real format in the first two bytes of its GUID.
            if (format == 0xFFFE && size >= 26 && avail >= 26) format = u16(b + body + 24);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = b + body;
            data_size = size < avail ? size : avail;  // a cut-off file plays what it has
        }
        // A chunk that claims more than is left must be the last, so the walk ends here and keeps
        // what it has found.
        if (size > avail) break;
        // RIFF chunks are padded to an even length: a body at 20 with size 5 puts the next chunk
        // at 26.
        at = body + size + (size & 1);
    }
    // Zero channels stands for a format chunk never seen, and refusing it here also keeps
    // frame_bytes below from being zero.
    if (!channels) return fail(label, "no format chunk");
    if (!data) return fail(label, "no data chunk");
    if (rate == 0 || rate > 384000) return fail(label, "bad sample rate");
    bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == 3 && bits == 32;
    if (!pcm && !flt) return fail(label, "unsupported sample format");
    size_t bytes_per = static_cast<size_t>(bits / 8);
    size_t frame_bytes = bytes_per * static_cast<size_t>(channels);
    // A partial frame at the end is dropped: 16-bit stereo has 4 bytes a frame, so 103 bytes give
    // 25 frames.
    size_t frames = data_size / frame_bytes;
    int keep = channels >= 2 ? 2 : 1;

    auto s = std::make_shared<Sound>();
    s->rate = static_cast<int>(rate);
    s->channels = keep;
    s->samples.resize(frames * static_cast<size_t>(keep));
    float* out = s->samples.data();
    for (size_t f = 0; f < frames; ++f) {
        // The pointer is set afresh for each frame, which is how channels past the second are
        // skipped.
        const unsigned char* p = data + f * frame_bytes;
        for (int c = 0; c < keep; ++c, p += bytes_per) {
            float v;
            if (flt) {
                std::memcpy(&v, p, 4);
                if (!(v >= -1.0f && v <= 1.0f)) v = v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);  // NaN reads as 0
            } else if (bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128, so 0 gives −1 and 255 gives
                // about 0.992.
                v = (static_cast<int>(p[0]) - 128) / 128.0f;
            } else if (bits == 16) {
                v = static_cast<int16_t>(u16(p)) / 32768.0f;
            } else if (bits == 24) {
                // The three bytes go into the top of the word and are shifted back down to carry
                // the sign: bytes 00 00 80 become −8388608, which reads as −1.
                int32_t x = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24)) >> 8;
                v = x / 8388608.0f;
            } else {
                v = static_cast<float>(static_cast<int32_t>(u32(p)) / 2147483648.0);
            }
            *out++ = v;
        }
    }
    return s;
}

std::shared_ptr<const Sound> Sound::load_wav(const std::string& path) {
    std::string bytes;
    if (!Files::read_text(path, bytes)) return fail(path, "cannot be read");
    return parse_wav(bytes, path);
}

std::shared_ptr<const Sound> Sound::load_wav_if_present(const std::string& path) {
    // Checked first because load_wav would log a warning for an absent file.
    if (!Files::exists(path)) return nullptr;
    return load_wav(path);
}

std::shared_ptr<const Sound> Sound::parse_ogg(std::string bytes, const std::string& label) {
    std::unique_ptr<OggStream> stream = OggStream::open(std::move(bytes), label);
    if (!stream) return nullptr;
    auto s = std::make_shared<Sound>();
    s->rate = stream->rate();
    s->channels = stream->channels();
    // The reported length only sizes the buffer; the count really decoded trims it below, so a
    // stream that ends early leaves no false silence at its tail.
    long frames = std::max(0L, stream->frames());
    s->samples.resize(static_cast<size_t>(frames) * s->channels);
    int got = frames > 0 ? stream->read(s->samples.data(), static_cast<int>(frames)) : 0;
    s->samples.resize(static_cast<size_t>(got) * s->channels);
    if (got <= 0) return fail(label, "no samples");
    return s;
}

std::shared_ptr<const Sound> Sound::load_if_present(const std::string& base) {
    std::string ogg = base + ".ogg";
    if (Files::exists(ogg)) {
        std::string bytes;
        std::shared_ptr<const Sound> s;
        // parse_ogg logs its own failures, so fail is called only for the unread file, for its
        // warning alone.
        if (Files::read_text(ogg, bytes)) s = parse_ogg(std::move(bytes), ogg);
        else fail(ogg, "cannot be read");
        if (s) return s;  // a broken file falls back to a WAV beside it, if any
    }
    return load_wav_if_present(base + ".wav");
}
