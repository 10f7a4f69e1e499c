/*
 * Checks what a blow does to a hero whose guard is mostly down: armour, invulnerability, thorns,
 * knockback and death. Tests set up the hero with stand(), adjust armour or gear through the game
 * state, and call hurt() directly instead of letting a monster strike. The outcome is read from
 * the lost hit points, the floating texts, the hero's timers and the blows recorded by a dummy
 * attacker. Timings are counted in steps of 1/60 s.
 */
#include "CombatRig.hpp"

#include "game/data/Item.hpp"

namespace {

const char* ARENA =
    "....................\n"
    "....................\n"
    "....................\n"
    "...P................\n"
    "####################\n";

class Damage : public CombatRig {
protected:
    // Sets the total, not the base: whatever class and gear add is taken off first. With a total
    // of 3 of which 1 is base, asking for 12 sets the base to 10.
    void set_armor(int armor) { game().base_armor = armor - (game().armor() - game().base_armor); }
    void set_thorns(int percent) {
        Item body;
        body.slot = "body";
        body.bonus["thorns"] = percent;
        game().equipment["body"] = body;
    }
};

// `lost` is what the hero must lose to a blow of `amount`; `ignore_armor` is passed on to hurt()
// as its last argument.
struct ArmorCase {
    int armor;
    int amount;
    bool ignore_armor;
    int lost;
};

class ArmorTable : public Damage, public ::testing::WithParamInterface<ArmorCase> {};

TEST_P(ArmorTable, ArmourCutsTheBlowButAlwaysLeavesAtLeastOne) {
    const ArmorCase& c = GetParam();
    stand(ARENA, "swordsman");
    set_armor(c.armor);
    // Makes sure the helper reached the wanted total, since the expected losses depend on it.
    ASSERT_EQ(game().armor(), c.armor);
    const int before = game().hp;
    hero->hurt(c.amount, hero->position.x + 10, "Orc", nullptr, c.ignore_armor);
    EXPECT_EQ(before - game().hp, c.lost);
    EXPECT_EQ(count_text("-" + std::to_string(c.lost)), 1);
}

// The armoured rows fit amount × 12 / (12 + armour), rounded, less 1: 40 at armour 12 gives 20,
// then 19. A blow of 2 at armour 30 gives 0.57, rounded to 1, and the minimum keeps the loss at 1
// instead of 0. Ignoring armour leaves 10 whole, yet even a blow of 0 costs 1.
INSTANTIATE_TEST_SUITE_P(Table, ArmorTable,
                         ::testing::Values(ArmorCase{12, 10, false, 4}, ArmorCase{12, 40, false, 19},
                                           ArmorCase{0, 1, false, 1}, ArmorCase{30, 2, false, 1},
                                           ArmorCase{12, 10, true, 10}, ArmorCase{12, 0, true, 1}));

TEST_F(Damage, AHitGivesOnePointTwoSecondsOfInvulnerability) {
    stand(ARENA, "swordsman");
    hero->hurt(5, hero->position.x + 10, "Orc");
    const int after_first = game().hp;
    // 1.2 s is 72 steps: after 70 the hero is still covered, after 73 no longer.
    step(70);
    hero->hurt(5, hero->position.x + 10, "Orc");
    EXPECT_EQ(game().hp, after_first) << "still invulnerable";
    step(3);
    hero->hurt(5, hero->position.x + 10, "Orc");
    EXPECT_LT(game().hp, after_first);
}

TEST_F(Damage, AnOpenedDoorKeepsTheHeroFromEveryHarm) {
    stand(ARENA, "swordsman");
    hero->invuln_timer = 1e9;  // what the level sets once the door opens
    const int before = game().hp;
    hero->hurt(1000, hero->position.x + 10, "Orc");
    // Ignoring armour does not get a hazard past the invulnerability.
    hero->hurt(1000, hero->position.x, "Lava", nullptr, true);
    step(120);
    EXPECT_EQ(game().hp, before);
    EXPECT_FALSE(hero->dead);
}

struct ThornsCase {
    const char* name;
    const char* class_id;
    int percent;
    bool attacker;  // a blow (else a shot)
    bool guard;
    int reflected;  // 0: nothing
};

// Thorns answer only when hurt() is given an attacker, so a shot is played by passing null. The
// share is taken from the blow before any cut: a guarding swordsman still returns 5 of 10, while a
// shield that blocks the blow returns nothing.
class Thorns : public Damage, public ::testing::WithParamInterface<ThornsCase> {};

TEST_P(Thorns, ABlowIsAnsweredWithAShareOfItsRawAmount) {
    const ThornsCase& c = GetParam();
    stand(ARENA, c.class_id);
    set_thorns(c.percent);
    // To the right of a hero who faces right, so a raised shield meets the blow from the front.
    Dummy* orc = dummy(hero->position + Vec2(14, 7));
    if (c.guard) raise_guard();
    hero->hurt(10, orc->position.x, "Orc", c.attacker ? orc : nullptr);
    if (c.reflected == 0) {
        EXPECT_TRUE(orc->blows.empty());
        return;
    }
    ASSERT_EQ(orc->blows.size(), 1u);
    EXPECT_EQ(orc->blows[0].damage, c.reflected);
    // Direction 1 throws the attacker to the right, away from the hero.
    EXPECT_EQ(orc->blows[0].direction, 1);
    EXPECT_DOUBLE_EQ(orc->blows[0].knockback, 40.0);
    EXPECT_EQ(orc->blows[0].element, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, Thorns,
    ::testing::Values(ThornsCase{"half_of_ten", "swordsman", 50, true, false, 5},
                      ThornsCase{"a_shot_reflects_nothing", "swordsman", 50, false, false, 0},
                      ThornsCase{"guard_cut_still_reflects_the_raw_blow", "swordsman", 50, true, true, 5},
                      ThornsCase{"a_blocked_blow_reflects_nothing", "knight", 50, true, true, 0},
                      ThornsCase{"at_least_one", "swordsman", 1, true, false, 1},
                      ThornsCase{"none_without_thorns", "swordsman", 0, true, false, 0}),
    [](const ::testing::TestParamInfo<ThornsCase>& i) { return std::string(i.param.name); });

struct SteadyCase {
    const char* name;
    const char* class_id;
    int level;
    bool attacking;
    bool knocked;
};

class Steady : public Damage, public ::testing::WithParamInterface<SteadyCase> {};

// A positive hurt_timer is the sign of a knockback. Invulnerability must follow either way: being
// steady spares the hero the push, not the blow.
TEST_P(Steady, SteadyHeroesAreNeitherPushedNorStopped) {
    const SteadyCase& c = GetParam();
    stand(ARENA, c.class_id, c.level);
    // The swing has to be under way when the blow lands, because level 8 steadies a black knight
    // only while attacking.
    if (c.attacking) {
        tap("attack_light");
        step(2);
    }
    hero->hurt(3, hero->position.x + 10, "Orc");
    EXPECT_EQ(hero->hurt_timer > 0.0, c.knocked);
    EXPECT_GT(hero->invuln_timer, 0.0);
    if (!c.knocked) {
        EXPECT_DOUBLE_EQ(hero->velocity.y, 0.0);
    }
}

// The pairs mark the limits: attacking, a black knight is steady at 8 but not at 7; standing, at
// 15 but not at 8. A swordsman standing at 15 is still knocked back, so level alone is not enough.
INSTANTIATE_TEST_SUITE_P(Table, Steady,
                         ::testing::Values(SteadyCase{"black_knight_15_standing", "black_knight", 15, false, false},
                                           SteadyCase{"black_knight_8_attacking", "black_knight", 8, true, false},
                                           SteadyCase{"black_knight_8_standing", "black_knight", 8, false, true},
                                           SteadyCase{"black_knight_7_attacking", "black_knight", 7, true, true},
                                           SteadyCase{"knight_15_standing", "knight", 15, false, false},
                                           SteadyCase{"swordsman_15_standing", "swordsman", 15, false, true}),
                         [](const ::testing::TestParamInfo<SteadyCase>& i) { return std::string(i.param.name); });

TEST_F(Damage, AHitDuringAHeavyAttackLetsEveryPendingStrikeLand) {
    stand(ARENA, "swordsman");
    Dummy* d = dummy(hero->position + Vec2(30, 7));
    tap("attack_heavy");
    step(3);
    // The blow comes three steps into the swing, before its end, and a knockback here would be
    // able to cut off the strikes still due. The 60 steps after it leave time for all three.
    hero->hurt(3, hero->position.x + 10, "Orc");
    EXPECT_DOUBLE_EQ(hero->hurt_timer, 0.0);
    step(60);
    EXPECT_EQ(d->blows.size(), 3u);
}

TEST_F(Damage, TheKillingBlowAlwaysKnocksBackAndSendsDiedOnce) {
    stand(ARENA, "black_knight", 15);
    int died = 0;
    hero->died.connect([&died]() { ++died; });
    game().hp = 2;
    hero->hurt(50, hero->position.x + 10, "Orc");
    EXPECT_TRUE(hero->dead);
    EXPECT_EQ(game().hp, 0);
    EXPECT_GT(hero->hurt_timer, 0.0) << "even a steady hero is thrown by the last blow";
    // With the invulnerability cleared, only being dead can stop the second blow from sending the
    // signal again.
    hero->invuln_timer = 0.0;
    hero->hurt(50, hero->position.x + 10, "Orc");
    step(30);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(hero->last_hit_by, "Orc");
}

}  // namespace
