// Paints the seamless tiles the big caverns lay over the dark body of their rock: cracked
// slabs for the crypt, coursed blocks for the castle and layered earth for the goblin camp.
// Each tile is 64 x 64 and wraps at its edges, so neighbouring cells continue it; its values
// stay close to the body's dark grey, so the rock reads as rock behind the fight without
// pulling the eye away from it.
#include <algorithm>
#include <cmath>
#include <string>

#include "assetgen/AssetGen.hpp"
#include "assetgen/PixelArt.hpp"

namespace {
using P = PixelArt;
constexpr int S = 64;  // the tile's size; four cells of the level

int wrap(int v) { return ((v % S) + S) % S; }

// Smooth noise on a lattice that wraps every `cells` lattice steps across the tile.
double value_noise(int x, int y, int step, uint32_t salt) {
    int cells = S / step;
    double fx = static_cast<double>(wrap(x)) / step, fy = static_cast<double>(wrap(y)) / step;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    double tx = fx - x0, ty = fy - y0;
    auto at = [&](int i, int j) { return P::noise01(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, salt); };
    auto ease = [](double t) { return t * t * (3 - 2 * t); };
    double a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * ease(tx);
    double b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * ease(tx);
    return a + (b - a) * ease(ty);
}

Rgba shade(Rgba base, double d) {
    auto ch = [&](int v) { return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v + d)), 0, 255)); };
    return {ch(base.r), ch(base.g), ch(base.b), 255};
}

void put(Image& img, int x, int y, Rgba c) { img.set_pixel(wrap(x), wrap(y), c); }

// Crypt: old slabs with soft blotches of damp, split by wandering cracks whose lower lip
// catches a little light.
Image crypt_tile() {
    Image img(S, S);
    const Rgba base = P::rgb8(44, 45, 50);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            double d = (value_noise(x, y, 16, 11) - 0.5) * 12 + (value_noise(x, y, 8, 12) - 0.5) * 5;
            if (P::noise01(x, y, 13) < 0.05) d -= 4;
            img.set_pixel(x, y, shade(base, d));
        }
    const Rgba crack = P::rgb8(27, 27, 33), lip = P::rgb8(58, 59, 64);
    for (int c = 0; c < 5; ++c) {
        int x = static_cast<int>(P::noise(c, 0, 14) % S), y = static_cast<int>(P::noise(c, 1, 14) % S);
        int len = 10 + static_cast<int>(P::noise(c, 2, 14) % 14);
        int dir = P::noise(c, 3, 14) % 2 ? 1 : -1;
        for (int i = 0; i < len; ++i) {
            put(img, x, y, crack);
            put(img, x, y + 1, lip);
            uint32_t n = P::noise(c, 10 + i, 14) % 6;
            if (n < 3) x += dir;
            else if (n < 5) y += 1, x += dir;
            else y -= 1;
            // a crack forks now and then
            if (i == len / 2 && c % 2 == 0) {
                for (int k = 0, fx = x, fy = y; k < 5; ++k) put(img, fx -= dir, fy += 1, crack);
            }
        }
    }
    return img;
}

// Castle: courses of dressed blocks, 16 x 8 with every other course shifted by half a block,
// each block a little lighter or darker than its neighbours, lit on its top edge.
Image castle_tile() {
    Image img(S, S);
    const Rgba base = P::rgb8(46, 44, 52), mortar = P::rgb8(30, 28, 36);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            int course = y / 8, in_y = y % 8;
            int shift = course % 2 ? 8 : 0;
            int bx = wrap(x + shift), block = bx / 16, in_x = bx % 16;
            double d = (P::noise01(block, course, 21) - 0.5) * 8 + (P::noise01(x, y, 22) - 0.5) * 3;
            Rgba c = shade(base, d);
            if (in_y == 7 || in_x == 15) c = mortar;
            else if (in_y == 0) c = shade(c, 7);
            else if (in_x == 0) c = shade(c, 4);
            else if (in_y == 6) c = shade(c, -5);
            // worn corners and a chip here and there
            if (P::noise01(x, y, 23) < 0.025 && in_y > 0 && in_y < 6) c = shade(c, -8);
            img.set_pixel(x, y, c);
        }
    return img;
}

// Goblin camp: packed earth laid down in wavy bands of warm browns, with pebbles caught in
// the layers.
Image camp_tile() {
    Image img(S, S);
    const Rgba bands[4] = {P::rgb8(48, 41, 36), P::rgb8(54, 45, 37), P::rgb8(42, 36, 33), P::rgb8(50, 42, 38)};
    const double PI = 3.14159265358979;
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // the band boundaries wave with periods that divide the tile, so it wraps
            double wave = std::sin(2 * PI * x / 32.0) * 1.5 + std::sin(2 * PI * x / 64.0 + 1.0) * 2.0;
            double yy = y + wave;
            int band = static_cast<int>(std::floor(yy / 8.0));
            double in_band = yy - band * 8.0;
            Rgba c = bands[((band % 4) + 4) % 4];
            double d = (value_noise(x, y, 16, 31) - 0.5) * 6 + (P::noise01(x, y, 32) - 0.5) * 3;
            if (in_band < 1.0) d += 5;         // the lit top of a layer
            else if (in_band > 7.0) d -= 6;    // the shadow under the next one
            img.set_pixel(x, y, shade(c, d));
        }
    const Rgba pebble = P::rgb8(70, 62, 54), pebble_dark = P::rgb8(34, 29, 26);
    for (int i = 0; i < 9; ++i) {
        int x = static_cast<int>(P::noise(i, 0, 33) % S), y = static_cast<int>(P::noise(i, 1, 33) % S);
        put(img, x, y, pebble);
        put(img, x + 1, y, pebble);
        put(img, x, y + 1, pebble_dark);
        put(img, x + 1, y + 1, pebble_dark);
    }
    return img;
}

bool paint_rock_textures(const std::string& out_dir) {
    const std::string dir = out_dir + "/assets/sprites/tiles/caverns/";
    bool ok = crypt_tile().save_png(dir + "rock_cripta.png");
    ok = castle_tile().save_png(dir + "rock_castelo.png") && ok;
    ok = camp_tile().save_png(dir + "rock_deserto.png") && ok;
    return ok;
}
}  // namespace

ASSETGEN_PAINTER("rock_textures", paint_rock_textures);
