/*
 * Runs a short-lived healing post on timers. Entering plays the rise; each step then counts down
 * its ring, its life and its pulse, and a pulse heals wounded monsters in range and restarts the
 * ring. Life is checked before the pulse, so the step that crumbles it does not heal. When its
 * time runs out it leaves a separate fading sprite in its place and queues its own removal.
 */
#include "game/actors/GoblinTotem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Canvas.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/core/AnimatedSprite.hpp"
#include "game/core/Fx.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/core/Timers.hpp"

namespace {
const Color RISE_PUFF{0.55, 0.42, 0.3};
const char* const SET = "goblin_totem";
}  // namespace

GoblinTotem::GoblinTotem() {
    set_name("GoblinTotem");
    monster_id.clear();
    kind = "goblin_totem";
    sprite_id = SET;
    display_name = "Totem goblin";
    base_hp = 4;
    contact_damage = 0;
    gold_min = 0;
    gold_max = 0;
    xp_reward = 0;
    body_size = {12, 15};
    contact_hurts = false;
    walk_speed = 0.0;
    chase_speed = 0.0;
}

void GoblinTotem::enter_tree() {
    // Must be read before the base call; on a later entry, already set up, the rise and the puff
    // are skipped.
    bool first = !is_set_up();
    Enemy::enter_tree();
    if (!first) return;
    facing = 1;
    if (sprite()) {
        SpriteSets::face(*sprite(), facing);
        _play("rise", true);
        _lock_animation(SpriteSets::duration(SET, "rise"));
    }
    if (parent()) Fx::spawn_puff(parent(), position - Vec2(0, 4), RISE_PUFF);
}

void GoblinTotem::take_hit(int dmg, int dir, double /*knockback*/, const std::string& element, bool can_crit) {
    Enemy::take_hit(dmg, dir, 0.0, element, can_crit);
    velocity = {0.0, 0.0};  // rooted: no push
}

void GoblinTotem::_behave(double dt) {
    velocity.x = 0.0;
    _ring = Timers::count_down(_ring, dt);
    _life = Timers::count_down(_life, dt);
    if (_life <= 0.0) {
        _crumble();
        return;
    }
    _pulse = Timers::count_down(_pulse, dt);
    // The first pulse comes after 1.2 s, the later ones 2.5 s apart.
    if (_pulse <= 0.0) {
        _pulse = PULSE;
        pulse();
    }
}

int GoblinTotem::pulse() {
    _ring = RING_TIME;
    int healed = 0;
    Vec2 me = global_position();
    if (!tree()) return 0;
    for (Node* n : tree()->get_nodes_in_group(HitTarget::TAG)) {
        auto* m = dynamic_cast<Enemy*>(n);
        // Skips totems, itself included, so they do not heal each other.
        if (!m || dynamic_cast<GoblinTotem*>(m) || !m->alive() || m->hp >= m->max_hp) continue;
        if (m->global_position().distance_to(me) > RADIUS) continue;
        // A fifth, rounded up, at least 1 and not past full: 12 max gives 2.4, so 3, but only 1 if
        // 1 is missing. EPS keeps a rounding error from lifting a whole result by one.
        int amount = std::max(1, static_cast<int>(std::ceil(m->max_hp * HEAL_PCT - Timers::EPS)));
        amount = std::min(amount, m->max_hp - m->hp);
        m->hp += amount;
        ++healed;
        if (m->parent())
            Fx::spawn_text(m->parent(), m->position - Vec2(0, m->marks_height() + 8), "+" + std::to_string(amount),
                           HEAL_COLOR);
    }
    return healed;
}

void GoblinTotem::_crumble() {
    // Its time is up: it leaves its broken shape, but nobody counts it as a kill.
    hp = 0;
    hurtbox().set_enabled(false);
    if (sprite() && parent() && tree()) {
        auto corpse = SpriteSets::make_sprite(SET, sprite()->base_scale.x);
        if (corpse) {
            corpse->set_name("Corpse");
            corpse->position = position;
            corpse->z_index = z_index;
            SpriteSets::face(*corpse, facing);
            SpriteSets::play(*corpse, "death", true);
            // The parent owns the corpse from here, so it outlives this node; it holds for 0.7 s,
            // fades for 0.4 s, then frees itself.
            AnimatedSprite* c = parent()->add_child(std::move(corpse));
            Tween* t = tree()->create_tween(c);
            t->tween_interval(0.7);
            t->tween_value(1.0, 0.0, 0.4, Ease::LINEAR, [c](double a) { c->modulate = Color::white().with_alpha(a); });
            t->tween_callback([c] { c->queue_free(); });
        }
    }
    if (parent()) Fx::spawn_puff(parent(), position - Vec2(0, 4), RISE_PUFF);
    queue_free();
}

void GoblinTotem::_draw_marks(Canvas& canvas) {
    if (_ring > 0.0) {
        // Grows from 0 to RADIUS as the timer empties: with 0.175 s of 0.35 left the radius is 36
        // and the opacity 0.35.
        double r = RADIUS * (1.0 - _ring / RING_TIME);
        canvas.draw_circle({0, -body_size.y / 2}, std::max(r, 0.5), HEAL_COLOR.with_alpha(std::min(1.0, 2.0 * _ring)));
    }
    Enemy::_draw_marks(canvas);
}
