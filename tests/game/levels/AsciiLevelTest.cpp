/*
 * Builds small levels from text and checks what comes out: merged collision shapes in a physics
 * world, markers, and a picture that is cut into textures. Layout, hazard and theme must be set
 * before build, which reads them. A cell is 16 pixels wide and high, so cell (x, y) starts at
 * (16x, 16y); pixels of the picture are shifted further by MARGIN. The canvas has no renderer, so
 * drawing is judged by the level's counters and by the pixels of its images.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/physics/Area.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/StaticBody.hpp"
#include "game/core/Layers.hpp"
#include "game/levels/AsciiLevel.hpp"

namespace {
// Ten columns by seven rows, or 160 x 112 pixels: # is rock, = a one-way platform, H a ladder, x a
// hazard, P the spawn point and c a marker. The coordinates in the tests are worked out from this
// text, so moving a character changes them.
const char* ROOM =
    "##########\n"
    "#........#\n"
    "#..c..H..#\n"
    "#.===.H..#\n"
    "#P....H.x#\n"
    "####xx####\n"
    "##########\n";

// The level keeps a pointer to the world, so world is declared first: it is made before the level
// and destroyed after it.
struct Built {
    PhysicsWorld world;
    AsciiLevel level{&world};
    explicit Built(const char* text, const char* hazard = "spikes", const char* theme = "floresta") {
        level.layout = text;
        level.theme_colors.hazard = hazard;
        level.tile_theme = theme;
        level.build();
    }
    // Bodies and areas are asked for separately, so rock is looked up with areas false and hazards
    // or ladders with true. A miss leaves the hit's object null.
    QueryHit at(Vec2 p, uint32_t mask, bool areas) {
        QueryFilter f = areas ? QueryFilter::areas_on(mask) : QueryFilter::bodies_on(mask);
        QueryHit hit;
        world.overlaps_point(p, f, &hit);
        return hit;
    }
};

TEST(AsciiLevel, BuildsCollisionOnTheSharedLayers) {
    Built b(ROOM);
    ASSERT_NE(b.level.solid_body(), nullptr);
    EXPECT_EQ(b.level.solid_body()->layer(), Layers::SOLID);
    EXPECT_EQ(b.level.solid_body()->mask(), 0u);
    EXPECT_EQ(b.level.solid_body()->shape_count(), static_cast<int>(b.level.data().solid_rects.size()));
    // ROOM has 36 rock cells.
    EXPECT_LT(b.level.solid_body()->shape_count(), 12);  // merged, not one per cell

    EXPECT_EQ(b.level.one_way_body()->layer(), Layers::ONE_WAY);
    ASSERT_EQ(b.level.one_way_body()->shape_count(), 1);
    EXPECT_TRUE(b.level.one_way_body()->shape_one_way(0));
    // The three cells from column 2 in row 3 become one shape: x = 2 * 16 = 32, y = 3 * 16 = 48,
    // width 3 * 16 = 48. Only the top 4 pixels of the cells carry the body.
    EXPECT_EQ(b.level.one_way_body()->shape_rect(0), Rect2(32, 48, 48, 4));

    ASSERT_NE(b.level.hazard_area(), nullptr);
    EXPECT_EQ(b.level.hazard_area()->layer(), Layers::HAZARD);
    // The pair in the floor merges into one shape and the single cell in the row above is the
    // other.
    EXPECT_EQ(b.level.hazard_area()->shape_count(), 2);
    ASSERT_NE(b.level.ladder_area(), nullptr);
    // The ladder fills column 6 in rows 2 to 4, pixels 96 to 112 across and 32 to 80 down. Its
    // area is 3 pixels narrower on each side and starts 4 pixels higher, at 28, so its height is
    // 80 - 28 = 52.
    EXPECT_EQ(b.level.ladder_area()->shape_rect(0), Rect2(99, 28, 10, 52));

    // the world answers with the level as owner
    QueryHit rock = b.at({8, 8}, Layers::SOLID, false);
    EXPECT_EQ(rock.owner, &b.level);
    EXPECT_EQ(b.at({24, 24}, Layers::SOLID, false).object, nullptr);
    EXPECT_NE(b.at({72, 92}, Layers::HAZARD, true).object, nullptr);   // lower part of a spike cell
    EXPECT_EQ(b.at({72, 86}, Layers::HAZARD, true).object, nullptr);   // its top 9 pixels are free
    EXPECT_NE(b.at({104, 40}, Layers::LADDER, true).object, nullptr);

    // P stands in cell (1, 4): x is the middle of the cell, 16 + 8, and y lies 7 pixels above its
    // lower edge at 80.
    EXPECT_EQ(b.level.spawn_point(), Vec2(24, 73));
    EXPECT_EQ(b.level.size_px(), Vec2(160, 112));
    ASSERT_EQ(b.level.markers().size(), 1u);
    EXPECT_EQ(b.level.markers()[0].character, 'c');
}

TEST(AsciiLevel, LevelWithoutLaddersOrHazardsMakesNoAreasButBothBodies) {
    Built b("####\n#P.#\n####");
    EXPECT_EQ(b.level.ladder_area(), nullptr);
    EXPECT_EQ(b.level.hazard_area(), nullptr);
    ASSERT_NE(b.level.one_way_body(), nullptr);
    EXPECT_EQ(b.level.one_way_body()->shape_count(), 0);
    // The solid body and the one-way body are made even when they have no shapes, so the one-way
    // body can be used without a null check. The two areas can be null.
    EXPECT_EQ(b.world.object_count(), 2);
}

TEST(AsciiLevel, EnteringTheTreeBuildsItOnce) {
    PhysicsWorld world;
    Node root;
    auto* level = root.make_child<AsciiLevel>(&world);
    level->layout = "#P#";
    EXPECT_FALSE(level->built());
    level->build();
    // The second call must add nothing; building again would put two more bodies into the world.
    level->build();
    EXPECT_EQ(world.object_count(), 2);
}

struct RedrawCase {
    const char* hazard;
    const char* text;
    bool animated;
};

class LevelRedraw : public ::testing::TestWithParam<RedrawCase> {};

// The picture is painted once for the five frames, and only a liquid adds a live draw to each of
// them. A still level does not even advance its clock. The last row sets lava but has no hazard
// cell, so the hazard kind alone must not make a level animated.
TEST_P(LevelRedraw, RedrawsOnlyRipplingLiquids) {
    const RedrawCase& c = GetParam();
    Built b(c.text, c.hazard);
    Canvas canvas;  // no renderer: draws are counted, not shown
    for (int i = 0; i < 5; ++i) {
        b.level.process(1.0 / 60.0);
        b.level.draw(canvas);
    }
    EXPECT_EQ(b.level.animated(), c.animated);
    EXPECT_EQ(b.level.picture_paints(), 1);
    EXPECT_EQ(b.level.live_draws(), c.animated ? 5 : 0);
    EXPECT_EQ(b.level.clock() > 0.0, c.animated);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelRedraw,
                         ::testing::Values(RedrawCase{"spikes", ROOM, false}, RedrawCase{"toxic", ROOM, true},
                                           RedrawCase{"lava", ROOM, true},
                                           RedrawCase{"lava", "####\n#P.#\n####", false}));

// Every pixel inside the rock is painted, in every theme: the pieces sit where the sheets have them.
class LevelPicture : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelPicture, RockIsSeamlessInsideAndLiquidsAreLeftForTheFrame) {
    Built b(ROOM, "toxic", GetParam());
    const Image& img = b.level.picture();
    const int M = AsciiLevel::MARGIN;
    ASSERT_EQ(img.width(), 160 + 2 * M);
    const CellSet& solid = b.level.data().solid_cells;
    // Counted and checked once at the end, so a bad theme gives one failure and not one for each
    // pixel.
    int holes = 0;
    for (int y = 0; y < solid.height(); ++y)
        for (int x = 0; x < solid.width(); ++x) {
            if (!solid.has(x, y)) continue;
            // the edges of a cell may be rounded or inset; its middle never is clear
            for (int py = 3; py < 13; ++py)
                for (int px = 3; px < 13; ++px)
                    if (img.get_pixel(M + x * 16 + px, M + y * 16 + py).a < 255) ++holes;
        }
    EXPECT_EQ(holes, 0);
    // The air in the room's middle stays clear, and so do the toxic pools until drawn live.
    EXPECT_EQ(img.get_pixel(M + 72, M + 24).a, 0);
    // This pixel is in the hazard cell of column 8, row 4. draw adds the liquid each frame, so the
    // stored picture must leave its place empty.
    EXPECT_EQ(img.get_pixel(M + 136, M + 78).a, 0);
    // Ladders are drawn in every theme.
    EXPECT_GT(img.get_pixel(M + 96 + 3, M + 40).a, 0);
}

INSTANTIATE_TEST_SUITE_P(Themes, LevelPicture,
                         ::testing::Values("floresta", "bueiro", "caverna", "cripta", "castelo", "deserto", "salao"));
}

namespace {
TEST(AsciiLevel, LargePictureIsCutIntoTexturesOnceAndThePictureIsLetGo) {
    std::string text;
    for (int y = 0; y < 40; ++y) text += std::string(40, y == 39 ? '#' : '.') + "\n";
    Built b(text.c_str());
    Canvas canvas;
    b.level.draw(canvas);
    b.level.draw(canvas);
    // 40 cells of 16 pixels are 640, and the margins on both sides bring that to 672. Adding CHUNK
    // - 1 before dividing rounds up, so a partly filled square at the edge is counted.
    const int per_side = (672 + AsciiLevel::CHUNK - 1) / AsciiLevel::CHUNK;  // 672 x 672 pixels
    EXPECT_EQ(b.level.chunk_count(), per_side * per_side);
    EXPECT_EQ(b.level.picture_paints(), 1);
    // Without this the next draw would reuse the textures; the request makes it compose the
    // picture a second time.
    b.level.queue_redraw();
    b.level.draw(canvas);
    EXPECT_EQ(b.level.picture_paints(), 2);
}
}

namespace {
// Square by square over the first frames, the picture comes out exactly as composed whole.
TEST(AsciiLevel, PictureComposedSquareBySquareMatchesTheWholeOne) {
    std::string text;
    for (int y = 0; y < 40; ++y) {
        std::string row(40, '.');
        // Mixes a floor, a left wall, ledges six cells wide with gaps of five in each seventh row,
        // and scattered cells. That gives many different edges and corners, so pieces chosen
        // wrongly at the border of a square would show.
        for (int x = 0; x < 40; ++x)
            if (y == 39 || x == 0 || (y % 7 == 3 && x % 11 < 6) || (x * 13 + y * 7) % 17 == 0) row[static_cast<size_t>(x)] = '#';
        if (y == 20) row[20] = 'P';
        text += row + "\n";
    }
    for (const char* theme : {"floresta", "cripta", "bueiro"}) {
    SCOPED_TRACE(theme);
    Built squares(text.c_str(), "spikes", theme), whole(text.c_str(), "spikes", theme);
    // squares is processed but not drawn, so its textures must come from work spread over these
    // steps. whole composes its picture in one go when picture() is called.
    for (int frame = 0; frame < 100; ++frame) squares.level.process(1.0 / 60.0);
    const Image& all = whole.level.picture();
    ASSERT_GT(squares.level.chunk_count(), 1);
    EXPECT_EQ(squares.level.picture_paints(), 1);
    int differ = 0;
    for (int i = 0; i < squares.level.chunk_count(); ++i) {
        const Texture* t = squares.level.chunk(i);
        // A null here means that the square was not finished within the 100 frames; the test stops
        // because t is used next.
        ASSERT_NE(t, nullptr) << "square " << i;
        Rect2 a = squares.level.chunk_area(i);
        const Image& part = t->image();
        // The area is in level pixels, where the margin lies at negative positions. Adding MARGIN
        // turns that into a place in the whole picture, so an area starting at x = -MARGIN begins
        // at column 0.
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                if (part.get_pixel(x, y) != all.get_pixel(x + static_cast<int>(a.x) + AsciiLevel::MARGIN,
                                                          y + static_cast<int>(a.y) + AsciiLevel::MARGIN))
                    ++differ;
    }
    EXPECT_EQ(differ, 0);
    }
}
}
