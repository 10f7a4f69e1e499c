// The physics world under the load of a generated dungeon: monsters moving and probing each
// fixed step, the hero's strikes, sight rays, and building a level's static bodies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Rng.hpp"
#include "engine/physics/Physics.hpp"

namespace {

// Drives the physics world directly, without the game's actors. make_layout writes a grid of text,
// Level turns it into merged static shapes and a list of standing places, and Dungeon puts
// monsters and a hero on those places. Dungeon::step makes the moves and queries of one fixed
// step, and the benchmarks time that step, single queries, or the building of a Level. Fixed seeds
// give the same dungeon in every run, so results can be compared.
constexpr uint32_t SOLID = 1, ONE_WAY = 2, PLAYER = 4, ENEMY = 8, HAZARD = 32;
constexpr double TILE = 16.0, DT = 1.0 / 60.0;
constexpr int COLS = 160, ROWS = 64;

// A dungeon-sized grid of text: rooms eight rows high, floors with gaps, platforms, pillars and
// pools of liquid, the way the generator lays them out.
std::vector<std::string> make_layout(uint64_t seed) {
    Rng rng(seed);
    std::vector<std::string> rows(ROWS, std::string(COLS, '.'));
    for (int y = 0; y < ROWS; ++y) rows[y][0] = rows[y][COLS - 1] = '#';
    for (int x = 0; x < COLS; ++x) rows[0][x] = rows[ROWS - 1][x] = '#';
    for (int floor = 8; floor < ROWS - 1; floor += 8)
        for (int x = 1; x < COLS - 1; ++x) {
            bool gap = rng.chance(0.06);
            rows[floor][x] = gap ? '.' : '#';
            if (!gap && rng.chance(0.05)) rows[floor - 1][x] = 'x';
        }
    for (int i = 0; i < 140; ++i) {
        int y = 2 + 8 * rng.range_int(0, ROWS / 8 - 1) + rng.range_int(1, 3);
        int x = rng.range_int(2, COLS - 8);
        int len = rng.range_int(2, 6);
        for (int k = 0; k < len && y < ROWS - 1; ++k) rows[y][x + k] = '=';
    }
    for (int i = 0; i < 90; ++i) {
        int x = rng.range_int(2, COLS - 3), base = 8 * rng.range_int(1, ROWS / 8 - 1);
        // The height is drawn again at each test, so tall pillars are rarer than short ones. They
        // are written last and may replace platforms or pools.
        for (int k = 1; k <= rng.range_int(1, 3); ++k) rows[base - k][x] = '#';
    }
    return rows;
}

// The level builder's collision: runs merged horizontally, equal runs stacked merged vertically.
struct Level {
    // Declared first so that it is destroyed last, after the bodies that joined it.
    PhysicsWorld world;
    StaticBody solid{SOLID};
    StaticBody one_way{ONE_WAY};
    Area hazard{HAZARD, 0};
    std::vector<Vec2> floor_spots;

