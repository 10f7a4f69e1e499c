/*
 * Turns tagged markup into styled spans, then places those spans as words on lines. set_text()
 * runs parse() once and keeps the spans; layout_lines() is run again for each measurement and each
 * draw, so it follows the current width and font size. Colours are fixed into the spans at parse
 * time, which is why the markup and the base colour used are kept for a later re-parse. Measuring
 * and drawing share layout_lines(), where a width of 0 means no wrapping.
 */
#include "ui/kit/RichText.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Canvas.hpp"
#include "ui/kit/UiText.hpp"

RichText::RichText(std::string markup, std::string name) : Control(std::move(name)) {
    mouse_filter = MouseFilter::IGNORE;
    set_text(markup);
}

void RichText::set_text(const std::string& markup) {
    _markup = markup;
    // Remembered so that drawing can tell when the theme's default colour has changed since the
    // parse.
    _parsed_with = get_color("default_color");
    _spans = parse(markup, _parsed_with);
}

std::string RichText::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Going byte by byte is enough: in UTF-8 a bracket's byte value can't occur inside a
        // multi-byte character.
        if (c == '[') out += "[lb]";
        else if (c == ']') out += "[rb]";
        else out += c;
    }
    return out;
}

std::string RichText::plain_text() const {
    std::string s;
    for (const auto& sp : _spans) s += sp.text;
    return s;
}

namespace {
// Accepts 6 or 8 hex digits with an optional '#', and leaves out untouched on failure. Eight
// digits exactly fill the 32 bits of x.
bool parse_hex_color(const std::string& v, Color& out) {
    std::string h = v;
    if (!h.empty() && h[0] == '#') h = h.substr(1);
    if (h.size() != 6 && h.size() != 8) return false;
    uint32_t x = 0;
    for (char c : h) {
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        x = x * 16 + static_cast<uint32_t>(d);
    }
    // The lowest byte is the alpha: "ff000080" gives colour ff0000 and alpha 128 / 255, about 0.5.
    if (h.size() == 8) out = Color::hex(x >> 8, (x & 0xFF) / 255.0);
    else out = Color::hex(x);
    return true;
}
}  // namespace

std::vector<RichText::Span> RichText::parse(const std::string& markup, Color base) {
    std::vector<Span> out;
    // A stack of open colours with the base at the bottom, so a closing tag returns to the colour
    // around it.
    std::vector<Color> colors{base};
    int underline = 0;
    std::string cur;
    // Closes the pending text with the style in force now, so it must run before a tag changes
    // colours or underline. Text of equal style joins the last span: "a[u][/u]b" ends as one span
    // "ab".
    auto flush = [&]() {
        if (cur.empty()) return;
        if (!out.empty() && out.back().color == colors.back() && out.back().underline == (underline > 0))
            out.back().text += cur;
        else
            out.push_back({cur, colors.back(), underline > 0});
        cur.clear();
    };
    size_t i = 0;
    while (i < markup.size()) {
        char c = markup[i];
        if (c != '[') {
            cur += c;
            ++i;
            continue;
        }
        // A '[' pairs with the next ']' whatever lies between, so "[a [u]" is a single unknown tag
        // and is copied whole. Without any ']' the rest is literal.
        size_t close = markup.find(']', i);
        if (close == std::string::npos) {
            cur += markup.substr(i);
            break;
        }
        std::string tag = markup.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag == "lb") {
            cur += '[';
        } else if (tag == "rb") {
            cur += ']';
        } else if (tag.rfind("color=", 0) == 0) {
            Color col;
            if (parse_hex_color(tag.substr(6), col)) {
                flush();
                colors.push_back(col);
            } else {
                known = false;
            }
        } else if (tag == "/color") {
            flush();
            // The base colour is never popped, so a stray closing tag is harmless and
            // colours.back() stays valid.
            if (colors.size() > 1) colors.pop_back();
        } else if (tag == "u") {
            flush();
            ++underline;
        } else if (tag == "/u") {
            flush();
            underline = std::max(0, underline - 1);
        } else {
            known = false;
        }
        if (!known) cur += markup.substr(i, close - i + 1);
        i = close + 1;
    }
    flush();
    return out;
}

std::vector<RichText::Line> RichText::layout_lines(double width) const {
    double fs = get_font_size();
    std::vector<Line> lines(1);
    double x = 0;
    // Words keep their span; spaces between words are dropped at a wrap.
    for (const Span& sp : _spans) {
        size_t i = 0;
        const std::string& t = sp.text;
        while (i < t.size()) {
            if (t[i] == '\n') {
                lines.emplace_back();
                x = 0;
                ++i;
                continue;
            }
            size_t j = i;
            // Each pass takes a run of only spaces or only non-spaces, ending at a newline or the
            // end of the span.
            bool space = t[i] == ' ';
            while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == space) ++j;
            std::string word = t.substr(i, j - i);
            double w = UiText::width(word, fs);
            // Needing x > 0 keeps a word wider than the line from wrapping for ever: it stays
            // alone on its line and overflows.
            if (!space && autowrap && width > 0 && x > 0 && x + w > width) {
                // Drop trailing spaces of the line before wrapping.
                Line& l = lines.back();
                while (!l.empty() && l.back().span.text.find_first_not_of(' ') == std::string::npos) l.pop_back();
                lines.emplace_back();
                x = 0;
            }
            // Leading spaces are kept only on the first line; after a wrap or a newline they are
            // skipped.
            if (space && x == 0 && lines.size() > 1) {
                i = j;
                continue;
            }
            Span piece = sp;
            piece.text = word;
            lines.back().push_back({x, piece});
            // A word's width ends at its last glyph; the next piece starts after the gap that
            // follows it, so "[J]." keeps its dot apart from the bracket.
            x += UiText::width(word + " ", fs) - UiText::width(" ", fs);
            i = j;
        }
    }
    return lines;
}

Vec2 RichText::_content_minimum_size() const {
    double fs = get_font_size();
    double w = std::max(size().x, custom_minimum_size.x);
    if (!fit_content) return {};
    std::vector<Line> ls = layout_lines(autowrap ? w : 0);
    double mw = 0;
    // When wrapping at a known width, mw stays 0 so the text doesn't hold its parent wide.
    // Otherwise the last piece of a line, having the largest x, gives that line's right edge.
    if (!autowrap || w <= 0)
        for (const Line& l : ls)
            if (!l.empty()) mw = std::max(mw, l.back().x + UiText::width(l.back().span.text, fs));
    double n = static_cast<double>(ls.size());
    return {std::ceil(mw), std::ceil(n * UiText::line_height(fs) + std::max(0.0, n - 1) * line_spacing)};
}

void RichText::_draw_control(Canvas& canvas) {
    // Spans carry the old default colour after a theme change, so they are rebuilt before layout.
    if (get_color("default_color") != _parsed_with) set_text(_markup);
    double fs = get_font_size();
    double lh = UiText::line_height(fs);
    std::vector<Line> ls = layout_lines(autowrap ? size().x : 0);
    double y = 0;
    TextStyle st;
    st.size = fs;
    st.outline = get_constant("outline_size");
    st.outline_color = get_color("font_outline_color");
    for (const Line& l : ls) {
        for (const Piece& p : l) {
            st.color = p.span.color;
            double w = canvas.draw_text({p.x, y + UiText::baseline(fs)}, p.span.text, st);
            if (p.span.underline) canvas.fill_rect({p.x, y + UiText::baseline(fs) + 1, w, 1}, p.span.color);
        }
        y += lh + line_spacing;
    }
}
