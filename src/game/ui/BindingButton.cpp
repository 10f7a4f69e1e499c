/*
 * Draws a rebinding button by hand: measuring and drawing both take the picture's width from
 * _glyph_width, so the room reserved matches what is drawn, and process runs the clock behind the
 * glow.
 */
#include "game/ui/BindingButton.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Texture.hpp"
#include "ui/kit/UiText.hpp"

BindingButton::BindingButton(std::string action, std::string kind)
    : Button("", "bind_" + kind + "_" + action), _action(std::move(action)), _kind(std::move(kind)) {
    auto_translate = false;
    align = TextAlign::LEFT;
}

void BindingButton::process(double dt) {
    Button::process(dt);
    // Held at zero while nothing is awaited, so a new wait starts at full brightness.
    _clock = waiting ? _clock + dt : 0.0;
}

double BindingButton::_glyph_width() const {
    if (!glyph || glyph->height() <= 0) return 0;
    // Keeps the proportions at 16 high, in whole pixels: a 25 by 32 picture gives 12.5, rounded to
    // 13.
    return std::round(static_cast<double>(glyph->width()) * GLYPH_HEIGHT / glyph->height());
}

Vec2 BindingButton::_content_minimum_size() const {
    Vec2 m = Button::_content_minimum_size();
    double g = _glyph_width();
    if (g > 0) m.x += g + GAP;
    Vec2 box = get_stylebox("normal")->minimum_size();
    m.y = std::max(m.y, GLYPH_HEIGHT + box.y);
    return m;
}

void BindingButton::_draw_control(Canvas& canvas) {
    _draw_box(canvas);
    Rect2 c = _content_rect();
    double x = c.x;
    double g = _glyph_width();
    if (g > 0) {
        DrawOptions o;
        o.scale = {g / glyph->width(), GLYPH_HEIGHT / glyph->height()};
        canvas.draw_texture(glyph, {x, c.y + std::floor((c.h - GLYPH_HEIGHT) / 2)}, o);
        x += g + GAP;
    }
    if (text.empty()) return;
    double fs = get_font_size();
    TextStyle st;
    st.size = fs;
    st.color = _font_color();
    // The cosine moves the alpha between 0.1 and 1.0, one breath in about 1.05 seconds.
    if (waiting) st.color = Color{1.0, 0.85, 0.4, 0.55 + 0.45 * std::cos(_clock * 6.0)};
    st.outline = get_constant("outline_size");
    st.outline_color = get_color("font_outline_color");
    double y = c.y + std::floor((c.h - UiText::line_height(fs)) / 2) + UiText::baseline(fs);
    canvas.draw_text({x, y}, text, st);
}
