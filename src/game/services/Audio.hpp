#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Rng.hpp"
#include "engine/scene/Signal.hpp"

class GameState;
class Mixer;
class MetaProgress;
struct Sound;

// Sound effects and music. Effects play by name on the mixer's pool of voices, taken in turn,
// with a slight random pitch and a guard against the same sound starting twice in a few
// milliseconds. Music is one looping track at a time, changed with a cross-fade. A sound or
// track whose file is missing simply stays silent, and so does everything without a display.
class Audio {
public:
    static constexpr int VOICES = 12;
    static constexpr double FADE = 0.6;           // seconds of a music cross-fade
    static constexpr double FADE_FLOOR_DB = -40.0;
    static constexpr int64_t REPEAT_GUARD_MS = 30;
    static constexpr double PITCH_SPREAD = 0.05;  // pitch varies by this much either way
    static constexpr double DEFAULT_VOLUME = 0.8;
    static constexpr double DEFAULT_MUSIC_VOLUME = 0.6;
    static const std::vector<std::string> SOUNDS;
    static const std::map<std::string, std::string> ALIASES;

    // The mixer outlives the service. Without a display nothing is ever played.
    Audio(Mixer& mixer, bool has_display);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Reads both volumes from the settings and plays "level_up" on every level-up; either may be null.
    void connect_services(const MetaProgress* meta, GameState* state);
    // Loads every sound of SOUNDS from "assets/audio/sfx/<name>.ogg" or, failing that, ".wav";
    // missing files are skipped.
    void load_sounds();
    // Loads up to `count` sounds not loaded yet, the menu's first; false once all are there (at
    // once without a display, where nothing is ever played). Main calls it a few a frame from
    // the second frame on, so the first frame does not wait for them.
    bool load_some(int count);
    // Opens the sound device, once, with a display. Main calls it after the first frame: with
    // no sound server the device search alone can take a tenth of a second, and the title
    // should not wait for it (what plays before is mixed from the moment it opens).
    void open_device();
    // Sets (or with null removes) one sound by name (tools and tests).
    void set_sound(const std::string& name, std::shared_ptr<const Sound> sound);
    bool has_sound(const std::string& name) const;

    // Plays an effect; the voice used, or -1 when nothing was played.
    int play(const std::string& name, double pitch = 1.0, double volume_factor = 1.0);

    // Changes the music ("" is silence); the same track again changes nothing.
    void play_music(const std::string& track);
    // Asks for the file of a track that is not there (the browser build fetches its music from
    // beside the page rather than preloading it); `done(true)` once the file is in place. Each
    // track is asked for once at a time, and it starts when it arrives if it is still wanted.
    using Fetch = std::function<void(const std::string& path, std::function<void(bool)> done)>;
    void set_fetch(Fetch fetch) { _fetch = std::move(fetch); }
    void set_music_volume(double v);
    double music_volume() const { return _music_volume; }
    const std::string& track() const { return _track; }
    // The mixer streams of the playing and the fading track (-1 for none).
    int music_stream() const { return _music; }
    int fading_stream() const { return _fading; }

    // The effect volume, 0 to 1; the options screen writes it directly.
    double volume = DEFAULT_VOLUME;

    // Music level in decibels for a linear volume (at least 0.0001, so 0 is -80 dB).
    static double volume_db(double linear);

    // Milliseconds for the repeat guard (tests give their own clock).
    void set_clock(std::function<int64_t()> clock) { _clock = std::move(clock); }
    Rng& rng() { return _rng; }

private:
    static const std::vector<std::string>& _load_order();
    void _load(const std::string& name);
    // Starts the track's file fading in; false when it has none.
    bool _start_track(const std::string& track);

    Mixer& _mixer;
    bool _display;
    bool _device_tried = false;
    std::map<std::string, std::shared_ptr<const Sound>> _sounds;
    std::map<std::string, int64_t> _last_start;
    size_t _next_load = 0;
    std::function<int64_t()> _clock;
    Rng _rng;
    int _music = -1;
    int _fading = -1;
    std::string _track;
    double _music_volume = DEFAULT_MUSIC_VOLUME;
    Fetch _fetch;
    std::set<std::string> _fetching;
    AliveToken _alive = std::make_shared<int>(0);
};