    // Scans each row for runs of equal cells. A rock run with the same left edge and width as the
    // one right above it makes that rectangle taller instead of adding another, so a lone pillar
    // three cells high becomes one 16 x 48 shape.
    explicit Level(const std::vector<std::string>& rows) {
        struct Open {
            double left, width;
            int index;
        };
        std::vector<Rect2> solids;
        std::vector<Open> open;
        for (int y = 0; y < ROWS; ++y) {
            int x = 0;
            while (x < COLS) {
                char c = rows[y][x];
                if (c != '#' && c != '=' && c != 'x') {
                    // An empty cell over rock is a standing place, stored as the middle of the
                    // rock's top edge: cell (3, 7) gives (56, 128).
                    if (y + 1 < ROWS && rows[y + 1][x] == '#' && c == '.')
                        floor_spots.push_back({x * TILE + 8, (y + 1) * TILE});
                    ++x;
                    continue;
                }
                int end = x;
                while (end < COLS && rows[y][end] == c) ++end;
                Rect2 r(x * TILE, y * TILE, (end - x) * TILE, TILE);
                if (c == '#') {
                    // Comparing doubles exactly is fine here, as the edges are whole multiples of
                    // 16.
                    auto it = std::find_if(open.begin(), open.end(),
                                           [&](const Open& o) { return o.left == r.x && o.width == r.w; });
                    // Equal runs must also touch. A side wall over rows 1 to 7 ends at 128; if row
                    // 8 joins it to a floor, the wall on row 9 starts at 144 and needs a new
                    // rectangle.
                    if (it != open.end() && solids[static_cast<size_t>(it->index)].bottom() == r.y) {
                        solids[static_cast<size_t>(it->index)].h += TILE;
                    } else {
                        if (it != open.end()) open.erase(it);
                        open.push_back({r.x, r.w, static_cast<int>(solids.size())});
                        solids.push_back(r);
                    }
                }
                // Only the top 4 units of the cell are solid for a platform.
                if (c == '=') one_way.add_rect({r.x, r.y, r.w, 4}, true);
                // The pool is narrower than its cells by 1 on each side and fills the lower 7
                // units, so a run of three cells gives a box 46 wide.
                if (c == 'x') hazard.add_rect({r.x + 1, r.y + 9, r.w - 2, 7});
                x = end;
            }
        }
        // Rock is added only after the scan, because a rectangle can still grow until the last
        // row.
        for (const Rect2& r : solids) solid.add_rect(r);
        solid.join(world);
        one_way.join(world);
        hazard.join(world);
    }
};

// The body has no layer of its own, so monsters do not block one another; queries on ENEMY find
// the hurtbox, which is attached to the body. Both keep a raw pointer to the Monster as owner, so
// it must stay at one address, which is why Dungeon holds it by unique_ptr.
struct Monster {
    KinematicBody body;
    Area hurtbox;
    Vec2 v;
    double speed;
    int drop = 0;
    Monster(PhysicsWorld& w, Vec2 at, double s)
        : body(w, {-6, -16, 12, 16}, 0, SOLID | ONE_WAY), hurtbox(w, ENEMY, PLAYER), speed(s) {
        hurtbox.add_rect({-6, -16, 12, 16});
        body.set_owner(this);
        hurtbox.set_owner(this);
        body.attach(hurtbox);
        body.set_position(at);
    }
};

struct Dungeon {
    // Level comes before the monsters and the hero, since they are built in its world and must be
    // destroyed before it.
    Level level;
    std::vector<std::unique_ptr<Monster>> monsters;
    KinematicBody hero;
    std::vector<QueryHit> hits;

    explicit Dungeon(int count)
        : level(make_layout(1234)), hero(level.world, {-4, -7, 8, 14}, PLAYER, SOLID | ONE_WAY) {
        Rng rng(42);
        for (int i = 0; i < count; ++i) {
            Vec2 at = level.floor_spots[rng.below(static_cast<uint32_t>(level.floor_spots.size()))];
            monsters.push_back(std::make_unique<Monster>(level.world, at, rng.chance(0.5) ? 40.0 : -40.0));
        }
        // The hero's box reaches 7 below its position, unlike a monster's, which ends at the feet,
        // hence the lift of 7.
        hero.set_position(level.floor_spots[level.floor_spots.size() / 2] + Vec2(0, -7));
        hits.reserve(64);
        for (int i = 0; i < 120; ++i) step(i);  // settle and grow every buffer
    }

