/*
 * Plays one sound or stream into an output buffer, adding to what is there. Starting a voice
 * resets its position, gain and ramp; each mix_into call then steps the position through the
 * source, fetches the frames round it for the Resampler and applies the gain. A decoded sound is
 * read in place or through a small gather buffer, while a stream is read through a sliding window
 * refilled from its decoder. Position, ramp and window persist between calls, so output continues
 * smoothly across buffers.
 */
#include "engine/audio/Voice.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/Resampler.hpp"

namespace {
// The floor maps to a gain of exactly 0, not 0.0001, so a fade to SILENT_DB ends in true silence;
// −20 dB gives 0.1.
double db_to_gain(double db) { return db <= Voice::SILENT_DB ? 0.0 : std::pow(10.0, db / 20.0); }
double gain_to_db(double g) { return g <= 0.0 ? Voice::SILENT_DB : std::max(Voice::SILENT_DB, 20.0 * std::log10(g)); }
}  // namespace

Voice::Voice() = default;
Voice::~Voice() = default;
Voice::Voice(Voice&&) noexcept = default;
Voice& Voice::operator=(Voice&&) noexcept = default;

void Voice::start_stream(std::unique_ptr<OggStream> stream, double gain, bool loop) {
    // Run first for its resets: it drops any old stream and, having no sound, leaves the voice
    // stopped until the last line here decides afresh.
    start(nullptr, 1.0, gain, loop);
    _stream = std::move(stream);
    _window.clear();
    // Position 0 needs frames −7 to 8, so the window begins at −7; its count of zero forces a fill
    // on the first read.
    _window_first = -Resampler::BEFORE;
    _window_count = 0;
    _decoded = 0;
    if (_stream) _stream->rewind();
    _playing = _stream && _stream->frames() > 0 && _stream->rate() > 0;
}

void Voice::start(std::shared_ptr<const Sound> sound, double pitch, double gain, bool loop) {
    _stream.reset();
    _sound = std::move(sound);
    _pos = 0.0;
    // A zero, negative or non-finite pitch becomes 1, so the position can only move forwards, as
    // the stream window requires.
    _pitch = pitch > 0.0 && std::isfinite(pitch) ? pitch : 1.0;
    _loop = loop;
    _ramp_frames_left = 0;
    _ramp_pending = false;
    _stop_after_ramp = false;
    set_gain(gain);
    _playing = _sound && _sound->frames() > 0;
}

void Voice::set_gain(double gain) {
    _gain = std::isfinite(gain) ? std::max(0.0, gain) : 0.0;
    _db = gain_to_db(_gain);
    // Setting a level directly cancels a ramp, waiting or running, along with the stop it might
    // have ended in.
    _ramp_frames_left = 0;
    _ramp_pending = false;
}

void Voice::set_level_db(double db) {
    _db = std::isfinite(db) ? std::max(SILENT_DB, db) : SILENT_DB;
    _gain = db_to_gain(_db);
    _ramp_frames_left = 0;
    _ramp_pending = false;
}

double Voice::level_db() const { return _db; }

// Until the next mix_into converts the seconds to frames, ramping() still returns false.
void Voice::ramp_db(double target_db, double seconds, bool stop_at_end) {
    _ramp_target_db = std::isfinite(target_db) ? std::max(SILENT_DB, target_db) : SILENT_DB;
    _ramp_seconds = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    _stop_after_ramp = stop_at_end;
    _ramp_pending = true;  // the length in frames needs the output rate, known when mixing
    _ramp_frames_left = 0;
}

