/*
 * Makes finished items out of constant tables and random draws. A drop rolls its rarity, then its
 * tier, then whether it is a weapon or armour, and goes to make_weapon or make_armor; the latter
 * asks pick_affix and affix_value for extra bonuses. No state is kept between calls, but the
 * generator moves on with each draw, so the number and order of draws decide what a given seed
 * yields. Names are put together in Portuguese as base, rarity suffix and element, the layout
 * Loc::split_item_name takes apart again.
 */
#include "game/data/ItemDB.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Contains.hpp"
#include "engine/core/Rng.hpp"
#include "game/data/HeroClasses.hpp"

// Names and damage are read at tier - 1. Each type needs at least one element, because make_weapon
// picks from that list from rarity 2 up, and the "sword" row must stay as the fallback for unknown
// types.
const std::vector<ItemDB::WeaponRow> ItemDB::WEAPONS = {
    {"sword", {"Espada curta", "Espada longa", "Espada bastarda", "Montante"}, {1, 2, 3, 4}, {"fire", "ice", "vampiric"}},
    {"axe", {"Machadinha", "Machado de batalha", "Machado grande", "Machado rúnico"}, {2, 3, 4, 5},
     {"fire", "poison", "vampiric"}},
    {"hammer", {"Maça", "Martelo de guerra", "Malho", "Martelo do trovão"}, {1, 2, 3, 5}, {"ice", "lightning"}},
    {"bow", {"Arco curto", "Arco longo", "Arco composto", "Arco élfico"}, {1, 2, 2, 3}, {"poison", "fire", "ice"}},
    {"staff", {"Cajado de aprendiz", "Cajado de carvalho", "Cajado arcano", "Cajado do arquimago"}, {1, 2, 2, 3},
     {"fire", "lightning", "poison", "ice"}},
    {"shield", {"Escudo de madeira", "Escudo de ferro", "Escudo-torre", "Escudo do abismo"}, {1, 2, 3, 5},
     {"fire", "ice", "lightning"}},
};

// The "body" entry must exist: make_armor falls back to it for an unknown slot and uses it without
// another check.
const std::map<std::string, std::array<ItemDB::ArmorRow, 4>> ItemDB::ARMORS = {
    {"head",
     {{{"Capuz de couro", 0, "max_stamina"}, {"Elmo de ferro", 1, ""}, {"Elmo de proteção", 2, ""},
       {"Elmo do campeão", 2, "max_hp"}}}},
    {"body",
     {{{"Gibão de couro", 1, ""}, {"Cota de malha", 2, ""}, {"Peitoral", 3, ""}, {"Armadura de placas", 4, ""}}}},
    {"feet",
     {{{"Botas de couro", 0, "max_stamina"}, {"Botas reforçadas", 1, ""}, {"Botas élficas", 1, "max_stamina"},
       {"Grevas de aço", 2, "max_hp"}}}},
};

const std::vector<std::string> ItemDB::ARMOR_SLOTS = {"head", "body", "feet"};

// The first row is what make_potion returns for an unknown kind, so its place matters.
const std::vector<ItemDB::PotionRow> ItemDB::POTIONS = {
    {"heal", "Poção de cura", 2, 0.3, 0, 0, 15},
    {"heal_big", "Poção de cura maior", 4, 0.5, 0, 1, 35},
    {"stamina", "Poção de fôlego", 0, 0.0, 5, 0, 18},
    {"heal_small", "Tônico de ervas", 1, 0.15, 0, 0, 8},
    {"elixir", "Elixir do aventureiro", 3, 0.35, 3, 2, 55},
    {"heal_full", "Poção de cura suprema", 8, 1.0, 0, 3, 90},
};

// pick_affix has room for eight candidates per slot; entries past the eighth usable one would be
// passed over.
const std::map<std::string, std::vector<std::string>> ItemDB::AFFIX_SLOTS = {
    {"head", {"crit", "xp", "regen", "thorns", "max_stamina"}},
    {"body", {"regen", "thorns", "max_hp", "gold"}},
    {"feet", {"speed", "gold", "max_stamina", "crit"}},
};

