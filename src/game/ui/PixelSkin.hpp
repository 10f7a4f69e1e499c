#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "ui/kit/StyleBox.hpp"

class Canvas;
class Texture;
class Theme;

// The optional textured skin: nine-patch pictures in "assets/ui/generated/" that replace the
// flat boxes of the theme, and drawing helpers for bars, wells, row shades and badges. It is
// active only when enabled and "panel.png" is there; otherwise everything stays flat.
class PixelSkin {
public:
    static constexpr const char* DIR = "assets/ui/generated/";

    // One nine-patch of the skin: which picture, its fixed borders and the content margins.
    struct Patch {
        const char* use;          // theme type and box name, "Button/normal"
        const char* picture;
        int texture_margin[4];    // left, top, right, bottom
        double content_margin[4];
        bool draw_center;
    };
    // Every nine-patch the skin installs, and the plain stretched pictures.
    static const std::vector<Patch>& patches();
    static const std::vector<std::string>& plain_pictures();
    // Every picture name the skin reads (the painter writes exactly these).
    static std::vector<std::string> picture_names();

    // Switched off, the skin is never active, whatever files exist.
    static void set_enabled(bool on);
    static bool enabled();
    static bool active();
    // Forgets the cached answer of active() (the files changed, tests).
    static void refresh();

    static std::string path(const std::string& name) { return std::string(DIR) + name + ".png"; }
    // The picture by name, loaded once; nullptr when missing.
    static const Texture* tex(const std::string& name);
    static std::shared_ptr<StyleBox> box(const std::string& name, const int texture_margin[4],
                                         const double content_margin[4]);
    // Installs every patch whose picture exists into the theme when the skin is active; a
    // missing picture leaves that flat box in place.
    static void apply(Theme& theme);

    // Drawn widgets. Without the skin each falls back to plain rectangles.
    static void draw_bar_back(Canvas& canvas, Rect2 r);
    static void draw_bar_shade(Canvas& canvas, Rect2 r);
    static void draw_well(Canvas& canvas, Rect2 r);
    static void draw_row_shade(Canvas& canvas, Rect2 r);
    static void draw_badge(Canvas& canvas, Rect2 r);
};
