/*
 * Measures and draws a toggle as a box, a gap and a text line. Both steps pass the text through
 * shown_text(), so the measured width fits the translated text that is drawn.
 */
#include "ui/kit/CheckButton.hpp"

#include <algorithm>
#include <cmath>

#include "ui/kit/UiText.hpp"

CheckButton::CheckButton(std::string text_, std::string name) : ToggleButton(std::move(text_), std::move(name)) {
    align = TextAlign::LEFT;
}

Vec2 CheckButton::_content_minimum_size() const {
    double fs = get_font_size();
    double box = get_constant("box_size");
    double sep = get_constant("h_separation");
    Vec2 m = get_stylebox("normal")->minimum_size();
    // The gap counts only with text: a box of 16, text of 40, gap of 4 and style width of 8 give
    // 68, without text 24.
    double tw = text.empty() ? 0 : UiText::width(shown_text(text), fs) + sep;
    return {std::ceil(box + tw + m.x), std::ceil(std::max(box, UiText::line_height(fs)) + m.y)};
}

void CheckButton::_draw_control(Canvas& canvas) {
    _draw_box(canvas);
    Rect2 c = _content_rect();
    double bs = get_constant("box_size");
    double fs = get_font_size();
    Rect2 box{c.x, c.y + std::floor((c.h - bs) / 2), bs, bs};
    get_stylebox("box")->draw(canvas, box);
    if (button_pressed()) {
        // A tick of two strokes inside the box.
        Color k = disabled() ? get_color("font_disabled_color") : get_color("check_color");
        // The tick is laid out in eighths of the box: at 16, u is 2 and the strokes run (4, 8),
        // (7, 12), (12.4, 4).
        double u = bs / 8.0;
        canvas.draw_line({box.x + 2 * u, box.y + 4 * u}, {box.x + 3.5 * u, box.y + 6 * u}, k, std::max(1.0, u * 1.2));
        canvas.draw_line({box.x + 3.5 * u, box.y + 6 * u}, {box.x + 6.2 * u, box.y + 2 * u}, k, std::max(1.0, u * 1.2));
    }
    if (text.empty()) return;
    TextStyle st;
    st.size = fs;
    st.color = _font_color();
    double x = box.right() + get_constant("h_separation");
    double y = c.y + std::floor((c.h - UiText::line_height(fs)) / 2) + UiText::baseline(fs);
    canvas.draw_text({x, y}, shown_text(text), st);
}
