/*
 * Keeps the word and colour tables for items, turns an item into the lines of a detail card, and
 * converts it to a JSON record and back. Ids such as "ice" or "crit" are what an item stores; the
 * Portuguese words in the tables are also the keys describe() hands to Loc for the current
 * language. Both from_dict overloads run the one template reader, which pulls bad numbers into
 * range and refuses just non-objects and unknown slots. That reader looks up the member names
 * to_dict writes, so a renamed member has to change in both places.
 */
#include "game/data/Item.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Contains.hpp"
#include "game/data/Loc.hpp"

const std::vector<std::string> Item::SLOTS = {"weapon", "head", "body", "feet", "potion"};
const std::map<std::string, std::string> Item::SLOT_NAMES = {
    {"weapon", "Arma"}, {"head", "Cabeça"}, {"body", "Corpo"}, {"feet", "Pés"}, {"potion", "Poção"},
};
// Indexed by rarity after a clamp to 0-4, so this list and the colours below must each keep five
// entries, from common to legendary.
const std::vector<std::string> Item::RARITY_NAMES = {"Comum", "Incomum", "Raro", "Muito raro", "Lendário"};
const std::vector<Color> Item::RARITY_COLORS = {
    {0.75, 0.75, 0.78}, {0.45, 0.85, 0.4}, {0.4, 0.6, 1.0}, {0.75, 0.45, 1.0}, {1.0, 0.6, 0.2},
};
// An item read with an element outside this list loses it, so a new element needs an entry here as
// well as a name, a colour and an info text.
const std::vector<std::string> Item::ELEMENTS = {"", "fire", "ice", "poison", "lightning", "vampiric", "holy"};
const std::map<std::string, std::string> Item::ELEMENT_NAMES = {
    {"", "–"},           {"fire", "fogo"},          {"ice", "gelo"},  {"poison", "veneno"},
    {"lightning", "raio"}, {"vampiric", "vampírico"}, {"holy", "divino"},
};
// The none colour is the one of plain hits and shots.
const std::map<std::string, Color> Item::ELEMENT_COLORS = {
    {"", {0.85, 0.85, 0.9}},       {"fire", {1, 0.55, 0.15}},       {"ice", {0.5, 0.8, 1}},
    {"poison", {0.65, 0.35, 0.9}}, {"lightning", {1, 0.95, 0.35}}, {"vampiric", {0.85, 0.15, 0.25}},
    {"holy", {1, 0.85, 0.3}},
};
const std::map<std::string, std::string> Item::ELEMENT_INFO = {
    {"", "–"},
    {"fire", "queima: 1 de dano por segundo por 3 s"},
    {"ice", "deixa o monstro 50% mais lento por 2 s"},
    {"poison", "envenena: 1 de dano por segundo por 4 s"},
    {"lightning", "o raio pula para um monstro perto com metade do dano"},
    {"vampiric", "cura 3% da vida a cada 3 acertos, ao matar e em todo crítico"},
    {"holy", "dano sagrado"},
};
const std::vector<std::string> Item::STATS = {"max_hp", "attack", "armor", "max_stamina", "thorns",
                                              "crit",   "speed",  "regen", "xp",          "gold"};
const std::map<std::string, std::string> Item::STAT_NAMES = {
    {"max_hp", "vida"},   {"attack", "ataque"},         {"armor", "armadura"}, {"max_stamina", "fôlego"},
    {"thorns", "espinhos"}, {"crit", "crítico"},       {"speed", "velocidade"}, {"regen", "regeneração"},
    {"xp", "XP"},         {"gold", "ouro"},
};
// Decides which bonuses describe() prints with a percent sign. Thorns and regen are shares too,
// but they have sentences of their own there and are tested before this list.
const std::vector<std::string> Item::PCT_STATS = {"crit", "speed", "xp", "gold"};

