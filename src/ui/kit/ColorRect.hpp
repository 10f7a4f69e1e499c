#pragma once
#include "ui/kit/Control.hpp"

// A filled rectangle (a dim behind a screen). Stops the pointer by default.
class ColorRect : public Control {
public:
    explicit ColorRect(Color c = Color::white(), std::string name = "") : Control(std::move(name)), color(c) {}
    const char* theme_type() const override { return "ColorRect"; }
    Color color;

protected:
    void _draw_control(Canvas& canvas) override;
};
