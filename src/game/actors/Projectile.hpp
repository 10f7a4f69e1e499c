#pragma once
#include <string>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Signal.hpp"

class LevelContext;
class PhysicsWorld;

// A shot of the hero: an arrow, a fireball or the black knight's cannon ball. It flies straight
// along x (drifting toward a monster ahead unless it has a fixed slope), sweeps its path every
// fixed step for monster hurt areas, stops at rock (one-way platforms let it through) or at the
// end of its range, may pierce or explode, and says once whether it struck anything.
//
//     auto shot = std::make_unique<Projectile>(world);
//     shot->style = Projectile::Style::FIREBALL; shot->dir = facing; shot->damage = 4; ...
//     shot->position = muzzle;
//     Projectile* p = level->add_child(std::move(shot));
//     p->resolved.connect(token, [](bool hit) { ... });
class Projectile : public Node {
public:
    enum class Style { ARROW, FIREBALL, CANNON };
    static constexpr int Z = 5;
    static constexpr double SWEEP_HEIGHT = 8.0;
    static constexpr int SWEEP_MAX = 8;
    static constexpr int BLAST_MAX = 16;
    static constexpr double HOMING_BAND = 28.0;
    static constexpr double HOMING_SPEED = 90.0;  // px/s of vertical drift at most
    static constexpr double FIREBALL_FRAME = 100.0;
    static constexpr double FIREBALL_LIGHT = 22.0;  // radius of the light a fireball casts
    static constexpr double FIRE_ARROW_LIGHT = 9.0;
    static constexpr const char* ARROW_PICTURE = "assets/sprites/fx/arrow01_32x32.png";
    static constexpr const char* CANNON_PICTURE = "assets/sprites/fx/cannonball_32x32.png";
    static constexpr const char* FIREBALL_SHEET = "assets/sprites/fx/wizard_attack02_effect.png";

    // Without a world it flies in its level's, taken when it enters the tree.
    explicit Projectile(PhysicsWorld* world = nullptr);

    Style style = Style::ARROW;
    int dir = 1;
    double speed = 230.0;
    double max_range = 128.0;
    int damage = 1;
    std::string element;
    double knockback = 60.0;
    bool pierce = false;
    double explode_radius = 0.0;
    // Fixed px of y per px of x; 0 lets the shot home on a monster ahead.
    double rise = 0.0;

    // Sent exactly once: at the first strike, or when the shot ends without one.
    Signal<bool> resolved;

    double travelled() const { return _travelled; }
    bool finished() const { return _finished; }
    int struck_count() const { return static_cast<int>(_struck.size()); }

    void enter_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    LevelContext* _ctx = nullptr;
    double _homing_offset(double dt) const;
    void _report(bool hit);
    void _explode(Vec2 at);
    void _end(Vec2 at);

    PhysicsWorld* _world;
    double _travelled = 0.0;
    double _clock = 0.0;
    bool _resolved = false;
    bool _finished = false;
    std::vector<const Node*> _struck;
};
