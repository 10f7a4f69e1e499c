// Each class's moves beyond its weapon: the rows of the classes, the special a press starts,
// the class heavy attacks, and the smite, crystal, infernal charge, cannon ball and fire pillars
// they are made of.
#include "game/actors/Specials.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Textures.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/HitTarget.hpp"
#include "game/actors/Player.hpp"
#include "game/actors/Projectile.hpp"
#include "game/core/AnimFx.hpp"
#include "game/core/Fx.hpp"
#include "game/core/Layers.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/WeaponMoves.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/services/GameState.hpp"
#include "game/data/Loc.hpp"

namespace {


std::string or_default(const std::string& element, const char* fallback) {
    return element.empty() ? fallback : element;
}

// Takes the front entry as the earliest and gives 0 for an animation without hits, while
// last_time() searches the whole list.
double first_time(const std::vector<PlayerAttack::TimedHit>& hits) { return hits.empty() ? 0.0 : hits.front().time; }

double last_time(const std::vector<PlayerAttack::TimedHit>& hits) {
    double t = 0.0;
    for (const auto& h : hits) t = std::max(t, h.time);
    return t;
}

}  // namespace

// The table is built once, on first use. A field a class does not set keeps its default, and the
// code tests special and heavy before calling them. A new class needs its row here, or of() hands
// back the empty one.
const std::vector<Specials::ClassMoves>& Specials::_rows() {
    static const std::vector<ClassMoves> ROWS = [] {
        std::vector<ClassMoves> rows;
        ClassMoves knight;
        knight.class_id = "knight";
        knight.opening_row = "fire";
        knight.special = &Specials::_flaming_blade;
        rows.push_back(knight);

        ClassMoves templar;
        templar.class_id = "templar";
        templar.opening_row = "holy";
        templar.special = &Specials::_consecration;
        templar.heavy = &Specials::_smite_heavy;
        rows.push_back(templar);

        ClassMoves swordsman;
        swordsman.class_id = "swordsman";
        swordsman.special = &Specials::_lightning_dash;
        swordsman.lunges = true;
        rows.push_back(swordsman);

        ClassMoves black_knight;
        black_knight.class_id = "black_knight";
        black_knight.opening_row = "vampiric";
        black_knight.special = &Specials::_cannon;
        black_knight.heavy = &Specials::_infernal_heavy;
        black_knight.heavy_gives_way = true;
        black_knight.finisher_element = "fire";
        rows.push_back(black_knight);

        ClassMoves wizard;
        wizard.class_id = "wizard";
        wizard.special_anim = "attack1";
        wizard.opening_row = "lightning";
        wizard.special = &Specials::_pillars;
        rows.push_back(wizard);
        return rows;
    }();
    return ROWS;
}

// An id without a row gets a shared empty one instead of an error. Rows and the empty one are
// static, so the reference stays good for the whole run.
const Specials::ClassMoves& Specials::of(const std::string& class_id) {
    static const ClassMoves NONE;
    const std::string id = HeroClasses::resolve(class_id);
    for (const ClassMoves& row : _rows())
        if (row.class_id == id) return row;
    return NONE;
}

std::string Specials::opening_row(const std::string& class_id) { return of(class_id).opening_row; }

