// Smoke checks of the level builder inside the running game: a level joins the tree, builds
// its collision, draws, and its liquids ripple with the frame clock.
#include <memory>

#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/core/Layers.hpp"
#include "game/levels/AsciiLevel.hpp"

SMOKE_CHECK("levels.build_draw_and_ripple") {
    WorldView::install(app);
    // Declared before the level, which keeps a pointer to it, and must outlive it.
    PhysicsWorld world;
    auto owned = std::make_unique<AsciiLevel>(&world);
    // Layout and theme are set before add_child, because joining the tree is what builds the
    // level.
    owned->layout =
        "##########\n"
        "#........#\n"
        "#.P..===.#\n"
        "#####xx###\n"
        "##########\n";
    owned->tile_theme = "bueiro";
    owned->theme_colors.hazard = "toxic";
    AsciiLevel* level = app.tree().root()->add_child(std::move(owned));
    bool ok = true;
    if (!level->built() || !level->solid_body() || !level->hazard_area()) {
        why = "the level did not build its collision on joining the tree";
        ok = false;
    } else if (world.overlaps_point(level->spawn_point(), QueryFilter::bodies_on(Layers::SOLID))) {
        why = "the hero would start inside rock";
        ok = false;
    } else if (!world.overlaps_point({24, 56}, QueryFilter::bodies_on(Layers::SOLID))) {
        // With 16 pixel tiles the point is the middle of column 1, row 3: 1 * 16 + 8 = 24 and 3 *
        // 16 + 8 = 56, a rock cell under the open row.
        why = "the floor is not solid";
        ok = false;
    } else {
        // Twelve frames at 60 Hz are 0.2 seconds, comfortably past the 0.1 asked of the clock, and
        // leave two frames to spare over the ten draws.
        Diagnostics::run_frames(app, 12);
        if (level->live_draws() < 10 || level->clock() <= 0.1 || level->picture_paints() != 1) {
            why = "liquids were not redrawn every frame over a picture composed once";
            ok = false;
        }
    }
    // The frame after queue_free lets the level go while the local physics world still exists.
    level->queue_free();
    Diagnostics::run_frames(app, 1);
    return ok;
}
