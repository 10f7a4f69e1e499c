/*
 * Finds what an area overlaps, through the world's queries filtered by the area's own mask or, for
 * one given object, by comparing rectangles directly.
 */
#include "engine/physics/Area.hpp"

#include "engine/physics/KinematicBody.hpp"
#include "engine/physics/PhysicsWorld.hpp"

Area::Area(uint32_t layer, uint32_t mask) : PhysicsObject(PhysicsKind::AREA, layer, mask) {}

Area::Area(PhysicsWorld& world, uint32_t layer, uint32_t mask) : Area(layer, mask) { join(world); }

Area::~Area() {
    // The body holds a plain pointer to this area and would write through it on its next move.
    if (_follow) _follow->detach(*this);
}

int Area::overlapping_bodies(std::vector<QueryHit>& out, int max_results) const {
    // Cleared before the early return, so old hits never remain.
    out.clear();
    if (!world() || !enabled() || mask() == 0) return 0;
    return world()->intersect_object(*this, QueryFilter::bodies_on(mask()).limit(max_results), out);
}

int Area::overlapping_areas(std::vector<QueryHit>& out, int max_results) const {
    out.clear();
    if (!world() || !enabled() || mask() == 0) return 0;
    return world()->intersect_object(*this, QueryFilter::areas_on(mask()).limit(max_results), out);
}

bool Area::has_overlapping_bodies() const {
    if (!world() || !enabled() || mask() == 0) return false;
    return world()->overlaps_object(*this, QueryFilter::bodies_on(mask()));
}

// Works one way and needs no world: mask 2 detects layer 6 (6 & 2 = 2), whatever the other's mask
// says.
bool Area::overlaps(const PhysicsObject& other) const {
    if (&other == this || !enabled() || !other.enabled() || !(other.layer() & mask())) return false;
    for (int i = 0; i < shape_count(); ++i) {
        Rect2 a = global_rect(i);
        for (int j = 0; j < other.shape_count(); ++j)
            if (a.intersects(other.global_rect(j))) return true;
    }
    return false;
}
