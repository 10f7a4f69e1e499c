/*
 * Paints the effect sheets in memory and checks their grid, that their frames are not blank, and
 * that elements differ in colour. Pack sheets are cells of 64 pixels, frames across and eight rows
 * down, which painted() and colours() read one cell at a time. The one-row sheets use frames of
 * 100 pixels, and the shots are single pictures of 32.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "assetgen/FxSheetPainter.hpp"
#include "assetgen/FxSpritePainter.hpp"

namespace {
const char* const GAME_PACKS[] = {"185", "186", "230", "273", "315", "426", "427", "474", "475"};
// Row 6 is not in the list, so no test here asks for paint in it.
const int COLOUR_ROWS[] = {0, 1, 2, 3, 4, 5, 7};

int painted(const Image& img, int fx, int fy) {
    int n = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) n += img.get_pixel(fx * 64 + x, fy * 64 + y).a > 0;
    return n;
}

// The colours of one frame, so rows of different elements can be told apart.
std::set<uint32_t> colours(const Image& img, int fx, int fy) {
    // Alpha is left out of the key, so one colour at two opacities counts once: 255, 128, 0
    // becomes 0xFF8000.
    std::set<uint32_t> out;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            Rgba c = img.get_pixel(fx * 64 + x, fy * 64 + y);
            if (c.a) out.insert(static_cast<uint32_t>(c.r) << 16 | c.g << 8 | c.b);
        }
    return out;
}
}

TEST(FxPackSheets, EveryPackHasEightRowsOfFramesThatAreDrawnInEveryElementColour) {
    for (const char* id : GAME_PACKS) {
        SCOPED_TRACE(id);
        Image img = FxSheetPainter::pack_sheet(id);
        ASSERT_FALSE(img.empty());
        EXPECT_EQ(img.height(), 8 * 64);
        ASSERT_EQ(img.width() % 64, 0);
        int frames = img.width() / 64;
        EXPECT_GE(frames, 6);
        for (int f = 0; f < frames; ++f)
            for (int row : COLOUR_ROWS) EXPECT_GT(painted(img, f, row), 4) << "frame " << f << " row " << row;
        // Same shapes, different colours: fire, ice, holy and vampiric rows never share a colour.
        int mid = frames / 3;
        // The condition a < b takes each of the six pairs of rows once. The frame compared lies a
        // third of the way in: frame 2 of 6.
        for (int a : {0, 2, 4, 7})
            for (int b : {0, 2, 4, 7})
                if (a < b) {
                    // Blank cells would share no colour and pass here; the paint counts above
                    // catch those.
                    std::set<uint32_t> ca = colours(img, mid, a), cb = colours(img, mid, b);
                    for (uint32_t c : ca) EXPECT_EQ(cb.count(c), 0u) << a << " vs " << b;
                }
        // The effect grows or moves: the frames are not all the same picture.
        EXPECT_NE(painted(img, 0, 5), painted(img, mid, 5));
    }
    // An unknown pack gives an empty image, not some default sheet.
    EXPECT_TRUE(FxSheetPainter::pack_sheet("999").empty());
}

TEST(FxSprites, OneRowSheetsHaveTheFramesTheirAttacksWaitFor) {
    struct Case {
        const char* name;
        int min_frames;  // the frame the attack's damage or end waits for, plus one
    };
    const Case cases[] = {{"priest_heal_effect", 1}, {"wizard_attack01_effect", 6}, {"warlock_attack02_effect", 4},
                          {"wizard_attack02_effect", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image img = FxSpritePainter::sheet(c.name);
        ASSERT_FALSE(img.empty());
        EXPECT_EQ(img.height(), 100);
        ASSERT_EQ(img.width() % 100, 0);
        int frames = img.width() / 100;
        // A sheet may have more frames than its attack waits for, but with fewer the awaited frame
        // would not exist.
        EXPECT_GE(frames, c.min_frames);
        for (int f = 0; f < frames; ++f) {
            int n = 0;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x) n += img.get_pixel(f * 100 + x, y).a > 0;
            EXPECT_GT(n, 10) << "frame " << f;
        }
    }
    for (const std::string& name : FxSpritePainter::shot_names()) {
        Image img = FxSpritePainter::shot(name);
        EXPECT_EQ(img.width(), 32) << name;
        EXPECT_EQ(img.height(), 32) << name;
        EXPECT_GT(painted(img, 0, 0), 20) << name;
    }
    // The fixed count also keeps the loop above from passing on an empty list.
    EXPECT_EQ(FxSpritePainter::shot_names().size(), 5u);
}
