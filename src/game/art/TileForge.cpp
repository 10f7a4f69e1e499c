/*
 * Builds a theme's tile sheet pixel by pixel and registers it with the texture store under a key
 * made from the theme. A style supplies a fill pattern, a surface and two base colours, which
 * become four-shade ramps. Surface tiles get a fill first and their top layer over it, drawn from
 * the same generator, while platform, ladder, spikes and liquid use no randomness. Since seeds
 * come from the theme's text, changing the number or order of random draws changes the painted
 * pixels.
 */
#include "game/art/TileForge.hpp"

#include <algorithm>
#include <map>

#include "engine/core/Hash.hpp"
#include "engine/core/Rng.hpp"
#include "engine/gfx/Textures.hpp"

namespace {
enum class Fill { DIRT, BRICKS, BLOCKS, ROCK };
enum class Surface { GRASS, SAND, MOSS, STONE };

struct Style {
    Fill fill;
    Surface surface;
    Color surface_color;
    Color base;
};

const std::map<std::string, Style>& STYLES() {
    static const std::map<std::string, Style> s = {
        {"floresta", {Fill::DIRT, Surface::GRASS, {0.36, 0.62, 0.28}, {0.45, 0.31, 0.2}}},
        {"deserto", {Fill::BRICKS, Surface::SAND, {0.93, 0.8, 0.52}, {0.78, 0.62, 0.38}}},
        {"bueiro", {Fill::BRICKS, Surface::MOSS, {0.33, 0.48, 0.28}, {0.34, 0.38, 0.36}}},
        {"caverna", {Fill::ROCK, Surface::STONE, {0.5, 0.44, 0.42}, {0.36, 0.3, 0.32}}},
        {"cripta", {Fill::BRICKS, Surface::STONE, {0.55, 0.56, 0.6}, {0.38, 0.38, 0.45}}},
        {"castelo", {Fill::BLOCKS, Surface::STONE, {0.66, 0.64, 0.68}, {0.48, 0.46, 0.52}}},
        {"salao", {Fill::BLOCKS, Surface::STONE, {0.5, 0.42, 0.32}, {0.32, 0.3, 0.38}}},
    };
    return s;
}

// Painting into one tile of the sheet, clipped to that tile.
struct Tile {
    Image& img;
    int index;
    // Clips to the tile's own 16 x 16 square, so a shape that runs over cannot mark the next tile
    // on the sheet. A zero width or height paints nothing, which callers use for random lengths.
    void rect(int x, int y, int w, int h, Color c) const {
        Rgba px = c.to_rgba();
        for (int yy = std::max(0, y); yy < std::min(TileForge::T, y + h); ++yy)
            for (int xx = std::max(0, x); xx < std::min(TileForge::T, x + w); ++xx)
                img.set_pixel(index * TileForge::T + xx, yy, px);
    }
    void pixel(int x, int y, Color c) const { rect(x, y, 1, 1, c); }
};

// Shades by index: 0 light, 1 base, 2 dark, 3 darkest; in the surface ramp the last two are equal.
struct Ramp {
    Color c[4];
};

// Covers the whole tile with the base shade, then adds the pattern. Later shapes overwrite earlier
// ones, so the order of the calls is part of the look.
void paint_fill(const Tile& t, Fill fill, const Ramp& r, Rng& rng) {
    t.rect(0, 0, 16, 16, r.c[1]);
    switch (fill) {
    case Fill::DIRT:
        for (int i = 0; i < 7; ++i) {
            int x = rng.range_int(0, 14), y = rng.range_int(0, 14);
            t.rect(x, y, 2, 1, r.c[2]);
        }
        for (int i = 0; i < 2; ++i) {
            int x = rng.range_int(1, 12), y = rng.range_int(2, 12);
            t.rect(x, y, 3, 2, r.c[2]);
            t.rect(x, y, 2, 1, r.c[0]);
            t.pixel(x + 2, y + 1, r.c[3]);
        }
        break;
    case Fill::BRICKS:
        for (int c = 0; c < 4; ++c) {
            int y = 4 * c, offset = c % 2 ? 4 : 0;
            t.rect(0, y + 3, 16, 1, r.c[3]);
            // Starting at -1 supplies the cut brick at the left edge of shifted courses: with
            // offset 4 its joint is at x = -4 and its face covers -3 to 3, of which 0 to 3 show.
            for (int k = -1; k <= 2; ++k) {
                int x = 8 * k + offset;
                if (x >= 0 && x < 16) t.rect(x, y, 1, 3, r.c[3]);
                for (int px = x + 1; px <= x + 7; ++px) t.pixel(px, y, px <= x + 5 ? r.c[0] : r.c[1]);
                // The random draw stands before the bounds test, so every brick uses one, visible
                // or not: 16 per tile. Swapping the tests would shift all later draws.
                if (rng.randf() < 0.3 && x + 3 >= 0 && x + 3 < 16) t.pixel(x + 3, y + 1, r.c[2]);
            }
        }
        break;
    case Fill::BLOCKS:
        for (int c = 0; c < 2; ++c) {
            int y = 8 * c, offset = c == 1 ? 4 : 0;
            t.rect(0, y + 7, 16, 1, r.c[3]);
            for (int k = -1; k <= 2; ++k) {
                int x = 8 * k + offset;
                if (x >= 0 && x < 16) t.rect(x, y, 1, 7, r.c[3]);
                t.rect(x + 1, y, 7, 1, r.c[0]);
                // The shade row sits at y + 6, just below the 6-pixel light column drawn next, so
                // neither hides the other.
                t.rect(x + 1, y + 6, 7, 1, r.c[2]);
                if (x + 1 >= 0 && x + 1 < 16) t.rect(x + 1, y, 1, 6, r.c[0]);
            }
            if (rng.chance(0.5)) {
                int x = rng.range_int(2, 13), yy = y + rng.range_int(2, 5);
                t.pixel(x, yy, r.c[2]);
            }
        }
        break;
    case Fill::ROCK:
        for (int i = 0; i < 5; ++i) {
            int x = rng.range_int(0, 11), y = rng.range_int(0, 11);
            int w = rng.range_int(3, 6), h = rng.range_int(2, 4);
            t.rect(x, y, w, h, r.c[2]);
            t.rect(x, y, w - 1, 1, r.c[0]);
            // The shadow pixel is held at 15 because the tile's clipping would drop it beyond: a
            // corner at 17 still shows on the last column.
            t.pixel(std::min(x + w, 15), std::min(y + h, 15), r.c[3]);
        }
        break;
    }
}

// Expects the fill to be there already: it repaints only the top rows and lets strands or grains
// reach down into the pattern below.
void paint_surface(const Tile& t, Surface s, const Ramp& r, Rng& rng) {
    switch (s) {
    case Surface::GRASS:
        t.rect(0, 0, 16, 4, r.c[1]);
        t.rect(0, 0, 16, 1, r.c[0]);
        for (int x = 0; x < 16; ++x) {
            int drop = rng.range_int(0, 2);
            t.rect(x, 4, 1, drop, drop == 2 ? r.c[2] : r.c[1]);
        }
        for (int i = 0; i < 3; ++i) {
            int x = rng.range_int(1, 14);
            t.pixel(x, 1, r.c[0]);
            t.pixel(x, 2, r.c[2]);
        }
        break;
    case Surface::SAND:
        t.rect(0, 0, 16, 3, r.c[1]);
        t.rect(0, 0, 16, 1, r.c[0]);
        for (int x = 0; x < 16; ++x)
            if (rng.chance(0.5)) t.pixel(x, 3, r.c[2]);
        break;
    case Surface::MOSS:
        t.rect(0, 0, 16, 2, r.c[1]);
        t.rect(0, 0, 16, 1, r.c[0]);
        for (int x = 0; x < 16; ++x)
            if (rng.chance(0.35)) t.rect(x, 2, 1, rng.range_int(0, 3), r.c[2]);
        break;
    case Surface::STONE:
        t.rect(0, 0, 16, 2, r.c[1]);
        t.rect(0, 0, 16, 1, r.c[0]);
        t.rect(0, 2, 16, 1, r.c[2]);
        break;
    }
    // Comes after the switch so that row 0 ends up as the dark outline on every kind of surface.
    t.rect(0, 0, 16, 1, TileForge::DARK);
}

void paint_fixed(Image& img, const std::string& theme) {
    const Color dark = TileForge::DARK;
    {  // platform
        Tile t{img, TileForge::PLATFORM};
        Color light{0.72, 0.5, 0.3}, mid{0.56, 0.38, 0.22}, deep{0.38, 0.24, 0.13};
        // The dark slab goes first and the wood covers rows 1 to 4 only, leaving rows 0 and 5 as
        // the outline.
        t.rect(0, 0, 16, 6, dark);
        t.rect(0, 1, 16, 4, mid);
        t.rect(0, 1, 16, 1, light);
        t.rect(0, 4, 16, 1, deep);
        for (int x : {0, 8}) {
            t.rect(x, 1, 1, 4, deep);
            t.pixel(x + 2, 2, {0.3, 0.3, 0.32});
        }
        t.rect(2, 6, 2, 3, dark);
        t.rect(12, 6, 2, 3, dark);
        t.rect(2, 6, 1, 2, deep);
        t.rect(12, 6, 1, 2, deep);
    }
    {  // ladder
        Tile t{img, TileForge::LADDER};
        Color light{0.72, 0.5, 0.3}, mid{0.55, 0.37, 0.21};
        for (int x : {2, 12}) {
            t.rect(x - 1, 0, 4, 16, dark);
            t.rect(x, 0, 2, 16, mid);
            t.rect(x, 0, 1, 16, light);
        }
        // Rungs come after the rails and overwrite their inner outlines at columns 4 and 11, which
        // joins the wood. They sit 8 rows apart, so stacked ladder tiles keep even spacing (11 + 8
        // = 16 + 3).
        for (int y : {3, 11}) {
            t.rect(4, y - 1, 8, 4, dark);
            t.rect(4, y, 8, 2, mid);
            t.rect(4, y, 8, 1, light);
        }
    }
    {  // spikes
        Tile t{img, TileForge::SPIKES};
        Color light{0.88, 0.88, 0.92}, mid{0.62, 0.64, 0.7}, deep{0.38, 0.4, 0.46};
        t.rect(0, 13, 16, 3, dark);
        t.rect(0, 14, 16, 1, deep);
        for (int x : {3, 8, 12}) {
            // The outline is one row taller than the body and at least one pixel wider on each
            // side. At h = 0 it spans 7 pixels against the body's 5; at h = 6 only the outline is
            // left, as the dark tip.
            for (int h = 0; h <= 6; ++h) {
                int half = (7 - h) / 3;
                t.rect(x - half - 1, 13 - h, 2 * half + 3, 1, dark);
            }
            for (int h = 0; h <= 5; ++h) {
                int half = (6 - h) / 3;
                t.rect(x - half, 13 - h, 2 * half + 1, 1, mid);
                t.pixel(x - half, 13 - h, light);
            }
        }
    }
    {  // liquid
        Tile t{img, TileForge::LIQUID};
        Color c = theme == "caverna" ? Color{1.0, 0.45, 0.1} : Color{0.4, 0.85, 0.25};
        // Only the lower half is painted; rows 0 to 7 stay as the new image left them.
        t.rect(0, 8, 16, 8, c.darkened(0.15));
        t.rect(0, 8, 16, 2, c);
        t.rect(0, 8, 16, 1, c.lightened(0.4));
        t.rect(3, 12, 2, 1, c.lightened(0.3));
        t.rect(10, 12, 2, 1, c.lightened(0.3));
    }
}
}

