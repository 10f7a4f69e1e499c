/*
 * Turns the command line into a LaunchOptions through one static table, in which each switch names
 * its kind and points at the field it fills. parse looks up every argument in that table, and
 * _is_set follows the same pointers back to tell which switches were given. diagnostic and
 * takes_over are scans over the table, and usage prints it row by row. A new switch of these kinds
 * therefore needs a field and a row, with no change to the parser.
 */
#include "game/main/LaunchOptions.hpp"

#include <cerrno>
#include <cstdlib>

namespace {
using Kind = LaunchOptions::Switch::Kind;
using O = LaunchOptions;

// Accepts a whole decimal number from 0 to 1000000 and leaves out untouched on failure. Anything
// left after the digits fails the *end test, so "12x" is refused, and "-5" fails the range.
// Negative values must stay out because -1 in a number field means the switch was not given.
bool parse_int(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < 0 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

// Sets only the member pointer that matches the kind. The others stay null, and _is_set relies on
// that to pick the field to read.
O::Switch flag(const char* name, bool O::*field, const char* help, bool diagnostic = false, bool takes_over = false) {
    O::Switch s{name, Kind::FLAG};
    s.flag = field;
    s.help = help;
    s.diagnostic = diagnostic;
    s.takes_over = takes_over;
    return s;
}
O::Switch text(const char* name, std::string O::*field, const char* help, const char* value,
               bool diagnostic = false, bool takes_over = false) {
    O::Switch s{name, Kind::TEXT};
    s.text = field;
    s.value = value;
    s.help = help;
    s.diagnostic = diagnostic;
    s.takes_over = takes_over;
    return s;
}
O::Switch number(const char* name, int O::*field, const char* help, const char* value) {
    O::Switch s{name, Kind::NUMBER};
    s.number = field;
    s.value = value;
    s.help = help;
    return s;
}
}  // namespace

const std::vector<LaunchOptions::Switch>& LaunchOptions::switches() {
    // Built on the first call and shared from then on, so the pointer parse takes into it stays
    // valid. The row order is also the order of the usage text.
    static const std::vector<Switch> table = {
        text("--lang", &O::lang, "language for this run: pt_BR, en_US or es_ES", "CODE"),
        flag("--mobile", &O::mobile, "phone layout"),
        flag("--touch", &O::touch, "touch controls"),
        flag("--smoke", &O::smoke, "run the scripted checks; exit 0 when all pass", true, true),
        flag("--shots", &O::shots, "write screenshots into the data folder's shots/", true, true),
        flag("--bench", &O::bench, "step a dungeon headless and print its timings", true, true),
        number("--count", &O::count, "with --bench: monsters in the level", "N"),
        number("--dungeon", &O::dungeon, "with --bench: the dungeon number", "N"),
        flag("--no-ai", &O::no_ai, "with --bench: monsters stand still"),
        flag("--no-sprite", &O::no_sprite, "with --bench: plain bodies, no sprites"),
        flag("--no-hurtbox", &O::no_hurtbox, "with --bench: monsters without hurt areas"),
        number("--seed", &O::seed, "with --bench: the run's seed (its themes and dungeons)", "N"),
        text("--theme", &O::theme, "with --bench: the dungeon's theme", "ID"),
        flag("--draw", &O::draw, "with --bench: draw every frame as a player sees it"),
        flag("--window", &O::window, "with --bench: in a real window"),
        flag("--jitter", &O::jitter, "walk, jump and fall at 60, 75 and 144 Hz; exit 0 when the picture never judders", true, true),
        flag("--camtest", &O::camtest, "camera check: idle drift, snapping, the level's limits; pictures in camtest/", true, true),
        flag("--cam-idle", &O::cam_idle, "with --camtest: only idle drift"),
        flag("--snap", &O::snap, "with --camtest: only snapping"),
        flag("--telemetry-e2e", &O::telemetry_e2e, "post a run's events to a receiver on this machine", true, true),
        text("--telemetry-url", &O::telemetry_url, "with --telemetry-e2e: the receiver (https, loopback only)", "URL"),
        flag("--maps", &O::maps, "print generated layouts of every theme", true, true),
        flag("--items", &O::items, "print the items generation makes, one JSON line each", true, true),
        flag("--tool", &O::tool, "the normal game on a wiped test profile", true),
        text("--scenario", &O::scenario, "run a scripted scenario, one JSON line per step", "FILE", true, true),
        text("--only", &O::filter, "with --smoke or --shots: only names containing TEXT", "TEXT"),
        flag("--help", &O::help, "this text"),
    };
    return table;
}

// No record is kept of which switches were given, so this compares the field with its default:
// false, empty or -1. A number given as 0 therefore counts as set, and so must every default stay
// outside what parse accepts.
bool LaunchOptions::_is_set(const Switch& s) const {
    if (s.flag) return this->*s.flag;
    if (s.text) return !(this->*s.text).empty();
    return s.number && this->*s.number >= 0;
}

bool LaunchOptions::diagnostic() const {
    for (const Switch& s : switches())
        if (s.diagnostic && _is_set(s)) return true;
    return false;
}

// Narrower than diagnostic: "--tool" makes that one true and this one false, since it still goes
// through the title.
bool LaunchOptions::takes_over() const {
    for (const Switch& s : switches())
        if (s.takes_over && _is_set(s)) return true;
    return false;
}

std::string LaunchOptions::usage() {
    std::string out = "usage: brindlemoor [options]\n";
    bool diag_header = false;
    for (const Switch& s : switches()) {
        if (s.diagnostic && !diag_header) {
            out += "diagnostic modes (saves go to test_saves/, no telemetry, no tutorial):\n";
            diag_header = true;
        }
        // An empty value name means the switch takes none, so no "=" is printed. "  --lang=CODE"
        // has 13 characters and is padded to 24, which lines up the help texts; a longer left side
        // is kept whole.
        std::string left = std::string("  ") + s.name + (*s.value ? std::string("=") + s.value : "");
        if (left.size() < 24) left.resize(24, ' ');
        out += left + " " + s.help + "\n";
    }
    return out;
}

bool LaunchOptions::parse(const std::vector<std::string>& args, LaunchOptions& o, std::string& error) {
    // Nothing of an earlier parse survives in o. After a failure it holds the switches read before
    // the bad one.
    o = LaunchOptions{};
    o.args = args;
    for (const std::string& a : args) {
        std::string key = a, value;
        bool has_value = false;
        // Only the first "=" splits, so "--only=a=b" gives the value "a=b". A value in an argument
        // of its own is not joined: "--count 5" fails at "--count".
        size_t eq = a.find('=');
        if (eq != std::string::npos) {
            key = a.substr(0, eq);
            value = a.substr(eq + 1);
            has_value = true;
        }
        if (key == "-h") key = "--help";
        const Switch* found = nullptr;
        for (const Switch& s : switches())
            if (key == s.name) found = &s;
        if (!found) {
            error = "unknown option " + a;
            return false;
        }
        switch (found->kind) {
            case Kind::FLAG:
                if (has_value) {
                    error = "option " + key + " takes no value";
                    return false;
                }
                o.*(found->flag) = true;
                break;
            case Kind::TEXT:
                if (!has_value || value.empty()) {
                    error = "option " + key + " needs a value: " + key + "=...";
                    return false;
                }
                o.*(found->text) = value;
                break;
            case Kind::NUMBER:
                if (!has_value || !parse_int(value, o.*(found->number))) {
                    error = "option " + key + " needs a whole number, got '" + value + "'";
                    return false;
                }
                break;
        }
    }
    return true;
}
