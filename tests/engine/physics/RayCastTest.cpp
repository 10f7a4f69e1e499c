#include <gtest/gtest.h>

#include <cmath>

#include "TextLevel.hpp"

using namespace test_layers;

// Rock on rows 3 and below, a one-way platform at row 1 (16, 16, 32, 4), a pillar at column 5.
static const char* LEVEL = R"(
    ..........
    .==..#....
    .....#....
    ##########)";

TEST(RayCast, HitsTheNearestFaceExactlyWithItsNormal) {
    TextLevel level(LEVEL);
    RayHit hit;
    // The gargoyle settling: 480 px straight down.
    ASSERT_TRUE(level.world.ray_cast({120, 5}, {120, 485}, QueryFilter::bodies_on(SOLID | ONE_WAY), &hit));
    EXPECT_EQ(hit.point, Vec2(120, 48));
    EXPECT_EQ(hit.normal, Vec2(0, -1));
    EXPECT_DOUBLE_EQ(hit.fraction, 43.0 / 480.0);
    EXPECT_EQ(hit.collider.object, &level.solid);
    EXPECT_FALSE(hit.from_inside);
    // Sideways into the pillar, from both sides.
    ASSERT_TRUE(level.world.ray_cast({8, 30}, {150, 30}, QueryFilter::bodies_on(SOLID), &hit));
    EXPECT_EQ(hit.point, Vec2(80, 30));
    EXPECT_EQ(hit.normal, Vec2(-1, 0));
    ASSERT_TRUE(level.world.ray_cast({150, 30}, {8, 30}, QueryFilter::bodies_on(SOLID), &hit));
    EXPECT_EQ(hit.point, Vec2(96, 30));
    EXPECT_EQ(hit.normal, Vec2(1, 0));
    // Upward into the platform's underside when the mask has ONE_WAY: rays see one-way shapes.
    ASSERT_TRUE(level.world.ray_cast({30, 40}, {30, 0}, QueryFilter::bodies_on(ONE_WAY), &hit));
    EXPECT_EQ(hit.point, Vec2(30, 20));
    EXPECT_EQ(hit.normal, Vec2(0, 1));
}

TEST(RayCast, SightAndShotsAgainstSolidOnlyPassOneWayPlatforms) {
    TextLevel level(LEVEL);
    EXPECT_FALSE(level.world.ray_cast({30, 0}, {30, 40}, QueryFilter::bodies_on(SOLID)));
    EXPECT_TRUE(level.world.ray_cast({30, 0}, {30, 40}, QueryFilter::bodies_on(SOLID | ONE_WAY)));
    // Diagonal sight line across the platform and above the pillar.
    EXPECT_FALSE(level.world.ray_cast({20, 30}, {100, 0}, QueryFilter::bodies_on(SOLID)));
    EXPECT_TRUE(level.world.ray_cast({20, 30}, {100, 0}, QueryFilter::bodies_on(ONE_WAY)));
    EXPECT_TRUE(level.world.ray_cast({10, 40}, {150, 25}, QueryFilter::bodies_on(SOLID)));
}

struct GroundProbeCase {
    const char* name;
    Vec2 feet;
    uint32_t mask;
    bool from_inside;
    bool hit;
};

class GroundProbe : public ::testing::TestWithParam<GroundProbeCase> {};

