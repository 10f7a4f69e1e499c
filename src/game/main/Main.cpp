/*
 * Runs the game's flow as a node of the scene tree, holding at most one level and one screen at a
 * time and swapping them as their signals arrive. start opens the language choice or the title;
 * start_dungeon builds each level, _on_cleared moves between dungeons, camps and waves, and
 * _end_run finishes the run on the death screen. Handlers that may remove their sender are put off
 * to the end of the frame. Each frame, process reads the keys, feeds the menus, repairs the focus
 * and then looks for pending talents, with _screen, _dungeon and the tree's pause flag deciding
 * what may act.
 */
#include "game/main/Main.hpp"

#include "engine/app/App.hpp"
#include "engine/app/System.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/core/Saturating.hpp"
#include "engine/input/InputCodes.hpp"
#include "game/actors/Player.hpp"
#include "game/core/AnimFx.hpp"
#include "game/core/Fx.hpp"
#include "game/core/UpdateCheck.hpp"
#include "game/data/Achievements.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/Themes.hpp"
#include "game/game/Dungeon.hpp"
#include "game/services/Services.hpp"
#include "game/services/Audio.hpp"
#include "game/services/Deployment.hpp"
#include "game/services/DungeonClear.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/data/Loc.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"
#include "game/services/Telemetry.hpp"
#include "game/ui/AltarScreen.hpp"
#include "game/ui/BackScreen.hpp"
#include "game/ui/CharacterCreation.hpp"
#include "game/ui/ConfirmExit.hpp"
#include "game/ui/DeathScreen.hpp"
#include "game/ui/HallOfFameScreen.hpp"
#include "game/ui/Hud.hpp"
#include "game/ui/InventoryScreen.hpp"
#include "game/ui/LanguageScreen.hpp"
#include "game/ui/OptionsScreen.hpp"
#include "game/ui/ItemMenu.hpp"
#include "game/ui/Merchant.hpp"
#include "game/ui/ScreenTransition.hpp"
#include "game/ui/TalentChoice.hpp"
#include "game/ui/TitleScreen.hpp"
#include "game/ui/TutorialScreen.hpp"
#include "game/ui/TouchControls.hpp"
#include "game/ui/UiKit.hpp"
#include "game/ui/VhsOverlay.hpp"
#include "ui/kit/UiInput.hpp"
#include "ui/kit/UiInputFeeder.hpp"
#include "ui/kit/UiManager.hpp"

namespace {
Services& svc() { return *Services::get(); }

bool inside(const Node* root, const Node* n) { return n == root || (root && root->is_ancestor_of(n)); }

const char* const LANG_ARG = "--lang=";
}

Main* Main::_current = nullptr;

Main::Main(App& app, bool show_tutorial) : Node("main"), _app(app), _show_tutorial(show_tutorial) {
    // Main has to keep processing while the tree is paused, or the key that closes the pause
    // screen would not be read. Levels are made PAUSABLE in start_dungeon, so they do stop.
    set_pause_mode(PauseMode::ALWAYS);
    _current = this;
}

Main::~Main() {
    // If a newer Main has already registered itself, the end of an older one must not clear the
    // pointer.
    if (_current == this) _current = nullptr;
}

