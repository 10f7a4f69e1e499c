/*
 * Starts boss attacks by name and follows each through its states, counting hits on the hero,
 * shots, pillars and pools. Each case builds a fresh hall, sets boss and hero at chosen x
 * positions and calls start_attack, so the boss's own choice of attacks is not waited for. Flags
 * such as enraged are set before that call, because they change how many leaps, pillars or bolts
 * the attack brings. Some effects exist as soon as start_attack returns, others only after further
 * steps.
 */
#include <cmath>
#include <set>

#include "BossRig.hpp"
#include "game/actors/AcidPool.hpp"
#include "game/actors/FirePillar.hpp"

namespace {

using BossAttack = BossRig;

TEST_F(BossAttack, TouchHurtsOnlyWhileCharging) {
    build();
    Boss* b = spawn("werebear", 200, -1);
    hero_to(200);
    int hp = hero_hp();
    step(60);  // idle, on top of the hero: the first attack is 1.5 s away
    EXPECT_EQ(hero_hp(), hp) << "an idle boss hurt by touch";

    hero_to(b->position.x - 50);
    b->facing = -1;
    b->start_attack("charge");
    std::string hurt_in;
    for (int i = 0; i < 120 && hurt_in.empty(); ++i) {
        // The state is saved before the step, since the step that hurts the hero may also move the
        // boss on to its next state.
        std::string before = b->state_name();
        step();
        if (hero_hp() < hp) hurt_in = before;
    }
    EXPECT_EQ(hurt_in, "charge");
}

TEST_F(BossAttack, AChargeRunsThroughTheHeroAndOnWhenHit) {
    build();
    Boss* b = spawn("orc_rider", 300, -1);
    hero_to(200);
    b->start_attack("charge");
    ASSERT_GT(step_until([&] { return b->charging(); }, 60), 0);
    step(3);
    // The blow pushes against the charge with a force of 300, yet neither the knockback timer nor
    // the speed of four times its walk may show it.
    b->take_hit(1, -b->facing, 300.0, "", false);
    EXPECT_EQ(b->knockback_time(), 0.0);
    step();
    EXPECT_TRUE(b->charging());
    EXPECT_NEAR(b->velocity.x, b->facing * b->walk_speed * 4.0, 1e-9);
    // Nothing stops it at the hero: it ends up on the hero's far side.
    step_until([&] { return !b->charging(); }, 120);
    // Adding half the width to both sides shows the meaning: the boss's right edge is left of 200,
    // where the hero was placed.
    EXPECT_LT(b->position.x, 200.0 - b->body_size.x / 2);
}

TEST_F(BossAttack, AStampedeTurnsAboutAtTheWallForItsExtraPasses) {
    build();
    Boss* b = spawn("orc_rider", 120, -1);
    hero_to(60);
    b->start_attack("stampede");
    // A boss that is not enraged has one extra pass. The turn at the wall uses it up and goes
    // straight on charging, with no new wind-up.
    EXPECT_EQ(b->passes_left(), 1);
    ASSERT_GT(step_until([&] { return b->charging(); }, 60), 0);
    ASSERT_GT(step_until([&] { return b->facing == 1; }, 120), 0) << "no turn at the wall";
    EXPECT_EQ(b->passes_left(), 0);
    EXPECT_TRUE(b->charging());
    EXPECT_GE(b->position.x - b->body_size.x / 2, WALL - 1e-6);
}

TEST_F(BossAttack, TheLandingSlamsAHeroOnTheFloorButNotOneInTheAir) {
    for (bool jumping : {false, true}) {
        SCOPED_TRACE(jumping ? "jumping" : "standing");
        build();
        Boss* b = spawn("werebear", 240, -1);
        hero_to(200);
        int hp = hero_hp();
        b->start_attack("leap");
        ASSERT_EQ(b->state(), Boss::State::LEAP);
        // Late in the fall the hero either stands or has jumped.
        ASSERT_GT(step_until([&] { return b->velocity.y > 0 && b->position.y > FLOOR - 24; }, 120), 0);
        // The hero is moved this late so that it is still in the air, 40 px up, while the boss
        // falls its last 24 px.
        if (jumping) hero_to(hero->position.x, FLOOR - 40);
        else hero_to(hero->position.x);
        ASSERT_GT(step_until([&] { return b->state() != Boss::State::LEAP; }, 30), 0);
        if (jumping) {
            EXPECT_EQ(hero_hp(), hp);
        } else {
            EXPECT_LT(hero_hp(), hp);
        }
    }
}

TEST_F(BossAttack, AFrenzyLeapsAgainAfterEachLandingAndAnEnragedOneOnceMore) {
    for (bool enraged : {false, true}) {
        build();
        Boss* b = spawn("werebear", 300, -1);
        hero_to(100);
        b->enraged = enraged;
        b->start_attack("frenzy");
        int landings = 0;
        for (int i = 0; i < 600 && b->attack() == "frenzy" && b->state() != Boss::State::IDLE; ++i) {
            Boss::State before = b->state();
            step();
            // A landing is counted when a step takes the boss out of LEAP, so the pauses between
            // leaps do not matter. A calm frenzy gives the first leap plus two more, an enraged
            // one a fourth.
            if (before == Boss::State::LEAP && b->state() != Boss::State::LEAP) ++landings;
        }
        EXPECT_EQ(landings, enraged ? 4 : 3);
    }
}

TEST_F(BossAttack, ALeapThatNeverLandsEndsAfterTwoSeconds) {
    std::string shaft;
    // The shaft is 70 rows deep with its floor at y = 69 * 16 = 1104. From y = 200 the boss has
    // about 900 px to fall and is still in the air when the 2 s, 120 steps, run out.
    for (int y = 0; y < 70; ++y) shaft += y == 69 ? "##########\n" : "#........#\n";
    build(5, shaft);
    auto made = std::make_unique<Boss>();
    made->boss_id = "werebear";
    Boss* b = root->place(std::move(made), {80, 200});
    step();
    b->start_attack("leap");
    int ended = step_until([&] { return b->state() != Boss::State::LEAP; }, 200);
    EXPECT_NEAR(ended, 120, 2);
    EXPECT_FALSE(b->on_floor());
    EXPECT_EQ(b->state(), Boss::State::IDLE);
}

TEST_F(BossAttack, FirePillarsRiseOnTheBossesFloorAndBurnOnlyWhereAndWhenTheyStand) {
    for (double aside : {0.0, 20.0}) {
        build();
        Boss* b = spawn("flame_golem", 330, -1);
        hero_to(150);
        int hp = hero_hp();
        b->start_attack("eruption");
        std::vector<FirePillar*> pillars = all<FirePillar>();
        ASSERT_EQ(pillars.size(), 3u);
        for (size_t i = 0; i < pillars.size(); ++i) {
            // The index is cast before 1 is taken off, because an unsigned 0 - 1 would wrap round.
            // The spots come out at 110, 150 and 190, so a hero at 170 stands midway between two.
            EXPECT_NEAR(pillars[i]->position.x, 150 + (static_cast<int>(i) - 1) * 40.0, 1e-9);
            EXPECT_NEAR(pillars[i]->position.y, FLOOR, 1e-9) << "a pillar off the floor";
        }
        // The hero stays on a spot, or steps 20 px aside, between two of them.
        hero_to(150 + aside);
        // Stops 2 steps short of the rise; the 4 steps that follow carry the test past it.
        step(static_cast<int>(FirePillar::WARN * 60) - 2);
        EXPECT_EQ(hero_hp(), hp) << "burnt before the pillar rose";
        step(4);
        if (aside == 0.0) {
            EXPECT_LT(hero_hp(), hp);
        } else {
            EXPECT_EQ(hero_hp(), hp) << "burnt 20 px beside the pillars";
        }
    }
}

TEST_F(BossAttack, NoPillarBurnsInsideTheWallsAndAnEnragedGolemRaisesFive) {
    build();
    Boss* b = spawn("flame_golem", 200, -1);
    hero_to(40);
    b->enraged = true;
    b->start_attack("eruption");
    std::vector<FirePillar*> pillars = all<FirePillar>();
    // Spots at −40, 0, 40, 80, 120: the first two are beyond or in the wall.
    ASSERT_EQ(pillars.size(), 3u);
    for (FirePillar* p : pillars) EXPECT_GT(p->position.x, WALL);
}

TEST_F(BossAttack, BoltsPoolsAndFansComeInTheirNumbers) {
    build();
    Boss* b = spawn("demoness_b", 330, -1);
    hero_to(150);
    b->start_attack("shoot");
    EXPECT_EQ(shots(), 5);
    EXPECT_EQ(b->state(), Boss::State::IDLE);
    // shots() counts whatever is still flying, so the fan of 5 has to be gone before the rain is
    // counted.
    step(130);
    b->start_attack("rain");
    EXPECT_EQ(shots(), 1);
    step(40);
    // The rain starts with one bolt and adds the other six over these 40 steps.
    EXPECT_EQ(shots(), 7);
    step(120);
    double hero_x = hero->position.x;
    b->start_attack("acid");
    std::vector<AcidPool*> pools = all<AcidPool>();
    ASSERT_EQ(pools.size(), 3u);
    for (size_t i = 0; i < pools.size(); ++i) {
        EXPECT_NEAR(pools[i]->position.y, FLOOR, 1e-9);
        EXPECT_NEAR(pools[i]->position.x, hero_x + (static_cast<int>(i) - 1) * 30.0, 6.0);
        // The pools open one after another from left to right, at 0, 0.15 and 0.3 s.
        EXPECT_NEAR(pools[i]->delay, 0.15 * static_cast<double>(i), 1e-9);
        EXPECT_EQ(pools[i]->source, b->display_name);
    }
}

TEST_F(BossAttack, AGuardTurnsBlowsFromTheFrontAndTakesThemFromBehind) {
    build();
    Boss* b = spawn("black_knight_c", 200, 1);
    hero_to(260);
    b->start_attack("guard");
    step();
    ASSERT_TRUE(b->guarding());
    ASSERT_EQ(b->facing, 1);
    int hp = b->hp;
    // The second argument is the way the blow pushes: -1 drives the boss left, so it was struck
    // from the right.
    b->take_hit(9, -1, 120.0, "", false);  // struck from the right, where it faces
    EXPECT_EQ(b->hp, hp);
    b->take_hit(9, 1, 120.0, "", false);   // struck from behind
    EXPECT_EQ(b->hp, hp - 9);
    // The guard ends in a charge, and then the front is open.
    ASSERT_GT(step_until([&] { return b->state() == Boss::State::WINDUP; }, 120), 0);
    b->take_hit(9, -1, 120.0, "", false);
    // Of the three blows of 9, the guard turned only the first, which leaves 18 lost.
    EXPECT_EQ(b->hp, hp - 18);
}

// Beside a wall the blink would put the boss's middle 24 px from the level's edge, where a
// wide body stands in the rock; it lands with the whole body in the hall instead.
TEST_F(BossAttack, TheBlinkLandsBehindTheHeroWithTheWholeBodyInsideTheWalls) {
    struct Case {
        double hero_x;
        int hero_facing;
    };
    // The hero stands near either wall with its back to it, and in mid-hall facing each way. Every
    // boss is tried, since the room it needs depends on its width.
    const Case cases[] = {{30, 1}, {418, -1}, {200, 1}, {200, -1}};
    for (const Bosses::Row& row : Bosses::rows()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(row.id + " at " + std::to_string(c.hero_x));
            build();
            // The boss starts in the other half of the hall, so it cannot be in the right place
            // without having blinked.
            Boss* b = spawn(row.id, c.hero_x < 224 ? 380 : 80);
            hero_to(c.hero_x);
            hero->facing = c.hero_facing;
            b->start_attack("blink");
            double half = b->body_size.x / 2;
            EXPECT_GE(b->position.x - half, WALL - 1e-6);
            EXPECT_LE(b->position.x + half, WIDTH - WALL + 1e-6);
            if (c.hero_x == 200) {
                // Behind means against the hero's facing: 160 when it faces right, 240 when it
                // faces left. Only the mid-hall cases have the full 40 px free.
                EXPECT_NEAR(b->position.x, 200 - c.hero_facing * 40.0, 1e-9);
            }
            // Being moved inwards from a wall can leave the boss on the hero's other side, so its
            // facing is worked out from where it lands.
            EXPECT_EQ(b->facing, hero->position.x >= b->position.x ? 1 : -1);
        }
    }
}

TEST_F(BossAttack, TheBlinkRingFollowsAfterItsDelayWithMoreBoltsEnraged) {
    for (bool enraged : {false, true}) {
        build();
        Boss* b = spawn("necromancer", 330, -1);
        hero_to(150);
        hero->invuln_timer = 100.0;
        b->enraged = enraged;
        b->start_attack("blink");
        // Stops on the first step with a bolt in the air, so the whole ring is counted before any
        // of it can be lost.
        int at = step_until([&] { return shots() > 0; }, 60);
        EXPECT_NEAR(at, static_cast<int>(Boss::RING_DELAY * 60), 1);
        EXPECT_EQ(shots(), enraged ? 12 : 8);
    }
}

}  // namespace
