/*
 * Takes a puddle through waiting, growing, burning and fading on two clocks: process() first runs
 * delay down, then adds up age, and draw() works out width, opacity and frame from that same age.
 * The hero is tested only once age reaches WARN, and at LIFE the node queues its own removal.
 */
#include "game/actors/AcidPool.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Enemy.hpp"
#include "game/core/AiArt.hpp"

namespace {
const Color HIGHLIGHT{0.8, 1.0, 0.5};
const Color BUBBLE{0.7, 1.0, 0.4};
}

AcidPool::AcidPool() : Node("AcidPool") {}

void AcidPool::enter_tree() { add_to_group("acid_pools"); }

void AcidPool::process(double dt) {
    if (delay > 0.0) {
        delay = std::max(0.0, delay - dt);
        visible = false;
        return;
    }
    visible = true;
    age += dt;
    if (age >= LIFE) {
        queue_free();
        return;
    }
    if (age >= WARN) _hurt_hero();
}

void AcidPool::_hurt_hero() {
    if (!tree()) return;
    Node* hero = tree()->get_first_node_in_group("player");
    if (!hero) return;
    Vec2 h = hero->global_position();
    Vec2 p = global_position();
    // HERO_HALF_H below the hero's position are its feet; they must be within 8 px of the pool's
    // line, so a jump clears it.
    if (std::fabs(h.x - p.x) < HALF_W && std::fabs(h.y + Enemy::HERO_HALF_H - p.y) < 8)
        Enemy::hurt_player(hero, damage, p.x, source, nullptr);
}

void AcidPool::draw(Canvas& canvas) {
    if (delay > 0.0) return;
    double grow = std::min(age / WARN, 1.0);
    // Stays 1 up to age 3.0 (LIFE less FADE), then drops: at 3.25 it is 1 - 0.25 / 0.5 = 0.5.
    double fade = 1.0 - std::max(age - (LIFE - FADE), 0.0) / FADE;
    bool warn = warning();
    if (const Texture* tex = AiArt::tex("liquids/acid_pool")) {
        int frame = static_cast<int>(age * 6.0) % 4;
        double w = 32.0 * grow;
        DrawOptions o;
        o.tint = Color::white().with_alpha((warn ? 0.5 : 1.0) * fade);
        canvas.draw_texture_rect(tex, AiArt::frame(frame, {32, 8}), {-w / 2, -7, w, 8}, o);
        return;
    }
    double w = 22.0 * grow;
    canvas.fill_rect({-w / 2, -3, w, 3}, COLOR.with_alpha((warn ? 0.35 : 0.75) * fade));
    canvas.fill_rect({-w * 0.35, -4, w * 0.7, 1}, HIGHLIGHT.with_alpha(fade));
    if (!warn) {
        int beat = static_cast<int>(age * 6.0);
        // A new place is drawn only when the beat changes, so the bubble holds still between
        // redraws.
        if (beat != _bubble_beat) {
            _bubble_beat = beat;
            _bubble_x = _looks.range_real(-0.7, 0.7) * HALF_W;
        }
        if (beat % 2 == 0) canvas.fill_circle({_bubble_x, -4}, 1, BUBBLE.with_alpha(fade), 8);
    }
}