void Main::ready() {
    _ui_layer = make_child<Node>("interface");
    _ui_layer->canvas_layer = UI_LAYER;
    _hud = _ui_layer->make_child<Hud>(svc().game(), svc().meta(), svc().input());
    _hud->visible = false;
    _hud->pending_achievements = []() { return Services::running() ? svc().achievements().pending_count() : 0; };
    // Menus opened with no level behind them (the first start's language, the options from the
    // title...) stand on the title's backdrop rather than on black.
    _backdrop = _ui_layer->add_child(UiKit::backdrop());
    _backdrop->visible = false;
    _top_layer = make_child<Node>("top");
    _top_layer->canvas_layer = ScreenTransition::LAYER;
    bool display = !_app.headless();
    _transition = _top_layer->make_child<ScreenTransition>(display);
    _vhs = make_child<VhsOverlay>(display, false);
    if (Services::running()) _vhs->apply(&svc().meta());

    // This player is set on UiKit, outside this node, so the function captures no Main and checks
    // for running services at each call. It stays callable after Main is gone.
    UiKit::sound_player() = [](const std::string& name) {
        if (Services::running()) svc().audio().play(name);
    };
    _app.back_requested.connect(alive_token(), _later([this]() { go_back(); }));
    // Saves at once instead of through _later: the application may be closing, and a deferred call
    // would wait for a frame end that might not come.
    _app.close_requested.connect(alive_token(), [this]() { autosave(); });
    _app.app_paused.connect(alive_token(), [this]() { autosave(); });
    // A browser tab can be closed without a word: leaving it is the last chance to save.
    if (System::is_web()) _app.focus_lost.connect(alive_token(), [this]() { autosave(); });
    if (Services::running()) {
        InputRouter& in = svc().input();
        _feeder = std::make_unique<UiInputFeeder>(in.input(), in.map());
        _feeder->menu_pressed = [](const std::string& a) { return svc().input().menu_pressed(a); };
        in.input().key_event.connect(alive_token(), [this](const KeyEvent& e) {
            // A rebinding page waiting for its key takes every key, F11 too.
            if (!e.pressed || e.repeat || capturing()) return;
            if (e.scancode == Key::F11 || (e.alt && (e.scancode == Key::RETURN || e.scancode == Key::KP_ENTER)))
                OptionsScreen::toggle_fullscreen(&_app, svc().meta(), svc().input().mobile(), svc().options().diagnostic);
        });
        // A pad coming or going changes what is shown, not what the player asked for, so both
        // handlers repeat the last wish. With touch wanted, plugging in a pad removes the buttons,
        // and once no pad is connected they return.
        in.input().pad_connected.connect(alive_token(), [this](const PadInfo&) { set_touch_controls(_touch_wanted); });
        in.input().pad_disconnected.connect(alive_token(), [this](int) { set_touch_controls(_touch_wanted); });
        // The stored rebindings, window mode and graphics, from the first frame.
        in.apply_bindings();
        OptionsScreen::apply_fullscreen(&_app, svc().meta(), in.mobile(), svc().options().diagnostic);
        OptionsScreen::apply_graphics(&_app, svc().meta());
        // "--lang=" shows a language for this run only; the stored choice stays as it is.
        for (const std::string& a : svc().options().args)
            if (a.rfind(LANG_ARG, 0) == 0) svc().loc()._apply(a.substr(std::string(LANG_ARG).size()));
        // Touch buttons are wanted when the player stored them, "--touch", "--mobile" or a touch
        // screen (the router's start-up settled which), unless a pad is plugged in.
        if (svc().meta().setting_on("touch")) in.touch_enabled = true;
        set_touch_controls(in.touch_enabled);
        bool diagnostic = svc().save().diagnostic();
        make_child<UpdateCheck>(svc().update_http(), diagnostic, UpdateCheck::Config::deployment(diagnostic));
    }
}

void Main::start() {
    if (svc().loc().needs_choice()) show_language();
    else show_title();
}

void Main::show_language() {
    set_world_paused(false);
    svc().audio().play_music("title");
    _clear_world();
    _hud->visible = false;
    auto s = std::make_unique<LanguageScreen>(svc().loc());
    s->chosen.connect(alive_token(), _later([this]() { show_title(); }));
    _open_screen(std::move(s));
}

// The cast gives null for another kind of screen and for no screen at all, so both count as not
// capturing.
bool Main::capturing() const {
    auto* o = dynamic_cast<OptionsScreen*>(_screen);
    return o && o->is_capturing();
}

void Main::open_options(bool from_pause) {
    OptionsScreen::Links links{svc().meta(), svc().loc(), svc().input(), svc().audio(), &_app,
                               svc().options().diagnostic};
    auto s = std::make_unique<OptionsScreen>(links);
    s->touch_changed.connect(alive_token(), [this](bool on) { set_touch_controls(on); });
    if (from_pause) {
        // Back from the options reopens the pause screen.
        s->back.connect(alive_token(), _later([this]() {
            // toggle_pause opens the pause screen only when the world runs and no screen is up.
            // Unpausing and closing first make it take that branch; without them it would emit
            // back again or merely resume the level.
            set_world_paused(false);
            _close_screen();
            toggle_pause();
        }));
    } else {
        s->back.connect(alive_token(), _later([this]() { show_title(); }));
    }
    _open_screen(std::move(s));
}

