#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Rng.hpp"
#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/RenderTarget.hpp"
#include "engine/gfx/Textures.hpp"
#include "game/core/Glow.hpp"

// The soft lights of lava, flames and the level-up pillar on the software renderer, the
// slowest the game draws with. Budget: 40 lights under 0.3 ms at 960 x 540.
namespace {
struct Software {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Canvas canvas{renderer};
    RenderTarget world{480, 270};
    ~Software() {
        Canvas::release_renderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

struct Light {
    Vec2 at;
    Color tint;
};

std::vector<Light> lights(int n, double w, double h) {
    Rng rng(11);
    std::vector<Light> out;
    const Color tints[3] = {Glow::LAVA, Glow::FIRE, Glow::HOLY};
    for (int i = 0; i < n; ++i) out.push_back({{rng.randf() * w, rng.randf() * h}, tints[rng.below(3)]});
    return out;
}
}  // namespace

// 40 lights straight onto the 960 x 540 picture: radius 28 is a lava light as the window
// shows it at twice the game's size, 14 as the world picture holds it.
static void BM_LightsAt960x540(benchmark::State& state) {
    Software sw;
    std::vector<Light> list = lights(static_cast<int>(state.range(0)), 960, 540);
    const double radius = static_cast<double>(state.range(1));
    sw.canvas.clear(Color(0.1, 0.08, 0.1));
    for (auto _ : state) {
        for (const Light& l : list) Glow::draw(sw.canvas, l.at, radius, l.tint);
        SDL_RenderFlush(sw.renderer);
    }
    // How much of the picture the lights brightened, so a light that draws nothing shows.
    sw.canvas.clear(Color(0.1, 0.08, 0.1));
    for (const Light& l : list) Glow::draw(sw.canvas, l.at, radius, l.tint);
    Image after = sw.canvas.read_pixels();
    int lit = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) lit += after.get_pixel(x, y).r > 40;
    state.counters["lit_px"] = lit;
    Textures::clear();
}
BENCHMARK(BM_LightsAt960x540)->Args({40, 28})->Args({40, 14})->Unit(benchmark::kMicrosecond);

// The same 40 lights as the game draws them for a 960 x 540 window: into the 480 x 270 world
// picture, in game pixels: lava lights have a radius of 14, fireballs 12, a level-up 24.
static void BM_LightsInTheWorldPicture(benchmark::State& state) {
    Software sw;
    std::vector<Light> list = lights(static_cast<int>(state.range(0)), 480, 270);
    const double radius = static_cast<double>(state.range(1));
    for (auto _ : state) {
        sw.canvas.push_target(&sw.world);
        for (const Light& l : list) Glow::draw(sw.canvas, l.at, radius, l.tint);
        sw.canvas.pop_target();
        SDL_RenderFlush(sw.renderer);
    }
    Textures::clear();
}
BENCHMARK(BM_LightsInTheWorldPicture)->Args({40, 14})->Args({40, 12})->Args({40, 24})->Unit(benchmark::kMicrosecond);
