#include <gtest/gtest.h>

#include <climits>

#include "game/services/MetaProgress.hpp"
#include "game/services/Services.hpp"
#include "support/HeadlessGame.hpp"

TEST(RunEnd, EssenceAtTheLimitIsKeptWhenTheHeroDies) {
    HeadlessGame g;
    MetaProgress& meta = Services::get()->meta();
    meta.essence = INT_MAX - 1;
    meta.save();
    g.main->new_hero("", "knight");
    g.frames(2);
    g.kill_hero();
    g.frames(90);
    ASSERT_EQ(g.screen(), "death");
    EXPECT_EQ(meta.essence, INT_MAX);
    meta.load_profile();
    EXPECT_EQ(meta.essence, INT_MAX);
}
