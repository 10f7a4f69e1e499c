#include <gtest/gtest.h>

#include <string>

#include "GfxFixture.hpp"
#include "engine/gfx/Font.hpp"
#include "engine/gfx/PixelGlyphs.hpp"

namespace {
TEST(Font, CoversAsciiAndTheLettersOfPortugueseAndSpanish) {
    std::string ascii;
    for (char c = ' '; c <= '~'; ++c) ascii += c;
    const char* texts[] = {
        ascii.c_str(),
        "· º À Á à á â ã ç é ê í ñ ó ô õ ú",
        "É Í Ó Ú Ç Ã Õ Â Ê Ô ü Ü ¿ ¡ ª « »",
        "Sair da dungeon? Poção de vida, Lendário, Ação, Opções, Não, Você morreu… — 5º nível",
        "¿Salir de la mazmorra? ¡Sí! Año, pingüino, «Leyenda», 1ª vez, × ÷ ° ±",
    };
    for (const char* t : texts) {
        std::vector<uint32_t> missing = Font::get().missing(t);
        EXPECT_TRUE(missing.empty()) << t << ": first missing U+" << std::hex << (missing.empty() ? 0 : missing[0]);
    }
}

TEST(Font, EveryLatin1LetterIsItsOwnPicture) {
    // A composed letter differs from its base letter (its mark is really there).
    const PixelGlyphs& g = PixelGlyphs::get();
    const std::pair<uint32_t, uint32_t> pairs[] = {{0xE1, 'a'}, {0xE3, 'a'}, {0xE7, 'c'}, {0xC9, 'E'}, {0xD5, 'O'},
                                                   {0xF1, 'n'}, {0xFC, 'u'}, {0xED, 0x131}, {0xCA, 'E'}};
    for (auto& p : pairs) {
        const Glyph* a = g.find(p.first);
        const Glyph* b = g.find(p.second);
        ASSERT_TRUE(a && b) << std::hex << p.first;
        bool differs = false;
        for (int i = 0; i < Glyph::ROWS; ++i) differs |= a->rows[i] != b->rows[i];
        EXPECT_TRUE(differs) << std::hex << p.first;
    }
}

struct SizeCase {
    double size, scale;
    int multiple;
};

class FontSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FontSize, PicksTheNearestWholeMultipleAndMeasuresWithIt) {
    const SizeCase& c = GetParam();
    EXPECT_EQ(Font::multiple(c.size, c.scale), c.multiple);
    // "AB": two 5-pixel letters and one pixel between them.
    EXPECT_DOUBLE_EQ(Font::get().text_width("AB", c.size, c.scale), 11.0 * c.multiple / c.scale);
    EXPECT_DOUBLE_EQ(Font::get().line_height(c.size, c.scale), Font::LINE_ROWS * c.multiple / c.scale);
}

INSTANTIATE_TEST_SUITE_P(Table, FontSize,
                         ::testing::Values(SizeCase{10, 1, 1}, SizeCase{4, 1, 1}, SizeCase{14, 1, 1}, SizeCase{16, 1, 2},
                                           SizeCase{8, 3, 2}, SizeCase{4, 3, 1}, SizeCase{14, 3, 4}, SizeCase{10, 2, 2}));

TEST(Font, WrapBreaksAtSpacesAndSplitsWordsLongerThanALine) {
    // At size 10 and scale 1 a glyph pixel is a canvas pixel: "aaa" is 17 wide, a space 4.
    auto lines = Font::get().wrap("aaa aaa aaa", 10, 40);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "aaa aaa");
    EXPECT_EQ(lines[1], "aaa");
    auto split = Font::get().wrap("aaaaaaaaaa", 10, 20);
    ASSERT_EQ(split.size(), 4u);
    EXPECT_EQ(split[0], "aaa");
    auto feeds = Font::get().wrap("ação\nfim", 10, 0);
    ASSERT_EQ(feeds.size(), 2u);
    EXPECT_EQ(feeds[0], "ação");
}

