// The interface skin: every nine-patch and plain picture the menus read from
// "assets/ui/generated/", in the dark violet and bronze of the flat theme. Each picture is
// sized so its fixed borders (the nine-patch margins the game uses) hold the whole edge art
// and the middle is a plain area that stretches cleanly.
#include <cmath>
#include <string>

#include "assetgen/AssetGen.hpp"
#include "assetgen/PixelArt.hpp"
#include "engine/core/Log.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/io/Files.hpp"

namespace {
using P = PixelArt;

// The palette, shared with the flat theme's colours.
const Rgba INK = P::rgb8(14, 9, 20);
const Rgba VIOLET_DEEP = P::rgb8(18, 13, 26, 248);
const Rgba VIOLET_DEEP_2 = P::rgb8(23, 16, 32, 248);
const Rgba VIOLET = P::rgb8(51, 36, 69);
const Rgba VIOLET_LIGHT = P::rgb8(74, 54, 97);
const Rgba VIOLET_HI = P::rgb8(98, 74, 124);
const Rgba VIOLET_DARK = P::rgb8(31, 21, 43);
const Rgba VIOLET_EDGE = P::rgb8(21, 14, 30);
const Rgba BRONZE = P::rgb8(168, 115, 56);
const Rgba BRONZE_HI = P::rgb8(222, 170, 96);
const Rgba BRONZE_DARK = P::rgb8(97, 64, 33);
const Rgba GOLD = P::rgb8(255, 209, 64);
const Rgba GOLD_HI = P::rgb8(255, 240, 170);
const Rgba SHADOW = P::rgb8(0, 0, 0, 140);

// Clears the corner pixels of a box for a radius of 1 or 2.
void round_corners(Image& img, int x, int y, int w, int h, int radius) {
    for (int i = 0; i < radius; ++i)
        for (int j = 0; j < radius - i; ++j) {
            img.set_pixel(x + j, y + i, P::CLEAR);
            img.set_pixel(x + w - 1 - j, y + i, P::CLEAR);
            img.set_pixel(x + j, y + h - 1 - i, P::CLEAR);
            img.set_pixel(x + w - 1 - j, y + h - 1 - i, P::CLEAR);
        }
}

// A bevelled button face: outline, a lit top row, the face, a darker lower edge and a shadow.
Image button(Rgba face, Rgba edge, Rgba outline, bool pressed, int alpha = 255) {
    const int W = 16, H = 14;
    Image img(W, H);
    int top = pressed ? 1 : 0;  // a pressed button sits a pixel lower, its shadow gone
    int bottom = pressed ? H - 2 : H - 2;
    P::rect(img, 0, top, W, bottom - top + 1, outline);
    P::rect(img, 1, top + 1, W - 2, bottom - top - 1, face);
    if (pressed) {
        // Dark top edge two pixels deep: the face is pushed in.
        P::hline(img, 1, top + 1, W - 2, edge);
        P::hline(img, 1, top + 2, W - 2, P::mix(edge, face, 0.5));
    } else {
        P::hline(img, 1, top + 1, W - 2, P::lighten(face, 0.22));
        P::hline(img, 1, bottom - 2, W - 2, edge);
        P::hline(img, 1, bottom - 1, W - 2, P::darken(edge, 0.25));
        P::hline(img, 1, H - 1, W - 2, SHADOW);
    }
    // The middle stays one colour: it stretches, and any pattern there would smear.
    round_corners(img, 0, top, W, bottom - top + 1, 1);
    if (alpha < 255)
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                Rgba c = img.get_pixel(x, y);
                c.a = static_cast<uint8_t>(c.a * alpha / 255);
                img.set_pixel(x, y, c);
            }
    return img;
}

