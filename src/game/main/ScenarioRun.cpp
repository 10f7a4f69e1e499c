#include "game/main/ScenarioRun.hpp"

#include <cstdio>
#include <set>

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"

namespace {
const std::set<std::string> ACTION_NAMES = {
    "move_left", "move_right", "move_up", "move_down", "jump", "attack_light", "attack_heavy", "special",
    "dodge", "potion", "pause", "guard", "drop", "ui_left", "ui_right", "ui_up", "ui_down", "ui_accept", "ui_cancel"};
const std::set<std::string> CLASS_IDS = {"knight", "templar", "swordsman", "black_knight", "wizard"};

void print_line(const Json& j) {
    std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fputc('\n', stdout);
}

// What the level text holds, cell by cell, until the level builder takes this over.
Json dump_level_text(const std::string& text) {
    std::vector<std::string> rows;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        rows.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    Json solid = Json::array(), one_way = Json::array(), hazard = Json::array(), ladder = Json::array();
    Json markers = Json::array();
    Json spawn = Json::array({0, 0});
    size_t width = 0;
    for (size_t y = 0; y < rows.size(); ++y) {
        const std::string& r = rows[y];
        width = std::max(width, r.size());
        for (size_t x = 0; x < r.size(); ++x) {
            char c = r[x];
            int px = static_cast<int>(x) * 16, py = static_cast<int>(y) * 16;
            if (c == '#') solid.push_back({px, py, 16, 16});
            else if (c == '=') one_way.push_back({px, py, 16, 4});
            else if (c == 'x') hazard.push_back({px, py, 16, 16});
            else if (c == 'H') ladder.push_back({px, py, 16, 16});
            else if (c == 'P') spawn = Json::array({px + 8, py + 16});
            else if (c != '.' && c != ' ') markers.push_back({std::string(1, c), px + 8, py + 16});
        }
    }
    Json level = {{"solid", solid}, {"one_way", one_way}, {"hazard", hazard}, {"ladder", ladder}, {"spawn", spawn},
                  {"size", {static_cast<int>(width) * 16, static_cast<int>(rows.size()) * 16}}, {"markers", markers}};
    return {{"level", level}};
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
    if (s.contains("class") && (!s["class"].is_string() || !CLASS_IDS.count(s["class"].get<std::string>()))) {
        error = "unknown class " + s["class"].dump();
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
    if (s.contains("monsters") && !s["monsters"].is_array()) {
        error = "\"monsters\" must be a list";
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
    App app;
    AppConfig config;
    config.headless = true;
    config.width = 960;
    config.height = 540;
    if (!app.init(config)) return 1;

    std::string level_text = s.value("level", std::string(".."));
    if (s.value("dump_level", false)) print_line(dump_level_text(level_text));
    int steps = s.value("steps", 60);
    for (int step = 0; step < steps; ++step) {
        app.frame();
        Json line = {{"step", step}, {"monsters", Json::array()}, {"events", Json::array()}};
        print_line(line);
    }
    std::fflush(stdout);
    return 0;
}