bool TileForge::has_style(const std::string& theme) { return STYLES().count(theme) > 0; }

Image TileForge::build(const std::string& theme) {
    auto it = STYLES().find(theme);
    // An unknown theme borrows the "castelo" style, so that entry must stay in the table or at()
    // throws. Its seed still comes from its own name.
    const Style& s = it != STYLES().end() ? it->second : STYLES().at("castelo");
    Ramp fill{{s.base.lightened(0.22), s.base, s.base.darkened(0.3), s.base.darkened(0.55)}};
    Ramp surf{{s.surface_color.lightened(0.25), s.surface_color, s.surface_color.darkened(0.3), s.surface_color.darkened(0.3)}};
    Image img(COUNT * T, T);
    uint64_t h = hash_text(theme);
    for (int v = 0; v < 3; ++v) {
        Rng rng(h + static_cast<uint64_t>(v) * 97);
        paint_fill(Tile{img, 3 + v}, s.fill, fill, rng);
        // Reseeding for each tile keeps them independent: extra draws in one do not disturb the
        // next. The surface below continues this sequence, so it does depend on how many draws the
        // fill made.
        rng.seed(h + static_cast<uint64_t>(v) * 131);
        paint_fill(Tile{img, v}, s.fill, fill, rng);
        paint_surface(Tile{img, v}, s.surface, surf, rng);
    }
    paint_fixed(img, theme);
    return img;
}

const Texture* TileForge::texture(const std::string& theme) {
    std::string key = "tile_forge/" + theme;
    // Painting happens only when the store has no sheet under this key.
    if (const Texture* t = Textures::find(key)) return t;
    return Textures::from_image(key, build(theme));
}
