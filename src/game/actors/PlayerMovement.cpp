// How the hero moves: movement from the class's agility, running with acceleration and
// friction, jumps with coyote time, the jump buffer and the stamina-paid air jump, dropping
// through platforms, the buffered roll and attack presses, stamina, the lunge, and keeping out
// of ground monsters.
#include "game/actors/Player.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/KinematicBody.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/HitTarget.hpp"
#include "game/core/Fx.hpp"
#include "game/core/Layers.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/core/Timers.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"

namespace {


// The horizontal depth by which the hero's box sinks into a monster's body (0 when apart).
double overlap_depth(const Node* monster, Vec2 body_size, Vec2 hero_centre, Vec2 half) {
    Vec2 origin = monster->global_position();
    Vec2 box_half = body_size * 0.5;
    // A monster's position is at its feet, so its centre lies half a body height above.
    Vec2 centre{origin.x, origin.y - box_half.y};
    // Boxes that only touch vertically count as apart, so a hero exactly on top is not pushed
    // sideways.
    if (std::fabs(hero_centre.y - centre.y) >= half.y + box_half.y) return 0.0;
    // With half widths of 5 and 8 and centres 10 apart, the depth is 3.
    return std::max(half.x + box_half.x - std::fabs(hero_centre.x - centre.x), 0.0);
}

}  // namespace

void Player::compute_movement() {
    int agility = HeroClasses::get("knight").agility;
    if (GameState* g = _game())
        agility = g->agility();
    // Agility 3 is the neutral value; 5 jumps 12 percent higher and runs 4 percent faster. Working
    // from the base values lets this be called again without the bonuses piling up.
    double d = agility - 3;
    jump_height = base_jump_height * (1.0 + 0.06 * d);
    run_speed = base_run_speed * (1.0 + 0.02 * d);
    // Gravity and take-off speed are derived together so the jump reaches jump_height exactly at
    // time_to_apex. A height of 40 in 0.4 s gives 500 and -200, negative being upwards. Changing
    // one without the other breaks that.
    gravity = 2.0 * jump_height / (time_to_apex * time_to_apex);
    jump_velocity = -2.0 * jump_height / time_to_apex;
    _movement_ready = true;
}

void Player::place(Vec2 p) {
    position = p;
    _body->set_position(p);
    // Resting on the floor from the start, so the first step does not read as a fall.
    if (_body->test_move({0.0, 1.0})) _body->move_and_slide({0.0, 60.0}, 1.0 / 60.0);
    // The slide may have moved the body, so its position is read back before interpolation and
    // camera restart from it; otherwise the hero would appear to glide in from its old place.
    position = _body->position();
    reset_interpolation();
    camera.target = position;
    camera.snap_now();
}

bool Player::on_floor() const { return _body->on_floor(); }

bool Player::spend_stamina(double amount) {
    // All or nothing: a refusal leaves stamina and the regeneration wait as they were. The
    // tolerance lets rounding pass, and the clamp below keeps that from going negative.
    if (stamina + Timers::EPS < amount) return false;
    stamina = std::max(0.0, stamina - amount);
    _regen_wait = stamina_regen_delay;
    stats_changed.emit();
    return true;
}

bool Player::on_one_way() const {
    if (!on_floor() || !_world) return false;
    // Three points under the feet, so a hero standing partly over an edge still finds the
    // platform.
    for (double dx : {-3.0, 0.0, 3.0})
        if (_world->overlaps_point(position + Vec2(dx, 8.0), QueryFilter::bodies_on(Layers::ONE_WAY))) return true;
    return false;
}

double Player::_horizontal_axis() const {
    InputRouter* in = _input();
    if (!in) return 0.0;
    return std::clamp(in->strength("move_right") - in->strength("move_left"), -1.0, 1.0);
}

