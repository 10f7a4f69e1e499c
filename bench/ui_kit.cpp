#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/gfx/Canvas.hpp"
#include "engine/io/Paths.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/services/GameState.hpp"
#include "game/services/Services.hpp"
#include "game/ui/ScreenTransition.hpp"
#include "game/ui/TouchControls.hpp"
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

// The touch layer drawn over a 960 x 540 window: the stick under a thumb, a finger on a button,
// every icon and label, the special's recharge arc.
static void BM_TouchControlsDraw(benchmark::State& state) {
    char dir[] = "/tmp/bm_bench_touch_XXXXXX";
    if (!mkdtemp(dir)) return;
    Paths::set_data_dir(dir);
    {
        Services& s = Services::start({{}, true, false});
        s.game().new_run("Banco", "knight");
        SoftwareWindow w;
        TouchControls touch(s.input(), s.game(), s.meta());
        touch.set_size({480, 270});
        touch.touch(TouchEvent::DOWN, 1, touch.stick_rest());
        touch.touch(TouchEvent::MOVE, 1, touch.stick_rest() + Vec2(18, -4));
        touch.touch(TouchEvent::DOWN, 2, touch.button_centre(TouchControls::BUTTONS[0]));
        touch.process(1.0 / 60);
        for (auto _ : state) {
            touch.process(1.0 / 60);
            touch.draw(w.canvas);
            benchmark::DoNotOptimize(w.canvas.draw_calls());
        }
        touch.reset();
        Services::stop();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TouchControlsDraw)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
