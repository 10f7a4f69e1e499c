/*
 * Plays effects by name and one music track at a time through a shared mixer. Effects are loaded
 * into a map, either all at once or a few per call along a shared cursor, and play looks them up
 * there after its alias, volume and repeat checks. Music moves through two slots: a new track
 * takes the playing slot and pushes the old one into the fading slot. A track with no local file
 * can be fetched, and its late answer is checked against the track wanted by then. The alive token
 * ties such callbacks to this object's lifetime.
 */
#include "game/services/Audio.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.hpp"
#include "engine/audio/OggStream.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/core/Clock.hpp"
#include "engine/io/Paths.hpp"
#include "game/services/GameState.hpp"
#include "game/services/MetaProgress.hpp"

const std::vector<std::string> Audio::SOUNDS = {
    "block", "boss_down", "bow", "buy", "cannon", "charge", "coin", "combo", "death", "door", "enemy_die", "explode",
    "fire", "heal", "hit", "holy", "hurt", "ice", "jump", "key", "land", "level_up", "no_stamina", "parry",
    "pickup", "potion", "shoot", "slam", "special", "step", "swing", "swing_heavy", "ui_back", "ui_move", "ui_ok"};

// Only play resolves these; set_sound and has_sound take the name as given.
const std::map<std::string, std::string> Audio::ALIASES = {{"ui", "ui_ok"}};

Audio::Audio(Mixer& mixer, bool has_display)
    : _mixer(mixer), _display(has_display), _clock(ticks_msec), _rng(static_cast<uint64_t>(ticks_usec()) ^ 0x5eedULL) {}

void Audio::open_device() {
    // The attempt is marked as made whatever its outcome, so a failed open is not repeated.
    if (_display && !_device_tried) _mixer.open();
    _device_tried = true;
}

Audio::~Audio() {
    // Dropped first, so that a fetch answering after this point finds its weak pointer expired and
    // returns before it touches the object.
    _alive.reset();
    _mixer.stop_music(_music);
    _mixer.stop_music(_fading);
}

void Audio::connect_services(const MetaProgress* meta, GameState* state) {
    if (meta) {
        volume = meta->setting_in("volume", MetaProgress::VOLUME);
        set_music_volume(meta->setting_in("music", MetaProgress::VOLUME));
    }
    if (state) state->leveled_up.connect(_alive, [this](int) { play("level_up"); });
}

void Audio::load_sounds() {
    // Starts over from the first name; _load skips what is already in the map, so sounds set by
    // hand are kept.
    _next_load = 0;
    while (_next_load < SOUNDS.size()) _load(_load_order()[_next_load++]);
}

const std::vector<std::string>& Audio::_load_order() {
    // The menu's sounds first: the title is the first thing that makes a sound.
    static const std::vector<std::string> order = [] {
        // Two passes over the same table keep its order within each group: ui_back, ui_move,
        // ui_ok, then block, boss_down and so on.
        std::vector<std::string> v;
        for (const std::string& n : SOUNDS)
            if (n.rfind("ui_", 0) == 0) v.push_back(n);
        for (const std::string& n : SOUNDS)
            if (n.rfind("ui_", 0) != 0) v.push_back(n);
        return v;
    }();
    return order;
}

void Audio::_load(const std::string& name) {
    if (_sounds.count(name)) return;
    auto sound = Sound::load_if_present(Paths::asset("assets/audio/sfx/" + name));
    if (sound) _sounds[name] = std::move(sound);
}

bool Audio::load_some(int count) {
    if (!_display) return false;
    // The cursor counts names tried, not sounds loaded, so a missing file is passed over and
    // cannot hold up the end. With 35 names and four per call, the eighth call stops at 32 and
    // returns true; the ninth takes the last three and returns false.
    for (int i = 0; i < count && _next_load < SOUNDS.size(); ++i) _load(_load_order()[_next_load++]);
    return _next_load < SOUNDS.size();
}

