// How the hero attacks: light and heavy attacks, combos and their finishers, the strikes of
// an attack animation in time, strikes on the monsters in a rectangle, the charge, shots, and
// the actions that wait for a strike's moment.
#include "game/actors/Player.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/HitTarget.hpp"
#include "game/actors/Projectile.hpp"
#include "game/actors/Specials.hpp"
#include "game/core/AnimFx.hpp"
#include "game/core/AnimatedSprite.hpp"
#include "game/core/Fx.hpp"
#include "game/core/Layers.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/core/Timers.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/services/GameState.hpp"
#include "game/data/Loc.hpp"

// Turns an attack press into strikes that land later. try_attack picks the weapon's move and
// starts its animation, which yields the strike times and raises _attack_id; the blows are then
// queued with timed_action and carried out by _run_pending in a later step. An action queued under
// an older id is discarded, so starting a new attack cancels what remains of the last one. Melee
// blows end in _strike, while shots report back through their resolved callback. Light attacks
// share a record that landed_light and missed_light use to count the combo, and that count decides
// when try_attack plays a finisher instead.
PlayerAttack::Style Player::attack_style(const std::string& class_id, const std::string& weapon_type) {
    return PlayerAttack::attack_style(class_id, weapon_type);
}

std::string Player::_element() const {
    GameState* g = _game();
    const Item* w = g ? g->weapon() : nullptr;
    return w ? w->element : "";
}

