/*
 * Paints the effect pack sheets by running a small animation function for each frame and colouring
 * the result once per element row. pack_sheet finds the id in SHEETS, then for each frame reseeds
 * the random generator from that id, hands a fresh FxLevels canvas to the painter, outlines it and
 * paints it into the eight rows. The painters turn the frame index into a time t from 0 to 1 and
 * place shapes by formula, so no state passes between frames. paint saves one PNG for each id from
 * pack_ids.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/AssetGen.hpp"
#include "assetgen/FxLevels.hpp"
#include "assetgen/FxSheetPainter.hpp"
#include "assetgen/PixelArt.hpp"
#include "engine/core/Hash.hpp"
#include "engine/core/Rng.hpp"
#include "engine/io/Files.hpp"

namespace {
constexpr double PI = 3.14159265358979323846;
// The painters use fixed coordinates around the centre 32, so they fit a 64-pixel frame and don't
// follow a change of FRAME.
constexpr int F = FxSheetPainter::FRAME;

// Edge, body, bright, core for each element row: fire, lightning, ice, poison, holy, none,
// (unused, painted like none), vampiric.
const Rgba PALETTES[FxSheetPainter::ROWS][4] = {
    {{110, 28, 22, 255}, {226, 88, 34, 255}, {255, 176, 52, 255}, {255, 244, 188, 255}},
    {{52, 34, 124, 255}, {146, 104, 255, 255}, {208, 190, 255, 255}, {255, 255, 214, 255}},
    {{24, 70, 116, 255}, {76, 180, 228, 255}, {170, 236, 255, 255}, {240, 255, 255, 255}},
    {{28, 66, 30, 255}, {86, 176, 50, 255}, {168, 232, 80, 255}, {232, 255, 170, 255}},
    {{116, 76, 20, 255}, {236, 186, 58, 255}, {255, 232, 128, 255}, {255, 255, 236, 255}},
    {{66, 66, 82, 255}, {168, 168, 184, 255}, {224, 224, 234, 255}, {255, 255, 255, 255}},
    {{66, 66, 82, 255}, {168, 168, 184, 255}, {224, 224, 234, 255}, {255, 255, 255, 255}},
    {{78, 10, 26, 255}, {186, 28, 50, 255}, {238, 76, 88, 255}, {255, 188, 188, 255}},
};

using Paint = void (*)(FxLevels&, int frame, int frames, Rng& rng);

// frames must be at least 2, because the painters divide by frames - 1. The id is both the file
// name and the random seed, so renaming a sheet also moves its particles.
struct Sheet {
    const char* id;
    int frames;
    Paint paint;
};

// Fast at first and slow at the end: 0.5 gives 0.75. Expects t within 0 to 1, since past 1 the
// value falls again.
double ease_out(double t) { return 1.0 - (1.0 - t) * (1.0 - t); }

// Potion drunk / orb arriving: bubbles and twinkles rising round a soft swirl.
void potion_sparkle(FxLevels& L, int i, int n, Rng& rng) {
    double t = static_cast<double>(i) / (n - 1);
    L.ring(32, 50, 8 + 16 * ease_out(t), 2.0 * (1 - t) + 1, 2, 0.35);
    for (int k = 0; k < 7; ++k) {
        double phase = rng.randf();
        double x = 32 + (rng.randf() - 0.5) * 30;
        // fmod sends a particle back to the bottom once it has climbed the full height: phase 0.8
        // at t = 0.5 gives 1.45, so rise is 0.45 and y is 34.
        double rise = std::fmod(t * 1.3 + phase, 1.0);
        double y = 52 - rise * 40;
        double wob = std::sin((t * 3 + phase) * 2 * PI) * 3;
        if (k % 2 == 0) {
            L.ring(x + wob, y, 2.2 - rise, 1.0, 3);
            L.raise(static_cast<int>(x + wob - 1), static_cast<int>(y - 1), 4);
        } else {
            double tw = std::sin((rise + phase) * PI);
            L.star(x, y, 2 + 5 * tw * (1 - t * 0.5), 3);
        }
    }
    if (i < n / 2) L.star(32, 34 - 8 * t, 10 * std::sin(PI * t * 2) + 1, 3);
    // No fade up to t = 0.6, then a straight climb: t = 0.8 dissolves by 0.5. The other painters
    // end the same way with their own start times.
    L.dissolve(std::max(0.0, (t - 0.6) / 0.4));
}

// Level up: a pillar of light rising from the feet with rings climbing it.
void level_pillar(FxLevels& L, int i, int n, Rng& rng) {
    double t = static_cast<double>(i) / (n - 1);
    double top = 62 - 62 * std::min(1.0, t * 3.0);
    double w = 12 * std::sin(PI * std::min(1.0, t * 1.15)) + 1;
    for (int y = static_cast<int>(top); y < 62; ++y) {
        double taper = 1.0 - 0.35 * (62 - y) / 62.0;
        for (int x = 0; x < F; ++x) {
            // Distance from the axis as a share of the half-width, which taper cuts to 65% at row
            // 0; the bands below make a core, a bright part and a body.
            double d = std::fabs(x + 0.5 - 32) / (w * taper);
            if (d < 1.0) L.raise(x, y, d < 0.35 ? 4 : d < 0.7 ? 3 : 2);
        }
    }
    L.ring(32, 58, 6 + 20 * ease_out(t), 2, 3, 0.3);
    for (int k = 0; k < 3; ++k) {
        double u = std::fmod(t * 1.5 + k / 3.0, 1.0);
        L.ring(32, 58 - u * 50, (w + 4) * (1 - u * 0.3), 1.0, 2, 0.3);
    }
    for (int k = 0; k < 10; ++k) {
        double phase = rng.randf();
        double x = 32 + (rng.randf() - 0.5) * 40;
        double y = 60 - std::fmod(t * 1.6 + phase, 1.0) * 58;
        // set rather than raise, so the level 3 pixel under the spark shows even where the
        // pillar's core is 4.
        L.set(static_cast<int>(x), static_cast<int>(y), 4);
        L.set(static_cast<int>(x), static_cast<int>(y) + 1, 3);
    }
    L.dissolve(std::max(0.0, (t - 0.7) / 0.3));
}

// A heavy blow: white flash, long blades of light, a shock ring and flying chips.
void heavy_impact(FxLevels& L, int i, int n, Rng& rng) {
    double t = static_cast<double>(i) / (n - 1);
    if (i <= 1) L.orb(32, 32, 10 - i * 3);
    double reach = 6 + 24 * ease_out(std::min(1.0, t * 1.6));
    double width = 3.2 * (1 - t);
    for (int k = 0; k < 8; ++k) {
        double a = k * PI / 4 + (k % 2) * 0.2 + 0.1;
        double len = reach * (k % 2 ? 0.7 : 1.0);
        if (width > 0.4) L.spike(32, 32, a, 3 + reach * 0.3 * t, len, width, k % 2 ? 3 : 4);
    }
    if (i >= 1) L.ring(32, 32, 8 + 22 * ease_out(t), std::max(1.0, 4 * (1 - t)), 2);
    for (int k = 0; k < 9; ++k) {
        double a = rng.randf() * 2 * PI, sp = 18 + rng.randf() * 12;
        double d = 6 + sp * ease_out(t);
        // The 8 * t * t term pulls the chips down as they fly, by 2 pixels at t = 0.5 and 8 at the
        // end.
        L.disc(32 + std::cos(a) * d, 32 + std::sin(a) * d + 8 * t * t, 1.4 * (1 - t) + 0.5, 3);
    }
    if (t > 0.55) L.dim();
    L.dissolve(std::max(0.0, (t - 0.6) / 0.4));
}

// A light blow: a quick curved slash with a few sparks.
void light_slash(FxLevels& L, int i, int n, Rng& rng) {
    double t = static_cast<double>(i) / (n - 1);
    double sweep = std::min(1.0, 0.25 + t * 2.2);
    // The leading end a1 stops at 0.1 by about t = 0.34. From t = 0.4 the tail moves the trailing
    // end after it, from -2.5 to -0.94 at t = 1, so the slash closes up.
    double tail = 2.6 * std::max(0.0, t - 0.4);
    double a0 = -2.5, a1 = -2.5 + 2.6 * sweep;
    const double cx = 33, cy = 44, r = 22;
    L.arc(cx, cy, r, a0 + tail, a1, 4.5 * (1 - t * 0.6), 2);
    L.arc(cx, cy, r, a0 + tail + 0.2, a1 - 0.1, 2.2 * (1 - t * 0.6), 3);
    L.arc(cx, cy, r + 1, a0 + tail + 0.5, a1 - 0.3, 1.0, 4);
    if (i < 2) L.orb(32, 30, 4 - 1.5 * i);
    for (int k = 0; k < 5; ++k) {
        // The angle is drawn even when the spark isn't shown, so the random sequence doesn't
        // depend on the frame.
        double a = rng.randf() * 2 * PI;
        double d = 4 + 16 * ease_out(t);
        if (t > 0.15) L.spike(32, 30, a, d, d + 5 * (1 - t), 1.0, 3);
    }
    L.dissolve(std::max(0.0, (t - 0.55) / 0.45));
}

// A finisher: two crossing cuts, then a blazing star and a wide ring.
void finisher_burst(FxLevels& L, int i, int n, Rng& rng) {
    double t = static_cast<double>(i) / (n - 1);
    // The first cut is full length from t = 0.175; the second starts after t = 0.1 and needs until
    // 0.35, so the strokes read one after the other.
    double cut = std::min(1.0, 0.3 + t * 4.0);
    double fade = std::max(0.0, 1.0 - t * 1.4);
    if (fade > 0.0) {
        L.line(6, 10, 6 + 52 * cut, 10 + 44 * cut, 2.2 * fade + 0.5, 3);
        if (t > 0.1) {
            double c2 = std::min(1.0, (t - 0.1) * 4.0);
            L.line(58, 10, 58 - 52 * c2, 10 + 44 * c2, 2.2 * fade + 0.5, 3);
        }
        L.line(8, 12, 8 + 48 * cut, 12 + 40 * cut, 0.8, 4);
    }
    if (t >= 0.2) {
        double u = (t - 0.2) / 0.8;
        L.star(32, 32, 22 * std::sin(PI * std::min(1.0, u * 1.4)) + 2, 3);
        L.ring(32, 32, 6 + 24 * ease_out(u), std::max(1.0, 5 * (1 - u)), 2);
        for (int k = 0; k < 8; ++k) {
            double a = k * PI / 4 + rng.randf() * 0.3;
            double d = 10 + 18 * ease_out(u);
            L.disc(32 + std::cos(a) * d, 32 + std::sin(a) * d, 1.6 * (1 - u) + 0.4, 4);
        }
    }
    L.dissolve(std::max(0.0, (t - 0.65) / 0.35));
}

// A monster's end: a pop of light into billowing puffs and wisps drifting up.
void death_burst(FxLevels& L, int i, int n, Rng& rng) {
    double t = static_cast<double>(i) / (n - 1);
    if (i < 2) L.orb(32, 36, 9 - 3 * i);
    for (int k = 0; k < 8; ++k) {
        double a = k * PI / 4 + rng.randf() * 0.4;
        double d = 4 + 18 * ease_out(t);
        double r = (5 + rng.randf() * 3) * (1 - t * 0.7);
        // A top of 2 leaves orb with its plain body disc, so the puffs lose their bright middle
        // from t = 0.4.
        L.orb(32 + std::cos(a) * d, 36 + std::sin(a) * d * 0.8 - 6 * t, r, t < 0.4 ? 3 : 2);
    }
    for (int k = 0; k < 4; ++k) {
        double x = 22 + k * 7 + std::sin(t * 6 + k) * 2;
        double y = 34 - 30 * ease_out(t) - k * 2;
        if (t > 0.2) L.disc(x, y, 1.8 * (1 - t) + 0.6, 3);
    }
    if (t > 0.5) L.dim();
    L.dissolve(std::max(0.0, (t - 0.45) / 0.55));
}

// An explosion: a boiling fireball, sparks thrown out, then billows of smoke that drift
// apart and thin away.
void explosion(FxLevels& L, int i, int n, Rng& rng) {
    double t = static_cast<double>(i) / (n - 1);
    double grow = ease_out(std::min(1.0, t * 2.5));
    double r = 5 + 17 * grow;
    // cool runs from 0 at t = 0.35 to 1 at t = 0.75. At a cool of 0.5 the billows sit 4 pixels
    // further out and 2.5 higher, and shrink to 77.5% of their size.
    double cool = std::clamp((t - 0.35) / 0.4, 0.0, 1.0);
    for (int k = 0; k < 11; ++k) {
        double a = k * 2 * PI / 11 + rng.randf() * 0.5;
        double spread = 0.55 + 0.25 * rng.randf();
        double size = 0.42 + 0.22 * rng.randf();
        double d = r * spread + 8 * cool;
        double br = r * size * (1 - 0.45 * cool);
        double x = 32 + std::cos(a) * d, y = 34 + std::sin(a) * d * 0.85 - 10 * cool * cool;
        L.orb(x, y, br, cool > 0.0 ? 3 : 4);
    }
    double hot = std::max(0.0, 1.0 - t * 1.7);
    if (hot > 0.0) {
        L.disc(32, 34, r * 0.7 * hot + 1, 3);
        L.disc(31, 33, r * 0.4 * hot + 0.5, 4);
    }
    for (int k = 0; k < 10; ++k) {
        double a = rng.randf() * 2 * PI, d = r + 12 * ease_out(t) * (0.6 + rng.randf());
        if (t < 0.7) L.disc(32 + std::cos(a) * d, 34 + std::sin(a) * d + 6 * t * t, 1.2, 4);
    }
    if (t > 0.45) L.dim();
    L.dissolve(std::max(0.0, (t - 0.5) / 0.5));
}

// A deflection: a sharp star of light and a flashing shield arc, over in an instant.
void deflect_flash(FxLevels& L, int i, int n, Rng&) {
    double t = static_cast<double>(i) / (n - 1);
    // The 0.15 offset opens the star at about size 14 on frame 0 rather than near nothing; it
    // peaks around t = 0.2 and is down to 2 before t = 0.5.
    double s = 26 * std::sin(PI * std::min(1.0, t * 1.8 + 0.15));
    L.star(32, 32, s + 2, 3);
    L.arc(32, 32, 16 + 6 * t, -PI * 0.45, PI * 0.45, 3.0 * (1 - t) + 0.6, 2);
    L.arc(32, 32, 16 + 6 * t, -PI * 0.35, PI * 0.35, 1.2, 4);
    if (i == 0) L.orb(32, 32, 6);
    L.dissolve(std::max(0.0, (t - 0.5) / 0.5));
}

// A special starts: a rune circle spins up, rays rush inwards, then everything bursts.
void special_start(FxLevels& L, int i, int n, Rng& rng) {
    double t = static_cast<double>(i) / (n - 1);
    double spin = t * PI * 1.5;
    double open = ease_out(std::min(1.0, t * 2.0));
    double r = 10 + 16 * open;
    L.ring(32, 32, r, 1.6, 2);
    L.ring(32, 32, r * 0.72, 1.0, 3);
    for (int k = 0; k < 8; ++k) {
        double a = spin + k * PI / 4;
        L.disc(32 + std::cos(a) * r, 32 + std::sin(a) * r, 1.8, 3);
        // The inner dots turn the other way, 1.3 times as fast, and start half a step (PI / 8) off
        // the outer ones.
        double b = -spin * 1.3 + k * PI / 4 + PI / 8;
        L.set(static_cast<int>(32 + std::cos(b) * r * 0.72), static_cast<int>(32 + std::sin(b) * r * 0.72), 4);
    }
    if (t < 0.7) {
        for (int k = 0; k < 6; ++k) {
            double a = k * PI / 3 + rng.randf() * 0.5;
            // A ray's start moves from 30 pixels out to 8 and then jumps back, and 0.17 per ray
            // staggers them. At t = 0.25 ray 0 starts at 19.
            double d = 30 - 22 * std::fmod(t * 2.0 + k * 0.17, 1.0);
            L.spike(32, 32, a, d, d + 7, 1.2, 3);
        }
    }
    if (t > 0.55) {
        double u = (t - 0.55) / 0.45;
        L.star(32, 32, 24 * std::sin(PI * std::min(1.0, u * 1.5)) + 2, 3);
    } else {
        L.orb(32, 32, 3 + 4 * t);
    }
    L.dissolve(std::max(0.0, (t - 0.75) / 0.25));
}

const Sheet SHEETS[] = {
    {"185", 10, potion_sparkle}, {"186", 12, level_pillar}, {"230", 8, heavy_impact},
    {"273", 7, light_slash},     {"315", 10, finisher_burst}, {"426", 10, death_burst},
    {"427", 12, explosion},      {"474", 6, deflect_flash},  {"475", 12, special_start},
};
}

const std::vector<std::string>& FxSheetPainter::pack_ids() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> v;
        for (const Sheet& s : SHEETS) v.push_back(s.id);
        return v;
    }();
    return ids;
}

Image FxSheetPainter::pack_sheet(const std::string& id) {
    for (const Sheet& s : SHEETS) {
        if (id != s.id) continue;
        Image img(F * s.frames, F * ROWS);
        for (int f = 0; f < s.frames; ++f) {
            // The same draws for every frame, so particles keep their paths from frame to frame.
            Rng rng(hash_text(s.id));
            FxLevels L(F, F);
            s.paint(L, f, s.frames, rng);
            // Outlining comes after the painter's own dim and dissolve, so the edge follows the
            // faded shape. The rows then reuse the same levels and differ in colour alone.
            L.outline();
            for (int row = 0; row < ROWS; ++row) L.paint(img, f * F, row * F, PALETTES[row]);
        }
        return img;
    }
    return Image();
}

bool FxSheetPainter::paint(const std::string& out_dir) {
    std::string dir = out_dir + "/assets/sprites/fx/pack";
    if (!Files::make_dirs(dir)) return false;
    bool ok = true;
    // save_png comes before && ok, so one failed file doesn't stop the rest from being written,
    // yet the result stays false.
    for (const std::string& id : pack_ids()) ok = pack_sheet(id).save_png(dir + "/" + id + ".png") && ok;
    return ok;
}

namespace {
bool paint_fx_packs(const std::string& out_dir) { return FxSheetPainter::paint(out_dir); }
}
ASSETGEN_PAINTER("fx_packs", paint_fx_packs);
