#pragma once
#include <string>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "game/data/PlayerAttack.hpp"

class Player;
class Projectile;

// The moves of each class beyond its weapon: the special (from level 10, paid in stamina, with
// a recharge) and the heavy attacks that are class moves, the templar's divine smite, the
// wizard's ice crystal and the black knight's infernal charge. They run on the hero's attack
// machinery: attack animations, timed actions, strikes, the charge and hero shots.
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

    // The colour row of the effect that opens each class's special.
    static std::string opening_row(const std::string& class_id);

    // A "special" press while the hero can act.
    static void try_special(Player& hero);
    // The class heavy attacks; true when the class has one and it was started.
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
};