// Starts the special of the hero's class if nothing forbids it. Stamina is asked for last because
// spend_stamina() takes it on success: a press refused for level or cooldown costs nothing. A busy
// hero and a running cooldown are refused silently, the other two cases with a text.
void Specials::try_special(Player& hero) {
    if (hero.attack_cooldown > 0.0 || hero.is_dodging()) return;
    GameState* g = hero._game();
    // Without a game state the hero counts as a level 1 knight.
    const int level = g ? g->level() : 1;
    if (level < HeroClasses::SPECIAL_LEVEL) {
        hero._text({0, -16}, Loc::fill(Loc::tr("Especial no nível %d"), {std::to_string(HeroClasses::SPECIAL_LEVEL)}),
                   Color(0.8, 0.8, 0.9));
        return;
    }
    if (hero.special_cd > 0.0) return;
    const std::string class_id = g ? HeroClasses::resolve(g->class_id) : "knight";
    const HeroClasses::Special& special = HeroClasses::get(class_id).special;
    const ClassMoves& moves = of(class_id);
    if (!hero.spend_stamina(special.cost)) {
        hero._play("no_stamina");
        hero._text({0, -16}, "sem fôlego", Color(0.7, 0.9, 0.7));
        return;
    }
    // From here on the special is paid for and will happen, so its cooldown starts and any combo
    // is dropped.
    hero.special_cd = hero.special_cd_max = special.cd;
    hero.combo = 0;
    hero._combo_window = 0.0;
    hero._play("special");
    if (Node* p = hero._fx_parent())
        AnimFx::spawn_pack(p, hero.position + Vec2(0, -4), "475", moves.opening_row, 0.55);
    const std::string element = hero._element();
    hero._text({0, -22}, special.name, Color(1, 0.85, 0.35));

    std::vector<PlayerAttack::TimedHit> hits = hero.start_attack_animation(moves.special_anim);
    // The hero may attack again SPECIAL_RECOVER after the last hit. The skill timer also covers
    // the whole animation when that is longer, so it never runs out before the cooldown.
    hero.attack_cooldown = last_time(hits) + SPECIAL_RECOVER;
    hero.skill_timer = std::max(hero.attack_cooldown, SpriteSets::duration(hero.sprite_set(), moves.special_anim));
    // This Cast is a temporary that is gone when the call returns. A special that acts later must
    // copy what it needs, as the timed actions below do with the element.
    if (moves.special) moves.special(hero, Cast{hits, first_time(hits), element, g});
}

// The sword strikes at each hit time of the animation; an element on the weapon takes the place of
// fire.
void Specials::_flaming_blade(Player& hero, const Cast& cast) {
    hero.timed_action(cast.first, [&hero]() { hero._play("fire"); });
    hero._melee(cast.hits, BLADE_MULT, or_default(cast.element, "fire"), BLADE_KNOCKBACK, nullptr);
}

// Heals and blesses at the press, while the strikes follow at the animation's hit times. The
// strikes are holy whatever the weapon's element is.
void Specials::_consecration(Player& hero, const Cast& cast) {
    GameState* g = cast.game;
    hero._play("heal");
    hero.timed_action(cast.first, [&hero]() { hero._play("holy", 1.2); });
    const int healed = g ? g->heal_pct(CONSECRATION_HEAL, CONSECRATION_HEAL_MIN) : 0;
    if (Node* p = hero._fx_parent())
        AnimFx::spawn(p, hero.position + Vec2(0, -2), Textures::get(HEAL_SHEET), 0, -1, 10.0);
    hero._text({0, -14}, "+" + std::to_string(healed), Color(0.5, 1, 0.5));
    if (g) {
        g->add_buff("consecration");
        // The buff table is read only for the colour of the text; an id it lacks is shown in
        // white.
        auto b = GameState::BUFFS.find("consecration");
        hero._text({0, -30}, "Abençoado!", b == GameState::BUFFS.end() ? Color::white() : b->second.color);
        hero.stats_changed.emit();
    }
    hero._melee(cast.hits, CONSECRATION_MULT, "holy", CONSECRATION_KNOCKBACK, nullptr);
}

// Two kinds of damage are set up: the charge itself with DASH_MULT, and the timed sword strikes
// with DASH_STRIKE_MULT. The charge and the dodge timer run for the same SWORD_DASH, so change
// them together.
void Specials::_lightning_dash(Player& hero, const Cast& cast) {
    GameState* g = cast.game;
    // The special has already set the skill timer, so the hero floats for the whole skill, or for
    // the dash if that is longer.
    hero.float_timer = std::max(hero.skill_timer, SWORD_DASH);
    hero._play("swing", 1.4);
    hero.start_charge(SWORD_DASH, SWORD_DASH_SPEED, g ? g->hit_damage(DASH_MULT) : 1, DASH_KNOCKBACK);
    hero._dodge_timer = SWORD_DASH;
    if (Node* p = hero._fx_parent())
        Fx::spawn_puff(p, hero.position + Vec2(-5.0 * hero.facing, Player::FEET), Color(0.85, 0.82, 0.75));
    for (const auto& h : cast.hits) hero.timed_action(h.time, [&hero]() { hero._play("swing", 1.3); });
    hero._melee(cast.hits, DASH_STRIKE_MULT, cast.element, DASH_STRIKE_KNOCKBACK, nullptr);
}

