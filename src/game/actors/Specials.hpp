#pragma once
#include <string>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "game/data/PlayerAttack.hpp"

class GameState;
class Player;
class Projectile;

// The moves of each class beyond its weapon, one row per class: the special (from level 10,
// paid in stamina, with a recharge) with the animation it plays and the colour of the effect
// that opens it; the heavy attacks that are class moves, the templar's divine smite and the
// black knight's infernal charge (and the wizard's staff's ice crystal, the weapon's class
// move); and the class's touches on the weapon's moves, the swordsman's lunges and the black
// knight's fiery finisher. They run on the hero's attack machinery: attack animations, timed
// actions, strikes, the charge and hero shots.
class Specials {
public:
    static constexpr int SMITE_HEAL_LEVEL = 5;
    static constexpr double SMITE_HEAL_CD = 4.0;
    static constexpr double SWORD_DASH = 0.35;
    static constexpr double SWORD_DASH_SPEED = 300.0;
    static constexpr double INFERNAL_TIME = 0.3;
    static constexpr double INFERNAL_SPEED = 200.0;
    static constexpr double INFERNAL_BLOCK = 0.4;
    static constexpr double CANNON_REACH = 150.0;
    static constexpr double CANNON_SPEED = 210.0;
    static constexpr double CANNON_BLAST = 22.0;
    static constexpr double PILLAR_GAP = 0.12;
    static constexpr int PILLAR_STRIKE_FRAME = 3;
    static constexpr int CRYSTAL_STRIKE_FRAME = 5;
    static constexpr double CRYSTAL_RADIUS = 20.0;
    // The painted sheets stand their flames and shards on a ground line this far below the
    // frame's centre, so the pictures are raised by it to stand on the level's ground.
    static constexpr double PILLAR_ART_GROUND = 42.0;
    static constexpr double CRYSTAL_ART_GROUND = 38.0;
    static constexpr const char* HEAL_SHEET = "assets/sprites/fx/priest_heal_effect.png";
    static constexpr const char* CRYSTAL_SHEET = "assets/sprites/fx/wizard_attack01_effect.png";
    static constexpr const char* PILLAR_SHEET = "assets/sprites/fx/warlock_attack02_effect.png";
    // The special waits this long after its last strike before the next attack.
    static constexpr double SPECIAL_RECOVER = 0.1;
    // The knight's flaming blade: its strikes at three times the damage, in flames.
    static constexpr double BLADE_MULT = 3.0;
    static constexpr double BLADE_KNOCKBACK = 180.0;
    // The templar's consecration: a share of the hit points back (at least a few), the blessing,
    // and holy strikes.
    static constexpr double CONSECRATION_HEAL = 0.15;
    static constexpr int CONSECRATION_HEAL_MIN = 2;
    static constexpr double CONSECRATION_MULT = 2.4;
    static constexpr double CONSECRATION_KNOCKBACK = 140.0;
    // The swordsman's lightning dash: a charge, and the animation's strikes on the way.
    static constexpr double DASH_MULT = 3.0;
    static constexpr double DASH_KNOCKBACK = 160.0;
    static constexpr double DASH_STRIKE_MULT = 1.5;
    static constexpr double DASH_STRIKE_KNOCKBACK = 90.0;
    // The black knight's cannon ball and the wizard's fire pillars.
    static constexpr double CANNON_MULT = 3.0;
    static constexpr double PILLAR_MULT = 2.0;

    // What a class's own move gets from the press that starts it, asked of the hero once.
    struct Cast {
        const std::vector<PlayerAttack::TimedHit>& hits;  // the strikes of the animation started
        double first;                                     // when the first of them lands
        std::string element;                              // the weapon's element, "" for none
        GameState* game;                                  // null outside a run
    };

    // One class's moves beyond its weapon.
    struct ClassMoves {
        std::string class_id;
        const char* special_anim = "attack3";
        const char* opening_row = "";  // the colour row of the effect that opens the special
        void (*special)(Player& hero, const Cast& cast) = nullptr;
        // The heavy attack that is the class's own move whatever the weapon; null for none.
        void (*heavy)(Player& hero, const Cast& cast) = nullptr;
        // It gives way to a weapon whose heavy attack is a class move of its own (the staff's).
        bool heavy_gives_way = false;
        // Heavy attacks and finishers carry the hero forward on the ground while they strike.
        bool lunges = false;
        // The element of a finisher when the weapon has none.
        const char* finisher_element = "";
    };

    // The row of a class (old ids resolved); a class without one has no moves of its own.
    static const ClassMoves& of(const std::string& class_id);
    // The colour row of the effect that opens each class's special.
    static std::string opening_row(const std::string& class_id);

    // A "special" press while the hero can act.
    static void try_special(Player& hero);
    // The class heavy attacks; true when the class (or the weapon) has one and it was started.
    static bool class_heavy(Player& hero, const std::string& weapon_type,
                            const std::vector<PlayerAttack::TimedHit>& hits, const std::string& element);
    static void divine_smite(Player& hero, int damage);
    static void ice_crystal(Player& hero, int damage, const std::string& element);
    static void infernal_charge(Player& hero, const std::vector<PlayerAttack::TimedHit>& hits,
                                const std::string& element);
    static Projectile* fire_cannon(Player& hero, int damage, const std::string& element);
    static void fire_pillars(Player& hero, double mult, const std::string& element);

    // Where a pillar stands: the ground up to 64 px below the hero under x, else the hero's height.
    static Vec2 pillar_point(const Player& hero, double x);

private:
    static const std::vector<ClassMoves>& _rows();
    // The specials.
    static void _flaming_blade(Player& hero, const Cast& cast);
    static void _consecration(Player& hero, const Cast& cast);
    static void _lightning_dash(Player& hero, const Cast& cast);
    static void _cannon(Player& hero, const Cast& cast);
    static void _pillars(Player& hero, const Cast& cast);
    // The class heavy attacks.
    static void _smite_heavy(Player& hero, const Cast& cast);
    static void _infernal_heavy(Player& hero, const Cast& cast);
    static void _crystal_heavy(Player& hero, const Cast& cast);
};
