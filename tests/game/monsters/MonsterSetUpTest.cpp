/*
 * Checks what a monster is right after it is made: its class, size, hit points, rewards, damage
 * and collision masks. Most figures come from tables of cases, where the dungeon is set on the
 * game state first, then a level is built and a monster spawned in it, and its fields are read
 * back. Lookups that need no level, such as liquid multipliers and the factory's choice of class,
 * are tested without the rig.
 */
#include <set>
#include <type_traits>

#include "game/actors/Bat.hpp"
#include "game/actors/Gargoyle.hpp"
#include "game/actors/GoblinShaman.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/actors/Shooter.hpp"
#include "game/actors/Slime.hpp"
#include "game/actors/Spider.hpp"
#include "MonsterRig.hpp"

namespace {

struct Scaling {
    const char* id;
    // The tier asked for, while tier_after is the one the monster ends up with. They differ when a
    // key turns a common or rare monster into a legendary one.
    const char* tier;
    bool key;
    int dungeon;
    int max_hp;
    const char* tier_after;
    int gold_min, gold_max, xp;
};

// The rig is already a gtest Test, so only the parameter interface is added. TestWithParam would
// bring in a second Test base.
class MonsterScaling : public MonsterRig, public ::testing::WithParamInterface<Scaling> {};

TEST_P(MonsterScaling, HitPointsAndRewardsFollowDungeonTierAndKey) {
    const Scaling& c = GetParam();
    // Has to come before the spawn, because the hit points are read as soon as the monster is
    // placed.
    game().dungeon = c.dungeon;
    build();
    Enemy* e = spawn(c.id, {80, 64}, c.tier, c.key);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->max_hp, c.max_hp);
    EXPECT_EQ(e->hp, c.max_hp);
    EXPECT_EQ(e->tier, c.tier_after);
    EXPECT_EQ(e->gold_min, c.gold_min);
    EXPECT_EQ(e->gold_max, c.gold_max);
    EXPECT_EQ(e->xp_reward, c.xp);
}

// Hit points grow by 1.15 for each dungeon after the first and are rounded up: the snail's 8
// become 16.09 in dungeon 6, so 17. Gold and experience stay the same there, but a rare snail
// gives double, 2 to 6 gold and 6 xp. Asking for "legendary" without a key leaves the snail's
// figures as they were.
INSTANTIATE_TEST_SUITE_P(
    Table, MonsterScaling,
    ::testing::Values(Scaling{"snail", "common", false, 1, 8, "common", 1, 3, 3},
                      Scaling{"snail", "common", false, 6, 17, "common", 1, 3, 3},    // ⌈8 × 1.15^5⌉
                      Scaling{"bee", "rare", false, 1, 3, "rare", 2, 2, 4},           // ⌈2 × 1.5⌉
                      Scaling{"snail", "rare", false, 1, 12, "rare", 2, 6, 6},
                      Scaling{"werewolf", "common", true, 2, 23, "legendary", 9, 15, 21},  // ⌈20 × 1.15⌉
                      Scaling{"werewolf", "rare", true, 2, 23, "legendary", 9, 15, 21},    // key wins over rare
                      Scaling{"snail", "legendary", false, 1, 8, "legendary", 1, 3, 3},
                      Scaling{"werebear", "boss", false, 3, 27, "boss", 6, 9, 12}));       // ⌈20 × 1.3225⌉

TEST_F(MonsterRig, KeyCarrierIsBiggerAndNamedChief) {
    build();
    Enemy* e = spawn("orc", {80, 64}, "common", true);
    EXPECT_DOUBLE_EQ(e->body_size.x, 12.5);
    EXPECT_DOUBLE_EQ(e->body_size.y, 16.25);
    EXPECT_EQ(e->display_name, "Goblin chefe");
    // the hurtbox and body follow the bigger size, feet on the origin
    EXPECT_EQ(e->hurtbox().shape_rect(0), Rect2(-6.25, -16.25, 12.5, 16.25));
    // The box is centred on x, so it starts at minus half of 12.5, and it reaches its full height
    // above the origin because y grows downwards. These values are exact in binary, so comparing
    // them directly works.
    EXPECT_EQ(e->body().box(), Rect2(-6.25, -16.25, 12.5, 16.25));
}

