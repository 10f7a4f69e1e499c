#pragma once
#include <string>
#include <vector>

class Rng;

// Talents a hero picks every fifth level. Ranks add up; a talent can be taken any number of times.
class Talents {
public:
    struct Talent {
        std::string id;
        std::string name;
        std::string desc;
        std::string stat;  // "" when the talent acts through a rule of its own
        int amount;        // per rank, for the stat
    };
    static const std::vector<Talent> DATA;

    // nullptr for an unknown id.
    static const Talent* find(const std::string& id);
    // Three different ids in random order.
    static std::vector<std::string> pick_three(Rng& rng);
};
