#pragma once
#include <string>

#include "engine/gfx/Canvas.hpp"
#include "ui/kit/Control.hpp"

// A block of text: aligned in its rectangle, optionally wrapped at its width, with an outline
// from the "outline_size" constant. Passes the pointer through.
class Label : public Control {
public:
    enum VAlign { TOP, MIDDLE, BOTTOM };
    explicit Label(std::string text = "", std::string name = "");
    const char* theme_type() const override { return "Label"; }

    std::string text;
    TextAlign align = TextAlign::LEFT;
    VAlign valign = TOP;
    bool autowrap = false;
    // Only this many code points are shown (-1: all), for text that types itself out.
    int visible_characters = -1;

    // The lines as laid out at the current width.
    std::vector<std::string> lines() const;

protected:
    Vec2 _content_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;
};
