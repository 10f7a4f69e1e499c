#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/gfx/Texture.hpp"
#include "engine/io/Paths.hpp"
#include "game/art/CaveTiles.hpp"
#include "game/art/HugeCaverns.hpp"
#include "game/art/TileForge.hpp"
#include "game/art/TileSink.hpp"

namespace {
// Remembers every draw, so a test can see which pieces a painter chose.
struct Recorder : TileSink {
    struct Blit {
        Rect2 src, dst;
        Color tint;
        const Texture* sheet;
    };
    std::vector<Blit> blits;
    std::vector<Rect2> fills;
    void blit(const Texture* sheet, Rect2 src, Rect2 dst, Color tint) override {
        if (sheet) blits.push_back({src, dst, tint, sheet});
    }
    std::vector<Blit> from(const Texture* sheet) const {
        std::vector<Blit> out;
        for (const Blit& b : blits)
            if (b.sheet == sheet) out.push_back(b);
        return out;
    }
    void fill(Rect2 dst, Color) override { fills.push_back(dst); }
    std::vector<Blit> quarters() const {
        std::vector<Blit> q;
        for (const Blit& b : blits)
            if (b.src.w == 8 && b.src.h == 8) q.push_back(b);
        return q;
    }
};

uint32_t key(Rgba c) { return (uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | c.a; }

std::set<uint32_t> colours(const Image& img, int first_tile, int last_tile) {
    std::set<uint32_t> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = first_tile * 16; x < (last_tile + 1) * 16; ++x) out.insert(key(img.get_pixel(x, y)));
    return out;
}

TEST(TileForge, PaintsTheSameSheetForTheSameTheme) {
    Image a = TileForge::build("floresta"), b = TileForge::build("floresta");
    ASSERT_EQ(a.width(), TileForge::COUNT * 16);
    ASSERT_EQ(a.height(), 16);
    bool same = true, differs = false;
    Image c = TileForge::build("bueiro");
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < a.width(); ++x) {
            same = same && a.get_pixel(x, y) == b.get_pixel(x, y);
            differs = differs || a.get_pixel(x, y) != c.get_pixel(x, y);
        }
    EXPECT_TRUE(same);
    EXPECT_TRUE(differs);
}

TEST(TileForge, UnknownThemePaintsTheCasteloStyle) {
    EXPECT_FALSE(TileForge::has_style("salao_perdido"));
    Image unknown = TileForge::build("salao_perdido"), castelo = TileForge::build("castelo");
    // Its own seed, but only the castle's colours, and the castle's block mortar lines.
    std::set<uint32_t> own = colours(unknown, 0, 5), castle = colours(castelo, 0, 5);
    for (uint32_t c : own) EXPECT_TRUE(castle.count(c)) << std::hex << c;
    for (int x = 48; x < 96; ++x) {
        EXPECT_EQ(unknown.get_pixel(x, 7), castelo.get_pixel(x, 7));
        EXPECT_EQ(unknown.get_pixel(x, 15), castelo.get_pixel(x, 15));
    }
    EXPECT_NE(colours(TileForge::build("floresta"), 0, 5), castle);
}

TEST(TileForge, LiquidTileIsOrangeOnlyInTheLavaCaverns) {
    for (const char* theme : {"floresta", "bueiro", "cripta", "castelo", "deserto", "caverna", "nowhere"}) {
        Rgba c = TileForge::build(theme).get_pixel(9 * 16 + 5, 9);
        bool orange = c.r > 200 && c.g < 140;
        bool green = c.g > 180 && c.r < 140;
        EXPECT_EQ(orange, std::string(theme) == "caverna") << theme;
        EXPECT_EQ(green, std::string(theme) != "caverna") << theme;
    }
}

TEST(TileForge, SurfaceTilesCarryTheOutlineOnTop) {
    Image img = TileForge::build("deserto");
    Rgba dark = TileForge::DARK.to_rgba();
    for (int x = 0; x < 48; ++x) EXPECT_EQ(img.get_pixel(x, 0), dark);
    EXPECT_NE(img.get_pixel(3 * 16 + 5, 0), dark);  // fill tiles have no outline
}

struct PlankCase {
    const char* theme;
    int cells;
    std::vector<double> src_x;
};

class CavePlanks : public ::testing::TestWithParam<PlankCase> {};

