/*
 * Covers how a ground monster senses, moves and fights: what it sees and whom it alerts, how it
 * keeps to ledges and crosses lava or platforms, and when its swing or backstep comes. Most tests
 * build a map, spawn one walker and step until a state such as saw_player() or windup_time()
 * changes. Where the route matters and not the sighting, aggro is set by hand so that the chase
 * starts without a clear view. Cells are 16 px, which is where the expected positions come from.
 */
#include <cmath>
#include <string>

#include "game/actors/Slime.hpp"
#include "game/actors/Walker.hpp"
#include "BehaviourRig.hpp"

namespace {

using WalkerBehaviour = BehaviourRig;

struct SightCase {
    const char* name;
    const char* level;
    bool notices;
};

// The wall case keeps the 96 px distance of the open one, so the rock alone makes the difference.
// In the last case the orc is also 96 px away sideways, but 64 px higher and with a rock floor
// between.
TEST_F(WalkerBehaviour, NoticesTheHeroOnlyInRangeAndInTheOpen) {
    const SightCase cases[] = {
        {"96 px away in the open",
         "########################\n"
         "#......................#\n"
         "#......................#\n"
         "#..P.....w.............#\n"
         "########################\n",
         true},
        {"160 px away",
         "########################\n"
         "#......................#\n"
         "#......................#\n"
         "#..P.........w.........#\n"
         "########################\n",
         false},
        {"behind a rock wall",
         "########################\n"
         "#......#...............#\n"
         "#......#...............#\n"
         "#..P...#.w.............#\n"
         "########################\n",
         false},
        {"two floors up",
         "########################\n"
         "#........w.............#\n"
         "#...############.......#\n"
         "#......................#\n"
         "#......................#\n"
         "#..P...................#\n"
         "########################\n",
         false},
    };
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.level);
        auto* w = spawn<Walker>("orc", at('w'));
        double start = std::fabs(w->position.x - hero->position.x);
        // Half a second is enough to see the hero and gain more than 12 px on it.
        step(30);
        EXPECT_EQ(w->aggro > 0.0, c.notices);
        if (c.notices) {
            // It chases: closer by far more than its patrol would bring it.
            EXPECT_LT(std::fabs(w->position.x - hero->position.x), start - 12.0);
            EXPECT_EQ(w->facing, -1);
        }
    }
}

TEST_F(WalkerBehaviour, AlertsNearbyMonstersOnceWhenTheSightingStarts) {
    build("##############################\n"
          "#............................#\n"
          "#............................#\n"
          "#..P.....w....s..........t...#\n"
          "##############################\n");
    auto* w = spawn<Walker>("orc", at('w'));
    auto* near = spawn<Slime>("slime", at('s'));
    auto* far = spawn<Slime>("slime", at('t'));
    ASSERT_GE(step_until([&] { return w->saw_player(); }, 30), 1);
    // The near slime is 5 cells, 80 px, from the walker and the far one 16 cells, 256 px. The wait
    // above stops on the step of the sighting, so the exact value of 4.0 can be read.
    EXPECT_DOUBLE_EQ(near->aggro, 4.0);
    EXPECT_DOUBLE_EQ(far->aggro, 0.0);
    // Still in sight, the walker does not call again.
    near->aggro = 0.0;
    step(20);
    EXPECT_TRUE(w->saw_player());
    EXPECT_DOUBLE_EQ(near->aggro, 0.0);
}

TEST_F(WalkerBehaviour, PatrolsItsLedgeWithoutFallingOff) {
    build("####################\n"
          "#..................#\n"
          "#..................#\n"
          "#......w...........#\n"
          "#....######........#\n"
          "#..................#\n"
          "#..................#\n"
          "####################\n");
    auto* w = spawn<Walker>("boar", at('w'));
    double lo = w->position.x, hi = w->position.x;
    for (int i = 0; i < 600; ++i) {
        step();
        lo = std::min(lo, w->position.x);
        hi = std::max(hi, w->position.x);
        // An ASSERT inside the loop ends the test at the first step off the ledge, whose top is at
        // y = 64, so the message names the moment of the fall.
        ASSERT_NEAR(w->position.y, 64.0, 0.01) << "fell at step " << i;
    }
    // It walked the platform (80..176) from end to end.
    EXPECT_LT(lo, 96.0);
    EXPECT_GT(hi, 160.0);
}

TEST_F(WalkerBehaviour, SwingLandsOnTheStepItsWindUpEnds) {
    build("################\n"
          "#..............#\n"
          "#..............#\n"
          "#...P.w........#\n"
          "################\n");
    auto* w = spawn<Walker>("orc", at('w'));
    int hp = hero_hp();
    ASSERT_GE(step_until([&] { return w->windup_time() > 0.0; }, 120), 1);
    // Turns the remaining wind-up into whole steps. The small subtraction keeps rounding noise
    // from adding one: 18.0000001 must give 18, not 19.
    int left = static_cast<int>(std::ceil(w->windup_time() / STEP - 1e-6));
    // 0.35 * 0.85 * 60 is 17.85, which the cast cuts to 17 steps.
    EXPECT_GE(left, static_cast<int>(0.35 * 0.85 * 60));
    // One step fewer than the wind-up lasts must leave the hero unhurt; the single step after the
    // loop has to land the blow.
    for (int i = 1; i < left; ++i) {
        step();
        ASSERT_EQ(hero_hp(), hp) << "hit early, step " << i;
    }
    step();
    EXPECT_LT(hero_hp(), hp);
    EXPECT_EQ(hero->last_hit_by, "Goblin");
}