TEST_F(MonsterRig, SavedHitPointsReplaceTheFullBar) {
    build();
    auto e = MonsterFactory::create("werewolf");
    // Must be set between creating and placing, since placing is what fills the hit points. The
    // maximum still comes from the table and stays 10.
    e->saved_hp = 4;
    Enemy* m = place(std::move(e), {80, 64});
    EXPECT_EQ(m->max_hp, 10);
    EXPECT_EQ(m->hp, 4);
}

TEST_F(MonsterRig, ContactDamageGrowsEveryFiveDungeons) {
    // The pairs sit on both sides of each step: 2 plus the whole part of (dungeon - 1) / 5, so
    // dungeon 10 gives 2 + 1 and dungeon 11 gives 2 + 2.
    const std::pair<int, int> cases[] = {{1, 2}, {5, 2}, {6, 3}, {10, 3}, {11, 4}};
    for (auto [dungeon, expected] : cases) {
        game().dungeon = dungeon;
        build();
        EXPECT_EQ(spawn("werebear", {80, 64})->contact_damage, expected) << "dungeon " << dungeon;
    }
}

struct Roll {
    const char* tier;
    int dungeon;
    int contact;
    std::set<int> values;
};

class RollDamage : public MonsterRig, public ::testing::WithParamInterface<Roll> {};

TEST_P(RollDamage, UsesTheTiersDieAndTheDungeonScale) {
    const Roll& c = GetParam();
    game().dungeon = c.dungeon;
    build();
    Enemy* e = spawn("bee", {80, 40}, c.tier);
    // Replaces the value the spawn worked out, so that contact damage growing with the dungeon
    // does not mix with the scale under test.
    e->contact_damage = c.contact;
    std::set<int> seen;
    // Enough rolls for even a ten-sided die to show each face about 400 times. Comparing whole
    // sets then catches a value that is missing as well as one that should not occur.
    for (int i = 0; i < 4000; ++i) seen.insert(e->roll_damage());
    EXPECT_EQ(seen, c.values);
}

