#pragma once
#include <map>
#include <string>
#include <utility>

// What the attack reference page shows of each class's attacks: names, descriptions and the
// multipliers the attacks really use, and the shown attack rate, hit count, damage range and
// heavy cost for a weapon type and attack stat that the caller reads from the run.
class Moves {
public:
    struct Light {
        std::string name;
        std::string desc;
    };
    struct Heavy {
        std::string desc;
        double mult = 2.5;
        std::string extra;  // appended to the shown damage
    };
    struct Special {
        std::string desc;
        double mult = 1.0;
        int count = 1;  // separate strikes
    };
    struct Record {
        Light light;
        Heavy heavy;
        Special special;
    };

    static constexpr double HEAVY_COST = 2.0;

    // The record of a class id (old ids resolved); the knight's for an unknown id.
    static const Record& get(const std::string& class_id);

    // Seconds between two attacks: the paced cooldown or the last strike + 0.05, the larger.
    static double interval(const std::string& class_id, bool heavy, const std::string& weapon_type);
    // Strikes of the animation the attack plays.
    static int hit_count(const std::string& class_id, bool heavy, const std::string& weapon_type);
    // Lowest and highest damage of one whole attack, without buffs and critical hits.
    // base is the attack stat plus the weapon's damage, dice the weapon's dice.
    static std::pair<int, int> damage_range(double mult, int hits, int base, int dice);
    static double heavy_cost(const std::string& class_id, const std::string& weapon_type);

private:
    static const std::map<std::string, Record>& _data();
};
