#include "game/data/Item.hpp"

const std::vector<std::string> Item::SLOTS = {"weapon", "head", "body", "feet", "potion"};

int Item::bonus_of(const std::string& stat) const {
    auto it = bonus.find(stat);
    return it == bonus.end() ? 0 : it->second;
}