TEST(Font, BrokenUtf8ShowsAsBoxesNotNothing) {
    auto cps = Font::decode_utf8("a\xC3(b\xFF");
    ASSERT_EQ(cps.size(), 5u);
    EXPECT_EQ(cps[1], 0xFFFDu);
    EXPECT_EQ(cps[4], 0xFFFDu);
    EXPECT_EQ(Font::decode_utf8("ç")[0], 0xE7u);
}

class FontDraw : public GfxTest {};

TEST_F(FontDraw, OutlinedGlyphHasADarkRingAroundALightCore) {
    canvas.clear(Color(0, 0, 1));
    TextStyle st;
    st.size = 10;
    st.outline = 2;  // one glyph pixel at scale 1
    st.color = Color::white();
    // "I": a 3-wide top bar at row 0, the stem in column 1; baseline at y 20, so row 0 is y 13.
    canvas.draw_text({10, 20}, "I", st);
    Image img = pixels();
    EXPECT_EQ(img.get_pixel(11, 16), (Rgba{255, 255, 255, 255}));  // stem
    EXPECT_EQ(img.get_pixel(10, 16), (Rgba{0, 0, 0, 255}));        // outline left of the stem
    EXPECT_EQ(img.get_pixel(12, 16), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(img.get_pixel(11, 12), (Rgba{0, 0, 0, 255}));        // above the top bar
    EXPECT_EQ(img.get_pixel(11, 20), (Rgba{0, 0, 0, 255}));        // under the bottom bar
    EXPECT_EQ(img.get_pixel(9, 16), (Rgba{0, 0, 255, 255}));       // beyond the outline
    EXPECT_EQ(img.get_pixel(11, 21), (Rgba{0, 0, 255, 255}));
}

TEST_F(FontDraw, ScaledTextUsesWholePixelBlocks) {
    canvas.scale(3.0);  // like the interface layer on a 1440 x 810 window
    TextStyle st;
    st.size = 7;  // 21 output pixels: glyph pixels of 2
    canvas.draw_text({2, 10}, "I", st);
    Image img = pixels();
    // Origin (6, 30); row 0 starts 7 rows of 2 above the baseline: y 16. Stem at x 8..9.
    EXPECT_TRUE(lit(img, 8, 20));
    EXPECT_TRUE(lit(img, 9, 21));
    EXPECT_FALSE(lit(img, 10, 20));
    EXPECT_FALSE(lit(img, 7, 20));
    EXPECT_TRUE(lit(img, 6, 16));
    EXPECT_FALSE(lit(img, 6, 15));
}

TEST_F(FontDraw, AlignmentPutsTheLineEndAtTheAnchor) {
    TextStyle st;
    st.align = TextAlign::RIGHT;
    canvas.draw_text({50, 20}, "HI", st);
    st.align = TextAlign::CENTER;
    canvas.draw_text({32, 40}, "H", st);
    Image img = pixels();
    EXPECT_TRUE(lit(img, 49, 13));   // the I's top bar ends at the anchor
    EXPECT_FALSE(lit(img, 50, 13));
    EXPECT_TRUE(lit(img, 41, 16));   // H starts 9 pixels before it
    // Centred: the 5 columns of H around x 32.
    EXPECT_TRUE(lit(img, 30, 36));
    EXPECT_TRUE(lit(img, 34, 36));
    EXPECT_FALSE(lit(img, 29, 36));
    EXPECT_FALSE(lit(img, 35, 36));
}

TEST_F(FontDraw, MissingCharacterDrawsABoxAndRunsKeepTheirColours) {
    TextStyle st;
    canvas.draw_text({4, 20}, "\xE2\x98\x85", st);  // a star, not in the font
    canvas.draw_text_runs({4, 40}, {{"I", Color(1, 0, 0)}, {"I", Color(0, 1, 0)}}, st);
    Image img = pixels();
    EXPECT_TRUE(lit(img, 4, 13));
    EXPECT_TRUE(lit(img, 8, 19));
    EXPECT_FALSE(lit(img, 6, 16));  // a hollow box
    EXPECT_GT(img.get_pixel(5, 36).r, 200);
    EXPECT_GT(img.get_pixel(9, 36).g, 200);
    EXPECT_EQ(img.get_pixel(9, 36).r, 0);
}
}
