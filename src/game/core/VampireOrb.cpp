/*
 * Flies the orb by steering: each step bends the velocity toward a point above the hero by a
 * capped amount, which turns the upward start into a curve. spawn sets the start, target and
 * amount; process moves the orb and records the trail that draw paints. The flight ends in _arrive
 * with the effects, or quietly when the target is lost or time runs out.
 */
#include "game/core/VampireOrb.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Rng.hpp"
#include "engine/gfx/Canvas.hpp"
#include "game/core/AnimFx.hpp"
#include "game/core/Fx.hpp"
#include "game/core/LevelContext.hpp"


VampireOrb::VampireOrb() : Node("VampireOrb") { z_index = Z; }

VampireOrb* VampireOrb::spawn(Node* parent, Vec2 from, Node* target_node, int healed) {
    if (!parent) return nullptr;
    auto orb = std::make_unique<VampireOrb>();
    orb->position = from;
    orb->target = target_node;
    orb->amount = healed;
    // Only looks: which way the orb first drifts.
    LevelContext* ctx = LevelContext::of(*parent);
    double drift = ctx ? ctx->looks().range_real(-40.0, 40.0) : 0.0;
    orb->velocity = {drift, -90.0};
    return parent->add_child(std::move(orb));
}

void VampireOrb::process(double dt) {
    if (is_queued_for_deletion()) return;
    clock += dt;
    // Looked up afresh each step, since the hero may be freed or leave the tree in flight. The
    // LIFE limit also ends an orb that keeps circling without arriving.
    Node* hero = target.get();
    if (!hero || !hero->is_inside_tree() || hero->is_queued_for_deletion() || clock > LIFE) {
        queue_free();
        return;
    }
    Vec2 goal = hero->global_position() - Vec2{0.0, GOAL_RAISE};
    Vec2 here = global_position();
    if (here.distance_to(goal) <= ARRIVE_DISTANCE) {
        _arrive(goal);
        return;
    }
    Vec2 want = (goal - here).normalized() * SPEED;
    Vec2 change = want - velocity;
    // At 1/60 s this is about 11.7 px/s, so turning fully round at SPEED, a change of 440, takes
    // about 38 steps.
    double most = TURN * dt;
    if (change.length() > most) change = change.normalized() * most;
    velocity += change;
    position += velocity * dt;
    trail.insert(trail.begin(), position);
    if (static_cast<int>(trail.size()) > TRAIL) trail.resize(TRAIL);
}

void VampireOrb::_arrive(Vec2 goal_global) {
    Node* level = parent();
    Node* hero = target.get();
    if (level && hero) {
        // The goal and the hero are in global coordinates; taking off the level's own position
        // places the effects relative to the level, their parent.
        Vec2 origin = level->global_position();
        AnimFx::spawn_pack(level, goal_global - origin, "185", "vampiric", 0.45);
        Fx::spawn_text(level, hero->global_position() - Vec2{0.0, TEXT_RAISE} - origin, strformat("+%d", amount), TEXT_COLOUR);
    }
    queue_free();
}

void VampireOrb::draw(Canvas& canvas) {
    int n = static_cast<int>(trail.size());
    for (int i = 0; i < n; ++i) {
        // The trail is kept in the parent's space; the canvas sits at the orb.
        Vec2 p = trail[static_cast<size_t>(i)] - position;
        // With six points the alpha falls from 0.5 at the newest to about 0.08 at the oldest, as
        // the radius shrinks from 1.6 to 0.6.
        double alpha = 0.5 * (1.0 - static_cast<double>(i) / n);
        canvas.fill_circle(p, 1.6 - 0.2 * i, COLOUR.with_alpha(alpha));
    }
    canvas.fill_circle({}, 2.2, COLOUR);
    canvas.fill_circle({-0.6, -0.6}, 0.8, HIGHLIGHT);
}
