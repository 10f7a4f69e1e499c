#include "game/actors/FirePillar.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Textures.hpp"
#include "game/actors/Boss.hpp"
#include "game/actors/Specials.hpp"
#include "game/core/AnimFx.hpp"
#include "game/core/LevelContext.hpp"

namespace {
const Color EMBER{1.0, 0.45, 0.15};
const Color EMBER_CORE{1.0, 0.85, 0.4};
}  // namespace

FirePillar::FirePillar() : Node("FirePillar") { z_index = Z; }

FirePillar* FirePillar::spawn(Boss& boss, Vec2 spot) {
    Node* level = boss.parent();
    if (!level) return nullptr;
    auto p = std::make_unique<FirePillar>();
    p->boss = &boss;
    p->position = spot;
    return level->add_child(std::move(p));
}

bool FirePillar::reaches(Vec2 hero_feet) const {
    return std::fabs(hero_feet.x - position.x) < REACH_X && std::fabs(hero_feet.y - position.y) < REACH_Y;
}

bool FirePillar::_boss_stands(Boss* b) {
    return b && b->alive() && b->is_inside_tree() && !b->is_queued_for_deletion();
}

void FirePillar::physics_process(double dt) {
    if (_erupted) return;
    _age += dt;
    left -= dt;
    Boss* b = boss.get();
    if (!_boss_stands(b)) {
        // Its boss is gone: the pillar goes out, and a picture already rising with it.
        _erupted = true;
        if (Node* fx = _fx.get()) fx->queue_free();
        queue_free();
        return;
    }
    // The sheet's column of fire shows on its strike frame; it starts that much before the burn.
    if (!_lit && left <= Specials::PILLAR_STRIKE_FRAME / SHEET_FPS + 1e-9) _light();
    if (left > 1e-9) return;
    _erupted = true;
    queue_free();
    _erupt(*b);
}

void FirePillar::_light() {
    _lit = true;
    Node* level = parent();
    if (!level) return;
    // The painted flames stand on a ground line below the sheet's centre; that line goes on
    // the floor.
    _fx = AnimFx::spawn(level, position + Vec2(0.0, -Specials::PILLAR_ART_GROUND), Textures::get(Boss::PILLAR_TEX), 0,
                        -1, SHEET_FPS);
}

void FirePillar::_erupt(Boss& b) {
    if (LevelContext* ctx = b.level_context()) ctx->play("fire", 0.8);
    if (!_lit) _light();
    Node* hero = b.player();
    if (!hero || Enemy::player_dead(hero)) return;
    Vec2 feet = hero->global_position() + Vec2(0.0, Enemy::HERO_HALF_H);
    if (reaches(feet)) Enemy::hurt_player(hero, b.roll_damage(), position.x, b.display_name, nullptr);
}

void FirePillar::draw(Canvas& canvas) {
    if (_erupted || _lit) return;
    // A crack in the floor that glows hotter and wider until the pillar bursts from it.
    double t = std::min(_age / WARN, 1.0);
    double flicker = 0.5 + 0.5 * std::sin(_age * 40.0);
    double w = std::round(6.0 + 14.0 * t);
    canvas.fill_rect({-std::round(w / 2), -2, w, 2}, EMBER.with_alpha(0.45 + 0.35 * t + 0.2 * flicker));
    double core = std::max(2.0, std::round(w / 2));
    canvas.fill_rect({-std::round(core / 2), -2, core, 1}, EMBER_CORE.with_alpha(0.5 + 0.5 * t));
    // Sparks rising from the crack.
    for (int i = 0; i < 3; ++i) {
        double phase = std::fmod(_age * 2.5 + i * 0.37, 1.0);
        double x = std::round((i - 1) * w * 0.3);
        double y = -3.0 - std::round(phase * (6.0 + 8.0 * t));
        canvas.fill_rect({x, y, 1, 1}, EMBER_CORE.with_alpha(1.0 - phase));
    }
}
