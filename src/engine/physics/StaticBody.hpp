#pragma once
#include "engine/physics/PhysicsObject.hpp"

// A body that never moves by itself: many rectangles on one layer. A one-way rectangle stops only
// a body that comes down onto it from above; it is passed from below and from the sides.
class StaticBody : public PhysicsObject {
public:
    explicit StaticBody(uint32_t layer = 1);
    StaticBody(PhysicsWorld& world, uint32_t layer);

    int add_rect(Rect2 local, bool one_way = false) { return _add_shape(local, one_way); }
    void set_rect(int shape, Rect2 local) { _set_shape(shape, local); }
    void clear_rects() { _clear_shapes(); }
};
