#include "game/diag/ScenarioRun.hpp"

#include <cmath>
#include <cstdio>
#include <algorithm>

#include "engine/app/App.hpp"
#include "engine/app/FixedStepClock.hpp"
#include "engine/app/StopSignal.hpp"
#include "engine/core/Hash.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"
#include "engine/physics/Area.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/StaticBody.hpp"
#include "game/actors/Boss.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/actors/Player.hpp"
#include "game/core/LevelContext.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/diag/Scenario.hpp"
#include "game/diag/Stage.hpp"
#include "game/data/Themes.hpp"
#include "game/game/Dungeon.hpp"
#include "game/game/Portal.hpp"
#include "game/game/WaveRun.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/SaveManager.hpp"
#include "game/services/Audio.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/ui/ItemMenu.hpp"
#include "game/ui/Merchant.hpp"
#include "ui/kit/UiInputFeeder.hpp"
#include "ui/kit/UiManager.hpp"

namespace {
void print_line(const Json& j) {
    std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fputc('\n', stdout);
}

// The level as the builder made it: its collision rectangles, the hero's start, the size and
// the markers in reading order.
// Whole pixels print as whole numbers.
Json px(double v) {
    if (v == static_cast<double>(static_cast<long long>(v))) return static_cast<long long>(v);
    return v;
}

Json dump_level_text(const std::string& text) {
    PhysicsWorld world;
    AsciiLevel level(&world);
    level.layout = text;
    level.build();
    auto rects = [](const PhysicsObject* body) {
        Json out = Json::array();
        for (int i = 0; body && i < body->shape_count(); ++i) {
            Rect2 r = body->global_rect(i);
            out.push_back({px(r.x), px(r.y), px(r.w), px(r.h)});
        }
        return out;
    };
    Json markers = Json::array();
    for (const LevelMarker& m : level.markers()) markers.push_back({std::string(1, m.character), px(m.pos.x), px(m.pos.y)});
    Json spots = Json::array();
    for (Vec2 p : level.ceiling_spots()) spots.push_back({px(p.x), px(p.y)});
    Json out = {{"solid", rects(level.solid_body())},
                {"one_way", rects(level.one_way_body())},
                {"hazard", rects(level.hazard_area())},
                {"ladder", rects(level.ladder_area())},
                {"spawn", {px(level.spawn_point().x), px(level.spawn_point().y)}},
                {"size", {px(level.size_px().x), px(level.size_px().y)}},
                {"markers", markers},
                {"ceiling_spots", spots}};
    return {{"level", out}};
}

// Over the stage, what Main does for an open shop: the menu keys reach the interface (cancel
// only while an item menu is open), "pause" closes the shop unless a menu is open, and the
// focus never leaves the shop.
struct ShopLayer : Node {
    explicit ShopLayer(InputRouter& router) : Node("shop_layer"), input(router), feeder(router.input(), router.map()) {
        canvas_layer = 10;
        set_pause_mode(PauseMode::ALWAYS);
        feeder.menu_pressed = [this](const std::string& a) { return input.menu_pressed(a); };
    }
    void process(double) override {
        UiManager& ui = UiManager::of(tree());
        bool menu = ItemMenu::find_open(tree()) != nullptr;
        UiInput in = feeder.collect();
        if (!menu) in.cancel = false;
        ui.feed(in);
        Merchant* s = shop.get();
        if (!s) return;
        if (!menu && input.just_pressed("pause")) closing = true;
        Control* f = ui.focus_owner();
        if (!f || !f->is_visible_in_tree() || !s->is_ancestor_of(f))
            if (Control* first = UiManager::first_focusable(s)) ui.set_focus(first);
    }
    InputRouter& input;
    UiInputFeeder feeder;
    NodeRef<Merchant> shop;
    bool closing = false;
};

// What a scripted run plays in: the stage with the level built from the text and the hero,
// or a wave arena; the monsters each trace line reports, in order; and the shop of the run's
// camp with the record that keeps its stock while the camp lives.
struct Run {
    Stage* stage = nullptr;
    Dungeon* arena = nullptr;
    // Read as empty once a monster is gone; the trace then reports it dead.
    std::vector<NodeRef<Enemy>> monsters;
    std::vector<std::string> monster_ids;
    ShopLayer* shop_layer = nullptr;
    Merchant::State shop_state = Merchant::State::object();

