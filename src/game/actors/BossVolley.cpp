/*
 * Holds a boss's bolts back for a moment: spawn adds a node beside the boss, its fixed step counts
 * the delay down, and it then frees itself and has a living boss fire.
 */
#include "game/actors/BossVolley.hpp"

#include <memory>

#include "game/actors/Boss.hpp"

BossVolley::BossVolley() : Node("BossVolley") {}

BossVolley* BossVolley::spawn(Boss& boss, double delay, Vec2 at, Vec2 velocity, int ring) {
    Node* level = boss.parent();
    if (!level) return nullptr;
    auto v = std::make_unique<BossVolley>();
    v->boss = &boss;
    v->delay = delay;
    v->position = at;
    v->velocity = velocity;
    v->ring = ring;
    return level->add_child(std::move(v));
}

void BossVolley::physics_process(double dt) {
    if (_done) return;
    delay -= dt;
    // The tolerance keeps a rounding remainder of the repeated subtraction from costing one more
    // step.
    if (delay > 1e-9) return;
    _done = true;
    queue_free();
    Boss* b = boss.get();
    if (!b || !b->alive() || !b->is_inside_tree() || b->is_queued_for_deletion()) return;
    if (ring > 0) b->fire_ring(ring);
    else b->fire_bolt(position, velocity);
}
