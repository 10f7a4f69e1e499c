/*
 * Moves a shot step by step and settles what it meets. Each fixed step works out a short path,
 * tests it first against monsters, then against rock, and only then moves and checks the range.
 * Every ending goes through _end() or _explode(), which mark the shot finished, report the result,
 * leave an effect on the parent and queue the node for removal. The list of struck monsters is
 * shared by the sweep and the blast, so neither hits the same one twice.
 */
#include "game/actors/Projectile.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Textures.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/HitTarget.hpp"
#include "game/core/AnimFx.hpp"
#include "game/core/Glow.hpp"
#include "game/core/Fx.hpp"
#include "game/core/Layers.hpp"
#include "game/core/LevelContext.hpp"
#include "game/core/Timers.hpp"

namespace {


// A target's position is at its feet and y grows downward, so half the body height is taken off: a
// body 20 px tall standing at y 100 has its centre at 90.
Vec2 body_centre(const Node* n, const HitTarget* t) {
    return n->global_position() - Vec2(0.0, t->target_body_size().y / 2.0);
}

}  // namespace

Projectile::Projectile(PhysicsWorld* world) : Node("Projectile"), _world(world) {
    z_index = Z;
    set_interpolated(true);
}

// A world given to the constructor wins over the level's. With neither, the shot meets nothing and
// ends only by its range.
void Projectile::enter_tree() {
    _ctx = LevelContext::of(*this);
    if (!_world && _ctx) _world = &_ctx->world();
}

void Projectile::physics_process(double dt) {
    // The node may still be stepped between queue_free() and its removal; this keeps an ended shot
    // from striking again.
    if (_finished) return;
    _clock += dt;
    const double step = speed * dt;
    const Vec2 from = position;
    // A fixed slope switches homing off altogether. With rise 0.5 and a step of 4 px, the shot
    // drops 2 px.
    const double dy = rise != 0.0 ? rise * step : _homing_offset(dt);
    const Vec2 to = from + Vec2(dir * step, dy);

    if (_world) {
        // Monsters on the way. Copied out: a struck monster may die and change the world.
        std::vector<QueryHit> hits;
        Vec2 mid = (from + to) * 0.5;
        // The box reaches 3 px past both ends of the step, so neighbouring sweeps overlap and
        // leave no gap. At 230 px/s and 60 steps a second the step is about 3.8 px and the box
        // about 9.8 px wide.
        double w = step + 6.0;
        Rect2 sweep(mid.x - w / 2.0, mid.y - SWEEP_HEIGHT / 2.0, w, SWEEP_HEIGHT);
        _world->intersect_rect(sweep, QueryFilter::areas_on(Layers::ENEMY).limit(SWEEP_MAX), hits);
        for (const QueryHit& h : hits) {
            Node* n = h.owner_as<Node>();
            HitTarget* t = HitTarget::of(n);
            if (!t || t->target_hp() <= 0) continue;
            // Because sweeps overlap, a piercing shot meets the same monster in several steps;
            // without this check it would be hurt in each one.
            if (std::find(_struck.begin(), _struck.end(), n) != _struck.end()) continue;
            // An exploding shot deals no direct hit. The monster it touched is not yet in _struck,
            // so the blast can hurt it like the others.
            if (explode_radius > 0.0) {
                _explode(body_centre(n, t));
                return;
            }
            _struck.push_back(n);
            t->take_hit(damage, dir, knockback, element, true);
            _report(true);
            // The position has not been moved yet, so the shot ends where this step began.
            if (!pierce) {
                _end(position);
                return;
            }
        }
        // Rock only: shots fly through one-way platforms.
        RayHit wall;
        // Rock is tested after the monsters, so a monster standing before a wall in the same step
        // is still struck. This is a thin ray along the path, not the 8 px tall sweep.
        if (_world->ray_cast(from, to, QueryFilter::bodies_on(Layers::SOLID), &wall)) {
            if (explode_radius > 0.0)
                _explode(wall.point);
            else
                _end(wall.point);
            return;
        }
    }
    position = to;
    _travelled += step;
    // Range counts x distance only; drift and slope add nothing to it. EPS keeps summed rounding
    // errors from costing an extra step.
    if (_travelled >= max_range - Timers::EPS) {
        if (explode_radius > 0.0)
            _explode(position);
        else
            _end(position);
    }
}

// Picks the living target nearest in x that lies ahead, within the range still left and less than
// HOMING_BAND above or below. The result is this step's shift in y, not a speed.
double Projectile::_homing_offset(double dt) const {
    if (!tree()) return 0.0;
    const double left = max_range - _travelled;
    const Vec2 here = global_position();
    const Node* best = nullptr;
    double best_dx = 0.0;
    double best_y = 0.0;
    for (Node* n : tree()->get_nodes_in_group(HitTarget::TAG)) {
        HitTarget* t = HitTarget::of(n);
        if (!t || t->target_hp() <= 0) continue;
        Vec2 c = body_centre(n, t);
        double ahead = (c.x - here.x) * dir;
        if (ahead <= 0.0 || ahead >= left || std::fabs(c.y - here.y) >= HOMING_BAND) continue;
        if (!best || ahead < best_dx) {
            best = n;
            best_dx = ahead;
            best_y = c.y;
        }
    }
    if (!best) return 0.0;
    double cap = HOMING_SPEED * dt;
    // The shift is capped at 1.5 px for a step of 1/60 s. A target 10 px lower gives 1.5, one 1 px
    // lower gives exactly 1, so the shot does not overshoot.
    return std::clamp(best_y - here.y, -cap, cap);
}

