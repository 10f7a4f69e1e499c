/*
 * Paints two kinds of effect picture: animated sheets and single 32 x 32 shots. sheet looks a name
 * up in SHEETS and, for each frame, gives the painter a clean level canvas and a generator
 * reseeded from the name, then outlines the result and colours it with the sheet's palette, all in
 * one row. shot looks a name up in SHOTS and calls its maker, which draws straight into an image,
 * apart from demon_bolt, which goes through levels as well. paint saves both lists into one
 * folder, so names must differ across the two tables.
 */
#include "assetgen/FxSpritePainter.hpp"

#include <algorithm>
#include <cmath>

#include "assetgen/AssetGen.hpp"
#include "assetgen/FxLevels.hpp"
#include "assetgen/PixelArt.hpp"
#include "engine/core/Hash.hpp"
#include "engine/core/Rng.hpp"
#include "engine/io/Files.hpp"

namespace {
constexpr double PI = 3.14159265358979323846;
// The painters use fixed coordinates, with x = 50 as the middle of the frame, so they don't follow
// a change of SHEET_FRAME.
constexpr int S = FxSpritePainter::SHEET_FRAME;

// Edge, body, bright, core.
const Rgba HEAL[4] = {{36, 86, 44, 255}, {110, 196, 96, 255}, {206, 244, 150, 255}, {255, 255, 224, 255}};
const Rgba ICE[4] = {{24, 62, 112, 255}, {80, 170, 226, 255}, {172, 232, 255, 255}, {242, 255, 255, 255}};
const Rgba FIRE[4] = {{104, 24, 20, 255}, {222, 82, 30, 255}, {255, 170, 48, 255}, {255, 240, 180, 255}};

double ease_out(double t) { return 1.0 - (1.0 - t) * (1.0 - t); }

using Paint = void (*)(FxLevels&, int frame, int frames, Rng& rng);

// The templar's heal: a soft ring at the feet and crosses and motes rising round the hero.
void heal(FxLevels& L, int i, int n, Rng& rng) {
    double t = static_cast<double>(i) / (n - 1);
    L.ring(50, 84, 14 + 18 * ease_out(t), 2.5 * (1 - t) + 1, 2, 0.3);
    L.ring(50, 84, 8 + 10 * ease_out(t), 1.0, 3, 0.3);
    for (int k = 0; k < 8; ++k) {
        double phase = rng.randf();
        double x = 50 + (rng.randf() - 0.5) * 46;
        // The share of the climb from row 84 to row 14, wrapped by fmod so a particle starts again
        // at the feet. The size s below is largest halfway up.
        double u = std::fmod(t * 1.2 + phase, 1.0);
        double y = 84 - u * 70;
        double s = 2.5 + 2.5 * std::sin(PI * u);
        if (k % 3 == 0) {
            // A small cross of light.
            L.line(x - s, y, x + s, y, 0.9, 3);
            L.line(x, y - s, x, y + s, 0.9, 3);
            L.set(static_cast<int>(x), static_cast<int>(y), 4);
        } else if (k % 3 == 1) {
            L.disc(x, y, 1.4, 3);
        } else {
            L.star(x, y, s + 1, 3);
        }
    }
    // A glow that swells round the body and fades.
    double g = std::sin(PI * std::min(1.0, t * 1.3));
    L.ring(50, 56, 16 + 6 * g, 1.2, 2);
    L.dissolve(std::max(0.0, (t - 0.65) / 0.35));
}

// The ice crystal: shards grow from the ground, burst out at full size on frame 5 (when the
// damage lands), then crack and melt away.
void ice_crystal(FxLevels& L, int i, int n, Rng& rng) {
    const int burst = 5;
    // grow is 1 / 6 on frame 0 and reaches 1 exactly on the burst frame. after then runs from 0.25
    // on frame 6 to 1 on frame 9 of 10.
    double grow = std::min(1.0, (i + 1.0) / (burst + 1.0));
    double after = i > burst ? static_cast<double>(i - burst) / (n - 1 - burst) : 0.0;
    struct Shard {
        double x, lean, len, width;
    } shards[7];
    for (auto& s : shards) s = {50 + (rng.randf() - 0.5) * 44, (rng.randf() - 0.5) * 0.9, 22 + rng.randf() * 30, 4 + rng.randf() * 4};
    // Shard 0 is replaced after the loop has drawn its random values; skipping those draws would
    // change the other six shards.
    shards[0] = {50, 0.0, 62, 9};
    for (int k = 6; k >= 0; --k) {
        const Shard& s = shards[k];
        // The middle shard grows from about 19 pixels on frame 0 to 62 on the burst frame, then
        // shrinks to about 43 on the last. Shards under 2 pixels are left out.
        double len = s.len * ease_out(grow) * (1 - 0.3 * after);
        if (len < 2) continue;
        double a = -PI / 2 + s.lean;
        double bx = s.x, by = 88;
        double tx = bx + std::cos(a) * len, ty = by + std::sin(a) * len;
        // A faceted shard: a dark side, a bright side and a glint down the ridge.
        int steps = static_cast<int>(len * 2) + 2;
        for (int j = 0; j <= steps; ++j) {
            double u = static_cast<double>(j) / steps;
            // The width falls to 15% at the tip, so the middle shard goes from 9 pixels a side to
            // 1.35. Offsets left of the ridge get level 2 and the rest level 3, which makes the
            // two faces.
            double w = s.width * (1 - u * 0.85);
            double cx = bx + (tx - bx) * u, cy = by + (ty - by) * u;
            for (int d = static_cast<int>(-w); d <= w; ++d) L.raise(static_cast<int>(cx + d), static_cast<int>(cy), d < 0 ? 2 : 3);
        }
        L.line(bx + (tx - bx) * 0.15, by + (ty - by) * 0.15, tx, ty, 0.6, 4);
    }
    if (i == burst) {
        L.star(50, 50, 30, 3);
        L.ring(50, 88, 30, 2, 3, 0.3);
    }
    if (i > burst) {
        for (int k = 0; k < 10; ++k) {
            // Negative angles throw the chips into the upper half, since rows count downwards; the
            // after * after term then drops them, by 30 pixels on the last frame.
            double a = -PI * rng.randf();
            double d = 10 + 34 * after;
            L.disc(50 + std::cos(a) * d, 70 + std::sin(a) * d * 0.8 + 30 * after * after, 1.6, 3);
        }
        L.dissolve(after * 0.9);
    }
    if (i < burst) L.ring(50, 88, 12 + 14 * grow, 1.5, 2, 0.3);
}

// The fire pillar: the ground glows and smokes (frames 0-2), the pillar strikes on frame 3,
// then flickers out.
void fire_pillar(FxLevels& L, int i, int n, Rng& rng) {
    const int strike = 3;
    if (i < strike) {
        double u = (i + 1.0) / strike;
        L.ring(50, 92, 8 + 12 * u, 3, 2, 0.3);
        L.disc(50, 92, 6 * u, 3);
        for (int k = 0; k < 4; ++k) {
            double x = 50 + (rng.randf() - 0.5) * 30;
            L.disc(x, 90 - 10 * u * rng.randf(), 1.5, 3);
        }
        return;
    }
    // The strike has its own clock: frames 3 to 7 of 8 give t = 0, 0.25, 0.5, 0.75 and 1. The
    // sheet needs at least 5 frames, or the divisor is zero on the strike.
    double t = static_cast<double>(i - strike) / (n - 1 - strike);
    double height = 92 * (i == strike ? 1.0 : 1.0 - 0.35 * t);
    double w = (i == strike ? 16 : 14) * (1 - 0.6 * t);
    for (int y = static_cast<int>(92 - height); y <= 94; ++y) {
        double v = (92.0 - y) / height;  // 0 at the ground, 1 at the top
        // Two sine waves over the row and frame number bend the pillar's sides, so the flicker
        // needs no random draws and changes smoothly from row to row.
        double flick = std::sin(y * 0.45 + i * 1.7) * 2.5 + std::sin(y * 0.17 + i) * 1.5;
        double half = w * (1 - 0.55 * v) + flick * (0.4 + v);
        for (int x = static_cast<int>(50 - half); x <= 50 + half; ++x) {
            // The minimum of 1 keeps very narrow rows from dividing by zero. The centre shifts by
            // half the flicker, so the hot core sways with the sides.
            double d = std::fabs(x + 0.5 - 50 - flick * 0.5) / std::max(1.0, half);
            L.raise(x, y, d < 0.3 ? 4 : d < 0.65 ? 3 : 2);
        }
    }
    // Tongues of flame breaking off the top and sides.
    for (int k = 0; k < 7; ++k) {
        double x = 50 + (rng.randf() - 0.5) * w * 2.4;
        double y = 92 - height * (0.4 + 0.6 * rng.randf()) - 6 * t;
        L.orb(x, y, 2.5 + 2.5 * rng.randf() * (1 - t), 3);
    }
    L.ring(50, 92, 16 + 10 * t, 3, 2, 0.3);
    if (t > 0.5) L.dim();
    L.dissolve(std::max(0.0, (t - 0.4) / 0.6));
}

// The wizard's fireball: four flickering flight frames heading right, then a three-frame burst.
void fireball(FxLevels& L, int i, int, Rng& rng) {
    // The frame count is ignored and the split is fixed: frames 0 to 3 fly, and frames 4 to 6
    // burst with t = 0, 0.5 and 1, so the sheet must have 7 frames.
    if (i < 4) {
        double cx = 62, cy = 50;
        // The tail: puffs thinning away behind the ball.
        for (int k = 0; k < 7; ++k) {
            double u = (k + 1) / 7.0;
            double x = cx - 8 - u * 34;
            // The wave grows with u, so the tail holds steady near the ball and swings at its far
            // end; i * 1.6 moves the wave between frames.
            double y = cy + std::sin(u * 7 + i * 1.6) * 3 * u;
            L.orb(x, y, 7 * (1 - u) + 1.5, u < 0.4 ? 4 : 3);
        }
        L.orb(cx, cy, 11 + (i % 2), 4);
        for (int k = 0; k < 5; ++k) {
            double a = PI + (rng.randf() - 0.5) * 1.6;
            double d = 12 + rng.randf() * 20 + i * 3 % 7;
            L.disc(cx + std::cos(a) * d, cy + std::sin(a) * d, 1.0, 4);
        }
        return;
    }
    double t = (i - 4) / 2.0;
    double r = 12 + 18 * ease_out(t);
    for (int k = 0; k < 9; ++k) {
        double a = k * 2 * PI / 9 + rng.randf() * 0.4;
        double d = r * (0.5 + 0.2 * rng.randf());
        L.orb(50 + std::cos(a) * d, 50 + std::sin(a) * d, r * (0.45 + 0.15 * rng.randf()) * (1 - 0.3 * t), t < 0.6 ? 4 : 3);
    }
    if (t < 0.6) L.disc(50, 50, r * 0.5, 4);
    for (int k = 0; k < 8; ++k) {
        double a = rng.randf() * 2 * PI;
        L.spike(50, 50, a, r * 0.9, r * 0.9 + 8, 1.2, 4);
    }
    if (t > 0.9) L.dim();
    // Zero on the first two burst frames and 0.6 on the last, so the burst ends thinned rather
    // than almost gone.
    L.dissolve(std::max(0.0, (t - 0.6) / 0.4) * 0.6);
}

struct Sheet {
    const char* name;
    int frames;
    const Rgba* palette;
    Paint paint;
};

const Sheet SHEETS[] = {
    {"priest_heal_effect", 10, HEAL, heal},
    {"wizard_attack01_effect", 10, ICE, ice_crystal},
    {"warlock_attack02_effect", 8, FIRE, fire_pillar},
    {"wizard_attack02_effect", 7, FIRE, fireball},
};

// Shot pictures, 32 x 32, pointing right.
Image arrow(Rgba shaft, Rgba head, Rgba feather, bool barbed) {
    Image img(32, 32);
    const Rgba ink = PixelArt::INK;
    PixelArt::hline(img, 6, 15, 19, shaft);
    PixelArt::hline(img, 6, 16, 19, PixelArt::darken(shaft, 0.3));
    // The head.
    for (int k = 0; k < 5; ++k) PixelArt::vline(img, 24 + k, 15 - (4 - k) / 2, 2 + (4 - k) / 2 * 2, k == 4 ? PixelArt::lighten(head, 0.4) : head);
    // The barbs sit one row outside the head's widest column, which covers rows 13 to 18.
    if (barbed) {
        img.set_pixel(24, 12, head);
        img.set_pixel(24, 19, head);
    }
    // The fletching, two feathers angled back.
    for (int k = 0; k < 4; ++k) {
        img.set_pixel(4 + k, 12 + k, feather);
        img.set_pixel(5 + k, 12 + k, PixelArt::lighten(feather, 0.25));
        img.set_pixel(4 + k, 19 - k, feather);
        img.set_pixel(5 + k, 19 - k, PixelArt::darken(feather, 0.2));
    }
    PixelArt::outline(img, 0, 0, 32, 32, ink);
    return img;
}

Image cannonball() {
    Image img(32, 32);
    PixelArt::disc(img, 16, 16, 6, PixelArt::rgb8(58, 58, 70));
    PixelArt::disc(img, 15, 15, 4, PixelArt::rgb8(86, 88, 104));
    PixelArt::disc(img, 14, 14, 2, PixelArt::rgb8(132, 136, 156));
    img.set_pixel(13, 13, PixelArt::rgb8(210, 214, 230));
    PixelArt::outline(img, 0, 0, 32, 32, PixelArt::INK, true);
    return img;
}

// The demon's bolt: a violet-red flame with a hot core and a short tail.
Image demon_bolt() {
    FxLevels L(32, 32);
    for (int k = 0; k < 5; ++k) {
        double u = (k + 1) / 5.0;
        // The tail runs back from about x = 17 to 6 while the radius falls from 4.6 to 1; the
        // first two puffs get the bright level.
        L.orb(20 - u * 14, 16 + std::sin(u * 5) * 1.5 * u, 4.5 * (1 - u) + 1, u < 0.5 ? 3 : 2);
    }
    L.orb(21, 16, 5, 4);
    L.outline();
    const Rgba pal[4] = {{60, 10, 44, 255}, {168, 36, 120, 255}, {236, 92, 150, 255}, {255, 214, 236, 255}};
    Image img(32, 32);
    L.paint(img, 0, 0, pal);
    return img;
}

// make is a plain function pointer, so the lambdas in the table must not capture anything.
struct Shot {
    const char* name;
    Image (*make)();
};

const Shot SHOTS[] = {
    // The hero's arrow is tinted by the element, so it is painted light.
    {"arrow01_32x32", [] { return arrow(PixelArt::rgb8(222, 214, 196), PixelArt::rgb8(236, 238, 246), PixelArt::rgb8(250, 250, 250), false); }},
    {"cannonball_32x32", cannonball},
    {"arrow02_32x32", [] { return arrow(PixelArt::rgb8(122, 84, 52), PixelArt::rgb8(150, 156, 170), PixelArt::rgb8(186, 52, 44), true); }},
    {"arrow03_32x32", [] { return arrow(PixelArt::rgb8(214, 206, 178), PixelArt::rgb8(120, 170, 120), PixelArt::rgb8(90, 90, 100), true); }},
    {"arrow_demon_b_attack01_32x32", demon_bolt},
};
}

