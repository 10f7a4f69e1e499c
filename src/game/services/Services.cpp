#include "game/services/Services.hpp"

#include "engine/app/App.hpp"
#include "engine/app/System.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/input/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/net/HttpAsync.hpp"
#include "engine/net/MainThreadQueue.hpp"
#include "game/data/Achievements.hpp"
#include "game/services/Audio.hpp"
#include "game/services/DungeonClear.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/data/Loc.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"
#include "game/services/Telemetry.hpp"

std::unique_ptr<Services> Services::_current;

Services& Services::start(const Options& options, App* app) {
    stop();
    std::unique_ptr<Services> s(new Services());
    s->_options = options;
    s->_app = app;
    s->_start_frame = app ? app->frame_count() : 0;
    s->_save = std::make_unique<SaveManager>(options.diagnostic);
    s->_meta = std::make_unique<MetaProgress>(*s->_save);
    // The language is kept in the profile's "lang" setting.
    MetaProgress* meta = s->_meta.get();
    s->_loc = std::make_unique<Loc>(Loc::Store{
        [meta]() { return text_at(meta->settings, "lang"); },
        [meta](const std::string& code) {
            meta->settings["lang"] = code;
            meta->save();
        }});
    DungeonClear::settle(*s->_save, *s->_meta);
    s->_achievements = std::make_unique<Achievements>();
    s->_input = std::make_unique<InputRouter>();
    s->_game = std::make_unique<GameState>(s->_meta.get(), s->_achievements.get(), s->_input.get());
    // The diagnostic modes play the same every time: the run's dice (crits, weapon dice) start
    // from a fixed seed instead of the clock.
    if (options.diagnostic) s->_game->rng().seed(DIAGNOSTIC_SEED);
    s->_mixer = std::make_unique<Mixer>(Audio::VOICES);
    s->_audio = std::make_unique<Audio>(*s->_mixer, options.has_display);
    s->_audio->connect_services(s->_meta.get(), s->_game.get());
    // Touch mode: a phone, "--touch" or "--mobile", a touchscreen the device reports, or the
    // player's own choice. (Main applies the stored rebindings as it starts.)
    s->_input->start(options.args, System::is_mobile(), options.has_display && Input::has_touchscreen());
    if (s->_meta->setting_on("touch")) s->_input->touch_enabled = true;
    s->_input->set_store(
        [m = s->_meta.get()]() { return m->settings.is_object() ? &m->settings["bindings"] : nullptr; },
        [m = s->_meta.get()]() { m->save(); });
    if (app) s->_input->attach(*app);
    // Pads plugged in now and later (a connected pad also takes the place of the touch controls).
    if (app && options.has_display) s->_input->input().open_pads();
    s->_net = std::make_unique<MainThreadQueue>();
    s->_update_http = std::make_unique<HttpAsync>(*s->_net);
    if (System::is_web()) {
        // The page preloads everything but the music: each track is fetched from beside it when
        // first wanted, into the place the game reads it from.
        Services* self = s.get();
        s->_audio->set_fetch([self](const std::string& path, std::function<void(bool)> done) {
            self->_fetch_beside_page("music/" + path.substr(path.find_last_of('/') + 1), path, std::move(done));
        });
    }
    Telemetry::Sources facts{s->_game.get(), s->_meta.get(), s->_input.get(), {}, {}, {}};
    if (app) {
        s->_system = std::make_unique<System>(*app);
        System* system = s->_system.get();
        facts.system = [system]() { return system->facts(); };
        facts.live_objects = [app]() { return app->tree().node_count(); };
        facts.draw_calls = []() { return WorldView::current() ? WorldView::current()->draw_calls() : 0; };
    }
    // Sending is off in the diagnostic modes (the save folder knows which run this is).
    s->_telemetry = std::make_unique<Telemetry>(*s->_save, s->_net.get(), facts);
    if (app) {
        s->_net->attach(*app);
        s->_telemetry->attach(*app);
    }
    s->_meta->mobile = s->_input->mobile();
    if (options.repeatable) {
        s->_meta->rng().seed(0x70726f66ULL);
        s->_audio->rng().seed(0x736f756eULL);
        // Heroes fall on one fixed day, so the hall's pictures repeat.
        s->_game->today = []() { return std::string(REPEATABLE_DATE); };
    }
    _current = std::move(s);
    return *_current;
}

void Services::stop() {
    _current.reset();
}

LevelServices Services::for_level() {
    LevelServices out{_game.get(), _meta.get(), _audio.get(), _input.get(), !_options.diagnostic, {}};
    if (_options.repeatable && _app) {
        // Counted from the services' start, so a check or scene sees the same times alone or
        // after any other.
        App* app = _app;
        uint64_t start = _start_frame;
        out.clock = [app, start] { return static_cast<int64_t>((app->frame_count() - start) * 1000 / 60); };
    } else if (_app) {
        // Read once a frame, not by every monster every step.
        App* app = _app;
        out.clock = [app] { return app->frame_msec(); };
    }
    return out;
}

void Services::_fetch_beside_page(const std::string& relative, const std::string& path,
                                  std::function<void(bool)> done) {
    // Fetches that have reported are let go here, never from inside their own report.
    std::erase_if(_fetches, [](const std::unique_ptr<HttpAsync>& f) { return !f->busy(); });
    HttpRequest request;
    request.url = HttpAsync::beside_page(relative);
    request.timeout_seconds = FETCH_SECONDS;
    request.max_body_bytes = FETCH_MAX_BYTES;
    auto fetch = std::make_unique<HttpAsync>(*_net);
    bool started = fetch->start(request, [path, relative, done](const HttpResult& r) {
        std::string error;
        bool ok = r.ok && Files::make_dirs(Files::dirname(path)) && Files::write_atomic(path, r.body, error);
        if (!ok) log_warning("could not fetch %s: %s", relative.c_str(), r.ok ? error.c_str() : r.error.c_str());
        done(ok);
    });
    if (!started) {
        log_warning("could not fetch %s", relative.c_str());
        done(false);
        return;
    }
    _fetches.push_back(std::move(fetch));
}

Services::~Services() {
    // The run and sound go before the profile and the folder they read.
    _audio.reset();
    _mixer.reset();
    _game.reset();
    // Requests are cut off before the queue their answers would arrive through.
    _telemetry.reset();
    _update_http.reset();
    _fetches.clear();
    _net.reset();
    _system.reset();
    _input.reset();
    _achievements.reset();
    _loc.reset();
    _meta.reset();
    _save.reset();
}
