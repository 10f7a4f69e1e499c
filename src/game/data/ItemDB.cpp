#include "game/data/ItemDB.hpp"

#include <algorithm>
#include <map>
#include <vector>

#include "game/data/HeroClasses.hpp"

namespace {
struct WeaponBase {
    std::vector<std::string> names;
    std::vector<int> damage;
};

const std::map<std::string, WeaponBase>& weapons() {
    static const std::map<std::string, WeaponBase> table = {
        {"sword", {{"Espada curta", "Espada longa", "Espada bastarda", "Montante"}, {1, 2, 3, 4}}},
        {"axe", {{"Machadinha", "Machado de batalha", "Machado grande", "Machado rúnico"}, {2, 3, 4, 5}}},
        {"hammer", {{"Maça", "Martelo de guerra", "Malho", "Martelo do trovão"}, {1, 2, 3, 5}}},
        {"bow", {{"Arco curto", "Arco longo", "Arco composto", "Arco élfico"}, {1, 2, 2, 3}}},
        {"staff", {{"Cajado de aprendiz", "Cajado de carvalho", "Cajado arcano", "Cajado do arquimago"}, {1, 2, 2, 3}}},
        {"shield", {{"Escudo de madeira", "Escudo de ferro", "Escudo-torre", "Escudo do abismo"}, {1, 2, 3, 5}}},
    };
    return table;
}

const int RARITY_VALUE[5] = {24, 60, 150, 320, 600};
const char* const RARITY_SUFFIX[5] = {"", " +1", " +2", " +3", " +4"};
const int RARITY_DICE[5] = {0, 4, 6, 8, 10};
}  // namespace

Item ItemDB::starting_weapon(const std::string& class_id) {
    return make_weapon(HeroClasses::get(class_id).start_weapon, 1, 0);
}

Item ItemDB::make_weapon(const std::string& type, int tier, int rarity) {
    tier = std::clamp(tier, 1, 4);
    rarity = std::clamp(rarity, 0, 4);
    auto it = weapons().find(type);
    if (it == weapons().end()) it = weapons().find("sword");
    Item item;
    item.slot = "weapon";
    item.weapon_type = it->first;
    item.tier = tier;
    item.rarity = rarity;
    item.damage = it->second.damage[tier - 1];
    item.dice = RARITY_DICE[rarity];
    item.value = RARITY_VALUE[rarity] * tier;
    item.name = it->second.names[tier - 1] + RARITY_SUFFIX[rarity];
    return item;
}

Item ItemDB::make_potion(const std::string& kind) {
    struct Potion {
        const char* name;
        int heal;
        double heal_pct;
        int stamina;
        int rarity;
        int value;
    };
    static const std::map<std::string, Potion> table = {
        {"heal", {"Poção de cura", 2, 0.3, 0, 0, 15}},
        {"heal_big", {"Poção de cura maior", 4, 0.5, 0, 1, 35}},
        {"stamina", {"Poção de fôlego", 0, 0.0, 5, 0, 18}},
        {"heal_small", {"Tônico de ervas", 1, 0.15, 0, 0, 8}},
        {"elixir", {"Elixir do aventureiro", 3, 0.35, 3, 2, 55}},
        {"heal_full", {"Poção de cura suprema", 8, 1.0, 0, 3, 90}},
    };
    auto it = table.find(kind);
    const Potion& p = it == table.end() ? table.at("heal") : it->second;
    Item item;
    item.name = p.name;
    item.slot = "potion";
    item.tier = 1;
    item.rarity = p.rarity;
    item.heal = p.heal;
    item.heal_pct = p.heal_pct;
    item.stamina_restore = p.stamina;
    item.value = p.value;
    return item;
}
