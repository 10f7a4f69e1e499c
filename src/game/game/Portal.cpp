/*
 * Animates a glowing tear that opens, fades and then removes itself. Physics steps only advance
 * its age; the drawing derives opacity, flicker and mote positions from that age.
 */
#include "game/game/Portal.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Canvas.hpp"
#include "game/core/Glow.hpp"

namespace {
constexpr double TWO_PI = 6.283185307179586;
constexpr Color RIM{0.07, 0.02, 0.1};
constexpr Color GLOW{0.7, 0.4, 1.0};
constexpr double GLOW_RADIUS = 20.0;
constexpr int MOTES = 3;
}  // namespace

Portal::Portal() : Node("Portal") { z_index = Z; }

// The level owns the node, so the returned pointer must not be kept past the fade, when the portal
// frees itself. A null level gives null.
Portal* Portal::spawn(Node* level, Vec2 at) {
    if (!level) return nullptr;
    auto p = std::make_unique<Portal>();
    p->position = at;
    return level->add_child(std::move(p));
}

double Portal::progress() const { return std::clamp(age / LIFE, 0.0, 1.0); }

double Portal::opacity() const {
    if (age < LIFE) return 1.0;
    return std::clamp(1.0 - (age - LIFE) / FADE, 0.0, 1.0);
}

// Swings between 0.2 and 1.0, so the ring dims but never vanishes by itself.
double Portal::flicker() const { return 0.6 + 0.4 * std::sin(30.0 * age); }

void Portal::physics_process(double dt) {
    age += dt;
    if (age >= LIFE + FADE && !is_queued_for_deletion()) queue_free();
}

void Portal::draw(Canvas& c) {
    double op = opacity();
    if (op <= 0.0) return;
    double r = radius();
    // A faint violet light on what stands around it, growing as it opens.
    Glow::draw(c, {0, -LIFT}, GLOW_RADIUS, GLOW.with_alpha(0.45 * op * progress()));
    c.push();
    c.translate({0, -LIFT});
    // Scaling after the move stretches the circles without stretching the lift.
    c.scale(Vec2{1.0, STRETCH});
    c.draw_circle({0, 0}, r + 1.0, RIM.with_alpha(0.7 * op), 1.0);
    c.fill_circle({0, 0}, r, DISC.with_alpha(0.55 * op));
    c.draw_circle({0, 0}, r, RING.with_alpha(op * flicker()), 1.5);
    c.draw_circle({0, 0}, 0.55 * r, INNER.with_alpha(0.8 * op), 1.0);
    // Motes drawn into the tear, each spiralling inward and starting again from the rim.
    for (int i = 0; i < MOTES; ++i) {
        double turn = age * 2.0 + double(i) / MOTES;
        // The fraction runs from 0 to 1 and wraps, taking the mote from 1.35 to 0.45 radii: at age
        // 0.25 the second mote is at 0.83, so 0.6 radii out.
        double in = turn - std::floor(turn);
        double a = age * 7.0 + TWO_PI * i / MOTES;
        double rr = r * (1.35 - 0.9 * in);
        Vec2 at{std::round(std::cos(a) * rr), std::round(std::sin(a) * rr)};
        c.fill_rect({at.x, at.y, 1, 1}, INNER.with_alpha(op * (0.4 + 0.6 * in)));
    }
    c.pop();
}