bool Main::world_paused() const { return tree() && tree()->paused(); }

void Main::set_world_paused(bool on) {
    if (tree()) tree()->set_paused(on);
}

void Main::_reveal(int shape) {
    if (_transition) _transition->reveal(static_cast<ScreenTransition::Shape>(shape));
}

// Screens and levels raise their events from inside their own code: Main answers at the end
// of the frame, when destroying the sender is safe.
std::function<void()> Main::_later(std::function<void()> fn) {
    // The stored fn is copied into the queue at each call, so a signal may fire more than once. It
    // takes no arguments; handlers that need the signal's values call call_deferred themselves and
    // capture copies.
    return [this, fn = std::move(fn)]() { tree()->call_deferred(this, fn); };
}

// ---- screens ----

void Main::_open_screen(std::unique_ptr<Screen> screen) {
    // Closing first keeps a single screen in the layer, so callers can replace one with another
    // directly. The new screen is set to ALWAYS because many are opened over a paused world and
    // must still respond.
    _close_screen();
    screen->set_pause_mode(PauseMode::ALWAYS);
    _screen = _ui_layer->add_child(std::move(screen));
    _set_touch(false);
}

void Main::_close_screen() {
    if (!_screen) return;
    Screen* s = _screen;
    // The member is cleared before the node is removed, so anything that runs during the removal
    // already sees no open screen.
    _screen = nullptr;
    _ui_layer->remove_child(s);
}

// The shared way back from the screens that pause a level: the world runs again, the screen goes
// and the touch buttons reappear. It does not check for a level, so callers use it only when one
// is there to return to.
void Main::_resume() {
    set_world_paused(false);
    _close_screen();
    _set_touch(true);
}

void Main::_set_touch(bool on) {
    if (!_touch) return;
    _touch->visible = on;
    // Hidden behind a screen, nothing it held stays pressed.
    if (!on) _touch->reset();
}

// Keeps the wish in _touch_wanted apart from what is shown, which also depends on a connected pad.
// Calling it again with the same value is harmless: the buttons are created only when missing and
// removed only when present.
void Main::set_touch_controls(bool on) {
    _touch_wanted = on;
    if (!Services::running()) return;
    bool shown = on && !svc().input().pad_connected();
    svc().input().touch_enabled = shown;
    if (shown && !_touch) {
        auto touch = std::make_unique<TouchControls>(svc().input(), svc().game(), svc().meta());
        touch->visible = !_screen;
        _touch = _ui_layer->add_child(std::move(touch));
        // Directly above the HUD, below any screen.
        int above_hud = 0;
        const auto& layer = _ui_layer->children();
        for (size_t i = 0; i < layer.size(); ++i)
            if (layer[i].get() == _hud) above_hud = static_cast<int>(i) + 1;
        // add_child puts the buttons last, over any open screen, so they are moved to the place
        // after the HUD. With the HUD at 0, the backdrop at 1 and a screen at 2, the buttons
        // arrive at 3 and move to 1.
        _ui_layer->move_child(_touch, above_hud);
    } else if (!shown && _touch) {
        TouchControls* t = _touch;
        _touch = nullptr;
        _ui_layer->remove_child(t);
    }
}

// Does nothing without a level, so every route to a menu can call it. As with screens, the pointer
// is cleared before the node goes, and code running meanwhile finds _dungeon null.
void Main::_clear_world() {
    if (!_dungeon) return;
    Dungeon* d = _dungeon;
    _dungeon = nullptr;
    remove_child(d);
}

