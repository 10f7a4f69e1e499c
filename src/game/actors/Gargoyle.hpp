#pragma once
#include "game/actors/Bat.hpp"

// A flyer that waits as a stone statue on the floor until the hero comes near. The wave arena
// starts it awake.
class Gargoyle : public Bat {
public:
    Gargoyle();

    bool statue() const { return _statue; }
    // No statue phase: called before it enters the level.
    void start_awake() { _statue = false; }

protected:
    void _contact_check() override;
    // A resting statue passes for decoration: no health bar or tier dot.
    void _draw_marks(Canvas& canvas) override;

private:
    bool _statue = true;
};
