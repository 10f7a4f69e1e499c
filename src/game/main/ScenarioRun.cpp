/*
 * Runs a scenario file without a window: the JSON text is read, checked as a whole, and then
 * drives a headless App for a set number of frames, with one JSON line printed to standard output
 * after each. On request the level text is first built in a physics world of its own and its
 * geometry printed ahead of the frame lines. Checking comes before the App exists, so a bad file
 * costs no start-up, and the later reads can rely on the types it has confirmed. Errors go to
 * standard error, which keeps them apart from the JSON.
 */
#include "game/main/ScenarioRun.hpp"

#include <cstdio>
#include <set>

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"
#include "engine/physics/Area.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/StaticBody.hpp"
#include "game/levels/AsciiLevel.hpp"

namespace {
const std::set<std::string> ACTION_NAMES = {
    "move_left", "move_right", "move_up", "move_down", "jump", "attack_light", "attack_heavy", "special",
    "dodge", "potion", "pause", "guard", "drop", "ui_left", "ui_right", "ui_up", "ui_down", "ui_accept", "ui_cancel"};
const std::set<std::string> CLASS_IDS = {"knight", "templar", "swordsman", "black_knight", "wizard"};

// Indent -1 keeps each value on a single line, so a reader can split the output at line breaks.
// The replace handler swaps invalid UTF-8 for a replacement character, where the default handler
// would throw.
void print_line(const Json& j) {
    std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fputc('\n', stdout);
}

// The level as the builder made it: its collision rectangles, the hero's start, the size and
// the markers in reading order.
// Whole pixels print as whole numbers.
Json px(double v) {
    // The round trip through an integer changes a value only if it has a fraction: 32.0 comes back
    // equal and prints as 32, while 32.5 becomes 32, differs and stays 32.5.
    if (v == static_cast<double>(static_cast<long long>(v))) return static_cast<long long>(v);
    return v;
}

// Builds the text in a throwaway world, apart from the App's, so dumping a level leaves the run
// that follows untouched.
Json dump_level_text(const std::string& text) {
    // The level keeps a pointer to the world, so the world is declared first and thereby destroyed
    // last.
    PhysicsWorld world;
    AsciiLevel level(&world);
    level.layout = text;
    level.build();
    auto rects = [](const PhysicsObject* body) {
        Json out = Json::array();
        // A null body gives an empty list, so every key is present in the output even for a level
        // without, say, ladders.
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
    // The JSON library turns a braced list into an object when each entry is a pair starting with
    // text. The outer list therefore becomes an object, while number pairs such as the spawn point
    // stay arrays.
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
}

// Stops at the first problem and describes it in error, which is left alone on success. Every key
// is optional, but one that is present must have the right type. The key is looked up with
// contains before it is indexed, because indexing a constant JSON object with a missing key is
// undefined.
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
    // The type test must come first: get would throw on a value that is not text.
    if (s.contains("class") && (!s["class"].is_string() || !CLASS_IDS.count(s["class"].get<std::string>()))) {
        error = "unknown class " + s["class"].dump();
        return false;
    }
    // A number written with a fraction part is refused even if it is whole, so 60 passes and 60.0
    // does not.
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
            // One entry may carry both a press and a release; each is checked against the action
            // names, and at least one must be there.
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
    if (s.contains("monsters") && !s["monsters"].is_array()) {
        error = "\"monsters\" must be a list";
        return false;
    }
    return true;
}

// Returns 0 after a full run, 1 when the App cannot start, and 2 when the file is unreadable or
// fails the check.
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
    App app;
    AppConfig config;
    config.headless = true;
    config.width = 960;
    config.height = 540;
    if (!app.init(config)) return 1;

    std::string level_text = s.value("level", std::string(".."));
    if (s.value("dump_level", false)) print_line(dump_level_text(level_text));
    // Without "steps" 60 frames run. A count of 3 prints steps 0, 1 and 2, and zero or a negative
    // count prints no frame lines.
    int steps = s.value("steps", 60);
    for (int step = 0; step < steps; ++step) {
        app.frame();
        Json line = {{"step", step}, {"monsters", Json::array()}, {"events", Json::array()}};
        print_line(line);
    }
    std::fflush(stdout);
    return 0;
}
