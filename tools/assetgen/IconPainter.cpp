// The game's icon in every size a desktop menu asks for (16 to 256 pixels) and a large one for
// the software store, painted from the knight's own sprite: the hero raising the blazing sword
// of the special attack inside the violet and bronze frame of the interface skin. Each size is
// composed on its own grid of art pixels, so the small ones show the hero's head and blade one
// to one instead of a blurred shrink, and the large ones scale a 64 or 51 pixel picture by
// whole steps, pixel for pixel. They are written as the hicolor theme lays them out, under "icons/",
// for the install to copy; a review sheet of every size goes to "contact/icons.png".
#include "assetgen/IconPainter.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assetgen/AssetGen.hpp"
#include "assetgen/PixelArt.hpp"
#include "assetgen/SpriteSetPlan.hpp"

namespace {
using P = PixelArt;

// The frame of the knight's special where the sword is lifted and already burning.
constexpr const char* HERO_SET = "knight";
constexpr const char* HERO_ANIM = "attack3";
constexpr int HERO_FRAME = 4;

// The interface skin's palette, with the warm light of the blade.
const Rgba INK = P::rgb8(14, 9, 20);
const Rgba VIOLET_TOP = P::rgb8(74, 54, 97);
const Rgba VIOLET = P::rgb8(51, 36, 69);
const Rgba VIOLET_DARK = P::rgb8(31, 21, 43);
const Rgba MORTAR = P::rgb8(40, 28, 55);
const Rgba BRONZE = P::rgb8(168, 115, 56);
const Rgba BRONZE_HI = P::rgb8(222, 170, 96);
const Rgba BRONZE_DARK = P::rgb8(97, 64, 33);
const Rgba EMBER = P::rgb8(150, 72, 60);
const Rgba GLOW_CORE = P::rgb8(172, 92, 70);
const Rgba FLOOR_TOP = P::rgb8(92, 74, 108);
const Rgba FLOOR = P::rgb8(46, 34, 60);

// `top` and `left` of a size that shows the whole hero standing on the floor.
constexpr int WHOLE = -1;

// One size: `grid` art pixels across, each `scale` output pixels wide, centred in `size`.
// Where the whole hero does not fit, `top` and `left` are the frame's pixel shown at the grid's
// top left corner: the small sizes frame the head, the shield's rim and the blade.
struct IconSize {
    int size;
    int grid;
    int scale;
    int top;
    int left;
};
const IconSize SIZES[] = {
    {16, 16, 1, 49, 41},         {22, 22, 1, 47, 39},         {24, 24, 1, 46, 38},
    {32, 32, 1, 44, 34},         {48, 48, 1, WHOLE, WHOLE},   {64, 64, 1, WHOLE, WHOLE},
    {128, 51, 2, WHOLE, WHOLE},  {256, 51, 5, WHOLE, WHOLE},  {512, 51, 10, WHOLE, WHOLE},
};

struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    int w() const { return x1 - x0 + 1; }
    int h() const { return y1 - y0 + 1; }
};

struct HeroArt {
    Image frame;
    int feet_x = 0;
};

HeroArt hero_art() {
    for (const SetPlan& s : hero_sets()) {
        if (s.id != HERO_SET) continue;
        SpriteRig rig;
        if (s.setup) s.setup(rig);
        for (const AnimPlan& a : s.anims)
            if (a.name == HERO_ANIM && a.paint) {
                rig.clear();
                a.paint(rig, HERO_FRAME);
                return {rig.render(), s.feet_x};
            }
    }
    return {};
}

Box painted_box(const Image& img) {
    Box b{img.width(), img.height(), -1, -1};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (P::painted(img, x, y)) {
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
            }
    return b;
}

// Inside the plate: a rounded square, whose corners are cut by a stepped quarter circle.
bool in_plate(int x, int y, int n, int r) {
    if (x < 0 || y < 0 || x >= n || y >= n) return false;
    int cx = x < r ? r - x : (x >= n - r ? x - (n - 1 - r) : 0);
    int cy = y < r ? r - y : (y >= n - r ? y - (n - 1 - r) : 0);
    return cx * cx + cy * cy <= r * r + (r > 1 ? r : 0);
}

