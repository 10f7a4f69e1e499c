#pragma once
#include "ui/kit/Button.hpp"

class Texture;

// The button of one action on a rebinding page: the glyph of the bound key or pad button (when
// its picture exists) followed by the binding's name. The name is a key's own name or an
// already translated pad button name, so the button does not translate it again.
class BindingButton : public Button {
public:
    static constexpr double GLYPH_HEIGHT = 16;
    static constexpr double GAP = 4;

    BindingButton(std::string action, std::string kind);
    const char* theme_parent_type() const override { return "Button"; }

    const std::string& action() const { return _action; }
    const std::string& kind() const { return _kind; }
    // The picture shown before the name; none to show the name alone.
    const Texture* glyph = nullptr;
    // Waiting for the new key: the text glows gold and breathes.
    bool waiting = false;

    void process(double dt) override;

protected:
    Vec2 _content_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;

private:
    double _glyph_width() const;
    std::string _action;
    std::string _kind;
    double _clock = 0.0;
};
