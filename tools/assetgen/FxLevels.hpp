#pragma once
#include <cstdint>
#include <vector>

#include "engine/gfx/Image.hpp"

// One effect frame painted in shade levels: 0 clear, 1 edge, 2 body, 3 bright, 4 hot core.
// Shapes are painted once in levels and coloured afterwards, so the same effect can be laid
// out in every element's colours, and every effect shares the same way of shading light.
class FxLevels {
public:
    FxLevels(int width, int height);
    int width() const { return _w; }
    int height() const { return _h; }

    int get(int x, int y) const;
    void set(int x, int y, int level);
    // Only raises a pixel, so a bright shape over a dim one wins and never the reverse.
    void raise(int x, int y, int level);

    void disc(double cx, double cy, double r, int level);
    // A ball shaded from the edge to a hot middle (top: the brightest level used).
    void orb(double cx, double cy, double r, int top = 4);
    // squash < 1 flattens it into an ellipse lying on the ground.
    void ring(double cx, double cy, double r, double thick, int level, double squash = 1.0);
    void line(double x0, double y0, double x1, double y1, double r, int level);
    // A tapering blade of light from radius r0 to r1 along an angle.
    void spike(double cx, double cy, double angle, double r0, double r1, double width, int level);
    // A four-pointed twinkle.
    void star(double cx, double cy, double size, int level);
    // A crescent swept along an arc, thick in the middle and thin at both tips.
    void arc(double cx, double cy, double r, double a0, double a1, double thick, int level);
    // Removes pixels in an ordered dither: a pixel-art fade that keeps edges crisp (0..1).
    void dissolve(double amount);
    // Dims everything one level (fading light).
    void dim();
    // Clear pixels beside painted ones become edge pixels so the effect reads on any ground.
    void outline();

    // Colours the levels into img at (ox, oy): palette[0] edge .. palette[3] core.
    void paint(Image& img, int ox, int oy, const Rgba palette[4]) const;

private:
    int _w, _h;
    std::vector<uint8_t> _px;
};
