/*
 * Answers overlap, ray and sweep queries over rectangles kept in three grids, one per kind of
 * object. Most queries go through _visit, which skips grids with nothing on the wanted layers, and
 * then put each candidate through an exact test; winners are chosen by distance, id and shape
 * number, not by the order the grid yields. Queries that return lists run _begin, then _gather
 * once or more, then _finish. They share _scratch and the stamps on the objects, so one must not
 * start inside another.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/PhysicsObject.hpp"

// Results must not depend on whether the compiler fuses a multiply and an add.
#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif

namespace {

// SpatialHash takes the bucket count as a power of two: 12 bits make 1 << 12 = 4096 buckets per
// grid.
constexpr int BUCKET_BITS = 12;
constexpr double INF = std::numeric_limits<double>::infinity();
// Contacts within this many pixels count as touching, so rounding never glues a body to a seam.
constexpr double EPS = 1e-6;

// Sizes come out non-negative whichever way the segment runs: (5, 2) to (1, 8) gives x 1, y 2, w
// 4, h 6.
Rect2 segment_bounds(Vec2 a, Vec2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}


// Clamping the centre to the rectangle gives the nearest point, at distance 0 when the centre is
// inside. The test is strict: with r2 = 25 and a nearest point 5 away, 25 < 25 fails, so touching
// is no overlap. std::clamp needs w and h that are not negative.
bool circle_meets(Vec2 c, double r2, const Rect2& r) {
    double nx = std::clamp(c.x, r.x, r.x + r.w);
    double ny = std::clamp(c.y, r.y, r.y + r.h);
    double dx = c.x - nx, dy = c.y - ny;
    return dx * dx + dy * dy < r2;
}

// Slab test of a ray against a rectangle that does not hold its start. On an axis the ray does
// not move along, the rectangle holds [left, right): a ray along the seam of two rectangles hits
// exactly one of them.
bool ray_meets(Vec2 o, Vec2 d, const Rect2& r, double& t_out, int& axis_out) {
    // tmin is the latest entry and tmax the earliest exit over both axes. From (0, 0) by (10, 5)
    // against x 4..6, y 0..4, x gives 0.4..0.6 and y gives 0..0.8, so the ray enters at 0.4 on
    // axis 0.
    double tmin = -INF, tmax = INF;
    int axis = -1;
    const double lo[2] = {r.x, r.y};
    const double hi[2] = {r.x + r.w, r.y + r.h};
    const double oo[2] = {o.x, o.y};
    const double dd[2] = {d.x, d.y};
    for (int a = 0; a < 2; ++a) {
        if (dd[a] == 0.0) {
            if (!(lo[a] <= oo[a] && oo[a] < hi[a])) return false;
            continue;
        }
        double t1 = (lo[a] - oo[a]) / dd[a];
        double t2 = (hi[a] - oo[a]) / dd[a];
        // A ray going toward smaller coordinates crosses the high face first, which reverses the
        // two times.
        if (t1 > t2) std::swap(t1, t2);
        // Strict, so a ray entering exactly through a corner keeps axis 0.
        if (t1 > tmin) {
            tmin = t1;
            axis = a;
        }
        tmax = std::min(tmax, t2);
    }
    // No axis means a ray of zero length. An entry equal to the exit only grazes a corner, a
    // negative one lies behind the start, and one at exactly 1 still counts.
    if (axis < 0 || !(tmin < tmax) || tmin < 0.0 || tmin > 1.0) return false;
    t_out = tmin;
    axis_out = axis;
    return true;
}

// When a box r moving by d first meets the shape s: t in [0, 1] and the axis it meets on.
// A box that already overlaps s on every axis it moves along is inside it and is not stopped.
bool sweep_meets(const Rect2& r, Vec2 d, const Rect2& s, double& t_out, int& axis_out) {
    double tmin = -INF, tmax = INF;
    int axis = -1;
    const double rlo[2] = {r.x, r.y}, rhi[2] = {r.x + r.w, r.y + r.h};
    const double slo[2] = {s.x, s.y}, shi[2] = {s.x + s.w, s.y + s.h};
    const double dd[2] = {d.x, d.y};
    for (int a = 0; a < 2; ++a) {
        if (dd[a] == 0.0) {
            // On an axis without motion the overlap must be deeper than EPS. A box sliding along a
            // floor it merely touches is therefore not stopped by that floor.
            if (!(rlo[a] < shi[a] - EPS && slo[a] < rhi[a] - EPS)) return false;
            continue;
        }
        // gap is the way to first contact and far the way until the box has passed, both measured
        // along the motion. A box at 0..10 moving by 20 toward a shape at 15..25 has gap 5 and far
        // 25, so t runs from 0.25 to 1.25.
        double gap, far;
        if (dd[a] > 0.0) {
            gap = slo[a] - rhi[a];
            far = shi[a] - rlo[a];
        } else {
            gap = rlo[a] - shi[a];
            far = rhi[a] - slo[a];
        }
        // A box sunk in by rounding still counts as touching. Without this its entry time would be
        // negative, and a box pressing on a floor would be taken as inside it and pass through.
        if (gap < 0.0 && gap >= -EPS) gap = 0.0;
        double ad = std::fabs(dd[a]);
        double te = gap / ad, tx = far / ad;
        if (te > tmin) {
            tmin = te;
            axis = a;
        }
        tmax = std::min(tmax, tx);
    }
    if (axis < 0 || tmin < 0.0 || !(tmin < tmax) || tmin > 1.0) return false;
    t_out = tmin;
    axis_out = axis;
    return true;
}

// Compares t exactly, then id, then shape, so equal distances have one winner in whatever order
// candidates arrive.
bool before(double t, uint32_t id, int shape, double bt, uint32_t bid, int bshape) {
    if (t != bt) return t < bt;
    if (id != bid) return id < bid;
    return shape < bshape;
}

// The owner and user id are read from the object at query time, so set_owner needs no grid update.
// The proxy must be live, since SpatialHash::remove clears its object pointer.
QueryHit hit_of(const SpatialHash::Proxy& p) {
    QueryHit h;
    h.object = p.object;
    h.id = p.id;
    h.shape = p.shape;
    h.kind = p.kind;
    h.layer = p.layer;
    h.owner = p.object->owner();
    h.user_id = p.object->user_id();
    return h;
}

}  // namespace

// The grids are indexed by the numeric value of PhysicsKind. They share one cell size, and
// ray_cast relies on that when it takes grid 0's size for all three.
PhysicsWorld::PhysicsWorld(double cell_size)
    : _grids{{cell_size, BUCKET_BITS}, {cell_size, BUCKET_BITS}, {cell_size, BUCKET_BITS}} {
    _scratch.reserve(64);
}

// Proxy numbers are just reset, not removed one by one, because the grids go away with the world.
// An object that outlives it keeps no stale pointer, slot or proxy number.
PhysicsWorld::~PhysicsWorld() {
    for (PhysicsObject* o : _objects) {
        o->_world = nullptr;
        o->_id = 0;
        o->_slot = -1;
        for (auto& s : o->_shapes) s.proxy = -1;
    }
}

// The id must be set before the loop, since _add_proxy copies it into each proxy. Ids grow with
// every join, so sorting by id gives joining order.
void PhysicsWorld::_add(PhysicsObject& o) {
    o._world = this;
    o._id = _next_id++;
    o._slot = static_cast<int>(_objects.size());
    _objects.push_back(&o);
    _count_layer(o._kind, o._layer, +1);
    for (int i = 0; i < static_cast<int>(o._shapes.size()); ++i) _add_proxy(o, i);
}

// Proxies and layer counts go first, while the object's kind and layer still match what _add
// recorded.
void PhysicsWorld::_remove(PhysicsObject& o) {
    for (int i = 0; i < static_cast<int>(o._shapes.size()); ++i) _remove_proxy(o, i);
    _count_layer(o._kind, o._layer, -1);
    // The last object fills the gap: removing A from [A, B, C] leaves [C, B] with C in slot 0.
    // Removal takes constant time, but _objects is not in id order. If o is itself the last, these
    // writes change nothing.
    PhysicsObject* last = _objects.back();
    _objects[static_cast<size_t>(o._slot)] = last;
    last->_slot = o._slot;
    _objects.pop_back();
    o._world = nullptr;
    o._id = 0;
    o._slot = -1;
}

// The proxy holds copies of the rectangle, layer and flags, so later changes to the object must be
// passed on by _update_proxies or _refresh_flags.
void PhysicsWorld::_add_proxy(PhysicsObject& o, int shape) {
    auto& s = o._shapes[static_cast<size_t>(shape)];
    s.proxy = _grid_for(o._kind).insert(o.global_rect(shape), &o, o._id, shape, o._kind, o._layer, s.one_way,
                                        o._enabled);
}

// A proxy of -1 means the shape is in no grid, so a repeated call does nothing.
void PhysicsWorld::_remove_proxy(PhysicsObject& o, int shape) {
    auto& s = o._shapes[static_cast<size_t>(shape)];
    if (s.proxy >= 0) _grid_for(o._kind).remove(s.proxy);
    s.proxy = -1;
}

// Reads the rectangles from the object, so it must run after the position has changed, and each
// shape must already have its proxy.
void PhysicsWorld::_update_proxies(PhysicsObject& o) {
    SpatialHash& grid = _grid_for(o._kind);
    for (int i = 0; i < static_cast<int>(o._shapes.size()); ++i)
        grid.move(o._shapes[static_cast<size_t>(i)].proxy, o.global_rect(i));
}

// Leaves the layer counts alone: a change of layer also needs _count_layer, with -1 for the old
// layer and +1 for the new.
void PhysicsWorld::_refresh_flags(PhysicsObject& o) {
    SpatialHash& grid = _grid_for(o._kind);
    for (auto& s : o._shapes) grid.set_filter(s.proxy, o._layer, o._enabled, s.one_way);
}

// Counts objects, not shapes, for each layer bit: layer 0b101 changes bits 0 and 2. The value
// taken off must equal the one added, or _present would report wrong layers and queries would skip
// a grid.
void PhysicsWorld::_count_layer(PhysicsKind kind, uint32_t layer, int delta) {
    int k = static_cast<int>(kind);
    for (int b = 0; b < 32; ++b)
        if (layer & (1u << b)) _layer_counts[k][b] += delta;
    _present_dirty = true;
}

uint32_t PhysicsWorld::_present(PhysicsKind kind) const {
    if (_present_dirty) {
        // One dirty flag covers the three kinds, so all of them are rebuilt before it is cleared.
        for (int k = 0; k < 3; ++k) {
            uint32_t m = 0;
            for (int b = 0; b < 32; ++b)
                if (_layer_counts[k][b] > 0) m |= 1u << b;
            _present_cache[k] = m;
        }
        _present_dirty = false;
    }
    return _present_cache[static_cast<int>(kind)];
}

// Kinds come in a fixed order, static, kinematic, area, which is not id order; callers must
// compare ids themselves. A mask of 0 visits nothing.
template <typename F>
void PhysicsWorld::_visit(const Rect2& region, const QueryFilter& filter, F&& f) const {
    const uint32_t mask = filter.mask;
    const bool want_static = filter.bodies && (_present(PhysicsKind::STATIC) & mask);
    const bool want_kinematic = filter.bodies && (_present(PhysicsKind::KINEMATIC) & mask);
    const bool want_area = filter.areas && (_present(PhysicsKind::AREA) & mask);
    auto pass = [&](const SpatialHash::Proxy& p) {
        if (filter.exclude_count > 0 && filter.excludes(p.id)) return;
        f(p);
    };
    if (want_static) _grids[0].query(region, mask, pass);
    if (want_kinematic) _grids[1].query(region, mask, pass);
    if (want_area) _grids[2].query(region, mask, pass);
}

// Taking a new stamp outdates the marks of earlier queries at once, without a walk over the
// objects.
uint32_t PhysicsWorld::_begin() const {
    _scratch.clear();
    // When the counter wraps to 0, old marks could equal a coming stamp and lead _gather to a
    // stale _query_index, so they are cleared and numbering restarts at 1.
    if (++_object_stamp == 0) {
        for (PhysicsObject* o : _objects) o->_query_stamp = 0;
        _object_stamp = 1;
    }
    return _object_stamp;
}

// The stamp tells whether an object already has an entry in _scratch, and _query_index tells
// where. Calls with the same stamp add to one result, but none may follow _finish, whose sort
// moves the entries.
template <typename Test>
void PhysicsWorld::_gather(const Rect2& region, const QueryFilter& filter, uint32_t stamp, Test&& test) const {
    _visit(region, filter, [&](const SpatialHash::Proxy& p) {
        if (!test(p)) return;
        PhysicsObject* o = p.object;
        if (o->_query_stamp != stamp) {
            o->_query_stamp = stamp;
            o->_query_index = static_cast<int>(_scratch.size());
            _scratch.push_back(hit_of(p));
        } else if (p.shape < _scratch[static_cast<size_t>(o->_query_index)].shape) {
            _scratch[static_cast<size_t>(o->_query_index)].shape = p.shape;
        }
    });
}

// The cut comes after the sort, so the limit keeps the lowest ids but does not shorten the search:
// ids 9, 3, 7 with a limit of 2 give 3, 7. A limit of zero or less keeps everything.
int PhysicsWorld::_finish(const QueryFilter& filter, std::vector<QueryHit>& out) const {
    std::sort(_scratch.begin(), _scratch.end(), [](const QueryHit& a, const QueryHit& b) { return a.id < b.id; });
    size_t n = _scratch.size();
    if (filter.max_results > 0 && n > static_cast<size_t>(filter.max_results))
        n = static_cast<size_t>(filter.max_results);
    out.assign(_scratch.begin(), _scratch.begin() + static_cast<std::ptrdiff_t>(n));
    return static_cast<int>(n);
}

// A match does not end the visit, because a later candidate may have a lower id. Without a match,
// first is left as it was.
template <typename Test>
bool PhysicsWorld::_first(const Rect2& region, const QueryFilter& filter, Test&& test, QueryHit* first) const {
    const SpatialHash::Proxy* best = nullptr;
    _visit(region, filter, [&](const SpatialHash::Proxy& p) {
        if (!test(p)) return;
        if (!best || p.id < best->id || (p.id == best->id && p.shape < best->shape)) best = &p;
    });
    if (best && first) *first = hit_of(*best);
    return best != nullptr;
}

int PhysicsWorld::intersect_point(Vec2 point, const QueryFilter& filter, std::vector<QueryHit>& out) const {
    uint32_t stamp = _begin();
    // A region of no size is enough to look up the cell; has_point then settles the edges.
    _gather(Rect2(point.x, point.y, 0.0, 0.0), filter, stamp,
            [&](const SpatialHash::Proxy& p) { return p.aabb.has_point(point); });
    return _finish(filter, out);
}

int PhysicsWorld::intersect_rect(const Rect2& rect, const QueryFilter& filter, std::vector<QueryHit>& out) const {
    uint32_t stamp = _begin();
    _gather(rect, filter, stamp, [&](const SpatialHash::Proxy& p) { return p.aabb.intersects(rect); });
    return _finish(filter, out);
}

int PhysicsWorld::intersect_circle(Vec2 c, double radius, const QueryFilter& filter,
                                   std::vector<QueryHit>& out) const {
    uint32_t stamp = _begin();
    // A radius that is zero, negative or NaN matches nothing, yet _finish still runs so that out
    // is emptied.
    if (radius > 0.0) {
        double r2 = radius * radius;
        _gather(Rect2(c.x - radius, c.y - radius, 2 * radius, 2 * radius), filter, stamp,
                [&](const SpatialHash::Proxy& p) { return circle_meets(c, r2, p.aabb); });
    }
    return _finish(filter, out);
}

bool PhysicsWorld::overlaps_point(Vec2 point, const QueryFilter& filter, QueryHit* first) const {
    auto test = [&](const SpatialHash::Proxy& p) { return p.aabb.has_point(point); };
    return _first(Rect2(point.x, point.y, 0.0, 0.0), filter, test, first);
}

bool PhysicsWorld::overlaps_rect(const Rect2& rect, const QueryFilter& filter, QueryHit* first) const {
    return _first(rect, filter, [&](const SpatialHash::Proxy& p) { return p.aabb.intersects(rect); }, first);
}

bool PhysicsWorld::overlaps_circle(Vec2 c, double radius, const QueryFilter& filter, QueryHit* first) const {
    // Written as a negation so that a NaN radius is refused too.
    if (!(radius > 0.0)) return false;
    double r2 = radius * radius;
    return _first(Rect2(c.x - radius, c.y - radius, 2 * radius, 2 * radius), filter,
                  [&](const SpatialHash::Proxy& p) { return circle_meets(c, r2, p.aabb); }, first);
}

// One stamp spans all the rectangles, so an object met by two of them is reported once. The object
// itself is recognised by pointer, which also works while it is detached and its id is 0.
int PhysicsWorld::intersect_object(const PhysicsObject& object, const QueryFilter& filter,
                                   std::vector<QueryHit>& out) const {
    uint32_t stamp = _begin();
    for (int i = 0; i < object.shape_count(); ++i) {
        Rect2 rect = object.global_rect(i);
        _gather(rect, filter, stamp,
                [&](const SpatialHash::Proxy& p) { return p.object != &object && p.aabb.intersects(rect); });
    }
    return _finish(filter, out);
}

bool PhysicsWorld::overlaps_object(const PhysicsObject& object, const QueryFilter& filter, QueryHit* first) const {
    QueryHit best, h;
    bool any = false;
    for (int i = 0; i < object.shape_count(); ++i) {
        Rect2 rect = object.global_rect(i);
        auto test = [&](const SpatialHash::Proxy& p) { return p.object != &object && p.aabb.intersects(rect); };
        if (!_first(rect, filter, test, &h)) continue;
        if (!any || h.id < best.id || (h.id == best.id && h.shape < best.shape)) best = h;
        any = true;
        // Without first a single match settles the answer; with it, a later rectangle may still
        // meet a lower id.
        if (!first) break;
    }
    if (any && first) *first = best;
    return any;
}

bool PhysicsWorld::ray_cast(Vec2 from, Vec2 to, const QueryFilter& filter, RayHit* out) const {
    // Cleared before any early return, so a miss leaves no old hit behind.
    if (out) *out = RayHit{};
    if (!from.finite() || !to.finite()) return false;
    const Vec2 d = to - from;
    const SpatialHash::Proxy* best = nullptr;
    double best_t = INF;
    int best_axis = -1;
    auto test = [&](const SpatialHash::Proxy& p) {
        double t;
        int axis;
        // ray_meets expects a start outside the rectangle, so this case is split off. Axis -1
        // marks it, and the normal then stays (0, 0).
        if (p.aabb.has_point(from)) {
            if (!filter.hit_from_inside) return;
            t = 0.0;
            axis = -1;
        } else if (!ray_meets(from, d, p.aabb, t, axis)) {
            return;
        }
        // A proxy seen again in a later piece ties with itself and changes nothing.
        if (!best || before(t, p.id, p.shape, best_t, best->id, best->shape)) {
            best = &p;
            best_t = t;
            best_axis = axis;
        }
    };
    const Rect2 bounds = segment_bounds(from, to);
    // The box around a long diagonal covers many cells far from the ray, so only a small box is
    // read whole.
    if (_grids[0].cell_count(bounds) <= 4.0) {
        _visit(bounds, filter, test);
    } else {
        // A long ray reads its path piece by piece, about a cell at a time, and stops at the first
        // piece whose end lies beyond a hit: what lies further on can only be hit later.
        const double cell = _grids[0].cell_size();
        // The longer axis sets the count: 640 by 200 with cells of 64 gives 10 pieces of 64 by 20.
        // The cap keeps the conversion to int in range.
        const int pieces = static_cast<int>(std::min(std::ceil(std::max(bounds.w, bounds.h) / cell), 1e6));
        Vec2 a = from;
        for (int k = 1; k <= pieces; ++k) {
            double t1 = k == pieces ? 1.0 : static_cast<double>(k) / pieces;
            Vec2 b = k == pieces ? to : from + d * t1;
            _visit(segment_bounds(a, b), filter, test);
            // Each candidate is tested against the whole ray, so a hit may lie beyond the current
            // piece. With 10 pieces, a hit at 0.35 found in piece 3 (end 0.3) must wait for piece
            // 4. The margin lets a hit right at a joint wait for ties in the next piece.
            if (best && best_t < t1 - 1e-9) break;
            a = b;
        }
    }
    if (!best) return false;
    if (out) {
        out->hit = true;
        out->fraction = best_t;
        out->collider = hit_of(*best);
        const Rect2& r = best->aabb;
        if (best_axis < 0) {
            out->from_inside = true;
            out->point = from;
        } else if (best_axis == 0) {
            // The point lies exactly on the face it hit.
            out->point = {d.x > 0 ? r.x : r.x + r.w, from.y + d.y * best_t};
            // The normal points against the ray: moving right hits the left face, giving (-1, 0).
            out->normal = {d.x > 0 ? -1.0 : 1.0, 0.0};
        } else {
            out->point = {from.x + d.x * best_t, d.y > 0 ? r.y : r.y + r.h};
            out->normal = {0.0, d.y > 0 ? -1.0 : 1.0};
        }
    }
    return true;
}

PhysicsWorld::Sweep PhysicsWorld::_sweep(const Rect2& r, Vec2 d, uint32_t mask) const {
    Sweep best;
    // No motion, a non-finite one or an empty mask returns the default Sweep: no hit and t = 1.
    if (!d.finite() || (d.x == 0.0 && d.y == 0.0) || mask == 0) return best;
    Rect2 moved(r.x + d.x, r.y + d.y, r.w, r.h);
    // Covers the start, the end and all between: x 0..10 moving by -20 gives x -20 and width 30.
    Rect2 region(std::min(r.x, moved.x), std::min(r.y, moved.y), r.w + std::fabs(d.x), r.h + std::fabs(d.y));
    const SpatialHash::Proxy* hit = nullptr;
    int hit_axis = -1;
    double hit_t = INF;
    if (!(_present(PhysicsKind::STATIC) & mask)) return best;
    _grids[0].query(region, mask, [&](const SpatialHash::Proxy& p) {
        double t;
        int axis;
        if (!sweep_meets(r, d, p.aabb, t, axis)) return;
        // One-way shapes stop only a box that comes down onto their top.
        if (p.one_way && !(axis == 1 && d.y > 0.0)) return;
        if (!hit || before(t, p.id, p.shape, hit_t, hit->id, hit->shape)) {
            hit = &p;
            hit_t = t;
            hit_axis = axis;
        }
    });
    if (!hit) return best;
    best.hit = true;
    best.t = hit_t;
    best.axis = hit_axis;
    best.collider = hit_of(*hit);
    const Rect2& s = hit->aabb;
    // The contact edge comes from the shape, not from r + d * t, so no rounding of t enters it: a
    // box 10 wide moving right against x = 100 stops at 90.
    if (hit_axis == 0) {
        best.contact = d.x > 0 ? s.x - r.w : s.x + s.w;
        best.normal = {d.x > 0 ? -1.0 : 1.0, 0.0};
    } else {
        best.contact = d.y > 0 ? s.y - r.h : s.y + s.h;
        best.normal = {0.0, d.y > 0 ? -1.0 : 1.0};
    }
    return best;
}

// Writes shape only when something is found; among several overlaps the lowest id, then the lowest
// shape number, wins.
bool PhysicsWorld::_first_solid_overlap(const Rect2& r, uint32_t mask, Rect2& shape) const {
    const SpatialHash::Proxy* best = nullptr;
    if (!(_present(PhysicsKind::STATIC) & mask)) return false;
    _grids[0].query(r, mask, [&](const SpatialHash::Proxy& p) {
        if (p.one_way) return;
        const Rect2& s = p.aabb;
        // The overlap must exceed EPS on both axes, in line with sweep_meets, so a body resting on
        // a floor is not reported as stuck in it.
        bool deep = r.x < s.x + s.w - EPS && s.x < r.x + r.w - EPS && r.y < s.y + s.h - EPS && s.y < r.y + r.h - EPS;
        if (!deep) return;
        if (!best || p.id < best->id || (p.id == best->id && p.shape < best->shape)) best = &p;
    });
    if (best) shape = best->aabb;
    return best != nullptr;
}