void Player::_buffer_presses(double dt) {
    Timers::tick(_buffer_timer, dt);
    InputRouter* in = _input();
    if (!in) return;
    // The order is the priority when several are pressed in the same step. Only one press is kept,
    // and a newer one replaces it.
    for (const char* action : {"dodge", "attack_heavy", "attack_light"}) {
        if (in->just_pressed(action)) {
            _buffered = action;
            _buffer_timer = ACTION_BUFFER;
            return;
        }
    }
}

// Carries out a remembered press once the hero is free, or lets it lapse with the timer. A roll
// waits only for a roll in progress, while an attack also waits for the cooldown.
void Player::_run_buffer() {
    if (_buffer_timer <= 0.0 || _buffered.empty()) return;
    if (_buffered == "dodge") {
        if (is_dodging()) return;
        // Cleared before acting, so a roll refused for lack of stamina is spent rather than tried
        // again on each step.
        _buffer_timer = 0.0;
        _dodge();
        return;
    }
    if (attack_cooldown > 0.0 || is_dodging()) return;
    bool heavy = _buffered == "attack_heavy";
    _buffer_timer = 0.0;
    try_attack(heavy);
}

void Player::_dodge() {
    // Stamina is asked for last, so a press during a roll costs nothing.
    if (is_dodging() || !spend_stamina(dodge_cost)) return;
    _dodge_timer = dodge_time;
    _ghost_timer = 0.0;
    // The roll shows at once over the tail of a finished swing.
    if (swing_timer <= 0.0) anim_lock = 0.0;
    combo = 0;
    _combo_window = 0.0;
    _play("swing", 0.6, 0.7);
    if (Node* p = _fx_parent()) Fx::spawn_puff(p, position + Vec2(-5.0 * facing, FEET), Color(0.85, 0.82, 0.75));
}

// Sets the horizontal speed by rank: charge, lunge, roll, knockback, then ordinary running. Each
// earlier case returns, so input steers only when none of them holds.
void Player::_horizontal(double dt, double axis, bool can_act) {
    if (_charge.timer > 0.0) {
        velocity.x = facing * _charge.speed;
        Rect2 front = facing > 0 ? Rect2(2, -16, 14, 24) : Rect2(-16, -16, 14, 24);
        std::string element = _charge.element.empty() ? _element() : _charge.element;
        // The same struck list is passed on every step of the charge, so what it records lasts for
        // the whole run.
        strike_local_rect(front, _charge.damage, _charge.knockback, element, &_charge.struck);
        return;
    }
    if (_lunge_timer > 0.0) {
        // The lunge halts at a ledge or in front of a monster, but its timer keeps running, so
        // control does not come back early.
        velocity.x = (_ground_ahead() && !_monster_in_front()) ? facing * LUNGE_SPEED : 0.0;
        return;
    }
    if (is_dodging()) {
        velocity.x = facing * dodge_speed;
        return;
    }
    if (!can_act) return;  // the knockback carries the hero
    GameState* g = _game();
    double target = axis * run_speed * (g ? g->buff_speed() * g->gear_speed() : 1.0);
    if (block_timer > 0.0)
        target *= 0.25;
    else if (guarding)
        target *= GUARD_SPEED;
    // Multiplies with the block or guard slowdown: a swing on the floor during a block leaves 0.25
    // times 0.3, or 7.5 percent of the speed. In the air a swing does not slow the hero.
    if (swing_timer > 0.0 && on_floor()) target *= 0.3;
    // Without input the hero slows by friction; air_control then scales either rate off the floor.
    double rate = axis != 0.0 ? acceleration : friction;
    if (!on_floor()) rate *= air_control;
    velocity.x = Timers::approach(velocity.x, target, rate * dt);
}

void Player::_drop_through() {
    _body->set_mask_bits(Layers::ONE_WAY, false);
    _drop_timer = DROP_TIME;
    _drop_y = position.y;
    // Gives at least 40 downwards to leave the platform, and keeps a faster fall.
    velocity.y = std::max(velocity.y, 40.0);
}

