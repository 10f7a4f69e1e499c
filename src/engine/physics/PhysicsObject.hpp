#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/physics/PhysicsTypes.hpp"

class PhysicsWorld;

// What static bodies, kinematic bodies and areas share: a position, rectangles relative to it,
// a collision layer and mask (plain bit masks), and the game's handle on it (`owner`, `user_id`).
// An object is owned by the game (a member of its actor, say) and joins a world; destroying
// either side first is safe: a destroyed world leaves its objects detached.
class PhysicsObject {
public:
    PhysicsObject(const PhysicsObject&) = delete;
    PhysicsObject& operator=(const PhysicsObject&) = delete;
    virtual ~PhysicsObject();

    PhysicsKind kind() const { return _kind; }

    // Joining gives the object a new id, unique in that world and growing in joining order.
    void join(PhysicsWorld& world);
    void leave();
    PhysicsWorld* world() const { return _world; }
    uint32_t id() const { return _id; }

    uint32_t layer() const { return _layer; }
    void set_layer(uint32_t layer);
    // The layers this object collides with (bodies) or detects (areas); changes at any time.
    uint32_t mask() const { return _mask; }
    void set_mask(uint32_t mask) { _mask = mask; }
    void set_mask_bits(uint32_t bits, bool on) { _mask = on ? (_mask | bits) : (_mask & ~bits); }
    bool has_mask_bits(uint32_t bits) const { return (_mask & bits) != 0; }
    // A disabled object is found by no query and detected by no area.
    bool enabled() const { return _enabled; }
    void set_enabled(bool on);

    void set_owner(void* owner, int user_id = 0) { _owner = owner; _user_id = user_id; }
    void* owner() const { return _owner; }
    int user_id() const { return _user_id; }
    template <typename T>
    T* owner_as() const { return static_cast<T*>(_owner); }

    Vec2 position() const { return _position; }
    // Puts the object there at once, without collision (a teleport).
    void set_position(Vec2 position);
    void translate(Vec2 delta) { set_position(_position + delta); }

    int shape_count() const { return static_cast<int>(_shapes.size()); }
    Rect2 shape_rect(int shape) const { return _shapes[static_cast<size_t>(shape)].rect; }
    bool shape_one_way(int shape) const { return _shapes[static_cast<size_t>(shape)].one_way; }
    Rect2 global_rect(int shape) const;
    // The union of the global rectangles; an empty rectangle at the position without shapes.
    Rect2 bounds() const;

    QueryHit as_hit(int shape = 0) const;

protected:
    PhysicsObject(PhysicsKind kind, uint32_t layer, uint32_t mask);
    int _add_shape(Rect2 local, bool one_way);
    void _set_shape(int shape, Rect2 local);
    void _clear_shapes();
    // Called after every change of position, after the world knows it.
    virtual void _moved() {}

private:
    friend class PhysicsWorld;
    struct Shape {
        Rect2 rect;
        bool one_way = false;
        int proxy = -1;
    };

    PhysicsKind _kind;
    PhysicsWorld* _world = nullptr;
    uint32_t _id = 0;
    int _slot = -1;
    uint32_t _layer;
    uint32_t _mask;
    bool _enabled = true;
    void* _owner = nullptr;
    int _user_id = 0;
    Vec2 _position;
    std::vector<Shape> _shapes;
    // Marks of the query in progress, so an object with several rectangles is reported once.
    uint32_t _query_stamp = 0;
    int _query_index = -1;
};