    Node* root() const { return stage ? static_cast<Node*>(stage) : static_cast<Node*>(arena); }
    Player* hero() const { return stage ? stage->hero() : arena->player; }
    LevelContext& context() const { return stage ? stage->context() : arena->context(); }
};

// Opens the camp's shop over the paused stage, as talking to the merchant does.
bool open_shop(App& app, Run& run) {
    if (run.shop_layer->shop) return false;
    Services& svc = *Services::get();
    auto shop = std::make_unique<Merchant>(svc.game(), svc.meta(), svc.save(), run.shop_state, &svc.input(), &svc.audio());
    shop->set_pause_mode(PauseMode::ALWAYS);
    ShopLayer* layer = run.shop_layer;
    shop->finished.connect(layer->alive_token(), [layer]() { layer->closing = true; });
    run.shop_layer->shop.reset(run.shop_layer->add_child(std::move(shop)));
    app.tree().set_paused(true);
    return true;
}

bool close_shop(App& app, Run& run) {
    run.shop_layer->closing = false;
    Merchant* shop = run.shop_layer->shop.get();
    if (!shop) return false;
    run.shop_layer->shop.reset();
    shop->queue_free();
    app.tree().flush_deferred();
    app.tree().set_paused(false);
    return true;
}

// The run as the scenario sets it up: class, hero level, dungeon number, gold, what the hero
// wears and carries, and hit points (full for what is worn, unless given); for a wave arena, a
// run whose dungeon wears the asked theme and the arena's dungeon seed.
void set_up_run(const Scenario& s) {
    GameState& g = Services::get()->game();
    // The run's dice (crits, weapon dice) follow the scenario's seed, so a file plays the same
    // every time, as the level's own dice do.
    g.rng().seed(hash_combine(hash_text("scenario run"), static_cast<uint64_t>(s.seed)));
    g.new_run("Herói", s.class_id);
    if (s.hero_level) g.set_level(*s.hero_level);
    if (s.dungeon) g.dungeon = std::max(1, *s.dungeon);
    if (s.gold) g.gold = *s.gold;
    if (s.purple) Services::get()->meta().purple = *s.purple;
    for (const auto& [slot, item] : s.equipment) g.equipment[slot] = item;
    for (size_t i = 0; i < s.bag.size() && i < g.bag.size(); ++i) g.bag[i] = s.bag[i];
    g.hp = g.max_hp();
    if (s.hp) g.hp = std::max(0, *s.hp);
    if (!s.waves) return;
    g.dungeon_seed = static_cast<uint32_t>(s.waves->dungeon_seed ? *s.waves->dungeon_seed : s.seed);
    g.run_seed = s.waves->theme.empty() ? 1 : Themes::run_seed_for(g.dungeon, s.waves->theme, 1);
}

void build_stage(App& app, const Scenario& s, Run& run) {
    run.monsters.clear();
    run.monster_ids.clear();
    if (s.waves) {
        auto d = std::make_unique<Dungeon>(Services::get()->for_level());
        d->waves = true;
        if (!s.waves->wave.is_null()) d->restore = {{"waves", true}, {"wave", s.waves->wave}};
        run.arena = app.tree().root()->add_child(std::move(d));
    } else {
        run.stage = Stage::open(app, Services::get()->for_level(), "ScenarioLevel");
        run.stage->build(s.level, "floresta", s.hazard);
        run.stage->add_hero();
    }
    if (Player* hero = run.hero()) hero->invuln_timer = s.invulnerable;
}

// Monsters from the scenario's list go into the level in order; the trace reports them so.
void place_monsters(const Scenario& s, Run& run) {
    run.context().rng().seed(static_cast<uint64_t>(s.seed) + 1);
    for (const Scenario::Monster& m : s.monsters) {
        run.monster_ids.push_back(m.id);
        Enemy* e = nullptr;
        if (run.stage) {
            e = m.boss ? run.stage->add_boss(m.id, {m.x, m.y}) : run.stage->add_monster(m.id, {m.x, m.y}, m.tier, m.key);
        } else if (std::unique_ptr<Enemy> made = MonsterFactory::create(m.id)) {
            made->tier = m.tier;
            made->carries_key = m.key;
            e = run.arena->_add_enemy(std::move(made), {m.x, m.y});
        }
        run.monsters.push_back(NodeRef<Enemy>(e));
    }
}

Json round3(double v) { return std::round(v * 1000.0) / 1000.0; }

// The arena as the HUD and the player see it: the wave (its index, as snapshots store it),
// the monsters alive and still to come, and every portal, open or waiting to open.
Json trace_arena(const Dungeon& d) {
    const WaveRun* w = d.wave_run;
    if (!w) return nullptr;
    Json open = Json::array();
    for (const auto& c : d.children())
        if (const auto* p = dynamic_cast<const Portal*>(c.get()); p && !p->is_queued_for_deletion())
            open.push_back({{"x", px(p->position.x)},
                            {"y", px(p->position.y)},
                            {"state", p->opening() ? "opening" : "closing"},
                            {"age", std::round(p->age * 1000.0) / 1000.0}});
    Json living = Json::array();
    for (const Enemy* e : w->alive_enemies())
        living.push_back({{"id", e->monster_id}, {"x", round3(e->position.x)}, {"y", round3(e->position.y)}, {"hp", e->hp}});
    return {{"wave", w->current},
            {"state", w->state_name()},
            {"alive", living.size()},
            {"living", living},
            {"to_come", w->to_summon()},
            {"portals", {{"waiting", w->portals_waiting()}, {"open", open}}},
            {"hud", w->hud_text()},
            {"has_key", Services::get()->game().has_key}};
}

Json trace_monster(const NodeRef<Enemy>& ref, const std::string& id) {
    const Enemy* m = ref.get();
    if (!m || m->hp <= 0) return {{"id", id}, {"x", nullptr}, {"y", nullptr}, {"hp", m ? m->hp : 0}, {"state", "dead"}};
    std::string state = m->knockback_time() > 0.0 ? "knockback"
                        : m->fleeing()           ? "fleeing"
                        : !m->in_liquid.empty()  ? "in_liquid"
                                                 : "alive";
    Json line = {{"id", id}, {"x", round3(m->position.x)}, {"y", round3(m->position.y)}, {"hp", m->hp}, {"state", state}};
    // A boss also tells where its fight stands.
    if (const auto* b = dynamic_cast<const Boss*>(m))
        line["boss"] = {{"state", b->state_name()},
                        {"attack", b->attack()},
                        {"enraged", b->enraged},
                        {"minions", b->living_minions()}};
    return line;
}

Json name_or_null(const std::optional<Item>& item) { return item ? Json(item->name) : Json(); }

Json trace_hero(const Player& p) {
    const GameState& g = Services::get()->game();
    Json equipment = Json::object();
    for (const std::string& slot : Item::SLOTS) {
        auto it = g.equipment.find(slot);
        equipment[slot] = it == g.equipment.end() ? Json() : name_or_null(it->second);
    }
    Json bag = Json::array();
    for (const auto& place : g.bag) bag.push_back(name_or_null(place));
    return {{"x", round3(p.position.x)},
            {"y", round3(p.position.y)},
            {"vx", round3(p.velocity.x)},
            {"vy", round3(p.velocity.y)},
            {"on_floor", p.on_floor()},
            {"facing", p.facing},
            {"stamina", round3(p.stamina)},
            {"hp", g.hp},
            {"dead", p.dead},
            {"anim", p.animation()},
            {"gold", g.gold},
            {"equipment", equipment},
            {"bag", bag}};
}

// The level again from the campaign file, as the title's continue does: the run as stored,
// the level rebuilt from its text with the hero at the start and the scenario's monsters.
bool continue_run(App& app, const Scenario& s, Run& run) {
    GameState& g = Services::get()->game();
    // A different run first, so nothing of the one before can pass for what was loaded.
    g.new_run("", "knight");
    if (Services::get()->save().load_campaign(g).empty()) return false;
    // A camp continued from the file opens a new shop.
    close_shop(app, run);
    run.shop_state = Merchant::State::object();
    run.stage->queue_free();
    app.tree().flush_deferred();
    build_stage(app, s, run);
    place_monsters(s, run);
    return true;
}
}

