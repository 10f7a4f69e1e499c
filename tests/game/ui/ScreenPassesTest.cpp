#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Textures.hpp"
#include "game/ui/ScreenTransition.hpp"
#include "game/ui/VhsOverlay.hpp"

// The wipe and the tape look over a whole window: on the software renderer they work in the
// window's pixels directly, elsewhere through filled spans and pictures; both must look alike.
namespace {
struct Window {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Canvas canvas;
    Window(int w, int h, bool in_place) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        canvas.set_renderer(renderer);
        if (in_place) canvas.set_output_surface(surface);
    }
    ~Window() {
        Canvas::release_renderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // A picture with detail everywhere, so any change shows.
    void paint_scene() {
        for (int y = 0; y < canvas.output_height(); y += 6)
            for (int x = 0; x < canvas.output_width(); x += 10)
                canvas.fill_rect({double(x), double(y), 10, 6}, Color((x % 50) / 50.0, (y % 30) / 30.0, 0.6));
    }
    Image pixels() { return canvas.read_pixels(); }
};

int brightness(Rgba p) { return p.r + p.g + p.b; }
}  // namespace

class WipePaths : public ::testing::TestWithParam<ScreenTransition::Shape> {};

TEST_P(WipePaths, InPlaceSpansMatchFilledSpansAndCoverTheShutCells) {
    // 960 x 540: two output pixels per canvas pixel, as in a real window.
    Window direct(960, 540, true), spans(960, 540, false);
    for (Window* w : {&direct, &spans}) {
        w->paint_scene();
        ScreenTransition wipe(true);
        wipe.set_shape(GetParam());
        wipe.set_factor(0.55);
        w->canvas.set_transform(Transform2D::scaling({2, 2}));
        wipe.draw(w->canvas);
    }
    Image a = direct.pixels(), b = spans.pixels();
    int differ = 0;
    for (int y = 0; y < 540; ++y)
        for (int x = 0; x < 960; ++x)
            if (std::abs(brightness(a.get_pixel(x, y)) - brightness(b.get_pixel(x, y))) > 6) ++differ;
    EXPECT_EQ(differ, 0);
    // Where a cell is shut its centre is the cover colour; where open, the scene shows.
    Rgba dark{Color::to_byte(ScreenTransition::COLOR_DARK.r), Color::to_byte(ScreenTransition::COLOR_DARK.g),
              Color::to_byte(ScreenTransition::COLOR_DARK.b), 255};
    const double d = 480.0 / ScreenTransition::TILES_ACROSS;
    int shut = 0, open = 0;
    for (int r = 0; r * d <= 270; ++r)
        for (int c = 0; c * d <= 480; ++c) {
            Vec2 centre{c * d, r * d};
            double cover = ScreenTransition::cell_cover(GetParam(), 0.55, centre, 480, 270);
            int px = std::min(959, static_cast<int>(centre.x * 2)), py = std::min(539, static_cast<int>(centre.y * 2));
            if (cover >= 1) {
                EXPECT_EQ(a.get_pixel(px, py), dark) << c << "," << r;
                ++shut;
            } else if (cover <= 0) {
                EXPECT_NE(a.get_pixel(px, py), dark) << c << "," << r;
                ++open;
            }
        }
    EXPECT_GT(shut, 0);
    EXPECT_GT(open, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WipePaths,
                         ::testing::Values(ScreenTransition::CIRCLE, ScreenTransition::DIAGONAL, ScreenTransition::DOWN));

TEST(TapeLook, InPlaceDarkensEveryOtherRowAndTheBorderLikeThePictures) {
    Window direct(480, 270, true), pictures(480, 270, false);
    Image out[2];
    int i = 0;
    for (Window* w : {&direct, &pictures}) {
        w->canvas.clear(Color(0.5, 0.5, 0.5));
        VhsOverlay vhs(true, false);
        vhs.draw(w->canvas);
        out[i++] = w->pixels();
    }
    const Image& a = out[0];
    // The middle: odd rows darker than even ones, which keep the picture (but for a speck).
    int lighter = 0, kept = 0;
    for (int x = 200; x < 280; ++x) {
        if (brightness(a.get_pixel(x, 134)) > brightness(a.get_pixel(x, 135))) ++lighter;
        if (brightness(a.get_pixel(x, 134)) == brightness(Rgba{128, 128, 128, 255})) ++kept;
    }
    EXPECT_GT(lighter, 70);
    EXPECT_GT(kept, 50);
    EXPECT_LT(brightness(a.get_pixel(1, 1)), brightness(a.get_pixel(240, 134)) - 60) << "the corner is dark";
    // Both ways give the same look, row for row, apart from the moving noise.
    for (int y : {0, 1, 40, 135, 268, 269}) {
        long sa = 0, sb = 0;
        for (int x = 0; x < 480; ++x) sa += brightness(a.get_pixel(x, y)), sb += brightness(out[1].get_pixel(x, y));
        EXPECT_NEAR(static_cast<double>(sa) / 480, static_cast<double>(sb) / 480, 6.0) << "row " << y;
    }
    EXPECT_EQ(a.get_pixel(240, 134).a, 255) << "the window stays opaque";
}
