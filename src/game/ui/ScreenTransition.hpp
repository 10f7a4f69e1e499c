#pragma once
#include <vector>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Color.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/scene/Node.hpp"

class Tween;

// The wipe that uncovers the screen after a change of scene: the screen starts covered in a
// dark colour cut into diamond cells, and the cells open in the order of the shape's gradient
// (a circle from the middle, a diagonal sweep, or a sweep downward) as the cover factor falls
// from 1 to 0. Drawn on the top layer; it ignores the pointer and runs while paused.
class ScreenTransition : public Node {
public:
    enum Shape { CIRCLE, DIAGONAL, DOWN };
    static constexpr double TIME = 0.55;
    static constexpr Color COLOR_DARK{0.05, 0.03, 0.07, 1.0};
    static constexpr double BAND = 0.35;
    static constexpr int TILES_ACROSS = 14;
    static constexpr double EDGE_SOFTNESS = 0.05;
    static constexpr int GRADIENT_SIZE = 128;
    static constexpr int LAYER = 50;

    explicit ScreenTransition(bool has_display);

    // Covers the screen and uncovers it over TIME with a sine ease in and out; a reveal in
    // progress starts over. Does nothing without a display.
    void reveal(Shape shape = CIRCLE);
    // 1 fully covered, 0 clear.
    double factor() const { return _factor; }
    void set_factor(double f);
    Shape shape() const { return _shape; }
    void set_shape(Shape s) { _shape = s; }

    // The shape's gradient, white where cells open first; built once per shape.
    static const Image& gradient(Shape shape);
    // How much of the cell centred at p (in canvas units of a w x h screen) is still covered.
    static double cell_cover(Shape shape, double factor, Vec2 p, double w, double h);

    void draw(Canvas& canvas) override;

private:
    bool _has_display;
    double _factor = 0.0;
    Shape _shape = CIRCLE;
    int _generation = 0;
    // Scratch rows kept between frames, so drawing the wipe allocates nothing once warm.
    void _draw_triangles(Canvas& canvas);
    std::vector<double> _core_r, _edge_r;
    std::vector<Vec2> _tri_edge, _tri_core;
    std::vector<Canvas::Span> _spans_core, _spans_edge, _spans_row;
};
