#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Rng.hpp"
#include "game/data/Item.hpp"

// The stateless maker of items: the base tables of weapons, armour and potions, the rules that
// turn a type or slot, tier and rarity into a finished item, and the rolls of rarity and tier by
// depth (the dungeon number). Whatever is drawn comes from the generator the caller hands in;
// seeded treasure draws from its own generator made from the key.
class ItemDB {
public:
    struct WeaponRow {
        std::string type;
        std::array<std::string, 4> names;  // by tier
        std::array<int, 4> damage;         // by tier
        std::vector<std::string> elements;
    };
    struct ArmorRow {
        std::string name;
        int armor = 0;
        std::string bonus;  // the stat that gets +1, "" for none
    };
    struct PotionRow {
        std::string kind;
        std::string name;
        int heal = 0;
        double heal_pct = 0.0;
        int stamina_restore = 0;
        int rarity = 0;
        int value = 0;
    };

    static const std::vector<WeaponRow> WEAPONS;
    static const std::map<std::string, std::array<ArmorRow, 4>> ARMORS;  // by slot, then tier
    static const std::vector<std::string> ARMOR_SLOTS;
    static const std::vector<PotionRow> POTIONS;
    static constexpr std::array<int, 5> RARITY_VALUE = {24, 60, 150, 320, 600};
    static constexpr std::array<const char*, 5> RARITY_SUFFIX = {"", " +1", " +2", " +3", " +4"};
    static constexpr std::array<int, 5> WEAPON_DICE = {0, 4, 6, 8, 10};
    static const std::map<std::string, std::vector<std::string>> AFFIX_SLOTS;
    static const std::map<std::string, std::vector<std::string>> CLASS_AFFIXES;
    // Each affix raises an armour piece's worth by this much.
    static constexpr double AFFIX_WORTH = 1.15;
    static constexpr double RANDOM_WEAPON_CHANCE = 0.45;
    static constexpr double TREASURE_WEAPON_CHANCE = 0.5;
    static constexpr double PREFERRED_AFFIX_CHANCE = 0.7;

    // The row of a weapon type; null for an unknown type.
    static const WeaponRow* weapon_row(const std::string& type);

    // A tier-1 common weapon of the class's starting weapon type.
    static Item starting_weapon(const std::string& class_id);
    // A weapon of a type (an unknown one makes a sword), tier (kept to 1-4) and rarity (0-4);
    // from rare up it carries an element of its type, drawn from rng.
    static Item make_weapon(const std::string& type, int tier, int rarity, Rng& rng);
    // The same with a generator of its own: make_weapon("axe", 2, 3, Rng(seed)).
    static Item make_weapon(const std::string& type, int tier, int rarity, Rng&& rng) {
        return make_weapon(type, tier, rarity, rng);
    }
    // A piece of armour for "head", "body" or "feet" (an unknown slot makes a body piece); the
    // class steers the affixes, and an empty class has no preference and never thorns.
    static Item make_armor(const std::string& slot, int tier, int rarity, const std::string& class_id, Rng& rng);
    static Item make_armor(const std::string& slot, int tier, int rarity, const std::string& class_id, Rng&& rng) {
        return make_armor(slot, tier, rarity, class_id, rng);
    }
    // An affix for an armour slot that the bonuses do not hold yet, "" when none is left.
    static std::string pick_affix(const std::string& slot, const std::string& class_id, const BonusMap& bonus, Rng& rng);
    static int affix_value(const std::string& affix, int rarity);
    // Weapons of damage 1 or less and common tier-1 armour; the merchant never offers them.
    static bool is_basic(const Item& item);
    // A potion of a kind; an unknown kind gives the healing potion.
    static Item make_potion(const std::string& kind = "heal");
    // The kinds a potion is drawn from at a depth, repeats as weights.
    static std::vector<std::string> potion_pool(int depth);
    static int roll_rarity(int depth, Rng& rng);
    static int roll_tier(int depth, Rng& rng);
    // A weapon of the class or a piece of armour made for it.
    static Item random_for_class(const std::string& class_id, int depth, Rng& rng);
    // Something better: at least rare, a tier up.
    static Item treasure_for_class(const std::string& class_id, int depth, Rng& rng);
    // The same treasure for the same class, depth and key, on every run and machine.
    static Item treasure_fixed(const std::string& class_id, int depth, uint64_t key);

private:
    static int _value(int tier, int rarity);
};
