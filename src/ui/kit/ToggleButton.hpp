#pragma once
#include "ui/kit/Button.hpp"

// A button that stays down until pressed again (or, in a group, until another is pressed).
class ToggleButton : public Button {
public:
    explicit ToggleButton(std::string text = "", std::string name = "") : Button(std::move(text), std::move(name)) {
        toggle_mode = true;
    }
    const char* theme_type() const override { return "ToggleButton"; }
    const char* theme_parent_type() const override { return "Button"; }
};