// The wall behind the hero: three flat bands of violet, lighter at the top, with dithered
// seams; on the larger grids, courses of stone with their own tones and darker mortar.
Rgba wall(int x, int y, int n) {
    double t = static_cast<double>(y) / n + (P::bayer(x, y) - 0.5) * 0.12;
    Rgba c = t < 0.33 ? VIOLET_TOP : (t < 0.7 ? VIOLET : VIOLET_DARK);
    if (n < 32) return c;
    int course = y / 4;
    int bx = (x + (course % 2) * 4) / 8;
    if (y % 4 == 3 || (x + (course % 2) * 4) % 8 == 7) return P::mix(c, MORTAR, 0.8);
    double tone = P::noise01(bx, course, 17) - 0.5;
    return tone > 0 ? P::lighten(c, tone * 0.12) : P::darken(c, -tone * 0.2);
}

// The blade's light on the wall: bands of ember that fade outward, dithered only at their edges.
// The core stays duller than the blade, so the burning sword keeps its edge against it.
Rgba lit(Rgba c, int x, int y, double heat) {
    heat += (P::bayer(x, y) - 0.5) * 0.1;
    if (heat > 0.72) return GLOW_CORE;
    if (heat > 0.52) return EMBER;
    if (heat > 0.32) return P::mix(c, EMBER, 0.55);
    if (heat > 0.14) return P::mix(c, EMBER, 0.28);
    return c;
}

// Paints the icon on its grid: the wall with the blade's light, the floor, the hero, and the
// bronze rim over everything so cropped parts end cleanly at the frame.
Image paint_grid(const HeroArt& art, const Box& hb, const IconSize& s) {
    const Image& hero = art.frame;
    const int n = s.grid;
    const int r = std::max(2, n / 8);
    Image img(n, n);
    const bool full = s.top == WHOLE;
    // Where the frame's pixel (0, 0) lands on the grid; a whole hero stands on the floor.
    int ox = -s.left, oy = -s.top;
    int floor_y = n;
    if (full) {
        floor_y = n - std::max(4, n / 7);
        ox = (n - hb.w()) / 2 - hb.x0;
        oy = floor_y - (hb.y1 + 1);
    }
    // The light comes from the burning pixels of the blade.
    double gx = 0, gy = 0, gn = 0;
    for (int y = hb.y0; y <= hb.y1; ++y)
        for (int x = hb.x0; x <= hb.x1; ++x) {
            Rgba c = hero.get_pixel(x, y);
            if (c.a == 255 && c.r > 200 && c.g > 90 && c.g < 190 && c.b < 110) gx += x, gy += y, gn += 1;
        }
    gx = gn > 0 ? gx / gn + ox : n * 0.4;
    gy = gn > 0 ? gy / gn + oy : n * 0.3;
    const double reach = std::max(8.0, n * 0.55);

    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (!in_plate(x, y, n, r)) continue;
            Rgba c;
            if (y >= floor_y) {
                // Flagstones: a lit edge, then slabs with dark joints.
                c = y == floor_y ? FLOOR_TOP : FLOOR;
                if (y > floor_y + 1 && (x + (y - floor_y) / 3 * 5) % 11 == 0) c = P::mix(FLOOR, INK, 0.5);
                if (y == floor_y + 1) c = P::mix(FLOOR_TOP, FLOOR, 0.5);
            } else {
                c = lit(wall(x, y, n), x, y, 1.0 - std::hypot(x - gx, (y - gy) * 1.15) / reach);
            }
            img.set_pixel(x, y, c);
        }
    if (full) {
        // The hero's shadow on the floor's lit edge.
        int fx = ox + art.feet_x, half = std::max(2, hb.w() / 3);
        for (int x = -half; x <= half; ++x) img.set_pixel(fx + x, floor_y, P::mix(FLOOR_TOP, INK, 0.55));
    }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            Rgba c = hero.get_pixel(x - ox, y - oy);
            if (c.a > 0 && in_plate(x, y, n, r)) img.blend_pixel(x, y, c);
        }
    // The rim: ink at the edge, bronze inside it, lit along the top and left.
    auto inside = [&](int x, int y, int d) {
        return in_plate(x - d, y, n, r) && in_plate(x + d, y, n, r) && in_plate(x, y - d, n, r) &&
               in_plate(x, y + d, n, r);
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (!in_plate(x, y, n, r)) continue;
            if (!inside(x, y, 1)) {
                img.set_pixel(x, y, INK);
            } else if (n >= 22 && !inside(x, y, 2)) {
                bool top_left = !in_plate(x, y - 2, n, r) || !in_plate(x - 2, y, n, r);
                bool bottom_right = !in_plate(x, y + 2, n, r) || !in_plate(x + 2, y, n, r);
                img.set_pixel(x, y, top_left && !bottom_right ? BRONZE_HI : (bottom_right && !top_left ? BRONZE_DARK : BRONZE));
            }
        }
    return img;
}

