#include "game/services/MetaProgress.hpp"

#include <algorithm>
#include <climits>

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Saturating.hpp"
#include "engine/io/JsonFields.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/services/SaveManager.hpp"

const std::map<std::string, MetaProgress::AltarUpgrade> MetaProgress::ALTAR = {
    {"vigor", {"Vigor", "+1 vida inicial", {20, 40, 70, 110, 160}}},
    {"folego", {"Fôlego", "+1 fôlego", {30, 60, 100}}},
    {"cobica", {"Cobiça", "+5% de ouro", {15, 30, 50, 80, 120}}},
    {"pocao", {"Poção inicial", "Começa com 1 poção de cura", {40}}},
    {"couraca", {"Couraça", "+1 armadura", {60, 120}}},
};
const std::vector<std::string> MetaProgress::ALTAR_ORDER = {"vigor", "folego", "cobica", "pocao", "couraca"};

const std::map<std::string, MetaProgress::Achievement> MetaProgress::ACHIEVEMENTS = {
    {"primeira_porta",
     {"Primeira porta", "Conclua 1 dungeon", "dungeons_cleared", 1, "+10 ouro inicial", "start_gold", 10}},
    {"explorador", {"Explorador", "Chegue à dungeon 10", "max_dungeon", 10, "+1 vida inicial", "max_hp", 1}},
    {"cacador", {"Caçador de goblins", "Mate 500 goblins", "kills_goblin", 500, "+1 ataque", "attack", 1}},
    {"mestre",
     {"Mestre de armas", "Conclua 5 dungeons com cada classe", "min_class_clears", 5, "+1 fôlego", "max_stamina", 1}},
};
const std::vector<std::string> MetaProgress::ACHIEVEMENT_ORDER = {"primeira_porta", "explorador", "cacador", "mestre"};

// No monster is called plain "goblin": every goblin kind counts for the hunter.
const std::vector<std::string> MetaProgress::GOBLIN_KINDS = {"orc", "armored_orc", "elite_orc", "orc_rider",
                                                             "goblin_shaman"};

namespace {
bool same_kind(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return true;
    return a.type() == b.type();
}

// A hall entry with the types the screens expect; null for anything that is not a record.
Json clean_hall_entry(const Json& e) {
    if (!e.is_object()) return Json();
    Json out = Json::object();
    out["name"] = text_at(e, "name");
    out["class"] = text_at(e, "class");
    out["level"] = int_at(e, "level", 1);
    out["dungeon"] = int_at(e, "dungeon", 1);
    out["kills"] = int_at(e, "kills", 0);
    out["weapon"] = text_at(e, "weapon");
    out["cause"] = text_at(e, "cause");
    out["date"] = text_at(e, "date");
    return out;
}
}  // namespace

const Json& MetaProgress::default_settings() {
    static const Json defaults = {
        {"volume", 0.8},        {"music", 0.6},       {"touch", false},     {"fullscreen", true},
        {"version", 2},         {"lang", ""},         {"pixel_perfect", false}, {"vsync", true},
        {"shake", true},        {"show_fps", false},  {"bindings", Json::object()}, {"zoom", -1.0},
        {"auto_aim", true},     {"hitstop", true},    {"vhs", true},        {"hud_scale", 1.0},
        {"hud_opacity", 1.0},   {"hud_margin", 0.0},  {"hud_backing", false}, {"pad_hints", true},
        {"touch_scale", 1.0},   {"touch_opacity", 1.0},
    };
    return defaults;
}

MetaProgress::MetaProgress(SaveManager& saves) : _saves(saves), _rng(Rng::fresh_seed()) { load_profile(); }