void Main::show_title() {
    set_world_paused(false);
    svc().audio().play_music("title");
    _reveal(ScreenTransition::DIAGONAL);
    _clear_world();
    _hud->visible = false;
    auto title = std::make_unique<TitleScreen>(svc().save(), svc().meta());
    TitleScreen* t = title.get();
    t->version = Deployment::version().empty() ? std::string("dev") : Deployment::version();
    // Looks for the UpdateCheck node that ready added among the children. Without one, or without
    // a system service, the click does nothing.
    t->open_download.connect(alive_token(), [this]() {
        for (const auto& c : children())
            if (auto* check = dynamic_cast<UpdateCheck*>(c.get()); check && svc().system()) check->open_page(*svc().system());
    });
    t->continue_run.connect(alive_token(), _later([this]() { continue_campaign(); }));
    t->new_hero.connect(alive_token(), _later([this]() { show_creation(); }));
    t->abandon_run.connect(alive_token(), _later([this]() { abandon_campaign(); }));
    t->open_hall.connect(alive_token(), _later([this]() {
        auto s = std::make_unique<HallOfFameScreen>(svc().meta());
        s->back.connect(alive_token(), _later([this]() { show_title(); }));
        _open_screen(std::move(s));
    }));
    t->open_altar.connect(alive_token(), _later([this]() {
        auto s = std::make_unique<AltarScreen>(svc().meta());
        s->back.connect(alive_token(), _later([this]() { show_title(); }));
        _open_screen(std::move(s));
    }));
    t->open_options.connect(alive_token(), _later([this]() { open_options(false); }));
    t->quit.connect(alive_token(), _later([this]() {
        // Emitting close_requested first runs the same autosave handler as closing the window
        // does.
        _app.close_requested.emit();
        _app.quit(0);
    }));
    _open_screen(std::move(title));
}

void Main::show_creation() {
    set_world_paused(false);
    _clear_world();
    _hud->visible = false;
    auto c = std::make_unique<CharacterCreation>(svc().game());
    c->done.connect(alive_token(), [this](const std::string& name, const std::string& cls) {
        // name and cls are captured by value because the deferred call runs after the signal has
        // returned, when the references may no longer hold.
        tree()->call_deferred(this, [this, name, cls]() { new_hero(name, cls); });
    });
    c->back.connect(alive_token(), _later([this]() { show_title(); }));
    _open_screen(std::move(c));
}

void Main::new_hero(const std::string& name, const std::string& class_id) {
    GameState& g = svc().game();
    g.new_run(name, class_id);
    svc().meta().record_hero(g.hero_name, g.class_id);
    svc().telemetry().record("heroi_criado");
    // The level must exist before the tutorial: open_tutorial returns at once without one, and
    // start_dungeon closes whatever screen is open.
    start_dungeon();
    if (_show_tutorial) open_tutorial();
}

void Main::play_again(const std::string& class_id) {
    GameState& g = svc().game();
    g.new_run(g.random_name(), class_id);
    svc().meta().record_hero(g.hero_name, g.class_id);
    svc().telemetry().record("heroi_criado");
    start_dungeon();
}

void Main::open_tutorial() {
    if (!_dungeon) return;
    set_world_paused(true);
    auto t = std::make_unique<TutorialScreen>(svc().game().class_id, svc().input());
    t->finished.connect(alive_token(), _later([this]() { _resume(); }));
    t->back.connect(alive_token(), _later([this]() { _resume(); }));
    _open_screen(std::move(t));
}

// Rebuilds the level from the saved campaign, or returns to the title when there is none. The save
// can name its kind of level in the stage text or by a flag inside dungeon_state, and either is
// enough. A camp is started without the saved state, while waves and ordinary dungeons receive it.
void Main::continue_campaign() {
    Json c = svc().save().load_campaign(svc().game());
    if (c.empty()) {
        show_title();
        return;
    }
    // A missing or mistyped dungeon_state becomes an empty object and a stage that is not text
    // becomes "dungeon", so a damaged or differently shaped save starts an ordinary dungeon here
    // instead of failing on a conversion.
    Json state = c.contains("dungeon_state") && c["dungeon_state"].is_object() ? c["dungeon_state"] : Json::object();
    std::string stage = c["stage"].is_string() ? c["stage"].get<std::string>() : "dungeon";
    auto flag = [&](const char* k) { return state.contains(k) && state[k].is_boolean() && state[k].get<bool>(); };
    if (stage == "camp" || flag("camp")) start_dungeon(Json::object(), true, false);
    else if (stage == "waves" || flag("waves")) start_dungeon(state, false, true);
    else start_dungeon(state);
}

