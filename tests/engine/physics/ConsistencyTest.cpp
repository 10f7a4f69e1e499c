/*
 * Checks properties of the physics world as a whole instead of single collisions. Seeded random
 * worlds are queried and compared with a plain scan, then run again with other cell sizes. A room
 * full of walkers is stepped to show that a run can be repeated and that it settles into
 * allocating no memory. Most results are folded into one 64-bit digest made from the raw bits of
 * the doubles, so equal digests stand for equality to the last bit and not within a tolerance. The
 * random draws are part of the setup: adding or moving one changes everything drawn after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "TextLevel.hpp"
#include "engine/core/Hash.hpp"
#include "engine/core/Rng.hpp"

using namespace test_layers;

// Every allocation of this test program is counted, so the steady state can be shown to allocate
// nothing. (GCC takes the malloc inside operator new for a mismatch with free once inlined.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// Not synchronised, so a test that compares two readings needs to be the only thread allocating in
// between.
static long g_allocations = 0;
// A request for 0 bytes must still yield a non-null pointer, while malloc(0) may return null,
// hence the 1.
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator above comes from malloc, so both forms of delete have to give it back
// with free. The sized form is replaced too, since compilers may call it instead.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Works on the bit pattern, so even 0.0 and -0.0 give different digests.
uint64_t mix(uint64_t h, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return hash_combine(h, bits);
}

// A random world of static bodies, areas and kinematic bodies, with the same objects for any
// cell size.
struct RandomWorld {
    // Declared before objects and therefore destroyed after them: the objects go while their world
    // still exists.
    PhysicsWorld world;
    std::vector<std::unique_ptr<PhysicsObject>> objects;

    // The cell size reaches the world alone and no random draw depends on it, which is what makes
    // worlds of the same seed comparable.
    RandomWorld(uint64_t seed, double cell) : world(cell) {
        Rng rng(seed);
        for (int i = 0; i < 120; ++i) {
            uint32_t layer = 1u << rng.range_int(0, 5);
            int kind = rng.range_int(0, 2);
            // A kinematic body has a single box, so it gets one shape; the other kinds may get
            // several.
            int shapes = kind == 1 ? 1 : rng.range_int(1, 4);
            std::unique_ptr<PhysicsObject> o;
            if (kind == 0) o = std::make_unique<StaticBody>(layer);
            if (kind == 1) o = std::make_unique<KinematicBody>(Rect2(0, 0, 1, 1), layer, 0);
            if (kind == 2) o = std::make_unique<Area>(layer, 0);
            for (int s = 0; s < shapes; ++s) {
                // Fractional corners keep edges off the cell borders, and about one shape in four
                // is 100 or more wide, so that it spans several cells of 64.
                Rect2 r(rng.range_int(-20, 600) + rng.randf(), rng.range_int(-20, 400) + rng.randf(),
                        rng.range_int(0, 3) == 0 ? rng.range_int(100, 900) : rng.range_int(1, 40),
                        rng.range_int(1, 40) + rng.randf());
                if (kind == 0) static_cast<StaticBody*>(o.get())->add_rect(r, rng.chance(0.2));
                if (kind == 1) static_cast<KinematicBody*>(o.get())->set_box(r);
                if (kind == 2) static_cast<Area*>(o.get())->add_rect(r);
            }
            o->set_owner(o.get(), i);
            if (rng.chance(0.1)) o->set_enabled(false);
            o->join(world);
            objects.push_back(std::move(o));
        }
    }
};

// Clamps the centre into the rectangle to get its nearest point, then compares squared distances.
// Touching does not count: a circle at (0, 0) with radius 5 misses a rectangle whose nearest
// corner is (3, 4), as 25 < 25 is false.
bool circle_meets(Vec2 c, double r, const Rect2& b) {
    double nx = std::min(std::max(c.x, b.x), b.right()), ny = std::min(std::max(c.y, b.y), b.bottom());
    return (c.x - nx) * (c.x - nx) + (c.y - ny) * (c.y - ny) < r * r;
}

}  // namespace

// The grid is only a way to find candidates: every query gives what a scan of every object gives.
TEST(Consistency, QueriesMatchAScanOfEveryObject) {
    RandomWorld rw(7, 64.0);
    Rng rng(99);
    std::vector<QueryHit> hits;
    for (int q = 0; q < 3000; ++q) {
        QueryFilter f;
        f.mask = rng.next_u32() & 63u;
        f.bodies = rng.chance(0.7);
        f.areas = rng.chance(0.6);
        // 0 means no limit, as the trimming of expected below shows.
        f.max_results = rng.chance(0.3) ? rng.range_int(1, 5) : 0;
        // 120 is the number of objects RandomWorld creates; the two must change together.
        if (rng.chance(0.3)) f.excluding(rw.objects[rng.below(120)]->id());
        // 0 is a point, 1 a rectangle and 2 a circle, both in the scan's test and in the calls to
        // the world.
        int shape = rng.range_int(0, 2);
        Vec2 p(rng.range_real(-50, 700), rng.range_real(-50, 500));
        Rect2 rect(p.x, p.y, rng.range_real(0, 120), rng.range_real(0, 120));
        double radius = rng.range_real(0, 60);
        auto meets = [&](const Rect2& b) {
            return shape == 0 ? b.has_point(p) : shape == 1 ? b.intersects(rect) : circle_meets(p, radius, b);
        };
        std::vector<std::pair<uint32_t, int>> expected;
        std::vector<PhysicsObject*> sorted;
        for (auto& o : rw.objects) sorted.push_back(o.get());
        // Order is part of what is checked: hits must come in ascending id, with one entry per
        // object that names its first matching shape.
        std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->id() < b->id(); });
        for (PhysicsObject* o : sorted) {
            bool is_area = o->kind() == PhysicsKind::AREA;
            if (!o->enabled() || !(o->layer() & f.mask) || f.excludes(o->id())) continue;
            if (is_area ? !f.areas : !f.bodies) continue;
            for (int s = 0; s < o->shape_count(); ++s)
                if (meets(o->global_rect(s))) {
                    expected.push_back({o->id(), s});
                    break;
                }
        }
        // Cut after sorting, so a limit of 3 on 7 matches keeps the three lowest ids. A world that
        // stopped at the first 3 found in grid order would fail here.
        if (f.max_results > 0 && expected.size() > static_cast<size_t>(f.max_results))
            expected.resize(static_cast<size_t>(f.max_results));
        if (shape == 0) rw.world.intersect_point(p, f, hits);
        if (shape == 1) rw.world.intersect_rect(rect, f, hits);
        if (shape == 2) rw.world.intersect_circle(p, radius, f, hits);
        std::vector<std::pair<uint32_t, int>> got;
        for (auto& h : hits) got.push_back({h.id, h.shape});
        ASSERT_EQ(got, expected) << "query " << q;
        // The yes-or-no form has to report the same object that leads the full list, not just some
        // match.
        QueryHit first;
        bool any = shape == 0 ? rw.world.overlaps_point(p, f, &first)
                 : shape == 1 ? rw.world.overlaps_rect(rect, f, &first)
                              : rw.world.overlaps_circle(p, radius, f, &first);
        ASSERT_EQ(any, !expected.empty()) << "query " << q;
        if (any) {
            ASSERT_EQ(first.id, expected[0].first);
        }
    }
}

// Cell size changes nothing but speed: rays, sweeps and queries give the same bits.
TEST(Consistency, ResultsDoNotDependOnTheCellSize) {
    uint64_t reference = 0;
    // 8 splits most shapes over many cells, while 5000 is larger than the whole scene, so there
    // the grid hardly narrows anything down. The 8 must stay first, since its digest is the
    // reference for the others.
    for (double cell : {8.0, 64.0, 5000.0}) {
        RandomWorld rw(11, cell);
        KinematicBody mover(rw.world, hero_box(), PLAYER, 0x3F);
        // Created anew for each cell size, so that all of them see the same 2000 rounds.
        Rng rng(5);
        uint64_t h = 0;
        std::vector<QueryHit> hits;
        for (int q = 0; q < 2000; ++q) {
            Vec2 a(rng.range_real(-50, 700), rng.range_real(-50, 500));
            Vec2 b = a + Vec2(rng.range_real(-300, 300), rng.range_real(-300, 300));
            QueryFilter f = QueryFilter::bodies_on(rng.next_u32() & 63u).with_areas(rng.chance(0.5));
            f.hit_from_inside = rng.chance(0.5);
            RayHit hit;
            if (rw.world.ray_cast(a, b, f, &hit)) {
                h = hash_combine(h, hit.collider.id);
                h = mix(mix(mix(h, hit.point.x), hit.point.y), hit.fraction);
            }
            mover.set_position(a);
            // With a time step of 1.0 the velocity is the displacement, so the body sweeps the
            // same segment a to b that the ray took.
            Vec2 v = mover.move_and_slide(b - a, 1.0);
            h = mix(mix(mix(mix(h, mover.position().x), mover.position().y), v.x), v.y);
            Collision c;
            if (mover.test_move(a - b, &c)) h = mix(mix(hash_combine(h, c.collider.id), c.travel.x), c.travel.y);
            rw.world.intersect_circle(a, 80, f, hits);
            for (auto& x : hits) h = hash_combine(h, x.id);
        }
        if (cell == 8.0)
            reference = h;
        else
            EXPECT_EQ(h, reference) << "cell " << cell;
    }
}

namespace {

const char* ROOM = R"(
    ##############################
    #............................#
    #............................#
    #......====.......====.......#
    #............................#
    #...........xxxx.............#
    ##############################)";

// The body is on no layer and looks for SOLID and ONE_WAY, so walkers pass through each other. The
// hurtbox is what others find, on ENEMY, and it looks for PLAYER. It is attached before the body
// is placed so that it moves along to the start position.
struct Walker {
    KinematicBody body;
    Area hurtbox;
    Vec2 v;
    Walker(PhysicsWorld& w, Vec2 at, double speed)
        : body(w, standing_box(12, 16), 0, SOLID | ONE_WAY), hurtbox(w, ENEMY, PLAYER), v(speed, 0) {
        hurtbox.add_rect(standing_box(12, 16));
        body.attach(hurtbox);
        body.set_position(at);
    }
};

// One fixed step of a room of walkers: the moves, probes and queries the monsters and the hero
// make each step. Returns a digest of everything.
uint64_t step(TextLevel& level, std::vector<std::unique_ptr<Walker>>& walkers, KinematicBody& hero,
              std::vector<QueryHit>& hits, uint64_t h) {
    const double dt = 1.0 / 60.0;
    for (auto& w : walkers) {
        w->v.y = std::min(w->v.y + 620 * dt, 280.0);
        // Kept aside because the slide takes away the horizontal speed at a wall; the saved value
        // is turned round there and put back.
        double speed = w->v.x;
        Vec2 v = w->body.move_and_slide(w->v, dt);
        w->v.y = v.y;
        if (w->body.on_wall()) speed = -speed;
        w->v.x = speed;
        Vec2 o = w->body.position();
        // The box is 12 wide, so 8 from its centre is 2 px beyond the leading edge.
        double x = o.x + (speed > 0 ? 8 : -8);
        bool ground = level.world.ray_cast({x, o.y - 2}, {x, o.y + 6},
                                           QueryFilter::bodies_on(SOLID | ONE_WAY).from_inside());
        bool liquid = level.world.overlaps_rect({x - 4, o.y - 6, 8, 20}, QueryFilter::areas_on(HAZARD));
        w->hurtbox.overlapping_bodies(hits);
        // Bit 0 is ground, bit 1 liquid and the rest the number of bodies touched: ground, no
        // liquid and one body give 5.
        h = hash_combine(h, (ground ? 1u : 0u) | (liquid ? 2u : 0u) | (hits.size() << 2));
        h = mix(mix(h, o.x), o.y);
    }
    hero.move_and_slide({0, 100}, dt);
    Vec2 p = hero.position();
    level.world.intersect_rect({p.x, p.y - 10, 40, 20}, QueryFilter::areas_on(ENEMY).limit(16), hits);
    h = hash_combine(h, hits.size());
    level.world.intersect_circle(p, 60, QueryFilter::areas_on(ENEMY).limit(16), hits);
    h = hash_combine(h, hits.size());
    return h;
}

// Runs the warmup steps first and reads the counter after them, so building the level and growing
// the buffers stay out of the reported number. The digest covers both phases.
uint64_t run_room(int steps, long* allocations_after_warmup, int warmup = 0) {
    TextLevel level(ROOM);
    std::vector<std::unique_ptr<Walker>> walkers;
    // Starts run from x 24 to 454.7, inside the room's walls at 16 and 464, with neighbours
    // heading opposite ways.
    for (int i = 0; i < 60; ++i)
        walkers.push_back(std::make_unique<Walker>(level.world, Vec2(24 + i * 7.3, 96), i % 2 ? 50.0 : -50.0));
    KinematicBody hero(level.world, hero_box(), PLAYER, SOLID | ONE_WAY);
    hero.set_position({200, 89});
    std::vector<QueryHit> hits;
    hits.reserve(64);
    uint64_t h = 0;
    for (int i = 0; i < warmup; ++i) h = step(level, walkers, hero, hits, h);
    long before = g_allocations;
    for (int i = 0; i < steps; ++i) h = step(level, walkers, hero, hits, h);
    if (allocations_after_warmup) *allocations_after_warmup = g_allocations - before;
    return h;
}

}  // namespace

TEST(Consistency, TheSameStepsGiveTheSameBits) {
    // Each run builds its own room, so state left over from the first would show up as a different
    // digest in the second.
    EXPECT_EQ(run_room(600, nullptr), run_room(600, nullptr));
}

// Walkers pace a closed room at one speed, so after one round trip nothing new happens: the
// grid's cells and the query buffers have all the room they need.
TEST(Consistency, SteadyStateAllocatesNothing) {
    // The room is 28 tiles of 16 px inside: 896 px there and back at 50 px/s is 17.92 s, or 1075
    // steps, and 60 more for margin give 1135. Warming up for two such trips and measuring a third
    // covers every place a walker gets to.
    const int round_trip = static_cast<int>(2 * 28 * 16 / 50.0 * 60) + 60;
    // Starts at -1 so that a count that was never written can't pass for zero.
    long allocations = -1;
    run_room(round_trip, &allocations, 2 * round_trip);
    EXPECT_EQ(allocations, 0);
    long before = g_allocations;
    auto counted = std::make_unique<int>(1);  // the counter does see allocations
    EXPECT_GT(g_allocations, before);
}