// The monster's ground probe: from (x, y − 2) to (x, y + 6) against its own mask restricted to
// SOLID and ONE_WAY, where a ray starting inside a shape counts as a hit.
TEST_P(GroundProbe, SeesGroundBelowTheProbePoint) {
    const GroundProbeCase& c = GetParam();
    TextLevel level(LEVEL);
    QueryFilter f = QueryFilter::bodies_on(c.mask).from_inside(c.from_inside);
    RayHit hit;
    EXPECT_EQ(level.world.ray_cast(c.feet + Vec2(0, -2), c.feet + Vec2(0, 6), f, &hit), c.hit);
    if (c.hit && hit.from_inside) {
        EXPECT_EQ(hit.fraction, 0.0);
        EXPECT_EQ(hit.normal, Vec2(0, 0));
        EXPECT_EQ(hit.point, c.feet + Vec2(0, -2));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroundProbe,
    ::testing::Values(GroundProbeCase{"OnRock", {120, 48}, SOLID | ONE_WAY, true, true},
                      GroundProbeCase{"OnPlatform", {30, 16}, SOLID | ONE_WAY, true, true},
                      GroundProbeCase{"PlatformWhileDropping", {30, 16}, SOLID, true, false},
                      GroundProbeCase{"OverAGap", {120, 30}, SOLID | ONE_WAY, true, false},
                      GroundProbeCase{"InsideTheRockCounts", {120, 52}, SOLID, true, true},
                      GroundProbeCase{"InsideTheRockIgnoredByDefault", {120, 52}, SOLID, false, false},
                      GroundProbeCase{"OnTheLeftEdgeOfTheRock", {0, 48}, SOLID, false, true},
                      GroundProbeCase{"PastTheRightEdgeOfTheRock", {160, 48}, SOLID, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RayCast, ARayStartingInsideStillFindsNothingElseWhenInsideIsIgnored) {
    PhysicsWorld world;
    StaticBody a(world, SOLID), b(world, SOLID);
    a.add_rect({0, 0, 50, 50});
    b.add_rect({60, 0, 10, 50});
    RayHit hit;
    ASSERT_TRUE(world.ray_cast({25, 25}, {100, 25}, QueryFilter::bodies_on(SOLID), &hit));
    EXPECT_EQ(hit.collider.object, &b);  // leaves a unnoticed and meets b
    EXPECT_EQ(hit.point, Vec2(60, 25));
    ASSERT_TRUE(world.ray_cast({25, 25}, {100, 25}, QueryFilter::bodies_on(SOLID).from_inside(), &hit));
    EXPECT_EQ(hit.collider.object, &a);
    EXPECT_TRUE(hit.from_inside);
}

TEST(RayCast, TiesGoToTheLowestIdAndExcludedObjectsAreSkipped) {
    PhysicsWorld world;
    Area first(world, ENEMY, 0), second(world, ENEMY, 0);
    KinematicBody body(world, {0, 0, 10, 10}, PLAYER, 0);
    second.add_rect({50, 0, 10, 10});
    first.add_rect({50, 0, 10, 10});
    body.set_position({50, 0});
    RayHit hit;
    QueryFilter areas = QueryFilter::areas_on(ENEMY);
    ASSERT_TRUE(world.ray_cast({0, 5}, {100, 5}, areas, &hit));
    EXPECT_EQ(hit.collider.object, &first);
    ASSERT_TRUE(world.ray_cast({0, 5}, {100, 5}, QueryFilter::areas_on(ENEMY).excluding(first), &hit));
    EXPECT_EQ(hit.collider.object, &second);
    // Bodies and areas at once; the body is on PLAYER.
    QueryFilter all = QueryFilter::bodies_on(ENEMY | PLAYER).with_areas();
    ASSERT_TRUE(world.ray_cast({0, 5}, {100, 5}, all, &hit));
    EXPECT_EQ(hit.collider.object, &first);
    ASSERT_TRUE(world.ray_cast({0, 5}, {100, 5}, QueryFilter::bodies_on(ENEMY | PLAYER), &hit));
    EXPECT_EQ(hit.collider.object, &body);
    EXPECT_EQ(hit.collider.kind, PhysicsKind::KINEMATIC);
}

TEST(RayCast, DegenerateRaysHitOnlyFromInside) {
    PhysicsWorld world;
    StaticBody a(world, SOLID);
    a.add_rect({0, 0, 10, 10});
    EXPECT_FALSE(world.ray_cast({5, 5}, {5, 5}, QueryFilter::bodies_on(SOLID)));
    EXPECT_TRUE(world.ray_cast({5, 5}, {5, 5}, QueryFilter::bodies_on(SOLID).from_inside()));
    EXPECT_FALSE(world.ray_cast({20, 5}, {20, 5}, QueryFilter::bodies_on(SOLID).from_inside()));
    // Grazing along a face does not hit; ending exactly on a face does.
    EXPECT_FALSE(world.ray_cast({-5, 10}, {20, 10}, QueryFilter::bodies_on(SOLID)));
    EXPECT_FALSE(world.ray_cast({-5, 5}, {5, -5}, QueryFilter::bodies_on(SOLID)));  // through a corner
    RayHit hit;
    ASSERT_TRUE(world.ray_cast({-5, 5}, {0, 5}, QueryFilter::bodies_on(SOLID), &hit));
    EXPECT_EQ(hit.fraction, 1.0);
    EXPECT_FALSE(world.ray_cast({-5, 5}, {-0.001, 5}, QueryFilter::bodies_on(SOLID)));
    EXPECT_FALSE(world.ray_cast({std::nan(""), 5}, {20, 5}, QueryFilter::bodies_on(SOLID).from_inside()));
}

// A probe exactly on the seam of two floor rectangles side by side still finds the floor.
TEST(RayCast, AVerticalRayOnTheSeamOfTwoRectanglesHitsOneOfThem) {
    PhysicsWorld world;
    StaticBody left(world, SOLID), right(world, SOLID);
    left.add_rect({0, 48, 80, 16});
    right.add_rect({80, 48, 80, 16});
    RayHit hit;
    ASSERT_TRUE(world.ray_cast({80, 46}, {80, 54}, QueryFilter::bodies_on(SOLID), &hit));
    EXPECT_EQ(hit.collider.object, &right);
    EXPECT_EQ(hit.point, Vec2(80, 48));
    // Horizontally along the seam of two stacked rectangles the same holds.
    StaticBody top(world, ENEMY), bottom(world, ENEMY);
    top.add_rect({200, 0, 16, 16});
    bottom.add_rect({200, 16, 16, 16});
    ASSERT_TRUE(world.ray_cast({190, 16}, {230, 16}, QueryFilter::bodies_on(ENEMY), &hit));
    EXPECT_EQ(hit.collider.object, &bottom);
    EXPECT_EQ(hit.point, Vec2(200, 16));
}
