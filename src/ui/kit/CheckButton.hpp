#pragma once
#include "ui/kit/ToggleButton.hpp"

// A toggle drawn as a small box with a tick, followed by its text.
class CheckButton : public ToggleButton {
public:
    explicit CheckButton(std::string text = "", std::string name = "");
    const char* theme_type() const override { return "CheckButton"; }

protected:
    Vec2 _content_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;
};
