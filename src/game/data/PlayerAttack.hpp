#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vec2.hpp"

// The hero's attack timing tables: the pace of each weapon type and class, the strikes of each
// attack animation of every hero sprite set, and the stamina and damage numbers of heavy
// attacks and finishers. Constant data and pure lookups; the attacks themselves are Player's.
class PlayerAttack {
public:
    struct Style {
        double cd = 0.3;        // least time between two light attacks
        double heavy_cd = 0.5;  // least time after a heavy attack
    };
    // One strike of an animation: the frame it lands on, its reach in front of the body, and the
    // top and bottom of the struck band relative to the feet (negative is up).
    struct Hit {
        int frame = 3;
        int reach = 20;
        int top = -18;
        int bottom = 1;
    };
    // A strike placed in time: seconds after the animation starts, and the rectangle relative
    // to the hero's position.
    struct TimedHit {
        double time = 0.0;
        Rect2 rect;
    };

    static const std::map<std::string, Style> WEAPON_STYLE;
    static const std::map<std::string, double> CLASS_ATTACK_PACE;
    static const std::map<std::string, std::map<std::string, std::vector<Hit>>> HITS;
    static constexpr Hit DEFAULT_HIT{3, 20, -18, 1};
    static constexpr double DEFAULT_FPS = 15.0;
    static constexpr double HEAVY_COST = 2.0;
    static constexpr double HEAVY_MULT = 2.5;
    static constexpr double SMITE_EXTRA_COST = 1.0;
    static constexpr double COMBO_MULT = 2.2;
    static constexpr double FEET = 7.0;  // the feet are this far below the hero's position

    // The weapon row (the sword row for a type not in the table) times the class pace.
    static Style attack_style(const std::string& class_id, const std::string& weapon_type);
    // The strikes of a sprite set's animation; the single default strike when missing.
    static std::vector<Hit> hits(const std::string& sprite_set, const std::string& anim);
    // The animation's frame rate in the sprite set, 15 when it has none.
    static double fps(const std::string& sprite_set, const std::string& anim);
    // Every strike covers at least from 18 px above the feet to 2 px below them and 2 px
    // behind the body's centre line.
    static Rect2 hit_rect(const Hit& hit, int facing);
    static std::vector<TimedHit> timed_hits(const std::string& sprite_set, const std::string& anim, int facing);
    // When the animation's last strike lands.
    static double last_hit_time(const std::string& sprite_set, const std::string& anim);
    // The weapon's light or heavy animation (WeaponMoves): "attack1" and "attack2", the other
    // way round with a staff.
    static std::string attack_anim(const std::string& weapon_type, bool heavy);
    // Stamina of a heavy attack: the base cost plus the smite's or the weapon's extra.
    static double heavy_cost(const std::string& class_id, const std::string& weapon_type);
    // What a heavy attack costs beyond the base: the smite's extra for the templar, else the weapon's.
    static double heavy_extra_cost(const std::string& class_id, const std::string& weapon_type);
};
