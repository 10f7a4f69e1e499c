#pragma once
#include <functional>
#include <string>
#include <vector>

// Text measurement for layout, in interface units. It follows the pixel font as drawn on the
// interface layers; tests may measure with a plain fixed-width stand-in.
class UiText {
public:
    static double width(const std::string& text, double size);
    static double line_height(double size);
    // From the top of a line to its baseline.
    static double baseline(double size);
    // Splits at line feeds, then wraps words to max_width (a word longer than the line breaks
    // between letters). max_width <= 0 only splits at line feeds.
    static std::vector<std::string> wrap(const std::string& text, double size, double max_width);

    // Shown texts go through the game's translation table when one is set.
    using TranslateFn = std::function<std::string(const std::string&)>;
    static void set_translator(TranslateFn fn);
    static std::string tr(const std::string& text);

    using WidthFn = std::function<double(const std::string&, double)>;
    using HeightFn = std::function<double(double)>;
    // Replaces the measurement (null restores the font's).
    static void set_measure(WidthFn width, HeightFn height);
    // Output pixels per interface unit, which picks the font's pixel size.
    static void set_pixel_scale(double s);
    static double pixel_scale();
};
