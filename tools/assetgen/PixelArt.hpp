#pragma once
#include <cstdint>

#include "engine/gfx/Image.hpp"

// Small shared helpers for painting pixel art: colours from 0-1 channels, lightening and
// darkening, position noise that repeats exactly from run to run, plain shapes and a dark
// outline pass. Every painter of the asset generator may use them.
class PixelArt {
public:
    // The outline colour every painted sheet shares, so sprites, effects and rock sit together.
    static constexpr Rgba INK = {22, 14, 24, 255};
    static constexpr Rgba CLEAR = {0, 0, 0, 0};

    static Rgba rgb(double r, double g, double b, double a = 1.0);
    static Rgba rgb8(int r, int g, int b, int a = 255);
    // Moves each channel f of the way to white; darkening multiplies by 1 - f.
    static Rgba lighten(Rgba c, double f);
    static Rgba darken(Rgba c, double f);
    static Rgba mix(Rgba a, Rgba b, double t);
    static Rgba with_alpha(Rgba c, int a);

    // Repeatable noise for a pixel position, the same on every machine.
    static uint32_t noise(int x, int y, uint32_t salt);
    static double noise01(int x, int y, uint32_t salt);
    // An ordered 4 x 4 dither threshold in [0, 1): pixels with t > threshold take the second colour.
    static double bayer(int x, int y);

    static void rect(Image& img, int x, int y, int w, int h, Rgba c);
    static void hline(Image& img, int x, int y, int len, Rgba c);
    static void vline(Image& img, int x, int y, int len, Rgba c);
    static void line(Image& img, int x0, int y0, int x1, int y1, Rgba c);
    static void disc(Image& img, int cx, int cy, int r, Rgba c);
    static void ellipse(Image& img, int cx, int cy, int rx, int ry, Rgba c);
    // Puts c on every clear pixel of the region next to a painted one (4 neighbours, and
    // diagonals too when asked), so shapes read against any background. With inside_only,
    // painted pixels outside the region do not count (a piece next to a painted edge keeps
    // its clear pixels clear).
    static void outline(Image& img, int x, int y, int w, int h, Rgba c = INK, bool diagonal = false,
                        bool inside_only = false);
    // Paints c only where the pixel is already painted (a shading pass that keeps the silhouette).
    static void shade_if_painted(Image& img, int x, int y, Rgba c);
    static bool painted(const Image& img, int x, int y) { return img.get_pixel(x, y).a > 0; }
};
