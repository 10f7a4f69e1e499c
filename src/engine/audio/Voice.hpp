#pragma once
#include <memory>
#include <vector>

#include "engine/audio/OggStream.hpp"
#include "engine/audio/Sound.hpp"

// One sound playing: a position in the sound, a pitch (playback speed, so 2 is an octave up and
// half as long), a linear gain, and optionally a loop and a level ramp in decibels (music fades).
// It plays a decoded sound or a stream decoded as it goes (music), read between frames through
// the Resampler at any rate.
class Voice {
public:
    Voice();
    ~Voice();
    Voice(Voice&&) noexcept;
    Voice& operator=(Voice&&) noexcept;

    // Levels at or below this are treated as silence by ramps that stop at the end.
    static constexpr double SILENT_DB = -80.0;

    void start(std::shared_ptr<const Sound> sound, double pitch, double gain, bool loop);
    void start_stream(std::unique_ptr<OggStream> stream, double gain, bool loop);
    void stop() { _playing = false; }
    bool playing() const { return _playing; }

    void set_gain(double gain);
    double gain() const { return _gain; }
    void set_level_db(double db);
    double level_db() const;
    // Moves the level from where it is to target_db, evenly in decibels, over the given time;
    // with stop_at_end the voice stops once the ramp is done.
    void ramp_db(double target_db, double seconds, bool stop_at_end);
    bool ramping() const { return _ramp_frames_left > 0; }

    double position() const { return _pos; }  // in frames of the sound
    const std::shared_ptr<const Sound>& sound() const { return _sound; }
    // Hands the sound over (so it is freed outside the audio thread's lock).
    std::shared_ptr<const Sound> take_sound() { return std::move(_sound); }
    std::unique_ptr<OggStream> take_stream() { return std::move(_stream); }
    bool streaming() const { return _stream != nullptr; }

    // Adds this voice into interleaved stereo at out_rate, advancing it by `frames`.
    void mix_into(float* stereo, int frames, int out_rate);

private:
    // The Resampler's frames round frame a: straight from the sound where they lie inside it,
    // else gathered (wrapping round a loop, silence past the ends).
    const float* _frames_at(long a);
    void _fill_stream(long first, long last);

    std::shared_ptr<const Sound> _sound;
    std::unique_ptr<OggStream> _stream;
    std::vector<float> _window;    // decoded stream frames from _window_first on
    long _window_first = 0;
    long _window_count = 0;
    long _decoded = 0;             // stream frames decoded so far, counting every loop round
    float _gather[32] = {};
    double _pos = 0.0;
    double _pitch = 1.0;
    double _gain = 1.0;
    bool _loop = false;
    bool _playing = false;
    double _db = 0.0;
    double _ramp_target_db = 0.0;
    double _ramp_seconds = 0.0;
    long _ramp_frames_left = 0;  // counted in output frames once mixing begins
    bool _ramp_pending = false;
    bool _stop_after_ramp = false;
};
