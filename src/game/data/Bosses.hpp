#pragma once
#include <string>
#include <vector>

// The six bosses: who waits at the end of each stage, how tough it is, how much larger than its
// base monster it stands, which attacks it draws from, its signature and whom it summons. Every
// id is also a row of the monster table, from which the boss takes its body, speeds and sprite.
class Bosses {
public:
    struct Row {
        std::string id;
        std::string name;  // Portuguese display name, a key of the translation table
        int hp = 60;
        double scale = 1.0;                // body and sprite, over the base monster's
        std::vector<std::string> attacks;  // drawn uniformly; a repeated entry counts twice
        std::string signature;             // half of the enraged boss's choices
        std::vector<std::string> minions;  // empty: the theme's monsters
    };

    // Every boss, in the order of the stages' themes.
    static const std::vector<Row>& rows();
    // The row of a boss id, or null.
    static const Row* find(const std::string& id);
    static bool has(const std::string& id) { return find(id) != nullptr; }
};
