#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Hash.hpp"
#include "engine/core/Rng.hpp"
#include "game/data/Themes.hpp"

// The theme order as the rule states it: every loop built in turn from the first, each one's
// first theme kept off the last theme of the loop before.
namespace {
std::vector<std::vector<std::string>> loops_in_turn(int64_t run_seed, int count) {
    std::vector<std::vector<std::string>> out;
    std::string previous_last;
    for (int k = 0; k < count; ++k) {
        Rng rng(hash_int(run_seed * 101 + k));
        std::vector<std::string> order = Themes::ORDER;
        for (int i = 5; i >= 1; --i) std::swap(order[i], order[rng.range_int(0, i)]);
        if (k == 0)
            for (int p = 0; p < Themes::EARLY_SAFE; ++p)
                if (order[p] == Themes::LATE_THEME) {
                    std::swap(order[p], order[rng.range_int(Themes::EARLY_SAFE, 5)]);
                    break;
                }
        if (order[0] == previous_last) std::swap(order[0], order[1]);
        previous_last = order[5];
        out.push_back(order);
    }
    return out;
}
}  // namespace

TEST(FarThemes, EachLoopIsTheOneBuiltInTurnFromTheFirst) {
    for (int64_t seed : {1, 2, 42, 1000003, 987654321, 2147483647}) {
        std::vector<std::vector<std::string>> expected = loops_in_turn(seed, 300);
        for (int loop = 0; loop < 300; ++loop)
            ASSERT_EQ(Themes::order_for_loop(seed, loop), expected[static_cast<size_t>(loop)])
                << "run seed " << seed << ", loop " << loop;
    }
}

TEST(FarThemes, TheDeepestDungeonsHaveThemesAtOnce) {
    // Before, each lookup built every loop before it: these never finished.
    for (int64_t seed : {0, 7, 2147483647}) {
        for (int n : {INT_MAX, INT_MAX - 1, 2000000000, 1000000}) {
            std::string theme = Themes::for_dungeon(n, seed);
            EXPECT_TRUE(Themes::has(theme)) << n;
        }
        // The seam rule holds out there too: the last stage of a loop and the first of the next.
        int loop = (INT_MAX - 1) / 5 / 6 - 1;
        int seam = loop * 30;
        EXPECT_NE(Themes::for_dungeon(seam, seed), Themes::for_dungeon(seam + 1, seed)) << seed;
    }
}

TEST(Themes, ARunSeedForAThemeIsTheFirstThatGivesItAndAnUnknownThemeKeepsTheFallback) {
    for (int n : {1, 7, 23})
        for (int64_t seed : {5, 123, 777}) {
            std::string theme = Themes::for_dungeon(n, seed);
            int64_t rs = Themes::run_seed_for(n, theme, -1);
            ASSERT_GE(rs, 1);
            EXPECT_LE(rs, seed);
            EXPECT_EQ(Themes::for_dungeon(n, rs), theme);
            for (int64_t earlier = 1; earlier < rs; ++earlier) ASSERT_NE(Themes::for_dungeon(n, earlier), theme);
        }
    EXPECT_EQ(Themes::run_seed_for(3, "no_such_theme", 42), 42);
}
