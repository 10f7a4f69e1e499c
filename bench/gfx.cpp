#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Rng.hpp"
#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/RenderTarget.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Textures.hpp"

namespace {
struct Sprite {
    const Texture* tex;
    Vec2 pos;
    bool flip;
    Color tint;
};

// A software renderer drawing into the 480 x 270 world picture, as headless screenshots do.
struct SoftwareWorld {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Canvas canvas{renderer};
    RenderTarget world{480, 270};
    ~SoftwareWorld() {
        Canvas::release_renderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

std::vector<const Texture*> sprite_sheet() {
    std::vector<const Texture*> out;
    for (int k = 0; k < 4; ++k) {
        Image img(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if ((x - 8) * (x - 8) + (y - 8) * (y - 8) < 50 + k * 4)
                    img.set_pixel(x, y, {static_cast<uint8_t>(60 * k), static_cast<uint8_t>(200 - x * 8), 120, 255});
        out.push_back(Textures::from_image("bench/sprite" + std::to_string(k), img));
    }
    return out;
}
}

// A busy frame: 2,000 sprites (a quarter mirrored, some tinted) and 500 translucent rectangles
// into the world picture, then the picture scaled to the 960 x 540 window.
// Budget: under 8 ms per frame on the software renderer.
static void BM_SoftwareFrame(benchmark::State& state) {
    SoftwareWorld w;
    auto sheet = sprite_sheet();
    Rng rng(7);
    std::vector<Sprite> sprites;
    for (int i = 0; i < state.range(0); ++i)
        sprites.push_back({sheet[rng.below(4)], {rng.randf() * 470 - 5, rng.randf() * 260 - 5}, rng.below(4) == 0,
                           rng.below(3) == 0 ? Color(1, 0.6, 0.6) : Color::white()});
    std::vector<Rect2> rects;
    for (int i = 0; i < state.range(1); ++i) rects.push_back({rng.randf() * 470, rng.randf() * 260, 8, 6});
    for (auto _ : state) {
        w.canvas.push_target(&w.world);
        w.canvas.clear(Color(0.1, 0.1, 0.15));
        for (const Sprite& s : sprites) {
            DrawOptions o;
            o.flip_x = s.flip;
            o.tint = s.tint;
            w.canvas.draw_texture(s.tex, s.pos, o);
        }
        for (const Rect2& r : rects) w.canvas.fill_rect(r, Color(0.9, 0.4, 0.2, 0.6));
        w.canvas.pop_target();
        w.canvas.draw_target(&w.world, {0, 0, 960, 540});
        SDL_RenderFlush(w.renderer);
    }
    Textures::clear();
}
BENCHMARK(BM_SoftwareFrame)->Args({2000, 500})->Unit(benchmark::kMillisecond);

// Text: a screen of outlined interface text at window resolution.
static void BM_SoftwareText(benchmark::State& state) {
    SoftwareWorld w;
    TextStyle st;
    st.size = 8;
    st.outline = 2;
    w.canvas.scale(2.0);
    for (auto _ : state) {
        for (int line = 0; line < 20; ++line)
            w.canvas.draw_text({4, 12.0 + line * 12}, "Poção de vida: recupera 30% da vida máxima.", st);
        SDL_RenderFlush(w.renderer);
    }
}
BENCHMARK(BM_SoftwareText)->Unit(benchmark::kMillisecond);

// The same text at glyph multiple 1, where each glyph is a plain unscaled copy.
static void BM_SoftwareTextUnscaled(benchmark::State& state) {
    SoftwareWorld w;
    TextStyle st;
    st.size = 10;
    st.outline = 2;
    for (auto _ : state) {
        for (int line = 0; line < 20; ++line)
            w.canvas.draw_text({4, 12.0 + line * 12}, "Poção de vida: recupera 30% da vida máxima.", st);
        SDL_RenderFlush(w.renderer);
    }
}
BENCHMARK(BM_SoftwareTextUnscaled)->Unit(benchmark::kMillisecond);
