#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Textures.hpp"

// A software renderer on a small surface, and the pixels it drew.
class GfxTest : public ::testing::Test {
protected:
    void SetUp() override { make(64, 64); }
    void TearDown() override {
        Textures::clear();
        drop();
    }
    void drop() {
        Canvas::release_renderer(renderer);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }
    // A new surface and renderer in place of the ones there were.
    void make(int w, int h) {
        drop();
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        canvas.set_renderer(renderer);
        canvas.clear(Color::black());
    }
    Image pixels() { return canvas.read_pixels(); }
    static bool lit(const Image& img, int x, int y) {
        Rgba p = img.get_pixel(x, y);
        return p.r > 0 || p.g > 0 || p.b > 0;
    }
    // A picture with one colour per column (red rising), for checking order and flips.
    static Image columns(int w, int h) {
        Image img(w, h);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) img.set_pixel(x, y, {static_cast<uint8_t>(40 * (x + 1)), 0, static_cast<uint8_t>(10 * y), 255});
        return img;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Canvas canvas;
};