void Specials::_cannon(Player& hero, const Cast& cast) {
    // The damage is worked out when the ball leaves, not at the press, so a change of the hero's
    // strength in between counts.
    hero.timed_action(cast.first, [&hero, element = cast.element]() {
        GameState* gs = hero._game();
        fire_cannon(hero, gs ? gs->hit_damage(CANNON_MULT) : 1, element);
    });
}

void Specials::_pillars(Player& hero, const Cast& cast) {
    hero.timed_action(cast.first, [&hero, element = cast.element]() { fire_pillars(hero, PILLAR_MULT, element); });
}

// Returns true when it has started a heavy attack of its own, and false when the caller must do
// the ordinary one. A class heavy comes first unless the weapon has its own move and the class
// gives way. With such a weapon the templar still smites, while the black knight and the knight
// use the crystal; with another weapon the knight gets false.
bool Specials::class_heavy(Player& hero, const std::string& weapon_type,
                           const std::vector<PlayerAttack::TimedHit>& hits, const std::string& element) {
    GameState* g = hero._game();
    const ClassMoves& moves = of(g ? g->class_id : "knight");
    const bool weapon_move = WeaponMoves::of(weapon_type).heavy.class_move;
    const Cast cast{hits, first_time(hits), element, g};
    if (moves.heavy && !(weapon_move && moves.heavy_gives_way)) {
        moves.heavy(hero, cast);
        return true;
    }
    if (weapon_move) {
        _crystal_heavy(hero, cast);
        return true;
    }
    return false;
}

void Specials::_smite_heavy(Player& hero, const Cast& cast) {
    // Damage and its random bonus are rolled when the smite lands.
    hero.timed_action(cast.first, [&hero]() {
        GameState* gs = hero._game();
        int damage = (gs ? gs->hit_damage(PlayerAttack::HEAVY_MULT) : 1) + hero._rng.range_int(1, 8);
        divine_smite(hero, damage);
    });
}

void Specials::_infernal_heavy(Player& hero, const Cast& cast) { infernal_charge(hero, cast.hits, cast.element); }

void Specials::_crystal_heavy(Player& hero, const Cast& cast) {
    hero.timed_action(cast.first, [&hero, element = cast.element]() {
        GameState* gs = hero._game();
        ice_crystal(hero, gs ? gs->hit_damage(PlayerAttack::HEAVY_MULT) : 1, element);
    });
}

// Strikes a tall box before the hero, and may heal him a little if it hit something.
void Specials::divine_smite(Player& hero, int damage) {
    if (Node* p = hero._fx_parent()) Fx::spawn_smite(p, hero.position + Vec2(0, -2), hero.facing);
    hero._play("holy");
    // The two boxes mirror each other: x from 2 to 32 facing right, -32 to -2 facing left, both
    // from 52 px above the hero's position to 8 px below it.
    Rect2 rect = hero.facing > 0 ? Rect2(2, -52, 30, 60) : Rect2(-32, -52, 30, 60);
    Player::StruckSet struck;
    int count = hero.strike_local_rect(rect, damage, 140.0, "holy", &struck);
    GameState* g = hero._game();
    // Each condition is checked before the heal cooldown starts, so a smite that misses, or one at
    // full health, does not use the cooldown up.
    if (count <= 0 || !g || g->level() < SMITE_HEAL_LEVEL || hero._smite_heal_cd > 0.0 || g->hp >= g->max_hp())
        return;
    int healed = g->heal_pct(0.05, 1);
    hero._smite_heal_cd = SMITE_HEAL_CD;
    hero._text({0, -22}, "+" + std::to_string(healed), Color(1, 0.9, 0.4));
}

