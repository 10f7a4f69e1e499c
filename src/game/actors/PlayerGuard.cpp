/*
 * Decides step by step whether the hero's guard is up and what a blow meets when it lands.
 * update() turns input and hero state into the guarding flag, runs the hold and exhaustion timers,
 * and drains stamina; judge() later reads that flag to block a hit, cut it to one point or let it
 * through. The functions are static and keep nothing themselves: the guard's state lives in the
 * Player, and draw() reads the same fields for the meter and arc. Hold and exhaustion limits are
 * looked up by class on each call, so a change of class takes effect at once.
 */
#include "game/actors/PlayerGuard.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/gfx/Canvas.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/HitTarget.hpp"
#include "game/actors/Player.hpp"
#include "game/core/AnimFx.hpp"
#include "game/core/LevelContext.hpp"
#include "game/core/Timers.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"

namespace {


}  // namespace

std::string PlayerGuard::_class_of(const Player& hero) {
    GameState* g = hero._game();
    return g ? HeroClasses::resolve(g->class_id) : "knight";
}

// The two rectangles mirror each other around the hero: x from -2 to 16 facing right, -16 to 2
// facing left.
Rect2 PlayerGuard::shield_rect(int facing) { return facing > 0 ? Rect2(-2, -18, 18, 26) : Rect2(-16, -18, 18, 26); }

double PlayerGuard::drain(const std::string& class_id) {
    return HeroClasses::in_group(HeroClasses::SHIELD_CLASSES, HeroClasses::resolve(class_id)) ? SHIELD_DRAIN
                                                                                               : OTHER_DRAIN;
}

// Multiplying by facing makes a positive result mean ahead on either side. Facing right at x 100,
// a source at 97 gives -3 and counts as front, while one at 95 gives -5 and does not.
bool PlayerGuard::from_front(const Player& hero, double source_x) {
    return (source_x - hero.position.x) * hero.facing >= -FRONT_SLACK;
}

void PlayerGuard::update(Player& hero, double dt) {
    const std::string class_id = _class_of(hero);
    const HeroClasses::GuardLimits limits = HeroClasses::guard_limits(class_id);
    InputRouter* in = hero._input();
    // Either button holds the guard, so the latch below clears only once both are up.
    const bool held = in && (in->is_pressed("move_down") || in->is_pressed("guard"));
    // A guard held through a swing waits for a fresh press, or every attack would end in one.
    if (!held)
        hero._guard_latch = false;
    else if (hero.swing_timer > 0.0 || hero.is_charging())
        hero._guard_latch = true;

    // Worked out afresh every step, so the guard drops by itself as soon as one condition fails,
    // and no other code has to lower it.
    hero.guarding = hero.hurt_timer <= 0.0 && !hero.dead && hero.on_floor() && held && !hero.is_dodging() &&
                    hero.swing_timer <= 0.0 && !hero.is_charging() && !hero.is_dropping() &&
                    hero.float_timer <= 0.0 && hero.stamina > MIN_STAMINA && hero.guard_exhausted <= 0.0 &&
                    !hero._guard_latch;

    if (hero.guarding) {
        hero.guard_time += dt;
        // The tolerance keeps rounding in the summed steps from granting one extra step of guard.
        if (hero.guard_time >= limits.hold - Timers::EPS) {
            hero.guarding = false;
            // The hold time is cleared here because exhaustion takes over the meter; when it ends,
            // the hero has a full hold again.
            hero.guard_time = 0.0;
            hero.guard_exhausted = limits.exhaustion;
            hero._play("block");
            hero._text({0, -22}, "Defesa esgotada!", Color(1, 0.55, 0.4));
            return;
        }
    } else {
        hero.guard_exhausted = Timers::count_down(hero.guard_exhausted, dt);
        // Scaled so that a fully used hold recovers in GUARD_RECOVER seconds whatever the class.
        // If hold were 2 and GUARD_RECOVER 4, one second of rest would give back 0.5 of guard.
        hero.guard_time = Timers::count_down(hero.guard_time, dt * limits.hold / HeroClasses::GUARD_RECOVER);
        return;
    }

    // Stamina may reach 0 here while the guard is still up; the MIN_STAMINA test lowers it on the
    // next step. The regeneration wait is renewed on each guarded step, so it counts from the
    // moment the guard drops.
    hero.stamina = std::max(0.0, hero.stamina - drain(class_id) * dt);
    hero._regen_wait = REGEN_HOLD;
    hero.stats_changed.emit();
    if (HeroClasses::in_group(HeroClasses::SHIELD_CLASSES, class_id)) {
        Rect2 s = shield_rect(hero.facing);
        // The shield moved to the level and grown by 3 on each side: facing right at x 100 it
        // spans 95 to 119.
        deflect(hero, Rect2(s.x + hero.position.x - 3, s.y + hero.position.y - 3, s.w + 6, s.h + 6));
    }
}

// An active block stops anything from the front, even hits that ignore armour. A held guard does
// nothing against those; for other hits it blocks fully only for a shield class struck from the
// front. guard_minimum is only ever set to true here, so the caller must start it at false.
bool PlayerGuard::judge(Player& hero, double source_x, bool ignore_armor, bool& guard_minimum) {
    const bool front = from_front(hero, source_x);
    if (hero.is_blocking() && front) {
        on_blocked(hero);
        return false;
    }
    if (hero.guarding && !ignore_armor) {
        if (front && HeroClasses::in_group(HeroClasses::SHIELD_CLASSES, _class_of(hero))) {
            on_blocked(hero);
            return false;
        }
        guard_minimum = true;
    }
    return true;
}

