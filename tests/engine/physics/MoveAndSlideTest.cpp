/*
 * Pins down how a KinematicBody moves, slides, stops and teleports, mostly in small levels drawn
 * as text with 16 px to a character and y growing downwards. Velocities are in px per second and a
 * step moves by velocity times DT; a test usually feeds the velocity returned by one step into the
 * next, as a game loop would. Many positions are compared exactly, because contact has to leave
 * the box flush with the surface. The hero's box reaches 4 px to either side of its position and 7
 * px below it, which is where rest positions such as y 25 on a floor at 32 come from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "TextLevel.hpp"

using namespace test_layers;

namespace {
constexpr double DT = 1.0 / 60.0;

// Falls under gravity until the body reports the floor (or steps run out).
int fall_until_floor(KinematicBody& b, Vec2& v, int steps = 600, double g = 1264.2, double cap = 260.0) {
    // Returns the index of the landing step, counted from 0, or -1 if the floor was not reached.
    // The velocity goes back through v, so the caller can carry on from the landing.
    for (int i = 0; i < steps; ++i) {
        v.y = std::min(v.y + g * DT, cap);
        v = b.move_and_slide(v, DT);
        if (b.on_floor()) return i;
    }
    return -1;
}
}  // namespace

TEST(MoveAndSlide, LandsExactlyOnTheFloorAndStops) {
    TextLevel level(R"(
        ......
        ......
        ######)");
    KinematicBody hero(level.world, hero_box(), PLAYER, SOLID | ONE_WAY);
    hero.set_position({40, 3});
    Vec2 v;
    ASSERT_GE(fall_until_floor(hero, v), 0);
    EXPECT_EQ(hero.global_box().bottom(), 32.0);
    EXPECT_EQ(v.y, 0.0);
    EXPECT_FALSE(hero.on_wall());
    EXPECT_FALSE(hero.on_ceiling());
    ASSERT_EQ(hero.slide_collision_count(), 1);
    EXPECT_EQ(hero.slide_collision(0).collider.object, &level.solid);
    EXPECT_EQ(hero.slide_collision(0).normal, Vec2(0, -1));
    // Standing, it stays on the floor every step.
    for (int i = 0; i < 10; ++i) {
        // Gravity keeps pushing about 21 px/s into the floor on each step; the exact y below shows
        // that no sinking builds up.
        v.y += 1264.2 * DT;
        v = hero.move_and_slide(v, DT);
        EXPECT_TRUE(hero.on_floor());
        EXPECT_EQ(hero.position().y, 25.0);
    }
}

TEST(MoveAndSlide, StopsAtAWallAndReportsItsSide) {
    TextLevel level(R"(
        ......#
        ......#
        #######)");
    KinematicBody hero(level.world, hero_box(), PLAYER, SOLID | ONE_WAY);
    hero.set_position({40, 25});
    Vec2 v{84, 0};
    for (int i = 0; i < 120; ++i) {
        // The horizontal speed is given afresh, as a held key would, while the vertical one is
        // carried over. 120 steps ask for 168 px and the wall is 52 px away, so the body spends
        // most of the run pressed against it.
        v = {84, v.y + 1264.2 * DT};
        v = hero.move_and_slide(v, DT);
    }
    EXPECT_TRUE(hero.on_wall());
    EXPECT_TRUE(hero.on_floor());
    EXPECT_EQ(hero.wall_normal(), Vec2(-1, 0));
    EXPECT_EQ(hero.global_box().right(), 96.0);
    EXPECT_EQ(v.x, 0.0);
    // Walking away is free, and the wall is no longer reported.
    v = hero.move_and_slide({-84, 10}, DT);
    EXPECT_FALSE(hero.on_wall());
    EXPECT_LT(hero.global_box().right(), 96.0);
}

TEST(MoveAndSlide, HitsTheCeilingWhileRising) {
    TextLevel level(R"(
        ######
        ......
        ......
        ######)");
    KinematicBody hero(level.world, hero_box(), PLAYER, SOLID);
    hero.set_position({40, 41});
    // One step asks for 33.3 px upwards, so the ceiling is met in the middle of the step and the
    // rest of the motion is dropped.
    Vec2 v = hero.move_and_slide({0, -2000}, DT);
    EXPECT_TRUE(hero.on_ceiling());
    EXPECT_FALSE(hero.on_floor());
    EXPECT_EQ(v.y, 0.0);
    EXPECT_EQ(hero.global_box().top(), 16.0);
}

// Walking over a floor made of separate rectangles never catches on their seams, whatever the
// fractional position.
TEST(MoveAndSlide, WalksAcrossSeamsOfSeparateFloorRectangles) {
    PhysicsWorld world;
    StaticBody floor(world, SOLID);
    // The tops line up at y 100 but the heights cycle through 16, 32 and 48, so neighbours share
    // an edge without forming one even strip.
    for (int i = 0; i < 40; ++i) floor.add_rect({i * 16.0, 100, 16, 16 + (i % 3) * 16.0});
    KinematicBody hero(world, hero_box(), PLAYER, SOLID);
    hero.set_position({8.37, 93});
    Vec2 v;
    fall_until_floor(hero, v);
    // Covers steps from about 0.23 px up to 2.8 px; the fastest run crosses some ten seams in its
    // 60 steps.
    double speeds[] = {84.0, 82.32, 87.36, 170.0, 13.7};
    for (double s : speeds) {
        for (int i = 0; i < 60; ++i) {
            v = {s, v.y + 1264.2 * DT};
            double x0 = hero.position().x;
            v = hero.move_and_slide(v, DT);
            ASSERT_FALSE(hero.on_wall()) << "speed " << s << " at x " << x0;
            ASSERT_TRUE(hero.on_floor());
        }
        // Only x goes back to the start; y is kept, so the next run begins standing on the floor.
        hero.set_position({8.37, hero.position().y});
    }
}

struct OneWayCase {
    const char* name;
    Vec2 start;     // hero position
    Vec2 velocity;  // held for the whole run, no gravity
    int steps;
    bool stopped;
};

class OneWayPlatform : public ::testing::TestWithParam<OneWayCase> {};

// Platform "===" at row 3: its rectangle is (16, 48, 48, 4).
TEST_P(OneWayPlatform, StopsOnlyBodiesComingDownOntoIt) {
    const OneWayCase& c = GetParam();
    TextLevel level(R"(
        .....
        .....
        .....
        .===.
        .....
        .....
        .....)");
    KinematicBody hero(level.world, hero_box(), PLAYER, SOLID | ONE_WAY);
    hero.set_position(c.start);
    // The flags describe the latest move alone, so a contact in the middle of the run has to be
    // remembered here.
    bool any_stop = false;
    for (int i = 0; i < c.steps; ++i) {
        hero.move_and_slide(c.velocity, DT);
        any_stop = any_stop || hero.on_floor() || hero.on_wall() || hero.on_ceiling();
    }
    EXPECT_EQ(any_stop, c.stopped);
    if (c.stopped) {
        EXPECT_EQ(hero.global_box().bottom(), 48.0);
    }
}

// The fast landing covers 50 px a step: the feet go from 27 towards 77, past the whole platform at
// 48 to 52, so checking the end position alone would miss it. The diagonal one needs 10.5 steps to
// come down 21 px, when its right edge is at 18.5, just over the platform's left edge at 16. The
// cases passing sideways start with their feet below the platform's top.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneWayPlatform,
    ::testing::Values(OneWayCase{"LandsFromAbove", {40, 20}, {0, 120}, 60, true},
                      OneWayCase{"LandsFastWithoutTunnelling", {40, 20}, {0, 3000}, 10, true},
                      OneWayCase{"LandsDiagonally", {4, 20}, {60, 120}, 40, true},
                      OneWayCase{"IsJumpedThroughFromBelow", {40, 80}, {0, -200}, 30, false},
                      OneWayCase{"IsPassedFromTheLeft", {4, 55}, {200, 0}, 30, false},
                      OneWayCase{"IsPassedFromTheRight", {76, 50}, {-200, 0}, 30, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OneWayPlatformDrop, FallsThroughWhileTheMaskLacksOneWayAndIsNotCaughtAfter) {
    TextLevel level(R"(
        .....
        .===.
        .....
        .....
        #####)");
    KinematicBody hero(level.world, hero_box(), PLAYER, SOLID | ONE_WAY);
    hero.set_position({40, 9});
    Vec2 v;
    fall_until_floor(hero, v);
    ASSERT_EQ(hero.global_box().bottom(), 16.0);
    // Drop through: the mask loses ONE_WAY until the hero is 6 px below where it started.
    hero.set_mask_bits(ONE_WAY, false);
    double drop_y = hero.position().y;
    v.y = std::max(v.y, 40.0);
    for (int i = 0; i < 60; ++i) {
        v.y = std::min(v.y + 1264.2 * DT, 260.0);
        v = hero.move_and_slide(v, DT);
        // At this point the feet are more than 6 px below the platform's top while the box may
        // still overlap it. Turning the bit back on must not count as landing.
        if (hero.position().y > drop_y + 6) hero.set_mask_bits(ONE_WAY, true);
        // Stopping at the first floor makes the final check tell the two apart: 16 would be the
        // platform, 64 is the rock.
        if (hero.on_floor()) break;
    }
    EXPECT_TRUE(hero.has_mask_bits(ONE_WAY));
    EXPECT_TRUE(hero.on_floor());
    EXPECT_EQ(hero.global_box().bottom(), 64.0);  // on the rock, not back on the platform
}

TEST(MoveAndSlide, FlyerWithSolidMaskPassesOneWayAndPhasingFlyerPassesEverything) {
    TextLevel level(R"(
        ..#..
        .===.
        .....)");
    KinematicBody bat(level.world, standing_box(10, 8), 0, SOLID);
    bat.set_position({20, 8});
    bat.move_and_slide({0, 600}, DT);  // 10 px down through the platform
    EXPECT_FALSE(bat.on_floor());
    EXPECT_EQ(bat.position().y, 18.0);

    KinematicBody ghost(level.world, standing_box(10, 8), 0, 0);
    ghost.set_position({8, 14});
    // The rock fills x 32 to 48 in the top row and the ghost is level with it; a mask of 0 lets it
    // go from 8 to 58 unhindered.
    ghost.move_and_slide({3000, 0}, DT);  // 50 px through the rock column
    EXPECT_FALSE(ghost.on_wall());
    EXPECT_EQ(ghost.position().x, 58.0);
}

TEST(MoveAndSlide, DoesNotTunnelThroughThinWallsAtAnySpeed) {
    PhysicsWorld world;
    StaticBody wall(world, SOLID);
    wall.add_rect({100, 0, 2, 200});
    KinematicBody b(world, standing_box(6, 6), 0, SOLID);
    // The whole distance is asked for in a single step of 1.0, and the gap is 47 px. Even 600000
    // px in one go has to end flush with a wall 2 px thick.
    for (double speed : {60.0, 6000.0, 600000.0}) {
        b.set_position({50, 100});
        b.move_and_slide({speed, 0}, 1.0);
        EXPECT_TRUE(b.on_wall()) << speed;
        EXPECT_EQ(b.global_box().right(), 100.0) << speed;
    }
}

// A body that stood on the floor keeps on_floor when it moves with no vertical speed (a charge
// that ignores gravity), and runs level over a gap instead of sinking into it.
TEST(MoveAndSlide, FloorSnapKeepsTheFloorWithoutVerticalSpeedAndRunsLevelOverGaps) {
    TextLevel level(R"(
        ..........
        ..........
        #####..###)");
    KinematicBody boss(level.world, standing_box(20, 24), 0, SOLID | ONE_WAY);
    boss.set_position({20, 10});
    Vec2 v;
    fall_until_floor(boss, v, 600, 620, 280);
    ASSERT_EQ(boss.position().y, 32.0);
    int floor_steps = 0, air_steps = 0;
    for (int i = 0; i < 60; ++i) {
        // The returned velocity is ignored, so each step has a vertical speed of exactly 0. The
        // gap runs from x 80 to 112 and the boss is 20 wide, so it is clear of both edges while
        // its centre is between 90 and 102, about 7 steps.
        boss.move_and_slide({100, 0}, DT);
        EXPECT_EQ(boss.position().y, 32.0);
        (boss.on_floor() ? floor_steps : air_steps) += 1;
    }
    EXPECT_GT(floor_steps, 0);
    EXPECT_GT(air_steps, 0);  // over the gap it is not on the floor
    // The counterpart: with no snap distance, the same kind of level move loses the floor at once.
    // The downward step before it is needed to have a floor to lose.
    boss.floor_snap = 0.0;
    boss.set_position({20, 32});
    boss.move_and_slide({0, 100}, DT);
    ASSERT_TRUE(boss.on_floor());
    boss.move_and_slide({10, 0}, DT);
    EXPECT_FALSE(boss.on_floor());
}

TEST(MoveAndSlide, ABodyTeleportedIntoRockCanLeaveItAndDepenetrateTakesTheShortestWayOut) {
    TextLevel level(R"(
        ........
        ..###...
        ..###...
        ########)");
    KinematicBody b(level.world, hero_box(), PLAYER, SOLID);
    b.set_position({32, 21});  // overlapping the block (32..80, 16..32) by 4 px on its left
    // Moves 2 px outwards, which leaves 2 px of overlap. A body that starts inside a rectangle is
    // not blocked by it on the way out.
    Vec2 v = b.move_and_slide({-120, 0}, DT);
    EXPECT_FALSE(b.on_wall());
    EXPECT_EQ(b.position().x, 30.0);
    EXPECT_EQ(v.x, -120.0);
    EXPECT_TRUE(b.depenetrate());
    EXPECT_EQ(b.global_box().right(), 32.0);
    // Flush with the block is not overlapping, so there is nothing left to push out and the call
    // reports false.
    EXPECT_FALSE(b.depenetrate());
    // Deep inside, near the top: pushed up onto the block.
    b.set_position({56, 20});
    EXPECT_TRUE(b.depenetrate());
    EXPECT_EQ(b.global_box().bottom(), 16.0);
    EXPECT_EQ(b.position().x, 56.0);
}

TEST(MoveAndCollide, StopsAtTheFirstContactWithoutSliding) {
    TextLevel level(R"(
        ....#
        ....#
        #####)");
    KinematicBody hero(level.world, hero_box(), PLAYER, SOLID);
    hero.set_position({40, 25});
    // Takes a displacement, not a velocity, so no time step is involved. The right edge goes from
    // 44 to the wall at 64: 20 of the 30 px are travelled and 10 are left over.
    Collision c = hero.move_and_collide({30, 0});
    ASSERT_TRUE(c);
    EXPECT_EQ(c.normal, Vec2(-1, 0));
    EXPECT_EQ(hero.global_box().right(), 64.0);
    EXPECT_EQ(c.travel, Vec2(20, 0));
    EXPECT_EQ(c.remainder, Vec2(10, 0));
    EXPECT_EQ(c.collider.object, &level.solid);
    // Diagonal into the wall: stops at the wall, keeps the vertical part made until then.
    hero.set_position({40, 10});
    // The wall is reached after 20 of 40 px, half the motion, so half of the -8 is done as well
    // and y goes from 10 to 6.
    c = hero.move_and_collide({40, -8});
    ASSERT_TRUE(c);
    EXPECT_EQ(hero.global_box().right(), 64.0);
    EXPECT_EQ(hero.position().y, 6.0);
    EXPECT_FALSE(hero.on_wall());  // move_and_collide leaves the slide flags alone
}

// The swordsman's lunge: "a downward test move of 6 px from a point 6 px ahead would touch
// something".
TEST(TestMove, FindsGroundAheadAndLeavesTheBodyWhereItIs) {
    TextLevel level(R"(
        ......
        ......
        ###...)");
    KinematicBody hero(level.world, hero_box(), PLAYER, SOLID | ONE_WAY);
    // The ground ends at x 48 and the box's left edge is 4 px behind its centre. From 45.5 the
    // probe's left edge is at 47.5, still over ground by half a pixel; from 46 it is at 48 and
    // only touches, which does not count.
    struct {
        double x;
        bool ground;
    } cases[] = {{20, true}, {36, true}, {45.5, true}, {46, false}, {60, false}};
    for (auto c : cases) {
        hero.set_position({c.x, 25});
        Vec2 ahead = hero.position() + Vec2(6, 0);
        EXPECT_EQ(hero.test_move_from(ahead, {0, 6}), c.ground) << c.x;
        EXPECT_EQ(hero.position(), Vec2(c.x, 25));
    }
    hero.set_position({20, 20});
    Collision c;
    EXPECT_TRUE(hero.test_move({0, 6}, &c));
    // Travel is how far the move would get: the feet are at 27 and the floor at 32, so 5 of the 6
    // px.
    EXPECT_EQ(c.travel, Vec2(0, 5));
    EXPECT_FALSE(hero.test_move({0, -6}));
}

TEST(Teleport, MovesWithoutCollisionAndTakesAttachedAreasAlong) {
    TextLevel level(R"(
        ...#...
        ...#...
        #######)");
    KinematicBody coin(level.world, standing_box(6, 6), 0, SOLID | ONE_WAY);
    Area touch(level.world, 0, PLAYER);
    touch.add_rect({-5, -5, 10, 10});
    // The offset is kept relative to the body, so with the body at y 32 the area is at 28 and
    // stays 4 px above it through teleports and slides alike.
    coin.attach(touch, {0, -4});
    coin.set_position({10, 32});
    EXPECT_EQ(touch.position(), Vec2(10, 28));
    // The path from x 10 to 100 leads straight through the rock at 48 to 64, which a sliding move
    // would have stopped at.
    coin.translate({90, 0});  // "moves by velocity × frame time without collision"
    EXPECT_EQ(coin.position(), Vec2(100, 32));
    EXPECT_EQ(touch.position(), Vec2(100, 28));
    coin.move_and_slide({0, 60}, DT);
    EXPECT_EQ(touch.position(), coin.position() + Vec2(0, -4));
    coin.detach(touch);
    coin.translate({5, 0});
    // After detaching, the area stays where the last move left it.
    EXPECT_EQ(touch.position(), Vec2(100, 28));
}

TEST(MoveAndSlide, NonFiniteVelocityMovesNothing) {
    TextLevel level("###");
    KinematicBody b(level.world, hero_box(), 0, SOLID);
    b.set_position({10, -7});
    double nan = std::nan("");
    // One bad component cancels the whole move: the finite 10 px/s in the other axis must not be
    // applied either.
    b.move_and_slide({nan, 10}, DT);
    b.move_and_slide({10, std::numeric_limits<double>::infinity()}, DT);
    b.move_and_collide({nan, 0});
    EXPECT_EQ(b.position(), Vec2(10, -7));
}

TEST(MoveAndSlide, WorksWithoutAWorldAndAfterTheWorldIsGone) {
    // With no world there is nothing to hit, so the move is plain velocity times time.
    KinematicBody free_body(hero_box(), 0, SOLID);
    free_body.move_and_slide({60, 60}, 1.0);
    EXPECT_EQ(free_body.position(), Vec2(60, 60));
    auto world = std::make_unique<PhysicsWorld>();
    KinematicBody b(*world, hero_box(), 0, SOLID);
    Area a(*world, 0, 0);
    b.attach(a);
    EXPECT_EQ(world->object_count(), 2);
    // Destroying the world first must leave its objects usable: they drop their link and their id
    // becomes 0, while the attached area still follows the body.
    world.reset();
    EXPECT_EQ(b.world(), nullptr);
    EXPECT_EQ(b.id(), 0u);
    b.move_and_slide({1, 0}, 1.0);
    EXPECT_EQ(a.position(), b.position());
}

// With agility 2 a running ground jump clears a step two tiles high, and without the
// jump the hero stands against its face.
TEST(MoveAndSlide, ARunningJumpClearsATwoTileStep) {
    TextLevel level(R"(
        ..........
        ..........
        .......###
        .......###
        ##########)");
    // Gravity is weaker going up than coming down. The take-off speed gives a height of about v*v
    // / (2 * rise) = 48 px, enough for the step's 32 px.
    const double run = 82.32, take_off = -267.38, rise = 742.72, fall = 1188.35;
    for (bool jump : {true, false}) {
        KinematicBody hero(level.world, hero_box(), PLAYER, SOLID | ONE_WAY);
        hero.set_position({40, 57});
        Vec2 v;
        bool jumped = false;
        for (int i = 0; i < 80; ++i) {  // the step ends at x 160
            // Set again on each step because contact with the step's face takes it away.
            v.x = run;
            // Jumps once, from the ground, when the right edge is at least at 84, some 28 px
            // before the face at x 112.
            if (jump && !jumped && hero.on_floor() && hero.position().x >= 80) {
                v.y = take_off;
                jumped = true;
            }
            v.y = std::min(v.y + (v.y > 0 ? fall : rise) * DT, 260.0);
            v = hero.move_and_slide(v, DT);
        }
        if (jump) {
            EXPECT_EQ(hero.global_box().bottom(), 32.0);
            EXPECT_GT(hero.position().x, 120.0);
            EXPECT_TRUE(hero.on_floor());
        } else {
            EXPECT_EQ(hero.global_box().right(), 112.0);
            EXPECT_TRUE(hero.on_wall());
            EXPECT_TRUE(hero.on_floor());
        }
    }
}

// Hit-stop runs physics at 5 %: many tiny steps end where a few normal ones do.
TEST(MoveAndSlide, TinyTimeStepsLandOnTheSameFloor) {
    TextLevel level(R"(
        ....
        ....
        ####)");
    KinematicBody a(level.world, hero_box(), PLAYER, SOLID), b(level.world, hero_box(), PLAYER, SOLID);
    a.set_position({20, 3});
    b.set_position({40, 3});
    for (int i = 0; i < 60; ++i) a.move_and_slide({0, 120}, DT);
    // 1200 steps at a twentieth of the time cover the same second as the 60 above, at 0.1 px a
    // step instead of 2. Both ask for 120 px with the floor 22 px below, so each run goes on long
    // after landing and would show drift.
    for (int i = 0; i < 1200; ++i) b.move_and_slide({0, 120}, DT * 0.05);
    EXPECT_EQ(a.position().y, 25.0);
    EXPECT_EQ(b.position().y, 25.0);
    EXPECT_TRUE(b.on_floor());
}
