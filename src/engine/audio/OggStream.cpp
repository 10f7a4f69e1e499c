/*
 * Wraps an stb_vorbis decoder round a compressed track held in memory. The opening calls start the
 * decoder, check what it reports and copy out rate, channels and length. After that read and
 * rewind move the decoder's single position, so successive reads give one unbroken run of frames
 * until the end.
 */
#include "engine/audio/OggStream.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"

// stb_vorbis, compiled here once for the whole game.
#include <stb_vorbis.h>

std::unique_ptr<OggStream> OggStream::open(std::string bytes, const std::string& label) {
    std::unique_ptr<OggStream> s(new OggStream());
    // The decoder reads from this buffer in place rather than copying it, so the bytes are moved
    // in first and must stay unchanged until the decoder is closed.
    s->_bytes = std::move(bytes);
    int error = 0;
    s->_vorbis = s->_bytes.size() < 0x7FFFFFFF
                     ? stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(s->_bytes.data()),
                                              static_cast<int>(s->_bytes.size()), &error, nullptr)
                     : nullptr;
    if (!s->_vorbis) {
        log_warning("sound %s unreadable: not an Ogg Vorbis stream (%d)", label.c_str(), error);
        return nullptr;
    }
    stb_vorbis_info info = stb_vorbis_get_info(s->_vorbis);
    // An early return here still closes the decoder, through the destructor of s.
    if (info.sample_rate == 0 || info.sample_rate > 384000 || info.channels <= 0) {
        log_warning("sound %s unreadable: bad sample rate or channels", label.c_str());
        return nullptr;
    }
    s->_rate = static_cast<int>(info.sample_rate);
    s->_channels = std::min(info.channels, 2);
    s->_frames = static_cast<long>(stb_vorbis_stream_length_in_samples(s->_vorbis));
    return s;
}

std::unique_ptr<OggStream> OggStream::open_file_if_present(const std::string& path) {
    if (!Files::exists(path)) return nullptr;
    std::string bytes;
    if (!Files::read_text(path, bytes)) {
        log_warning("sound %s unreadable: cannot be read", path.c_str());
        return nullptr;
    }
    return open(std::move(bytes), path);
}

OggStream::~OggStream() {
    if (_vorbis) stb_vorbis_close(_vorbis);
}

int OggStream::read(float* out, int frames) {
    if (!_vorbis || frames <= 0) return 0;
    int got = 0;
    while (got < frames) {
        // The last argument counts floats, while the result counts frames: with 100 stereo frames
        // to go it passes 200 and gets at most 100 back.
        int n = stb_vorbis_get_samples_float_interleaved(_vorbis, _channels, out + static_cast<size_t>(got) * _channels,
                                                         (frames - got) * _channels);
        if (n <= 0) break;
        got += n;
    }
    // The test is negated so that NaN fails it too and becomes 0; 1.7 becomes 1.
    for (int i = 0; i < got * _channels; ++i)
        if (!(out[i] >= -1.0f && out[i] <= 1.0f)) out[i] = out[i] > 0 ? 1.0f : (out[i] < 0 ? -1.0f : 0.0f);
    return got;
}

void OggStream::rewind() {
    if (_vorbis) stb_vorbis_seek_start(_vorbis);
}
