/*
 * Lays out and paints a block of plain text. lines() splits the text afresh on every call, and
 * both the minimum size and the drawing go through it, so measuring and painting break the text by
 * the same rule. No layout is cached, so the public fields can be written directly.
 */
#include "ui/kit/Label.hpp"

#include <algorithm>
#include <cmath>

#include "ui/kit/UiText.hpp"
#include "ui/kit/Utf8.hpp"

Label::Label(std::string text_, std::string name) : Control(std::move(name)), text(std::move(text_)) {
    mouse_filter = MouseFilter::IGNORE;
}

std::vector<std::string> Label::lines() const {
    double w = autowrap ? std::max(size().x, custom_minimum_size.x) : 0.0;
    return UiText::wrap(shown_text(text), get_font_size(), w);
}

Vec2 Label::_content_minimum_size() const {
    double fs = get_font_size();
    std::vector<std::string> ls = lines();
    // A wrapping label asks for no text width, only the outline, since its breaks depend on the
    // width it is given.
    double w = 0;
    if (!autowrap)
        for (const auto& l : ls) w = std::max(w, UiText::width(l, fs));
    double outline = get_constant("outline_size");
    double n = static_cast<double>(std::max<size_t>(1, ls.size()));
    return {std::ceil(w + outline), std::ceil(n * UiText::line_height(fs))};
}

void Label::_draw_control(Canvas& canvas) {
    if (text.empty()) return;
    double fs = get_font_size();
    std::vector<std::string> ls = lines();
    double lh = UiText::line_height(fs);
    double block = lh * static_cast<double>(ls.size());
    double y = 0;
    if (valign == MIDDLE) y = std::floor((size().y - block) / 2);
    else if (valign == BOTTOM) y = size().y - block;
    TextStyle st;
    st.size = fs;
    st.color = get_color("font_color");
    st.outline = get_constant("outline_size");
    st.outline_color = get_color("font_outline_color");
    st.align = align;
    st.width = size().x;
    int left = visible_characters;
    for (const auto& l : ls) {
        std::string shown = l;
        // The budget runs across lines: 7 over lines of 5 and 4 code points shows the first whole
        // and 2 of the second.
        if (left >= 0) {
            int n = Utf8::length(l);
            if (left < n) shown = l.substr(0, Utf8::offset(l, left));
            left = std::max(0, left - n);
        }
        canvas.draw_text({0, y + UiText::baseline(fs)}, shown, st);
        y += lh;
    }
}