void Audio::set_sound(const std::string& name, std::shared_ptr<const Sound> sound) {
    if (sound) _sounds[name] = std::move(sound);
    else _sounds.erase(name);
}

bool Audio::has_sound(const std::string& name) const { return _sounds.count(name) > 0; }

int Audio::play(const std::string& name, double pitch, double volume_factor) {
    auto alias = ALIASES.find(name);
    const std::string& id = alias != ALIASES.end() ? alias->second : name;
    // Written as a negated comparison so that a NaN volume is refused too.
    if (!(volume > 0.0) || !_display) return -1;
    auto found = _sounds.find(id);
    if (found == _sounds.end()) return -1;
    int64_t now = _clock();
    auto last = _last_start.find(id);
    // Times are kept under the resolved name, so "ui" and "ui_ok" share one guard. A refused call
    // does not renew the time: after a start at 0 ms, a call at 20 is dropped and one at 30 plays.
    if (last != _last_start.end() && now - last->second < REPEAT_GUARD_MS) return -1;
    _last_start[id] = now;
    double p = pitch * _rng.range_real(1.0 - PITCH_SPREAD, 1.0 + PITCH_SPREAD);
    double gain = std::max(0.0, volume * volume_factor);
    return _mixer.play(found->second, p, gain);
}

double Audio::volume_db(double linear) {
    // The floor keeps the logarithm finite. An input of 1 gives 0 dB, 0.5 about -6 dB, and 0 or
    // NaN gives -80 dB.
    double v = std::isfinite(linear) ? std::max(linear, 0.0001) : 0.0001;
    return 20.0 * std::log10(v);
}

void Audio::play_music(const std::string& track) {
    if (track == _track) return;
    _track = track;
    // The player that was fading is reused: whatever it still played is cut off.
    _mixer.stop_music(_fading);
    _fading = _music;
    _music = -1;
    if (_fading >= 0) _mixer.ramp_music(_fading, FADE_FLOOR_DB, FADE, true);
    if (track.empty() || !_display) return;
    // The order matters: a local file is tried first, then whether a fetcher is set, and only then
    // is the name entered as pending. The insert fails if that track is already on its way, which
    // prevents a second request.
    if (_start_track(track) || !_fetch || !_fetching.insert(track).second) return;
    std::weak_ptr<int> alive = _alive;
    _fetch(Paths::asset("assets/audio/music/" + track + ".ogg"), [this, alive, track](bool ok) {
        if (alive.expired()) return;
        // Cleared on failure as well, so a later change back to this track can ask again.
        _fetching.erase(track);
        // The player may have moved on while it came: only the track still wanted starts.
        if (ok && _track == track && _music < 0) _start_track(track);
    });
}

bool Audio::_start_track(const std::string& track) {
    // An Ogg Vorbis track is decoded as it plays; a WAV one (an older build's) is read whole.
    std::string base = Paths::asset("assets/audio/music/" + track);
    if (auto stream = OggStream::open_file_if_present(base + ".ogg")) {
        _music = _mixer.play_music_stream(std::move(stream), FADE_FLOOR_DB, true);
    } else {
        auto sound = Sound::load_wav_if_present(base + ".wav");
        if (!sound) return false;
        _music = _mixer.play_music(std::move(sound), FADE_FLOOR_DB, true);
    }
    // The stream starts at the -40 dB floor and rises to the set volume; 0.6 is about -4.4 dB.
    if (_music >= 0) _mixer.ramp_music(_music, volume_db(_music_volume), FADE);
    // True even if the mixer gave no stream: the file exists, so fetching it would not help.
    return true;
}

void Audio::set_music_volume(double v) {
    _music_volume = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : DEFAULT_MUSIC_VOLUME;
    // Only the playing track follows the new volume; the fading one carries on down.
    if (_music >= 0) _mixer.set_music_level(_music, volume_db(_music_volume));
}
