#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/JsonFile.hpp"

// One thing the hero can carry: a weapon, a piece of armour or a potion.
// Only the fields the run state reads; the full record (names, colours, dictionary form) grows here.
struct Item {
    std::string name;
    std::string slot = "weapon";
    std::string weapon_type;
    int tier = 1;
    int rarity = 0;
    int damage = 0;
    int armor = 0;
    int dice = 0;
    std::string element;
    std::map<std::string, int> bonus;
    int heal = 0;
    double heal_pct = 0.0;
    int stamina_restore = 0;
    int value = 0;
    bool locked = false;

    // The bonus for a stat id, 0 when the item has none.
    int bonus_of(const std::string& stat) const;
    // Life a potion gives back to a hero of this maximum life.
    int heal_amount(int max_hp) const;

    // The dictionary form kept in the campaign file, members in a fixed order.
    nlohmann::ordered_json to_dict() const;
    // None for anything that is not an item record of a known slot. Numbers arrive as reals;
    // rarity and tier are kept inside their tables and an unknown element reads as none.
    static std::optional<Item> from_dict(const Json& d);

    // Equipment slots, also the order the equipment is listed in.
    static const std::vector<std::string> SLOTS;
    static const std::vector<std::string> ELEMENTS;  // "" is none
};
