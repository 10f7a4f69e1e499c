#include <gtest/gtest.h>

#include "game/data/Themes.hpp"
#include "game/diag/BenchMode.hpp"

// The bench compares runs only if a seed and a theme always give the same dungeon.
TEST(BenchSeeds, EveryThemeGetsAFixedDungeonOfThatTheme) {
    for (const std::string& theme : Themes::ORDER) {
        SCOPED_TRACE(theme);
        BenchMode::Seeds a, b;
        ASSERT_TRUE(BenchMode::seeds_for(1, 0, theme, a));
        ASSERT_TRUE(BenchMode::seeds_for(1, 0, theme, b));
        EXPECT_EQ(Themes::for_dungeon(a.dungeon, a.run_seed), theme);
        EXPECT_FALSE(Themes::is_boss_dungeon(a.dungeon));
        EXPECT_EQ(a.run_seed, b.run_seed);
        EXPECT_EQ(a.dungeon, b.dungeon);
        EXPECT_EQ(a.dungeon_seed, b.dungeon_seed);
    }
}

TEST(BenchSeeds, ADungeonAskedForKeepsItsNumberOrIsRefused) {
    BenchMode::Seeds s;
    ASSERT_TRUE(BenchMode::seeds_for(7, 3, "esgoto", s));
    EXPECT_EQ(s.dungeon, 3);
    EXPECT_EQ(Themes::for_dungeon(3, s.run_seed), "esgoto");
    // The dark castle never comes in the first two stages, and an unknown theme never comes.
    EXPECT_FALSE(BenchMode::seeds_for(7, 1, Themes::LATE_THEME, s));
    EXPECT_FALSE(BenchMode::seeds_for(7, 0, "nowhere", s));
    // Without a theme the seed alone decides, and another seed gives another dungeon.
    BenchMode::Seeds one, two;
    ASSERT_TRUE(BenchMode::seeds_for(1, 0, "", one));
    ASSERT_TRUE(BenchMode::seeds_for(2, 0, "", two));
    EXPECT_EQ(one.dungeon, BenchMode::DEFAULT_DUNGEON);
    EXPECT_NE(one.dungeon_seed, two.dungeon_seed);
}
