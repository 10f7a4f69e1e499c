/*
 * Turns a JSON object into a Scenario, checking each entry before it is stored and stopping at the
 * first bad one with a message. Scenario::parse drives the work: it resets the result, reads the
 * simple entries, then hands items, inputs, monsters and waves to the helpers. An absent optional
 * entry is no error and leaves the default. Class and hero level have to be read before the items,
 * whose checks depend on both. After a failure the result may be partly filled, so it is to be
 * used only when parse returns true.
 */
#include "game/diag/Scenario.hpp"

#include <algorithm>

#include "game/actors/Enemy.hpp"
#include "game/data/Bosses.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/data/Themes.hpp"
#include "game/services/GameState.hpp"
#include "game/levels/LevelLayout.hpp"
#include "game/services/InputRouter.hpp"

namespace {
// Every action the router knows, the menu's included.
bool known_action(const std::string& name) {
    for (const InputRouter::ActionDefault& a : InputRouter::ACTIONS)
        if (a.action == name) return true;
    const std::vector<std::string>& menu = InputRouter::MENU_ACTIONS;
    // "guard" and "drop" are accepted by name, beside the two lists of the router.
    return std::find(menu.begin(), menu.end(), name) != menu.end() || name == "guard" || name == "drop";
}

// An absent key counts as success and leaves out untouched, so a caller that must tell "not given"
// from 0 has to ask contains() itself. A number written as 3.0 is refused, since JSON reads it as
// a float.
bool whole(const Json& s, const char* key, int& out, std::string& error) {
    if (!s.contains(key)) return true;
    if (!s[key].is_number_integer()) {
        error = std::string("\"") + key + "\" must be a whole number";
        return false;
    }
    out = s[key].get<int>();
    return true;
}

// Follows the same rule as whole() for an absent key. Only a real true or false passes; 1 or
// "true" is refused, and the message quotes the entire event.
bool read_flag(const Json& ev, const char* key, bool& out, std::string& error) {
    if (!ev.contains(key)) return true;
    if (!ev[key].is_boolean()) {
        error = std::string("\"") + key + "\" must be true or false: " + ev.dump();
        return false;
    }
    out = ev[key].get<bool>();
    return true;
}

// One event may carry several commands at the same step, such as a press together with a save.
// Only "step" is required by itself; the rest is checked when present.
bool read_input(const Json& ev, Scenario::Input& in, std::string& error) {
    if (!ev.is_object() || !ev.contains("step") || !ev["step"].is_number_integer()) {
        error = "every input needs a whole-number \"step\": " + ev.dump();
        return false;
    }
    in.step = ev["step"].get<int>();
    if (!read_flag(ev, "save", in.save, error) || !read_flag(ev, "continue", in.continue_run, error)) return false;
    if (ev.contains("shop")) {
        if (!ev["shop"].is_string() || (ev["shop"] != "open" && ev["shop"] != "close")) {
            error = "\"shop\" must be \"open\" or \"close\": " + ev.dump();
            return false;
        }
        in.shop = ev["shop"].get<std::string>();
    }
    if (ev.contains("choose")) {
        if (!ev["choose"].is_string() || ev["choose"].get<std::string>().empty()) {
            error = "\"choose\" must be a menu label: " + ev.dump();
            return false;
        }
        in.choose = ev["choose"].get<std::string>();
    }
    // Flags count by value, so {"step": 5, "save": false} asks for nothing and is refused below. A
    // press or release counts as soon as its key is there, as a bad name fails anyway.
    bool any = in.save || in.continue_run || !in.shop.empty() || !in.choose.empty();
    for (const char* k : {"press", "release"}) {
        if (!ev.contains(k)) continue;
        any = true;
        // The type is tested first because reading a non-text value as a string would throw.
        if (!ev[k].is_string() || !known_action(ev[k].get<std::string>())) {
            error = "unknown action " + ev[k].dump();
            return false;
        }
        (std::string(k) == "press" ? in.press : in.release) = ev[k].get<std::string>();
    }
    if (!any) {
        error = "an input needs \"press\", \"release\", \"save\", \"continue\", \"shop\" or \"choose\": " + ev.dump();
        return false;
    }
    // Read after the test for a command, so a strength alone does not make a valid input.
    if (ev.contains("strength")) {
        if (!ev["strength"].is_number()) {
            error = "\"strength\" must be a number: " + ev.dump();
            return false;
        }
        in.strength = ev["strength"].get<double>();
    }
    return true;
}

// An item record as the campaign keeps it; the message names the entry it came from.
bool read_item(const Json& record, const std::string& entry, Item& out, std::string& error) {
    std::optional<Item> item = Item::from_dict(record);
    if (!item) {
        error = entry + " is not an item record of a known slot: " + record.dump();
        return false;
    }
    out = *item;
    return true;
}

// Needs out.class_id and out.hero_level to be final, because the weapon check and the size of the
// bag come from them.
bool read_items(const Json& s, Scenario& out, std::string& error) {
    if (s.contains("equipment")) {
        const Json& eq = s["equipment"];
        if (!eq.is_object()) {
            error = "\"equipment\" must map slots to item records";
            return false;
        }
        for (auto it = eq.begin(); it != eq.end(); ++it) {
            std::string entry = "equipment." + it.key();
            // The slot name is checked before the null test, so a misspelt slot is reported even
            // when it holds null. Null under a known slot just leaves that slot out of the map.
            if (std::find(Item::SLOTS.begin(), Item::SLOTS.end(), it.key()) == Item::SLOTS.end()) {
                error = entry + " is not a slot";
                return false;
            }
            if (it->is_null()) continue;
            Item item;
            if (!read_item(*it, entry, item, error)) return false;
            // The record names its own slot, and both must agree: a "head" record filed under
            // "body" is refused.
            if (item.slot != it.key()) {
                error = entry + " holds an item of the slot \"" + item.slot + "\"";
                return false;
            }
            // Only a worn weapon is held to the class; the bag below may carry weapons the hero
            // cannot use.
            if (item.slot == "weapon" && !HeroClasses::can_use(out.class_id, item.weapon_type)) {
                error = entry + ": the class " + out.class_id + " cannot use a " + item.weapon_type;
                return false;
            }
            out.equipment[it.key()] = item;
        }
    }
    if (s.contains("bag")) {
        const Json& bag = s["bag"];
        if (!bag.is_array()) {
            error = "\"bag\" must be a list of item records or null";
            return false;
        }
        // Without a "hero_level" the bag is measured as that of a level 1 hero. A shorter list is
        // accepted.
        size_t room = static_cast<size_t>(GameState::bag_size_for(out.hero_level.value_or(1)));
        if (bag.size() > room) {
            error = "\"bag\" has " + std::to_string(bag.size()) + " places; the hero carries " + std::to_string(room);
            return false;
        }
        for (size_t i = 0; i < bag.size(); ++i) {
            if (bag[i].is_null()) {
                // Null keeps its place, so the items after it hold their index: [null, item] puts
                // the item in place 1.
                out.bag.push_back(std::nullopt);
                continue;
            }
            Item item;
            if (!read_item(bag[i], "bag[" + std::to_string(i) + "]", item, error)) return false;
            out.bag.push_back(item);
        }
    }
    return true;
}

// Reports only true or false; parse supplies one message for all the ways a monster can be wrong.
// Each type is tested before its value is read.
bool read_monster(const Json& m, Scenario::Monster& out) {
    if (!m.is_object() || !m.contains("id") || !m["id"].is_string() || !MonsterDB::has(m["id"].get<std::string>()))
        return false;
    if (!m.contains("x") || !m["x"].is_number() || !m.contains("y") || !m["y"].is_number()) return false;
    if (m.contains("key") && !m["key"].is_boolean()) return false;
    if (m.contains("boss") && !m["boss"].is_boolean()) return false;
    out.id = m["id"].get<std::string>();
    out.x = m["x"].get<double>();
    out.y = m["y"].get<double>();
    out.key = m.contains("key") && m["key"].get<bool>();
    out.boss = m.contains("boss") && m["boss"].get<bool>();
    // A boss has to be known to both tables, as its id has already passed MonsterDB::has above.
    if (out.boss && !Bosses::has(out.id)) return false;
    if (!m.contains("tier")) return true;
    if (!m["tier"].is_string()) return false;
    out.tier = m["tier"].get<std::string>();
    // The tier is accepted only if the record looked up carries the very name that was asked for.
    // An absent tier has returned earlier with the default kept.
    return Enemy::tier_info(out.tier).id == out.tier;
}

bool read_waves(const Json& w, Scenario::Waves& out, std::string& error) {
    if (!w.is_object()) {
        error = "\"waves\" must be an object";
        return false;
    }
    if (w.contains("theme")) {
        if (!w["theme"].is_string() || !Themes::has(w["theme"].get<std::string>())) {
            error = "unknown theme " + w["theme"].dump();
            return false;
        }
        out.theme = w["theme"].get<std::string>();
    }
    // Any stored value is played as the arena would read it from a damaged campaign.
    if (w.contains("wave")) out.wave = w["wave"];
    // Read into a local first and stored only if the key is there, so a seed of 0 is passed on
    // while an absent one leaves the field alone.
    int seed = 0;
    if (!whole(w, "dungeon_seed", seed, error)) return false;
    if (w.contains("dungeon_seed")) out.dungeon_seed = seed;
    return true;
}
}  // namespace

