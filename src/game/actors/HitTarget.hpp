#pragma once
#include <string>

#include "engine/core/Vec2.hpp"
#include "engine/scene/Node.hpp"

// What the hero needs of anything it can strike: monsters implement it. A monster's hurt area
// sits on Layers::ENEMY with the monster (as its Node) for owner, covers its body where it
// stands (the hero finds the monsters it keeps out of through it), and the monster is tagged
// "enemies". The origin of a target is its feet, the bottom centre of its body.
class HitTarget {
public:
    virtual ~HitTarget() = default;
    // The tag every monster joins.
    static inline const std::string TAG{"enemies"};
    // The node's blow-taking side, or null when it takes none.
    static HitTarget* of(const Node* node) {
        return node ? dynamic_cast<HitTarget*>(const_cast<Node*>(node)) : nullptr;
    }

    // A blow of the hero: direction +1 pushes to the right; critical hits are the target's to roll.
    virtual void take_hit(int damage, int direction, double knockback, const std::string& element = "",
                          bool can_crit = true) = 0;
    // Hit points left; 0 or less is dead.
    virtual int target_hp() const = 0;
    // Whether it walks and falls (flyers do neither): only such targets block the hero.
    virtual bool target_uses_gravity() const = 0;
    // Width and height of its body.
    virtual Vec2 target_body_size() const = 0;
    // A finisher throws a falling target upward at this vertical speed.
    virtual void launch_up(double vertical_speed) = 0;
};
