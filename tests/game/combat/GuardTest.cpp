/*
 * Checks the guard: which blows it blocks or cuts, how long it can be held, what it costs in
 * stamina, and which shots it destroys. Tests raise it through the "move_down" input, then call
 * hurt() or put a shot near the hero and read hit points, timers and texts. Shield classes block
 * the front completely, while other classes let one point through. Many expected values are step
 * counts at 60 per second, and raise_guard() itself uses up the step on which the guard rises.
 */
#include "CombatRig.hpp"

#include "game/actors/EnemyShot.hpp"
#include "game/actors/PlayerGuard.hpp"
#include "game/data/HeroClasses.hpp"

namespace {

const char* GUARD_ARENA =
    "....................\n"
    "....................\n"
    "....................\n"
    "...P................\n"
    "####################\n";

class Guard : public CombatRig {};

// The two knight rows pin the edge of the front: a blow from 4 px behind the centre is still
// blocked, one from 5 px behind is not.
struct GuardCase {
    const char* name;
    const char* class_id;
    double source_dx;  // where the blow comes from, relative to the hero facing right
    int lost;          // hit points lost to a blow of 30
    bool blocked;      // "Defendeu!" shown
};

class GuardedBlow : public Guard, public ::testing::WithParamInterface<GuardCase> {};

// A raised guard never lets more than 1 through and never lets the hero be pushed; a shield
// class takes nothing from the front.
TEST_P(GuardedBlow, ShieldBlocksTheFrontAndAnyOtherGuardLetsOnePointThrough) {
    const GuardCase& c = GetParam();
    stand(GUARD_ARENA, c.class_id);
    raise_guard();
    // Without this check a guard that failed to rise would show up only as a puzzling loss of hit
    // points.
    ASSERT_TRUE(hero->guarding);
    const int before = game().hp;
    hero->hurt(30, hero->position.x + c.source_dx, "Orc");
    EXPECT_EQ(before - game().hp, c.lost);
    EXPECT_DOUBLE_EQ(hero->hurt_timer, 0.0) << "a guarding hero is never knocked back";
    EXPECT_EQ(count_text("Defendeu!"), c.blocked ? 1 : 0);
    if (c.lost > 0) {
        EXPECT_EQ(count_text("-1"), 1);
        EXPECT_EQ(hero->last_hit_by, "Orc");
        EXPECT_GT(hero->invuln_timer, 0.0);
    } else {
        // The two outcomes differ in more than damage: a blow that gets through starts the
        // invulnerability, a blocked one does not, so the next blow must be blocked in its own
        // right.
        EXPECT_DOUBLE_EQ(hero->invuln_timer, 0.0) << "a blocked blow gives no invulnerability";
        EXPECT_DOUBLE_EQ(hero->velocity.x, -60.0) << "pushed back a little";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GuardedBlow,
    ::testing::Values(GuardCase{"black_knight_front", "black_knight", 12, 0, true},
                      GuardCase{"black_knight_behind", "black_knight", -12, 1, false},
                      GuardCase{"knight_four_px_behind_is_still_front", "knight", -4, 0, true},
                      GuardCase{"knight_five_px_behind", "knight", -5, 1, false},
                      GuardCase{"templar_front", "templar", 12, 0, true},
                      GuardCase{"swordsman_front", "swordsman", 12, 1, false},
                      GuardCase{"swordsman_behind", "swordsman", -12, 1, false},
                      GuardCase{"wizard_front", "wizard", 12, 1, false}),
    [](const ::testing::TestParamInfo<GuardCase>& i) { return std::string(i.param.name); });

TEST_F(Guard, UnguardedBlowGoesThroughArmourAndKnocksBack) {
    stand(GUARD_ARENA, "knight");
    const int before = game().hp;
    hero->hurt(30, hero->position.x + 12, "Orc");
    // Armour 1: 30 × 12 / 13 = 27.7 → 28, minus 1.
    EXPECT_EQ(before - game().hp, 27);
    EXPECT_GT(hero->hurt_timer, 0.0);
    // Thrown to the left, away from the blow, at twice the speed of the push after a block.
    EXPECT_DOUBLE_EQ(hero->velocity.x, -120.0);
}

TEST_F(Guard, WizardGuardRunsOutAfterItsHoldAndStaysBrokenForItsExhaustion) {
    stand(GUARD_ARENA, "wizard");
    const HeroClasses::GuardLimits limits = HeroClasses::guard_limits("wizard");
    raise_guard();
    // Starts at 1 for the step already taken inside raise_guard(). The count ends with the step on
    // which the guard breaks, 72 in all for 1.2 s; the limit of 200 only keeps a guard that never
    // breaks from looping forever.
    int up = 1;
    while (hero->guarding && up < 200) {
        step();
        ++up;
    }
    // Rounded rather than cut, because 1.2 × 60 may come out just under 72 in floating point.
    EXPECT_EQ(up, static_cast<int>(std::lround(limits.hold * 60))) << "held for 1.2 s";
    EXPECT_DOUBLE_EQ(hero->guard_exhausted, limits.exhaustion);
    EXPECT_DOUBLE_EQ(hero->guard_time, 0.0);
    EXPECT_EQ(count_text("Defesa esgotada!"), 1);
    // Still holding: no guard until the exhaustion (3.5 s) has run out.
    int down = 0;
    // The guard comes back by itself under the held key, after about 3.5 × 60 = 210 steps; no
    // fresh press is needed here, unlike after a swing.
    while (!hero->guarding && down < 400) {
        step();
        ++down;
    }
    EXPECT_NEAR(down, limits.exhaustion * 60, 1.0);
    release("move_down");
}

TEST_F(Guard, MeterRecoversWhileTheGuardIsDown) {
    stand(GUARD_ARENA, "knight");
    raise_guard();
    // With the step inside raise_guard() this makes 60 steps, so the meter stands at 1 s when the
    // key is released.
    step(59);
    release("move_down");
    step();
    // A full meter of 2.5 s empties in 2 s: 1 s of guard in 0.8 s (48 steps), one of them taken.
    EXPECT_NEAR(hero->guard_time, 1.0 - 2.5 / 2.0 / 60, 1e-9);
    // 47 of the 48 recovery steps are now done, which leaves 1/48 s on the meter; the next step
    // brings it to exactly zero.
    step(46);
    EXPECT_GT(hero->guard_time, 0.0);
    step();
    EXPECT_DOUBLE_EQ(hero->guard_time, 0.0);
}

struct DrainCase {
    const char* class_id;
    double per_second;
};

class GuardDrain : public Guard, public ::testing::WithParamInterface<DrainCase> {};

// Sixty steps are one second, so the stamina lost is the rate itself. Any regeneration during the
// guard would make the loss smaller than the table says.
TEST_P(GuardDrain, StaminaDrainsAtTheClassRateAndRegenerationWaits) {
    stand(GUARD_ARENA, GetParam().class_id);
    raise_guard();
    // Read after the guard is up, so the raising step is not part of the measured second.
    const double before = hero->stamina;
    step(60);
    ASSERT_TRUE(hero->guarding);
    EXPECT_NEAR(before - hero->stamina, GetParam().per_second, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Table, GuardDrain,
                         ::testing::Values(DrainCase{"knight", 0.25}, DrainCase{"black_knight", 0.25},
                                           DrainCase{"templar", 0.25}, DrainCase{"swordsman", 0.5}));

TEST_F(Guard, NoGuardOnAnEmptyStaminaBar) {
    stand(GUARD_ARENA, "knight");
    // Not quite zero: a remainder this small must already count as empty.
    hero->stamina = 0.04;
    press("move_down");
    step(3);
    EXPECT_FALSE(hero->guarding);
}

TEST_F(Guard, HoldingDownThroughASwingNeedsAFreshPressToGuard) {
    stand(GUARD_ARENA, "knight");
    press("move_down");
    tap("attack_light");
    while (hero->swing_timer > 0.0) step();
    // Extra steps after the swing, so a guard that rose late under the held key would be noticed.
    step(10);
    EXPECT_FALSE(hero->guarding) << "the press held through the swing does not count";
    release("move_down");
    // The step between release and press lets the input be seen as up; without it the second press
    // might not count as fresh.
    step();
    press("move_down");
    step();
    EXPECT_TRUE(hero->guarding);
}

TEST_F(Guard, TwoBlockedBlowsInSixHundredMillisecondsSayDefendeuOnce) {
    stand(GUARD_ARENA, "knight");
    raise_guard();
    hero->hurt(5, hero->position.x + 10, "Orc");
    step();
    // The first block gave no invulnerability, so this blow one step later is blocked as well, and
    // only its text is held back.
    hero->hurt(5, hero->position.x + 10, "Orc");
    EXPECT_EQ(count_text("Defendeu!"), 1);
}

TEST_F(Guard, HazardIgnoresTheGuardsCutButDoesNotKnockAGuardingHeroBack) {
    stand(GUARD_ARENA, "swordsman");
    raise_guard();
    const int before = game().hp;
    // The source lies 1 px behind the hero, which still counts as the front. Ignoring armour also
    // skips the guard's cut, so all 6 points are lost instead of 1, yet the guard still prevents
    // the knockback.
    hero->hurt(6, hero->position.x - hero->facing, "Espinhos", nullptr, true);
    EXPECT_EQ(before - game().hp, 6);
    EXPECT_DOUBLE_EQ(hero->hurt_timer, 0.0);
}

TEST_F(Guard, ChargingShieldBlocksAHazardAsAFrontalBlowButNotABlowFromBehind) {
    stand(GUARD_ARENA, "black_knight");
    // Set directly, without raising the guard, so any block comes from this timer alone.
    hero->block_timer = 0.4;
    const int before = game().hp;
    hero->hurt(6, hero->position.x - hero->facing, "Lava", nullptr, true);
    EXPECT_EQ(game().hp, before);
    EXPECT_EQ(count_text("Defendeu!"), 1);
    // 10 px behind is beyond the 4 px that still count as front, so the same timer no longer
    // helps.
    hero->hurt(6, hero->position.x - 10, "Orc");
    EXPECT_LT(game().hp, before);
}

struct DeflectCase {
    const char* name;
    const char* class_id;
    Vec2 at;       // the shot, relative to the hero facing right
    bool guard;    // guard raised (else a light attack's parry window)
    bool destroyed;
};

class Deflect : public Guard, public ::testing::WithParamInterface<DeflectCase> {};

TEST_P(Deflect, ShotsInTheShieldOrTheParryRectangleAreDestroyed) {
    const DeflectCase& c = GetParam();
    stand(GUARD_ARENA, c.class_id);
    if (c.guard) raise_guard();
    const int before = game().hp;
    // The reference turns empty once the node is freed, which is how the test learns that the shot
    // was destroyed. The shot is placed before the attack starts, so it is there from the
    // beginning of the swing.
    NodeRef<Node> shot(enemy_shot(hero->position + c.at));
    if (!c.guard) tap("attack_light");
    step(3);
    EXPECT_EQ(!shot, c.destroyed);
    EXPECT_EQ(game().hp, before);
}

// Grown by 3 px, the shield runs from -5 to 19 across: a shot at 18.5 is just inside, one at -8 is
// outside behind the hero.
INSTANTIATE_TEST_SUITE_P(
    Table, Deflect,
    ::testing::Values(
        // the shield (−2, −18, 18, 26) grown by 3 px
        DeflectCase{"knight_guard_in_front", "knight", {10, -4}, true, true},
        DeflectCase{"black_knight_guard_edge", "black_knight", {18.5, 0}, true, true},
        DeflectCase{"knight_guard_behind", "knight", {-8, -4}, true, false},
        DeflectCase{"swordsman_guard_deflects_nothing", "swordsman", {10, -4}, true, false},
        // a light attack's first hit rectangle, from the start of the swing
        DeflectCase{"knight_swing_parries", "knight", {14, -2}, false, true},
        DeflectCase{"wizard_swing_parries_close", "wizard", {10, -4}, false, true}),
    [](const ::testing::TestParamInfo<DeflectCase>& i) { return std::string(i.param.name); });

TEST_F(Guard, FrontReachesFourPixelsBehindTheCentreAndOldIdsKeepTheShieldDrain) {
    stand(GUARD_ARENA, "knight");
    EXPECT_DOUBLE_EQ(PlayerGuard::drain("axeman"), PlayerGuard::SHIELD_DRAIN) << "old id reads as black knight";
    EXPECT_TRUE(PlayerGuard::from_front(*hero, hero->position.x - 4));
    EXPECT_FALSE(PlayerGuard::from_front(*hero, hero->position.x - 4.5));
}

struct FlyingShotCase {
    const char* name;
    const char* class_id;
    bool guard;
    int lost;        // of a shot of 6
    bool destroyed;  // by the guard, before it touches the hero
};

class FlyingShot : public Guard, public ::testing::WithParamInterface<FlyingShotCase> {};

// Here a real shot flies in from 60 px to the right, so both ways it can end are covered:
// destroyed by the shield before contact, or used up on the hero.
TEST_P(FlyingShot, AMonsterShotMeetsTheGuard) {
    const FlyingShotCase& c = GetParam();
    stand(GUARD_ARENA, c.class_id);
    if (c.guard) raise_guard();
    auto made = std::make_unique<EnemyShot>();
    made->dir = -1;
    made->damage = 6;
    made->source = "Arqueiro";
    made->world = hero->world();
    made->position = hero->position + Vec2(60, -2);
    NodeRef<Node> shot(level_root()->add_child(std::move(made)));
    const int before = game().hp;
    // Stops as soon as the shot is gone; the limit of 60 steps ends the wait if it never goes.
    for (int i = 0; i < 60 && shot; ++i) step();
    EXPECT_FALSE(shot) << "the shot is gone either way";
    EXPECT_EQ(before - game().hp, c.lost);
    // The source's name is recorded only when the shot reaches the hero, so an empty name shows
    // that the guard got it first.
    EXPECT_EQ(hero->last_hit_by.empty(), c.destroyed);
    EXPECT_EQ(hero->hurt_timer > 0.0, !c.guard) << "knocked back only without the guard";
}

// Unguarded at armour 1, the shot of 6 gives 6 × 12 / 13 = 5.5, rounded to 6, less 1: 5 points
// lost.
INSTANTIATE_TEST_SUITE_P(
    Table, FlyingShot,
    ::testing::Values(FlyingShotCase{"shield_guard_destroys_it", "black_knight", true, 0, true},
                      FlyingShotCase{"sword_guard_lets_one_through", "swordsman", true, 1, false},
                      FlyingShotCase{"no_guard_armour_one", "swordsman", false, 5, false}),
    [](const ::testing::TestParamInfo<FlyingShotCase>& i) { return std::string(i.param.name); });

}  // namespace
