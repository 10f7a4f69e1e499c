#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/gfx/Texture.hpp"
#include "game/art/CaveTiles.hpp"
#include "game/art/HugeCaverns.hpp"

namespace {
int painted(const Image& img, int x, int y, int w, int h) {
    int n = 0;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) n += img.get_pixel(xx, yy).a > 0 ? 1 : 0;
    return n;
}

class CaveSheet : public ::testing::TestWithParam<const char*> {};

// Every piece the neighbour rules can choose is painted where the set says it is.
TEST_P(CaveSheet, HasEveryPieceItsSetNames) {
    const std::string theme = GetParam();
    const CaveTiles::Set* s = CaveTiles::set(theme);
    ASSERT_NE(s, nullptr);
    const Texture* tex = CaveTiles::texture(theme);
    ASSERT_NE(tex, nullptr) << "the sheet of " << theme << " is missing";
    const Image& img = tex->image();
    for (const auto* list : {&s->fill, &s->left, &s->right})
        for (const CaveTiles::Piece& p : *list) EXPECT_EQ(painted(img, p.x, p.y, 16, 16), 256) << p.x << "," << p.y;
    for (const auto* list : {&s->top, &s->top_end, &s->top_left, &s->top_right})
        for (const CaveTiles::Piece& p : *list) {
            int ov = std::min(p.extra, CaveTiles::TOP_OV);
            // the top row of the cut cell is the surface line: painted across the whole piece
            EXPECT_EQ(painted(img, p.x, p.y - p.extra + ov, p.w, 1), p.w) << p.x << "," << p.y;
        }
    for (const CaveTiles::Piece& p : s->bottom) EXPECT_EQ(painted(img, p.x, p.y + 15, p.w, 1), p.w) << p.x << "," << p.y;
    Rect2 plank = s->plank.w > 0 ? s->plank : CaveTiles::PLANK;
    EXPECT_GE(img.width(), static_cast<int>(plank.right()));
    for (int x : CaveTiles::plank_sources(plank, 12)) EXPECT_GT(painted(img, x, static_cast<int>(plank.y), 16, 6), 60) << x;
}

INSTANTIATE_TEST_SUITE_P(Sets, CaveSheet, ::testing::Values("floresta", "bueiro", "caverna"));

TEST(CavernSheet, HasFramesHolesPlanksAndDecorations) {
    const Texture* tex = HugeCaverns::texture();
    ASSERT_NE(tex, nullptr);
    const Image& img = tex->image();
    EXPECT_GE(img.width(), 464);
    EXPECT_GE(img.height(), 224);
    for (const char* theme : {"cripta", "castelo", "deserto"}) {
        const HugeCaverns::Set* s = HugeCaverns::set(theme);
        ASSERT_NE(s, nullptr);
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                int x = (s->frame.first + i) * 16, y = (s->frame.second + j) * 16;
                bool edge = i == 0 || i == 3 || j == 0 || j == 3;
                // edge tiles carry a face, middle tiles leave the body to show through
                if (edge) {
                    EXPECT_GT(painted(img, x, y, 16, 16), 40) << theme << " " << i << "," << j;
                }
            }
        for (int q = 0; q < 4; ++q) {
            int i = q % 2 ? 0 : 2, j = q / 2 ? 0 : 2;  // the inner corner quarter of each diagonal tile
            int x = (s->hole.first + i) * 16 + (i == 0 ? 8 : 0), y = (s->hole.second + j) * 16 + (j == 0 ? 8 : 0);
            EXPECT_GT(painted(img, x, y, 8, 8), 8) << theme << " hole quarter " << q;
        }
        for (const auto* list : {&s->ceiling, &s->floor})
            for (const auto& t : *list) EXPECT_GT(painted(img, t.first * 16, t.second * 16, 16, 16), 6) << theme;
    }
    for (int col : {5, 7, 10}) EXPECT_GT(painted(img, col * 16, 8 * 16, 16, HugeCaverns::PLANK_H), 80) << col;
}
}

// The tile laid over a big cavern's body repeats every four cells: it must be opaque (the
// flat body under it never shows) and join itself without a seam, so the step across its
// edge is no harsher than the harshest step between two neighbouring columns (or rows)
// inside it, such as the joints between two blocks.
TEST(CavernSheet, BodyTilesAreOpaqueAndWrapWithoutASeam) {
    for (const char* theme : {"cripta", "castelo", "deserto"}) {
        SCOPED_TRACE(theme);
        const Texture* tex = HugeCaverns::body_texture(theme);
        ASSERT_NE(tex, nullptr);
        const Image& img = tex->image();
        const int n = HugeCaverns::BODY_TILE;
        ASSERT_EQ(img.width(), n);
        ASSERT_EQ(img.height(), n);
        EXPECT_EQ(painted(img, 0, 0, n, n), n * n);
        auto step = [&](int x0, int y0, int x1, int y1) {
            Rgba a = img.get_pixel(x0, y0), b = img.get_pixel(x1, y1);
            return (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) / 3.0;
        };
        // the mean step between column k and the next one (the last one wraps to the first)
        auto columns = [&](int k) {
            double sum = 0;
            for (int i = 0; i < n; ++i) sum += step(k, i, (k + 1) % n, i);
            return sum / n;
        };
        auto rows = [&](int k) {
            double sum = 0;
            for (int i = 0; i < n; ++i) sum += step(i, k, i, (k + 1) % n);
            return sum / n;
        };
        double worst_x = 0, worst_y = 0;
        for (int k = 0; k + 1 < n; ++k) worst_x = std::max(worst_x, columns(k)), worst_y = std::max(worst_y, rows(k));
        EXPECT_LE(columns(n - 1), worst_x + 1) << "a seam down the tile's side";
        EXPECT_LE(rows(n - 1), worst_y + 1) << "a seam across the tile's top";
    }
}