// Counts down the queued actions and runs those that are due, in the order they were queued.
void Player::_run_pending(double dt) {
    if (_pending.empty()) return;
    // Actions may add more; those wait for the next step.
    std::vector<Pending>& due = _due;
    // The list is a member so its storage is reused from step to step.
    due.clear();
    for (auto it = _pending.begin(); it != _pending.end();) {
        it->left -= dt;
        // The small tolerance keeps rounding error in the repeated subtraction from holding an
        // action back for one more step.
        if (it->left <= Timers::EPS) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    // The conditions are tested just before each action, since an earlier one in the same step may
    // start an attack, kill the hero or take it out of the tree. exit_tree clears _pending but not
    // this list, so the loop stays valid.
    for (Pending& p : due)
        if (p.attack_id == _attack_id && !dead && is_inside_tree()) p.action();
    due.clear();
}

// Turns the hero to the horizontally nearest living target, unless the player is steering. Targets
// must be less than 28 px away vertically and less than AUTO_AIM_RANGE horizontally. With one 40
// px to the right and one 15 px to the left, the hero turns left.
void Player::_auto_face() {
    if (!_setting_on("auto_aim") || _horizontal_axis() != 0.0 || !tree()) return;
    const Node* best = nullptr;
    double best_dx = 0.0;
    for (Node* n : tree()->get_nodes_in_group(HitTarget::TAG)) {
        HitTarget* t = HitTarget::of(n);
        if (!t || t->target_hp() <= 0) continue;
        Vec2 p = n->global_position();
        double dx = std::fabs(p.x - position.x);
        if (std::fabs(p.y - position.y) >= 28.0 || dx >= AUTO_AIM_RANGE) continue;
        if (!best || dx < best_dx) {
            best = n;
            best_dx = dx;
        }
    }
    // Within 2 px the target is practically on top of the hero, so the facing is kept rather than
    // flickering from side to side.
    if (best && best_dx > 2.0) facing = best->global_position().x > position.x ? 1 : -1;
}

std::vector<PlayerAttack::TimedHit> Player::start_attack_animation(const std::string& anim) {
    // The id must rise before the caller queues its strikes: timed_action stamps them with the
    // current id, and older entries stop matching.
    ++_attack_id;
    const std::string set = sprite_set();
    // The rectangles are built for the current facing, so facing has to be settled before this
    // call.
    std::vector<PlayerAttack::TimedHit> hits = PlayerAttack::timed_hits(set, anim, facing);
    if (_sprite) SpriteSets::play(*_sprite, anim, true);
    _anim = anim;
    anim_lock = SpriteSets::duration(set, anim);
    double last = 0.0;
    for (const auto& h : hits) last = std::max(last, h.time);
    // Strikes at 0.10 and 0.25 s give a swing of 0.25 and a parry window of 0.33. With no strikes
    // the swing still lasts 0.16, and the window is 0.08.
    swing_timer = std::max(0.16, last);
    parry_window = last + 0.08;
    parry_rect = hits.empty() ? Rect2() : hits.front().rect;
    return hits;
}

// A delay of 0 or less runs the action inside this call, without the checks on id, death or tree
// that _run_pending makes, so the caller must have finished its own setup by then.
void Player::timed_action(double delay, std::function<void()> action) {
    if (delay <= 0.0) {
        action();
        return;
    }
    _pending.push_back({delay, _attack_id, std::move(action)});
}

int Player::strike_local_rect(Rect2 local, int damage, double knockback, const std::string& element,
                              StruckSet* struck, bool launch) {
    Rect2 world(local.x + position.x, local.y + position.y, local.w, local.h);
    // Shots are deflected before monsters are struck, in an area 3 px larger on each side than the
    // blow itself.
    if (hooks.deflect) hooks.deflect(*this, Rect2(world.x - 3, world.y - 3, world.w + 6, world.h + 6));
    // The hero's own blows push away from the hero: a rectangle reaching far ahead would
    // otherwise throw a monster close in front back into it.
    return _strike(world, damage, knockback, element, struck, launch, position.x);
}

// A free-standing rectangle pushes outwards from its own centre, whereas strike_local_rect pushes
// away from the hero.
int Player::strike_world_rect(Rect2 rect, int damage, double knockback, const std::string& element,
                              StruckSet* struck, bool launch) {
    return _strike(rect, damage, knockback, element, struck, launch, rect.center().x);
}

// Returns how many new targets were struck, whatever take_hit made of the blow; without a world it
// is 0.
int Player::_strike(Rect2 rect, int damage, double knockback, const std::string& element, StruckSet* struck,
                    bool launch, double push_from_x) {
    if (!_world) return 0;
    StruckSet local;
    // A set passed in by the caller lets one target be hit only once over several calls. Without
    // one, the local set still stops a monster with more than one area in the rectangle from being
    // hit twice.
    StruckSet& set = struck ? *struck : local;
    // Copied out: a struck monster may die and change the world while the list is read.
    std::vector<QueryHit> hits;
    hits.reserve(MAX_STRUCK);
    _world->intersect_rect(rect, QueryFilter::areas_on(Layers::ENEMY).limit(MAX_STRUCK), hits);
    int count = 0;
    for (const QueryHit& h : hits) {
        Node* n = h.owner_as<Node>();
        HitTarget* t = HitTarget::of(n);
        if (!t || std::find(set.begin(), set.end(), n) != set.end()) continue;
        set.push_back(n);
        ++count;
        // A target exactly level with the push origin is pushed to the right.
        int dir = n->global_position().x >= push_from_x ? 1 : -1;
        // take_hit may destroy the monster, so the launch goes ahead only if this reference still
        // finds it alive.
        NodeRef<Node> alive(n);
        t->take_hit(std::max(1, damage), dir, knockback, element, true);
        if (launch && alive && t->target_uses_gravity()) t->launch_up(-190.0);
    }
    return count;
}

void Player::start_charge(double seconds, double speed, int damage, double knockback, const std::string& element) {
    _charge.timer = seconds;
    _charge.speed = speed;
    _charge.damage = damage;
    _charge.knockback = knockback;
    _charge.element = element;
    // A new charge forgets whom the last one hit, so the same monsters can be struck again.
    _charge.struck.clear();
}

// The strikes of one light attack share the record. The first to land sets it and the later ones
// return at once, so a swing of three hits adds one to the combo. Heavy attacks have a null record
// and don't count.
void Player::landed_light(const Tracking& record) {
    if (!record || *record || dead) return;
    *record = true;
    ++combo;
    _combo_window = COMBO_WINDOW;
    GameState* g = _game();
    if (g && g->level() >= HeroClasses::COMBO_LEVEL && combo >= 2 && is_inside_tree())
        _text({10.0 * facing, -20}, Loc::fill(Loc::tr("Combo x%d"), {std::to_string(combo)}), Color(1, 0.8, 0.45));
}

// A record already set means an earlier strike landed, so a miss by the last one does not break
// the combo.
void Player::missed_light(const Tracking& record) {
    if (!record || *record) return;
    combo = 0;
    _combo_window = 0.0;
}

void Player::try_attack(bool heavy) {
    if (attack_cooldown > 0.0 || is_dodging()) return;
    // Facing is chosen before the animation starts, because the strike rectangles are built from
    // it.
    _auto_face();
    GameState* g = _game();
    const std::string class_id = g ? HeroClasses::resolve(g->class_id) : "knight";
    const std::string weapon = g ? g->weapon_type() : HeroClasses::get(class_id).start_weapon;
    const WeaponMoves::Row& moves = WeaponMoves::of(weapon);
    const Specials::ClassMoves& class_moves = Specials::of(class_id);
    // The cost is paid before the combo, cooldown or animation are touched, so a heavy attack
    // refused for lack of stamina leaves them as they were.
    if (heavy) {
        double cost = heavy_cost + PlayerAttack::heavy_extra_cost(class_id, weapon);
        if (!spend_stamina(cost)) {
            _play("no_stamina");
            _text({0, -16}, "sem fôlego", Color(0.7, 0.9, 0.7));
            return;
        }
    }
    PlayerAttack::Style pace = PlayerAttack::attack_style(class_id, weapon);
    Tracking record;
    if (heavy) {
        combo = 0;
        _combo_window = 0.0;
    } else {
        int level = g ? g->level() : 1;
        // The finisher replaces the attack that would complete the combo. With a need of 3, two
        // landed light attacks make combo 2, and the next light press within the window plays the
        // finisher. Presses that missed don't count.
        if (combo >= HeroClasses::combo_need(class_id) - 1 && _combo_window > 0.0 &&
            moves.finisher.kind != WeaponMoves::FinisherKind::NONE && level >= HeroClasses::COMBO_LEVEL) {
            combo = 0;
            _combo_window = 0.0;
            _finisher(moves.finisher, class_moves, pace);
            return;
        }
        record = std::make_shared<bool>(false);
    }
    const WeaponMoves::Attack& move = heavy ? moves.heavy : moves.light;
    const double pitch =
        move.pitch_high > move.pitch_low ? _rng.range_real(move.pitch_low, move.pitch_high) : move.pitch_low;
    _play(move.sound, pitch, move.volume);

    std::vector<PlayerAttack::TimedHit> hits = start_attack_animation(move.anim);
    double first = hits.empty() ? 0.0 : hits.front().time;
    double last = 0.0;
    for (const auto& h : hits) last = std::max(last, h.time);
    // The cooldown outlasts the final strike by at least 0.05 s. With a pace of 0.30 and a last
    // strike at 0.40 it becomes 0.45; a shorter one would let the next attack raise the id and
    // cancel that strike.
    attack_cooldown = std::max(heavy ? pace.heavy_cd : pace.cd, last + 0.05);
    if (heavy) skill_timer = std::max(attack_cooldown, SpriteSets::duration(sprite_set(), move.anim));
    const std::string element = _element();
    double mult = heavy ? heavy_mult : 1.0;

    // The hook is asked after the animation has started, since it needs the strike times. When it
    // returns true it has taken over the move, and nothing more is queued here.
    if (heavy && hooks.class_heavy && (class_moves.heavy || move.class_move) &&
        hooks.class_heavy(*this, weapon, hits, element))
        return;
    switch (move.kind) {
        case WeaponMoves::Kind::SHOT:
            _shoot(move.shot, first, mult, element, record);
            return;
        case WeaponMoves::Kind::CHARGE:
            // The charge data is copied into the action, which runs after this method has
            // returned. Damage is worked out when the charge starts, not at the press.
            timed_action(first, [this, heavy, charge = move.charge]() {
                start_charge(charge.time, charge.speed, _game() ? _game()->hit_damage(heavy ? heavy_mult : 1.0) : 1,
                             charge.knockback);
            });
            return;
        case WeaponMoves::Kind::STRIKES:
            break;
    }
    _melee(hits, mult, element, move.knockback, record);
    if (heavy && class_moves.lunges) start_lunge(last);
    if (move.shockwave.on) {
        // Queued after the melee strikes, so at the same moment it runs after the last of them.
        // The floor is tested then, so a heavy attack that ends in the air makes no shockwave. Its
        // hits don't feed the combo.
        timed_action(last, [this, element, wave = move.shockwave]() {
            if (!on_floor()) return;
            if (Node* p = _fx_parent()) Fx::spawn_shock(p, position + Vec2(0, FEET), wave.radius);
            strike_local_rect(wave.rect, _game() ? _game()->hit_damage(wave.mult) : 1, wave.knockback, element);
        });
    }
}

void Player::_shoot(const WeaponMoves::Shot& shot, double first, double mult, const std::string& element,
                    const Tracking& record) {
    timed_action(shot.on_first_strike ? first : shot.delay, [this, shot, mult, element, record]() {
        Shot s;
        s.style = shot.style;
        s.damage = _game() ? _game()->hit_damage(mult) : 1;
        // The weapon's own element takes precedence over the one in the move.
        s.element = element.empty() ? shot.element : element;
        s.reach = shot.reach;
        s.speed = shot.speed;
        s.pierce = shot.pierce;
        if (shot.counts_for_combo) {
            // The shot can outlive the hero, so the callback watches the token and returns before
            // touching any member once it has expired. The combo changes only when the shot
            // resolves, not when it is fired.
            s.resolved = [this, record, token = AliveWatch(_alive)](bool hit) {
                if (token.expired()) return;
                if (hit)
                    landed_light(record);
                else
                    missed_light(record);
            };
        }
        fire(s);
    });
}

void Player::_melee(const std::vector<PlayerAttack::TimedHit>& hits, double mult, const std::string& element,
                    double knockback, const Tracking& record) {
    int n = static_cast<int>(hits.size());
    // Several strikes share 1.25 times the damage of a single one. Three strikes at mult 1 deal
    // about 0.42 each, 1.25 in total if they all land.
    double per_hit = n <= 1 ? mult : mult * 1.25 / n;
    for (int i = 0; i < n; ++i) {
        bool last = i == n - 1;
        Rect2 rect = hits[static_cast<size_t>(i)].rect;
        // Strikes before the last push with only 30% of the force, 48 out of 160, so the monster
        // is less likely to be thrown out of reach of the rest.
        double kb = last ? knockback : 0.3 * knockback;
        timed_action(hits[static_cast<size_t>(i)].time, [this, rect, per_hit, kb, element, record, last]() {
            int damage = _game() ? _game()->hit_damage(per_hit) : 1;
            int struck = strike_local_rect(rect, damage, kb, element);
            if (!record) return;
            // One landed strike is enough at any point, but a miss is declared only at the last,
            // when no other strike can still land.
            if (struck > 0)
                landed_light(record);
            else if (last)
                missed_light(record);
        });
    }
}

void Player::_finisher(const WeaponMoves::Finisher& finisher, const Specials::ClassMoves& class_moves,
                       const PlayerAttack::Style& pace) {
    std::string element = _element();
    ++finishers;
    _play("combo");
    _text({0, -24}, "Combo!", Color(1, 0.75, 0.3));
    shake(0.08);
    std::vector<PlayerAttack::TimedHit> hits = start_attack_animation(finisher.anim);
    double first = hits.empty() ? 0.0 : hits.front().time;
    double last = 0.0;
    for (const auto& h : hits) last = std::max(last, h.time);
    attack_cooldown = std::max(finisher.heavy_pace ? pace.heavy_cd : pace.cd, last + finisher.slack);
    if (finisher.kind == WeaponMoves::FinisherKind::FIREBALLS) {
        if (element.empty()) element = finisher.shot.element;
        // The fireballs leave together in one step, one for each slope. They have no resolved
        // callback, so they neither extend nor break a combo.
        timed_action(first, [this, element, shot = finisher.shot, mult = finisher.mult, slopes = finisher.slopes]() {
            for (double slope : slopes) {
                Shot s;
                s.style = shot.style;
                s.damage = _game() ? _game()->hit_damage(mult) : 1;
                s.element = element;
                s.reach = shot.reach;
                s.speed = shot.speed;
                s.slope = slope;
                fire(s);
            }
        });
        return;
    }
    if (class_moves.lunges)
        start_lunge(last);
    else
        velocity.x = facing * finisher.push;
    if (element.empty()) element = class_moves.finisher_element;
    int n = static_cast<int>(hits.size());
    // The strikes divide COMBO_MULT between them, so a finisher's total does not depend on how
    // many it has. The max avoids dividing by zero when the animation has none.
    double per_hit = PlayerAttack::COMBO_MULT / std::max(1, n);
    for (int i = 0; i < n; ++i) {
        bool is_last = i == n - 1;
        Rect2 rect = hits[static_cast<size_t>(i)].rect;
        double knockback = is_last ? finisher.knockback : finisher.lead_knockback;
        timed_action(hits[static_cast<size_t>(i)].time, [this, rect, per_hit, element, is_last, knockback]() {
            int damage = _game() ? _game()->hit_damage(per_hit) : 1;
            // No struck set is passed, so a monster can be hit by each strike in turn. Only the
            // last one launches, as an earlier launch could lift it out of the remaining
            // rectangles.
            strike_local_rect(rect, damage, knockback, element, nullptr, is_last);
            if (is_last)
                if (Node* p = _fx_parent())
                    AnimFx::spawn_pack(p, position + rect.center(), "315", element, 0.6);
        });
    }
}

// Returns null when the hero has no parent to hold the shot. A style other than "fireball" or
// "cannon" keeps the projectile's default.
Projectile* Player::fire(const Shot& shot) {
    Node* level = parent();
    if (!level) return nullptr;
    auto p = std::make_unique<Projectile>(_world);
    if (shot.style == "fireball")
        p->style = Projectile::Style::FIREBALL;
    else if (shot.style == "cannon")
        p->style = Projectile::Style::CANNON;
    p->dir = facing;
    p->damage = std::max(1, shot.damage);
    p->element = shot.element;
    p->max_range = shot.reach;
    p->speed = shot.speed;
    p->pierce = shot.pierce;
    p->explode_radius = shot.explode_radius;
    p->rise = shot.slope;
    p->position = position + Vec2(6.0 * facing, -2.0);
    // The level takes ownership here, so the shot flies on independently of the hero and the
    // returned pointer is only borrowed.
    Projectile* made = level->add_child(std::move(p));
    if (shot.resolved) made->resolved.connect(_alive, shot.resolved);
    return made;
}
