#include "engine/audio/Voice.hpp"

#include <algorithm>
#include <cmath>

namespace {
double db_to_gain(double db) { return db <= Voice::SILENT_DB ? 0.0 : std::pow(10.0, db / 20.0); }
double gain_to_db(double g) { return g <= 0.0 ? Voice::SILENT_DB : std::max(Voice::SILENT_DB, 20.0 * std::log10(g)); }
}  // namespace

void Voice::start(std::shared_ptr<const Sound> sound, double pitch, double gain, bool loop) {
    _sound = std::move(sound);
    _pos = 0.0;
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
        if (_ramp_frames_left <= 0) {
            set_level_db(_ramp_target_db);
            if (_stop_after_ramp) _playing = false;
        }
    }
    if (!_playing || !_sound || out_rate <= 0) return;
    const Sound& s = *_sound;
    const int n = s.frames();
    const int ch = s.channels;
    const float* data = s.samples.data();
    const double step = _pitch * s.rate / out_rate;
    for (int i = 0; i < frames; ++i) {
        if (_ramp_frames_left > 0) {
            _db += (_ramp_target_db - _db) / static_cast<double>(_ramp_frames_left);
            _gain = db_to_gain(_db);
            if (--_ramp_frames_left == 0) {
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
            _pos = std::fmod(_pos, static_cast<double>(n));
        }
        // Linear interpolation between the two nearest frames; a loop wraps to its start.
        int a = static_cast<int>(_pos);
        int b = a + 1;
        if (b >= n) b = _loop ? 0 : a;
        float t = static_cast<float>(_pos - a);
        float g = static_cast<float>(_gain);
        float l0 = data[a * ch], l1 = data[b * ch];
        float r0 = ch > 1 ? data[a * ch + 1] : l0, r1 = ch > 1 ? data[b * ch + 1] : l1;
        out[2 * i] += (l0 + (l1 - l0) * t) * g;
        out[2 * i + 1] += (r0 + (r1 - r0) * t) * g;
        _pos += step;
    }
}
