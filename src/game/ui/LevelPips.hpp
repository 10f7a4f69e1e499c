#pragma once
#include "ui/kit/Control.hpp"

// A row of small squares, one per level of an upgrade: gold for the levels bought, dark for
// those still to buy. It ignores the pointer.
class LevelPips : public Control {
public:
    static constexpr double PIP = 6;
    static constexpr double GAP = 2;

    LevelPips(int level, int max_level);
    void set_levels(int level, int max_level);
    int level() const { return _level; }
    int max_level() const { return _max; }

protected:
    Vec2 _content_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;

private:
    int _level = 0;
    int _max = 0;
};
