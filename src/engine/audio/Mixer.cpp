/*
 * Mixes short sounds and music into interleaved stereo floats, for SDL's audio thread or for a
 * caller of render(). Sounds share a fixed set of voices used in turn, while each piece of music
 * gets an entry of its own, found by id. The device lock keeps the controlling calls and the
 * mixing apart, and replaced or finished sounds are handed out of the locked part to be freed
 * after it. Both paths end in the same chain: sum, master gain, limiter.
 */
#include "engine/audio/Mixer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.hpp"

// Holds the device's lock (when there is a device) so the mixing thread never sees a
// half-changed voice.
class Mixer::Lock {
public:
    // With no device there is no audio thread to keep out, and the lock does nothing.
    explicit Lock(const Mixer& m) : _device(m._device) {
        if (_device) SDL_LockAudioDevice(_device);
    }
    ~Lock() {
        if (_device) SDL_UnlockAudioDevice(_device);
    }

private:
    uint32_t _device;
};

// At least one voice, since play() divides by their number.
Mixer::Mixer(int voices) : _voices(static_cast<size_t>(std::max(1, voices))) { _limiter.set_rate(_rate); }

Mixer::~Mixer() { close(); }

bool Mixer::open() {
    if (_device) return true;
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0) return false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log_warning("no sound: %s", SDL_GetError());
            return false;
        }
        // Remembered so that close() shuts down the subsystem only if this mixer started it.
        _started_audio = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = DEFAULT_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Mixer::_callback;
    want.userdata = this;
    // Our own rate conversion runs anyway, so take the device's rate; SDL converts the rest.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (dev == 0) {
        log_warning("no sound device: %s", SDL_GetError());
        if (_started_audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _started_audio = false;
        return false;
    }
    // The device opens paused, so the rate can be set without the lock before the callback first
    // runs.
    _rate = have.freq > 0 ? have.freq : DEFAULT_RATE;
    _limiter.set_rate(_rate);
    _device = dev;
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void Mixer::close() {
    if (_device) {
        // SDL_Quit may have closed the device already.
        if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_CloseAudioDevice(_device);
        _device = 0;
    }
    if (_started_audio && SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _started_audio = false;
}

int Mixer::play(std::shared_ptr<const Sound> sound, double pitch, double gain) {
    if (!sound || sound->frames() <= 0) return -1;
    // The voice is taken even if still sounding: with 8 voices, the ninth sound replaces the
    // first.
    int v = _next_voice;
    _next_voice = (_next_voice + 1) % static_cast<int>(_voices.size());
    std::shared_ptr<const Sound> old;
    {
        Lock lock(*this);
        old = _voices[static_cast<size_t>(v)].take_sound();
        _voices[static_cast<size_t>(v)].start(std::move(sound), pitch, gain, false);
    }
    return v;  // `old` is freed here, outside the lock
}

bool Mixer::voice_playing(int voice) const {
    if (voice < 0 || voice >= voice_count()) return false;
    Lock lock(*this);
    return _voices[static_cast<size_t>(voice)].playing();
}

void Mixer::stop_voice(int voice) {
    if (voice < 0 || voice >= voice_count()) return;
    Lock lock(*this);
    _voices[static_cast<size_t>(voice)].stop();
}

void Mixer::stop_all() {
    Lock lock(*this);
    for (Voice& v : _voices) v.stop();
    // The entries stay listed until the next _add_stream() clears them out.
    for (Stream& s : _streams) s.voice.stop();
}

// The pointer holds only while the lock does, since adding or dropping streams moves the entries.
Mixer::Stream* Mixer::_stream(int id) {
    for (Stream& s : _streams)
        if (s.id == id) return &s;
    return nullptr;
}

const Mixer::Stream* Mixer::_stream(int id) const {
    for (const Stream& s : _streams)
        if (s.id == id) return &s;
    return nullptr;
}

// Needs the lock held. What the finished voices owned moves into freed, so the caller decides when
// it is destroyed.
void Mixer::_drop_finished_streams(Freed& freed) {
    for (size_t i = 0; i < _streams.size();) {
        if (_streams[i].voice.playing()) {
            ++i;
            continue;
        }
        freed.sounds.push_back(_streams[i].voice.take_sound());
        freed.streams.push_back(_streams[i].voice.take_stream());
        _streams.erase(_streams.begin() + static_cast<long>(i));
    }
}

int Mixer::_add_stream(Voice voice, double level_db) {
    Freed freed;  // freed here, outside the lock
    // Ids count up and are not positions, so an old id does not come to mean another piece when
    // entries are erased.
    int id = _next_stream++;
    // Set before the voice joins the list, so its first mixed frame already has this level.
    voice.set_level_db(level_db);
    {
        Lock lock(*this);
        _drop_finished_streams(freed);
        Stream s;
        s.id = id;
        s.voice = std::move(voice);
        _streams.push_back(std::move(s));
    }
    return id;
}

int Mixer::play_music(std::shared_ptr<const Sound> sound, double level_db, bool loop) {
    if (!sound || sound->frames() <= 0) return -1;
    Voice v;
    v.start(std::move(sound), 1.0, 1.0, loop);
    return _add_stream(std::move(v), level_db);
}

int Mixer::play_music_stream(std::unique_ptr<OggStream> stream, double level_db, bool loop) {
    if (!stream || stream->frames() <= 0) return -1;
    Voice v;
    v.start_stream(std::move(stream), 1.0, loop);
    return _add_stream(std::move(v), level_db);
}

void Mixer::ramp_music(int stream, double target_db, double seconds, bool stop_at_end) {
    Lock lock(*this);
    if (Stream* s = _stream(stream)) s->voice.ramp_db(target_db, seconds, stop_at_end);
}

void Mixer::set_music_level(int stream, double db) {
    Lock lock(*this);
    if (Stream* s = _stream(stream)) s->voice.set_level_db(db);
}

void Mixer::stop_music(int stream) {
    Lock lock(*this);
    if (Stream* s = _stream(stream)) s->voice.stop();
}

bool Mixer::music_playing(int stream) const {
    Lock lock(*this);
    const Stream* s = _stream(stream);
    return s && s->voice.playing();
}

double Mixer::music_level_db(int stream) const {
    Lock lock(*this);
    const Stream* s = _stream(stream);
    return s ? s->voice.level_db() : Voice::SILENT_DB;
}

void Mixer::set_master_gain(double gain) {
    Lock lock(*this);
    // NaN would pass through clamp, so anything not finite becomes silence; 6.0 becomes 4.0.
    _master = std::isfinite(gain) ? std::clamp(gain, 0.0, 4.0) : 0.0;
}

namespace {
// A negative count would turn huge as size_t, hence the max.
void clear(float* out, int frames) { std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(std::max(0, frames))); }
void finish(float* out, int frames, double master, Limiter& limiter) {
    float g = static_cast<float>(master);
    for (int i = 0; i < 2 * frames; ++i) out[i] *= g;
    // After the gain, so that a master of up to 4 is still held under the limiter's ceiling.
    limiter.process(out, frames);
}
}  // namespace

// Works only on what it is given and takes no lock: voices and limiter must not be in use by
// another thread.
void Mixer::mix(Voice* voices, int count, float* out, int frames, int rate, double master, Limiter& limiter) {
    clear(out, frames);
    for (int i = 0; i < count; ++i) voices[i].mix_into(out, frames, rate);
    limiter.set_rate(rate);
    finish(out, frames, master, limiter);
}

double Mixer::limiter_gain() const {
    Lock lock(*this);
    return _limiter.gain();
}

void Mixer::_mix_locked(float* out, int frames) {
    clear(out, frames);
    for (Voice& v : _voices) v.mix_into(out, frames, _rate);
    for (Stream& s : _streams) s.voice.mix_into(out, frames, _rate);
    finish(out, frames, _master, _limiter);
}

void Mixer::render(float* stereo, int frames) {
    Lock lock(*this);
    _mix_locked(stereo, frames);
}

void Mixer::_callback(void* self, uint8_t* stream, int len) {
    // SDL holds the device lock while this runs.
    auto* m = static_cast<Mixer*>(self);
    // len counts bytes: 8192 bytes at 8 a frame are 1024 frames.
    m->_mix_locked(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}
