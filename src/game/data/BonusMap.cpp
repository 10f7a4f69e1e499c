/*
 * Holds the bonuses in a plain vector searched from the front, which keeps the order of insertion
 * that a sorted map would lose.
 */
#include "game/data/BonusMap.hpp"

BonusMap::BonusMap(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) (*this)[e.first] = e.second;
}

int BonusMap::get(const std::string& stat) const {
    for (const Entry& e : _entries)
        if (e.first == stat) return e.second;
    return 0;
}

bool BonusMap::has(const std::string& stat) const {
    for (const Entry& e : _entries)
        if (e.first == stat) return true;
    return false;
}

// The reference is good only until another new stat is added, since the vector may then move its
// entries.
int& BonusMap::operator[](const std::string& stat) {
    for (Entry& e : _entries)
        if (e.first == stat) return e.second;
    if (_entries.empty()) _entries.reserve(4);  // most items carry one to four bonuses
    _entries.emplace_back(stat, 0);
    return _entries.back().second;
}

void BonusMap::add(const std::string& stat, int amount) { (*this)[stat] += amount; }