const IconSize* size_of(int size) {
    for (const IconSize& s : SIZES)
        if (s.size == size) return &s;
    return nullptr;
}

// Each art pixel becomes a k x k block, centred on a clear square of the given size.
Image scaled(const Image& src, int k, int size) {
    Image out(size, size);
    int m = (size - src.width() * k) / 2;
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) out.fill_rect(m + x * k, m + y * k, k, k, src.get_pixel(x, y));
    return out;
}

// Every size at its own pixels on a dark and a light panel, and the small ones enlarged.
Image review_sheet(const std::vector<Image>& icons) {
    const int pad = 8;
    int w = pad, h = 0;
    for (const Image& i : icons) w += i.width() + pad, h = std::max(h, i.height());
    const int zoom = 8;
    int zw = pad;
    for (size_t i = 0; i < icons.size() && icons[i].width() <= 32; ++i) zw += icons[i].width() * zoom + pad;
    w = std::max(w, zw);
    int rows_h = (h + 2 * pad) * 2 + 32 * zoom + 2 * pad;
    Image sheet(w, rows_h, P::rgb8(24, 22, 30));
    sheet.fill_rect(0, h + 2 * pad, w, h + 2 * pad, P::rgb8(226, 224, 218));
    for (int row = 0; row < 2; ++row) {
        int x = pad;
        for (const Image& i : icons) {
            sheet.blit(i, 0, 0, i.width(), i.height(), x, row * (h + 2 * pad) + pad, true);
            x += i.width() + pad;
        }
    }
    int x = pad;
    for (size_t i = 0; i < icons.size() && icons[i].width() <= 32; ++i) {
        Image big = scaled(icons[i], zoom, icons[i].width() * zoom);
        sheet.blit(big, 0, 0, big.width(), big.height(), x, 2 * (h + 2 * pad) + pad, true);
        x += big.width() + pad;
    }
    return sheet;
}

bool paint_icons(const std::string& out_dir) {
    bool ok = true;
    std::vector<Image> review;
    for (int size : IconPainter::sizes()) {
        Image icon = IconPainter::paint(size);
        ok = !icon.empty() && icon.save_png(out_dir + "/icons/" + IconPainter::file_name(size)) && ok;
        if (size <= 256) review.push_back(std::move(icon));
    }
    ok = review_sheet(review).save_png(out_dir + "/contact/icons.png") && ok;
    return ok;
}

}  // namespace

std::vector<int> IconPainter::sizes() {
    std::vector<int> out;
    for (const IconSize& s : SIZES) out.push_back(s.size);
    return out;
}

Image IconPainter::paint(int size) {
    const IconSize* s = size_of(size);
    if (!s) return Image();
    HeroArt art = hero_art();
    if (art.frame.empty()) return Image();
    Box hb = painted_box(art.frame);
    if (hb.w() <= 0) return Image();
    return scaled(paint_grid(art, hb, *s), s->scale, s->size);
}

int IconPainter::pixel_scale(int size) {
    const IconSize* s = size_of(size);
    return s ? s->scale : 0;
}

std::string IconPainter::file_name(int size) {
    std::string dim = std::to_string(size);
    return "hicolor/" + dim + "x" + dim + "/apps/brindlemoor.png";
}

ASSETGEN_PAINTER("icons", paint_icons);
