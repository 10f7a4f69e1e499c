// Screenshot scenes of the wave arena: portals swelling open, the middle of the second wave
// with its count on the HUD, the pickups raining after a wave, the chest with the bonus and
// the key given, and the door opening onto the next dungeon.
#include "engine/app/App.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/ExitDoor.hpp"
#include "game/actors/Player.hpp"
#include "game/data/Themes.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/game/Dungeon.hpp"
#include "game/game/WaveRun.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/main/Main.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/Services.hpp"

namespace {
// A wave arena before dungeon n of a theme, from a stored wave, with a hero of a level that
// nothing hurts (and that does not blink as a hero does while it cannot be hurt).
Dungeon* arena(const std::string& theme, int n, int wave, uint32_t seed, int level) {
    Main& m = *Main::current();
    m.new_hero("Shot", "knight");
    GameState& g = Services::get()->game();
    g.set_level(level);
    g.hp = g.max_hp();
    g.run_seed = Themes::run_seed_for(n, theme, g.run_seed);
    g.dungeon = n;
    g.dungeon_seed = seed;
    g.last_wave = n;
    Json restore = wave > 0 ? Json{{"waves", true}, {"wave", wave}} : Json::object();
    m.start_dungeon(restore, false, true);
    Dungeon* d = m.dungeon();
    if (d && d->player) {
        d->player->invuln_timer = 0.0;
        d->player->hooks.filter_hurt = [](Player&, int, double, bool, bool&) { return false; };
    }
    return d;
}

// Frames in which every monster that comes out is struck down at once, until the wave count
// reaches `wave` or the frames run out.
void clear_until(App& app, Dungeon& d, int wave, int frames) {
    Player* hero = d.player;
    for (int i = 0; i < frames && d.wave_run && d.wave_run->current < wave; ++i) {
        Services::get()->game().pending_talents = 0;
        for (Enemy* e : d.wave_run->alive_enemies())
            e->take_hit(e->hp, hero && e->position.x < hero->position.x ? -1 : 1, 45.0, "", false);
        Diagnostics::run_frames(app, 1);
    }
}

// The hero stands in the middle of the arena, so the portals open on both sides of it.
void hero_to_middle(Dungeon& d) {
    if (d.player && d.level()) d.player->place({d.level()->size_px().x / 2 - 24, d.level()->spawn_point().y});
}
}  // namespace

SHOT_SCENE("waves_portal") {
    Dungeon* d = arena("cripta", 8, 0, 4242, 4);
    if (!d) return;
    hero_to_middle(*d);
    // The second portal of the first wave just torn open, the first one swelling to full size.
    Diagnostics::run_frames(app, 96 + 24 + 21 + 9);
}

SHOT_SCENE("waves_wave2") {
    Dungeon* d = arena("castelo", 11, 1, 777, 7);
    if (!d || !d->player) return;
    hero_to_middle(*d);
    Diagnostics::run_frames(app, 96 + 24 + 21 * 4 + 36);
    // Two are down already, the rest come at the hero, who swings at them.
    int down = 0;
    if (d->wave_run)
        for (Enemy* e : d->wave_run->alive_enemies())
            if (down++ < 2) e->take_hit(e->hp, 1, 45.0, "", false);
    InputRouter& in = Services::get()->input();
    Diagnostics::run_frames(app, 30);
    in.press("attack_light");
    Diagnostics::run_frames(app, 4);
    in.release("attack_light");
    Diagnostics::run_frames(app, 6);
}

SHOT_SCENE("waves_rain") {
    Dungeon* d = arena("floresta", 6, 0, 99, 6);
    if (!d) return;
    hero_to_middle(*d);
    clear_until(app, *d, 1, 60 * 8);
    // The hearts, the potion and the coins on their way down.
    Diagnostics::run_frames(app, 30);
}

SHOT_SCENE("waves_chest") {
    Dungeon* d = arena("abismo", 13, 2, 31337, 14);
    if (!d) return;
    hero_to_middle(*d);
    clear_until(app, *d, 3, 60 * 10);
    // The chest and the bonus coins come down beside the hero, the banners rising over it.
    Diagnostics::run_frames(app, 30);
}

SHOT_SCENE("waves_door_open") {
    Dungeon* d = arena("esgoto", 7, 2, 555, 12);
    if (!d || !d->door || !d->player) return;
    clear_until(app, *d, 3, 60 * 10);
    Diagnostics::run_frames(app, 40);
    d->player->place(d->door->position + Vec2(-10, -7));
    Diagnostics::run_frames(app, 4);
    d->open_door();
    Diagnostics::run_frames(app, 20);
}
