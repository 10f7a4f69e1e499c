#pragma once
#include <cstdint>

#include "engine/core/Vec2.hpp"

class PhysicsObject;

// What a physics object is. Bodies (static and kinematic) and areas answer different queries.
enum class PhysicsKind : uint8_t { STATIC, KINEMATIC, AREA };

// One object found by a query: the object, which of its rectangles matched first, and the
// game's handle on it (the "area's owner").
struct QueryHit {
    PhysicsObject* object = nullptr;
    uint32_t id = 0;
    int shape = -1;
    PhysicsKind kind = PhysicsKind::STATIC;
    uint32_t layer = 0;
    void* owner = nullptr;
    int user_id = 0;

    template <typename T>
    T* owner_as() const { return static_cast<T*>(owner); }
};

// What a query looks for. Layers are plain bit masks: an object matches when layer & mask != 0.
struct QueryFilter {
    static constexpr int MAX_EXCLUDE = 8;

    uint32_t mask = 0xFFFFFFFFu;
    bool bodies = true;   // static and kinematic bodies
    bool areas = false;   // overlap areas
    int max_results = 0;  // 0: no limit; otherwise the lowest ids are kept
    bool hit_from_inside = false;  // rays: a ray starting inside a shape hits it at its start
    uint32_t exclude[MAX_EXCLUDE] = {};
    int exclude_count = 0;

    static QueryFilter bodies_on(uint32_t mask) {
        QueryFilter f;
        f.mask = mask;
        return f;
    }
    static QueryFilter areas_on(uint32_t mask) {
        QueryFilter f;
        f.mask = mask;
        f.bodies = false;
        f.areas = true;
        return f;
    }
    QueryFilter& limit(int n) { max_results = n; return *this; }
    QueryFilter& with_areas(bool on = true) { areas = on; return *this; }
    QueryFilter& with_bodies(bool on = true) { bodies = on; return *this; }
    QueryFilter& from_inside(bool on = true) { hit_from_inside = on; return *this; }
    // Excluded objects are never reported; more than MAX_EXCLUDE are ignored.
    QueryFilter& excluding(uint32_t id) {
        if (id != 0 && exclude_count < MAX_EXCLUDE) exclude[exclude_count++] = id;
        return *this;
    }
    QueryFilter& excluding(const PhysicsObject& object);

    bool excludes(uint32_t id) const {
        for (int i = 0; i < exclude_count; ++i)
            if (exclude[i] == id) return true;
        return false;
    }
};

// The answer of a ray cast: the nearest hit along from → to.
struct RayHit {
    bool hit = false;
    Vec2 point;
    Vec2 normal;           // (0, 0) when the ray started inside the shape
    double fraction = 0.0; // 0 at from, 1 at to
    bool from_inside = false;
    QueryHit collider;

    explicit operator bool() const { return hit; }
};

// The first contact of a kinematic move.
struct Collision {
    bool hit = false;
    Vec2 normal;      // points out of the shape that was hit, toward the body
    Vec2 travel;      // how far the body moved (or would move) before the contact
    Vec2 remainder;   // the part of the motion that was not made
    Vec2 position;    // the body's position at the contact (or after the whole motion)
    QueryHit collider;

    explicit operator bool() const { return hit; }
};
