#pragma once
#include "ui/kit/Container.hpp"

// A box in the theme's "panel" style; its children fill it inside the style's content margins.
class Panel : public Container {
public:
    explicit Panel(std::string name = "");
    const char* theme_type() const override { return "Panel"; }

protected:
    Vec2 _content_minimum_size() const override;
    void _sort_children() override;
    void _draw_control(Canvas& canvas) override;
};
