#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/Color.hpp"
#include "engine/io/JsonFile.hpp"
#include "game/data/BonusMap.hpp"

// One thing the hero can carry: a weapon, a piece of armour or a potion. Item generation fills
// it; the run holds it in its equipment and bag; the campaign file keeps its dictionary form.
// It also owns the words that travel with items: slots, rarities, elements and stats.
struct Item {
    std::string name;
    std::string slot = "weapon";
    std::string weapon_type;  // weapons only
    int tier = 1;
    int rarity = 0;
    int damage = 0;
    int armor = 0;
    int dice = 0;  // size of the extra damage die; 0 is none
    std::string element;
    BonusMap bonus;
    int heal = 0;            // potions: least life healed
    double heal_pct = 0.0;   // potions: share of the maximum life healed
    int stamina_restore = 0;
    int value = 0;
    bool locked = false;     // kept from selling and discarding

    // Equipment slots, also the order the equipment is listed in.
    static const std::vector<std::string> SLOTS;
    static const std::map<std::string, std::string> SLOT_NAMES;
    static const std::vector<std::string> RARITY_NAMES;
    static const std::vector<Color> RARITY_COLORS;
    static const std::vector<std::string> ELEMENTS;  // "" is none
    static const std::map<std::string, std::string> ELEMENT_NAMES;
    static const std::map<std::string, Color> ELEMENT_COLORS;
    static const std::map<std::string, std::string> ELEMENT_INFO;
    static const std::vector<std::string> STATS;
    static const std::map<std::string, std::string> STAT_NAMES;
    static const std::vector<std::string> PCT_STATS;

    // The bonus for a stat id, 0 when the item has none.
    int bonus_of(const std::string& stat) const { return bonus.get(stat); }
    bool is_potion() const { return slot == "potion"; }

    // The name in the current language: base name, element and " (arcano)" translated, the
    // rarity suffix kept.
    std::string display_name() const;
    Color rarity_color() const { return rarity_color_of(rarity); }
    // The lines a detail card shows, translated; potions fill in what they heal a hero of
    // this maximum life.
    std::vector<std::string> describe(int max_hp) const;
    // Life a potion gives back to a hero of this maximum life.
    int heal_amount(int max_hp) const;

    // The dictionary form kept in the campaign file, members in a fixed order.
    nlohmann::ordered_json to_dict() const;
    // None for anything that is not an item record of a known slot. A missing or mistyped
    // number reads 0 (numbers arrive as reals), rarity and tier are kept inside their tables,
    // an unknown element reads as none. Only an ordered record keeps the order of the bonuses.
    static std::optional<Item> from_dict(const Json& d);
    static std::optional<Item> from_dict(const nlohmann::ordered_json& d);

    static Color rarity_color_of(int rarity);
    static std::string rarity_name(int rarity);
    static std::string slot_name(const std::string& slot);
    static std::string element_name(const std::string& element);
    static Color element_color(const std::string& element);
    static std::string element_info(const std::string& element);
    // The stat's display word; an unknown id is shown as it is.
    static std::string stat_name(const std::string& stat);
    static bool is_pct_stat(const std::string& stat);

    bool operator==(const Item& o) const = default;
};
