#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Vec2.hpp"
#include "engine/scene/Node.hpp"

class Canvas;
class Player;

// How the hero defends: the held guard with its meter, stamina drain and exhaustion, the
// judgement of a hit before it lands (the black knight's charging shield, the shield classes'
// frontal block, the one-point rule of any other guard), thorns, destroying monster shots in a
// rectangle, and the guard's meter and arc over the hero. Player plugs these into its hooks.
class PlayerGuard {
public:
    // Stamina per second while the guard is up.
    static constexpr double SHIELD_DRAIN = 0.25;
    static constexpr double OTHER_DRAIN = 0.5;
    static constexpr double MIN_STAMINA = 0.05;
    static constexpr double REGEN_HOLD = 1.0;
    // A source this far behind the hero's centre still counts as in front.
    static constexpr double FRONT_SLACK = 4.0;
    static constexpr int64_t BLOCK_TEXT_GAP_MS = 600;
    static constexpr double THORNS_KNOCKBACK = 40.0;
    static constexpr const char* TAG_SHOTS = "enemy_shots";

    // The shield held in front of the hero, relative to its position.
    static Rect2 shield_rect(int facing);
    static double drain(const std::string& class_id);
    static bool from_front(const Player& hero, double source_x);

    // Raises or drops the guard for this step (the hero's guard hook).
    static void update(Player& hero, double dt);
    // false: the hit is blocked and nothing else happens; guard_minimum: exactly 1 hp is lost.
    static bool judge(Player& hero, double source_x, bool ignore_armor, bool& guard_minimum);
    // Thorns answer a blow with the raw amount.
    static void thorns(Player& hero, int amount, Node* attacker);
    // Monster shots whose position lies in the level rectangle are destroyed; how many.
    static int deflect(Player& hero, Rect2 world_rect);
    static void on_blocked(Player& hero);
    // The meter and the arc, on a canvas at the hero's position.
    static void draw(const Player& hero, Canvas& canvas);

    // A child of the hero drawn over its sprite, carrying the meter and the arc.
    class Marks : public Node {
    public:
        Marks() : Node("GuardMarks") { z_index = 1; }
        void draw(Canvas& canvas) override;
    };

private:
    static std::string _class_of(const Player& hero);
};
