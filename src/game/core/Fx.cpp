/*
 * Creates, ages and paints small effects made of shapes and text. The spawn functions set what one
 * kind needs, such as colour, facing or radius, and _add places the node under the parent. process
 * then counts age up to life and removes the node, while draw picks the shapes by kind and sizes
 * them from the share of life gone. A new text first looks at the texts already rising to find a
 * free height. hitstop stands apart: it passes a request on to the level.
 */
#include "game/core/Fx.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Hash.hpp"
#include "engine/core/Rng.hpp"
#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Font.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/core/LevelContext.hpp"
#include "game/data/Loc.hpp"

namespace {

// Only looks: the level's draws for them, or outside a level one fixed by the place.
uint32_t looks_draw(Node* parent, Vec2 pos, uint32_t below) {
    if (LevelContext* ctx = parent ? LevelContext::of(*parent) : nullptr) return ctx->looks().below(below);
    Rng r(hash_combine(hash_int(static_cast<int64_t>(pos.x)), static_cast<uint64_t>(static_cast<int64_t>(pos.y))));
    return r.below(below);
}
}

Fx::Fx(Kind k, double l) : Node("Fx"), kind(k), life(l) {
    z_index = Z;
    add_to_group(TAG);
}

Fx* Fx::_add(Node* parent, Vec2 pos, std::unique_ptr<Fx> fx) {
    // Without a parent the effect is destroyed on return, as its owning pointer goes out of scope,
    // and the caller gets null.
    if (!parent) return nullptr;
    fx->position = pos;
    return parent->add_child(std::move(fx));
}

Vec2 Fx::text_start(const Node* parent, Vec2 pos) {
    if (!parent) return pos;
    // In a tree the effects are found by their tag, in the order they joined it, which is
    // their order under the parent: a level holds far more monsters than effects.
    SceneTree* tree = parent->tree();
    bool moved = false;
    auto climb = [&](const Node* node) {
        const auto* fx = dynamic_cast<const Fx*>(node);
        if (!fx || fx->kind != Kind::TEXT || fx->is_queued_for_deletion() || fx->age >= fx->life) return;
        Vec2 at = fx->position;
        if (std::hypot(at.x - pos.x, at.y - pos.y) < STACK_NEAR) {
            // y grows downwards, and the step of 9 exceeds the nearness of 8, so one move clears
            // this text. With texts at 100 and 91, a start at 100 goes to 91 and then to 82.
            pos.y = at.y - STACK_STEP;
            moved = true;
        }
    };
    // Each move can bring it near another rising text: climb until it is clear of all.
    for (int tries = 0; tries < 16; ++tries) {
        // A pass without a move means nothing is near. After 16 passes the place is taken as it
        // stands, which bounds the work in a crowd.
        moved = false;
        if (tree) {
            // The tag covers the whole tree, but positions can be compared only under the same
            // parent.
            for (const Node* n : tree->get_nodes_in_group(TAG))
                if (n->parent() == parent) climb(n);
        } else {
            for (const auto& child : parent->children()) climb(child.get());
        }
        if (!moved) break;
    }
    return pos;
}

double Fx::text_width(const std::string& shown) { return Font::get().text_width(shown, TEXT_SIZE); }

Fx* Fx::spawn_text(Node* parent, Vec2 pos, const std::string& message, Color c) {
    // Asked before the new text joins the parent, so it cannot find itself and climb.
    pos = text_start(parent, pos);
    auto fx = std::make_unique<Fx>(Kind::TEXT, TEXT_LIFE);
    fx->text = Loc::tr(message);
    fx->colour = c;
    return _add(parent, pos, std::move(fx));
}

Fx* Fx::spawn_puff(Node* parent, Vec2 pos, Color c) {
    auto fx = std::make_unique<Fx>(Kind::PUFF, PUFF_LIFE);
    fx->colour = c;
    return _add(parent, pos, std::move(fx));
}

Fx* Fx::spawn_shock(Node* parent, Vec2 pos, double r) {
    auto fx = std::make_unique<Fx>(Kind::SHOCK, SHOCK_LIFE);
    fx->colour = SHOCK_COLOUR;
    fx->radius = r;
    return _add(parent, pos, std::move(fx));
}

Fx* Fx::spawn_sparks(Node* parent, Vec2 pos, Color c) {
    auto fx = std::make_unique<Fx>(Kind::SPARKS, SPARKS_LIFE);
    fx->colour = c;
    fx->facing = static_cast<int>(looks_draw(parent, pos, 1000));
    return _add(parent, pos, std::move(fx));
}

Fx* Fx::spawn_smite(Node* parent, Vec2 pos, int direction) {
    auto fx = std::make_unique<Fx>(Kind::SMITE, SMITE_LIFE);
    fx->colour = SMITE_COLOUR;
    fx->facing = direction < 0 ? -1 : 1;
    return _add(parent, pos, std::move(fx));
}

