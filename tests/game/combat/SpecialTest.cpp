/*
 * Presses the special and heavy attack buttons for the hero classes and checks price, recharge,
 * healing, movement and the blows that land. A test builds a small arena for a class and level,
 * places dummies by their feet relative to the hero, taps a button and steps the room until the
 * move has played out. Immediate effects such as stamina, cooldown and floating text are read
 * straight after the tap, before further steps can change them. The pillar and table tests call
 * Specials directly.
 */
#include "CombatRig.hpp"

#include "game/actors/Specials.hpp"
#include "game/data/HeroClasses.hpp"

namespace {

const char* SPECIAL_ARENA =
    "..............................\n"
    "..............................\n"
    "..............................\n"
    "...P..........................\n"
    "##############################\n";

class Special : public CombatRig {};

// The refused press must leave everything as it was: no stamina spent, no recharge begun, and no
// attack cooldown that would hold the hero up.
TEST_F(Special, BelowLevelTenAPressOnlySaysWhenItOpens) {
    stand(SPECIAL_ARENA, "knight", 9);
    const double stamina = hero->stamina;
    tap("special");
    EXPECT_EQ(count_text("Especial no nível 10"), 1);
    EXPECT_DOUBLE_EQ(hero->stamina, stamina);
    EXPECT_DOUBLE_EQ(hero->special_cd, 0.0);
    EXPECT_DOUBLE_EQ(hero->attack_cooldown, 0.0);
}

struct SpecialCase {
    const char* class_id;
    double tiles;  // where the monster stands
};

class EachSpecial : public Special, public ::testing::WithParamInterface<SpecialCase> {};

// Expected cost, recharge and shown name are read from the class table, so retuning a class does
// not break the test. The distance is in tiles: 1.5 puts the monster 24 px ahead, 3 puts it 48 px
// ahead.
TEST_P(EachSpecial, CostsItsStaminaStartsItsRechargeAndLands) {
    const SpecialCase& c = GetParam();
    stand(SPECIAL_ARENA, c.class_id, 10);
    const HeroClasses::Special& table = HeroClasses::get(c.class_id).special;
    Dummy* d = dummy(hero->position + Vec2(c.tiles * 16.0, 7));
    const double stamina = hero->stamina;
    tap("special");
    EXPECT_NEAR(stamina - hero->stamina, table.cost, 1e-9);
    // The full recharge is expected right after the tap, so it must not have begun to run down by
    // then.
    EXPECT_DOUBLE_EQ(hero->special_cd, table.cd);
    EXPECT_DOUBLE_EQ(hero->special_cd_max, table.cd);
    EXPECT_EQ(count_text(table.name), 1);
    step(71);
    EXPECT_FALSE(d->blows.empty()) << "lands within 1.2 s";
    // A second press while it recharges does nothing and says nothing.
    while (hero->attack_cooldown > 0.0) step();
    // With the attack cooldown over, nothing but the recharge can refuse the next press; the extra
    // steps also give the first use's floating name time to fade before the final count of 0.
    step(50);
    ASSERT_GT(hero->special_cd, 0.0);
    const double before = hero->stamina;
    const size_t blows = d->blows.size();
    tap("special");
    step(60);
    // Stamina may rise during the wait, so the check rejects only a drop.
    EXPECT_GE(hero->stamina, before);
    EXPECT_EQ(d->blows.size(), blows);
    EXPECT_EQ(count_text(table.name), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, EachSpecial,
                         ::testing::Values(SpecialCase{"knight", 1.5}, SpecialCase{"templar", 1.5},
                                           SpecialCase{"swordsman", 1.5}, SpecialCase{"black_knight", 3},
                                           SpecialCase{"wizard", 3}),
                         [](const ::testing::TestParamInfo<SpecialCase>& i) { return std::string(i.param.class_id); });

TEST_F(Special, WithoutTheStaminaTheSpecialIsOutOfBreath) {
    stand(SPECIAL_ARENA, "wizard", 10);
    // Has to stay below the wizard's special cost in the class table, or the press would succeed.
    hero->stamina = 3.5;
    tap("special");
    EXPECT_EQ(count_text("sem fôlego"), 1);
    EXPECT_DOUBLE_EQ(hero->special_cd, 0.0);
}

TEST_F(Special, TemplarsConsecrationHealsAndBlesses) {
    stand(SPECIAL_ARENA, "templar", 10);
    // 60 missing points leave room for the whole heal; with less missing, the cap at full life
    // could cut it short.
    game().hp = game().max_hp() - 60;
    const int before = game().hp;
    tap("special");
    const int gained = game().hp - before;
    // 15% of maximum life, rounded, but at least 2: a maximum of 120 gives 18, shown as "+18".
    EXPECT_EQ(gained, std::max(2, static_cast<int>(std::lround(game().max_hp() * 0.15))));
    EXPECT_EQ(game().buffs.count("consecration"), 1u);
    EXPECT_EQ(count_text("+" + std::to_string(gained)), 1);
    EXPECT_EQ(count_text("Abençoado!"), 1);
}

TEST_F(Special, SwordsmansDashHoldsItsHeightIsInvulnerableAndLeavesNoOneInside) {
    const char* air =
        "..............................\n"
        "...P..........................\n"
        "..............................\n"
        "..............................\n"
        "..............................\n"
        "..............................\n"
        "##############################\n";
    // The hero starts on row 1, far above the floor at row 6, and gets a single step, so the dash
    // begins in mid-air, where gravity would show at once as a change in y.
    build(air, "swordsman", 10);
    step();
    const Vec2 start = hero->position;
    tap("special");
    // Each step is checked before the next is taken, so the first check covers the moment right
    // after the press. 19 steps are about 0.32 s.
    for (int i = 0; i < 19; ++i) {
        EXPECT_DOUBLE_EQ(hero->position.y, start.y) << "step " << i;
        EXPECT_TRUE(hero->is_invulnerable()) << "step " << i;
        step();
    }
    EXPECT_GE(hero->position.x - start.x, 64.0);
    // On the floor: a walker in the way does not keep the hero inside it.
    stand(SPECIAL_ARENA, "swordsman", 10);
    // 40 px ahead lies within the dash, which covers at least 64 px, so the hero has to pass
    // through the monster or be pushed out of it.
    Dummy* d = dummy(hero->position + Vec2(40, 7));
    tap("special");
    step(120);
    Vec2 c = d->position - Vec2(0, 8);
    // Two bodies are clear of each other when their centres are at least the sum of their half
    // widths apart; 6 is half the dummy's width and 0.01 allows for rounding.
    EXPECT_GE(std::fabs(hero->position.x - c.x), Player::BODY_HALF.x + 6 - 0.01);
}

struct SmiteCase {
    const char* name;
    int level;
    bool monster;
    int hp_missing;
    bool heals;
};

class SmiteHeal : public Special, public ::testing::WithParamInterface<SmiteCase> {};

TEST_P(SmiteHeal, TheSmiteHealsOnlyWhenItStrikesFromLevelFiveBelowFullLife) {
    const SmiteCase& c = GetParam();
    stand(SPECIAL_ARENA, "templar", c.level);
    Dummy* d = c.monster ? dummy(hero->position + Vec2(20, 7)) : nullptr;
    game().hp = game().max_hp() - c.hp_missing;
    const int before = game().hp;
    tap("attack_heavy");
    step(40);
    if (d) {
        ASSERT_EQ(d->blows.size(), 1u);
        EXPECT_EQ(d->blows[0].element, "holy");
        EXPECT_DOUBLE_EQ(d->blows[0].knockback, 140.0);
    }
    EXPECT_EQ(game().hp > before, c.heals);
    if (c.heals) {
        // 5% of maximum life, rounded, but at least 1: a maximum of 120 gives 6, which fits into
        // the 10 missing points, and a maximum of 9 rounds to 0 and is raised to 1.
        EXPECT_EQ(game().hp - before, std::max(1, static_cast<int>(std::lround(game().max_hp() * 0.05))));
    }
}

// The first case meets every condition; each of the others breaks exactly one of them, so a
// failure points at the rule concerned.
INSTANTIATE_TEST_SUITE_P(Table, SmiteHeal,
                         ::testing::Values(SmiteCase{"heals", 5, true, 10, true},
                                           SmiteCase{"below_level_five", 4, true, 10, false},
                                           SmiteCase{"strikes_nothing", 5, false, 10, false},
                                           SmiteCase{"full_life", 5, true, 0, false}),
                         [](const ::testing::TestParamInfo<SmiteCase>& i) { return std::string(i.param.name); });

TEST_F(Special, TheSmiteHealsAtMostOnceInFourSeconds) {
    stand(SPECIAL_ARENA, "templar", 5);
    dummy(hero->position + Vec2(20, 7));
    game().hp = game().max_hp() - 30;
    std::vector<int> gains;
    for (int i = 0; i < 3; ++i) {
        // Refilled each round so that a lack of stamina can't be the reason for a missing heal.
        hero->stamina = 10;
        const int before = game().hp;
        tap("attack_heavy");
        step(59);
        while (hero->attack_cooldown > 0.0) step();
        gains.push_back(game().hp - before);
        // A round takes at least 59 + 90 steps, about 2.5 s. The second smite thus comes some 2.5
        // s after the first heal and the third some 5 s after it, on either side of the 4 s limit;
        // changing either wait can move them across it.
        step(90);
    }
    // Presses about 1.6 s apart: the second falls inside the 4 s recharge, the third after it.
    EXPECT_GT(gains[0], 0);
    EXPECT_EQ(gains[1], 0);
    EXPECT_GT(gains[2], 0);
}

TEST_F(Special, InfernalChargeHoldsTheHeightMovesAndStrikesThreeTilesAhead) {
    stand(SPECIAL_ARENA, "black_knight");
    Dummy* d = dummy(hero->position + Vec2(48, 7));
    const Vec2 start = hero->position;
    tap("attack_heavy");
    EXPECT_TRUE(hero->is_blocking());
    // Vertical speed must stay at zero for 17 steps, about 0.28 s, while the charge runs.
    for (int i = 0; i < 17; ++i) {
        EXPECT_DOUBLE_EQ(hero->velocity.y, 0.0) << "step " << i;
        step();
    }
    step(30);
    EXPECT_GE(hero->position.x - start.x, 24.0);
    ASSERT_FALSE(d->blows.empty());
    EXPECT_EQ(d->blows[0].element, "fire");
}

TEST_F(Special, IceCrystalStrikesTheNearestMonsterAheadWhenItsFrameComes) {
    stand(SPECIAL_ARENA, "wizard");
    Dummy* near_one = dummy(hero->position + Vec2(70, 7));
    // Behind, and beyond the reach at which an attack turns toward a monster.
    Dummy* behind = dummy(hero->position + Vec2(-80, 7));
    tap("attack_heavy");
    // The crystal strikes at a certain frame of its animation, not on the press, so the test waits
    // 90 steps, 1.5 s, before looking.
    step(90);
    ASSERT_EQ(near_one->blows.size(), 1u);
    EXPECT_EQ(near_one->blows[0].element, "ice");
    EXPECT_DOUBLE_EQ(near_one->blows[0].knockback, 60.0);
    EXPECT_TRUE(behind->blows.empty());
}

TEST_F(Special, FirePillarsStandOnTheGroundBeneathOrAtTheHerosHeight) {
    const char* steps_down =
        "....................\n"
        "....................\n"
        "....................\n"
        "...P................\n"
        "#####...............\n"
        "....######..........\n"
        "....................\n";
    stand(steps_down, "wizard", 10);
    const double y = hero->position.y;
    // The second argument is a world x. At 72 (column 4) the upper floor's top is y 64; at 88
    // (column 5) that floor has ended and the next is at y 80. The point sits 7 px above the
    // ground, as the hero's position does. At 250 there is no ground, so the hero's own y is used.
    EXPECT_DOUBLE_EQ(Specials::pillar_point(*hero, 72).y, 64 - 7) << "the hero's own floor";
    EXPECT_DOUBLE_EQ(Specials::pillar_point(*hero, 88).y, 80 - 7) << "a floor one tile lower";
    EXPECT_DOUBLE_EQ(Specials::pillar_point(*hero, 250).y, y) << "no ground within 64 px";
}

// A class without its row would have no special and no class heavy attack at all.
TEST(SpecialTable, EveryClassHasItsOwnMoves) {
    for (const std::string& c : HeroClasses::ORDER) {
        EXPECT_EQ(Specials::of(c).class_id, c);
        EXPECT_NE(Specials::of(c).special, nullptr) << c;
    }
    // A former class id must lead to the current class's row, while an unknown id gets a row
    // without a special rather than a failure.
    for (const auto& [old_id, id] : HeroClasses::LEGACY) EXPECT_EQ(Specials::of(old_id).class_id, id);
    EXPECT_EQ(Specials::of("nobody").special, nullptr);
}

TEST_F(Special, AKnockbackAfterTheFirstPillarDoesNotStopTheOthers) {
    stand(SPECIAL_ARENA, "wizard", 10);
    std::vector<Dummy*> row;
    // The monsters are 8 px wide and 24 px apart, which leaves 16 px between them and helps each
    // pillar strike just its own.
    for (double dx : {26.0, 50.0, 74.0}) row.push_back(dummy({hero->position.x + dx, hero->position.y + 7}, {8, 16}));
    Specials::fire_pillars(*hero, 2.0, "");
    step();
    // Hurt from 5 px to the right after one step, while later pillars are still to come. The timer
    // check below makes sure the hit really took hold; otherwise the test would prove nothing.
    hero->hurt(1, hero->position.x + 5, "Orc");
    ASSERT_GT(hero->hurt_timer, 0.0);
    step(60);
    for (Dummy* d : row) {
        ASSERT_EQ(d->blows.size(), 1u);
        EXPECT_EQ(d->blows[0].element, "fire");
        EXPECT_DOUBLE_EQ(d->blows[0].knockback, 70.0);
    }
}

}  // namespace
