/*
 * Drives a ground monster one step at a time through a fixed order of states: wind-up, backstep,
 * leap over liquid, then the free choice between fighting, chasing and patrolling. The first three
 * return early, so nothing later in the step can change the facing or speed they rely on. Sight
 * feeds the choice: a sighting tops up aggro, and aggro keeps the chase going once the hero is
 * hidden. The later rules for ledges and liquid can still cut the speed chosen before them.
 */
#include "game/actors/Walker.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/PhysicsWorld.hpp"
#include "game/actors/Player.hpp"
#include "game/core/AnimatedSprite.hpp"
#include "game/core/Layers.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/core/Timers.hpp"

namespace {
constexpr double ALLY_GAP = 14.0;
constexpr double ALLY_LEVEL = 8.0;

// Zero counts as left, so the result can be used as a facing.
int sign_of(double v) { return v > 0.0 ? 1 : -1; }

// One buffer shared by all walkers to spare an allocation per query; its hits are good only until
// the next query.
std::vector<QueryHit>& scratch() {
    static std::vector<QueryHit> hits;
    return hits;
}
}  // namespace

Walker::Walker() {
    set_name("Walker");
    monster_id = "orc";
    contact_hurts = false;
}

// The spread puts re-tests 0.096 to 0.144 s apart, so a crowd does not cast its rays in the same
// frame. The answer for a missing or dead hero is remembered too, and without a world nothing can
// block the view.
bool Walker::can_see_player() {
    if (clock() < _sight_next) return _sight_last;
    _sight_next = clock() + SIGHT_EVERY * rng().range_real(0.8, 1.2);
    Node* h = player();
    if (!h || player_dead(h)) return _sight_last = false;
    if (!world) return _sight_last = true;
    Vec2 eye = global_position() - Vec2(0, 0.7 * body_size.y);
    Vec2 chest = h->global_position() - Vec2(0, 4);
    // Only rock hides the hero: platforms are seen through.
    _sight_last = !world->ray_cast(eye, chest, QueryFilter::bodies_on(Layers::SOLID));
    return _sight_last;
}

void Walker::alert_allies() {
    Vec2 me = global_position();
    for (Node* n : all_enemies()) {
        // The distance first: most of the level is far away, and it is cheaper than the cast.
        if (!(n->global_position().distance_to(me) < ALERT_RADIUS)) continue;
        auto* other = dynamic_cast<Enemy*>(n);
        // The max keeps a longer aggro from being shortened.
        if (other && other != this && other->alive()) other->aggro = std::max(other->aggro, 4.0);
    }
}

void Walker::_behave(double dt) { _walker_step(dt); }

void Walker::_jump(double vy, double cooldown) {
    velocity.y = vy;
    _jump_cd = cooldown;
    if (sprite()) SpriteSets::squash(*sprite(), {0.8, 1.2});
}

void Walker::_start_backstep(double seconds) {
    _backstep = seconds;
    _backstep_cd = BACKSTEP_CD;
}

// Called only when the hero is seen; d points from the walker to the hero.
bool Walker::_dodge_test(Vec2 d) {
    Player* p = hero();
    if (!p || _backstep_cd > 0.0 || !on_floor() || !p->is_attacking()) return false;
    // The hero must be swinging toward this walker, close by.
    int toward_me = d.x < 0.0 ? 1 : -1;
    if (p->facing != toward_me || std::fabs(d.x) > 36.0) return false;
    // Spent before the roll, so a failed roll costs it too: one 40% chance per BACKSTEP_CD, not
    // one per frame.
    _backstep_cd = BACKSTEP_CD;
    return rng().chance(0.4);
}

bool Walker::_ally_in_front(Vec2 d) const {
    if (!world) return false;
    Vec2 me = global_position();
    int side = sign_of(d.x);
    // Every hurtbox whose feet could lie in the queue's box; the exact test is on the feet.
    Rect2 box{me.x - ALLY_GAP, me.y - ALLY_LEVEL, ALLY_GAP * 2, ALLY_LEVEL * 2};
    std::vector<QueryHit>& hits = scratch();
    world->intersect_rect(box, QueryFilter::areas_on(Layers::ENEMY), hits);
    for (const QueryHit& q : hits) {
        // Where it stands first: in a crowd most areas fail that, and it is cheaper than the cast.
        const Node* n = static_cast<Node*>(q.owner);
        if (!n) continue;
        Vec2 o = n->global_position() - me;
        // Queued means on the same level, on the hero's side, and nearer than the hero. With the
        // hero 30 px to the right, an ally 10 px to the right blocks the way; with the hero at 9
        // px it does not.
        bool queued = std::fabs(o.y) < ALLY_LEVEL && o.x * side > 0.0 && std::fabs(o.x) < ALLY_GAP &&
                      std::fabs(o.x) < std::fabs(d.x);
        if (!queued) continue;
        auto* other = dynamic_cast<const Walker*>(n);
        if (other && other != this && other->alive()) return true;
    }
    return false;
}

// Reach is judged when the swing lands, not when it starts. It starts under 16 px and lands under
// 22 px, so the hero escapes by gaining a few pixels or by getting more than 6 px behind. The
// backstep roll follows a hit and a miss alike.
void Walker::_strike() {
    Vec2 d = to_player();
    bool in_front = sign_of(d.x) == facing || std::fabs(d.x) < 6.0;
    if (player() && in_front && std::fabs(d.x) < 22.0 && std::fabs(d.y) < 18.0) _hurt_hero(roll_damage());
    if (rng().chance(0.35)) _start_backstep(0.22);
}