TEST_P(CavePlanks, ChoosesEndsAndMiddles) {
    const PlankCase& c = GetParam();
    Recorder rec;
    CaveTiles::draw_platform(rec, {32, 48, c.cells * 16.0, 4}, c.theme);
    ASSERT_EQ(rec.blits.size(), c.src_x.size()) << "the sheet must be there";
    for (size_t i = 0; i < rec.blits.size(); ++i) {
        EXPECT_EQ(rec.blits[i].src.x, c.src_x[i]) << i;
        EXPECT_EQ(rec.blits[i].dst, Rect2(32 + 16.0 * i, 48, 16, 16));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CavePlanks,
                         ::testing::Values(PlankCase{"bueiro", 1, {755}}, PlankCase{"bueiro", 2, {755, 909}},
                                           PlankCase{"caverna", 4, {755, 787, 803, 909}},
                                           PlankCase{"floresta", 1, {80}}, PlankCase{"floresta", 2, {80, 112}},
                                           PlankCase{"floresta", 4, {80, 96, 96, 112}}));

TEST(CaveTiles, WidePiecesShowTheirRightHalfOnOddColumns) {
    const CaveTiles::Set* s = CaveTiles::set("bueiro");
    ASSERT_NE(s, nullptr);
    // pair (0, 0) picks the first top piece, a 32-wide one
    CaveTiles::Cut even = CaveTiles::_piece(s->top, 0, 0), odd = CaveTiles::_piece(s->top, 1, 0);
    EXPECT_EQ(even.x, 224);
    EXPECT_EQ(odd.x, 240);
    EXPECT_EQ(odd.extra, 1);
    // negative columns still pair up and never index outside the list
    CaveTiles::Cut neg = CaveTiles::_piece(s->top, -1, -3);
    EXPECT_GE(neg.x, 192);
}

TEST(CaveTiles, LoneCellGetsFillUndersideAndSurfaceButNoSides) {
    CellSet one(3, 3);
    one.add(1, 1);
    Recorder rec;
    CaveTiles::draw_solid(rec, "floresta", one);
    ASSERT_EQ(rec.blits.size(), 3u);
    EXPECT_EQ(rec.blits[0].dst, Rect2(16, 16, 16, 16));        // fill
    EXPECT_EQ(rec.blits[1].src, Rect2(rec.blits[1].src.x, 64, 16, 16));  // underside, no reach
    EXPECT_EQ(rec.blits[2].src, Rect2(16, 10, 16, 22));        // both ends open: the end piece
    EXPECT_EQ(rec.blits[2].dst, Rect2(16, 10, 16, 22));        // rising 6 pixels above the cell
}

TEST(CaveTiles, ColumnShowsHalfOfEachSideBelowItsTop) {
    CellSet col(3, 3);
    col.add(1, 0);
    col.add(1, 1);
    Recorder rec;
    CaveTiles::draw_solid(rec, "caverna", col);
    std::vector<Recorder::Blit> halves;
    for (const auto& b : rec.blits)
        if (b.src.w == 8) halves.push_back(b);
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(halves[0].src.x, 48);   // a left piece's left half
    EXPECT_EQ(halves[1].src.x, 440);  // a right piece's right half
    EXPECT_EQ(halves[1].dst, Rect2(24, 16, 8, 16));
    EXPECT_EQ(rec.blits[0].tint, Color(1, 0.7, 0.6));
}

TEST(HugeCaverns, LoneCellIsDrawnByCornerQuarters) {
    CellSet one(3, 3), blocked(3, 3);
    one.add(1, 1);
    Recorder rec;
    HugeCaverns::draw_solid(rec, "cripta", one, 3, 3, blocked);
    ASSERT_EQ(rec.fills.size(), 1u);
    EXPECT_EQ(rec.fills[0], Rect2(18, 18, 12, 12));  // the body, 2 pixels in from every side
    auto q = rec.quarters();
    ASSERT_EQ(q.size(), 4u);
    // frame block at (13, 0): corners (13, 0), (16, 0), (13, 3), (16, 3), each its own quarter
    EXPECT_EQ(q[0].src, Rect2(208, 0, 8, 8));
    EXPECT_EQ(q[1].src, Rect2(264, 0, 8, 8));
    EXPECT_EQ(q[2].src, Rect2(208, 56, 8, 8));
    EXPECT_EQ(q[3].src, Rect2(264, 56, 8, 8));
    EXPECT_EQ(q[3].dst, Rect2(24, 24, 8, 8));
}

TEST(HugeCaverns, OuterWallsShowNoEdgeAlongTheBorder) {
    // A frame of rock round a hole: the border counts as rock, so only the inner sides show.
    CellSet ring(3, 3), blocked(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (x != 1 || y != 1) ring.add(x, y);
    Recorder rec;
    HugeCaverns::draw_solid(rec, "castelo", ring, 3, 3, blocked);
    for (const Rect2& f : rec.fills) {
        // no cell is inset on a side that faces the border
        EXPECT_TRUE(f.x == 0 || f.x == 16 || f.x == 32 || f.x == 34) << f.x;
        EXPECT_TRUE(f.y == 0 || f.y == 16 || f.y == 32 || f.y == 34) << f.y;
    }
    int whole = 0;
    for (const auto& b : rec.from(HugeCaverns::texture()))
        if (b.src.w == 16 && b.src.y < 64) {
            ++whole;
            EXPECT_TRUE(b.src.x >= 17 * 16 && b.src.x < 21 * 16);  // castle frame block
        }
    EXPECT_EQ(whole, 4);  // the four cells beside the hole; corners get hole quarters
    auto q = rec.quarters();
    ASSERT_EQ(q.size(), 4u);
    // the top-left corner cell has the hole at its bottom right: hole tile (17 + 0, 4 + 0)
    EXPECT_EQ(q[0].src, Rect2(17 * 16 + 8, 4 * 16 + 8, 8, 8));
    EXPECT_EQ(q[0].dst, Rect2(8, 8, 8, 8));
    EXPECT_EQ(rec.blits[0].tint, Color(0.88, 0.86, 0.95));
}

// The body of the rock carries the theme's tile, tinted like the rest of the set: each cell
// shows the part of the tile under its place in the level, so the pattern runs on from cell
// to cell, and an inset body shows the same part of the tile as the whole cell would.
TEST(HugeCaverns, BodyCarriesTheThemeTileContinuedAcrossCells) {
    for (const char* theme : {"cripta", "castelo", "deserto"}) {
        SCOPED_TRACE(theme);
        const Texture* grain = HugeCaverns::body_texture(theme);
        ASSERT_NE(grain, nullptr) << "the body tile is painted by the build";
        EXPECT_EQ(grain->width(), HugeCaverns::BODY_TILE);
        EXPECT_EQ(grain->height(), HugeCaverns::BODY_TILE);
        CellSet rock(6, 3), blocked(6, 3);
        for (int x = 0; x < 6; ++x)
            for (int y = 1; y < 3; ++y) rock.add(x, y);
        Recorder rec;
        HugeCaverns::draw_solid(rec, theme, rock, 6, 3, blocked);
        std::vector<Recorder::Blit> body = rec.from(grain);
        ASSERT_EQ(body.size(), rec.fills.size());
        for (size_t i = 0; i < body.size(); ++i) {
            const Recorder::Blit& b = body[i];
            EXPECT_EQ(b.dst, rec.fills[i]);  // laid exactly over the flat body
            EXPECT_EQ(b.tint, HugeCaverns::set(theme)->tint);
            int cx = static_cast<int>(b.dst.x) / 16, cy = static_cast<int>(b.dst.y) / 16;
            EXPECT_DOUBLE_EQ(b.src.x, (cx * 16) % 64 + (b.dst.x - cx * 16));
            EXPECT_DOUBLE_EQ(b.src.y, (cy * 16) % 64 + (b.dst.y - cy * 16));
            EXPECT_LE(b.src.right(), 64.0);
            EXPECT_LE(b.src.bottom(), 64.0);
        }
        // the top row is open above: its bodies start 2 pixels down, on the tile's row 18
        EXPECT_DOUBLE_EQ(body[0].dst.y, 18.0);
        EXPECT_DOUBLE_EQ(body[0].src.y, 18.0);
    }
}

TEST(HugeCaverns, PlanksAreBrightenedAndUseTheirEnds) {
    Recorder rec;
    HugeCaverns::draw_platform(rec, {0, 32, 48, 4}, "deserto");
    ASSERT_EQ(rec.blits.size(), 3u);
    EXPECT_EQ(rec.blits[0].src, Rect2(80, 128, 16, 6));
    EXPECT_EQ(rec.blits[1].src, Rect2(112, 128, 16, 6));
    EXPECT_EQ(rec.blits[2].src, Rect2(160, 128, 16, 6));
    EXPECT_EQ(rec.blits[0].tint, Color(1.8, 1.65, 1.5));
    Recorder one;
    HugeCaverns::draw_platform(one, {0, 32, 16, 4}, "deserto");
    ASSERT_EQ(one.blits.size(), 1u);
    EXPECT_EQ(one.blits[0].src.x, 112);
}
}
