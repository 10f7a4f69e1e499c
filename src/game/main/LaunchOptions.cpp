#include "game/main/LaunchOptions.hpp"

#include <cerrno>
#include <cstdlib>

namespace {
bool parse_int(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < 0 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}
}

bool LaunchOptions::diagnostic() const {
    return smoke || shots || jitter || camtest || maps || telemetry_e2e || tool || bench || !scenario.empty();
}

bool LaunchOptions::takes_over() const {
    return smoke || shots || bench || jitter || camtest || telemetry_e2e || maps || !scenario.empty();
}

const char* LaunchOptions::usage() {
    return "usage: brindlemoor [options]\n"
           "  --lang=CODE          language (pt_BR, en, es)\n"
           "  --mobile, --touch    phone layout / touch controls\n"
           "diagnostic modes (saves go to test_saves/, no telemetry, no tutorial):\n"
           "  --smoke              run the scripted checks; exit 0 when all pass\n"
           "  --shots              write screenshots into the data folder's shots/\n"
           "  --bench [--count=N] [--dungeon=N] [--seed=N] [--theme=ID] [--draw] [--window]\n"
           "          [--no-ai] [--no-sprite] [--no-hurtbox]\n"
           "  --jitter, --camtest [--cam-idle] [--snap]\n"
           "  --telemetry-e2e [--telemetry-url=URL]\n"
           "  --maps               print generated layouts of every theme\n"
           "  --tool               the normal game on a wiped test profile\n"
           "  --scenario=FILE      run a scripted scenario and print a JSON line per step\n"
           "  --only=TEXT          with --smoke or --shots: only names containing TEXT\n";
}

bool LaunchOptions::parse(const std::vector<std::string>& args, LaunchOptions& o, std::string& error) {
    o = LaunchOptions{};
    o.args = args;
    for (const std::string& a : args) {
        std::string key = a, value;
        bool has_value = false;
        size_t eq = a.find('=');
        if (eq != std::string::npos) {
            key = a.substr(0, eq);
            value = a.substr(eq + 1);
            has_value = true;
        }
        auto flag = [&](bool& field) {
            if (has_value) {
                error = "option " + key + " takes no value";
                return false;
            }
            field = true;
            return true;
        };
        auto text = [&](std::string& field) {
            if (!has_value || value.empty()) {
                error = "option " + key + " needs a value: " + key + "=...";
                return false;
            }
            field = value;
            return true;
        };
        auto number = [&](int& field) {
            if (!has_value || !parse_int(value, field)) {
                error = "option " + key + " needs a whole number, got '" + value + "'";
                return false;
            }
            return true;
        };
        bool ok;
        if (key == "--lang") ok = text(o.lang);
        else if (key == "--mobile") ok = flag(o.mobile);
        else if (key == "--touch") ok = flag(o.touch);
        else if (key == "--smoke") ok = flag(o.smoke);
        else if (key == "--shots") ok = flag(o.shots);
        else if (key == "--bench") ok = flag(o.bench);
        else if (key == "--count") ok = number(o.count);
        else if (key == "--dungeon") ok = number(o.dungeon);
        else if (key == "--no-ai") ok = flag(o.no_ai);
        else if (key == "--no-sprite") ok = flag(o.no_sprite);
        else if (key == "--no-hurtbox") ok = flag(o.no_hurtbox);
        else if (key == "--seed") ok = number(o.seed);
        else if (key == "--theme") ok = text(o.theme);
        else if (key == "--draw") ok = flag(o.draw);
        else if (key == "--window") ok = flag(o.window);
        else if (key == "--jitter") ok = flag(o.jitter);
        else if (key == "--camtest") ok = flag(o.camtest);
        else if (key == "--cam-idle") ok = flag(o.cam_idle);
        else if (key == "--snap") ok = flag(o.snap);
        else if (key == "--telemetry-e2e") ok = flag(o.telemetry_e2e);
        else if (key == "--telemetry-url") ok = text(o.telemetry_url);
        else if (key == "--maps") ok = flag(o.maps);
        else if (key == "--tool") ok = flag(o.tool);
        else if (key == "--scenario") ok = text(o.scenario);
        else if (key == "--only") ok = text(o.filter);
        else if (key == "--help" || key == "-h") ok = flag(o.help);
        else {
            error = "unknown option " + a;
            ok = false;
        }
        if (!ok) return false;
    }
    return true;
}
