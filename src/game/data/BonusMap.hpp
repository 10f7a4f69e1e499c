#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// An item's stat bonuses, stat id -> amount, kept in the order they were added (the base bonus,
// then the rarity's, then the affixes), which is the order the item describes them and stores them.
class BonusMap {
public:
    using Entry = std::pair<std::string, int>;

    BonusMap() = default;
    // A stat named twice keeps its first place and the last amount.
    BonusMap(std::initializer_list<Entry> entries);

    // The amount for a stat, 0 when there is none.
    int get(const std::string& stat) const;
    bool has(const std::string& stat) const;
    // The amount for a stat, added at the end with 0 when it is new.
    int& operator[](const std::string& stat);
    // Adds to a stat's amount, adding the stat at the end when it is new.
    void add(const std::string& stat, int amount);

    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

    // Same stats, amounts and order.
    bool operator==(const BonusMap& o) const { return _entries == o._entries; }
    bool operator!=(const BonusMap& o) const { return !(*this == o); }

private:
    std::vector<Entry> _entries;
};
