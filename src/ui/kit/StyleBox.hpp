#pragma once
#include <memory>
#include <string>

#include "engine/core/Vec2.hpp"
#include "engine/gfx/Color.hpp"

class Canvas;

// How a box behind a control looks: nothing, a flat box (fill, borders, rounded corners,
// shadow) or a nine-patch picture whose borders keep their size while the middle stretches.
// Content margins say how far a control keeps its content inside the box.
class StyleBox {
public:
    enum Kind { EMPTY, FLAT, TEXTURE };
    enum Side { LEFT = 0, TOP = 1, RIGHT = 2, BOTTOM = 3 };

    static std::shared_ptr<StyleBox> make_empty();
    static std::shared_ptr<StyleBox> make_flat(Color bg);
    // texture is an asset path ("assets/ui/generated/panel.png") or a file path.
    static std::shared_ptr<StyleBox> make_nine_patch(const std::string& texture, int left, int top, int right, int bottom);
    std::shared_ptr<StyleBox> copy() const { return std::make_shared<StyleBox>(*this); }

    Kind kind = EMPTY;

    // Flat boxes.
    Color bg_color{0.1, 0.1, 0.1, 1.0};
    bool draw_center = true;
    int border[4] = {0, 0, 0, 0};
    Color border_color{0.8, 0.8, 0.8, 1.0};
    int corner_radius = 0;
    int shadow_size = 0;
    Color shadow_color{0, 0, 0, 0.6};
    Vec2 shadow_offset;

    // Nine-patch boxes: the picture and its fixed borders in picture pixels.
    std::string texture;
    int texture_margin[4] = {0, 0, 0, 0};
    Color modulate = Color::white();

    // The box is drawn this much outside the control's rectangle (a focus frame).
    double expand[4] = {0, 0, 0, 0};
    double content_margin[4] = {0, 0, 0, 0};

    void set_border_width_all(int w);
    void set_content_margin_all(double m);
    void set_content_margins(double left, double top, double right, double bottom);
    void set_expand_all(double e);
    double margin(Side s) const { return content_margin[s]; }
    // The space the margins take, as a size.
    Vec2 minimum_size() const;
    Vec2 content_offset() const { return {content_margin[LEFT], content_margin[TOP]}; }

    void draw(Canvas& canvas, Rect2 rect) const;
};