void PlayerGuard::on_blocked(Player& hero) {
    if (Node* p = hero._fx_parent())
        AnimFx::spawn_pack(p, hero.position + Vec2(9.0 * hero.facing, -4.0), "474", "", 0.45, 30.0);
    hero._play("block");
    hero.velocity.x = -hero.facing * 60.0;
    int64_t now = hero._ctx ? hero._ctx->now_ms() : ticks_msec();
    // The time is stored only when the text shows, so a steady rain of blocks still repeats it:
    // after a text at 0 ms, a block at 300 is silent and one at 600 shows it again.
    if (now - hero._last_block_text_ms >= BLOCK_TEXT_GAP_MS) {
        hero._last_block_text_ms = now;
        hero._text({0, -18}, "Defendeu!", Color(0.8, 0.9, 1));
    }
}

void PlayerGuard::thorns(Player& hero, int amount, Node* attacker) {
    GameState* g = hero._game();
    const int percent = g ? g->thorns() : 0;
    if (percent <= 0 || !attacker || attacker->is_queued_for_deletion()) return;
    HitTarget* t = dynamic_cast<HitTarget*>(attacker);
    if (!t || t->target_hp() <= 0) return;
    // At least one point is returned: 20 at 15 percent gives 3, and 2 at 10 percent rounds to 0
    // and becomes 1.
    const int reflected = std::max(1, static_cast<int>(std::lround(amount * percent / 100.0)));
    // Position and centre are read before take_hit(), so the effect does not depend on what the
    // hit does to the attacker. The position is at the feet, hence the half body height taken off.
    const Vec2 at = attacker->global_position();
    const Vec2 centre = at - Vec2(0.0, t->target_body_size().y / 2.0);
    t->take_hit(reflected, at.x >= hero.position.x ? 1 : -1, THORNS_KNOCKBACK, "", false);
    if (Node* p = hero._fx_parent()) AnimFx::spawn_pack(p, centre, "273", "", 0.4);
}

int PlayerGuard::deflect(Player& hero, Rect2 world_rect) {
    SceneTree* tree = hero.tree();
    if (!tree) return 0;
    // Copied: removing a shot must not disturb the list being read.
    std::vector<Node*> shots = tree->get_nodes_in_group(TAG_SHOTS);
    int count = 0;
    for (Node* shot : shots) {
        // A shot already queued for deletion can still be in the group; skipping it avoids
        // counting it and playing its effect twice.
        if (!shot || shot->is_queued_for_deletion()) continue;
        Vec2 at = shot->global_position();
        if (!world_rect.has_point(at)) continue;
        shot->queue_free();
        ++count;
        if (Node* p = hero._fx_parent()) AnimFx::spawn_pack(p, at, "474", "", 0.35, 30.0);
        hero._play("parry");
    }
    return count;
}

void PlayerGuard::draw(const Player& hero, Canvas& canvas) {
    if (hero.dead) return;
    const std::string class_id = _class_of(hero);
    // The meter is hidden while the guard is fully rested.
    if (hero.guard_time > 0.0 || hero.guard_exhausted > 0.0) {
        const HeroClasses::GuardLimits limits = HeroClasses::guard_limits(class_id);
        double fill;
        Color colour;
        if (hero.guard_exhausted > 0.0) {
            // During exhaustion the bar refills from empty as the timer runs down; in use it
            // empties instead. The colour flips every sixth of a second: 0.5 s left gives 3, the
            // dark red, and 0.4 gives 2, the bright one.
            fill = 1.0 - hero.guard_exhausted / limits.exhaustion;
            colour = static_cast<int>(hero.guard_exhausted * 6.0) % 2 == 0 ? Color(0.95, 0.3, 0.25) : Color(0.7, 0.2, 0.2);
        } else {
            fill = 1.0 - hero.guard_time / limits.hold;
            colour = fill > 0.3 ? Color(1, 0.8, 0.3) : Color(1, 0.5, 0.25);
        }
        fill = std::clamp(fill, 0.0, 1.0);
        canvas.fill_rect(Rect2(-8, -28, 16, 4), Color(0.08, 0.05, 0.1, 0.85));
        if (fill > 0.0) canvas.fill_rect(Rect2(-7, -27, 14.0 * fill, 2), colour);
    }
    if (hero.guarding) {
        const bool shield = HeroClasses::in_group(HeroClasses::SHIELD_CLASSES, class_id);
        const Color colour = shield ? Color(1, 0.85, 0.35, 0.75) : Color(0.55, 0.8, 1, 0.7);
        const Vec2 centre{4.0 * hero.facing, -2.0};
        // The arc is the half circle on the facing side, -90 to 90 degrees for right and 90 to 270
        // for left, trimmed a little at both ends.
        const double a0 = hero.facing > 0 ? -std::numbers::pi / 2.0 : std::numbers::pi / 2.0;
        canvas.draw_arc(centre, 10.0, a0 + 0.2, a0 + std::numbers::pi - 0.2, 10, colour, 1.5);
        canvas.draw_arc(centre, 8.0, a0 + 0.5, a0 + std::numbers::pi - 0.5, 8, colour.with_alpha(colour.a * 0.5), 1.0);
    }
}

void PlayerGuard::Marks::draw(Canvas& canvas) {
    // Draws only as a direct child of a Player; under any other parent the cast gives null and
    // nothing appears.
    if (const Player* hero = dynamic_cast<const Player*>(parent())) PlayerGuard::draw(*hero, canvas);
}
