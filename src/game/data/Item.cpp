#include "game/data/Item.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

const std::vector<std::string> Item::SLOTS = {"weapon", "head", "body", "feet", "potion"};
const std::vector<std::string> Item::ELEMENTS = {"", "fire", "ice", "poison", "lightning", "vampiric", "holy"};

namespace {
int int_of(const Json& d, const char* key) {
    auto it = d.find(key);
    if (it == d.end() || !it->is_number()) return 0;
    double v = it->get<double>();
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::round(v), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

std::string text_of(const Json& d, const char* key, const std::string& fallback) {
    auto it = d.find(key);
    return it != d.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool contains(const std::vector<std::string>& list, const std::string& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Potions written before percentage healing existed.
double legacy_heal_pct(const std::string& name) {
    if (name == "Tônico de ervas") return 0.15;
    if (name == "Poção de cura") return 0.3;
    if (name == "Poção de cura maior") return 0.5;
    if (name == "Elixir do aventureiro") return 0.35;
    if (name == "Poção de cura suprema") return 1.0;
    return 0.0;
}
}  // namespace

int Item::bonus_of(const std::string& stat) const {
    auto it = bonus.find(stat);
    return it == bonus.end() ? 0 : it->second;
}

int Item::heal_amount(int max_hp) const {
    return std::max(heal, static_cast<int>(std::round(max_hp * heal_pct)));
}

nlohmann::ordered_json Item::to_dict() const {
    nlohmann::ordered_json d;
    d["name"] = name;
    d["slot"] = slot;
    d["weapon_type"] = weapon_type;
    d["tier"] = tier;
    d["rarity"] = rarity;
    d["damage"] = damage;
    d["armor"] = armor;
    d["dice"] = dice;
    d["element"] = element;
    d["bonus"] = nlohmann::ordered_json::object();
    for (const auto& [stat, v] : bonus) d["bonus"][stat] = v;
    d["heal"] = heal;
    d["heal_pct"] = heal_pct;
    d["stamina_restore"] = stamina_restore;
    d["value"] = value;
    d["locked"] = locked;
    return d;
}

std::optional<Item> Item::from_dict(const Json& d) {
    if (!d.is_object()) return std::nullopt;
    Item it;
    it.slot = text_of(d, "slot", it.slot);
    if (!contains(SLOTS, it.slot)) return std::nullopt;
    it.name = text_of(d, "name", "");
    it.weapon_type = text_of(d, "weapon_type", "");
    it.tier = std::clamp(int_of(d, "tier"), 0, 4);
    it.rarity = std::clamp(int_of(d, "rarity"), 0, 4);
    it.damage = std::max(0, int_of(d, "damage"));
    it.armor = std::max(0, int_of(d, "armor"));
    it.dice = std::max(0, int_of(d, "dice"));
    it.element = text_of(d, "element", "");
    if (!contains(ELEMENTS, it.element)) it.element = "";
    if (auto b = d.find("bonus"); b != d.end() && b->is_object())
        for (auto e = b->begin(); e != b->end(); ++e)
            if (e->is_number()) it.bonus[e.key()] = int_of(*b, e.key().c_str());
    it.heal = std::max(0, int_of(d, "heal"));
    if (auto h = d.find("heal_pct"); h != d.end() && h->is_number() && std::isfinite(h->get<double>()))
        it.heal_pct = std::clamp(h->get<double>(), 0.0, 1.0);
    if (it.slot == "potion" && it.heal_pct == 0.0) it.heal_pct = legacy_heal_pct(it.name);
    it.stamina_restore = std::max(0, int_of(d, "stamina_restore"));
    it.value = std::max(0, int_of(d, "value"));
    if (auto l = d.find("locked"); l != d.end() && l->is_boolean()) it.locked = l->get<bool>();
    return it;
}
