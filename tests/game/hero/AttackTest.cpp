#include "HeroRig.hpp"

#include "game/data/HeroClasses.hpp"
#include "game/data/ItemDB.hpp"
#include "game/data/Moves.hpp"
#include "game/data/WeaponMoves.hpp"

namespace {

const char* ARENA =
    "....................\n"
    "....................\n"
    "....................\n"
    "...P................\n"
    "####################\n";

class Attack : public HeroRig {
protected:
    // The hero standing still, facing right, and a walker whose feet are dx in front of it.
    Dummy* stand_before(double dx, const std::string& class_id = "knight", int level = 1) {
        build(ARENA, class_id, level);
        step(2);
        Vec2 p = hero->position;
        return dummy({p.x + dx, p.y + 7.0}, {12, 16});
    }
    // Presses an attack for one step; the step it was pressed on.
    int attack(const char* action) {
        int at = steps;
        press(action);
        step();
        release(action);
        return at;
    }
};

struct StrikeCase {
    const char* name;
    const char* class_id;
    const char* action;
    double dx;                // where the dummy stands
    std::vector<int> after;   // steps after the press on which a blow lands (none: out of reach)
};

class StrikeTiming : public Attack, public ::testing::WithParamInterface<StrikeCase> {};

// A strike lands on the step its hit frame shows: frame / fps of the class's strip, counted
// from the step of the press (which is the animation's first 1/60 s).
TEST_P(StrikeTiming, LandsOnTheHitFramesStep) {
    const StrikeCase& c = GetParam();
    Dummy* d = stand_before(c.dx, c.class_id);
    const int at = attack(c.action);
    step(60);
    std::vector<int> got;
    for (const Dummy::Blow& b : d->blows) got.push_back(b.step - at);
    EXPECT_EQ(got, c.after);
    for (const Dummy::Blow& b : d->blows) {
        EXPECT_GE(b.damage, 1);
        EXPECT_EQ(b.direction, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StrikeTiming,
    ::testing::Values(
        // knight light: attack1 frame 3 at 14 fps = 0.214 s; reach 21 reaches a body edge at 23 px
        StrikeCase{"knight_light", "knight", "attack_light", 28, {12}},
        StrikeCase{"knight_light_out_of_reach", "knight", "attack_light", 29, {}},
        // knight heavy: attack2 frames 3 and 7 at 16 fps
        StrikeCase{"knight_heavy", "knight", "attack_heavy", 20, {11, 26}},
        // templar light: attack1 frame 4 at 14 fps = 0.286 s, reach 28
        StrikeCase{"templar_light", "templar", "attack_light", 35, {17}},
        // swordsman heavy: attack2 frames 3, 6 and 12 at 22 fps, stepping forward
        StrikeCase{"swordsman_heavy", "swordsman", "attack_heavy", 30, {8, 16, 32}},
        // black knight light: attack1 frame 4 at 12 fps = 0.333 s, reach 36
        StrikeCase{"black_knight_light", "black_knight", "attack_light", 43, {19}},
        // wizard light: the staff plays attack2, frame 4 at 12 fps, then the fireball flies at
        // 170 px/s from 6 px ahead to the body's edge 74 px ahead
        StrikeCase{"wizard_light", "wizard", "attack_light", 80, {41}}),
    [](const ::testing::TestParamInfo<StrikeCase>& i) { return std::string(i.param.name); });

TEST_F(Attack, BlackKnightShieldBashMissesEarlyButLandsWithinPointFourSeconds) {
    Dummy* d = stand_before(1.9 * 16, "black_knight");
    attack("attack_light");
    step(1);
    EXPECT_TRUE(d->blows.empty()) << "not in the first two updates";
    step(22);  // 0.4 s after the press
    EXPECT_EQ(d->blows.size(), 1u);
}

TEST_F(Attack, KnockbackHurtCancelsTheStrikeStillPending) {
    Dummy* d = stand_before(20);
    attack("attack_light");
    step(5);
    hero->hurt(1, hero->position.x + 10);
    step(40);
    EXPECT_TRUE(d->blows.empty());
    EXPECT_GT(hero->velocity.x, -1000.0);
}

TEST_F(Attack, HeavyWithoutStaminaLeavesTheCooldownAtZero) {
    Dummy* d = stand_before(20);
    hero->stamina = 1.5;
    attack("attack_heavy");
    EXPECT_DOUBLE_EQ(hero->attack_cooldown, 0.0);
    EXPECT_GE(hero->stamina, 1.5) << "nothing spent";
    step(40);
    EXPECT_TRUE(d->blows.empty());
}

TEST_F(Attack, PressDuringTheLastPartOfTheCooldownComesOutWhenItEnds) {
    build(ARENA);
    step(2);
    const int first = attack("attack_light");
    ASSERT_NEAR(hero->attack_cooldown, 0.3, 1e-12);  // the knight's sword pace: 18 steps
    const int id = hero->attack_id();
    while (steps < first + 10) step();
    attack("attack_light");  // 0.15 s before the cooldown ends, inside the 0.2 s buffer
    int started = -1;
    for (int i = 0; i < 20 && started < 0; ++i) {
        int at = steps;
        step();
        if (hero->attack_id() != id) started = at;
    }
    EXPECT_EQ(started, first + 18) << "on the very step the cooldown runs out";
}

TEST_F(Attack, AutoAimTurnsTowardAMonsterBehindUnlessADirectionIsHeld) {
    build(ARENA);
    step(2);
    Vec2 p = hero->position;
    dummy({p.x - 32, p.y + 7});
    attack("attack_light");
    EXPECT_EQ(hero->facing, -1);
    step(30);

    press("move_right");
    step();
    attack("attack_light");
    EXPECT_EQ(hero->facing, 1);
}

TEST_F(Attack, HammerShockwaveStrikesBehindOnlyOnTheFloor) {
    for (bool airborne : {false, true}) {
        build(ARENA);
        game().equipment["weapon"] = ItemDB::make_weapon("hammer", 1, 0, Rng());
        step(2);
        Vec2 p = hero->position;
        Dummy* behind = dummy({p.x - 24, p.y + 7});
        press("move_right");  // held, so the hero does not turn to the monster behind
        step();
        if (airborne) {
            press("jump");
            step(6);
        }
        attack("attack_heavy");
        step(60);
        release("jump");
        release("move_right");
        EXPECT_EQ(behind->blows.size(), airborne ? 0u : 1u) << (airborne ? "in the air" : "on the floor");
        if (!airborne && !behind->blows.empty()) {
            EXPECT_DOUBLE_EQ(behind->blows[0].knockback, 110.0);
        }
    }
}

TEST_F(Attack, AxeChargeStrikesEachMonsterOnItsWayOnce) {
    build(ARENA);
    game().equipment["weapon"] = ItemDB::make_weapon("axe", 1, 0, Rng());
    step(2);
    Vec2 p = hero->position;
    Dummy* near = dummy({p.x + 40, p.y + 7});
    Dummy* far = dummy({p.x + 60, p.y + 7});
    const double x0 = hero->position.x;
    attack("attack_heavy");
    step(60);
    EXPECT_EQ(near->blows.size(), 1u);
    EXPECT_EQ(far->blows.size(), 1u);
    if (!near->blows.empty()) {
        EXPECT_DOUBLE_EQ(near->blows[0].knockback, 160.0);
    }
    EXPECT_GT(hero->position.x - x0, 30.0) << "the charge carries the hero forward";
}

struct ComboCase {
    const char* name;
    const char* class_id;
    int level;
    int presses;
    int finishers;  // after all presses
};

class Combo : public Attack, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(Combo, FinisherComesAfterComboNeedMinusOneLandedLights) {
    const ComboCase& c = GetParam();
    Dummy* d = stand_before(20, c.class_id, c.level);
    int landed_before_finisher = -1;
    for (int i = 0; i < c.presses; ++i) {
        int had = hero->finishers;
        int combo = hero->combo;
        attack("attack_light");
        if (hero->finishers > had) {
            landed_before_finisher = combo;
            EXPECT_EQ(hero->combo, 0);
        }
        // Wait out the cooldown; the window (0.9 s) is still open for the next press.
        while (hero->attack_cooldown > 0.0) step();
    }
    step(40);
    EXPECT_EQ(hero->finishers, c.finishers);
    if (c.finishers > 0) {
        EXPECT_EQ(landed_before_finisher, HeroClasses::combo_need(c.class_id) - 1);
        ASSERT_FALSE(d->blows.empty());
        if (std::string(c.class_id) == "wizard") {
            // Two fireballs, then the finisher's fan of three.
            EXPECT_EQ(d->blows.size(), 5u);
        } else {
            EXPECT_DOUBLE_EQ(d->blows.back().knockback, 160.0) << "the finisher's last strike throws";
            EXPECT_DOUBLE_EQ(d->launched, -190.0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Combo,
    ::testing::Values(ComboCase{"knight_third_press", "knight", 5, 3, 1},
                      ComboCase{"knight_two_presses_are_not_enough", "knight", 5, 2, 0},
                      ComboCase{"templar_second_press", "templar", 5, 2, 1},
                      ComboCase{"swordsman_third_press", "swordsman", 5, 3, 1},
                      ComboCase{"wizard_third_press_fans_three_fireballs", "wizard", 5, 3, 1},
                      ComboCase{"below_combo_level_never", "knight", 4, 4, 0}),
    [](const ::testing::TestParamInfo<ComboCase>& i) { return std::string(i.param.name); });

TEST_F(Attack, LightsIntoEmptyAirKeepTheComboAtZero) {
    build(ARENA, "knight", 5);
    step(2);
    for (int i = 0; i < 3; ++i) {
        attack("attack_light");
        while (hero->attack_cooldown > 0.0) step();
    }
    step(30);
    EXPECT_EQ(hero->combo, 0);
    EXPECT_EQ(hero->finishers, 0);
}

TEST_F(Attack, ComboWindowClosesAfterPointNineSeconds) {
    Dummy* d = stand_before(20, "knight", 5);
    (void)d;
    attack("attack_light");
    step(20);
    ASSERT_EQ(hero->combo, 1);
    step(60);  // 0.9 s after the hit landed
    EXPECT_EQ(hero->combo, 0);
}

// ---------------------------------------------------------------------------------------------
// The tables behind the attacks

TEST(AttackTables, PaceAndIntervalFollowTheClassAndWeapon) {
    SpriteSets::load_description(Json{{"swordsman",
                                        {{"anims",
                                          {{"attack2", {{"file", "s.png"}, {"fps", 22}, {"frames", 14}}},
                                           {"attack1", {{"file", "s.png"}, {"fps", 16}, {"frames", 6}}}}}}}});
    struct Case {
        const char* class_id;
        const char* weapon;
        double cd, heavy_cd;
    } cases[] = {{"swordsman", "sword", 0.24, 0.4},
                 {"templar", "hammer", 0.38 * 1.13, 0.6 * 1.13},
                 {"knight", "spear", 0.3, 0.5},
                 {"axeman", "shield", 0.42, 0.55}};
    for (const Case& c : cases) {
        PlayerAttack::Style s = PlayerAttack::attack_style(c.class_id, c.weapon);
        EXPECT_NEAR(s.cd, c.cd, 1e-12) << c.class_id << " " << c.weapon;
        EXPECT_NEAR(s.heavy_cd, c.heavy_cd, 1e-12) << c.class_id << " " << c.weapon;
    }
    EXPECT_NEAR(Moves::interval("swordsman", true, "sword"), 12.0 / 22.0 + 0.05, 1e-12);
    EXPECT_NEAR(Moves::interval("swordsman", false, "sword"), 0.24, 1e-12);
    EXPECT_EQ(Moves::hit_count("swordsman", true, "sword"), 3);
    EXPECT_EQ(Moves::hit_count("wizard", false, "staff"), 1);
    SpriteSets::reset();
}

TEST(AttackTables, HitRectanglesCoverAtLeastTheBodyBand) {
    struct Case {
        PlayerAttack::Hit hit;
        int facing;
        Rect2 rect;
    } cases[] = {{{3, 21, -20, 1}, 1, {-2, -15, 25, 25}},
                 {{3, 21, -20, 1}, -1, {-23, -15, 25, 25}},
                 {{4, 28, -8, -5}, 1, {-2, -11, 32, 20}},   // a low thrust still covers the body
                 {{3, 12, -22, -15}, -1, {-14, -17, 16, 26}}};
    for (const Case& c : cases) EXPECT_EQ(PlayerAttack::hit_rect(c.hit, c.facing), c.rect) << c.hit.reach;
    EXPECT_EQ(PlayerAttack::hits("no_such_set", "attack1").size(), 1u);
    EXPECT_EQ(PlayerAttack::hits("wizard", "attack3")[0].frame, 3) << "a missing animation uses the default hit";
}

// A weapon type without a row of its own would quietly move as a sword: every type with a pace
// and every weapon a class may hold has its own moves.
TEST(AttackTables, EveryWeaponTypeHasItsOwnMoves) {
    std::vector<std::string> types;
    for (const auto& [type, pace] : PlayerAttack::WEAPON_STYLE) types.push_back(type);
    for (const std::string& c : HeroClasses::ORDER)
        for (const std::string& w : HeroClasses::get(c).weapons) types.push_back(w);
    for (const std::string& type : types) EXPECT_EQ(WeaponMoves::of(type).type, type);
    EXPECT_EQ(WeaponMoves::of("no_such_weapon").type, "sword");
}

TEST(AttackTables, CostsRangesAndClassRules) {
    EXPECT_DOUBLE_EQ(Moves::heavy_cost("templar", "staff"), 3.0);
    EXPECT_DOUBLE_EQ(Moves::heavy_cost("wizard", "staff"), 4.0);
    EXPECT_DOUBLE_EQ(Moves::heavy_cost("black_knight", "shield"), 2.0);
    EXPECT_EQ(Moves::damage_range(1.0, 1, 1, 0), std::make_pair(1, 1));
    EXPECT_EQ(Moves::damage_range(1.0, 1, 5, 6), std::make_pair(6, 11));
    EXPECT_EQ(Moves::damage_range(1.0, 2, 5, 6), std::make_pair(8, 14));
    EXPECT_EQ(HeroClasses::combo_need("templar"), 2);
    EXPECT_EQ(HeroClasses::combo_need("black_knight"), 2);
    EXPECT_EQ(HeroClasses::combo_need("axeman"), 2);
    EXPECT_EQ(HeroClasses::combo_need("knight"), 3);
    EXPECT_DOUBLE_EQ(HeroClasses::guard_limits("wizard").hold, 1.2);
    EXPECT_DOUBLE_EQ(HeroClasses::guard_limits("nobody").hold, 2.5);
    EXPECT_DOUBLE_EQ(HeroClasses::guard_limits("nobody").exhaustion, 3.0);
}

}  // namespace
