#include "game/diag/ScenarioRun.hpp"

#include <cmath>
#include <cstdio>
#include <set>

#include "engine/app/App.hpp"
#include "engine/app/FixedStepClock.hpp"
#include "engine/core/Hash.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"
#include "engine/physics/Area.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/StaticBody.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/actors/Player.hpp"
#include "game/core/LevelContext.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/diag/Stage.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"

namespace {
const std::set<std::string> ACTION_NAMES = {
    "move_left", "move_right", "move_up", "move_down", "jump", "attack_light", "attack_heavy", "special",
    "dodge", "potion", "pause", "guard", "drop", "ui_left", "ui_right", "ui_up", "ui_down", "ui_accept", "ui_cancel"};
const std::set<std::string> CLASS_IDS = {"knight", "templar", "swordsman", "black_knight", "wizard"};
const std::set<std::string> HAZARDS = {"spikes", "toxic", "lava"};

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

// What a scripted run plays in: the stage with the level built from the text and the hero,
// and the monsters each trace line reports, in order.
struct Run {
    Stage* stage = nullptr;
    // Read as empty once a monster is gone; the trace then reports it dead.
    std::vector<NodeRef<Enemy>> monsters;
    std::vector<std::string> monster_ids;
};

// The run as the scenario sets it up: class, hero level, hit points.
void set_up_run(const Json& s) {
    GameState& g = Services::get()->game();
    // The run's dice (crits, weapon dice) follow the scenario's seed, so a file plays the same
    // every time, as the level's own dice do.
    g.rng().seed(hash_combine(hash_text("scenario run"), static_cast<uint64_t>(s.value("seed", 0))));
    g.new_run("Herói", s.value("class", std::string("knight")));
    if (s.contains("hero_level")) g.set_level(s["hero_level"].get<int>());
    g.hp = g.max_hp();
    if (s.contains("hp")) g.hp = std::max(0, s["hp"].get<int>());
}

void build_stage(App& app, const Json& s, const std::string& level_text, Run& run) {
    run.stage = Stage::open(app, Services::get()->for_level(), "ScenarioLevel");
    // What the level's "x" cells are: spikes unless the scenario names a liquid.
    run.stage->build(level_text, "floresta", s.value("hazard", std::string("spikes")));
    Player* hero = run.stage->add_hero();
    // No spawn protection unless the scenario asks for it (true: the dungeon's 3 s).
    if (s.contains("invulnerable")) {
        const Json& inv = s["invulnerable"];
        if (inv.is_boolean() && inv.get<bool>()) hero->invuln_timer = 3.0;
        if (inv.is_number()) hero->invuln_timer = inv.get<double>();
    }
}

// Monsters from the scenario's "monsters" list go into the stage here and are appended to
// st.monsters, which the trace reports in order.
void place_monsters(const Json& s, Run& run) {
    run.stage->context().rng().seed(static_cast<uint64_t>(s.value("seed", 0)) + 1);
    for (const Json& m : s.value("monsters", Json::array())) {
        std::string id = m["id"].get<std::string>();
        Enemy* e = run.stage->add_monster(id, {m["x"].get<double>(), m["y"].get<double>()},
                                          m.value("tier", std::string("common")), m.value("key", false));
        run.monster_ids.push_back(id);
        run.monsters.push_back(NodeRef<Enemy>(e));
    }
}

Json round3(double v) { return std::round(v * 1000.0) / 1000.0; }

Json trace_monster(const NodeRef<Enemy>& ref, const std::string& id) {
    const Enemy* m = ref.get();
    if (!m || m->hp <= 0) return {{"id", id}, {"x", nullptr}, {"y", nullptr}, {"hp", m ? m->hp : 0}, {"state", "dead"}};
    std::string state = m->knockback_time() > 0.0 ? "knockback"
                        : m->fleeing()           ? "fleeing"
                        : !m->in_liquid.empty()  ? "in_liquid"
                                                 : "alive";
    return {{"id", id}, {"x", round3(m->position.x)}, {"y", round3(m->position.y)}, {"hp", m->hp}, {"state", state}};
}

Json trace_hero(const Player& p) {
    const GameState& g = Services::get()->game();
    return {{"x", round3(p.position.x)},
            {"y", round3(p.position.y)},
            {"vx", round3(p.velocity.x)},
            {"vy", round3(p.velocity.y)},
            {"on_floor", p.on_floor()},
            {"facing", p.facing},
            {"stamina", round3(p.stamina)},
            {"hp", g.hp},
            {"dead", p.dead},
            {"anim", p.animation()}};
}
}

