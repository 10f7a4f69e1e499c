#include <climits>
#include <vector>

#include "MonsterRig.hpp"
#include "game/services/GameState.hpp"

// The dungeons never end: past the point where hit points outgrow a whole number they stay at
// the top, they never wrap round to a one-hit monster.
namespace {
const std::vector<int> DEPTHS = {1, 60, 120, 124, 125, 126, 127, 128, 129, 130, 140, 1000, GameState::MAX_DUNGEON};
}

TEST_F(MonsterRig, HitPointsNeverShrinkAsTheDungeonsDeepen) {
    for (const MonsterDB::Row& row : MonsterDB::rows()) {
        for (bool key : {false, true}) {
            int before = 0;
            for (int depth : DEPTHS) {
                game().dungeon = depth;
                build();
                Enemy* e = spawn(row.id, {80, 64}, "rare", key);
                ASSERT_NE(e, nullptr) << row.id;
                EXPECT_GE(e->max_hp, before) << row.id << " in dungeon " << depth;
                EXPECT_EQ(e->hp, e->max_hp) << row.id << " in dungeon " << depth;
                before = e->max_hp;
            }
            EXPECT_EQ(before, INT_MAX) << row.id;
        }
    }
}

TEST_F(MonsterRig, BlowsOfTheDeepestDungeonStayWholeNumbers) {
    game().dungeon = GameState::MAX_DUNGEON;
    build();
    Enemy* e = spawn("werebear", {80, 64}, "boss");
    EXPECT_GT(e->contact_damage, 0);
    for (int i = 0; i < 50; ++i) EXPECT_GE(e->roll_damage(), 1);
    e->contact_damage = INT_MAX;
    EXPECT_EQ(e->roll_damage(), INT_MAX);
    // A hero at the limit of attack lands a critical blow at the limit, not below nothing.
    crit_chance(true);
    e->take_hit(INT_MAX, 1, 0.0, "", true);
    EXPECT_LE(e->hp, 0);
}