namespace {

// True only for a finite number. The type is tested before get, which throws on a mismatch. An
// infinite value still lands in out, so callers must look at the result before using it.
template <typename J>
bool number_of(const J& d, const char* key, double& out) {
    auto it = d.find(key);
    if (it == d.end() || !it->is_number()) return false;
    out = it->template get<double>();
    return std::isfinite(out);
}

// A whole number, or 0 when the member is missing or not a number.
int to_int(double v) {
    // Clamped while still a double, because casting one outside the int range is undefined. Halves
    // round away from zero: 2.5 gives 3, -2.5 gives -3, and 1e12 gives INT_MAX. The value must not
    // be NaN, which clamp lets through.
    return static_cast<int>(std::clamp(std::round(v), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

template <typename J>
int int_of(const J& d, const char* key) {
    double v = 0.0;
    return number_of(d, key, v) ? to_int(v) : 0;
}

template <typename J>
std::string text_of(const J& d, const char* key, const std::string& fallback) {
    auto it = d.find(key);
    return it != d.end() && it->is_string() ? it->template get<std::string>() : fallback;
}

// An id without an entry comes back as it is, so a card shows the raw id instead of failing.
std::string lookup(const std::map<std::string, std::string>& table, const std::string& key) {
    auto it = table.find(key);
    return it == table.end() ? key : it->second;
}

// Potions written before percentage healing existed.
double legacy_heal_pct(const std::string& name) {
    // Matches the exact stored Portuguese names, so these literals have to stay even if a potion
    // is renamed in the item tables. Other names get 0.0, which leaves just the flat healing.
    if (name == "Tônico de ervas") return 0.15;
    if (name == "Poção de cura") return 0.3;
    if (name == "Poção de cura maior") return 0.5;
    if (name == "Elixir do aventureiro") return 0.35;
    if (name == "Poção de cura suprema") return 1.0;
    return 0.0;
}

template <typename J>
std::optional<Item> read_item(const J& d) {
    if (!d.is_object()) return std::nullopt;
    Item it;
    // A record without a slot keeps the default of a new Item, "weapon", and passes the check
    // below; a slot that is present but unknown rejects the whole record.
    it.slot = text_of(d, "slot", it.slot);
    if (!contains(Item::SLOTS, it.slot)) return std::nullopt;
    it.name = text_of(d, "name", "");
    it.weapon_type = text_of(d, "weapon_type", "");
    it.tier = std::clamp(int_of(d, "tier"), 0, 4);
    it.rarity = std::clamp(int_of(d, "rarity"), 0, 4);
    // Negative amounts are raised to 0 here and in the fields below, so describe() can treat 0 as
    // the one sign of "nothing to show".
    it.damage = std::max(0, int_of(d, "damage"));
    it.armor = std::max(0, int_of(d, "armor"));
    it.dice = std::max(0, int_of(d, "dice"));
    it.element = text_of(d, "element", "");
    if (!contains(Item::ELEMENTS, it.element)) it.element = "";
    if (auto b = d.find("bonus"); b != d.end() && b->is_object())
        for (auto e = b->begin(); e != b->end(); ++e) {
            // A bad bonus is dropped alone and the rest of the object is still read. Stat ids are
            // taken as they come.
            if (!e->is_number()) continue;
            double v = e->template get<double>();
            if (std::isfinite(v)) it.bonus[e.key()] = to_int(v);
        }
    it.heal = std::max(0, int_of(d, "heal"));
    if (double v = 0.0; number_of(d, "heal_pct", v)) it.heal_pct = std::clamp(v, 0.0, 1.0);
    // Needs the name and heal_pct read above. A potion whose share is missing or 0 gets the one
    // its name stands for: "Poção de cura" becomes 0.3, while "Poção de fôlego" stays at 0.
    if (it.is_potion() && it.heal_pct == 0.0) it.heal_pct = legacy_heal_pct(it.name);
    it.stamina_restore = std::max(0, int_of(d, "stamina_restore"));
    it.value = std::max(0, int_of(d, "value"));
    if (auto l = d.find("locked"); l != d.end() && l->is_boolean()) it.locked = l->template get<bool>();
    return it;
}

}  // namespace

Color Item::rarity_color_of(int rarity) { return RARITY_COLORS[static_cast<size_t>(std::clamp(rarity, 0, 4))]; }

std::string Item::rarity_name(int rarity) { return RARITY_NAMES[static_cast<size_t>(std::clamp(rarity, 0, 4))]; }

std::string Item::slot_name(const std::string& slot) { return lookup(SLOT_NAMES, slot); }

std::string Item::element_name(const std::string& element) { return lookup(ELEMENT_NAMES, element); }

// Unknown elements take the colour of "". That entry must stay in the table, since at() throws
// without it.
Color Item::element_color(const std::string& element) {
    auto it = ELEMENT_COLORS.find(element);
    return it == ELEMENT_COLORS.end() ? ELEMENT_COLORS.at("") : it->second;
}

std::string Item::element_info(const std::string& element) { return lookup(ELEMENT_INFO, element); }

std::string Item::stat_name(const std::string& stat) { return lookup(STAT_NAMES, stat); }

bool Item::is_pct_stat(const std::string& stat) { return contains(PCT_STATS, stat); }

std::string Item::display_name() const { return Loc::item_name(name); }

std::vector<std::string> Item::describe(int max_hp) const {
    std::vector<std::string> lines;
    if (is_potion()) {
        // With heal 2, heal_pct 0.3 and a maximum life of 20, the line gets 30 for the percentage
        // and max(2, 6) = 6 for the life healed now.
        if (heal > 0 && heal_pct > 0.0)
            lines.push_back(Loc::fill(Loc::tr("Cura %d%% da vida (%d agora)"),
                                      {Loc::integer(to_int(heal_pct * 100.0)), Loc::integer(heal_amount(max_hp))}));
        else if (heal > 0)
            lines.push_back(Loc::fill(Loc::tr("Cura %d de vida"), {Loc::integer(heal)}));
        if (stamina_restore > 0) lines.push_back(Loc::fill(Loc::tr("Recupera %d de fôlego"), {Loc::integer(stamina_restore)}));
        // Potions leave here, so their card has no rarity, slot, bonus or element line.
        return lines;
    }
    lines.push_back(Loc::fill(Loc::tr("%s - %s"), {Loc::tr(rarity_name(rarity)), Loc::tr(slot_name(slot))}));
    if (damage > 0) {
        std::string line = Loc::fill(Loc::tr("Dano %d"), {Loc::integer(damage)});
        // The die joins the damage line and so appears only on an item with damage: damage 4 with
        // dice 6 reads "Dano 4 +1d6" in Portuguese.
        if (dice > 0) line += Loc::fill(Loc::tr(" +1d%d"), {Loc::integer(dice)});
        lines.push_back(line);
    }
    if (armor > 0) lines.push_back(Loc::fill(Loc::tr("Armadura +%d"), {Loc::integer(armor)}));
    for (const auto& [stat, amount] : bonus) {
        // These two ids come before the percentage test because their texts say what the number
        // does. The others follow a pattern: crit 6 reads "+6% crítico", attack 1 reads "+1
        // ataque".
        if (stat == "thorns")
            lines.push_back(Loc::fill(Loc::tr("Espinhos: reflete %d%% do dano de perto"), {Loc::integer(amount)}));
        else if (stat == "regen")
            lines.push_back(Loc::fill(Loc::tr("Regenera %d%% da vida a cada 10 s"), {Loc::integer(amount)}));
        else if (is_pct_stat(stat))
            lines.push_back(Loc::fill(Loc::tr("+%d%% %s"), {Loc::integer(amount), Loc::tr(stat_name(stat))}));
        else
            lines.push_back(Loc::fill(Loc::tr("+%d %s"), {Loc::integer(amount), Loc::tr(stat_name(stat))}));
    }
    if (!element.empty())
        lines.push_back(Loc::fill(Loc::tr("Efeito: %s (%s)"),
                                  {Loc::tr(element_name(element)), Loc::tr(element_info(element))}));
    return lines;
}

// The flat amount is a floor under the rounded share, which keeps potions useful at low life. With
// heal 3 and heal_pct 0.35, a maximum of 6 gives max(3, 2) = 3 and a maximum of 20 gives max(3, 7)
// = 7.
int Item::heal_amount(int max_hp) const { return std::max(heal, to_int(max_hp * heal_pct)); }

// An ordered_json keeps members as inserted, so the order of these assignments is the order in the
// written record.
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
    // Made an object up front so that an item without bonuses writes {} and not null.
    d["bonus"] = nlohmann::ordered_json::object();
    for (const auto& [stat, v] : bonus) d["bonus"][stat] = v;
    d["heal"] = heal;
    d["heal_pct"] = heal_pct;
    d["stamina_restore"] = stamina_restore;
    d["value"] = value;
    d["locked"] = locked;
    return d;
}

std::optional<Item> Item::from_dict(const Json& d) { return read_item(d); }

std::optional<Item> Item::from_dict(const nlohmann::ordered_json& d) { return read_item(d); }
