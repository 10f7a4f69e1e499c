#pragma once
#include <memory>
#include <string>

class Enemy;

// Makes the monster of a table row: the class of the row's kind, with its id set. The table
// data and the scaling with the dungeon are applied when it enters its level.
class MonsterFactory {
public:
    // Null, with a warning, for an id the monster table does not know.
    static std::unique_ptr<Enemy> create(const std::string& id);
};
