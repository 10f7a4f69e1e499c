#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Limiter.hpp"
#include "engine/audio/OggStream.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/audio/Voice.hpp"

// The sound output: a pool of effect voices taken in turn (a new sound cuts off the oldest
// voice once all are used) and any number of music streams, mixed into the SDL audio device
// through a soft limiter on the sum.
// Without a device every call still works and nothing is heard; render() mixes by hand.
// All calls are made from the main thread; the device's thread only mixes.
class Mixer {
public:
    static constexpr int DEFAULT_RATE = 48000;

    explicit Mixer(int voices = 12);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the default output device. False, with nothing opened, when there is none, when SDL
    // has no audio, or under SDL's "dummy" driver (headless runs stay deterministic).
    bool open();
    void close();
    bool is_open() const { return _device != 0; }
    int rate() const { return _rate; }

    // Returns the voice used, or −1 (nothing played) for a null or empty sound.
    int play(std::shared_ptr<const Sound> sound, double pitch = 1.0, double gain = 1.0);
    int voice_count() const { return static_cast<int>(_voices.size()); }
    bool voice_playing(int voice) const;
    void stop_voice(int voice);
    void stop_all();

    // Music streams, identified by the number play_music returns (−1 for a null sound).
    int play_music(std::shared_ptr<const Sound> sound, double level_db, bool loop = true);
    // The same for a track decoded as it plays (null: −1).
    int play_music_stream(std::unique_ptr<OggStream> stream, double level_db, bool loop = true);
    void ramp_music(int stream, double target_db, double seconds, bool stop_at_end = false);
    void set_music_level(int stream, double db);
    void stop_music(int stream);
    bool music_playing(int stream) const;
    double music_level_db(int stream) const;

    void set_master_gain(double gain);
    double master_gain() const { return _master; }

    // Mixes the next frames (interleaved stereo) exactly as the device would.
    void render(float* stereo, int frames);

    // The mixing itself, free of any device: clears the buffer, adds every playing voice, scales
    // by the master gain and passes the sum through the limiter (whose state runs on from one
    // call to the next).
    static void mix(Voice* voices, int count, float* stereo, int frames, int rate, double master_gain, Limiter& limiter);
    // The gain the limiter applied last (1 when the mix is below its threshold).
    double limiter_gain() const;

private:
    struct Stream {
        int id = 0;
        Voice voice;
    };
    class Lock;
    static void _callback(void* self, uint8_t* stream, int len);
    void _mix_locked(float* stereo, int frames);
    Stream* _stream(int id);
    const Stream* _stream(int id) const;
    struct Freed {
        std::vector<std::shared_ptr<const Sound>> sounds;
        std::vector<std::unique_ptr<OggStream>> streams;
    };
    void _drop_finished_streams(Freed& freed);
    int _add_stream(Voice voice, double level_db);

    std::vector<Voice> _voices;
    int _next_voice = 0;
    std::vector<Stream> _streams;
    int _next_stream = 1;
    double _master = 1.0;
    Limiter _limiter;
    uint32_t _device = 0;
    int _rate = DEFAULT_RATE;
    bool _started_audio = false;
};