// Preferences choose among the affixes of a slot and add none to it. A knight's list shares
// nothing with "feet", so boots for a knight draw evenly from the slot's own list.
const std::map<std::string, std::vector<std::string>> ItemDB::CLASS_AFFIXES = {
    {"knight", {"thorns", "max_hp", "regen"}},   {"templar", {"regen", "thorns", "xp"}},
    {"swordsman", {"speed", "crit", "gold"}},    {"black_knight", {"thorns", "max_hp", "regen"}},
    {"wizard", {"crit", "xp", "max_stamina"}},
};

namespace {

int clamp_rarity(int rarity) { return std::clamp(rarity, 0, 4); }

// Depth only grows; adding to it must not wrap around.
int depth_plus(int depth, int n) { return depth > INT_MAX - n ? INT_MAX : depth + n; }

// Used for worth: negative results become 0 and large ones stop at INT_MAX before the cast, which
// would be undefined outside the int range.
int rounded(double v) { return static_cast<int>(std::clamp(std::round(v), 0.0, static_cast<double>(INT_MAX))); }

// A weapon type the class may carry.
const std::string& class_weapon(const std::string& class_id, Rng& rng) {
    // An unknown class gets the knight's record, so there is a weapon list to look at. A class
    // with an empty list returns its starting weapon without using a draw.
    const HeroClasses::Record& cls = HeroClasses::get(class_id);
    return cls.weapons.empty() ? cls.start_weapon : rng.pick(cls.weapons);
}

}  // namespace

// The pointer leads into the constant table, so callers may hold it but do not own it.
const ItemDB::WeaponRow* ItemDB::weapon_row(const std::string& type) {
    for (const WeaponRow& row : WEAPONS)
        if (row.type == type) return &row;
    return nullptr;
}

// Worth grows by a quarter per tier above the first, rounded half away from zero.
int ItemDB::_value(int tier, int rarity) {
    // A tier 3 rare item is worth 150 * (1 + 0.25 * 2) = 225. Callers clamp the tier first; here
    // only the rarity is kept in range.
    return rounded(RARITY_VALUE[static_cast<size_t>(clamp_rarity(rarity))] * (1.0 + 0.25 * (tier - 1)));
}

Item ItemDB::starting_weapon(const std::string& class_id) {
    Rng unused;  // a common weapon draws nothing
    return make_weapon(HeroClasses::get(class_id).start_weapon, 1, 0, unused);
}

Item ItemDB::make_weapon(const std::string& type, int tier, int rarity, Rng& rng) {
    tier = std::clamp(tier, 1, 4);
    rarity = clamp_rarity(rarity);
    const WeaponRow* row = weapon_row(type);
    if (!row) row = weapon_row("sword");
    Item item;
    item.slot = "weapon";
    item.weapon_type = row->type;
    item.tier = tier;
    item.rarity = rarity;
    // Rarity adds 0, 1, 1, 2, 2 damage by integer division. A tier 2 axe of rarity 3 has 3 + 2 =
    // 5, and a d8 on top from the dice table.
    item.damage = row->damage[static_cast<size_t>(tier - 1)] + (rarity + 1) / 2;
    item.dice = WEAPON_DICE[static_cast<size_t>(rarity)];
    // The one draw in this method. Rarities 0 and 1 leave the generator untouched, which
    // starting_weapon relies on.
    if (rarity >= 2) item.element = rng.pick(row->elements);
    if (rarity == 4) item.bonus["attack"] = 1;
    // The suffix goes before the element, as in "Espada longa +2 de gelo". Loc strips these
    // endings from the back, so another order here would leave names it cannot split and
    // translate.
    item.name = row->names[static_cast<size_t>(tier - 1)] + RARITY_SUFFIX[static_cast<size_t>(rarity)];
    if (item.element == "vampiric")
        item.name += " vampírico";
    else if (!item.element.empty())
        item.name += " de " + Item::element_name(item.element);
    item.value = _value(tier, rarity);
    return item;
}