// Raises a crystal at the nearest living monster ahead, or 48 px in front of the hero if there is
// none. The point is fixed now and the strike comes later at that same point, so a monster that
// walks away in time is missed.
void Specials::ice_crystal(Player& hero, int damage, const std::string& element) {
    Vec2 target = hero.position + Vec2(48.0 * hero.facing, -4.0);
    if (SceneTree* tree = hero.tree()) {
        double best = 0.0;
        bool found = false;
        for (Node* n : tree->get_nodes_in_group(HitTarget::TAG)) {
            HitTarget* t = HitTarget::of(n);
            if (!t || t->target_hp() <= 0) continue;
            Vec2 c = n->global_position() - Vec2(0.0, t->target_body_size().y / 2.0);
            double dx = (c.x - hero.position.x) * hero.facing;
            // Only bodies ahead by less than 128 px, with their centre less than 40 px above or
            // below the hero's position, can be aimed at.
            if (dx <= 0.0 || dx >= 128.0 || std::fabs(c.y - hero.position.y) >= 40.0) continue;
            if (!found || dx < best) {
                found = true;
                best = dx;
                target = c;
            }
        }
    }
    Node* parent = hero._fx_parent();
    // The shards grow from 8 px below the point: about the feet of a monster aimed at.
    const Vec2 art = target - Vec2(0.0, CRYSTAL_ART_GROUND - 8.0);
    AnimFx* fx = parent ? AnimFx::spawn(parent, art, Textures::get(CRYSTAL_SHEET), 0, -1, 20.0) : nullptr;
    const std::string hit_element = or_default(element, "ice");
    // Target, damage and element are captured by value because the strike may run long after this
    // call has returned. The hero is held by reference, hence the test that he is still in the
    // tree.
    auto strike = [&hero, target, damage, hit_element]() {
        if (!hero.is_inside_tree() || !hero._world) return;
        std::vector<QueryHit> hits;
        hero._world->intersect_circle(target, CRYSTAL_RADIUS,
                                      QueryFilter::areas_on(Layers::ENEMY).limit(Player::MAX_STRUCK), hits);
        Player::StruckSet struck;
        for (const QueryHit& h : hits) {
            Node* n = h.owner_as<Node>();
            HitTarget* t = HitTarget::of(n);
            // A monster with several areas in the circle is found more than once; the list lets it
            // be hurt only the first time.
            if (!t || std::find(struck.begin(), struck.end(), n) != struck.end()) continue;
            struck.push_back(n);
            // Damage is at least 1, and the push goes away from the crystal: a monster exactly at
            // its x is sent right.
            t->take_hit(std::max(1, damage), n->global_position().x >= target.x ? 1 : -1, 60.0, hit_element, true);
        }
        hero._play("hit", 1.3);
    };
    // With no parent or no effect there is no frame to wait for, so the strike lands at once and
    // the attack still does its damage.
    if (!fx) {
        strike();
        return;
    }
    fx->trigger_frame = CRYSTAL_STRIKE_FRAME;
    // The hero's _alive token goes with the connection, since the strike holds a reference to him
    // and must not be run once he is gone.
    fx->triggered.connect(hero._alive, strike);
}

// The hero rushes forward and swings at once: running into monsters hurts with 1.2 times the hit
// damage, and the sword's timed hits use 2.0. Both carry the weapon's element, or fire if it has
// none.
void Specials::infernal_charge(Player& hero, const std::vector<PlayerAttack::TimedHit>& hits,
                               const std::string& element_in) {
    const std::string element = or_default(element_in, "fire");
    GameState* g = hero._game();
    hero.start_charge(INFERNAL_TIME, INFERNAL_SPEED, g ? g->hit_damage(1.2) : 1, INFERNAL_SPEED * 1.6, element);
    hero.block_timer = INFERNAL_BLOCK;
    hero._play("charge", 0.9);
    if (Node* p = hero._fx_parent())
        Fx::spawn_puff(p, hero.position + Vec2(-6.0 * hero.facing, Player::FEET), Color(1, 0.55, 0.25));
    hero._melee(hits, 2.0, element, 210.0, nullptr);
    // The burst at the last hit is only picture, sound and shake; the damage comes from the charge
    // and the melee above.
    hero.timed_action(last_time(hits), [&hero, element]() {
        if (Node* p = hero._fx_parent())
            AnimFx::spawn_pack(p, hero.position + Vec2(22.0 * hero.facing, -6.0), "427", element, 0.8, 22.0);
        hero._play("fire", 0.8);
        hero.shake(0.12);
    });
}