// The first call decides the result and later ones are ignored, as when a piercing shot strikes
// and then ends. The flag is set before the signal goes out, so a listener cannot cause a second
// one.
void Projectile::_report(bool hit) {
    if (_resolved) return;
    _resolved = true;
    resolved.emit(hit);
}

// Hurts each target in the circle once, even if several of its areas are found, and pushes it away
// from the centre at one and a half times the knockback: 60 becomes 90.
void Projectile::_explode(Vec2 at) {
    _finished = true;
    bool any = false;
    if (_world) {
        std::vector<QueryHit> hits;
        _world->intersect_circle(at, explode_radius, QueryFilter::areas_on(Layers::ENEMY).limit(BLAST_MAX), hits);
        for (const QueryHit& h : hits) {
            Node* n = h.owner_as<Node>();
            HitTarget* t = HitTarget::of(n);
            if (!t || std::find(_struck.begin(), _struck.end(), n) != _struck.end()) continue;
            _struck.push_back(n);
            any = true;
            t->take_hit(damage, n->global_position().x >= at.x ? 1 : -1, knockback * 1.5, element, true);
        }
    }
    _report(any);
    // The picture is scaled by the radius, with 22 px giving its natural size. Only fire casts
    // light, and that stops growing at 32 px, reached with a blast radius of 26.
    if (Node* p = parent())
        if (AnimFx* fx = AnimFx::spawn_pack(p, at, "427", element.empty() ? "fire" : element, explode_radius / 22.0, 20.0))
            if (element.empty() || element == "fire") {
                fx->light = Glow::FIRE;
                fx->light_radius = std::min(explode_radius + 6.0, 32.0);
            }
    if (_ctx) _ctx->play("explode");
    queue_free();
}

void Projectile::_end(Vec2 at) {
    _finished = true;
    // This tells of a miss if nothing was struck; after a piercing hit the result has already been
    // sent.
    _report(!_struck.empty());
    if (Node* p = parent()) {
        if (style == Style::FIREBALL) {
            if (AnimFx* fx = AnimFx::spawn(p, at, Textures::get(FIREBALL_SHEET), 4, 6, 14.0)) {
                fx->mirror = dir < 0;
                fx->light = Glow::FIRE;
                fx->light_radius = FIREBALL_LIGHT;
            }
        } else {
            Fx::spawn_puff(p, at, element.empty() ? Color(0.9, 0.9, 0.9) : Enemy::element_color(element));
        }
    }
    queue_free();
}

void Projectile::draw(Canvas& canvas) {
    // Fire lights the air round it as it flies.
    if (style == Style::FIREBALL || element == "fire")
        Glow::draw(canvas, {}, style == Style::FIREBALL ? FIREBALL_LIGHT : FIRE_ARROW_LIGHT, Glow::FIRE);
    DrawOptions o;
    o.flip_x = dir < 0;
    const bool tinted = !element.empty();
    const Color colour = Enemy::element_color(element);
    switch (style) {
    case Style::ARROW: {
        // A piercing arrow gets the halo even without an element, but only an element tints the
        // picture.
        if (pierce || tinted) canvas.fill_circle({}, 3.5, colour.with_alpha(0.3));
        const Texture* tex = Textures::get(ARROW_PICTURE);
        if (tinted) o.tint = colour;
        if (tex) {
            o.origin = {tex->width() / 2.0, tex->height() / 2.0};
            canvas.draw_texture(tex, {}, o);
        } else {
            // No picture: a shaft with a head, pointing the way it flies.
            canvas.fill_rect(Rect2(-6, -0.5, 10, 1), Color(0.55, 0.4, 0.25));
            canvas.fill_rect(Rect2(dir > 0 ? 3 : -5, -1.5, 2, 3), Color(0.8, 0.8, 0.85));
        }
        break;
    }
    case Style::FIREBALL: {
        const Texture* tex = Textures::get(FIREBALL_SHEET);
        if (tex) {
            // Runs four frames at 14 a second in a loop: at 0.25 s it is frame 3, at 0.3 s frame 0
            // again.
            int frame = static_cast<int>(_clock * 14.0) % 4;
            o.origin = {FIREBALL_FRAME / 2.0, FIREBALL_FRAME / 2.0};
            canvas.draw_texture_region(tex, Rect2(frame * FIREBALL_FRAME, 0, FIREBALL_FRAME, FIREBALL_FRAME), {}, o);
        } else {
            canvas.fill_circle({}, 4.0, Color(1.0, 0.45, 0.1, 0.6));
            canvas.fill_circle({}, 2.5, Color(1.0, 0.85, 0.35));
        }
        break;
    }
    case Style::CANNON: {
        for (int i = 0; i < 3; ++i) {
            // Three smoke puffs trail 5, 9 and 13 px behind the ball, each smaller and fainter
            // than the one before. Adding i to the sine keeps them from bobbing together.
            Vec2 at{-dir * (5.0 + 4.0 * i), 0.8 * std::sin(20.0 * _clock + i)};
            canvas.fill_circle(at, 2.4 - 0.6 * i, Color(0.55, 0.5, 0.5, 0.45 - 0.12 * i));
        }
        const Texture* tex = Textures::get(CANNON_PICTURE);
        if (tinted) o.tint = colour;
        if (tex) {
            o.origin = {tex->width() / 2.0, tex->height() / 2.0};
            canvas.draw_texture(tex, {}, o);
        } else {
            canvas.fill_circle({}, 3.0, Color(0.15, 0.13, 0.16));
        }
        break;
    }
    }
}
