// The icons of the on-screen touch buttons: 16 x 16 marks in white with a grey underside and
// the shared dark outline, so the game can tint them with each button's colour (and show them
// pure white while pressed) and they read on any backdrop.
#include <cmath>
#include <string>
#include <vector>

#include "assetgen/AssetGen.hpp"
#include "assetgen/PixelArt.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/io/Files.hpp"

namespace {
using P = PixelArt;

constexpr int SIZE = 16;
const Rgba WHITE = P::rgb8(250, 248, 242);
const Rgba SHADE = P::rgb8(190, 188, 204);
const Rgba STEEL = P::rgb8(222, 226, 236);
const Rgba GRIP = P::rgb8(150, 140, 160);

// Fills a polygon given by its corners (pixel centres inside it are painted).
void polygon(Image& img, const std::vector<std::pair<double, double>>& pts, Rgba c) {
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            double px = x + 0.5, py = y + 0.5;
            bool in = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                double xi = pts[i].first, yi = pts[i].second, xj = pts[j].first, yj = pts[j].second;
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
            }
            if (in) img.set_pixel(x, y, c);
        }
}

// Greys the lower half of what is painted: light from above.
void underside(Image& img, int from_row) {
    for (int y = from_row; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            if (img.get_pixel(x, y) == WHITE) img.set_pixel(x, y, SHADE);
}

Image finish(Image img) {
    P::outline(img, 0, 0, SIZE, SIZE, P::INK, true);
    return img;
}

// A sword pointing up and to the right.
Image sword() {
    Image img(SIZE, SIZE);
    // Two neighbouring diagonals make a solid blade, its lit edge above.
    P::line(img, 5, 9, 12, 2, STEEL);
    P::line(img, 6, 9, 13, 2, WHITE);
    P::line(img, 3, 8, 7, 12, WHITE);
    P::line(img, 4, 11, 2, 13, GRIP);
    img.set_pixel(1, 14, WHITE);
    return finish(img);
}

// An arrow up: jump.
Image jump() {
    Image img(SIZE, SIZE);
    polygon(img, {{8, 1}, {14, 8}, {10.5, 8}, {10.5, 14}, {5.5, 14}, {5.5, 8}, {2, 8}}, WHITE);
    underside(img, 10);
    return finish(img);
}

// Two blades crossed: the strong blow.
Image blades() {
    Image img(SIZE, SIZE);
    for (int side = 0; side < 2; ++side) {
        // Mirrored for the second blade.
        auto X = [side](int x) { return side ? SIZE - 1 - x : x; };
        P::line(img, X(2), 1, X(10), 9, STEEL);
        P::line(img, X(2), 2, X(10), 10, WHITE);
        P::line(img, X(7), 11, X(11), 7, WHITE);
        P::line(img, X(11), 11, X(13), 13, GRIP);
        img.set_pixel(X(14), 14, WHITE);
    }
    return finish(img);
}

// A double chevron pointing forward: the roll.
Image dodge() {
    Image img(SIZE, SIZE);
    for (double x : {1.5, 7.5}) polygon(img, {{x, 2}, {x + 3, 2}, {x + 7, 8}, {x + 3, 14}, {x, 14}, {x + 4, 8}}, WHITE);
    underside(img, 9);
    return finish(img);
}

// A five-pointed star: the special.
Image star() {
    Image img(SIZE, SIZE);
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 10; ++i) {
        double a = -3.14159265358979 / 2 + i * 3.14159265358979 / 5;
        double r = i % 2 == 0 ? 7.4 : 3.1;
        pts.push_back({8 + r * std::cos(a), 8.6 + r * std::sin(a)});
    }
    polygon(img, pts, WHITE);
    underside(img, 10);
    return finish(img);
}

// A round flask with a cork: the potion.
Image flask() {
    Image img(SIZE, SIZE);
    P::disc(img, 8, 10, 4, WHITE);
    P::rect(img, 7, 3, 3, 4, WHITE);
    P::rect(img, 6, 2, 5, 1, GRIP);
    // The drink inside, a shade darker below its surface, with a glint above.
    for (int y = 10; y <= 14; ++y)
        for (int x = 3; x <= 13; ++x)
            if (img.get_pixel(x, y) == WHITE) img.set_pixel(x, y, SHADE);
    img.set_pixel(6, 8, STEEL);
    return finish(img);
}

// A heater shield with a boss down its middle: the guard.
Image shield() {
    Image img(SIZE, SIZE);
    polygon(img, {{2.5, 2}, {13.5, 2}, {13.5, 7}, {8, 14.5}, {2.5, 7}}, WHITE);
    underside(img, 9);
    P::vline(img, 8, 3, 9, SHADE);
    P::hline(img, 4, 5, 9, SHADE);
    return finish(img);
}

// An arrow down onto a line: through the platform.
Image drop() {
    Image img(SIZE, SIZE);
    polygon(img, {{6, 1}, {10, 1}, {10, 6}, {13, 6}, {8, 11.5}, {3, 6}, {6, 6}}, WHITE);
    underside(img, 8);
    P::rect(img, 2, 13, 12, 2, STEEL);
    return finish(img);
}

// Two bars: pause.
Image pause() {
    Image img(SIZE, SIZE);
    P::rect(img, 3, 2, 4, 12, WHITE);
    P::rect(img, 9, 2, 4, 12, WHITE);
    underside(img, 10);
    return finish(img);
}

bool paint_touch_icons(const std::string& out) {
    struct Icon {
        const char* name;
        Image (*paint)();
    };
    const Icon icons[] = {{"sword", sword}, {"jump", jump},     {"blades", blades}, {"dodge", dodge}, {"star", star},
                          {"flask", flask}, {"shield", shield}, {"drop", drop},     {"pause", pause}};
    bool ok = true;
    for (const Icon& i : icons) ok &= i.paint().save_png(Files::join(out, std::string("assets/ui/touch/") + i.name + ".png"));
    return ok;
}
}  // namespace

ASSETGEN_PAINTER("touch_icons", paint_touch_icons);