bool Fx::hitstop(Node* obj, double seconds) {
    LevelContext* ctx = obj ? LevelContext::of(*obj) : nullptr;
    return ctx && ctx->hit_stop().request(obj->tree(), seconds);
}

void Fx::process(double dt) {
    age += dt;
    if (age >= life) {
        queue_free();
        return;
    }
    // The speed falls evenly to 0, so a text climbs about 10.5 px over its 0.7 s.
    if (kind == Kind::TEXT) position.y -= TEXT_RISE * (1.0 - age / life) * dt;
}

void Fx::draw(Canvas& canvas) {
    double t = std::clamp(age / life, 0.0, 1.0);
    switch (kind) {
        case Kind::TEXT: {
            double opacity = 1.0 - t * t;
            // The text appears at 1.35 times its size and settles to normal within the first tenth
            // of a second.
            double pop = age < 0.1 ? 1.0 + 0.35 * (1.0 - age / 0.1) : 1.0;
            TextStyle style;
            style.size = TEXT_SIZE;
            style.color = colour.with_alpha(colour.a * opacity);
            style.outline = 2.0;
            style.outline_color = Color(0, 0, 0, opacity);
            style.align = TextAlign::CENTER;
            canvas.push();
            canvas.scale(pop);
            canvas.draw_text(Vec2{}, text, style);
            canvas.pop();
            break;
        }
        case Kind::PUFF:
            for (int k = 0; k < 6; ++k) {
                double a = k * std::numbers::pi / 3.0;
                // The dots drift from 2 px to 10 px out while their radius shrinks from 2.5 px to
                // 0.5 px.
                double d = 2.0 + 8.0 * t;
                canvas.fill_circle({std::cos(a) * d, std::sin(a) * d}, 2.0 * (1.0 - t) + 0.5, colour.with_alpha(colour.a * (1.0 - t)));
            }
            break;
        case Kind::SHOCK: {
            // With a radius of 16 the leading bar on each side moves from 4.8 px to 16 px out, and
            // two lower bars follow it at 6 px steps.
            double reach = radius * (0.3 + 0.7 * t);
            Color c = colour.with_alpha(1.0 - t);
            for (int s = -1; s <= 1; s += 2)
                for (int k = 0; k < 3; ++k) {
                    double h = 6.0 - 2.0 * k;
                    double cx = s * (reach - 6.0 * k);
                    canvas.fill_rect({cx - 1.5, -h, 3.0, h}, c);
                }
            break;
        }
        case Kind::SPARKS: {
            Color c = colour.with_alpha(colour.a * (1.0 - t));
            // Brings facing into 0 to 99, negative values included: 237 gives 37, a turn of 2.22
            // radians.
            int turn = ((facing % 100) + 100) % 100;
            for (int i = 0; i < 5; ++i) {
                double a = 2.0 * std::numbers::pi * i / 5.0 + turn * 0.06;
                Vec2 dir{std::cos(a), std::sin(a)};
                canvas.draw_line(dir * (2.0 + 9.0 * t), dir * (4.0 + 12.0 * t), c, 1.0);
            }
            break;
        }
        case Kind::SMITE: _draw_smite(canvas, t); break;
    }
}

void Fx::_draw_smite(Canvas& canvas, double t) const {
    double a = 1.0 - t;
    double x = 14.0 * facing;
    double w = 14.0 * (1.0 - 0.6 * t);
    canvas.fill_rect({x - w / 2, -60.0, w, 66.0}, Color(1.0, 0.9, 0.45, 0.35 * a));
    canvas.fill_rect({x - w / 4, -60.0, w / 2, 66.0}, Color(1.0, 0.97, 0.75, 0.6 * a));
    // With y growing downwards, π to 2π is the upper half of the circle, so the ring opens like a
    // dome from the foot of the beam.
    canvas.draw_arc({x, 6.0}, 6.0 + 16.0 * t, std::numbers::pi, 2.0 * std::numbers::pi, 16, colour.with_alpha(a), 2.0);
    for (int i = 0; i < 4; ++i) {
        double mx = x + 9.0 * std::sin(9.0 * t + 1.7 * i);
        double my = -(10.0 + 12.0 * i + 20.0 * t);
        canvas.fill_rect({mx - 0.5, my - 1.0, 1.0, 2.0}, Color(1.0, 1.0, 0.8, a));
    }
    // The slash starts at -99 degrees, spans 162 degrees and turns by 0.3 radians over its life.
    double a0 = -0.55 * std::numbers::pi + 0.3 * t, a1 = a0 + 0.9 * std::numbers::pi;
    if (facing < 0) {
        // Mirrored about the vertical: angle θ becomes π − θ.
        double m0 = std::numbers::pi - a1, m1 = std::numbers::pi - a0;
        // The ends trade places in the mirror, which keeps a0 below a1: -99 and 63 degrees become
        // 117 and 279.
        a0 = m0;
        a1 = m1;
    }
    canvas.draw_arc({}, 12.0, a0, a1, 16, colour.with_alpha(a), 2.0);
}