void Voice::mix_into(float* out, int frames, int out_rate) {
    if (_ramp_pending) {
        _ramp_pending = false;
        _ramp_frames_left = std::lround(_ramp_seconds * out_rate);
        // A ramp too short for one output frame takes effect at once, including its stop.
        if (_ramp_frames_left <= 0) {
            set_level_db(_ramp_target_db);
            if (_stop_after_ramp) _playing = false;
        }
    }
    if (!_playing || out_rate <= 0 || (!_sound && !_stream)) return;
    const long n = _stream ? _stream->frames() : _sound->frames();
    const int ch = _stream ? _stream->channels() : _sound->channels;
    const int rate = _stream ? _stream->rate() : _sound->rate;
    // Source frames per output frame: a 24000 Hz sound at pitch 1 on a 48000 Hz device moves 0.5 a
    // frame, at pitch 2 a whole one.
    const double step = _pitch * rate / out_rate;
    for (int i = 0; i < frames; ++i) {
        if (_ramp_frames_left > 0) {
            // Dividing the distance left by the frames left gives equal steps: 0 to −20 dB in 4
            // frames goes −5, −10, −15, −20.
            _db += (_ramp_target_db - _db) / static_cast<double>(_ramp_frames_left);
            _gain = db_to_gain(_db);
            if (--_ramp_frames_left == 0) {
                // Set outright so that rounding gathered over the steps cannot leave the level
                // beside its target.
                _db = _ramp_target_db;
                _gain = db_to_gain(_db);
                if (_stop_after_ramp) {
                    _playing = false;
                    return;
                }
            }
        }
        if (_pos >= n) {
            if (!_loop) {
                _playing = false;
                return;
            }
            // A stream keeps counting its frames round the loop; a decoded sound wraps.
            if (!_stream) _pos = std::fmod(_pos, static_cast<double>(n));
        }
        long a = static_cast<long>(std::floor(_pos));
        float l, r;
        Resampler::read(_frames_at(a), ch, _pos - static_cast<double>(a), l, r);
        float g = static_cast<float>(_gain);
        out[2 * i] += l * g;
        out[2 * i + 1] += r * g;
        _pos += step;
    }
}

// The pointer is good only until the next call, which may shift the window or overwrite _gather.
const float* Voice::_frames_at(long a) {
    const int T = Resampler::TAPS, B = Resampler::BEFORE;
    long first = a - B, last = first + T - 1;
    if (_stream) {
        if (first < _window_first || last >= _window_first + _window_count) _fill_stream(first, last);
        return _window.data() + static_cast<size_t>(first - _window_first) * _stream->channels();
    }
    const Sound& s = *_sound;
    const int ch = s.channels;
    const long n = s.frames();
    if (first >= 0 && last < n) return s.samples.data() + static_cast<size_t>(first) * ch;
    for (int k = 0; k < T; ++k) {
        long f = first + k;
        // The remainder of a negative number is negative in C++, hence the second step: with n =
        // 100, frame −3 becomes 97.
        if (_loop) f = ((f % n) + n) % n;
        bool inside = f >= 0 && f < n;
        for (int c = 0; c < ch; ++c) _gather[k * ch + c] = inside ? s.samples[static_cast<size_t>(f * ch + c)] : 0.0f;
    }
    return _gather;
}

void Voice::_fill_stream(long first, long) {
    // The window slides on: what is still needed moves to its front, then more is decoded.
    // Frames before the stream's start are silence; round a loop the decoder starts over.
    const int ch = _stream->channels();
    const long CAPACITY = 4096;
    if (first < _window_first) first = _window_first;  // never read backwards (positions only grow)
    // For example, a window of 4096 frames from −7 ends at 4088; when frame 4089 is needed, first
    // is 4074, so 15 frames are kept and 4081 refilled.
    long keep_from = first - _window_first;
    long keep = std::max(0L, _window_count - keep_from);
    if (_window.size() < static_cast<size_t>(CAPACITY * ch)) _window.resize(static_cast<size_t>(CAPACITY * ch));
    if (keep > 0 && keep_from > 0)
        std::memmove(_window.data(), _window.data() + static_cast<size_t>(keep_from) * ch, static_cast<size_t>(keep) * ch * sizeof(float));
    if (keep <= 0) {
        keep = 0;
        _window_first = first;
    } else {
        _window_first = first;
    }
    _window_count = keep;
    // Stops an endless loop: if the decoder yields nothing straight after a rewind, the rest is
    // filled with silence. Each successful read clears it, so a track shorter than the window can
    // go round several times in one fill.
    bool rewound = false;
    while (_window_count < CAPACITY) {
        long next = _window_first + _window_count;  // the frame to put next
        float* dst = _window.data() + static_cast<size_t>(_window_count) * ch;
        int room = static_cast<int>(CAPACITY - _window_count);
        if (next < 0) {
            int z = static_cast<int>(std::min<long>(room, -next));
            std::fill(dst, dst + static_cast<size_t>(z) * ch, 0.0f);
            _window_count += z;
            continue;
        }
        int got = _stream->read(dst, room);
        if (got <= 0) {
            if (_loop && _decoded > 0 && !rewound) {
                _stream->rewind();
                rewound = true;
                continue;
            }
            // The end (or a damaged file): silence from here on.
            std::fill(dst, dst + static_cast<size_t>(room) * ch, 0.0f);
            _window_count += room;
            break;
        }
        _decoded += got;
        _window_count += got;
        rewound = false;
    }
}