bool ScenarioRun::validate(const Json& s, std::string& error) {
    if (s.is_discarded() || !s.is_object()) {
        error = "the scenario is not a JSON object";
        return false;
    }
    if (s.contains("level") && !s["level"].is_string()) {
        error = "\"level\" must be a text";
        return false;
    }
    if (s.contains("dungeon") && !s["dungeon"].is_number_integer()) {
        error = "\"dungeon\" must be a whole number";
        return false;
    }
    if (s.contains("dump_level") && !s["dump_level"].is_boolean()) {
        error = "\"dump_level\" must be true or false";
        return false;
    }
    if (s.contains("class") && (!s["class"].is_string() || !CLASS_IDS.count(s["class"].get<std::string>()))) {
        error = "unknown class " + s["class"].dump();
        return false;
    }
    if (s.contains("hazard") && (!s["hazard"].is_string() || !HAZARDS.count(s["hazard"].get<std::string>()))) {
        error = "\"hazard\" must be \"spikes\", \"toxic\" or \"lava\"";
        return false;
    }
    for (const char* k : {"steps", "hero_level", "hp", "seed"})
        if (s.contains(k) && !s[k].is_number_integer()) {
            error = std::string("\"") + k + "\" must be a whole number";
            return false;
        }
    if (s.contains("input")) {
        if (!s["input"].is_array()) {
            error = "\"input\" must be a list";
            return false;
        }
        for (const Json& ev : s["input"]) {
            if (!ev.is_object() || !ev.contains("step") || !ev["step"].is_number_integer()) {
                error = "every input needs a whole-number \"step\": " + ev.dump();
                return false;
            }
            bool any = false;
            for (const char* k : {"press", "release"}) {
                if (!ev.contains(k)) continue;
                any = true;
                if (!ev[k].is_string() || !ACTION_NAMES.count(ev[k].get<std::string>())) {
                    error = "unknown action " + ev[k].dump();
                    return false;
                }
            }
            if (!any) {
                error = "an input needs \"press\" or \"release\": " + ev.dump();
                return false;
            }
        }
    }
    if (s.contains("invulnerable") && !s["invulnerable"].is_boolean() && !s["invulnerable"].is_number()) {
        error = "\"invulnerable\" must be true, false or seconds";
        return false;
    }
    if (s.contains("input"))
        for (const Json& ev : s["input"])
            if (ev.contains("strength") && !ev["strength"].is_number()) {
                error = "\"strength\" must be a number: " + ev.dump();
                return false;
            }
    if (s.contains("monsters") && !s["monsters"].is_array()) {
        error = "\"monsters\" must be a list";
        return false;
    }
    auto good_monster = [](const Json& m) {
        if (!m.is_object() || !m.contains("id") || !m["id"].is_string() || !MonsterDB::has(m["id"].get<std::string>()))
            return false;
        if (!m.contains("x") || !m["x"].is_number() || !m.contains("y") || !m["y"].is_number()) return false;
        if (m.contains("key") && !m["key"].is_boolean()) return false;
        if (!m.contains("tier")) return true;
        return m["tier"].is_string() && Enemy::tier_info(m["tier"].get<std::string>()).id == m["tier"].get<std::string>();
    };
    for (const Json& m : s.value("monsters", Json::array()))
        if (!good_monster(m)) {
            error = "a monster needs a known \"id\", numbers \"x\" and \"y\", and a known \"tier\": " + m.dump();
            return false;
        }
    return true;
}

int ScenarioRun::run_file(const std::string& path) {
    std::string text;
    if (!Files::read_text(path, text)) {
        std::fprintf(stderr, "brindlemoor: cannot read scenario %s\n", path.c_str());
        return 2;
    }
    Json s = JsonFile::parse(text);
    std::string error;
    if (!validate(s, error)) {
        std::fprintf(stderr, "brindlemoor: bad scenario %s: %s\n", path.c_str(), error.c_str());
        return 2;
    }
    int code = run(s, print_line);
    std::fflush(stdout);
    return code;
}

int ScenarioRun::run(const Json& s, const std::function<void(const Json& line)>& out) {
    App app;
    AppConfig config;
    config.headless = true;
    config.width = 960;
    config.height = 540;
    if (!app.init(config)) return 1;
    app.set_headless_frame_time(FixedStepClock::STEP);
    Services::start({{}, /*diagnostic*/ true, /*has_display*/ false}, &app);
    InputRouter& input = Services::get()->input();

    std::string level_text = s.value("level", std::string(".."));
    if (s.value("dump_level", false)) out(dump_level_text(level_text));
    set_up_run(s);
    Run stage;
    build_stage(app, s, level_text, stage);
    place_monsters(s, stage);

    const Json inputs = s.value("input", Json::array());
    int steps = s.value("steps", 60);
    for (int step = 0; step < steps; ++step) {
        // Presses come in at the start of their step, as a device's would.
        for (const Json& ev : inputs) {
            if (ev["step"].get<int>() != step) continue;
            if (ev.contains("press")) input.press(ev["press"].get<std::string>(), ev.value("strength", 1.0));
            if (ev.contains("release")) input.release(ev["release"].get<std::string>());
        }
        app.frame();
        Json monsters = Json::array();
        for (size_t i = 0; i < stage.monsters.size(); ++i)
            monsters.push_back(trace_monster(stage.monsters[i], stage.monster_ids[i]));
        Json line = {{"step", step}, {"hero", trace_hero(*stage.stage->hero())}, {"monsters", monsters}, {"events", Json::array()}};
        out(line);
    }
    // The level goes before the services it reads.
    stage.stage->queue_free();
    app.tree().flush_deferred();
    Services::stop();
    return 0;
}
