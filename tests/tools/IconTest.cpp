/*
 * Paints the icon at each size the painter offers and checks its plate, its pixel scaling and its
 * likeness to the knight. The first two tests work on painted images alone. The last one compares
 * them with colours that knight_colours() reads from the built sprite strip, so it needs the
 * sprites built first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "assetgen/IconPainter.hpp"

namespace {
uint32_t key(Rgba c) { return static_cast<uint32_t>(c.r) << 16 | c.g << 8 | c.b; }

// The opaque colours of the knight's special frame that the icon is painted from, read from
// the sprite strip the build gave the game.
std::set<uint32_t> knight_colours() {
    Image strip = Image::load_png(BM_BINARY_DIR "/assets/sprites/sets/knight/attack3.png");
    std::set<uint32_t> out;
    // A missing strip gives an empty set, which the caller turns into a failure of its own before
    // any icon is compared.
    if (strip.empty()) return out;
    // Frames are square, so the strip's height is also the frame width, and the columns from 4f up
    // to 5f are the fifth frame: 400 to 499 for a height of 100.
    int f = strip.height();
    for (int y = 0; y < f; ++y)
        for (int x = 4 * f; x < 5 * f; ++x) {
            Rgba c = strip.get_pixel(x, y);
            if (c.a == 255) out.insert(key(c));
        }
    return out;
}
}  // namespace

TEST(Icon, EverySizeTheDesktopAsksForIsPaintedOnARoundedPlate) {
    std::set<int> sizes;
    for (int s : IconPainter::sizes()) sizes.insert(s);
    for (int s : {16, 22, 24, 32, 48, 64, 128, 256, 512}) EXPECT_TRUE(sizes.count(s)) << s;
    for (int s : IconPainter::sizes()) {
        SCOPED_TRACE(s);
        Image img = IconPainter::paint(s);
        ASSERT_EQ(img.width(), s);
        ASSERT_EQ(img.height(), s);
        for (auto [x, y] : {std::pair{0, 0}, {s - 1, 0}, {0, s - 1}, {s - 1, s - 1}}) EXPECT_EQ(img.get_pixel(x, y).a, 0);
        // The plate is opaque, centred, and takes most of the square.
        int x0 = s, y0 = s, x1 = -1, y1 = -1, holes = 0;
        // Finds the box around the painted pixels. It starts inside out, so the first painted
        // pixel sets all four sides.
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x)
                if (img.get_pixel(x, y).a > 0) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        // The top and bottom eighth are skipped, because the rounded corners leave clear pixels
        // inside the box there. At size 64 that is 8 rows at each end.
        for (int y = y0 + s / 8; y <= y1 - s / 8; ++y)
            for (int x = x0; x <= x1; ++x) holes += img.get_pixel(x, y).a != 255;
        EXPECT_EQ(holes, 0);
        // Three quarters of the width in whole numbers: size 16 needs a plate at least 12 wide.
        EXPECT_GE((x1 - x0 + 1) * 4, s * 3);
        // Left and right margins may differ by one pixel, since an odd remainder cannot be split
        // evenly.
        EXPECT_LE(std::abs(x0 - (s - 1 - x1)), 1);
        EXPECT_LE(std::abs(y0 - (s - 1 - y1)), 1);
    }
    EXPECT_TRUE(IconPainter::paint(100).empty());
}

TEST(Icon, LargeSizesScaleTheArtByWholePixelBlocks) {
    for (int s : IconPainter::sizes()) {
        int k = IconPainter::pixel_scale(s);
        ASSERT_GE(k, 1);
        // At scale 1 a block is a single pixel and cannot be mixed.
        if (k == 1) continue;
        SCOPED_TRACE(s);
        Image img = IconPainter::paint(s);
        // The blocks start where the plate does.
        int margin = s;
        // Only the left margin is measured; it serves for the rows too, which holds while the
        // plate is square and centred.
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x)
                if (img.get_pixel(x, y).a > 0) margin = std::min(margin, x);
        int mixed = 0;
        // Only whole blocks inside the margins are compared; each pixel must equal its block's top
        // left one.
        for (int by = margin; by + k <= s - margin; by += k)
            for (int bx = margin; bx + k <= s - margin; bx += k) {
                Rgba first = img.get_pixel(bx, by);
                for (int y = 0; y < k; ++y)
                    for (int x = 0; x < k; ++x) mixed += img.get_pixel(bx + x, by + y) != first;
            }
        EXPECT_EQ(mixed, 0) << "blurred or uneven pixels";
    }
}

TEST(Icon, EverySizeShowsTheKnightsOwnPixels) {
    std::set<uint32_t> hero = knight_colours();
    ASSERT_GT(hero.size(), 10u) << "the knight's sprite strip is missing";
    for (int s : IconPainter::sizes()) {
        SCOPED_TRACE(s);
        Image img = IconPainter::paint(s);
        // One pixel of the art covers k by k icon pixels, so the count is divided by k * k below:
        // at scale 4, 640 matching pixels count as 40.
        int k = IconPainter::pixel_scale(s);
        std::set<uint32_t> seen;
        int pixels = 0;
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x) {
                Rgba c = img.get_pixel(x, y);
                if (c.a == 255 && hero.count(key(c))) ++pixels, seen.insert(key(c));
            }
        // Even the 16 pixel icon holds a good part of the hero: helmet, plume and blade.
        EXPECT_GE(pixels / (k * k), 40);
        // At least a third of the hero's colours must appear: 10 out of 30.
        EXPECT_GE(seen.size() * 3, hero.size()) << "too few of the hero's colours";
    }
}
