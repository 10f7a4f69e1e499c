/*
 * Draws backdrop pictures set by set and saves each as a PNG. paint_backdrops is the entry point
 * and calls one function per set, which fills a Wrap canvas for each picture and hands it to save.
 * Silhouette layers keep a fixed order: ground and shapes first, then top_light, then rim, since
 * each pass works from what is already painted. Objects find their footing by calling ridge again
 * with the arguments the ground used. A failed save makes the result false but doesn't stop the
 * later pictures.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "assetgen/AssetGen.hpp"
#include "assetgen/PixelArt.hpp"
#include "engine/io/Files.hpp"

// The parallax backdrops behind the levels: for every backdrop set a sky and layers of
// silhouettes that repeat seamlessly sideways (every shape wraps round the picture's width),
// painted in few colours with ordered dithering between them, lit from the top left, with a
// dark rim on every silhouette so the layers read apart. Far layers are paler and closer to
// the sky; near layers are darker, so the level in front always stands out.
//
// Sizes follow how the game places them: the forest's sky is drawn at 0.85, the cave layers
// at 0.5 (painted at twice the size), everything else at full size over a 480 x 270 view.
namespace {

constexpr double PI = 3.14159265358979;

// A picture that wraps sideways: x beyond the edges lands on the other side.
struct Wrap {
    Image img;
    Wrap(int w, int h) : img(w, h, PixelArt::CLEAR) {}
    int w() const { return img.width(); }
    int h() const { return img.height(); }
    // The remainder of a negative number is negative in C++, so the width is added and the
    // remainder taken again. With a width of 480, x = -1 becomes 479 and x = 480 becomes 0.
    int wx(int x) const { return ((x % w()) + w()) % w(); }
    // Only x wraps; rows above or below the picture are dropped, so shapes may run off the top or
    // bottom. The pixel is replaced, not mixed, which lets castle cut holes by putting CLEAR.
    void put(int x, int y, Rgba c) {
        if (y >= 0 && y < h()) img.set_pixel(wx(x), y, c);
    }
    void blend(int x, int y, Rgba c) {
        if (y >= 0 && y < h()) img.blend_pixel(wx(x), y, c);
    }
    Rgba get(int x, int y) const { return (y >= 0 && y < h()) ? img.get_pixel(wx(x), y) : PixelArt::CLEAR; }
    bool painted(int x, int y) const { return get(x, y).a > 0; }
    void rect(int x, int y, int rw, int rh, Rgba c) {
        for (int j = y; j < y + rh; ++j)
            for (int i = x; i < x + rw; ++i) put(i, j, c);
    }
    void disc(double cx, double cy, double r, Rgba c) {
        // The box is one pixel wider on each side because the casts cut off fractions; the
        // distance test on pixel centres below decides what is really painted.
        for (int j = static_cast<int>(cy - r) - 1; j <= static_cast<int>(cy + r) + 1; ++j)
            for (int i = static_cast<int>(cx - r) - 1; i <= static_cast<int>(cx + r) + 1; ++i) {
                double dx = i + 0.5 - cx, dy = j + 0.5 - cy;
                if (dx * dx + dy * dy <= r * r) put(i, j, c);
            }
    }
    void triangle(double cx, double top, double half, double bottom, Rgba c) {
        for (int j = static_cast<int>(top); j <= static_cast<int>(bottom); ++j) {
            // Runs from 0 at the tip to 1 at the base, and the divisor of at least 1 covers a
            // triangle with no height. For a tip at 70, a base at 122 and a half width of 28, row
            // 96 gives 0.5 and so 14 pixels to each side.
            double t = (j - top) / std::max(1.0, bottom - top);
            double hw = half * t;
            for (int i = static_cast<int>(std::floor(cx - hw)); i <= static_cast<int>(std::ceil(cx + hw)); ++i) put(i, j, c);
        }
    }
};

// A smooth height that repeats every `period` pixels: a few sines of whole frequencies.
double ridge(double x, int period, uint32_t salt, int octaves = 5, double rough = 0.55) {
    // These must stay whole numbers: each sine then completes full turns over the period, so x and
    // x + period give the same height and the picture's edges meet.
    static const int FREQ[7] = {1, 2, 3, 5, 8, 13, 21};
    double v = 0, amp = 1, total = 0;
    for (int k = 0; k < octaves && k < 7; ++k) {
        // Each sine gets its own phase from the salt, so another salt gives another outline, while
        // the same salt and period give back the same one.
        double phase = PixelArt::noise01(k, 7, salt) * 2 * PI;
        v += amp * std::sin(2 * PI * FREQ[k] * x / period + phase);
        total += amp;
        amp *= rough;
    }
    // Dividing by the sum of the amplitudes keeps the result in range for any octave count from 1
    // up, so 150 + 18 * ridge stays between 132 and 168.
    return v / total;  // -1..1
}

// The sky: bands of colour from top to bottom, dithered where they meet.
void sky_gradient(Wrap& p, const std::vector<Rgba>& bands) {
    int n = static_cast<int>(bands.size());
    for (int y = 0; y < p.h(); ++y) {
        // Position measured in bands, so at least two bands are needed. In a 336-row picture with
        // five bands, row 100 gives about 1.19: band 1, with 0.19 of the way gone to band 2.
        double t = static_cast<double>(y) / std::max(1, p.h() - 1) * (n - 1);
        // On the last row t equals n - 1; the limit of n - 2 keeps bands[i + 1] inside the list,
        // and f becomes 1 there.
        int i = std::min(n - 2, static_cast<int>(t));
        double f = t - i;
        for (int x = 0; x < p.w(); ++x) p.put(x, y, f > PixelArt::bayer(x, y) ? bands[i + 1] : bands[i]);
    }
}

// A pixel becomes a star when its noise falls below the density, and a brighter one when it falls
// below 15% of that. With a density of 0.004 the two limits are 0.004 and 0.0006.
void stars(Wrap& p, int max_y, uint32_t salt, double density, Rgba c) {
    for (int y = 0; y < max_y; ++y)
        for (int x = 0; x < p.w(); ++x) {
            double n = PixelArt::noise01(x, y, salt);
            if (n < density) p.put(x, y, n < density * 0.15 ? PixelArt::lighten(c, 0.5) : c);
        }
}

void moon(Wrap& p, double cx, double cy, double r, Rgba body, Rgba glow) {
    for (double gr = r + 6; gr > r; gr -= 2) p.disc(cx, cy, gr, PixelArt::with_alpha(glow, 40));
    for (int j = static_cast<int>(cy - r - 8); j <= static_cast<int>(cy + r + 8); ++j)
        for (int i = static_cast<int>(cx - r - 8); i <= static_cast<int>(cx + r + 8); ++i) {
            double d = std::hypot(i + 0.5 - cx, j + 0.5 - cy);
            // A dithered halo that thins outward: the limit is 0.35 at the edge of the disc, 0.175
            // at 3.5 pixels out and 0 at 7.
            if (d > r && d < r + 7 && PixelArt::bayer(i, j) < 0.35 * (1 - (d - r) / 7)) p.put(i, j, glow);
        }
    // Painted after the glow so that the body covers the middle of the halo discs.
    p.disc(cx, cy, r, body);
    // Shade on the lower right, a few craters.
    Rgba shade = PixelArt::darken(body, 0.18);
    for (int j = static_cast<int>(cy - r); j <= static_cast<int>(cy + r); ++j)
        for (int i = static_cast<int>(cx - r); i <= static_cast<int>(cx + r); ++i) {
            double dx = i + 0.5 - cx, dy = j + 0.5 - cy;
            if (dx * dx + dy * dy > r * r) continue;
            // Screen y grows downward, so a large dx + dy means the lower right. With a radius of
            // 16, the shade begins where the sum passes 8.8.
            if (dx + dy > r * 0.55) p.put(i, j, shade);
        }
    p.disc(cx - r * 0.3, cy - r * 0.2, r * 0.18, shade);
    p.disc(cx + r * 0.25, cy + r * 0.3, r * 0.12, shade);
}

// Soft cloud bands: dithered streaks of a colour.
void clouds(Wrap& p, int y0, int y1, uint32_t salt, Rgba c, double amount) {
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < p.w(); ++x) {
            // Adding three times y shifts the pattern sideways from row to row, which slants the
            // streaks. The period is still the picture's width, so they join at the edges.
            double v = ridge(x + y * 3.0, p.w(), salt, 5, 0.7) * 0.5 + 0.5;
            // Zero at y0 and 1 halfway down, so the clouds fade out towards both ends of the band
            // instead of stopping at a hard line.
            double band = std::sin((y - y0) * PI / std::max(1, y1 - y0));
            double t = v * band * amount;
            // Dithers the cloud edge. In the middle row, v = 0.5 and amount = 1.2 give t = 0.6, so
            // pixels with a bayer value under 0.3 are painted.
            if (t > 0.45 + PixelArt::bayer(x, y) * 0.5) p.put(x, y, c);
        }
}

// A silhouette from a height line down to the bottom, lit along its top edge.
void ground(Wrap& p, const std::function<double(int)>& top, Rgba fill, Rgba rim, Rgba light) {
    // The rim and light rows overwrite the fill just painted. The callers here pass the fill
    // colour for all three, which leaves a plain shape for top_light and rim to finish.
    for (int x = 0; x < p.w(); ++x) {
        int t = static_cast<int>(std::round(top(x)));
        for (int y = std::max(0, t); y < p.h(); ++y) p.put(x, y, fill);
        p.put(x, t, rim);
        p.put(x, t + 1, light);
    }
}

// A dark rim round everything painted (in this layer only).
void rim(Wrap& p, Rgba c) {
    // The test reads this untouched copy. If it read the picture being painted, each new rim pixel
    // would count as part of the shape and the rim would spread along the scan.
    Image copy = p.img;
    for (int y = 0; y < p.h(); ++y)
        for (int x = 0; x < p.w(); ++x) {
            if (copy.get_pixel(x, y).a > 0) continue;
            bool near = false;
            const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& s : d) {
                // Neighbours wrap sideways, so a shape cut by the picture's edge gets no false rim
                // at the seam. Rows don't wrap.
                int nx = ((x + s[0]) % p.w() + p.w()) % p.w(), ny = y + s[1];
                if (ny >= 0 && ny < p.h() && copy.get_pixel(nx, ny).a > 0) near = true;
            }
            if (near) p.put(x, y, c);
        }
}

// A lighter pixel on the top-left edge of every shape: the light comes from the top left.
void top_light(Wrap& p, Rgba c) {
    Image copy = p.img;
    // Starts at row 1 because each pixel looks at the one above it, so shapes touching the top of
    // the picture get no light along row 0.
    for (int y = 1; y < p.h(); ++y)
        for (int x = 0; x < p.w(); ++x) {
            if (copy.get_pixel(x, y).a == 0) continue;
            Rgba above = copy.get_pixel(x, y - 1), left = copy.get_pixel(((x - 1) % p.w() + p.w()) % p.w(), y);
            if (above.a == 0 || left.a == 0) p.put(x, y, c);
        }
}

bool save(const Wrap& p, const std::string& path) {
    size_t slash = path.find_last_of('/');
    // The folder has to exist before the picture is written. A path without a slash skips this
    // step, and a folder that can't be made counts as a failed save.
    if (slash != std::string::npos && !Files::make_dirs(path.substr(0, slash))) return false;
    return p.img.save_png(path);
}

// Splits a 0xRRGGBB number into its channels: 0x141c2e gives 20, 28 and 46.
Rgba hex(uint32_t v) { return PixelArt::rgb8((v >> 16) & 255, (v >> 8) & 255, v & 255); }

// ---- forest ----

bool forest(const std::string& dir) {
    bool ok = true;
    {
        // Drawn at 0.85, this size covers about 490 x 286, a little more than the 480 x 270 view.
        // A smaller picture must still reach that after scaling.
        Wrap p(576, 336);
        sky_gradient(p, {hex(0x141c2e), hex(0x1c2a3e), hex(0x24384a), hex(0x2e4a54), hex(0x3a5c5a)});
        stars(p, 150, 11, 0.004, hex(0xb8c8d8));
        clouds(p, 70, 130, 21, hex(0x2c4050), 1.2);
        // The moon comes after the clouds, whose rows 70 to 130 overlap it, so no streak crosses
        // its face.
        moon(p, 420, 70, 16, hex(0xe8e4c8), hex(0x6a7a80));
        ok = save(p, dir + "forest/sky.png") && ok;
    }
    {
        // Far tree line: pines and round crowns in pale blue-green.
        Wrap p(480, 240);
        Rgba fill = hex(0x2a4448), dark = hex(0x1c3034), light = hex(0x3a5a5a);
        ground(p, [&](int x) { return 150 + 18 * ridge(x, 480, 3); }, fill, fill, fill);
        for (int i = 0; i < 34; ++i) {
            double x = i * 480.0 / 34 + PixelArt::noise01(i, 1, 5) * 8;
            // The same ridge as the ground line, plus 6 to sink the foot of the tree below it.
            // Changing the ground's formula means changing this one too.
            double base = 150 + 18 * ridge(x, 480, 3) + 6;
            double hgt = 40 + PixelArt::noise01(i, 2, 5) * 45;
            // Trees 0, 3, 6 and so on get a round crown made of two overlapping discs; the others
            // are pines made of one triangle.
            if (i % 3 == 0) {
                p.disc(x, base - hgt * 0.7, hgt * 0.32, fill);
                p.disc(x - hgt * 0.2, base - hgt * 0.5, hgt * 0.26, fill);
            } else {
                p.triangle(x, base - hgt, hgt * 0.28, base, fill);
            }
        }
        // Light must come before the rim: the rim adds pixels outside the shape, and a later light
        // pass would find those at the edge and paint over them.
        top_light(p, light);
        rim(p, dark);
        ok = save(p, dir + "forest/trees_far.png") && ok;
    }
    {
        // Near trees: dark trunks, layered crowns, gaps between them to see the far line.
        Wrap p(480, 200);
        Rgba trunk = hex(0x1a1a1c), crown = hex(0x16282a), crown2 = hex(0x1e3434), light = hex(0x2c4a44);
        ground(p, [&](int x) { return 170 + 8 * ridge(x, 480, 9); }, crown, crown, crown);
        for (int i = 0; i < 9; ++i) {
            double x = i * 480.0 / 9 + PixelArt::noise01(i, 3, 8) * 20;
            double top = 40 + PixelArt::noise01(i, 4, 8) * 50;
            // Seven pixels wide with x in the middle. The height of 200 runs past the bottom of
            // the picture from any top, and put drops the extra rows.
            p.rect(static_cast<int>(x) - 3, static_cast<int>(top), 7, 200, trunk);
            p.rect(static_cast<int>(x) + 3, static_cast<int>(top) + 30, 10, 3, trunk);
            for (int k = 0; k < 4; ++k) {
                // Shifts each disc around the top of the trunk. A noise of 0.5 leaves it centred
                // sideways and 6 pixels below the top, so crowns hang slightly low and cover the
                // trunk's end.
                double cx = x + (PixelArt::noise01(i, k, 12) - 0.5) * 34, cy = top + (PixelArt::noise01(i, k, 13) - 0.3) * 30;
                p.disc(cx, cy, 12 + PixelArt::noise01(i, k, 14) * 9, k % 2 ? crown : crown2);
            }
        }
        top_light(p, light);
        rim(p, PixelArt::INK);
        ok = save(p, dir + "forest/trees_near.png") && ok;
    }
    return ok;
}

// ---- caves (sewer and lava abyss, tinted by the game) ----

bool caves(const std::string& dir) {
    bool ok = true;
    const int W = 960, H = 600;
    {
        Wrap p(W, H);
        // The streaks over this gradient come in blocks: whole-number division gives 6 by 40
        // pixels one shared noise value, and a second value per pixel thins out the chosen blocks.
        // 960 divides evenly by 6, so no block is cut at the seam.
        sky_gradient(p, {hex(0x24262e), hex(0x2e3038), hex(0x363842), hex(0x3e404a), hex(0x33353e)});
        // Cracks and damp streaks on the far wall.
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y)
                if (PixelArt::noise01(x / 6, y / 40, 31) < 0.04 && PixelArt::noise01(x, y, 32) < 0.5) p.put(x, y, hex(0x464852));
        ok = save(p, dir + "caves/background1.png") && ok;
    }
    // One cave layer: its file name, colours and rock. A length of 0 leaves out that half, so
    // background4a has only a ceiling and background4b only a floor.
    struct Row {
        const char* name;
        uint32_t fill, light;
        double top_len, bottom_len;
        int count;
        // The floor uses salt + 1 for its outline, so the salts of two rows should differ by more
        // than 1; otherwise one row's floor would repeat the other's ceiling line.
        uint32_t salt;
    };
    const Row rows[4] = {{"caves/background2", 0x4a4c58, 0x5c5e6a, 150, 170, 22, 41},
                         {"caves/background3", 0x3c3e4a, 0x4e505c, 190, 200, 16, 43},
                         {"caves/background4a", 0x2e303a, 0x40424c, 240, 0, 12, 47},
                         {"caves/background4b", 0x22232a, 0x34353e, 0, 210, 10, 53}};
    for (const Row& r : rows) {
        Wrap p(W, H);
        Rgba fill = hex(r.fill), light = hex(r.light);
        if (r.top_len > 0) {
            // A ceiling of rock, its edge wavering, with stalactites hanging from it.
            for (int x = 0; x < W; ++x) {
                int band = static_cast<int>(std::round(40 + 20 * ridge(x, W, r.salt)));
                for (int y = 0; y < band; ++y) p.put(x, y, fill);
            }
            for (int i = 0; i < r.count; ++i) {
                double x = i * static_cast<double>(W) / r.count + PixelArt::noise01(i, 1, r.salt) * 30;
                // top_len is the full length and the noise shortens it: 150 with a noise of 0.5
                // gives 150 * 0.7 = 105 rows.
                double len = r.top_len * (0.4 + PixelArt::noise01(i, 2, r.salt) * 0.6);
                double half = 10 + PixelArt::noise01(i, 3, r.salt) * 16;
                for (int y = 0; y < static_cast<int>(len); ++y) {
                    // The full half width at the root, shrinking evenly towards zero at the tip.
                    double hw = half * (1 - y / len);
                    for (int xx = static_cast<int>(x - hw); xx <= static_cast<int>(x + hw); ++xx) p.put(xx, y + 30, fill);
                }
            }
        }
        if (r.bottom_len > 0) {
            // The floor is built on its own canvas and only its painted pixels are copied over, so
            // the ceiling in p survives and both halves are lit and rimmed together.
            Wrap q(W, H);
            ground(q, [&](int x) { return H - 50 + 18 * ridge(x, W, r.salt + 1); }, fill, fill, fill);
            for (int i = 0; i < r.count; ++i) {
                // Half a step off from the ceiling's spacing, so before the noise shift each spike
                // stands between two hanging ones.
                double x = (i + 0.5) * static_cast<double>(W) / r.count + PixelArt::noise01(i, 4, r.salt) * 30;
                double len = r.bottom_len * (0.35 + PixelArt::noise01(i, 5, r.salt) * 0.65);
                // The base at row 570 lies below the lowest possible ground line, 550 + 18 = 568,
                // so no spike floats. A bottom_len of 170 with a noise of 0.5 puts the tip near
                // row 445.
                q.triangle(x, H - 40 - len, 12 + PixelArt::noise01(i, 6, r.salt) * 18, H - 30, fill);
            }
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    if (q.img.get_pixel(x, y).a) p.put(x, y, fill);
        }
        top_light(p, light);
        rim(p, PixelArt::darken(fill, 0.45));
        ok = save(p, dir + r.name + ".png") && ok;
    }
    return ok;
}

// ---- the three sets painted at 480 x 270 ----

struct SkyLook {
    // Callers fill this struct by position, so the order of its members must not change.
    // sky_gradient needs at least two bands.
    std::vector<uint32_t> bands;
    uint32_t moon = 0, glow = 0;
    // A radius of 0 means no moon, and the colours and position are then ignored.
    double moon_x = 360, moon_y = 60, moon_r = 0;
    // Zero means no clouds, so pure black can't be used as a cloud colour.
    uint32_t cloud = 0;
    double star_density = 0.0;
};

// Paints from back to front: gradient, stars, clouds, moon. Clouds can therefore hide stars, and
// the moon covers both.
Wrap paint_sky(const SkyLook& s, uint32_t salt) {
    Wrap p(480, 270);
    std::vector<Rgba> bands;
    for (uint32_t b : s.bands) bands.push_back(hex(b));
    sky_gradient(p, bands);
    if (s.star_density > 0) stars(p, 140, salt, s.star_density, hex(0xd0c8e0));
    if (s.cloud) clouds(p, 60, 150, salt + 3, hex(s.cloud), 1.3);
    if (s.moon_r > 0) moon(p, s.moon_x, s.moon_y, s.moon_r, hex(s.moon), hex(s.glow));
    return p;
}

bool desert(const std::string& dir) {
    bool ok = true;
    // After the bands come moon colour, glow, x, y, radius, cloud colour and star density; the
    // final 0 here leaves the sky without stars.
    ok = save(paint_sky({{0x2a1a2e, 0x4a2a3a, 0x7a3e3a, 0xb0603e, 0xd88a4a}, 0xf8d890, 0xe0a050, 300, 170, 22, 0x6a3a40, 0},
                        61),
              dir + "bg_desert_sky.png") && ok;
    ok = save(paint_sky({{0x1a1a34, 0x2c2a4a, 0x4a3a5a, 0x6a4a5a, 0x8a5a58}, 0xe8e0d0, 0x8a8aa0, 110, 60, 14, 0x3a3050,
                         0.004},
                        62),
              dir + "bg_desert_sky_v2.png") && ok;
    ok = save(paint_sky({{0x5a3a3a, 0x8a5a44, 0xb8804a, 0xd8a860, 0xe8c478}, 0xfff0c0, 0xf0c070, 240, 200, 30, 0xa06a50, 0},
                        63),
              dir + "bg_desert_sky_v3.png") && ok;
    {
        // Far mesas and dunes.
        Wrap p(480, 270);
        Rgba fill = hex(0x5a3438), light = hex(0x7a4a44);
        ground(p, [&](int x) {
            // Cutting a smooth ridge at 0.35 gives a sudden step of 40 rows, which makes the flat
            // tops and upright walls of the mesas. Where the dune ridge is 0.5, the ground is at
            // 192 and a mesa top at 152.
            double mesa = ridge(x, 480, 71, 3, 0.5) > 0.35 ? -40 : 0;
            return 185 + 14 * ridge(x, 480, 72) + mesa;
        }, fill, fill, fill);
        top_light(p, light);
        rim(p, hex(0x3a2028));
        ok = save(p, dir + "bg_desert_far.png") && ok;
    }
    {
        // Near dunes with the goblins' tents, banners and a stake fence.
        Wrap p(480, 270);
        Rgba fill = hex(0x3a2024), tent = hex(0x4a2a24), light = hex(0x5e3a30);
        ground(p, [&](int x) { return 225 + 10 * ridge(x, 480, 81); }, fill, fill, fill);
        for (int i = 0; i < 4; ++i) {
            double x = 60 + i * 120 + PixelArt::noise01(i, 1, 83) * 30;
            // Three rows below the dune line of 225, so the tent has no gap under it.
            double base = 228 + 10 * ridge(x, 480, 81);
            p.triangle(x, base - 46, 30, base, tent);
            // The pole covers 16 rows from base - 60, so its foot overlaps the tent's tip at base
            // - 46 and the two join.
            p.rect(static_cast<int>(x) - 1, static_cast<int>(base) - 60, 2, 16, fill);
            p.rect(static_cast<int>(x) + 1, static_cast<int>(base) - 60, 9, 5, hex(0x6a2a22));
        }
        // Stakes are 5 wide and start every 7 pixels, which leaves gaps of 2.
        for (int x = 0; x < 480; x += 7) {
            double base = 225 + 10 * ridge(x, 480, 81);
            int hgt = 10 + static_cast<int>(PixelArt::noise01(x, 0, 85) * 6);
            // Five stakes, then four missing ones: x = 28 is stake 4 and stays, x = 35 is number 5
            // and is skipped, and x = 63 starts the next group.
            if ((x / 7) % 9 >= 5) continue;
            // The pointed tip reaches one row into the stake below, so the two parts meet.
            p.triangle(x + 2, base - hgt - 4, 2.5, base - hgt + 1, fill);
            p.rect(x, static_cast<int>(base) - hgt, 5, hgt, fill);
        }
        top_light(p, light);
        rim(p, PixelArt::INK);
        ok = save(p, dir + "bg_desert_near.png") && ok;
    }
    return ok;
}

bool crypt(const std::string& dir) {
    bool ok = true;
    ok = save(paint_sky({{0x0c0c18, 0x141428, 0x1c1c36, 0x262444, 0x2e2a4c}, 0xd8dce8, 0x5a6080, 110, 64, 18, 0x22223a,
                         0.005},
                        91),
              dir + "bg_crypt_sky.png") && ok;
    ok = save(paint_sky({{0x0a1410, 0x10201a, 0x183026, 0x22402e, 0x2c4a34}, 0xc8e8c8, 0x4a7050, 380, 50, 12, 0x2a4a36,
                         0.002},
                        92),
              dir + "bg_crypt_sky_v2.png") && ok;
    ok = save(paint_sky({{0x140a14, 0x241020, 0x38162a, 0x4a1e2e, 0x3a1a2a}, 0xe05040, 0x702030, 240, 80, 26, 0x3a1624,
                         0.003},
                        93),
              dir + "bg_crypt_sky_v3.png") && ok;
    {
        // Far: a hill of mausoleums, a chapel with a spire, crosses.
        Wrap p(480, 270);
        Rgba fill = hex(0x1e1c30), light = hex(0x2c2a44);
        ground(p, [&](int x) { return 200 + 10 * ridge(x, 480, 95); }, fill, fill, fill);
        // The chapel's body ends at row 209 and the ground line lies no lower than 210, so the
        // building rests on the hill whatever the salt gives.
        p.rect(300, 120, 50, 90, fill);
        // The roof is 28 to each side of 325 against the wall's 25, which makes eaves of 3 pixels.
        // The upright and bar that follow form the cross, with its foot overlapping the roof's
        // tip.
        p.triangle(325, 70, 28, 122, fill);
        p.rect(323, 50, 4, 24, fill);
        p.rect(317, 58, 16, 3, fill);
        for (int i = 0; i < 6; ++i) {
            int x = 30 + i * 70;
            int base = 200 + static_cast<int>(10 * ridge(x, 480, 95));
            p.rect(x, base - 30, 26, 32, fill);
            p.triangle(x + 13, base - 44, 16, base - 29, fill);
        }
        // Lit windows. They lie well inside the body, with no clear pixel beside them, so neither
        // top_light nor rim changes their colour.
        p.rect(318, 140, 4, 10, hex(0x8a7a40));
        p.rect(330, 140, 4, 10, hex(0x8a7a40));
        top_light(p, light);
        rim(p, hex(0x12101e));
        ok = save(p, dir + "bg_crypt_far.png") && ok;
    }
    {
        // Near: gravestones, a dead tree and an iron fence.
        Wrap p(480, 270);
        Rgba fill = hex(0x141222), stone = hex(0x1c1a2c), light = hex(0x2a2840);
        ground(p, [&](int x) { return 240 + 6 * ridge(x, 480, 97); }, fill, fill, fill);
        for (int i = 0; i < 11; ++i) {
            int x = 10 + i * 44 + static_cast<int>(PixelArt::noise01(i, 1, 98) * 16);
            int base = 242 + static_cast<int>(6 * ridge(x, 480, 97));
            int hgt = 14 + static_cast<int>(PixelArt::noise01(i, 2, 98) * 10);
            // Stones 1, 5 and 9 are crosses; the rest are slabs.
            if (i % 4 == 1) {
                p.rect(x + 4, base - hgt - 6, 3, hgt + 6, stone);
                p.rect(x, base - hgt, 11, 3, stone);
            } else {
                p.rect(x, base - hgt, 12, hgt, stone);
                // A radius of 6 matches half of the slab's 12 pixels, so the cap rounds the top
                // without sticking out at the sides.
                p.disc(x + 6, base - hgt, 6, stone);
            }
        }
        // The dead tree.
        for (int y = 120; y < 245; ++y) p.rect(404 - (y < 160 ? (160 - y) / 8 : 0), y, 6, 1, fill);
        for (int k = 0; k < 5; ++k) {
            // Branches alternate left and right, starting on the left, and get shorter further
            // down: 22, 19, 16, 13 and 10 steps. Each climbs one row for every two steps.
            int sy = 130 + k * 14, len = 22 - k * 3, dirx = k % 2 ? 1 : -1;
            for (int s = 0; s < len; ++s) p.rect(406 + dirx * s, sy - s / 2, 2, 2, fill);
        }
        for (int x = 0; x < 480; x += 6) {
            int base = 240 + static_cast<int>(6 * ridge(x, 480, 97));
            // Nine bars, then room for five, which leaves openings in the fence.
            if ((x / 6) % 14 < 9) {
                p.rect(x, base - 26, 1, 26, fill);
                p.rect(x - 1, base - 28, 3, 2, fill);
            }
        }
        // The rail runs 20 rows above the ground line. It uses the same group test as the bars, so
        // it breaks off where they do; change both together.
        for (int x = 0; x < 480; ++x)
            if ((x / 6) % 14 < 9) p.rect(x, 240 + static_cast<int>(6 * ridge(x, 480, 97)) - 20, 1, 1, fill);
        top_light(p, light);
        rim(p, PixelArt::INK);
        ok = save(p, dir + "bg_crypt_near.png") && ok;
    }
    return ok;
}

bool castle(const std::string& dir) {
    bool ok = true;
    ok = save(paint_sky({{0x140e20, 0x221832, 0x302244, 0x3e2c52, 0x4a345a}, 0xf0e6d0, 0x7a6a90, 120, 56, 24, 0x2e2240,
                         0.005},
                        111),
              dir + "bg_castle_sky.png") && ok;
    {
        // The radius of 0 leaves out the moon. The picture is kept in a variable because more
        // clouds and the lightning go on top before it is saved.
        Wrap v2 = paint_sky({{0x0e0e16, 0x181a26, 0x222638, 0x2c3044, 0x343a4c}, 0, 0, 0, 0, 0, 0x3a3e52, 0.0}, 112);
        clouds(v2, 10, 90, 131, hex(0x2a2e40), 1.6);
        // A fork of lightning.
        double x = 330;
        for (int y = 20; y < 150; y += 2) {
            // Each step moves the bolt sideways by up to 3 pixels for a noise from 0 to 1; a noise
            // of 0.75 moves it 1.5 to the right.
            x += (PixelArt::noise01(y, 0, 133) - 0.5) * 6;
            v2.rect(static_cast<int>(x), y, 2, 2, hex(0xd8e0ff));
            // The side branch starts only when y is exactly 80, which steps of 2 from 20 do reach.
            // Another start or step could miss it and lose the branch.
            if (y == 80)
                for (int k = 0; k < 30; ++k) v2.put(static_cast<int>(x) + k, y + k, hex(0xa8b0e0));
        }
        ok = save(v2, dir + "bg_castle_sky_v2.png") && ok;
    }
    {
        // Far: the castle on its crag, towers with pointed roofs and lit windows.
        Wrap p(480, 270);
        Rgba fill = hex(0x221a32), light = hex(0x32284a), window = hex(0xd8a048);
        ground(p, [&](int x) { return 200 + 22 * ridge(x, 480, 141, 4); }, fill, fill, fill);
        // Each tower is its left edge, width and height.
        const int towers[6][3] = {{40, 24, 90}, {90, 18, 120}, {150, 30, 70}, {260, 22, 130}, {330, 34, 80}, {410, 20, 105}};
        for (const auto& t : towers) {
            int x = t[0], w = t[1], hgt = t[2];
            // Takes the ground height at the tower's left edge and goes 10 rows deeper, so the
            // wall still reaches the rock where it slopes away.
            int base = 200 + static_cast<int>(22 * ridge(x, 480, 141, 4)) + 10;
            p.rect(x, base - hgt, w, hgt, fill);
            // The half width of 0.65 w against the wall's 0.5 w lets the roof overhang: a tower 20
            // wide gets 3 pixels on each side and a roof 22 high.
            p.triangle(x + w / 2.0, base - hgt - w * 1.1, w * 0.65, base - hgt, fill);
            // Window rows are 18 apart and stop 14 rows short of the base; a tower 90 high has
            // four. The noise test leaves some of them dark.
            for (int wy = base - hgt + 10; wy < base - 14; wy += 18)
                if (PixelArt::noise01(x, wy, 143) < 0.6) p.rect(x + w / 2 - 1, wy, 3, 5, window);
        }
        top_light(p, light);
        rim(p, hex(0x140e20));
        ok = save(p, dir + "bg_castle_far.png") && ok;
    }
    {
        // Near: battlements with arches and banners.
        Wrap p(480, 270);
        Rgba fill = hex(0x18121f), light = hex(0x2a2036), banner = hex(0x5a1a2a);
        for (int x = 0; x < 480; ++x) {
            int top = 200;
            // Blocks 12 wide are raised by 10 rows in turn. 480 holds 40 of them, an even number,
            // so a low block meets a high one at the seam as well.
            if ((x / 12) % 2 == 0) top -= 10;
            for (int y = top; y < 270; ++y) p.put(x, y, fill);
        }
        for (int a = 0; a < 4; ++a) {
            int cx = 60 + a * 120;
            for (int y = 222; y < 270; ++y)
                for (int x = cx - 16; x <= cx + 16; ++x) {
                    double dy = y - 236.0;
                    // Below row 236 the opening is a straight passage; above it, a half circle of
                    // radius 16. The loop starts at row 222, which flattens the very top.
                    bool inside = (dy > 0) || ((x - cx) * (x - cx) + dy * dy < 256);
                    // Erases the wall already painted. This has to happen before top_light and
                    // rim, so that the arch edges are lit and outlined too.
                    if (inside) p.put(x, y, PixelArt::CLEAR);
                }
            p.rect(cx + 40, 204, 10, 26, banner);
            p.triangle(cx + 45, 230, 5, 236, banner);
        }
        top_light(p, light);
        rim(p, PixelArt::INK);
        ok = save(p, dir + "bg_castle_near.png") && ok;
    }
    return ok;
}

bool paint_backdrops(const std::string& out_dir) {
    bool ok = forest(out_dir + "/assets/sprites/bg/");
    // The call stands before && ok so that it runs even after a failure; the other way round, one
    // bad set would skip all the later ones.
    ok = caves(out_dir + "/assets/sprites/bg/") && ok;
    std::string ai = out_dir + "/assets/sprites/ai/bg/";
    ok = desert(ai) && ok;
    ok = crypt(ai) && ok;
    ok = castle(ai) && ok;
    return ok;
}

}  // namespace

// Expands to a static whose initialiser calls AssetGen::add, so nothing here has to be called by
// hand. The function's name becomes part of the variable's name, so it must be a plain identifier.
ASSETGEN_PAINTER("backdrops", paint_backdrops);