Item ItemDB::make_armor(const std::string& slot, int tier, int rarity, const std::string& class_id, Rng& rng) {
    tier = std::clamp(tier, 1, 4);
    rarity = clamp_rarity(rarity);
    auto table = ARMORS.find(slot);
    if (table == ARMORS.end()) table = ARMORS.find("body");
    const ArmorRow& base = table->second[static_cast<size_t>(tier - 1)];
    Item item;
    // Taken from the table entry and not from the argument, so an unknown slot ends up as "body"
    // on the item too.
    item.slot = table->first;
    item.tier = tier;
    item.rarity = rarity;
    // Rarity adds 0, 0, 1, 1, 2 armour.
    item.armor = base.armor + rarity / 2;
    if (!base.bonus.empty()) item.bonus.add(base.bonus, 1);
    // Rarities 1 and 3 bring max_stamina, 2 and 4 bring max_hp, and 3 and 4 a further max_hp. All
    // of this has to come before the affixes, since pick_affix skips stats the item already holds.
    if (rarity >= 1) item.bonus.add(rarity % 2 == 0 ? "max_hp" : "max_stamina", 1);
    if (rarity >= 3) item.bonus.add("max_hp", 1);
    if (rarity == 4) item.bonus["attack"] = 1;
    item.name = base.name + RARITY_SUFFIX[static_cast<size_t>(rarity)];
    item.value = _value(tier, rarity);
    int affixes = rarity == 0 ? 0 : rarity <= 2 ? 1 : 2;
    for (int i = 0; i < affixes; ++i) {
        std::string affix = pick_affix(item.slot, class_id, item.bonus, rng);
        // With no affix left for the slot, the item gains neither a bonus nor worth from this
        // round.
        if (affix.empty()) continue;
        item.bonus.add(affix, affix_value(affix, rarity));
        // Rounded after each affix, so the gains compound: a tier 1 item of rarity 3 goes from 320
        // to 368 and then to 423.
        item.value = rounded(item.value * AFFIX_WORTH);
    }
    return item;
}

std::string ItemDB::pick_affix(const std::string& slot, const std::string& class_id, const BonusMap& bonus, Rng& rng) {
    auto slot_pool = AFFIX_SLOTS.find(slot);
    if (slot_pool == AFFIX_SLOTS.end()) return "";
    // An empty class stays empty here instead of being resolved, so it matches no preference and
    // does not count as a tank.
    std::string cls = class_id.empty() ? "" : HeroClasses::resolve(class_id);
    bool tank = !cls.empty() && HeroClasses::in_group(HeroClasses::TANK_CLASSES, cls);
    auto prefs = CLASS_AFFIXES.find(cls);
    // Pointers into the tables: picking allocates nothing.
    std::array<const std::string*, 8> pool{}, preferred{};
    uint32_t n_pool = 0, n_preferred = 0;
    for (const std::string& a : slot_pool->second) {
        // Thorns is offered to tank classes alone. The size test also protects the preferred
        // array, which takes at most one entry for each one in the pool.
        if (bonus.has(a) || (a == "thorns" && !tank) || n_pool == pool.size()) continue;
        pool[n_pool++] = &a;
        if (prefs != CLASS_AFFIXES.end() && contains(prefs->second, a)) preferred[n_preferred++] = &a;
    }
    if (n_pool == 0) return "";
    // The chance is drawn only when a preferred affix is available, so this method uses one or two
    // draws. For a swordsman's boots without bonuses, speed, gold and crit each come out at 0.7 /
    // 3 + 0.3 / 4, about 31%, and max_stamina at 7.5%.
    if (n_preferred > 0 && rng.chance(PREFERRED_AFFIX_CHANCE)) return *preferred[rng.below(n_preferred)];
    return *pool[rng.below(n_pool)];
}

// At rarity 0 regen and max_hp come to 0, which make_armor avoids by giving common pieces no
// affix. Crit runs from 4 at rarity 1 to 10 at rarity 4; max_stamina has no case and takes the
// final 1.
int ItemDB::affix_value(const std::string& affix, int rarity) {
    int r = clamp_rarity(rarity);
    if (affix == "crit") return 2 + 2 * r;
    if (affix == "speed") return 4 + 3 * r;
    if (affix == "regen") return r;
    if (affix == "xp" || affix == "gold") return 5 + 5 * r;
    if (affix == "thorns") return 10 + 5 * r;
    if (affix == "max_hp") return r;
    return 1;
}

