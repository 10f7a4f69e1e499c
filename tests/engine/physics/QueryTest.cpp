/*
 * Asks a physics world which bodies and areas lie at a point or under a rectangle or circle, and
 * checks the answers. A test lets objects join a world and passes a filter that picks kinds and
 * layers; matches land in the caller's vector, or come back as a plain yes or no. The area tests
 * ask from the other side, where an area uses its own mask to find what overlaps it. Ids grow as
 * objects join, and the expected lists rely on that order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TextLevel.hpp"

using namespace test_layers;

namespace {
// A stand-in for a monster: a body on no layer and a hurtbox area on ENEMY watching PLAYER.
struct Monster {
    int number;
    KinematicBody body;
    Area hurtbox;
    Monster(PhysicsWorld& w, int n, Vec2 at) : number(n), body(w, standing_box(12, 16), 0, SOLID | ONE_WAY),
                                               hurtbox(w, ENEMY, PLAYER) {
        hurtbox.add_rect(standing_box(12, 16));
        // Both objects keep this raw pointer as their owner, so a Monster must stay at the address
        // where it was built; the tests hold it by pointer or as a local.
        body.set_owner(this, n);
        hurtbox.set_owner(this, n);
        // Attached before the body is placed, so that set_position carries the hurtbox along.
        body.attach(hurtbox);
        body.set_position(at);
    }
};
}  // namespace

// The hero's strike: hurt areas overlapping a rectangle, at most 16, each giving its monster.
TEST(Query, RectAgainstHurtAreasGivesTheOwnersInJoiningOrderUpToTheLimit) {
    PhysicsWorld world;
    std::vector<std::unique_ptr<Monster>> monsters;
    // Monster 0 stands at x 138 and monster 19 at x 100, against the order of joining, so a result
    // sorted by position would begin with 19.
    for (int i = 0; i < 20; ++i)
        monsters.push_back(std::make_unique<Monster>(world, i, Vec2(100 + (19 - i) * 2.0, 50)));
    KinematicBody hero(world, hero_box(), PLAYER, SOLID);
    hero.set_position({90, 43});
    std::vector<QueryHit> hits;
    // All 20 hurtboxes qualify, lying between x 94 and 144 and y 34 and 50; the limit alone cuts
    // the answer to the first 16.
    int n = world.intersect_rect({80, 30, 80, 20}, QueryFilter::areas_on(ENEMY).limit(16), hits);
    ASSERT_EQ(n, 16);
    ASSERT_EQ(hits.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(hits[i].owner_as<Monster>(), monsters[i].get());
        EXPECT_EQ(hits[i].user_id, i);
        EXPECT_EQ(hits[i].kind, PhysicsKind::AREA);
        EXPECT_EQ(hits[i].object, &monsters[i]->hurtbox);
    }
    // Without a limit: all 20; bodies are not areas, and the monster bodies are on no layer.
    EXPECT_EQ(world.intersect_rect({80, 30, 80, 20}, QueryFilter::areas_on(ENEMY), hits), 20);
    // A layer of 0 shares no bit with any mask, even a full one. The hero, at x 86 to 94, is the
    // one body left.
    EXPECT_EQ(world.intersect_rect({80, 30, 80, 20}, QueryFilter::bodies_on(0xFFFFFFFF), hits), 1);
    EXPECT_EQ(hits[0].object, &hero);
}

// Liquid probes ask hazard areas only, not bodies; the hero's hazard check asks an 8 × 14 box.
TEST(Query, AreasOnlyQueriesIgnoreBodiesOnTheSameLayer) {
    TextLevel level(R"(
        ......
        .xxx..
        ######)");
    StaticBody hazard_body(level.world, HAZARD);
    hazard_body.add_rect({64, 16, 16, 16});
    QueryFilter areas = QueryFilter::areas_on(HAZARD);
    EXPECT_TRUE(level.world.overlaps_rect({20, 20, 8, 14}, areas));
    // The hazard area ends at x 63, so this box from x 66 meets just the body. The next check asks
    // bodies with the same box and hits: the kind decides, not the layer.
    EXPECT_FALSE(level.world.overlaps_rect({66, 20, 8, 8}, areas));
    EXPECT_TRUE(level.world.overlaps_rect({66, 20, 8, 8}, QueryFilter::bodies_on(HAZARD)));
    EXPECT_FALSE(level.world.overlaps_rect({20, 20, 8, 4}, areas));  // above the lower 7 px
    QueryHit first;
    ASSERT_TRUE(level.world.overlaps_rect({20, 28, 8, 14}, areas.with_bodies(), &first));
    EXPECT_EQ(first.object, &level.hazard);  // joined before hazard_body
}

struct EdgeCase {
    const char* name;
    int shape;  // 0 point, 1 rect, 2 circle
    Vec2 p;
    double a, b;  // rect size, or the circle's radius in a
    bool hit;
};

class QueryEdges : public ::testing::TestWithParam<EdgeCase> {};

// Rectangle (10, 10, 20, 10). Touching never overlaps; a point on the left or top edge is inside.
TEST_P(QueryEdges, TouchingDoesNotCount) {
    const EdgeCase& c = GetParam();
    PhysicsWorld world;
    StaticBody box(world, SOLID);
    box.add_rect({10, 10, 20, 10});
    QueryFilter f = QueryFilter::bodies_on(SOLID);
    std::vector<QueryHit> hits;
    int n = 0;
    if (c.shape == 0) n = world.intersect_point(c.p, f, hits);
    if (c.shape == 1) n = world.intersect_rect({c.p.x, c.p.y, c.a, c.b}, f, hits);
    if (c.shape == 2) n = world.intersect_circle(c.p, c.a, f, hits);
    EXPECT_EQ(n == 1, c.hit);
    bool any = c.shape == 0 ? world.overlaps_point(c.p, f)
             : c.shape == 1 ? world.overlaps_rect({c.p.x, c.p.y, c.a, c.b}, f)
                            : world.overlaps_circle(c.p, c.a, f);
    EXPECT_EQ(any, c.hit);
}

// The rows sit close to either side of an edge. The corner (10, 10) is √8, about 2.83, from the
// centre (8, 8), so radius 2.9 reaches it and 2.8 does not. A rectangle of zero size must lie
// strictly inside: x 12 does, x 10 does not, though a point there would count. The last argument
// names each test after its row, so the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueryEdges,
    ::testing::Values(EdgeCase{"PointTopLeftCorner", 0, {10, 10}, 0, 0, true},
                      EdgeCase{"PointInside", 0, {20, 15}, 0, 0, true},
                      EdgeCase{"PointOnRightEdge", 0, {30, 15}, 0, 0, false},
                      EdgeCase{"PointOnBottomEdge", 0, {20, 20}, 0, 0, false},
                      EdgeCase{"RectTouchingLeft", 1, {0, 10}, 10, 10, false},
                      EdgeCase{"RectOverlappingByATinyBit", 1, {0, 10}, 10.001, 10, true},
                      EdgeCase{"RectTouchingBottom", 1, {10, 20}, 5, 5, false},
                      EdgeCase{"RectInside", 1, {12, 12}, 1, 1, true},
                      EdgeCase{"RectOfZeroSizeInsideActsAsAPoint", 1, {12, 12}, 0, 0, true},
                      EdgeCase{"RectOfZeroSizeOnTheLeftEdge", 1, {10, 12}, 0, 0, false},
                      EdgeCase{"CircleTouchingTop", 2, {20, 7}, 3, 0, false},
                      EdgeCase{"CircleReachingIntoTop", 2, {20, 7}, 3.01, 0, true},
                      EdgeCase{"CircleNearCorner", 2, {8, 8}, 2.9, 0, true},
                      EdgeCase{"CircleShortOfCorner", 2, {8, 8}, 2.8, 0, false},
                      EdgeCase{"CircleCentreInside", 2, {20, 15}, 0.5, 0, true},
                      EdgeCase{"CircleZeroRadius", 2, {20, 15}, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The hero's on_one_way: three points 8 px below its position.
TEST(Query, PointsFindTheOneWayPlatformUnderTheFeet) {
    TextLevel level(R"(
        ......
        .==...
        ######)");
    // The hero's box ends 7 px below its position, so the points lie 1 px under its feet. At y 9
    // they fall on y 17, within the platform's 16 to 20.
    auto on_one_way = [&](Vec2 hero) {
        for (double dx : {-3.0, 0.0, 3.0})
            if (level.world.overlaps_point(hero + Vec2(dx, 8), QueryFilter::bodies_on(ONE_WAY))) return true;
        return false;
    };
    EXPECT_TRUE(on_one_way({30, 9}));
    EXPECT_TRUE(on_one_way({50, 9}));   // the left point is still over it
    EXPECT_FALSE(on_one_way({51, 9}));  // x 48 is past its right edge
    EXPECT_FALSE(on_one_way({30, 41}));  // on the rock below
}

TEST(Query, AnObjectWithManyRectanglesIsReportedOnceWithItsFirstMatchingRectangle) {
    PhysicsWorld world;
    Area ladders(world, LADDER, 0);
    for (int i = 0; i < 5; ++i) ladders.add_rect({i * 20.0, 0, 10, 50});
    std::vector<QueryHit> hits;
    ASSERT_EQ(world.intersect_rect({25, 10, 40, 10}, QueryFilter::areas_on(LADDER), hits), 1);
    EXPECT_EQ(hits[0].shape, 1);
    ASSERT_EQ(world.intersect_circle({75, 25}, 30, QueryFilter::areas_on(LADDER), hits), 1);
    // The circle spans x 45 to 105 and meets rectangles 2, 3 and 4. Number 2 is reported although
    // the other two are nearer the centre: the order of adding decides, not the distance.
    EXPECT_EQ(hits[0].shape, 2);
}

TEST(Query, ExcludedDisabledAndRelayeredObjectsAreFilteredAtOnce) {
    PhysicsWorld world;
    std::vector<std::unique_ptr<Area>> areas;
    for (int i = 0; i < 4; ++i) {
        areas.push_back(std::make_unique<Area>(world, ENEMY, 0));
        areas.back()->add_rect({0, 0, 10, 10});
    }
    std::vector<QueryHit> hits;
    // Gives the ids in the order the query returned them, unsorted, so the comparisons below check
    // the order too.
    auto ids = [&](QueryFilter f) {
        world.intersect_point({5, 5}, f, hits);
        std::vector<uint32_t> out;
        for (auto& h : hits) out.push_back(h.id);
        return out;
    };
    // Copied now, because the last area is destroyed further down and its id is still compared
    // after that.
    uint32_t a = areas[0]->id(), b = areas[1]->id(), c = areas[2]->id(), d = areas[3]->id();
    EXPECT_EQ(ids(QueryFilter::areas_on(ENEMY)), (std::vector<uint32_t>{a, b, c, d}));
    EXPECT_EQ(ids(QueryFilter::areas_on(ENEMY).excluding(*areas[1]).excluding(d)), (std::vector<uint32_t>{a, c}));
    areas[0]->set_enabled(false);
    areas[2]->set_layer(HAZARD);
    EXPECT_EQ(ids(QueryFilter::areas_on(ENEMY)), (std::vector<uint32_t>{b, d}));
    EXPECT_EQ(ids(QueryFilter::areas_on(HAZARD)), (std::vector<uint32_t>{c}));
    // Enabling again keeps the old id, so this area returns to the front of the list.
    areas[0]->set_enabled(true);
    areas[3].reset();  // destroyed: gone from every query
    EXPECT_EQ(ids(QueryFilter::areas_on(ENEMY)), (std::vector<uint32_t>{a, b}));
    areas[1]->leave();
    EXPECT_EQ(ids(QueryFilter::areas_on(ENEMY)), (std::vector<uint32_t>{a}));
    areas[1]->join(world);  // back with a new, later id
    EXPECT_GT(areas[1]->id(), d);
    EXPECT_EQ(ids(QueryFilter::areas_on(ENEMY)), (std::vector<uint32_t>{a, areas[1]->id()}));
}

// A monster's hurtbox answers "every body overlapping": the hero, not other monsters' bodies
// (no layer), not other hurtboxes (areas), not itself.
TEST(AreaOverlap, HurtboxFindsTheHeroBodyOnlyAndFollowsItsMonster) {
    TextLevel level(R"(
        ..........
        ..........
        ##########)");
    Monster m1(level.world, 1, {40, 32}), m2(level.world, 2, {44, 32});
    KinematicBody hero(level.world, hero_box(), PLAYER, SOLID | ONE_WAY);
    hero.set_owner(&hero, 99);
    hero.set_position({100, 25});
    std::vector<QueryHit> hits;
    EXPECT_EQ(m1.hurtbox.overlapping_bodies(hits), 0);
    EXPECT_FALSE(m1.hurtbox.has_overlapping_bodies());
    // The monster walks to the hero; its hurtbox goes along.
    for (int i = 0; i < 120 && !m1.hurtbox.has_overlapping_bodies(); ++i) m1.body.move_and_slide({60, 30}, 1.0 / 60);
    // A step moves about 1 px, and the gap from the hurtbox's right edge at x 46 to the hero's
    // left edge at x 96 is 50 px, so the loop meets the hero well before its 120 steps run out.
    ASSERT_EQ(m1.hurtbox.overlapping_bodies(hits), 1);
    EXPECT_EQ(hits[0].object, &hero);
    EXPECT_EQ(hits[0].user_id, 99);
    EXPECT_TRUE(m1.hurtbox.overlaps(hero));
    EXPECT_FALSE(m2.hurtbox.overlaps(hero));
    EXPECT_FALSE(m1.hurtbox.overlaps(m1.body));  // on no layer
    // Areas watching areas.
    Area watcher(level.world, 0, ENEMY);
    watcher.add_rect({30, 10, 30, 30});
    // The first monster has walked out of this box, which ends at x 60, so one hurtbox is left in
    // it.
    ASSERT_EQ(watcher.overlapping_areas(hits), 1);
    EXPECT_EQ(hits[0].object, &m2.hurtbox);
    EXPECT_EQ(watcher.overlapping_bodies(hits), 0);
    // A mask change at run time.
    watcher.set_mask(PLAYER | SOLID);
    // The box reaches down to y 40 and the floor begins at y 32. The hero's layer is watched too,
    // but it stands too far right.
    ASSERT_EQ(watcher.overlapping_bodies(hits), 1);
    EXPECT_EQ(hits[0].object, &level.solid);
    watcher.set_mask(0);
    EXPECT_EQ(watcher.overlapping_areas(hits), 0);
}

// The door, the merchant and pickups: "the living hero overlaps the area".
TEST(AreaOverlap, DoorSeesTheHeroWhileItStandsInIt) {
    PhysicsWorld world;
    Area door(world, 0, PLAYER);
    door.add_rect({-7, -28, 14, 28});
    door.set_position({200, 100});
    KinematicBody hero(world, hero_box(), PLAYER, SOLID);
    // The door spans x 193 to 207 and the hero reaches 4 px to each side. At 189 its right edge is
    // exactly 193, which is touching and does not count; at 189.5 it is 193.5 and does. On the far
    // side 211 and 210.5 mirror this.
    struct {
        double x;
        bool in;
    } cases[] = {{180, false}, {189, false}, {189.5, true}, {200, true}, {210.5, true}, {211, false}};
    for (auto c : cases) {
        hero.set_position({c.x, 93});
        EXPECT_EQ(door.overlaps(hero), c.in) << c.x;
        EXPECT_EQ(door.has_overlapping_bodies(), c.in) << c.x;
    }
    hero.set_layer(0);
    hero.set_position({200, 93});
    EXPECT_FALSE(door.overlaps(hero));
}

TEST(Query, FindsObjectsFarOutsideAndShapesSpanningManyCells) {
    PhysicsWorld world;
    StaticBody huge(world, SOLID);
    huge.add_rect({-50000, 1000, 100000, 32});  // far more cells than a proxy is linked into
    KinematicBody lost(world, hero_box(), PLAYER, SOLID);
    lost.set_position({1e7, -3e6});
    std::vector<QueryHit> hits;
    // The point lies 1 px inside the right end, so the rectangle must be found along its whole
    // length.
    EXPECT_EQ(world.intersect_point({49999, 1010}, QueryFilter::bodies_on(SOLID), hits), 1);
    EXPECT_EQ(world.intersect_point({1e7, -3e6}, QueryFilter::bodies_on(PLAYER), hits), 1);
    EXPECT_EQ(world.intersect_rect({-1e9, -1e9, 2e9, 2e9}, QueryFilter::bodies_on(~0u), hits), 2);
    RayHit r;
    ASSERT_TRUE(world.ray_cast({40000, 0}, {40000, 2000}, QueryFilter::bodies_on(SOLID), &r));
    EXPECT_EQ(r.point, Vec2(40000, 1000));
}

TEST(Query, OutputBuffersAreReplacedAndKeepTheirCapacity) {
    PhysicsWorld world;
    Area a(world, ENEMY, 0);
    a.add_rect({0, 0, 10, 10});
    // Begins with 40 leftover entries: a query must replace them and not append, yet keep the
    // memory so that a buffer can be reused without allocating again.
    std::vector<QueryHit> hits(40);
    EXPECT_EQ(world.intersect_point({5, 5}, QueryFilter::areas_on(ENEMY), hits), 1);
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_GE(hits.capacity(), 40u);
    EXPECT_EQ(world.intersect_point({50, 5}, QueryFilter::areas_on(ENEMY), hits), 0);
    EXPECT_TRUE(hits.empty());
}
