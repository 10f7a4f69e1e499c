#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/gfx/Canvas.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/ui/ScreenTransition.hpp"
#include "game/ui/UiKit.hpp"
#include "game/ui/VhsOverlay.hpp"
#include "ui/kit/UiManager.hpp"
#include "ui/kit/UiText.hpp"

namespace {
// A software renderer on a 960 x 540 window picture, drawing the interface layers at scale 2.
struct SoftwareWindow {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Canvas canvas{renderer};
    SoftwareWindow() { canvas.set_base_transform(Transform2D::scaling({2, 2})); }
    ~SoftwareWindow() {
        Canvas::release_renderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};
}  // namespace

// The wipe half open: every cell partly covered.
static void BM_ScreenTransitionDraw(benchmark::State& state) {
    SoftwareWindow w;
    ScreenTransition wipe(true);
    wipe.set_shape(static_cast<ScreenTransition::Shape>(state.range(0)));
    wipe.set_factor(0.5);
    for (auto _ : state) {
        wipe.draw(w.canvas);
        benchmark::DoNotOptimize(w.canvas.draw_calls());
    }
}
BENCHMARK(BM_ScreenTransitionDraw)->Arg(ScreenTransition::CIRCLE)->Arg(ScreenTransition::DOWN)->Unit(benchmark::kMicrosecond);

// The tape look over the whole window (without a world view, so no colour fringe pass).
static void BM_VhsOverlayDraw(benchmark::State& state) {
    SoftwareWindow w;
    VhsOverlay vhs(true, false);
    for (auto _ : state) {
        vhs.process(1.0 / 60);
        vhs.draw(w.canvas);
        benchmark::DoNotOptimize(w.canvas.draw_calls());
    }
}
BENCHMARK(BM_VhsOverlayDraw)->Unit(benchmark::kMicrosecond);

// One frame of a menu of a title, thirty buttons and their focus: layout and input routing.
static void BM_MenuFeed(benchmark::State& state) {
    UiText::set_pixel_scale(2);
    SceneTree tree;
    auto* screen = tree.root()->make_child<Control>("menu");
    VBox* list = UiKit::screen(screen, 240);
    list->add_child(UiKit::label("Opções", 13));
    for (int i = 0; i < 30; ++i) list->add_child(UiKit::button("Botão de menu"));
    UiManager& ui = UiManager::of(&tree);
    UiInput down;
    down.down = true;
    ui.feed({});
    UiKit::first_focusable(screen)->grab_focus();
    int i = 0;
    for (auto _ : state) {
        ui.feed(++i % 10 == 0 ? down : UiInput{});
        benchmark::DoNotOptimize(ui.focus_owner());
    }
}
BENCHMARK(BM_MenuFeed)->Unit(benchmark::kMicrosecond);

// A full screen drawn: the dim, the panel and thirty buttons.
static void BM_MenuDraw(benchmark::State& state) {
    UiText::set_pixel_scale(2);
    SoftwareWindow w;
    SceneTree tree;
    auto* screen = tree.root()->make_child<Control>("menu");
    VBox* list = UiKit::screen(screen, 240);
    for (int i = 0; i < 12; ++i) list->add_child(UiKit::button("Botão de menu"));
    UiManager::of(&tree).layout();
    for (auto _ : state) {
        screen->draw(w.canvas);
        benchmark::DoNotOptimize(w.canvas.draw_calls());
    }
}
BENCHMARK(BM_MenuDraw)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
