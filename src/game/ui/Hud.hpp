#pragma once
#include "ui/kit/Control.hpp"

// The heads-up display over the world: life, stamina numbers, gold, level and dungeon, read
// from the run each frame it is drawn.
class Hud : public Control {
public:
    Hud();

protected:
    void _draw_control(Canvas& canvas) override;
};
