/*
 * Measures and wraps text for layout, either with the pixel font or with functions set in its
 * place. Font calls get the current pixel scale, which is a fixed value if one was set and the
 * running world view's otherwise. The replacements, the scale and the translator are globals
 * shared by all callers.
 */
#include "ui/kit/UiText.hpp"

#include "engine/app/WorldView.hpp"
#include "engine/gfx/Font.hpp"

namespace {
UiText::WidthFn g_width;
UiText::HeightFn g_height;
double g_scale = 0.0;

double scale_now() {
    // Zero or less means that no scale is fixed. The result stays positive, with 1 for a missing
    // view or one without a scale yet.
    if (g_scale > 0) return g_scale;
    // The interface layers are drawn at the world view's window scale.
    if (WorldView* v = WorldView::current()) return v->scale() > 0 ? v->scale() : 1.0;
    return 1.0;
}
}  // namespace

namespace {
UiText::TranslateFn g_tr;
}

void UiText::set_translator(TranslateFn fn) { g_tr = std::move(fn); }
std::string UiText::tr(const std::string& text) { return g_tr && !text.empty() ? g_tr(text) : text; }

void UiText::set_measure(WidthFn width, HeightFn height) {
    g_width = std::move(width);
    g_height = std::move(height);
}

void UiText::set_pixel_scale(double s) { g_scale = s; }
double UiText::pixel_scale() { return scale_now(); }

double UiText::width(const std::string& text, double size) {
    if (g_width) return g_width(text, size);
    return Font::get().text_width(text, size, scale_now());
}

double UiText::line_height(double size) {
    if (g_height) return g_height(size);
    return Font::get().line_height(size, scale_now());
}

double UiText::baseline(double size) {
    if (g_height) return g_height(size) * Font::ASCENT / Font::LINE_ROWS;
    return Font::get().ascent(size, scale_now());
}

std::vector<std::string> UiText::wrap(const std::string& text, double size, double max_width) {
    // Depends on the width function alone; a replaced height has no influence on wrapping.
    if (!g_width) return Font::get().wrap(text, size, max_width, scale_now());
    // The stand-in measure: greedy word wrap.
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        std::string line;
        size_t i = 0;
        // The <= lets an empty paragraph pass once, so empty text and a trailing line feed each
        // still give an empty line.
        while (i <= para.size()) {
            size_t sp = para.find(' ', i);
            std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
            std::string trial = line.empty() ? word : line + " " + word;
            // At one unit a letter and a width of 7, "aa bbb cc" gives "aa bbb" (6) and "cc", as
            // the whole would be 9. The test for an empty line avoids an empty entry before a wide
            // word.
            if (max_width > 0 && !line.empty() && g_width(trial, size) > max_width) {
                out.push_back(line);
                line = word;
            } else {
                line = trial;
            }
            if (sp == std::string::npos) break;
            i = sp + 1;
        }
        out.push_back(line);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}
