#pragma once
#include <vector>

#include "engine/physics/PhysicsObject.hpp"

class Area;

// A box moved by the game: move and slide against the static bodies on its mask's layers, with
// floor, wall and ceiling contact; move and collide; test moves; teleports. Kinematic bodies do
// not collide with each other (the game finds bodies through areas and queries instead).
class KinematicBody : public PhysicsObject {
public:
    static constexpr int MAX_SLIDE_COLLISIONS = 3;

    explicit KinematicBody(Rect2 box = {}, uint32_t layer = 0, uint32_t mask = 0);
    KinematicBody(PhysicsWorld& world, Rect2 box, uint32_t layer, uint32_t mask);
    ~KinematicBody() override;

    // The box relative to the position: Rect2(-4, -7, 8, 14) is 8 × 14 centred on it,
    // Rect2(-w / 2, -h, w, h) stands on it.
    Rect2 box() const { return shape_rect(0); }
    void set_box(Rect2 local) { _set_shape(0, local); }
    Rect2 global_box() const { return global_rect(0); }

    // After a move that left the floor without rising, the body is pulled down onto a floor at
    // most this far below, so it stays on the floor when it moves with no vertical speed.
    double floor_snap = 1.0;

    // Moves by velocity × dt, first horizontally, then vertically, each stopping at the first
    // solid shape; one-way shapes stop it only when it comes down from above them. Shapes the
    // body already overlaps do not stop it, so it can leave them. Returns the velocity with the
    // blocked components set to 0 and sets the contact flags.
    Vec2 move_and_slide(Vec2 velocity, double dt);
    bool on_floor() const { return _on_floor; }
    bool on_wall() const { return _on_wall; }
    bool on_ceiling() const { return _on_ceiling; }
    // (+1, 0) for a wall on the left of the body, (−1, 0) on its right, (0, 0) without a wall.
    Vec2 wall_normal() const { return _wall_normal; }
    int slide_collision_count() const { return _slide_count; }
    const Collision& slide_collision(int i) const { return _slides[i]; }

    // Moves along the motion until the first contact, without sliding.
    Collision move_and_collide(Vec2 motion);
    // Whether moving by motion from the current position (or from another one) would touch a
    // shape; nothing moves. A body resting against a shape touches it.
    bool test_move(Vec2 motion, Collision* out = nullptr) const;
    bool test_move_from(Vec2 from, Vec2 motion, Collision* out = nullptr) const;

    // Pushes the body out of the solid (not one-way) shapes it overlaps, each time along the
    // shortest way out; for use after a teleport. Returns whether it moved.
    bool depenetrate(int max_passes = 4);

    // The area then keeps position() + offset, whatever moves the body.
    void attach(Area& area, Vec2 offset = {});
    void detach(Area& area);

private:
    void _moved() override;
    Collision _sweep(Vec2 from, Vec2 motion) const;

    bool _on_floor = false;
    bool _on_wall = false;
    bool _on_ceiling = false;
    Vec2 _wall_normal;
    int _slide_count = 0;
    Collision _slides[MAX_SLIDE_COLLISIONS];
    std::vector<Area*> _attached;
};
