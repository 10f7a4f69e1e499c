#pragma once
#include "engine/core/Vec2.hpp"
#include "engine/gfx/Color.hpp"
#include "engine/scene/Node.hpp"

// Where a wave monster arrives: a violet tear that swells open over LIFE, holds while the
// monster steps out, and fades. Purely a marking: it touches nothing and removes itself.
// It ages with the level's steps, so it stops with the pause.
class Portal : public Node {
public:
    static constexpr double LIFE = 0.6;
    static constexpr double FADE = 0.2;
    static constexpr double LIFT = 8.0;       // drawn this far above its point
    static constexpr double STRETCH = 1.4;    // taller than wide
    static constexpr int Z = 18;              // above the level's objects, under floating texts
    static constexpr Color DISC{0.25, 0.1, 0.4};
    static constexpr Color RING{0.75, 0.45, 1.0};
    static constexpr Color INNER{1.0, 0.8, 1.0};

    Portal();

    // A portal at a point of the level (the feet of what comes out of it).
    static Portal* spawn(Node* level, Vec2 at);

    double age = 0.0;

    // Still swelling open: its monster has not come out yet.
    bool opening() const { return age < LIFE; }
    double progress() const;
    double radius() const { return 3.0 + 7.0 * progress(); }
    double opacity() const;
    double flicker() const;

    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;
};