// Tries the ways down before the ways up, returning after each drop, so one press cannot both drop
// and jump.
void Player::_jump_handling() {
    InputRouter* in = _input();
    if (!in) return;
    bool floor = on_floor();
    if (in->just_pressed("drop") && floor) {
        _drop_through();
        return;
    }
    if (in->just_pressed("move_down")) {
        // The first press of down opens a short window and a second one inside it drops. In the
        // air, a second press only restarts the window.
        if (_down_tap > 0.0 && floor) {
            _down_tap = 0.0;
            _drop_through();
            return;
        }
        _down_tap = DOUBLE_TAP;
    }
    // Must stand before the ordinary jump, which would otherwise take the same buffered press and
    // send the hero up.
    if (_jump_buffer > 0.0 && in->is_pressed("move_down") && floor) {
        _jump_buffer = 0.0;
        _drop_through();
        return;
    }
    // Coyote time stands in for the floor test, so a jump just after walking off an edge still
    // works. Both timers are cleared so that one press and one footing give one jump.
    if (_jump_buffer > 0.0 && _coyote > 0.0) {
        velocity.y = jump_velocity;
        _jump_buffer = 0.0;
        _coyote = 0.0;
        _play("jump");
        if (_sprite) SpriteSets::squash(*_sprite, {0.8, 1.2});
    } else if (in->just_pressed("jump") && !floor && _coyote <= 0.0 && !_air_jump_used &&
               spend_stamina(air_jump_cost)) {
        // Stamina is the last condition tested, so only an air jump that is otherwise allowed is
        // paid for. Clearing the buffer keeps the same press from causing another jump on landing.
        _air_jump_used = true;
        _jump_buffer = 0.0;
        velocity.y = jump_velocity * air_jump_mult;
        _play("jump", 1.3);
        if (_sprite) SpriteSets::squash(*_sprite, {0.85, 1.15});
        if (Node* p = _fx_parent()) Fx::spawn_puff(p, position + Vec2(0, FEET), Color(0.85, 0.85, 0.8));
    }
    // Letting go early makes a lower jump: -200 becomes -100, leaving about a quarter of the
    // remaining height.
    if (in->just_released("jump") && velocity.y < 0.0) velocity.y *= 0.5;
}

void Player::_keep_out(double dt) {
    if (dead || is_dodging() || _charge.timer > 0.0 || !tree()) return;
    const std::vector<Node*>& enemies = tree()->get_nodes_in_group(HitTarget::TAG);
    if (!_world) {
        for (Node* n : enemies) _push_out_of(n, dt);
        return;
    }
    // Only monsters whose hurt areas lie near the hero can push it. Each push moves it at most
    // `reach`, and only a monster it overlaps pushes it, so with c areas found within c pushes
    // of where it stands no monster beyond them is ever met: widen the search until it holds.
    const double push = 90.0 * dt;
    // A step that is not finite counts as no reach, so the margin stays finite and the search can
    // end.
    const double reach = std::isfinite(push) ? std::fabs(push) : 0.0;
    const Vec2 from = _body->position();
    // Covers both the hero's position and the body's, in case they differ at this point.
    const double x0 = std::min(position.x, from.x) - BODY_HALF.x, x1 = std::max(position.x, from.x) + BODY_HALF.x;
    const double y0 = std::min(position.y, from.y) - BODY_HALF.y - 1.0;
    const double y1 = std::max(position.y, from.y) + BODY_HALF.y + 1.0;
    // The first guess is wide enough for four areas. With dt 1/60 a push is 1.5 and the margin 7;
    // finding six areas needs 10, so the search runs again with that.
    double margin = 4.0 * reach + 1.0;
    int found = 0;
    for (;;) {
        Rect2 region{x0 - margin, y0, x1 - x0 + 2.0 * margin, y1 - y0};
        found = _world->intersect_rect(region, QueryFilter::areas_on(Layers::ENEMY), _near_hits);
        double needed = reach * found + 1.0;
        // Each retry is strictly wider than the last and only finding more areas forces another,
        // so the loop ends.
        if (needed <= margin) break;
        margin = needed;
    }
    if (found == 0) return;
    if (found == 1) {
        Node* n = static_cast<Node*>(_near_hits[0].owner);
        // The walk over the tag list implies these checks; this shortcut skips the walk and has to
        // make them itself.
        if (n && n->tree() == tree() && n->is_in_group(HitTarget::TAG)) _push_out_of(n, dt);
        return;
    }
    // Several: in the order they joined the tag, as a walk through every monster meets them.
    _near.clear();
    for (const QueryHit& h : _near_hits) _near.push_back(static_cast<Node*>(h.owner));
    // Only a means to stop early. If two areas share an owner, or an owner lacks the tag, it does
    // not reach 0 and the walk simply runs to the end.
    size_t left = _near.size();
    for (Node* n : enemies) {
        if (std::find(_near.begin(), _near.end(), n) == _near.end()) continue;
        _push_out_of(n, dt);
        if (--left == 0) break;
    }
}