bool Scenario::parse(const Json& s, Scenario& out, std::string& error) {
    // Starts from the defaults, so nothing of an earlier parse into the same object stays behind.
    out = Scenario{};
    // The JSON library marks text it could not parse as discarded when it is told not to throw.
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
        // An empty answer means the level's size is accepted; otherwise the answer itself becomes
        // the error message.
        if (std::string why = LevelLayout::size_problem(out.level); !why.empty()) {
            error = why;
            return false;
        }
    }
    if (s.contains("hazard")) {
        const Json& h = s["hazard"];
        if (!h.is_string() || (h != "spikes" && h != "toxic" && h != "lava")) {
            error = "\"hazard\" must be \"spikes\", \"toxic\" or \"lava\"";
            return false;
        }
        out.hazard = h.get<std::string>();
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
    // These zeros only fill the locals: level and hp reach the result when their keys exist. Steps
    // and seed are written straight into it, since whole() leaves their defaults alone when the
    // key is absent.
    int hero_level = 0, hp = 0;
    if (!whole(s, "steps", out.steps, error) || !whole(s, "hero_level", hero_level, error) ||
        !whole(s, "hp", hp, error) || !whole(s, "seed", out.seed, error))
        return false;
    if (s.contains("hero_level")) out.hero_level = hero_level;
    if (s.contains("hp")) out.hp = hp;
    int gold = 0;
    if (!whole(s, "gold", gold, error)) return false;
    if (s.contains("gold")) {
        // Zero is allowed and is stored as a given value, which differs from leaving the key out.
        if (gold < 0) {
            error = "\"gold\" cannot be negative";
            return false;
        }
        out.gold = gold;
    }
    int purple = 0;
    if (!whole(s, "purple", purple, error)) return false;
    if (s.contains("purple")) {
        if (purple < 0) {
            error = "\"purple\" cannot be negative";
            return false;
        }
        out.purple = purple;
    }
    // Has to stay below the reading of class and level; moved up, it would judge weapons and bag
    // by the defaults.
    if (!read_items(s, out, error)) return false;
    if (s.contains("input")) {
        if (!s["input"].is_array()) {
            error = "\"input\" must be a list";
            return false;
        }
        // Events are kept in the order of the list and are not sorted by step.
        for (const Json& ev : s["input"]) {
            Input in;
            if (!read_input(ev, in, error)) return false;
            out.inputs.push_back(in);
        }
    }
    if (s.contains("invulnerable")) {
        // True means 3 seconds and false none. A number is taken as seconds within limits, so -2
        // becomes 0 and 5000 becomes 3600.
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
                error = "a monster needs a known \"id\" (a boss id when \"boss\" is true), numbers \"x\" and \"y\", and a known \"tier\": " + m.dump();
                return false;
            }
            out.monsters.push_back(mon);
        }
    }
    // An empty object is enough to set out.waves, with the defaults of Waves; without the key it
    // stays as the reset left it.
    if (s.contains("waves")) {
        Waves w;
        if (!read_waves(s["waves"], w, error)) return false;
        out.waves = w;
    }
    return true;
}
