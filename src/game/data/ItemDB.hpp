#pragma once
#include <string>

#include "game/data/Item.hpp"

// Makes items. For now only the plain pieces a new run needs: the class's first weapon and potions.
class ItemDB {
public:
    // A tier-1 common weapon of the class's starting weapon type.
    static Item starting_weapon(const std::string& class_id);
    // A plain weapon of a type, tier and rarity, without element or affixes.
    static Item make_weapon(const std::string& type, int tier, int rarity);
    // A potion of a kind ("heal", "heal_big", "stamina", "heal_small", "elixir", "heal_full");
    // an unknown kind gives the healing potion.
    static Item make_potion(const std::string& kind = "heal");
};