bool ItemDB::is_basic(const Item& item) {
    if (item.is_potion()) return false;
    // Only flat damage counts: a common tier 1 sword has 1 and is basic, while the same sword at
    // rarity 1 has 2 and is not.
    if (item.slot == "weapon") return item.damage <= 1;
    return item.tier == 1 && item.rarity == 0;
}

Item ItemDB::make_potion(const std::string& kind) {
    const PotionRow* row = &POTIONS.front();
    for (const PotionRow& p : POTIONS)
        if (p.kind == kind) row = &p;
    Item item;
    item.name = row->name;
    item.slot = "potion";
    item.tier = 1;
    item.rarity = row->rarity;
    item.heal = row->heal;
    item.heal_pct = row->heal_pct;
    item.stamina_restore = row->stamina_restore;
    item.value = row->value;
    return item;
}

std::vector<std::string> ItemDB::potion_pool(int depth) {
    // From depth 6 the pool has nine entries: two each of heal, heal_big and elixir, and one each
    // of heal_small, stamina and heal_full.
    std::vector<std::string> pool = {"heal_small", "heal", "heal", "stamina", "heal_big"};
    if (depth >= 3) pool.insert(pool.end(), {"elixir", "heal_big"});
    if (depth >= 6) pool.insert(pool.end(), {"heal_full", "elixir"});
    return pool;
}

int ItemDB::roll_rarity(int depth, Rng& rng) {
    // Depth shifts the draw upward by 0.01 a dungeon, up to 0.35 at depth 35. A draw of 0.8 at
    // depth 10 makes 0.9 and so rarity 2. With draws no higher than 1, rarity 4 is out of reach
    // until depth 21.
    double r = rng.randf() + std::min(0.01 * depth, 0.35);
    if (r > 1.2) return 4;
    if (r > 1.03) return 3;
    if (r > 0.85) return 2;
    if (r > 0.55) return 1;
    return 0;
}

// The base tier rises every third dungeon. Depth 7 gives 3 and a result of 2 to 4; from depth 12
// even the lowest roll reaches 4.
int ItemDB::roll_tier(int depth, Rng& rng) { return std::clamp(1 + depth / 3 + rng.range_int(-1, 1), 1, 4); }

Item ItemDB::random_for_class(const std::string& class_id, int depth, Rng& rng) {
    int rarity = roll_rarity(depth, rng);
    int tier = roll_tier(depth, rng);
    // The weapon type is drawn while the arguments are evaluated, so it comes before the element
    // draw inside make_weapon.
    if (rng.chance(RANDOM_WEAPON_CHANCE)) return make_weapon(class_weapon(class_id, rng), tier, rarity, rng);
    return make_armor(rng.pick(ARMOR_SLOTS), tier, rarity, class_id, rng);
}

// Rolled eight dungeons deeper and never below rare; a tier above the depth's roll. Both are
// kept inside their tables.
Item ItemDB::treasure_for_class(const std::string& class_id, int depth, Rng& rng) {
    // depth_plus stops at INT_MAX, so a huge depth cannot turn negative and lower the roll. The
    // floor of 2 also means a treasure weapon has an element.
    int rarity = std::clamp(std::max(roll_rarity(depth_plus(depth, 8), rng), 2), 0, 4);
    int tier = std::clamp(roll_tier(depth, rng) + 1, 1, 4);
    if (rng.chance(TREASURE_WEAPON_CHANCE)) return make_weapon(class_weapon(class_id, rng), tier, rarity, rng);
    return make_armor(rng.pick(ARMOR_SLOTS), tier, rarity, class_id, rng);
}

// Drawn from a generator of its own, so no other draw of the game can change it and it leaves
// every other generator as it was.
Item ItemDB::treasure_fixed(const std::string& class_id, int depth, uint64_t key) {
    // The result rests on the draw order and on the order of the tables picked from, so reordering
    // either changes what an existing key gives.
    Rng seeded(key);
    return treasure_for_class(class_id, depth, seeded);
}