    // What each monster asks of the physics in one fixed step, and the hero's strike.
    void step(int frame) {
        PhysicsWorld& w = level.world;
        for (size_t i = 0; i < monsters.size(); ++i) {
            Monster& m = *monsters[i];
            // Gravity adds about 10.3 per step, so a fall from rest reaches the cap of 280 on the
            // 28th step.
            m.v.y = std::min(m.v.y + 620 * DT, 280.0);
            m.v.x = m.speed;
            m.v = m.body.move_and_slide(m.v, DT);
            // Counts down after the move, so a drop of 18 means 18 moves, or 0.3 seconds, without
            // platforms.
            if (m.drop > 0 && --m.drop == 0) m.body.set_mask_bits(ONE_WAY, true);
            Vec2 o = m.body.position();
            double dir = m.speed > 0 ? 1.0 : -1.0;
            double px = o.x + dir * 8;
            // Looks for footing 8 ahead, from 2 above the feet to 6 below. It uses the body's
            // current mask, so platforms do not count while the monster drops through them.
            bool ground = w.ray_cast({px, o.y - 2}, {px, o.y + 6},
                                     QueryFilter::bodies_on(m.body.mask() & (SOLID | ONE_WAY)).from_inside());
            bool liquid = w.overlaps_rect({o.x + dir * 12 - 4, o.y - 6, 8, 20}, QueryFilter::areas_on(HAZARD));
            // Missing ground and liquid count only on the floor; otherwise a falling monster would
            // turn around at every step.
            if (m.body.on_wall() || (m.body.on_floor() && (!ground || liquid))) m.speed = -m.speed;
            // Adding the index spreads the sight rays over the steps: each monster casts one every
            // 7 steps, about 143 per step for 1,000 monsters.
            if ((frame + static_cast<int>(i)) % 7 == 0)
                benchmark::DoNotOptimize(w.ray_cast(o + Vec2(0, -11), hero.position() + Vec2(0, -4),
                                                    QueryFilter::bodies_on(SOLID)));
            if ((frame + static_cast<int>(i)) % 97 == 0 && m.body.on_floor()) {
                m.body.set_mask_bits(ONE_WAY, false);
                m.drop = 18;
            }
            m.hurtbox.overlapping_bodies(hits);
        }
        // A constant downward speed keeps the hero on the floor without tracking his velocity.
        hero.move_and_slide({0, 200}, DT);
        Vec2 p = hero.position();
        w.intersect_rect({p.x, p.y - 12, 34, 24}, QueryFilter::areas_on(ENEMY).limit(16), hits);
        w.overlaps_rect({p.x - 4, p.y - 7, 8, 14}, QueryFilter::areas_on(HAZARD));
    }
};

void BM_DungeonStep(benchmark::State& state) {
    Dungeon d(static_cast<int>(state.range(0)));
    // Carries on from the 120 warm-up steps, numbered 0 to 119, so the staggered work keeps its
    // rhythm.
    int frame = 120;
    for (auto _ : state) d.step(frame++);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["static_rects"] = d.level.solid.shape_count() + d.level.one_way.shape_count();
}
BENCHMARK(BM_DungeonStep)->Arg(30)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SightRay(benchmark::State& state) {
    Dungeon d(0);
    Rng rng(3);
    std::vector<std::pair<Vec2, Vec2>> rays;
    // The rays are prepared outside the timed loop. There are 256 of them so that the mask 255 can
    // wrap the index.
    for (int i = 0; i < 256; ++i) {
        Vec2 a = d.level.floor_spots[rng.below(static_cast<uint32_t>(d.level.floor_spots.size()))] + Vec2(0, -11);
        rays.push_back({a, a + Vec2(rng.range_real(-112, 112), rng.range_real(-24, 24))});
    }
    size_t i = 0;
    for (auto _ : state) {
        auto& r = rays[i++ & 255];
        benchmark::DoNotOptimize(d.level.world.ray_cast(r.first, r.second, QueryFilter::bodies_on(SOLID)));
    }
}
BENCHMARK(BM_SightRay);

void BM_StrikeAmongMonsters(benchmark::State& state) {
    Dungeon d(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        // The circle is centred on a monster's feet, so it always touches at least that hurtbox.
        // The modulo needs a count above zero.
        Vec2 p = d.monsters[i++ % d.monsters.size()]->body.position();
        d.level.world.intersect_circle(p, 20, QueryFilter::areas_on(ENEMY).limit(16), d.hits);
        benchmark::DoNotOptimize(d.hits.data());
    }
}
BENCHMARK(BM_StrikeAmongMonsters)->Arg(100)->Arg(1000);

void BM_BuildLevelCollision(benchmark::State& state) {
    std::vector<std::string> rows = make_layout(1234);
    for (auto _ : state) {
        // Includes destroying the Level, but not writing the text.
        Level level(rows);
        benchmark::DoNotOptimize(level.solid.shape_count());
    }
}
BENCHMARK(BM_BuildLevelCollision)->Unit(benchmark::kMicrosecond);

}  // namespace
