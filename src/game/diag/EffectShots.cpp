// Screenshot scene of the effects: every pack sheet in a few element colours, frozen mid-play,
// and the drawn effects and the blood orb below them, to judge them by eye.
#include <memory>
#include <string>

#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Textures.hpp"
#include "game/core/AnimFx.hpp"
#include "game/core/Fx.hpp"
#include "game/core/VampireOrb.hpp"

namespace {
// Sets the effect's age to a share of its life, so 0.5 shows it halfway through. A null effect is
// passed back untouched, so spawn calls can be wrapped directly.
Fx* freeze(Fx* fx, double share) {
    if (fx) fx->age = fx->life * share;
    return fx;
}
}

SHOT_SCENE("effects") {
    WorldView* view = WorldView::install(app);
    Node* root = app.tree().root();
    for (auto& child : root->children())
        if (child->name() == "effects_shot") child->queue_free();
    // queue_free only marks the old level, so the removal is carried out here, before a new one of
    // the same name is added.
    app.tree().flush_deferred();

    Node* level = root->make_child<Node>("effects_shot");
    // Nothing moves on: every effect stays on the frame it was given.
    level->set_pause_mode(PauseMode::DISABLED);
    view->set_clear_color(Color(0.16, 0.17, 0.22));
    view->follow(nullptr);
    Camera2D& cam = view->camera();
    cam.zoom = 1.0;
    // The centre of the 480 by 270 canvas, so at zoom 1 the positions below read as canvas
    // coordinates.
    cam.target = {240, 135};
    cam.snap_now();

    const char* elements[] = {"fire", "lightning", "holy", ""};
    for (size_t p = 0; p < AnimFx::PACK_IDS.size(); ++p) {
        const std::string& id = AnimFx::PACK_IDS[p];
        const Texture* sheet = Textures::get(AnimFx::pack_path(id));
        int frames = sheet ? sheet->width() / AnimFx::PACK_FRAME : 1;
        for (int e = 0; e < 4; ++e) {
            // Each pack sheet gets a column and each element a row, the last row having an empty
            // element.
            AnimFx* fx = AnimFx::spawn_pack(level, {28.0 + 53.0 * p, 26.0 + 50.0 * e}, id, elements[e], 0.7);
            if (!fx) continue;
            // Lower rows show later frames: a sheet of 12 gives 2, 4, 6 and 8. The share never
            // passes 4/6, so the index stays inside the sheet, and a single frame gives 0.
            int shown = frames * (1 + e) / 6;
            fx->first = fx->last = shown;
            // With first and last on the same frame, a step of no time settles the effect there
            // without ageing it.
            fx->process(0.0);
        }
    }
    double y = 236;
    freeze(Fx::spawn_text(level, {30, y - 4}, "+12", Color(1.0, 0.85, 0.3)), 0.2);
    freeze(Fx::spawn_puff(level, {80, y}), 0.4);
    freeze(Fx::spawn_shock(level, {140, y + 8}, 24), 0.5);
    freeze(Fx::spawn_sparks(level, {200, y}, Color(1.0, 0.95, 0.6)), 0.3);
    freeze(Fx::spawn_smite(level, {260, y + 20}, 1), 0.35);
    freeze(Fx::spawn_smite(level, {340, y + 20}, -1), 0.35);
    Node* hero = level->make_child<Node>("hero");
    hero->position = {460, y};
    VampireOrb* orb = VampireOrb::spawn(level, {400, y + 10}, hero, 3);
    // The orb does not fly here, so its trail is laid by hand, from (397, 248) next to it back to
    // (385, 256).
    for (int i = 0; i < 5; ++i) orb->trail.push_back({400.0 - 3.0 * (i + 1), y + 10 + 2.0 * (i + 1)});
    Diagnostics::run_frames(app, 2);
}