void Walker::_walker_step(double dt) {
    _swing_cd = Timers::count_down(_swing_cd, dt);
    _backstep_cd = Timers::count_down(_backstep_cd, dt);
    _turn_cd = Timers::count_down(_turn_cd, dt);

    // Facing stays as it was when the swing began, which is what lets the hero slip behind.
    if (_windup > 0.0) {
        velocity.x = Timers::move_toward(velocity.x, 0.0, 600.0 * dt);
        _windup = Timers::count_down(_windup, dt);
        if (_windup <= 0.0) _strike();
        return;
    }
    Vec2 d = to_player();
    // It faces the hero while moving away, so the ground is tested on the side of -facing, and it
    // stops rather than back off a ledge.
    if (_backstep > 0.0) {
        _backstep = Timers::count_down(_backstep, dt);
        if (player() && d.x != NO_HERO) facing = sign_of(d.x);
        double target = -facing * chase_speed * 1.4;
        if (on_floor() && !ground_ahead(-facing)) target = 0.0;
        velocity.x = Timers::move_toward(velocity.x, target, 900.0 * dt);
        return;
    }
    _jump_cd = Timers::count_down(_jump_cd, dt);
    // The floor contact may still be reported just after take-off, so the leap ends only when the
    // walker is also no longer rising. Until then velocity.x is left as the leap set it.
    if (_leaping) {
        if (on_floor() && !_rising()) _leaping = false;
        else return;
    }
    if (_drop > 0.0) {
        _drop = Timers::count_down(_drop, dt);
        // Puts back the platform bit that the drop below took out of the mask.
        if (_drop <= 0.0) body().set_mask(body().mask() | Layers::ONE_WAY);
    }
    aggro = Timers::count_down(aggro, dt);

    double speed = walk_speed;
    bool sees = std::fabs(d.x) < SIGHT_X && std::fabs(d.y) < SIGHT_Y && can_see_player();
    if (sees) {
        aggro = std::max(aggro, 3.0);
        // Only on the step the hero comes into view, not while it stays there.
        if (!_saw) alert_allies();
    }
    _saw = sees;
    bool chasing = hunting || (aggro > 0.0 && std::fabs(d.x) < 240.0 && std::fabs(d.y) < 160.0);

    if (sees) {
        facing = sign_of(d.x);
        speed = chase_speed;
        if (_dodge_test(d)) {
            _start_backstep(0.25);
            return;
        }
        // The swing cooldown also runs during the wind-up, so it is measured from the start of the
        // swing.
        if (std::fabs(d.x) < REACH - 2 && std::fabs(d.y) < 16.0 && _swing_cd <= 0.0) {
            _windup = WINDUP * rng().range_real(0.85, 1.2);
            _swing_cd = SWING_COOLDOWN * rng().range_real(0.85, 1.2);
            play_attack();
            return;
        }
        if (std::fabs(d.x) < 8.0 || _ally_in_front(d)) {
            speed = 0.0;
        } else if (on_floor() && !ground_ahead(facing) && !liquid_ahead(facing) && _jump_cd <= 0.0 &&
                   std::fabs(d.x) < 80.0) {
            // The upward speed makes _rising() true, which keeps the ledge rule below from zeroing
            // the speed in this same step.
            _jump(JUMP_V * 0.85, 1.0);  // across a gap toward the hero
        }
    } else if (chasing) {
        if (std::fabs(d.x) > 6.0) facing = sign_of(d.x);
        speed = chase_speed;
        if (on_floor()) {
            if (d.y < -20.0 && _jump_cd <= 0.0 && (on_wall() || std::fabs(d.x) < 56.0 || !ground_ahead(facing))) {
                _jump(JUMP_V, 0.9);
            } else if (d.y > 20.0 && std::fabs(d.x) < 40.0 && _drop <= 0.0) {
                // Fall through the platform underfoot toward a hero below.
                _drop = 0.3;
                // Must be paired with the restore above, which runs when _drop reaches zero.
                body().set_mask(body().mask() & ~Layers::ONE_WAY);
            }
        }
    } else if (on_floor() && (on_wall() || !ground_ahead(facing)) && _turn_cd <= 0.0) {
        bool ahead = ground_ahead(facing), behind = ground_ahead(-facing);
        // With no floor to turn to, it stands still instead of flipping back and forth.
        if ((on_wall() && !behind) || (!ahead && !behind)) {
            _stuck = true;
        } else {
            facing = -facing;
            _stuck = false;
        }
        // Set in both cases, so the next look round comes 0.6 s later at the soonest.
        _turn_cd = 0.6;
    }

    // Ledges: a walker whose quarry is below walks off them.
    if (on_floor() && !ground_ahead(facing) && !_rising() && !(chasing && d.y > 8.0)) speed = 0.0;

    if (on_floor() && !_rising() && liquid_ahead(facing)) {
        double gap = liquid_gap(facing);
        if ((sees || chasing) && sign_of(d.x) == facing && std::fabs(d.x) > 24.0 && _jump_cd <= 0.0 && gap < 72.0) {
            // Time to rise and fall back to the same height: twice the take-off speed over
            // gravity. The whole body must clear the pool in that time, so a 40 px gap and a 12 px
            // body ask for 58 px.
            double air = 2.0 * -JUMP_V / GRAVITY;
            velocity.x = facing * std::max(chase_speed, (gap + body_size.x + 6.0) / air);
            _jump(JUMP_V, 0.9);
            _leaping = true;
            return;
        }
        speed = 0.0;  // it waits at the brink
    }

    if (sees || chasing) _stuck = false;
    else if (_stuck) speed = 0.0;
    velocity.x = Timers::move_toward(velocity.x, facing * speed, 500.0 * dt);
}
