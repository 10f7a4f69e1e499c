/*
 * Plays bats, gargoyles, slimes and a ghostfire against the real hero in small text levels and
 * checks how they approach, strike, wake, retreat and hop. A test builds a level, spawns a monster
 * by its feet point, sets what the case needs by hand, then steps the tree and reads positions,
 * velocities and timers. Each build replaces the scene tree, so hero and monster pointers from an
 * earlier build must not be used after it. Input and game state belong to the fixture and outlive
 * the level.
 */
#include <cmath>

#include "BehaviourRig.hpp"
#include "game/actors/Bat.hpp"
#include "game/actors/Gargoyle.hpp"
#include "game/actors/Slime.hpp"

namespace {

using FlyerBehaviour = BehaviourRig;

// Cells are 16 pixels, so the floor row, the seventh, has its top at y = 96; the tests below use
// that number as the feet height of anything standing here.
const char* HALL =
    "##################################\n"
    "#................................#\n"
    "#................................#\n"
    "#................................#\n"
    "#................................#\n"
    "#...........P....................#\n"
    "##################################\n";

TEST_F(FlyerBehaviour, BatFromBehindClimbsOverAndStrikesFromTheFront) {
    build(HALL);
    hero->facing = 1;
    Vec2 chest = hero->position - Vec2(0, 4);
    // The hero faces right, so 50 pixels to the left is behind its back.
    auto* bat = spawn<Bat>("bat", {chest.x - 50, chest.y});
    int hp = hero_hp();
    double highest = bat->position.y;
    bool was_in_front = false;
    int hit = step_until(
        [&] {
            highest = std::min(highest, bat->position.y);
            // The blow is tested before the front flag is updated, so the bat must have been seen
            // in front on a step before the one that lands the hit.
            if (hero_hp() < hp) return true;
            was_in_front = was_in_front || bat->position.x > hero->position.x + 20;
            return false;
        },
        600);
    ASSERT_GE(hit, 1);
    EXPECT_LT(highest, chest.y - 20.0);  // it went over the hero
    EXPECT_TRUE(was_in_front);           // and came at it from the side it faces
    EXPECT_GT(bat->position.x, hero->position.x);
    EXPECT_EQ(hero->last_hit_by, "Morcego");
    // Stepping stopped on the very step of the blow, so the retreat timer is read while still
    // nearly full.
    EXPECT_GT(bat->retreat_time(), 0.7);
}

TEST_F(FlyerBehaviour, BatDoesNotTouchAnInvulnerableHeroAndDriftsHomeWhenFar) {
    build(HALL);
    hero->invuln_timer = 1000.0;
    auto* bat = spawn<Bat>("bat", hero->position + Vec2(40, -4));
    step(240);
    EXPECT_DOUBLE_EQ(bat->retreat_time(), 0.0);
    // A bat 120 px from the hero goes back to where it was placed.
    build(HALL);
    Vec2 home = hero->position + Vec2(150, -30);
    auto* b2 = spawn<Bat>("bat", home);
    step();
    // The bat is shifted about 31.6 pixels off its home, to 120 pixels beside the hero, so ending
    // within 12 means it really flew back.
    b2->position = home + Vec2(-30, 10);
    step(240);
    EXPECT_LT(b2->position.distance_to(home), 12.0);
}

TEST_F(FlyerBehaviour, PhasingFlyerCrossesRockThatStopsABat) {
    const char* walled =
        "##################################\n"
        "#................................#\n"
        "#................................#\n"
        "#...............#................#\n"
        "#...............#................#\n"
        "#...........P...#................#\n"
        "##################################\n";
    for (const char* id : {"bat", "ghostfire"}) {
        SCOPED_TRACE(id);
        build(walled);
        // spawn casts to Bat, so both ids must create a Bat or a class derived from it; otherwise
        // f is null.
        auto* f = spawn<Bat>(id, {320, 70});
        f->hunting = true;
        step(300);
        bool phase = std::string(id) == "ghostfire";
        // The wall is column 16, from x = 256 to 272, and the flyer starts at 320 on its right. An
        // x below 272 means it has entered or passed the rock.
        EXPECT_EQ(f->position.x < 272.0, phase);
    }
}

TEST_F(FlyerBehaviour, GargoyleSettlesAsAStatueAndWakesWhenTheHeroComesNear) {
    build("##################################\n"
          "#................................#\n"
          "#................................#\n"
          "#................................#\n"
          "#................................#\n"
          "#P...............................#\n"
          "##################################\n");
    auto* g = spawn<Gargoyle>("gargoyle", {400, 40});
    step(30);
    EXPECT_TRUE(g->statue());
    EXPECT_NEAR(g->position.y, 96.0, 0.01);  // perched on the floor
    // Home lies 20 pixels above the perch: 96 - 20 = 76.
    EXPECT_EQ(g->home.y, 76.0);
    hero_to({350, 96});
    int woke = step_until([&] { return g->waking(); }, 30);
    ASSERT_GE(woke, 1);
    // Counts from the step after waking was first seen, hence the tolerance of a step and a half.
    // A timeout gives -1 and fails the check too.
    int lifted = step_until([&] { return !g->statue(); }, 60);
    EXPECT_NEAR(lifted, Gargoyle::WAKE_TIME * 60, 1.5);
    step();
    EXPECT_LT(g->velocity.y, 0.0);
    EXPECT_GT(g->aggro, 6.5);
}

TEST_F(FlyerBehaviour, StruckStatueWakesBarelyPushedAndAFloorlessOneIsAwakeAtOnce) {
    build("##################################\n"
          "#................................#\n"
          "#................................#\n"
          "#P...............................#\n"
          "##################################\n");
    auto* g = spawn<Gargoyle>("gargoyle", {400, 40});
    step(2);
    ASSERT_TRUE(g->statue());
    g->take_hit(1, 1, 200.0);
    EXPECT_TRUE(g->waking());
    EXPECT_TRUE(g->statue());
    // A push of 200 leaves 60, three tenths of it, read before any step can change the velocity.
    EXPECT_NEAR(g->velocity.x, 60.0, 1e-9);
    build("##################################\n"
          "#................................#\n"
          "#................................#\n"
          "#P...............................#\n"
          "#####################.............\n");
    // The floor ends after 21 columns, at x = 336, so at x = 400 there is nothing below to perch
    // on.
    auto* flying = spawn<Gargoyle>("gargoyle", {400, 40});
    step();
    EXPECT_FALSE(flying->statue());
    EXPECT_NEAR(flying->position.y, 40.0, 1.0);
}

TEST_F(FlyerBehaviour, SlimeHopsAtWhereTheHeroWillBe) {
    struct HopCase {
        const char* name;
        double offset;  // slime from the hero
        bool hero_runs; // toward the slime
    };
    const HopCase cases[] = {{"standing hero", -40.0, false}, {"hero running at it", 200.0, true}};
    for (const HopCase& c : cases) {
        SCOPED_TRACE(c.name);
        build(HALL);
        auto* s = spawn<Slime>("slime", {hero->position.x + c.offset, 96});
        if (c.hero_runs) input().press("move_right");
        double before = s->hop_wait();
        Vec2 slime_at = s->position;
        bool checked = false;
        for (int i = 0; i < 400 && !checked; ++i) {
            step();
            // The wait runs down between hops and is set anew by a hop, so a rise marks the step
            // on which the slime jumped.
            bool hopped = s->hop_wait() > before;
            before = s->hop_wait();
            // Hops made out of notice range are passed over; the check after the loop fails if no
            // hop in range ever came.
            if (hopped && std::fabs(hero->position.x - slime_at.x) < Slime::NOTICE_X) {
                // Uses the slime's position from before this step, since the hop has already moved
                // it. With a standing hero 40 pixels to the right, lead is 40 and the speed 64
                // before the clamp.
                double lead = (hero->position.x - slime_at.x) + Slime::LEAD * hero->velocity.x;
                double expect = std::clamp(1.6 * lead, -Slime::HOP_X, Slime::HOP_X);
                EXPECT_NEAR(s->velocity.x, expect, 1.0);
                EXPECT_LE(std::fabs(s->velocity.x), Slime::HOP_X);
                EXPECT_EQ(s->velocity.x < 0.0, lead < 0.0);
                EXPECT_LT(s->velocity.y, -150.0);
                EXPECT_TRUE(!c.hero_runs || hero->velocity.x > 40.0);
                checked = true;
            }
            slime_at = s->position;
        }
        // The held key would otherwise carry over into the next case, as build does not reset
        // input.
        if (c.hero_runs) input().release("move_right");
        EXPECT_TRUE(checked);
    }
}

TEST_F(FlyerBehaviour, ABatKnockedBackHoldsItsRetreat) {
    build(HALL);
    hero->facing = -1;
    Vec2 chest = hero->position - Vec2(0, 4);
    auto* bat = spawn<Bat>("bat", {chest.x - 30, chest.y + 4});
    int hp = hero_hp();
    ASSERT_GE(step_until([&] { return hero_hp() < hp; }, 300), 1);
    double retreat = bat->retreat_time();
    ASSERT_GT(retreat, 0.7);
    bat->take_hit(1, -1, 100.0);
    ASSERT_TRUE(bat->alive());
    // Stops at least one step short of the end of the knockback, so the retreat timer must not
    // have moved at all.
    step(static_cast<int>(Enemy::KNOCKBACK_TIME * 60) - 1);
    EXPECT_NEAR(bat->retreat_time(), retreat, 1e-9);  // the behaviour, retreat included, waits
    // Twelve steps are 0.2 s; even with a step or two of knockback left, more than 0.15 s comes
    // off the retreat.
    step(12);
    EXPECT_LT(bat->retreat_time(), retreat - 0.15);
}

TEST_F(FlyerBehaviour, AHuntingSlimeHopsAtTheHeroFromAfarAndWandersWithoutOne) {
    const char* lone =
        "##################################\n"
        "#................................#\n"
        "#................................#\n"
        "#................................#\n"
        "#................................#\n"
        "#................................#\n"
        "##################################\n";
    struct Case {
        const char* name;
        const char* level;
        double max_speed;  // of its hops
        double min_speed;
    };
    // Equal bounds pin the exact speed: the full HOP_X toward a far hero, 35 when wandering.
    const Case cases[] = {{"hero 200 px away", HALL, Slime::HOP_X, Slime::HOP_X}, {"no hero", lone, 35.0, 35.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.level);
        // Decided from the text because build leaves the hero pointer unchanged when there is no
        // P, so it would still point into the previous level.
        Player* h = std::string(c.level).find('P') != std::string::npos ? hero : nullptr;
        // Starts facing right, away from the hero, so a leftward hop shows that it turned to its
        // target.
        auto* s = spawn<Slime>("slime", {h ? h->position.x + 200 : 300, 96}, 1);
        s->hunting = true;
        double before = s->hop_wait();
        int hops = 0;
        for (int i = 0; i < 400 && hops < 3; ++i) {
            step();
            if (s->hop_wait() > before) {
                ++hops;
                EXPECT_LE(std::fabs(s->velocity.x), c.max_speed + 1e-9);
                EXPECT_GE(std::fabs(s->velocity.x), c.min_speed - 1e-9);
                if (h) {
                    EXPECT_LT(s->velocity.x, 0.0);  // toward the hero on its left
                }
            }
            before = s->hop_wait();
        }
        EXPECT_EQ(hops, 3);
    }
}

}  // namespace