void MetaProgress::load_profile() {
    // A damaged file is moved aside by the save service, so it survives the next save.
    Json p = _saves.read_json(SaveManager::PROFILE_FILE);
    essence = std::max(0, int_at(p, "essence"));
    purple = std::max(0, int_at(p, "purple"));

    altar.clear();
    for (const auto& [id, level] : int_map_at(p, "altar")) {
        // Levels stay inside the table: a hand-edited file cannot buy past the maximum.
        auto a = ALTAR.find(id);
        int top = a == ALTAR.end() ? INT_MAX : static_cast<int>(a->second.costs.size());
        altar[id] = std::clamp(level, 0, top);
    }

    unlocked.clear();
    if (auto it = p.find("unlocked"); it != p.end() && it->is_object())
        for (auto u = it->begin(); u != it->end(); ++u)
            if (u->is_boolean() && u->get<bool>()) unlocked.insert(u.key());

    // Counts never go below zero.
    stats = int_map_at(p, "stats");
    for (auto& [name, n] : stats) n = std::max(0, n);
    achv = int_map_at(p, "achv");
    for (auto& [track, n] : achv) n = std::max(0, n);

    heroes = Json::array();
    if (auto it = p.find("heroes"); it != p.end() && it->is_array())
        for (const auto& h : *it)
            if (h.is_object()) heroes.push_back(h);
    while (static_cast<int>(heroes.size()) > HEROES_MAX) heroes.erase(heroes.begin());

    hall_of_fame = Json::array();
    if (auto it = p.find("hall_of_fame"); it != p.end() && it->is_array())
        for (const auto& e : *it) {
            Json clean = clean_hall_entry(e);
            if (!clean.is_null() && static_cast<int>(hall_of_fame.size()) < HALL_SIZE) hall_of_fame.push_back(clean);
        }

    boss_paid = text_at(p, "boss_paid");
    clear_paid = text_at(p, "clear_paid");

    settings = default_settings();
    Json stored = p.value("settings", Json::object());
    if (!stored.is_object()) stored = Json::object();
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        auto d = settings.find(it.key());
        // A value of the wrong kind keeps the default; unknown keys travel on untouched.
        if (d == settings.end() || same_kind(*d, *it)) settings[it.key()] = *it;
    }
    // Older profiles: the game became fullscreen by default with settings version 2.
    int version = int_at(stored, "version", 1);
    if (version < 2) {
        settings["fullscreen"] = true;
        settings["version"] = 2;
    }
}

bool MetaProgress::save() {
    SaveManager::OrderedJson p = SaveManager::OrderedJson::object();
    p["version"] = 1;
    p["essence"] = essence;
    p["purple"] = purple;
    p["altar"] = SaveManager::OrderedJson(altar);
    SaveManager::OrderedJson u = SaveManager::OrderedJson::object();
    for (const auto& id : unlocked) u[id] = true;
    p["unlocked"] = u;
    p["stats"] = SaveManager::OrderedJson(stats);
    p["achv"] = SaveManager::OrderedJson(achv);
    p["heroes"] = SaveManager::OrderedJson(heroes);
    p["hall_of_fame"] = SaveManager::OrderedJson(hall_of_fame);
    p["settings"] = SaveManager::OrderedJson(settings);
    p["boss_paid"] = boss_paid;
    p["clear_paid"] = clear_paid;
    bool ok = _saves.write_json(SaveManager::PROFILE_FILE, p);
    changed.emit();
    return ok;
}

int MetaProgress::altar_level(const std::string& id) const {
    auto it = altar.find(id);
    return it == altar.end() ? 0 : it->second;
}

int MetaProgress::altar_cost(const std::string& id) const {
    auto a = ALTAR.find(id);
    if (a == ALTAR.end()) return -1;
    int level = altar_level(id);
    if (level < 0 || level >= static_cast<int>(a->second.costs.size())) return -1;
    return a->second.costs[static_cast<size_t>(level)];
}

bool MetaProgress::buy_altar(const std::string& id) {
    int cost = altar_cost(id);
    if (cost < 0 || essence < cost) return false;
    essence -= cost;
    altar[id] = altar_level(id) + 1;
    save();
    return true;
}

int MetaProgress::bonus(const std::string& name) const {
    int total = 0;
    if (name == "max_hp") total += altar_level("vigor");
    if (name == "max_stamina") total += altar_level("folego");
    if (name == "armor") total += altar_level("couraca");
    if (name == "potion") total += altar_level("pocao");
    for (const auto& id : unlocked) {
        auto a = ACHIEVEMENTS.find(id);
        if (a != ACHIEVEMENTS.end() && a->second.bonus_stat == name) total += a->second.bonus;
    }
    return total;
}

double MetaProgress::gold_mult() const { return 1.0 + 0.05 * altar_level("cobica"); }

int MetaProgress::essence_for_run(int dungeon, int level, int kills) {
    long long e = std::max(0, dungeon) * 3LL + std::max(0, level) * 2LL + std::max(0, kills) / 5;
    return static_cast<int>(std::min<long long>(e, INT_MAX));
}

void MetaProgress::add_essence(int n) { essence = std::max(0, sat_add(essence, n)); }

void MetaProgress::add_purple(int n) {
    purple = std::max(0, sat_add(purple, n));
    save();
}

bool MetaProgress::spend_purple(int n) {
    if (n < 0 || purple < n) return false;
    purple -= n;
    save();
    return true;
}