// Gives the ball a blast radius, so Projectile deals its damage through the explosion rather than
// by touch. The shot is returned for a caller that wants to follow it; the special ignores it.
Projectile* Specials::fire_cannon(Player& hero, int damage, const std::string& element) {
    hero._play("cannon");
    Player::Shot s;
    s.style = "cannon";
    s.damage = damage;
    s.element = element;
    s.reach = CANNON_REACH;
    s.speed = CANNON_SPEED;
    s.explode_radius = CANNON_BLAST;
    Projectile* shot = hero.fire(s);
    if (Node* p = hero._fx_parent())
        Fx::spawn_puff(p, hero.position + Vec2(14.0 * hero.facing, -4.0), Color(0.6, 0.55, 0.55));
    hero.shake(0.15);
    return shot;
}

// Finds the height for a pillar by casting a ray from 8 px above the hero's position to 64 px
// below it. With the hero at y 100 and ground at 130, the point is at 123; with no ground in reach
// or no world, it stays at 100. One-way platforms count as ground here.
Vec2 Specials::pillar_point(const Player& hero, double x) {
    Vec2 point{x, hero.position.y};
    if (!hero._world) return point;
    RayHit ground;
    if (hero._world->ray_cast({x, hero.position.y - 8.0}, {x, hero.position.y + 64.0},
                              QueryFilter::bodies_on(Layers::SOLID | Layers::ONE_WAY), &ground))
        point.y = ground.point.y - 7.0;
    return point;
}

// Sends up three pillars 26, 50 and 74 px ahead of the hero. Facing, start and all three points
// are taken now, so moving or turning afterwards does not shift the later ones.
void Specials::fire_pillars(Player& hero, double mult, const std::string& element_in) {
    const std::string element = or_default(element_in, "fire");
    const int facing = hero.facing;
    const double x0 = hero.position.x;
    for (int i = 0; i < 3; ++i) {
        const Vec2 at = pillar_point(hero, x0 + facing * (26.0 + 24.0 * i));
        // Each pillar rises on its own clock: a knockback after the first does not stop the rest.
        auto rise = [&hero, at, i, mult, element]() {
            // The second and third pillars come from a timer, by which time the hero may have left
            // the tree.
            if (!hero.is_inside_tree()) return;
            hero._play("fire", 0.9 + 0.1 * i);
            auto strike = [&hero, at, mult, element]() {
                if (!hero.is_inside_tree()) return;
                GameState* g = hero._game();
                // The box is 20 px wide and the pillars stand 24 px apart, which leaves 4 px
                // between boxes; a wide monster can still be struck by two pillars. Damage is
                // worked out at the strike, not at the cast.
                hero.strike_world_rect(Rect2(at.x - 10.0, at.y - 24.0, 20.0, 32.0), g ? g->hit_damage(mult) : 1, 70.0,
                                       element);
            };
            Node* parent = hero._fx_parent();
            // The pillar's point is 7 px above its ground; the flames rise from that ground.
            const Vec2 art = at + Vec2(0.0, 7.0 - PILLAR_ART_GROUND);
            AnimFx* fx = parent ? AnimFx::spawn(parent, art, Textures::get(PILLAR_SHEET), 0, -1, 16.0) : nullptr;
            // As with the crystal, a missing effect makes the strike immediate instead of losing
            // it.
            if (!fx) {
                strike();
                return;
            }
            fx->trigger_frame = PILLAR_STRIKE_FRAME;
            fx->triggered.connect(hero._alive, strike);
        };
        // The first pillar rises within this call, the second after one PILLAR_GAP and the third
        // after two.
        if (i == 0 || !hero.tree())
            rise();
        else
            hero.tree()->create_timer(i * PILLAR_GAP, rise, &hero);
    }
}
