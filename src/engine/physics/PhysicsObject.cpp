/*
 * Keeps the state that bodies and areas share, with rectangles stored relative to the position,
 * and keeps the world's records in step with it. While the object is in a world, a change of
 * layer, enabled state, position or shape is passed on at once; outside one it is only stored.
 */
#include "engine/physics/PhysicsObject.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/physics/PhysicsWorld.hpp"

namespace {
// Equal to the last bit, so even the sign of a zero is kept.
bool same_bits(Vec2 a, Vec2 b) {
    // Compared as integers because == treats 0.0 and -0.0 as equal and NaN as different from
    // itself.
    uint64_t w[4];
    std::memcpy(&w[0], &a.x, sizeof(double));
    std::memcpy(&w[1], &a.y, sizeof(double));
    std::memcpy(&w[2], &b.x, sizeof(double));
    std::memcpy(&w[3], &b.y, sizeof(double));
    return w[0] == w[2] && w[1] == w[3];
}
}  // namespace

QueryFilter& QueryFilter::excluding(const PhysicsObject& object) { return excluding(object.id()); }

PhysicsObject::PhysicsObject(PhysicsKind kind, uint32_t layer, uint32_t mask)
    : _kind(kind), _layer(layer), _mask(mask) {}

PhysicsObject::~PhysicsObject() { leave(); }

void PhysicsObject::join(PhysicsWorld& world) {
    // An object is in one world at a time: joining the same one again does nothing, and joining
    // another leaves the first.
    if (_world == &world) return;
    leave();
    world._add(*this);
}

void PhysicsObject::leave() {
    if (_world) _world->_remove(*this);
}

void PhysicsObject::set_layer(uint32_t layer) {
    if (layer == _layer) return;
    if (_world) {
        // The counts need the old layer as well as the new, so they change before _layer does; the
        // flags are refreshed after it.
        _world->_count_layer(_kind, _layer, -1);
        _world->_count_layer(_kind, layer, +1);
    }
    _layer = layer;
    if (_world) _world->_refresh_flags(*this);
}

void PhysicsObject::set_enabled(bool on) {
    if (on == _enabled) return;
    _enabled = on;
    if (_world) _world->_refresh_flags(*this);
}

void PhysicsObject::set_position(Vec2 position) {
    // The grid always holds the rectangles at the current position, so a body that stays where
    // it is (a monster at rest sets its place every step) leaves it alone.
    const bool moved = !same_bits(position, _position);
    _position = position;
    if (_world && moved) _world->_update_proxies(*this);
    // Runs even when the position is the same, so a body also puts back an attached area that was
    // moved separately.
    _moved();
}

Rect2 PhysicsObject::global_rect(int shape) const {
    const Rect2& r = _shapes[static_cast<size_t>(shape)].rect;
    return {_position.x + r.x, _position.y + r.y, r.w, r.h};
}

Rect2 PhysicsObject::bounds() const {
    // Without shapes the result is an empty rectangle at the position, not at the origin.
    if (_shapes.empty()) return {_position.x, _position.y, 0.0, 0.0};
    Rect2 first = global_rect(0);
    double x0 = first.x, y0 = first.y, x1 = first.right(), y1 = first.bottom();
    for (int i = 1; i < shape_count(); ++i) {
        Rect2 r = global_rect(i);
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.right());
        y1 = std::max(y1, r.bottom());
    }
    // At (100, 50), rectangles {0, 0, 4, 4} and {10, 2, 4, 4} give {100, 50, 14, 6}.
    return {x0, y0, x1 - x0, y1 - y0};
}

// Layer, owner and user id are copied, so later changes to the object do not show in the hit.
QueryHit PhysicsObject::as_hit(int shape) const {
    QueryHit h;
    h.object = const_cast<PhysicsObject*>(this);
    h.id = _id;
    h.shape = shape;
    h.kind = _kind;
    h.layer = _layer;
    h.owner = _owner;
    h.user_id = _user_id;
    return h;
}

int PhysicsObject::_add_shape(Rect2 local, bool one_way) {
    int index = shape_count();
    // The proxy is -1 until the world's grid holds the shape.
    _shapes.push_back(Shape{local, one_way, -1});
    if (_world) _world->_add_proxy(*this, index);
    return index;
}

void PhysicsObject::_set_shape(int shape, Rect2 local) {
    // Stored first, because global_rect reads it back for the grid.
    _shapes[static_cast<size_t>(shape)].rect = local;
    if (_world) _world->_grid_for(_kind).move(_shapes[static_cast<size_t>(shape)].proxy, global_rect(shape));
}

void PhysicsObject::_clear_shapes() {
    // The proxies go while the shapes still exist to name them; afterwards indices start at 0
    // again.
    if (_world)
        for (int i = 0; i < shape_count(); ++i) _world->_remove_proxy(*this, i);
    _shapes.clear();
}