// The big panel: an ink rim, a two-pixel bronze frame lit from the top left, rivets in the
// corners and a deep violet middle.
Image panel() {
    const int S = 24;
    Image img(S, S);
    P::rect(img, 0, 0, S, S, INK);
    P::rect(img, 1, 1, S - 2, S - 2, BRONZE);
    P::hline(img, 2, 1, S - 4, BRONZE_HI);
    P::vline(img, 1, 2, S - 4, BRONZE_HI);
    P::hline(img, 2, S - 2, S - 4, BRONZE_DARK);
    P::vline(img, S - 2, 2, S - 4, BRONZE_DARK);
    P::rect(img, 3, 3, S - 6, S - 6, VIOLET_DEEP);
    // An inner rim of ink under the frame, and a lighter line below the top edge.
    P::hline(img, 3, 3, S - 6, INK);
    P::vline(img, 3, 3, S - 6, INK);
    P::hline(img, 4, 4, S - 8, VIOLET_DEEP_2);
    // Specks only inside the fixed border (the middle stretches and must stay plain).
    for (int y = 4; y < S - 3; ++y)
        for (int x = 4; x < S - 3; ++x) {
            bool border = x < 6 || y < 6 || x >= S - 6 || y >= S - 6;
            if (border && P::noise01(x, y, 71) < 0.12) img.set_pixel(x, y, VIOLET_DEEP_2);
        }
    for (int cx : {2, S - 3})
        for (int cy : {2, S - 3}) {
            img.set_pixel(cx, cy, GOLD_HI);
        }
    round_corners(img, 0, 0, S, S, 2);
    img.set_pixel(1, 1, INK);
    img.set_pixel(S - 2, 1, INK);
    img.set_pixel(1, S - 2, INK);
    img.set_pixel(S - 2, S - 2, INK);
    return img;
}

Image panel_thin() {
    const int S = 12;
    Image img(S, S);
    P::rect(img, 0, 0, S, S, BRONZE_DARK);
    P::hline(img, 1, 0, S - 2, BRONZE);
    P::rect(img, 1, 1, S - 2, S - 2, INK);
    P::rect(img, 2, 2, S - 4, S - 4, VIOLET_DEEP_2);
    return img;
}

Image focus_frame() {
    const int S = 8;
    Image img(S, S);
    P::rect(img, 0, 0, S, 1, GOLD);
    P::rect(img, 0, S - 1, S, 1, GOLD);
    P::rect(img, 0, 0, 1, S, GOLD);
    P::rect(img, S - 1, 0, 1, S, GOLD);
    for (int cx : {0, S - 1})
        for (int cy : {0, S - 1}) img.set_pixel(cx, cy, GOLD_HI);
    return img;
}

// Tabs: open at the bottom toward their page, with a bronze crest on the selected one.
Image tab(Rgba face, Rgba crest, Rgba side, bool raised) {
    const int W = 16, H = 12;
    Image img(W, H);
    int top = raised ? 0 : 2;
    P::rect(img, 0, top, W, H - top, INK);
    P::rect(img, 1, top + 1, W - 2, H - top - 1, face);
    P::hline(img, 1, top, W - 2, crest);
    P::hline(img, 1, top + 1, W - 2, raised ? P::lighten(crest, 0.25) : crest);
    P::vline(img, 0, top + 1, H - top - 1, side);
    P::vline(img, W - 1, top + 1, H - top - 1, side);
    round_corners(img, 0, top, W, H - top + 2, 1);
    return img;
}

// A sunken well: shadowed on the top left, lit on the bottom right.
Image well() {
    const int S = 12;
    Image img(S, S);
    P::rect(img, 0, 0, S, S, BRONZE_DARK);
    P::hline(img, 0, S - 1, S, BRONZE);
    P::vline(img, S - 1, 0, S, BRONZE);
    P::rect(img, 1, 1, S - 2, S - 2, P::rgb8(8, 6, 13, 250));
    P::hline(img, 1, 1, S - 2, INK);
    P::vline(img, 1, 1, S - 2, INK);
    return img;
}

Image scroll_track() {
    Image img(6, 12);
    P::rect(img, 0, 0, 6, 12, P::rgb8(8, 6, 13, 220));
    P::vline(img, 0, 0, 12, VIOLET_EDGE);
    P::vline(img, 5, 0, 12, VIOLET_EDGE);
    P::vline(img, 2, 2, 8, VIOLET_DARK);
    return img;
}

Image scroll_grab(bool hi) {
    Image img(6, 12);
    Rgba body = hi ? BRONZE : BRONZE_DARK;
    P::rect(img, 0, 0, 6, 12, INK);
    P::rect(img, 1, 1, 4, 10, body);
    P::vline(img, 1, 1, 10, hi ? BRONZE_HI : BRONZE);
    round_corners(img, 0, 0, 6, 12, 1);
    // Grip lines across the middle.
    for (int y : {4, 6}) P::hline(img, 2, y + 1, 2, P::darken(body, 0.35));
    return img;
}

