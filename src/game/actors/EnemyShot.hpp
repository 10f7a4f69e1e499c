#pragma once
#include <string>

#include "engine/core/Vec2.hpp"
#include "engine/gfx/Color.hpp"
#include "engine/scene/Node.hpp"

class PhysicsWorld;
class SceneTree;
class Texture;

// A monster's missile: a magic bolt or an arrow that flies straight, fizzles against rock or
// after MAX_RANGE, and hurts the hero it meets unless the hero is invulnerable (then it flies
// on). It is in the tag "enemy_shots"; the hero's strikes and guard destroy shots inside their
// rectangles with destroy_in.
//
//     auto shot = std::make_unique<EnemyShot>();
//     shot->dir = facing; shot->damage = roll_damage(); shot->source = display_name;
//     shot->art = EnemyShot::art_for(monster_id);        // magic bolts
//     shot->arrow = "assets/sprites/fx/arrow02_32x32.png"; shot->magic = false;  // arrows
//     shot->world = world; shot->position = muzzle;
//     level_parent->add_child(std::move(shot));
class EnemyShot : public Node {
public:
    static constexpr double SPEED = 95.0;
    static constexpr double MAX_RANGE = 120.0;
    static constexpr double RADIUS = 3.0;
    static constexpr int Z = 15;
    static constexpr const char* TAG = "enemy_shots";
    static constexpr const char* DEFAULT_ARROW = "assets/sprites/fx/arrow01_32x32.png";

    EnemyShot();

    int dir = 1;
    int damage = 1;
    bool magic = false;
    std::string source = "Monstro";
    std::string arrow;  // the arrow's picture; empty: the default arrow
    std::string art = "proj_magic";
    Vec2 velocity;
    // The level's physics world; null flies through everything and hurts nobody.
    PhysicsWorld* world = nullptr;

    double travelled() const { return _travelled; }
    Color colour() const;

    // The painted bolt of a monster kind.
    static std::string art_for(const std::string& monster_id);
    // Removes every shot whose position lies inside the rectangle (level coordinates); how many.
    static int destroy_in(SceneTree& tree, Rect2 rect);

    void enter_tree() override;
    void physics_process(double dt) override;
    void process(double dt) override { _clock += dt; }
    void draw(Canvas& canvas) override;

private:
    void _fizzle(Vec2 at);

    double _travelled = 0.0;
    double _clock = 0.0;
    bool _done = false;
    const Texture* _picture = nullptr;
};