void Player::_push_out_of(Node* n, double dt) {
    HitTarget* t = HitTarget::of(n);
    // Dead monsters and those without gravity do not push, so the hero passes through flying ones.
    if (!t || t->target_hp() <= 0 || !t->target_uses_gravity()) return;
    double depth = overlap_depth(n, t->target_body_size(), position, BODY_HALF);
    if (depth <= 0.0) return;
    double mx = n->global_position().x;
    // With both at the same x there is no nearer side, so the hero is pushed backwards from where
    // it faces.
    int dir = position.x > mx ? 1 : (position.x < mx ? -1 : -facing);
    // Only speed towards the monster is cancelled; moving away is left alone.
    if (velocity.x * dir < 0.0) velocity.x = 0.0;
    // Limited to 90 units a second, so a deep overlap is resolved over several steps: 5 units at
    // dt 1/60 moves 1.5 now.
    _body->move_and_collide({dir * std::min(depth, 90.0 * dt), 0.0});
    position = _body->position();
}

void Player::_after_move(bool was_in_air, double fall_speed, double dt) {
    if (!on_floor()) return;
    // Renewed on every step on the floor, so the grace time starts when the hero leaves it, and
    // the air jump is available again.
    _coyote = coyote_time;
    _air_jump_used = false;
    if (was_in_air) {
        // Small drops land silently; a puff needs more than 180. The squash comes with any
        // landing: at 130, k is 0.5, giving 1.125 wide and 0.89 high.
        if (fall_speed > 120.0) _play("land", 1.0, std::clamp(fall_speed / 260.0, 0.4, 1.0));
        if (fall_speed > 180.0)
            if (Node* p = _fx_parent()) Fx::spawn_puff(p, position + Vec2(0, FEET), Color(0.8, 0.75, 0.65));
        double k = std::clamp(fall_speed / 260.0, 0.3, 1.0);
        if (_sprite) SpriteSets::squash(*_sprite, {1.0 + 0.25 * k, 1.0 - 0.22 * k});
    }
    Timers::tick(_step_timer, dt);
    if (std::fabs(velocity.x) > 20.0 && !is_dodging() && _step_timer <= 0.0) {
        _play("step", _rng.range_real(0.9, 1.1));
        _step_timer = STEP_TIME;
    }
}

bool Player::_ground_ahead() const {
    // In the air there is no ledge to stop at, so a lunge begun there is not held back.
    if (!on_floor()) return true;
    // Tests a 6 unit drop from 6 units ahead; meeting nothing means a ledge.
    return _body->test_move_from(position + Vec2(6.0 * facing, 0.0), {0.0, 6.0});
}

bool Player::_monster_in_front() const {
    if (!_world) return false;
    Vec2 c = position + Vec2(7.0 * facing, 0.0);
    // A box 6 wide and 12 high centred 7 ahead: facing right at x 100 it covers 104 to 110.
    return _world->overlaps_rect(Rect2(c.x - 3, c.y - 6, 6, 12), QueryFilter::areas_on(Layers::ENEMY));
}