// A roll is contact damage plus a die minus 1, with 4, 6, 8 or 10 sides from common to boss. The
// sum is multiplied by 1 + 0.04 for each dungeon after the first, which gives 1.2 in dungeon 6 and
// 1.48 in dungeon 13, then rounded.
INSTANTIATE_TEST_SUITE_P(Table, RollDamage,
                         ::testing::Values(Roll{"common", 1, 1, {1, 2, 3, 4}}, Roll{"rare", 1, 1, {1, 2, 3, 4, 5, 6}},
                                           Roll{"legendary", 1, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
                                           Roll{"boss", 1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                                           // raw 2-5 × 1.2 → 2.4, 3.6, 4.8, 6.0
                                           Roll{"common", 6, 2, {2, 4, 5, 6}},
                                           // raw 0-3: never below 1
                                           Roll{"common", 1, 0, {1, 2, 3}},
                                           // raw 1-4 × 2.0 in dungeon 26
                                           Roll{"common", 26, 1, {2, 4, 6, 8}},
                                           // raw 1-4 × 1.48: 1.48, 2.96, 4.44, 5.92 round to the nearest
                                           Roll{"common", 13, 1, {1, 3, 4, 6}}));

struct LiquidCase {
    const char* id;
    const char* liquid;
    double mult;
};

class LiquidMult : public ::testing::TestWithParam<LiquidCase> {};

TEST_P(LiquidMult, ImmuneResistOrFull) {
    const LiquidCase& c = GetParam();
    EXPECT_DOUBLE_EQ(MonsterDB::liquid_mult(c.id, c.liquid), c.mult) << c.id << " in " << c.liquid;
}

// 0 is immune, 0.5 resists and 1 takes the full damage. Spikes give 0 even for the snail, which
// has no protection from lava.
INSTANTIATE_TEST_SUITE_P(Table, LiquidMult,
                         ::testing::Values(LiquidCase{"demoness_b", "acid", 0.0}, LiquidCase{"armored_orc", "acid", 0.5},
                                           LiquidCase{"orc", "acid", 1.0}, LiquidCase{"hellhound", "lava", 0.0},
                                           LiquidCase{"demon_a", "lava", 0.5}, LiquidCase{"snail", "lava", 1.0},
                                           LiquidCase{"skeleton", "toxic", 0.0}, LiquidCase{"rat", "toxic", 0.5},
                                           LiquidCase{"orc", "toxic", 1.0}, LiquidCase{"snail", "spikes", 0.0},
                                           LiquidCase{"snail", "", 0.0}, LiquidCase{"goblin_totem", "lava", 1.0}));

TEST(MonsterDB, CreateMakesTheClassOfTheRowsKind) {
    // The probe is a null pointer that only carries the type to test for. The cast also accepts
    // derived classes, which is why the orc is checked separately for not being a Shooter.
    auto is = [](const char* id, auto* probe) {
        auto e = MonsterFactory::create(id);
        using T = std::remove_pointer_t<decltype(probe)>;
        return e && dynamic_cast<T*>(e.get()) != nullptr && e->monster_id == id;
    };
    EXPECT_TRUE(is("slime", static_cast<Slime*>(nullptr)));
    EXPECT_TRUE(is("lava_slime", static_cast<Slime*>(nullptr)));
    EXPECT_TRUE(is("bee", static_cast<Bat*>(nullptr)));
    EXPECT_TRUE(is("ghostfire", static_cast<Bat*>(nullptr)));
    EXPECT_TRUE(is("archer", static_cast<Shooter*>(nullptr)));
    EXPECT_TRUE(is("spider", static_cast<Spider*>(nullptr)));
    EXPECT_TRUE(is("gargoyle", static_cast<Gargoyle*>(nullptr)));
    EXPECT_TRUE(is("goblin_shaman", static_cast<GoblinShaman*>(nullptr)));
    EXPECT_TRUE(is("werebear", static_cast<Walker*>(nullptr)));
    EXPECT_EQ(dynamic_cast<Shooter*>(MonsterFactory::create("orc").get()), nullptr);
    EXPECT_EQ(MonsterFactory::create("dragon"), nullptr);
    // Stops the test on a wrong count, so front() and back() are not called on an empty table.
    ASSERT_EQ(MonsterDB::rows().size(), 38u);
    EXPECT_EQ(MonsterDB::rows().front().id, "snail");
    EXPECT_EQ(MonsterDB::rows().back().id, "black_knight_c");
}

TEST_F(MonsterRig, FlyersHaveNoGravityAndPhasersNoCollision) {
    build();
    Enemy* bee = spawn("bee", {80, 40});
    Enemy* ghost = spawn("ghostfire", {120, 40});
    Enemy* orc = spawn("orc", {40, 64});
    EXPECT_FALSE(bee->uses_gravity);
    // The bee is stopped by solid ground but passes one-way platforms, while the orc is stopped by
    // both.
    EXPECT_EQ(bee->body().mask(), Layers::SOLID);
    EXPECT_EQ(ghost->body().mask(), 0u);
    EXPECT_EQ(orc->body().mask(), Layers::SOLID | Layers::ONE_WAY);
    EXPECT_EQ(orc->hurtbox().layer(), Layers::ENEMY);
    EXPECT_EQ(orc->body().layer(), 0u);
    step(30);
    EXPECT_NEAR(bee->position.y, 40.0, 4.0);  // hovers, bobbing, where it was put
}

}  // namespace