int MetaProgress::stat(const std::string& name) const {
    auto it = stats.find(name);
    return it == stats.end() ? 0 : it->second;
}

void MetaProgress::add_stat(const std::string& name, int n) { stats[name] = sat_add(stat(name), n); }

void MetaProgress::max_stat(const std::string& name, int value) {
    if (value > stat(name)) stats[name] = value;
}

void MetaProgress::record_kill(const std::string& kind) {
    add_stat("kills_" + kind);
    add_stat("kills_total");
}

int MetaProgress::record_dungeon_cleared(int dungeon, const std::string& class_id) {
    add_stat("dungeons_cleared");
    add_stat("clears_" + HeroClasses::resolve(class_id));
    max_stat("max_dungeon", sat_add(dungeon, 1));
    int coins = 0;
    if (dungeon > 0 && dungeon % 10 == 0) {
        coins = _rng.range_int(1, 3);
        purple = sat_add(purple, coins);
    }
    check_achievements();
    save();
    return coins;
}

int MetaProgress::pay_boss(int64_t dungeon_seed, int dungeon) {
    std::string key = strformat("%lld:%d", static_cast<long long>(dungeon_seed), dungeon);
    if (boss_paid == key) return 0;
    boss_paid = key;
    int coins = _rng.chance(0.6) ? _rng.range_int(1, 2) : 0;
    if (coins > 0) {
        add_purple(coins);  // saves
    } else {
        save();
    }
    return coins;
}

void MetaProgress::record_hero(const std::string& hero_name, const std::string& class_id) {
    heroes.push_back({{"nome", hero_name}, {"classe", class_id}, {"criado_em", utc_datetime_iso()}});
    while (static_cast<int>(heroes.size()) > HEROES_MAX) heroes.erase(heroes.begin());
    save();
}

int MetaProgress::min_class_clears() const {
    int least = INT_MAX;
    for (const auto& c : HeroClasses::ORDER) least = std::min(least, stat("clears_" + c));
    return least == INT_MAX ? 0 : least;
}

int MetaProgress::goal_progress(const std::string& achievement_id) const {
    auto a = ACHIEVEMENTS.find(achievement_id);
    if (a == ACHIEVEMENTS.end()) return 0;
    const std::string& s = a->second.stat;
    if (s == "min_class_clears") return min_class_clears();
    if (s == "kills_goblin") {
        int total = 0;
        for (const auto& k : GOBLIN_KINDS) total = sat_add(total, stat("kills_" + k));
        return total;
    }
    return stat(s);
}

std::vector<std::string> MetaProgress::check_achievements() {
    std::vector<std::string> reached;
    for (const auto& id : ACHIEVEMENT_ORDER) {
        if (unlocked.count(id)) continue;
        const Achievement& a = ACHIEVEMENTS.at(id);
        if (goal_progress(id) >= a.goal) {
            unlocked.insert(id);
            reached.push_back(a.name);
        }
    }
    return reached;
}

bool MetaProgress::hall_full() const { return static_cast<int>(hall_of_fame.size()) >= HALL_SIZE; }

bool MetaProgress::add_to_hall(const Json& entry, int replace_index) {
    Json clean = clean_hall_entry(entry);
    if (clean.is_null()) return false;
    if (hall_full()) {
        if (replace_index < 0 || replace_index >= static_cast<int>(hall_of_fame.size())) return false;
        hall_of_fame[static_cast<size_t>(replace_index)] = clean;
    } else {
        hall_of_fame.push_back(clean);
    }
    save();
    return true;
}

bool MetaProgress::setting_on(const Json& stored, const std::string& key) {
    for (const Json* from : {&stored, &default_settings()}) {
        auto it = from->is_object() ? from->find(key) : from->end();
        if (from->is_object() && it != from->end() && it->is_boolean()) return it->get<bool>();
    }
    return false;
}

double MetaProgress::setting_in(const Json& stored, const std::string& key, Limits limits) {
    double v = number_at(default_settings(), key, limits.lowest);
    v = number_at(stored, key, v);
    return std::clamp(v, limits.lowest, limits.highest);
}

double MetaProgress::camera_zoom() const {
    // Below the smallest zoom (the default -1) means the automatic one.
    double z = number_at(settings, "zoom", number_at(default_settings(), "zoom", -1.0));
    if (z < ZOOM_MIN) return mobile ? ZOOM_AUTO_MOBILE : ZOOM_AUTO_DESKTOP;
    return std::clamp(z, ZOOM_MIN, ZOOM_MAX);
}
