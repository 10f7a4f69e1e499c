#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Prints the items generation makes, one JSON line per item: for every class, a few depths and
// seeds 1 to 8, the starting weapon, random items, treasure, the potions of the depth's pool and
// the fixed treasure of the first chests and the wave arena's chest. The same build prints the
// same lines on every run.
class ItemsMode {
public:
    static constexpr int DEPTHS[] = {1, 5, 10, 20, 35};
    static constexpr int SEEDS = 8;
    static constexpr int RANDOM_ITEMS = 100;
    static constexpr int TREASURES = 10;
    static constexpr int CHESTS = 3;            // marker indices 0, 1 and 2
    static constexpr uint64_t WAVE_CHEST = 777;  // the wave arena's reward

    static int run();
    // The lines, in order, without printing them.
    static void each_line(const std::function<void(const std::string&)>& line);
};
