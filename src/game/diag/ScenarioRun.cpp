#include "game/diag/ScenarioRun.hpp"

#include <cmath>
#include <cstdio>
#include <algorithm>

#include "engine/app/App.hpp"
#include "engine/app/FixedStepClock.hpp"
#include "engine/app/StopSignal.hpp"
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
#include "game/diag/Scenario.hpp"
#include "game/diag/Stage.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"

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

// What a scripted run plays in: the stage with the level built from the text and the hero,
// and the monsters each trace line reports, in order.
struct Run {
    Stage* stage = nullptr;
    // Read as empty once a monster is gone; the trace then reports it dead.
    std::vector<NodeRef<Enemy>> monsters;
    std::vector<std::string> monster_ids;
};

// The run as the scenario sets it up: class, hero level, hit points, dungeon number.
void set_up_run(const Scenario& s) {
    GameState& g = Services::get()->game();
    g.new_run("Herói", s.class_id);
    if (s.hero_level) g.set_level(*s.hero_level);
    if (s.dungeon) g.dungeon = std::max(1, *s.dungeon);
    g.hp = g.max_hp();
    if (s.hp) g.hp = std::max(0, *s.hp);
}

void build_stage(App& app, const Scenario& s, Run& run) {
    run.stage = Stage::open(app, Services::get()->for_level(), "ScenarioLevel");
    run.stage->build(s.level);
    Player* hero = run.stage->add_hero();
    hero->invuln_timer = s.invulnerable;
}

// Monsters from the scenario's list go into the stage in order; the trace reports them so.
void place_monsters(const Scenario& s, Run& run) {
    run.stage->context().rng().seed(static_cast<uint64_t>(s.seed) + 1);
    for (const Scenario::Monster& m : s.monsters) {
        run.monster_ids.push_back(m.id);
        run.monsters.push_back(NodeRef<Enemy>(run.stage->add_monster(m.id, {m.x, m.y}, m.tier, m.key)));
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
    Services::start({{}, /*diagnostic*/ true, /*has_display*/ false}, &app);
    InputRouter& input = Services::get()->input();

    if (s.dump_level) out(dump_level_text(s.level));
    set_up_run(s);
    Run stage;
    build_stage(app, s, stage);
    place_monsters(s, stage);

    for (int step = 0; step < s.steps; ++step) {
        if (StopSignal::received()) break;
        // Presses come in at the start of their step, as a device's would.
        for (const Scenario::Input& ev : s.inputs) {
            if (ev.step != step) continue;
            if (!ev.press.empty()) input.press(ev.press, ev.strength);
            if (!ev.release.empty()) input.release(ev.release);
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
    return StopSignal::received() ? StopSignal::exit_code() : 0;
}
