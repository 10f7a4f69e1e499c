#pragma once
#include <vector>

#include "engine/physics/PhysicsObject.hpp"

class KinematicBody;

// An overlap area: rectangles on a layer (so queries find it) that detect the bodies and areas
// whose layer is in its mask. It answers "every body overlapping" on demand; queries that find it
// hand back its owner. An area attached to a kinematic body follows it.
class Area : public PhysicsObject {
public:
    explicit Area(uint32_t layer = 0, uint32_t mask = 0);
    Area(PhysicsWorld& world, uint32_t layer, uint32_t mask);
    ~Area() override;

    int add_rect(Rect2 local) { return _add_shape(local, false); }
    void set_rect(int shape, Rect2 local) { _set_shape(shape, local); }
    void clear_rects() { _clear_shapes(); }

    // Bodies (static and kinematic) on the mask's layers that overlap any of the rectangles, in
    // id order, at most max_results (0: all). Returns the count; out is replaced.
    int overlapping_bodies(std::vector<QueryHit>& out, int max_results = 0) const;
    int overlapping_areas(std::vector<QueryHit>& out, int max_results = 0) const;
    bool has_overlapping_bodies() const;
    // Whether this area detects that object now: enabled, its layer in the mask, rectangles meet.
    bool overlaps(const PhysicsObject& other) const;

    KinematicBody* followed_body() const { return _follow; }
    Vec2 follow_offset() const { return _follow_offset; }

private:
    friend class KinematicBody;
    KinematicBody* _follow = nullptr;
    Vec2 _follow_offset;
};
