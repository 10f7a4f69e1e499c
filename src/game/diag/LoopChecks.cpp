// Smoke checks of the main loop itself: steps run at 60 Hz, the pause stops the world.
#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"

namespace {
struct Ticker : Node {
    int steps = 0;
    void physics_process(double) override { ++steps; }
};
}

SMOKE_CHECK("loop.fixed_step_and_pause") {
    auto* t = app.tree().root()->make_child<Ticker>();
    Diagnostics::run_frames(app, 30);
    if (t->steps != 30) {
        why = "30 frames ran " + std::to_string(t->steps) + " steps";
        return false;
    }
    app.tree().set_paused(true);
    Diagnostics::run_frames(app, 10);
    app.tree().set_paused(false);
    bool ok = t->steps == 30;
    if (!ok) why = "the pause did not stop the world";
    t->queue_free();
    Diagnostics::run_frames(app, 1);
    return ok;
}
