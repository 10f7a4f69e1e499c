#pragma once
#include <cstdint>
#include <vector>

#include "engine/gfx/Image.hpp"

// A point in frame pixels (x right, y down).
struct P2 {
    double x = 0, y = 0;
    P2() = default;
    P2(double x_, double y_) : x(x_), y(y_) {}
    P2 operator+(P2 o) const { return {x + o.x, y + o.y}; }
    P2 operator-(P2 o) const { return {x - o.x, y - o.y}; }
    P2 operator*(double s) const { return {x * s, y * s}; }
};
P2 lerp(P2 a, P2 b, double t);
// Unit direction for an angle measured from straight down, positive turning toward +x.
P2 dir_down(double angle);
P2 rotate_about(P2 p, P2 pivot, double angle);

// Four shades of one material, darkest first, hue-shifted like hand-made pixel ramps:
// shadows lean cool, highlights warm.
struct Ramp {
    Rgba c[4];
    Rgba ink;  // the outline next to this material
    Rgba rim;  // the light caught by the figure's upper edge, bright enough to read on dark stone
};
Ramp make_ramp(uint32_t mid_rgb, double hue_shift = 1.0);
Rgba rgb(uint32_t hex, uint8_t a = 255);

// One frame being painted. Every paint call is a separate part; parts painted later lie on top.
// render() shades each part by its own edges (light from the top left), lights the upper edge
// of the whole silhouette with a one-pixel rim and rings it with a one-pixel dark outline.
class SpriteRig {
public:
    static constexpr int SIZE = 100;
    // Shade codes for explicit pixels; AUTO lets the part's edges decide.
    static constexpr int AUTO = -1;

    SpriteRig();
    void clear();

    int material(const Ramp& ramp);  // registers a ramp, returns its id
    void begin_part(int mat, int shade = AUTO);

    void disc(P2 c, double r, int mat, int shade = AUTO);
    void ellipse(P2 c, double rx, double ry, int mat, int shade = AUTO);
    // A limb: every pixel within r of the segment a-b.
    void capsule(P2 a, P2 b, double r, int mat, int shade = AUTO);
    // A limb that tapers from ra at a to rb at b.
    void taper(P2 a, P2 b, double ra, double rb, int mat, int shade = AUTO);
    void poly(const std::vector<P2>& pts, int mat, int shade = AUTO);
    void rect(double x, double y, double w, double h, int mat, int shade = AUTO);
    // A one-pixel line (Bresenham) as its own part.
    void line(P2 a, P2 b, int mat, int shade = AUTO);
    // Single pixels added to the current part (eyes, rivets, glints).
    void dot(int x, int y, int mat, int shade);
    // An arc band of pale pixels (motion smear) between two angles, strongest at `to`; it is
    // drawn only where the figure leaves the frame empty, without outline.
    void smear(P2 c, double r0, double r1, double from, double to, Rgba colour);
    // A soft halo (magic, fire) around c, also only over empty pixels.
    void glow(P2 c, double r, Rgba colour);
    // Removes pixels inside a disc (eye sockets, holes).
    void erase_disc(P2 c, double r);
    // Removes every pixel from row y down (things rising out of the ground).
    void erase_below(int y);

    bool filled(int x, int y) const;
    Image render() const;

private:
    struct Px {
        int16_t part = -1;
        int8_t mat = -1;
        int8_t shade = AUTO;
    };
    void _put(int x, int y, int mat, int shade);
    bool _same(int x, int y, int part) const;
    std::vector<Px> _px;
    std::vector<Ramp> _ramps;
    std::vector<std::pair<int, Rgba>> _glow;  // index, colour: painted after the outline
    int _part = -1;
};
