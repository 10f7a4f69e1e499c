#include "game/services/Services.hpp"

#include "engine/app/App.hpp"
#include "engine/audio/Mixer.hpp"
#include "game/data/Achievements.hpp"
#include "game/services/Audio.hpp"
#include "game/services/DungeonClear.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"
#include "game/services/Telemetry.hpp"

std::unique_ptr<Services> Services::_current;

Services& Services::start(const Options& options, App* app) {
    stop();
    std::unique_ptr<Services> s(new Services());
    s->_options = options;
    s->_save = std::make_unique<SaveManager>(options.diagnostic);
    s->_meta = std::make_unique<MetaProgress>(*s->_save);
    DungeonClear::settle(*s->_save, *s->_meta);
    s->_achievements = std::make_unique<Achievements>();
    s->_input = std::make_unique<InputRouter>();
    s->_game = std::make_unique<GameState>(s->_meta.get(), s->_achievements.get(), s->_input.get());
    s->_mixer = std::make_unique<Mixer>(Audio::VOICES);
    if (options.has_display) s->_mixer->open();
    s->_audio = std::make_unique<Audio>(*s->_mixer, options.has_display);
    s->_audio->connect_services(s->_meta.get(), s->_game.get());
    s->_audio->load_sounds();
    s->_input->start(options.args);
    s->_input->set_store(
        [m = s->_meta.get()]() { return m->settings.is_object() ? &m->settings["bindings"] : nullptr; },
        [m = s->_meta.get()]() { m->save(); });
    if (app) s->_input->attach(*app);
    s->_telemetry = std::make_unique<Telemetry>();
    s->_telemetry->send_enabled = !options.diagnostic;
    s->_meta->mobile = s->_input->mobile();
    _current = std::move(s);
    return *_current;
}

void Services::stop() {
    _current.reset();
}

LevelServices Services::for_level() {
    return {_game.get(), _meta.get(), _audio.get(), _input.get(), !_options.diagnostic};
}

Services::~Services() {
    // The run and sound go before the profile and the folder they read.
    _audio.reset();
    _mixer.reset();
    _game.reset();
    _telemetry.reset();
    _input.reset();
    _achievements.reset();
    _meta.reset();
    _save.reset();
}