Image slider_fill() {
    Image img(8, 6);
    P::rect(img, 0, 0, 8, 6, BRONZE);
    P::hline(img, 0, 0, 8, BRONZE_HI);
    P::hline(img, 0, 5, 8, BRONZE_DARK);
    return img;
}

Image bar_frame() {
    Image img(6, 6);
    P::rect(img, 0, 0, 6, 6, INK);
    P::rect(img, 1, 1, 4, 4, P::rgb8(10, 7, 15));
    return img;
}

Image row_shade() {
    // Translucent dark edges with a lighter top-left rim; the middle is left out by the box.
    const int S = 12;
    Image img(S, S);
    P::rect(img, 0, 0, S, S, P::rgb8(12, 8, 18, 120));
    P::hline(img, 0, 0, S, P::rgb8(120, 90, 150, 90));
    P::vline(img, 0, 0, S, P::rgb8(120, 90, 150, 70));
    P::hline(img, 0, S - 1, S, P::rgb8(0, 0, 0, 150));
    P::rect(img, 2, 2, S - 4, S - 4, P::rgb8(30, 20, 42, 70));
    return img;
}

Image bar_back() {
    Image img(8, 8);
    for (int y = 0; y < 8; ++y) P::hline(img, 0, y, 8, P::mix(P::rgb8(34, 22, 40), P::rgb8(14, 9, 18), y / 7.0));
    return img;
}

Image bar_shade() {
    Image img(8, 8);
    P::hline(img, 0, 0, 8, P::rgb8(255, 255, 255, 110));
    P::hline(img, 0, 1, 8, P::rgb8(255, 255, 255, 45));
    P::hline(img, 0, 6, 8, P::rgb8(0, 0, 0, 50));
    P::hline(img, 0, 7, 8, P::rgb8(0, 0, 0, 110));
    return img;
}

// The level badge: a bronze medallion with a lit upper half and an ink rim.
Image badge() {
    const int S = 12;
    Image img(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            double dx = x + 0.5 - S / 2.0, dy = y + 0.5 - S / 2.0;
            double d = std::sqrt(dx * dx + dy * dy);
            if (d > S / 2.0) continue;
            Rgba c = d > S / 2.0 - 1.2 ? INK : dy < -1 ? BRONZE_HI : dy < 2 ? BRONZE : BRONZE_DARK;
            if (d <= S / 2.0 - 1.2 && d > S / 2.0 - 2.2) c = P::darken(c, 0.25);
            img.set_pixel(x, y, c);
        }
    img.set_pixel(4, 3, GOLD_HI);
    return img;
}

bool paint_skin(const std::string& out_dir) {
    std::string dir = out_dir + "/assets/ui/generated/";
    if (!Files::make_dirs(dir)) {
        log_warning("skin: cannot make %s", dir.c_str());
        return false;
    }
    struct Out {
        const char* name;
        Image img;
    };
    const Out outs[] = {
        {"panel", panel()},
        {"button_normal", button(VIOLET, VIOLET_DARK, INK, false)},
        {"button_hover", button(VIOLET_LIGHT, VIOLET, BRONZE, false)},
        {"button_pressed", button(VIOLET_DARK, VIOLET_EDGE, INK, true)},
        {"button_disabled", button(P::rgb8(40, 34, 46), P::rgb8(30, 26, 34), P::rgb8(20, 17, 24), false, 170)},
        {"focus", focus_frame()},
        {"tab_selected", tab(VIOLET_LIGHT, BRONZE, BRONZE_DARK, true)},
        {"tab_unselected", tab(VIOLET_DARK, VIOLET_EDGE, VIOLET_EDGE, false)},
        {"tab_hovered", tab(VIOLET, BRONZE_DARK, VIOLET_EDGE, false)},
        {"panel_thin", panel_thin()},
        {"scroll_track", scroll_track()},
        {"scroll_grab", scroll_grab(false)},
        {"scroll_grab_hi", scroll_grab(true)},
        {"well", well()},
        {"slider_fill", slider_fill()},
        {"bar_frame", bar_frame()},
        {"row_shade", row_shade()},
        {"bar_back", bar_back()},
        {"bar_shade", bar_shade()},
        {"badge", badge()},
    };
    bool ok = true;
    for (const Out& o : outs) ok = o.img.save_png(dir + o.name + ".png") && ok;
    return ok;
}
}  // namespace

ASSETGEN_PAINTER("ui_skin", paint_skin);