bool ScenarioRun::validate(const Json& s, std::string& error) {
    Scenario read;
    return Scenario::parse(s, read, error);
}

int ScenarioRun::run_file(const std::string& path) {
    std::string text;
    if (!Files::read_text(path, text, MAX_FILE_BYTES)) {
        std::fprintf(stderr, "brindlemoor: cannot read scenario %s\n", path.c_str());
        return 2;
    }
    Scenario s;
    std::string error;
    if (!Scenario::parse(JsonFile::parse(text), s, error)) {
        std::fprintf(stderr, "brindlemoor: bad scenario %s: %s\n", path.c_str(), error.c_str());
        return 2;
    }
    int code = play(s, print_line);
    std::fflush(stdout);
    return code;
}

int ScenarioRun::run(const Json& file, const std::function<void(const Json& line)>& out) {
    Scenario s;
    std::string error;
    if (!Scenario::parse(file, s, error)) return 2;
    return play(s, out);
}

int ScenarioRun::play(const Scenario& s, const std::function<void(const Json& line)>& out) {
    App app;
    AppConfig config;
    config.headless = true;
    config.width = 960;
    config.height = 540;
    if (!app.init(config)) return 1;
    app.set_headless_frame_time(FixedStepClock::STEP);
    Services::start({{}, /*diagnostic*/ true, /*has_display*/ false, /*repeatable*/ true}, &app);
    InputRouter& input = Services::get()->input();

    if (s.dump_level) out(dump_level_text(s.level));
    set_up_run(s);
    Run stage;
    build_stage(app, s, stage);
    place_monsters(s, stage);
    // The arena's events of each step, reported with it.
    Json events = Json::array();
    if (stage.arena && stage.arena->wave_run) {
        WaveRun& w = *stage.arena->wave_run;
        w.wave_started.connect([&events](int k) { events.push_back({{"wave_started", k}}); });
        w.finished.connect([&events]() { events.push_back("arena_won"); });
    }
    stage.shop_layer = app.tree().root()->make_child<ShopLayer>(input);

    int code = 0;
    for (int step = 0; step < s.steps && code == 0; ++step) {
        if (StopSignal::received()) break;
        // Presses come in at the start of their step, as a device's would; a save comes before
        // a continue of the same step.
        for (const Scenario::Input& ev : s.inputs) {
            if (ev.step != step) continue;
            if (ev.save) {
                bool saved = Services::get()->save().save_campaign(Services::get()->game(), "dungeon");
                events.push_back(saved ? "saved" : "save_failed");
            }
            if (ev.continue_run) {
                if (!continue_run(app, s, stage)) {
                    std::fprintf(stderr, "brindlemoor: step %d continues, but there is no campaign to continue\n", step);
                    code = 1;
                    break;
                }
                events.push_back("continued");
            }
            if (ev.shop == "open") events.push_back(open_shop(app, stage) ? "shop_opened" : "shop_already_open");
            if (ev.shop == "close") events.push_back(close_shop(app, stage) ? "shop_closed" : "no_shop");
            if (!ev.choose.empty()) {
                ItemMenu* menu = ItemMenu::find_open(&app.tree());
                events.push_back((menu && menu->choose(ev.choose) ? "chose " : "cannot choose ") + ev.choose);
            }
            if (!ev.press.empty()) input.press(ev.press, ev.strength);
            if (!ev.release.empty()) input.release(ev.release);
        }
        if (code != 0) break;
        app.frame();
        if (stage.shop_layer->closing && close_shop(app, stage)) events.push_back("shop_closed");
        Json monsters = Json::array();
        for (size_t i = 0; i < stage.monsters.size(); ++i)
            monsters.push_back(trace_monster(stage.monsters[i], stage.monster_ids[i]));
        Player* hero = stage.hero();
        Json line = {{"step", step}, {"hero", hero ? trace_hero(*hero) : Json(nullptr)}, {"monsters", monsters},
                     {"events", events}};
        events = Json::array();
        if (stage.arena) line["arena"] = trace_arena(*stage.arena);
        if (Merchant* shop = stage.shop_layer->shop.get()) line["shop"] = shop->readout();
        out(line);
    }
    // The level and the shop go before the services they read.
    close_shop(app, stage);
    stage.shop_layer->queue_free();
    stage.root()->queue_free();
    app.tree().flush_deferred();
    Services::stop();
    return StopSignal::received() ? StopSignal::exit_code() : code;
}
