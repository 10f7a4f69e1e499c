/*
 * Moves a box by sweeping it along a motion and taking the place where it stops. _sweep only
 * computes; the moving methods commit its result through set_position, which in turn calls _moved
 * to carry the attached areas along. Body and area point at each other, so attach, detach and both
 * destructors must keep the two sides in step.
 */
#include "engine/physics/KinematicBody.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/Area.hpp"
#include "engine/physics/PhysicsWorld.hpp"

#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif

KinematicBody::KinematicBody(Rect2 box, uint32_t layer, uint32_t mask)
    : PhysicsObject(PhysicsKind::KINEMATIC, layer, mask) {
    _add_shape(box, false);
}

KinematicBody::KinematicBody(PhysicsWorld& world, Rect2 box, uint32_t layer, uint32_t mask)
    : KinematicBody(box, layer, mask) {
    join(world);
}

KinematicBody::~KinematicBody() {
    // Otherwise the destructor of an area that outlives the body would call detach on a dead
    // object.
    for (Area* a : _attached) a->_follow = nullptr;
    _attached.clear();
}

void KinematicBody::_moved() {
    for (Area* a : _attached) a->set_position(position() + a->_follow_offset);
}

Collision KinematicBody::_sweep(Vec2 from, Vec2 motion) const {
    Collision c;
    c.position = from;
    // A motion or start that is not finite gives no hit and stays at `from`.
    if (!motion.finite() || !from.finite()) return c;
    c.travel = motion;
    c.position = from + motion;
    if (!world()) return c;
    const Rect2 b = box();
    const Rect2 r(from.x + b.x, from.y + b.y, b.w, b.h);
    PhysicsWorld::Sweep s = world()->_sweep(r, motion, mask());
    if (!s.hit) return c;
    // The blocked axis is then overwritten: s.contact is the box's left or top edge at the
    // contact, so with b.y = -7 a contact of 178 puts the position at 185.
    Vec2 pos = from + motion * s.t;
    // Placed exactly against the face it met, so the next move starts touching, not inside.
    if (s.axis == 0)
        pos.x = s.contact - b.x;
    else
        pos.y = s.contact - b.y;
    c.hit = true;
    c.normal = s.normal;
    c.position = pos;
    c.travel = pos - from;
    c.remainder = motion - c.travel;
    c.collider = s.collider;
    return c;
}

Vec2 KinematicBody::move_and_slide(Vec2 velocity, double dt) {
    // Read before the flags are cleared, since the floor snap below depends on the previous call.
    const bool was_on_floor = _on_floor;
    _on_floor = _on_wall = _on_ceiling = false;
    _wall_normal = {};
    _slide_count = 0;
    if (!velocity.finite() || !std::isfinite(dt)) return velocity;
    auto record = [this](const Collision& c) {
        if (_slide_count < MAX_SLIDE_COLLISIONS) _slides[_slide_count++] = c;
    };
    const Vec2 motion = velocity * dt;
    Vec2 pos = position();
    // An axis without motion is not swept, so a body resting beside a wall with no horizontal
    // speed reports no wall.
    if (motion.x != 0.0) {
        Collision c = _sweep(pos, {motion.x, 0.0});
        pos = c.position;
        if (c.hit) {
            _on_wall = true;
            _wall_normal = c.normal;
            velocity.x = 0.0;
            record(c);
        }
    }
    if (motion.y != 0.0) {
        Collision c = _sweep(pos, {0.0, motion.y});
        pos = c.position;
        if (c.hit) {
            if (c.normal.y < 0.0)
                _on_floor = true;
            else
                _on_ceiling = true;
            velocity.y = 0.0;
            record(c);
        }
    }
    // With no vertical speed the sweep above is skipped, and this one finds the floor again. At
    // the default snap of 1.0 a step down of 0.5 is followed, while one of 3 leaves the body in
    // the air. The velocity is not changed here.
    if (!_on_floor && was_on_floor && floor_snap > 0.0 && motion.y >= 0.0) {
        Collision c = _sweep(pos, {0.0, floor_snap});
        if (c.hit && c.normal.y < 0.0) {
            pos = c.position;
            _on_floor = true;
            record(c);
        }
    }
    // Committed once, so attached areas go straight to the final place.
    set_position(pos);
    return velocity;
}

Collision KinematicBody::move_and_collide(Vec2 motion) {
    Collision c = _sweep(position(), motion);
    set_position(c.position);
    return c;
}

bool KinematicBody::test_move(Vec2 motion, Collision* out) const { return test_move_from(position(), motion, out); }

bool KinematicBody::test_move_from(Vec2 from, Vec2 motion, Collision* out) const {
    Collision c = _sweep(from, motion);
    if (out) *out = c;
    return c.hit;
}

bool KinematicBody::depenetrate(int max_passes) {
    if (!world()) return false;
    const Rect2 b = box();
    Vec2 pos = position();
    bool moved = false;
    // Each push can lead into another shape, so the overlap is looked up again from the new place.
    // A true result means the body moved, not that it is free.
    for (int pass = 0; pass < max_passes; ++pass) {
        Rect2 r(pos.x + b.x, pos.y + b.y, b.w, b.h);
        Rect2 s;
        if (!world()->_first_solid_overlap(r, mask(), s)) break;
        // The shortest way out; on a tie up first (onto the floor), then down, left, right.
        const double out[4] = {r.bottom() - s.y, s.bottom() - r.y, r.right() - s.x, s.right() - r.x};
        // A box {-4, -7, 8, 14} at (10, 180) in a solid {0, 185, 320, 16} gives 2, 28, 14 and 314:
        // up wins, and y becomes 185 - 14 + 7 = 178.
        int best = 0;
        for (int i = 1; i < 4; ++i)
            if (out[i] < out[best]) best = i;
        if (best == 0) pos.y = s.y - b.h - b.y;
        if (best == 1) pos.y = s.bottom() - b.y;
        if (best == 2) pos.x = s.x - b.w - b.x;
        if (best == 3) pos.x = s.right() - b.x;
        moved = true;
    }
    if (moved) set_position(pos);
    return moved;
}

void KinematicBody::attach(Area& area, Vec2 offset) {
    // Attaching again to the same body only changes the offset, so the list holds no duplicates.
    // An old body must let go first, because detach clears _follow.
    if (area._follow != this) {
        if (area._follow) area._follow->detach(area);
        _attached.push_back(&area);
        area._follow = this;
    }
    area._follow_offset = offset;
    area.set_position(position() + offset);
}

// An area that is not attached here is ignored; a detached one stays where it is.
void KinematicBody::detach(Area& area) {
    auto it = std::find(_attached.begin(), _attached.end(), &area);
    if (it == _attached.end()) return;
    _attached.erase(it);
    area._follow = nullptr;
}