const std::vector<std::string>& FxSpritePainter::sheet_names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> v;
        for (const Sheet& s : SHEETS) v.push_back(s.name);
        return v;
    }();
    return list;
}

const std::vector<std::string>& FxSpritePainter::shot_names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> v;
        for (const Shot& s : SHOTS) v.push_back(s.name);
        return v;
    }();
    return list;
}

Image FxSpritePainter::sheet(const std::string& name) {
    for (const Sheet& s : SHEETS) {
        if (name != s.name) continue;
        Image img(S * s.frames, S);
        for (int f = 0; f < s.frames; ++f) {
            // Reseeding repeats the same random values in each frame, so particles keep to their
            // paths. A draw added to a painter for some frames alone would shift the draws after
            // it there.
            Rng rng(hash_text(s.name));
            FxLevels L(S, S);
            s.paint(L, f, s.frames, rng);
            L.outline();
            L.paint(img, f * S, 0, s.palette);
        }
        return img;
    }
    return Image();
}

Image FxSpritePainter::shot(const std::string& name) {
    for (const Shot& s : SHOTS)
        if (name == s.name) return s.make();
    return Image();
}

bool FxSpritePainter::paint(const std::string& out_dir) {
    std::string dir = out_dir + "/assets/sprites/fx";
    if (!Files::make_dirs(dir)) return false;
    bool ok = true;
    // The save stands before && ok, so the remaining pictures are still written after a failure.
    for (const std::string& n : sheet_names()) ok = sheet(n).save_png(dir + "/" + n + ".png") && ok;
    for (const std::string& n : shot_names()) ok = shot(n).save_png(dir + "/" + n + ".png") && ok;
    return ok;
}

namespace {
bool paint_fx_sprites(const std::string& out_dir) { return FxSpritePainter::paint(out_dir); }
}
ASSETGEN_PAINTER("fx_sprites", paint_fx_sprites);