void Main::abandon_campaign() {
    // The save is loaded into the GameState first because _end_run takes the dungeon, level and
    // kills from there to work out the essence. Without a saved run there is nothing to end, and
    // the player goes straight to creation.
    Json c = svc().save().load_campaign(svc().game());
    if (c.empty()) {
        show_creation();
        return;
    }
    _end_run("Abandonou a aventura");
}

// Replaces the current level and screen with a new level. camp and waves choose its kind, and with
// both false it is an ordinary dungeon; a restore that is not an object counts as empty. Whatever
// process has not loaded yet is loaded here in one go, so an early start can hold up this frame.
void Main::start_dungeon(const Json& restore, bool camp, bool waves) {
    // A level never starts before every effect sheet is there (a very quick player, or a run
    // that starts a level at once).
    if (!_effects_warm) {
        AnimFx::warm(_app.renderer());
        _effects_warm = true;
    }
    while (!_sounds_loaded) _sounds_loaded = !svc().audio().load_some(SOUNDS_PER_FRAME);
    set_world_paused(false);
    _close_screen();
    _clear_world();
    auto d = std::make_unique<Dungeon>(svc().for_level());
    d->restore = restore.is_object() ? restore : Json::object();
    d->camp = camp;
    d->waves = waves;
    // Only ordinary dungeons open a new telemetry level; camps and waves do not.
    if (!camp && !waves) svc().telemetry().start_level();
    d->set_pause_mode(PauseMode::PAUSABLE);
    d->cleared.connect(alive_token(), _later([this]() { _on_cleared(); }));
    d->exit_requested.connect(alive_token(), _later([this]() { ask_exit(); }));
    d->shop_requested.connect(alive_token(), _later([this]() { open_shop(); }));
    d->counted.connect(alive_token(), [](const std::string& n, int v) { svc().telemetry().add(n, v); });
    d->player_died.connect(alive_token(), _later([this]() {
        // An empty track name is passed on death, before the cause is read from the level that is
        // still standing. The cause falls back to a fixed word when the level has none to give.
        svc().audio().play_music("");
        std::string cause = _dungeon ? _dungeon->last_hit_by() : "";
        if (cause.empty()) cause = "Desconhecida";
        svc().telemetry().record("morte", cause);
        _end_run(cause);
    }));
    // Read before the move below, which leaves d empty.
    bool restored = !d->restore.empty();
    _dungeon = add_child(std::move(d));
    // The world is always Main's first child: it steps and draws before the layers above it.
    move_child(_dungeon, 0);
    svc().audio().play_music(waves ? "chefe" : music_for_dungeon(camp));
    _reveal(ScreenTransition::CIRCLE);
    _hud->bind(_dungeon->player);
    _hud->visible = true;
    _set_touch(true);
    // A level entered afresh is saved at once, so the campaign points at it from its start. A
    // restored one is not written again, which leaves the save it came from as it was. Waves also
    // store a snapshot, the state that continue_campaign hands back to them.
    if (!restored) {
        GameState& g = svc().game();
        if (waves) svc().save().save_campaign(g, "waves", _dungeon->snapshot());
        else svc().save().save_campaign(g, camp ? "camp" : "dungeon");
    }
}

// Gives the track of a camp or an ordinary dungeon: the merchant's, the boss track, or the theme's
// own id, which depends on the dungeon number and the run's seed. start_dungeon picks the track
// for waves itself.
std::string Main::music_for_dungeon(bool camp) const {
    if (camp) return "mercador";
    int n = svc().game().dungeon;
    if (Themes::is_boss_dungeon(n)) return "chefe";
    return Themes::for_dungeon(n, svc().game().run_seed);
}

