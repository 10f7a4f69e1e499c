#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

// The five hero classes: identity, weapons, growth, agility, flat bonuses and special.
class HeroClasses {
public:
    struct Special {
        std::string name;
        double cost = 0.0;
        double cd = 0.0;
    };
    struct Record {
        std::string name;
        std::string sprite;
        std::string start_weapon;
        std::vector<std::string> weapons;
        std::pair<std::string, std::string> growth;
        int agility = 3;
        std::map<std::string, int> bonus;
        std::string desc;
        std::string heavy;
        Special special;
    };

    // Hero levels at which features open up.
    static constexpr int EFFECT_LEVEL = 3;
    static constexpr int COMBO_LEVEL = 5;
    static constexpr int STEADY_LEVEL = 8;
    static constexpr int SPECIAL_LEVEL = 10;
    static constexpr int UNSHAKABLE_LEVEL = 15;

    static const std::vector<std::string> ORDER;
    static const std::map<std::string, std::string> LEGACY;
    static const std::vector<std::string> STEADY_CLASSES;
    static const std::vector<std::string> TANK_CLASSES;
    static const std::vector<std::string> SHIELD_CLASSES;
    static const std::vector<std::string> SLOW_CLASSES;

    // The record of a class id (old ids resolved); the knight's for an unknown id.
    static const Record& get(const std::string& class_id);
    static bool can_use(const std::string& class_id, const std::string& weapon_type);
    static std::string resolve(const std::string& class_id);
    static bool valid(const std::string& class_id);
    static int combo_need(const std::string& class_id);
    // How long the guard can be held, and how long it stays broken after the meter runs out.
    struct GuardLimits {
        double hold = 2.5;
        double exhaustion = 3.0;
    };
    static const std::map<std::string, GuardLimits> GUARD;
    static constexpr double GUARD_RECOVER = 2.0;
    static GuardLimits guard_limits(const std::string& class_id);
    static bool in_group(const std::vector<std::string>& group, const std::string& class_id);
    // The flat bonus of a class for a stat id, 0 when none.
    static int bonus(const std::string& class_id, const std::string& stat);

private:
    static const std::map<std::string, Record>& _data();
};
