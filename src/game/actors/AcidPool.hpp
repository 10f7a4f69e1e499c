#pragma once
#include <string>

#include "engine/core/Rng.hpp"
#include "engine/gfx/Color.hpp"
#include "engine/scene/Node.hpp"

class Canvas;

// A puddle of acid spat on the floor line. After its delay it grows for WARN seconds (already
// acid to monsters, not yet hurting the hero), then burns the hero standing in it, and fades
// over its last half second.
class AcidPool : public Node {
public:
    static constexpr double LIFE = 3.5;
    static constexpr double WARN = 0.45;
    static constexpr double HALF_W = 11.0;
    static constexpr double FADE = 0.5;
    static constexpr Color COLOR{0.55, 0.9, 0.25};

    AcidPool();

    int damage = 1;
    std::string source;
    double delay = 0.0;
    double age = 0.0;

    bool is_active() const { return delay <= 0.0 && age < LIFE; }
    bool warning() const { return age < WARN; }

    void enter_tree() override;
    void process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    void _hurt_hero();
    double _bubble_x = 0.0;
    int _bubble_beat = -1;
    // Only looks: where the next bubble rises.
    Rng _looks{0xac1dULL};
};