// Chooses what follows a finished level. A dungeon leads to a camp; a camp advances the dungeon
// number and leads to waves or straight to the dungeon; waves lead to the dungeon whose number was
// already set when the camp ended, so they must not advance it again.
void Main::_on_cleared() {
    if (!_dungeon) return;
    GameState& g = svc().game();
    if (_dungeon->camp) {
        g.next_dungeon();
        if (Dungeon::wave_before(g.dungeon, g.dungeon_seed, g.last_wave)) {
            // Noted before the waves start, because wave_before takes last_wave into account when
            // it is asked again.
            g.last_wave = g.dungeon;
            start_dungeon(Json::object(), false, true);
        } else {
            start_dungeon();
        }
        return;
    }
    if (_dungeon->waves) {
        g.has_key = false;
        start_dungeon();
        return;
    }
    // autosave and the talent check in process both leave a DISABLED level alone, so neither acts
    // on a dungeon that is already being counted as cleared.
    _dungeon->set_pause_mode(PauseMode::DISABLED);
    // The camp is written with a mark of the clear before the profile counts it, so a stop in
    // between loses nothing and counts nothing twice.
    int coins = DungeonClear::record(svc().save(), svc().meta(), g);
    svc().telemetry().record("dungeon_concluida");
    int healed = 0;
    // The exit heal needs both a boss level and a dead boss. It is applied before the camp is
    // built, while the text waits for the hero of the new level.
    if (_dungeon->is_boss_level() && _dungeon->boss_dead()) healed = g.heal_pct(Dungeon::BOSS_EXIT_HEAL, 1);
    start_dungeon(Json::object(), true, false);
    // What the dungeon paid, over the hero in the new camp.
    Player* hero = _dungeon ? _dungeon->player : nullptr;
    if (!hero) return;
    if (healed > 0)
        Fx::spawn_text(_dungeon, hero->position + Vec2(0, -46), Loc::fill(Loc::tr("+%d vida"), {std::to_string(healed)}),
                       Color(0.5, 1, 0.5));
    if (coins > 0)
        Fx::spawn_text(_dungeon, hero->position + Vec2(0, -38),
                       Loc::fill(Loc::tr("+%d moedas roxas!"), {std::to_string(coins)}), Color(0.75, 0.5, 1));
}

// Settles a run that ended by death or by being abandoned. The campaign is deleted first, so the
// run can't be continued after its essence is paid. The best dungeon and the essence are entered
// before check_achievements, which can then count them, and the profile is saved after all three.
void Main::_end_run(const std::string& cause) {
    GameState& g = svc().game();
    MetaProgress& meta = svc().meta();
    svc().save().delete_campaign();
    meta.max_stat("max_dungeon", g.dungeon);
    int essence = MetaProgress::essence_for_run(g.dungeon, g.level(), g.kills);
    meta.add_essence(essence);
    std::vector<std::string> unlocked = meta.check_achievements();
    meta.save();
    _reveal(ScreenTransition::DOWN);
    auto death = std::make_unique<DeathScreen>(meta);
    death->entry = g.hall_entry(cause);
    death->essence_gained = essence;
    death->new_achievements = unlocked;
    // Copied now, so that playing again uses the class of this run whatever the GameState holds by
    // then.
    std::string cls = g.class_id;
    death->finished.connect(alive_token(), _later([this]() { show_title(); }));
    death->again.connect(alive_token(), _later([this, cls]() { play_again(cls); }));
    _open_screen(std::move(death));
}

// ---- pause, door, shop, talents ----

void Main::toggle_pause() {
    if (capturing()) return;
    if (_screen && _screen->screen_id() == "options" && world_paused()) {
        _screen->back.emit();
        return;
    }
    if (world_paused()) {
        _resume();
        return;
    }
    if (!_screen && _dungeon && _dungeon->hero_alive()) {
        set_world_paused(true);
        auto pause = std::make_unique<InventoryScreen>(svc().game(), svc().achievements(), &svc().audio(),
                                                       &svc().input(), &svc().meta());
        pause->resume.connect(alive_token(), _later([this]() { toggle_pause(); }));
        pause->save_quit.connect(alive_token(), _later([this]() { save_and_quit(); }));
        pause->open_options.connect(alive_token(), _later([this]() { open_options(true); }));
        _open_screen(std::move(pause));
    }
}

