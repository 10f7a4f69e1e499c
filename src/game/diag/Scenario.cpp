#include "game/diag/Scenario.hpp"

#include <algorithm>

#include "game/actors/Enemy.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/levels/LevelLayout.hpp"
#include "game/services/InputRouter.hpp"

namespace {
// Every action the router knows, the menu's included.
bool known_action(const std::string& name) {
    for (const InputRouter::ActionDefault& a : InputRouter::ACTIONS)
        if (a.action == name) return true;
    const std::vector<std::string>& menu = InputRouter::MENU_ACTIONS;
    return std::find(menu.begin(), menu.end(), name) != menu.end() || name == "guard" || name == "drop";
}

bool whole(const Json& s, const char* key, int& out, std::string& error) {
    if (!s.contains(key)) return true;
    if (!s[key].is_number_integer()) {
        error = std::string("\"") + key + "\" must be a whole number";
        return false;
    }
    out = s[key].get<int>();
    return true;
}

bool read_input(const Json& ev, Scenario::Input& in, std::string& error) {
    if (!ev.is_object() || !ev.contains("step") || !ev["step"].is_number_integer()) {
        error = "every input needs a whole-number \"step\": " + ev.dump();
        return false;
    }
    in.step = ev["step"].get<int>();
    bool any = false;
    for (const char* k : {"press", "release"}) {
        if (!ev.contains(k)) continue;
        any = true;
        if (!ev[k].is_string() || !known_action(ev[k].get<std::string>())) {
            error = "unknown action " + ev[k].dump();
            return false;
        }
        (std::string(k) == "press" ? in.press : in.release) = ev[k].get<std::string>();
    }
    if (!any) {
        error = "an input needs \"press\" or \"release\": " + ev.dump();
        return false;
    }
    if (ev.contains("strength")) {
        if (!ev["strength"].is_number()) {
            error = "\"strength\" must be a number: " + ev.dump();
            return false;
        }
        in.strength = ev["strength"].get<double>();
    }
    return true;
}

bool read_monster(const Json& m, Scenario::Monster& out) {
    if (!m.is_object() || !m.contains("id") || !m["id"].is_string() || !MonsterDB::has(m["id"].get<std::string>()))
        return false;
    if (!m.contains("x") || !m["x"].is_number() || !m.contains("y") || !m["y"].is_number()) return false;
    if (m.contains("key") && !m["key"].is_boolean()) return false;
    out.id = m["id"].get<std::string>();
    out.x = m["x"].get<double>();
    out.y = m["y"].get<double>();
    out.key = m.contains("key") && m["key"].get<bool>();
    if (!m.contains("tier")) return true;
    if (!m["tier"].is_string()) return false;
    out.tier = m["tier"].get<std::string>();
    return Enemy::tier_info(out.tier).id == out.tier;
}
}  // namespace

bool Scenario::parse(const Json& s, Scenario& out, std::string& error) {
    out = Scenario{};
    if (s.is_discarded() || !s.is_object()) {
        error = "the scenario is not a JSON object";
        return false;
    }
    if (s.contains("level")) {
        if (!s["level"].is_string()) {
            error = "\"level\" must be a text";
            return false;
        }
        out.level = s["level"].get<std::string>();
        if (std::string why = LevelLayout::size_problem(out.level); !why.empty()) {
            error = why;
            return false;
        }
    }
    if (s.contains("dungeon")) {
        int n = 0;
        if (!whole(s, "dungeon", n, error)) return false;
        out.dungeon = n;
    }
    if (s.contains("dump_level")) {
        if (!s["dump_level"].is_boolean()) {
            error = "\"dump_level\" must be true or false";
            return false;
        }
        out.dump_level = s["dump_level"].get<bool>();
    }
    if (s.contains("class")) {
        if (!s["class"].is_string() || !HeroClasses::valid(s["class"].get<std::string>())) {
            error = "unknown class " + s["class"].dump();
            return false;
        }
        out.class_id = s["class"].get<std::string>();
    }
    int hero_level = 0, hp = 0;
    if (!whole(s, "steps", out.steps, error) || !whole(s, "hero_level", hero_level, error) ||
        !whole(s, "hp", hp, error) || !whole(s, "seed", out.seed, error))
        return false;
    if (s.contains("hero_level")) out.hero_level = hero_level;
    if (s.contains("hp")) out.hp = hp;
    if (s.contains("input")) {
        if (!s["input"].is_array()) {
            error = "\"input\" must be a list";
            return false;
        }
        for (const Json& ev : s["input"]) {
            Input in;
            if (!read_input(ev, in, error)) return false;
            out.inputs.push_back(in);
        }
    }
    if (s.contains("invulnerable")) {
        const Json& inv = s["invulnerable"];
        if (!inv.is_boolean() && !inv.is_number()) {
            error = "\"invulnerable\" must be true, false or seconds";
            return false;
        }
        // Held to an hour: the blink counts its frames from the seconds left.
        out.invulnerable = inv.is_boolean() ? (inv.get<bool>() ? 3.0 : 0.0) : std::clamp(inv.get<double>(), 0.0, 3600.0);
    }
    if (s.contains("monsters")) {
        if (!s["monsters"].is_array()) {
            error = "\"monsters\" must be a list";
            return false;
        }
        for (const Json& m : s["monsters"]) {
            Monster mon;
            if (!read_monster(m, mon)) {
                error = "a monster needs a known \"id\", numbers \"x\" and \"y\", and a known \"tier\": " + m.dump();
                return false;
            }
            out.monsters.push_back(mon);
        }
    }
    return true;
}
