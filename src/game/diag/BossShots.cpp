// Screenshot scenes of the six bosses, each in its own arena with the boss bar, caught one
// moment inside its signature attack: the werebear's frenzy, the wolf king's stampede, the
// demoness's rain of bolts, the reaper's ring after a blink, the golem's fire pillars and the
// black knight behind its shield.
#include <string>

#include "engine/app/App.hpp"
#include "game/actors/Boss.hpp"
#include "game/actors/Player.hpp"
#include "game/diag/BossArena.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/game/Dungeon.hpp"
#include "game/services/GameState.hpp"
#include "game/services/Services.hpp"

namespace {
struct Moment {
    const char* boss;
    double hero_x;
    double boss_x;
    int hero_facing;
    int frames;  // after the attack starts
    bool enraged;
};

void signature_shot(App& app, const Moment& m) {
    Dungeon* d = BossArena::open(app, m.boss);
    if (!d || !d->player) return;
    Boss* b = BossArena::boss_of(*d);
    Player* hero = d->player;
    // A sturdy hero, so the picture shows the attack and not the hero's end.
    GameState& g = Services::get()->game();
    g.base_max_hp = 400;
    g.hp = g.max_hp();
    // Long enough for the banner to fade and everyone to stand.
    Diagnostics::run_frames(app, 50);
    hero->invuln_timer = 0.0;
    if (m.enraged) b->take_hit(b->hp - b->max_hp / 2, b->facing, 0.0, "", false);
    Diagnostics::run_frames(app, 20);
    hero->place({m.hero_x, hero->position.y});
    hero->facing = m.hero_facing;
    b->position.x = m.boss_x;
    b->body().set_position(b->global_position());
    b->velocity = {};
    Diagnostics::run_frames(app, 2);
    b->facing = hero->position.x > b->position.x ? 1 : -1;
    b->start_attack(b->row().signature);
    Diagnostics::run_frames(app, m.frames);
}
}  // namespace

SHOT_SCENE("boss_werebear_frenzy") { signature_shot(app, {"werebear", 190, 290, 1, 56, false}); }
SHOT_SCENE("boss_orc_rider_stampede") { signature_shot(app, {"orc_rider", 90, 360, 1, 52, false}); }
SHOT_SCENE("boss_demoness_b_rain") { signature_shot(app, {"demoness_b", 200, 300, 1, 40, false}); }
SHOT_SCENE("boss_necromancer_blink") { signature_shot(app, {"necromancer", 220, 330, 1, 40, false}); }
SHOT_SCENE("boss_flame_golem_eruption") { signature_shot(app, {"flame_golem", 170, 340, 1, 44, true}); }
SHOT_SCENE("boss_black_knight_c_guard") { signature_shot(app, {"black_knight_c", 220, 270, 1, 30, false}); }
