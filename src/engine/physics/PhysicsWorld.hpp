#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/SpatialHash.hpp"

class PhysicsObject;
class KinematicBody;

// The 2D physics of kinematic platformer bodies: static bodies (solid and one-way rectangles),
// kinematic boxes that move and slide, overlap areas, and point, rectangle, circle and ray
// queries. Each kind of object sits in its own uniform grid, so a query costs the cells it covers
// and the objects of the kinds and layers it asks for. Everything is deterministic: the same calls give the same
// results bit for bit, results come in id order (the order objects joined) and ties are broken
// by id. Queries allocate nothing once their buffers have grown. Not thread-safe.
//
// Edges: rectangles that only touch do not overlap; a point on a rectangle's left or top edge is
// inside it, one on its right or bottom edge is not; a circle overlaps a rectangle when the
// nearest point of the rectangle is closer than the radius.
class PhysicsWorld {
public:
    static constexpr double DEFAULT_CELL = 64.0;

    explicit PhysicsWorld(double cell_size = DEFAULT_CELL);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    int object_count() const { return static_cast<int>(_objects.size()); }

    // Every object matching the filter that overlaps the shape, in id order, at most
    // filter.max_results (the lowest ids). out is replaced; the count is returned.
    int intersect_point(Vec2 point, const QueryFilter& filter, std::vector<QueryHit>& out) const;
    int intersect_rect(const Rect2& rect, const QueryFilter& filter, std::vector<QueryHit>& out) const;
    int intersect_circle(Vec2 center, double radius, const QueryFilter& filter,
                         std::vector<QueryHit>& out) const;
    // Whether anything matches; first gets the lowest id. No buffer needed.
    bool overlaps_point(Vec2 point, const QueryFilter& filter, QueryHit* first = nullptr) const;
    bool overlaps_rect(const Rect2& rect, const QueryFilter& filter, QueryHit* first = nullptr) const;
    bool overlaps_circle(Vec2 center, double radius, const QueryFilter& filter,
                         QueryHit* first = nullptr) const;

    // The same against every rectangle of an object (the object itself is never reported).
    int intersect_object(const PhysicsObject& object, const QueryFilter& filter, std::vector<QueryHit>& out) const;
    bool overlaps_object(const PhysicsObject& object, const QueryFilter& filter, QueryHit* first = nullptr) const;

    // The nearest shape along from → to (ties: lowest id). A ray starting inside a shape ignores
    // it, unless filter.hit_from_inside, when it hits it at from with normal (0, 0).
    bool ray_cast(Vec2 from, Vec2 to, const QueryFilter& filter, RayHit* hit = nullptr) const;

private:
    friend class PhysicsObject;
    friend class KinematicBody;
    friend class Area;

    SpatialHash& _grid_for(PhysicsKind kind) { return _grids[static_cast<int>(kind)]; }
    void _add(PhysicsObject& object);
    void _remove(PhysicsObject& object);
    void _add_proxy(PhysicsObject& object, int shape);
    void _remove_proxy(PhysicsObject& object, int shape);
    void _update_proxies(PhysicsObject& object);
    void _refresh_flags(PhysicsObject& object);
    void _count_layer(PhysicsKind kind, uint32_t layer, int delta);
    uint32_t _present(PhysicsKind kind) const;

    // Calls f(proxy) for every candidate proxy in the region that passes the filter's kinds,
    // layers, exclusions and enabled state; the geometry is f's to test.
    template <typename F>
    void _visit(const Rect2& region, const QueryFilter& filter, F&& f) const;
    // A query that reports objects: begin, gather from one or more regions, finish.
    uint32_t _begin() const;
    template <typename Test>
    void _gather(const Rect2& region, const QueryFilter& filter, uint32_t stamp, Test&& test) const;
    int _finish(const QueryFilter& filter, std::vector<QueryHit>& out) const;
    template <typename Test>
    bool _first(const Rect2& region, const QueryFilter& filter, Test&& test, QueryHit* first) const;

    // The first static shape on the mask's layers that a box moving from rect by motion meets.
    struct Sweep {
        bool hit = false;
        double t = 1.0;
        int axis = -1;         // 0: stopped horizontally, 1: vertically
        double contact = 0.0;  // the box's left (axis 0) or top (axis 1) edge at the contact
        Vec2 normal;
        QueryHit collider;
    };
    Sweep _sweep(const Rect2& rect, Vec2 motion, uint32_t mask) const;
    // The solid (not one-way) static shape on the mask's layers that overlaps rect, lowest id first.
    bool _first_solid_overlap(const Rect2& rect, uint32_t mask, Rect2& shape) const;

    // One grid per kind (static bodies, kinematic bodies, areas), so a query reads only the kinds
    // it asks for.
    SpatialHash _grids[3];
    std::vector<PhysicsObject*> _objects;
    uint32_t _next_id = 1;
    int _layer_counts[3][32] = {};
    mutable uint32_t _present_cache[3] = {};
    mutable bool _present_dirty = false;
    mutable uint32_t _object_stamp = 0;
    mutable std::vector<QueryHit> _scratch;
};