void Main::ask_exit() {
    // The door can raise this again while a screen is open or after the hero has died, and both
    // cases are ignored.
    if (_screen || !_dungeon || !_dungeon->hero_alive()) return;
    set_world_paused(true);
    auto c = std::make_unique<ConfirmExit>();
    GameState& g = svc().game();
    if (_dungeon->camp) {
        // In a camp the number has not advanced yet, so the title adds one; before waves it
        // already has. Leaving the camp of dungeon 4 asks about dungeon 5, and the door of the
        // waves that follow asks about 5 as well.
        c->title = Loc::fill(Loc::tr("Seguir para a dungeon %d?"), {std::to_string(g.dungeon + 1)});
        c->subtitle = "Depois não dá para voltar ao mercador.";
    } else if (_dungeon->waves) {
        c->title = Loc::fill(Loc::tr("Seguir para a dungeon %d?"), {std::to_string(g.dungeon)});
    }
    c->answered.connect(alive_token(), [this](bool go) {
        tree()->call_deferred(this, [this, go]() {
            // The level is held by a NodeRef across _resume, and the door opens only if it is
            // still there. Resuming comes first, so the door opens in a running world.
            NodeRef<Dungeon> level(_dungeon);
            _resume();
            if (go && level) level->open_door();
        });
    });
    _open_screen(std::move(c));
}

void Main::open_shop() {
    if (_screen || !_dungeon || !_dungeon->hero_alive()) return;
    set_world_paused(true);
    // The camp's own record, not a copy: reopened in this camp, the shop shows the same stock.
    auto s = std::make_unique<Merchant>(svc().game(), svc().meta(), svc().save(), _dungeon->shop_state,
                                        &svc().input(), &svc().audio());
    s->finished.connect(alive_token(), _later([this]() { _resume(); }));
    _open_screen(std::move(s));
}

// Called from process while talents are pending. The choice is applied before the screen closes;
// if pending_talents is still above zero afterwards, process opens the next choice.
void Main::open_talent_choice() {
    set_world_paused(true);
    svc().audio().play("level_up");
    auto t = std::make_unique<TalentChoice>(svc().game());
    t->chosen.connect(alive_token(), [this](const std::string& id) {
        tree()->call_deferred(this, [this, id]() {
            svc().game().add_talent(id);
            _resume();
        });
    });
    _open_screen(std::move(t));
}

// Writes only when a living hero stands in a camp that is not DISABLED. In a dungeon or in waves
// it leaves the save made by start_dungeon, so continuing goes back to the beginning of that
// level. It can be called from any state, since it checks the services and the level first.
void Main::autosave() {
    if (!Services::running() || !_dungeon || !_dungeon->hero_alive()) return;
    if (_dungeon->effective_pause_mode() == PauseMode::DISABLED || !_dungeon->camp) return;
    svc().save().save_campaign(svc().game(), "camp");
}

void Main::save_and_quit() {
    // Saving has to come first: show_title removes the level, and autosave does nothing without
    // one.
    autosave();
    show_title();
}

// The system's back action, answered from the innermost thing outwards: an item menu, then the
// screens with an answer of their own, then the level's pause, then the screen's own back. The
// talent choice swallows it, because a talent has to be picked, and on the title it quits the
// game.
void Main::go_back() {
    if (ItemMenu* menu = ItemMenu::find_open(tree())) {
        menu->close();
        return;
    }
    if (_screen && _screen->screen_id() == "talent_choice") return;
    if (_screen && _screen->screen_id() == "title") {
        autosave();
        _app.quit(0);
        return;
    }
    // Going back from the door's question counts as answering no, so it takes the same path as the
    // button and resumes the level.
    if (auto* c = dynamic_cast<ConfirmExit*>(_screen)) {
        c->answered.emit(false);
        return;
    }
    if (_screen && _screen->screen_id() == "shop") {
        _screen->back.emit();
        return;
    }
    // An unpaused level under a screen, such as the death screen, must not reach toggle_pause, so
    // it falls through to the screen's own back.
    if (_dungeon && (!_screen || world_paused())) {
        toggle_pause();
        return;
    }
    if (_screen && _screen->has_back()) _screen->back.emit();
}

// ---- every frame ----

