// Screenshot scenes of the touch controls over a dungeon, at a phone's landscape screen and at
// a desktop window: a thumb pushing the stick forward and a finger on the attack button; the
// desktop one with a seasoned hero whose special recharges.
#include "engine/app/App.hpp"
#include "game/actors/Player.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/diag/Fingers.hpp"
#include "game/game/Dungeon.hpp"
#include "game/main/Main.hpp"
#include "game/services/GameState.hpp"
#include "game/services/Services.hpp"
#include "game/ui/TouchControls.hpp"

namespace {
void touch_scene(App& app, int width, int height, int level) {
    app.resize_headless(width, height);
    Main& m = *Main::current();
    m.set_touch_controls(true);
    m.new_hero("Shot", "knight");
    if (level > 1) {
        Services::get()->game().set_level(level);
        m.start_dungeon();
    }
    Diagnostics::run_frames(app, 30);
    if (level > 1 && m.dungeon() && m.dungeon()->player) {
        m.dungeon()->player->special_cd_max = 6.0;
        m.dungeon()->player->special_cd = 2.5;
    }
    TouchControls* touch = m.touch();
    if (!touch) return;
    Vec2 rest = touch->stick_rest();
    Fingers::send(app, TouchEvent::DOWN, 1, rest + Vec2(-4, 2));
    Diagnostics::run_frames(app, 1);
    Fingers::send(app, TouchEvent::MOVE, 1, rest + Vec2(20, -3) * touch->k());
    Diagnostics::run_frames(app, 24);
    for (const TouchControls::Button& b : TouchControls::BUTTONS)
        if (b.action == "attack_light") Fingers::send(app, TouchEvent::DOWN, 2, touch->button_centre(b) + Vec2(3, 2));
    Diagnostics::run_frames(app, 5);
}
}  // namespace

SHOT_SCENE("touch_phone") { touch_scene(app, 2340, 1080, 1); }

SHOT_SCENE("touch_desktop") { touch_scene(app, 1280, 720, 12); }
