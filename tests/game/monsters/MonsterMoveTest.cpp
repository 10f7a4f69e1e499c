#include <cmath>
#include <limits>

#include "MonsterRig.hpp"
#include "game/actors/Player.hpp"

namespace {

// A pit at x 80..128 and a hazard pool at x 192..240 (its liquid fills the lower 7 px, 73..80).
const char* PITS =
    "####################\n"
    "#..................#\n"
    "#..................#\n"
    "#..................#\n"
    "#####...####xxx#####\n"
    "####################\n";

// A hazard pool 128 px wide at x 64..192.
const char* WIDE =
    "####################\n"
    "#..................#\n"
    "#..................#\n"
    "#..................#\n"
    "####xxxxxxxx########\n"
    "####################\n";

struct LedgeCase {
    const char* hazard;
    const char* id;
    double start_x;
    int facing;
    double min_x, max_x;  // where it ends up
};

class Ledge : public MonsterRig, public ::testing::WithParamInterface<LedgeCase> {};

TEST_P(Ledge, AWalkerStopsBeforeAnEdgeOrAHarmfulPool) {
    const LedgeCase& c = GetParam();
    build(PITS, c.hazard);
    auto s = std::make_unique<Strider>();
    s->monster_id = c.id;
    s->pace = 40;
    s->facing = c.facing;
    Strider* m = place(std::move(s), {c.start_x, 64});
    int hp = 0;
    for (int i = 0; i < 240; ++i) {
        step();
        hp = m->hp;
    }
    EXPECT_GT(m->position.x, c.min_x);
    EXPECT_LE(m->position.x, c.max_x);
    EXPECT_DOUBLE_EQ(m->position.y, 64.0);
    EXPECT_TRUE(m->on_floor());
    EXPECT_EQ(hp, m->max_hp);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Ledge,
    ::testing::Values(
        // the ground ray 2 px past the body meets the pit edge at 80 (right) or 128 (left)
        LedgeCase{"spikes", "snail", 40, 1, 70.9, 71.7},
        LedgeCase{"spikes", "snail", 150, -1, 136.3, 137.01},
        // spikes are no liquid: the ray alone decides, at the pool's edge at 192
        LedgeCase{"spikes", "snail", 150, 1, 182.9, 183.7},
        // lava counts as no ground from 8 px before the ray would see the edge
        LedgeCase{"lava", "snail", 150, 1, 175.9, 176.7},
        // a monster immune to lava does not shy from it: only the ray stops it
        LedgeCase{"lava", "hellhound", 150, 1, 181.9, 182.7},
        // toxic water harms a snail, not a skeleton
        LedgeCase{"toxic", "snail", 150, 1, 175.9, 176.7},
        LedgeCase{"toxic", "skeleton", 150, 1, 184.9, 185.7}));

TEST_F(MonsterRig, AMonsterThatIgnoresTheProbeFallsIntoThePit) {
    build(PITS);
    auto s = std::make_unique<Strider>();
    s->careful = false;
    s->pace = 40;
    s->facing = 1;
    Strider* m = place(std::move(s), {40, 64});
    step(120);
    EXPECT_DOUBLE_EQ(m->position.y, 80.0);
}

struct FleeCase {
    const char* id;
    const char* hazard;
    int first_damage;
    bool flees;
};

class Flee : public MonsterRig, public ::testing::WithParamInterface<FleeCase> {};

TEST_P(Flee, AMonsterInAHarmfulPoolIsHurtAtOnceAndHopsOutToTheNearerSide) {
    const FleeCase& c = GetParam();
    build(PITS, c.hazard);
    auto e = MonsterFactory::create(c.id);
    e->facing = 1;  // the nearer bank is behind it
    Enemy* m = place(std::move(e), {200, 80});
    step(1);
    EXPECT_EQ(m->max_hp - m->hp, c.first_damage);
    if (!c.flees) {
        EXPECT_EQ(m->in_liquid, "");
        // It goes about its business in the pool (walkers patrol) and never flees it.
        for (int i = 0; i < 60; ++i) {
            step();
            ASSERT_FALSE(m->fleeing()) << "step " << i;
        }
        EXPECT_EQ(m->hp, m->max_hp);
        return;
    }
    EXPECT_EQ(m->in_liquid, c.hazard);
    EXPECT_EQ(m->flee_dir(), -1);
    if (std::string(c.hazard) == "lava") EXPECT_GE(m->burn_time(), 1.5);
    else EXPECT_GE(m->poison_time(), 1.5);
    int hp_after_entry = m->hp;
    bool left = false;
    for (int i = 0; i < 90 && !left; ++i) {
        step();
        left = m->on_floor() && m->position.y == 64.0;
    }
    EXPECT_TRUE(left) << "out on the bank";
    EXPECT_LT(m->position.x, 196.0);
    EXPECT_EQ(m->facing, -1);
    EXPECT_EQ(m->hp, hp_after_entry) << "out before the next liquid tick";
    step(10);
    EXPECT_EQ(m->in_liquid, "");
}

INSTANTIATE_TEST_SUITE_P(Table, Flee,
                         ::testing::Values(FleeCase{"snail", "lava", 2, true},       // 20 % of 8
                                           FleeCase{"werewolf", "lava", 2, true},    // 20 % of 10
                                           FleeCase{"demon_a", "lava", 1, true},     // resists: 1.2 → 1
                                           FleeCase{"hellhound", "lava", 0, false},  // immune
                                           FleeCase{"rat", "toxic", 1, true},        // at least 1
                                           FleeCase{"skeleton", "toxic", 0, false},
                                           FleeCase{"snail", "spikes", 0, false}));   // spikes are no liquid

TEST_F(MonsterRig, StayingInAPoolHurtsEveryHalfSecond) {
    build(WIDE, "lava");
    Enemy* m = spawn("werebear", {120, 80});  // 20 hp: 4 a tick
    m->walk_speed = 0;                         // cannot flee
    step(1);
    EXPECT_EQ(m->hp, 16);
    step(29);
    EXPECT_EQ(m->hp, 16);
    step(1);
    EXPECT_EQ(m->hp, 12);
}

struct GapCase {
    const char* text;
    double x;
    double gap;
};

class LiquidGap : public MonsterRig, public ::testing::WithParamInterface<GapCase> {};

TEST_P(LiquidGap, MeasuresThePoolAhead) {
    const GapCase& c = GetParam();
    build(c.text, "lava");
    Enemy* m = spawn("snail", {c.x, 64});
    EXPECT_TRUE(m->liquid_ahead(1));
    EXPECT_FALSE(m->ground_ahead(1));
    EXPECT_FALSE(m->liquid_ahead(-1));
    EXPECT_EQ(m->liquid_gap(1), c.gap);
}

INSTANTIATE_TEST_SUITE_P(Table, LiquidGap,
                         ::testing::Values(GapCase{PITS, 180, 58},  // box edge at 180 + 7 + 58 - 4 = 241 > 239
                                           GapCase{WIDE, 56, std::numeric_limits<double>::infinity()}));

struct StopCase {
    double hero_y;
    bool stops;
};

class StopBeforeHero : public MonsterRig, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopBeforeHero, AGroundMonsterDoesNotWalkIntoTheHero) {
    const StopCase& c = GetParam();
    build();
    stand_in({120, c.hero_y});
    auto s = std::make_unique<Strider>();
    s->pace = 40;
    s->facing = 1;
    Strider* m = place(std::move(s), {60, 64});
    step(150);
    if (c.stops) {
        EXPECT_GT(m->position.x, 107.5);
        EXPECT_LE(m->position.x, 108.7);
    } else {
        EXPECT_GT(m->position.x, 140.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StopBeforeHero,
                         ::testing::Values(StopCase{57, true},    // feet on the same floor
                                           StopCase{50, true},    // feet 7 px higher
                                           StopCase{45, false})); // feet 12 px up: the snail is 12 tall

TEST_F(MonsterRig, ToPlayerIsFarAwayWithoutAHero) {
    build();
    Enemy* m = spawn("snail", {60, 64});
    EXPECT_EQ(m->to_player(), Vec2(Enemy::NO_HERO, Enemy::NO_HERO));
    Node* h = stand_in({100, 57});
    EXPECT_EQ(m->to_player(), Vec2(40, -7));
    h->queue_free();
    step(1);
    EXPECT_EQ(m->to_player(), Vec2(Enemy::NO_HERO, Enemy::NO_HERO));
}

TEST_F(MonsterRig, OverlapMeasuresHorizontalDepthOnlyWhenLevel) {
    build();
    Enemy* m = spawn("snail", {100, 64});  // box 93..107 × 52..64
    EXPECT_DOUBLE_EQ(Enemy::overlap(*m, {110, 57}, {4, 7}), 1.0);   // 4 + 7 − 10
    EXPECT_DOUBLE_EQ(Enemy::overlap(*m, {100, 57}, {4, 7}), 11.0);
    EXPECT_DOUBLE_EQ(Enemy::overlap(*m, {120, 57}, {4, 7}), 0.0);
    EXPECT_DOUBLE_EQ(Enemy::overlap(*m, {100, 39}, {4, 7}), 0.0);   // 19 apart vertically: 7 + 6 ≤ 19
}

TEST_F(MonsterRig, TouchHurtsTheHeroForSlimesNotForWalkers) {
    build();
    game().hp = game().max_hp();
    Player* hero = root->add_child(std::make_unique<Player>(&world()));
    hero->place({100, 57});
    Enemy* orc = spawn("orc", {100, 64});
    step(3);
    EXPECT_EQ(game().hp, game().max_hp());
    orc->queue_free();
    spawn("slime", {100, 64});
    step(1);
    int after = game().hp;
    EXPECT_LT(after, game().max_hp());
    EXPECT_EQ(hero->last_hit_by, "Slime");
    step(30);  // the hero's invulnerability keeps it to one touch
    EXPECT_EQ(game().hp, after);
}

}  // namespace

#include "game/actors/AcidPool.hpp"
#include "game/actors/MonsterFactory.hpp"

namespace {

TEST_F(MonsterRig, AcidPoolIsAcidToMonstersFromItsWarningAndHurtsTheHeroOnlyAfter) {
    build();
    game().hp = game().max_hp();
    Player* hero = root->add_child(std::make_unique<Player>(&world()));
    hero->place({200, 57});
    auto still = std::make_unique<Strider>();    // a goblin that stands its ground
    still->monster_id = "orc";
    still->pace = 0;
    Enemy* orc = place(std::move(still), {120, 64});  // 5 hp: 12 % rounds to 1
    Enemy* slime = spawn("slime", {260, 64});     // immune to acid
    auto pool = [&](double x, double delay) {
        auto p = std::make_unique<AcidPool>();
        p->position = {x, 64};
        p->delay = delay;
        p->source = "Demônia";
        return root->add_child(std::move(p));
    };
    AcidPool* late = pool(120, 0.5);
    pool(200, 0.0);
    pool(260, 0.0);
    step(2);
    EXPECT_EQ(orc->hp, orc->max_hp) << "a pool in its delay is ignored";
    EXPECT_FALSE(late->is_active());
    EXPECT_EQ(game().hp, game().max_hp()) << "no hurt during the warning";
    step(27);  // past 0.45 s
    EXPECT_LT(game().hp, game().max_hp());
    EXPECT_EQ(hero->last_hit_by, "Demônia");
    step(10);
    EXPECT_TRUE(late->is_active());
    EXPECT_EQ(orc->in_liquid, "acid");
    EXPECT_EQ(orc->max_hp - orc->hp, 1);
    EXPECT_EQ(slime->hp, slime->max_hp);
    step(60 * 4);
    EXPECT_TRUE(tree().get_nodes_in_group("acid_pools").empty()) << "pools dry up";
}

}  // namespace