void Main::process(double) {
    if (_backdrop) _backdrop->visible = !_dungeon && _screen && _screen->screen_id() != "title";
    if (!Services::running()) return;
    // Held pad directions step through menus, counted in real time (menus run while paused).
    svc().input().update_repeat(_app.last_frame_seconds());
    // The effect sheets and the sounds load a little a frame once the first frame is on screen.
    if (_app.frame_count() >= 1) {
        svc().audio().open_device();
        // warm_next and load_some return true while work remains, so each flag turns true once its
        // list is finished and the call is then skipped.
        if (!_effects_warm) _effects_warm = !AnimFx::warm_next(_app.renderer());
        if (!_sounds_loaded) _sounds_loaded = !svc().audio().load_some(SOUNDS_PER_FRAME);
    }
    _handle_keys();
    _feed_ui();
    _keep_focus();
    GameState& g = svc().game();
    // Checked last, after the keys and the menus have had their turn, so a screen opened by this
    // frame's pause key holds the choice back. Talents earned while something else is open wait
    // here until the level is free.
    if (g.pending_talents > 0 && !_screen && _dungeon && _dungeon->hero_alive() &&
        _dungeon->effective_pause_mode() != PauseMode::DISABLED)
        open_talent_choice();
}

void Main::_handle_keys() {
    // The rebinding page's capture answers the keys itself.
    if (capturing()) return;
    InputRouter& in = svc().input();
    bool pause = in.just_pressed("pause");
    // An open item menu takes the cancel key itself and keeps the pause key from acting.
    bool menu = ItemMenu::find_open(tree()) != nullptr;
    if (pause && !menu) toggle_pause();
    // toggle_pause may have just opened or closed a screen. Leaving here when the world is paused
    // or no screen is left keeps one key press from being answered twice.
    if (!_screen || world_paused() || menu) return;
    // One key may serve both actions. When pause is pressed too, this branch is skipped and the
    // one below decides, so back is raised once.
    if (in.menu_pressed("ui_cancel") && !pause && _screen->has_back()) {
        svc().audio().play("ui_back");
        Screen* s = _screen;
        tree()->call_deferred(this, [s]() { s->back.emit(); });
        return;
    }
    if (pause && _screen->screen_id() != "title" && _screen->has_back()) {
        Screen* s = _screen;
        tree()->call_deferred(this, [s]() { s->back.emit(); });
    }
}

void Main::_feed_ui() {
    if (!_feeder) return;
    UiManager& ui_manager = UiManager::of(tree());
    UiInput ui = _feeder->collect();
    // Cancel is answered by Main itself (the screen's back), or by an open item menu.
    if (!ItemMenu::find_open(tree())) ui.cancel = false;
    // While a rebinding page waits for its key, the menu keys move nothing; the pointer still works.
    if (capturing()) ui.left = ui.right = ui.up = ui.down = ui.accept = false;
    if (_touch) _touch->filter(ui);
    // A pointer that has not moved since it was last seen (the window appearing under a parked
    // mouse) must not take the focus from the keyboard or the pad.
    if (ui.has_pointer) {
        // The first position ever seen only sets the reference, and later a change of up to half a
        // unit counts as standing still. Moving from (100, 100) to (100.3, 100) is ignored, while
        // (101, 100) takes the pointer into account. A press, a release or the wheel counts
        // without any movement.
        bool moved = _pointer_known && (ui.pointer - _last_pointer).length() > 0.5;
        _last_pointer = ui.pointer;
        _pointer_known = true;
        if (!moved && !ui.pointer_pressed && !ui.pointer_released && ui.wheel == 0.0) ui.has_pointer = false;
    }
    ui_manager.feed(ui);
    // Asked after feed, because this frame's input may have moved the focus into or out of a text
    // field.
    _feeder->set_text_mode(ui_manager.wants_text_input());
}

// Keeps the focus inside the open screen, so that keys and pads always have a place to start from,
// and plays the move sound when the focus changes.
void Main::_keep_focus() {
    UiManager& ui = UiManager::of(tree());
    Control* now = ui.focus_owner();
    Control* before = _last_focus.get();
    if (now && before && now != before) svc().audio().play("ui_move");
    if (_screen && _screen->is_visible_in_tree()) {
        // Focus that is missing, hidden or left outside the screen goes to the first control that
        // can take it. A screen without one keeps whatever the manager reports.
        if (!now || !now->is_visible_in_tree() || !inside(_screen, now)) {
            if (Control* first = UiKit::first_focusable(_screen)) ui.set_focus(first);
            now = ui.focus_owner();
        }
    }
    // Remembered after the repair above, so the focus given to a newly opened screen is not heard
    // as a move on the next frame.
    _last_focus.reset(now);
}
