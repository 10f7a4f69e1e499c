#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Vec2.hpp"

// What the hero's light and heavy attacks do with each weapon type once the attack animation
// has started: the sound, the kind of move (the animation's strikes, a shot, a charge), its
// knockback and numbers, the heavy attack's extra stamina, the shockwave after it, and the
// finisher a full combo turns the next light attack into. One row per weapon type; a type not
// in the table moves as the sword. The pace and the strikes in time are PlayerAttack's; the
// classes' own moves are not a weapon's.
class WeaponMoves {
public:
    enum class Kind {
        STRIKES,  // the animation's strikes, each at its time
        SHOT,     // a shot, and no strikes
        CHARGE,   // a rush forward from the first strike's time, striking what it runs into
    };

    struct Shot {
        const char* style = "arrow";      // the hero's shot styles: "arrow", "fireball", "cannon"
        bool on_first_strike = false;     // leaves when the first strike would land, else after `delay`
        double delay = 0.0;               // seconds after the press
        double reach = 128.0;
        double speed = 250.0;
        bool pierce = false;
        const char* element = "";         // its element when the weapon has none
        bool counts_for_combo = false;    // a light shot that lands counts toward the combo, one that misses ends it
    };

    struct Charge {
        double time = 0.25;
        double speed = 190.0;
        double knockback = 160.0;
    };

    // A ring along the ground at the attack's last strike, when the hero stands on it.
    struct Shockwave {
        bool on = false;
        double radius = 34.0;
        Rect2 rect{-34, -6, 68, 13};  // struck, relative to the hero
        double mult = 1.25;
        double knockback = 110.0;
    };

    // One press, light or heavy.
    struct Attack {
        const char* anim = "attack1";
        const char* sound = "swing";
        // A fresh pitch between the two at every press; the one pitch when they are equal.
        double pitch_low = 0.95;
        double pitch_high = 1.15;
        double volume = 1.0;
        Kind kind = Kind::STRIKES;
        double knockback = 45.0;  // STRIKES: the last strike's (the hero's strikes before it push less)
        Shot shot;
        Charge charge;
        Shockwave shockwave;
        // The class moves take this heavy attack over where the class has one (the staff's
        // ice crystal); the strikes stand in for it without one.
        bool class_move = false;
    };

    enum class FinisherKind {
        NONE,       // combos never turn into a finisher
        STRIKES,    // the finisher animation's strikes, the last throwing monsters up
        FIREBALLS,  // a fan of fireballs at the first strike's time
    };

    struct Finisher {
        FinisherKind kind = FinisherKind::STRIKES;
        const char* anim = "attack2";
        bool heavy_pace = true;  // waits out the heavy attack's pace, else the light one's
        double slack = 0.08;     // and at least this long after the last strike
        // STRIKES: they share PlayerAttack::COMBO_MULT; the hero is carried forward at `push`
        // (a class that lunges lunges instead).
        double knockback = 160.0;  // the last strike's
        double lead_knockback = 50.0;
        double push = 110.0;
        // FIREBALLS: one per slope, each of `mult` damage.
        Shot shot;
        double mult = 1.3;
        std::vector<double> slopes;
    };

    struct Row {
        std::string type;
        Attack light;
        Attack heavy;
        double heavy_extra_cost = 0.0;  // stamina beyond the heavy attack's base cost
        Finisher finisher;
    };

    static const std::map<std::string, Row>& rows();
    // The row of a weapon type; the sword's for a type not in the table.
    static const Row& of(const std::string& weapon_type);
};