TEST_F(WalkerBehaviour, SwingMissesAHeroWhoSlippedBehindDuringTheWindUp) {
    build("################\n"
          "#..............#\n"
          "#..............#\n"
          "#...P.w........#\n"
          "################\n");
    auto* w = spawn<Walker>("orc", at('w'));
    int hp = hero_hp();
    ASSERT_GE(step_until([&] { return w->windup_time() > 0.0; }, 120), 1);
    // The hero stood on the walker's left when the wind-up began and is now 20 px to its right, so
    // a swing that turned to follow would still hit.
    hero_to({w->position.x + 20, w->position.y});
    step_until([&] { return w->windup_time() <= 0.0; }, 60);
    // One more step gives a blow that lands just after the wind-up time to show.
    step();
    EXPECT_EQ(hero_hp(), hp);
}

struct LavaCase {
    const char* name;
    const char* level;
    bool crosses;
};

// The lava starts at x = 80 in both maps and is 3 cells, 48 px, or 6 cells, 96 px, wide. Unhurt hp
// is required in both, so waiting at the wide strip must not mean standing in it.
TEST_F(WalkerBehaviour, LeapsANarrowLavaStripAndWaitsAtAWideOne) {
    const LavaCase cases[] = {
        {"three cells",
         "##########################\n"
         "#........................#\n"
         "#........................#\n"
         "#........................#\n"
         "#.P........w.............#\n"
         "#####xxx##################\n"
         "##########################\n",
         true},
        {"six cells",
         "##########################\n"
         "#........................#\n"
         "#........................#\n"
         "#........................#\n"
         "#.P...........w..........#\n"
         "#####xxxxxx###############\n"
         "##########################\n",
         false},
    };
    for (const LavaCase& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.level, "lava");
        auto* w = spawn<Walker>("orc", at('w'));
        // Aggro and hunting are set by hand, so the walker heads for the hero whether or not it
        // has seen it.
        w->aggro = Enemy::AGGRO_TIME;
        w->hunting = true;
        double lava_left = 80.0;
        bool crossed = false;
        double fastest = 0.0;
        for (int i = 0; i < 300 && !crossed; ++i) {
            step();
            fastest = std::max(fastest, std::fabs(w->velocity.x));
            // Being past the left edge is not enough: the walker must also stand on the floor
            // there, so a body still in the air does not count as across.
            crossed = w->position.x < lava_left && w->on_floor();
        }
        EXPECT_EQ(crossed, c.crosses);
        EXPECT_EQ(w->hp, w->max_hp) << "it touched the lava";
        if (c.crosses) {
            // The peak speed asked for grows with the body's width, since the whole body has to
            // clear the strip. A body 14 px wide would need (46 + 14 + 6) / 0.7355 - 8, about
            // 81.7.
            EXPECT_GE(fastest, (46.0 + w->body_size.x + 6.0) / 0.7355 - 8.0);
        }
    }
}

TEST_F(WalkerBehaviour, ChasingDownFallsThroughAPlatformButNotThroughRock) {
    const char* floors[] = {"=====", "#####"};
    for (const char* f : floors) {
        SCOPED_TRACE(f);
        // The first literal has to be a std::string, because two plain literals cannot be joined
        // with +.
        std::string text = std::string("################\n") + "#..............#\n" + "#......w.......#\n" + "#...." + f +
                           "......#\n" + "#..............#\n" + "#......P.......#\n" + "################\n";
        build(text);
        auto* w = spawn<Walker>("orc", at('w'));
        // The rock floor would hide the hero below, so the chase cannot depend on sight here.
        w->aggro = Enemy::AGGRO_TIME;
        step(60);
        bool platform = f[0] == '=';
        // The upper floor's top is at 3 * 16 = 48 and the lower one's at 6 * 16 = 96. Only the '='
        // platform lets the walker through.
        EXPECT_NEAR(w->position.y, platform ? 96.0 : 48.0, 0.5);
    }
}

}  // namespace

namespace {

TEST_F(WalkerBehaviour, WeighsABackstepAtMostOncePerCooldownWhenTheHeroSwingsAtIt) {
    build("##################\n"
          "#................#\n"
          "#................#\n"
          "#...P.w..........#\n"
          "##################\n");
    hero->facing = 1;
    auto* w = spawn<Walker>("orc", at('w'));
    step(2);
    ASSERT_TRUE(w->saw_player());
    input().press("attack_light");
    // A running cooldown is the mark that the walker weighed a backstep. Whether it then took one
    // is left open, so the test holds for either choice.
    int weighed = step_until([&] { return w->backstep_cooldown() > 0.0; }, 10);
    input().release("attack_light");
    ASSERT_GE(weighed, 1);
    EXPECT_NEAR(w->backstep_cooldown(), Walker::BACKSTEP_CD, 0.05);
    // A second swing soon after is not weighed again: the cooldown only runs down.
    step(20);
    double before = w->backstep_cooldown();
    input().press("attack_light");
    step(3);
    input().release("attack_light");
    step(3);
    // Had the second swing been weighed, the cooldown would be back near BACKSTEP_CD and above the
    // value saved before it.
    EXPECT_LT(w->backstep_cooldown(), before);
}

}  // namespace
