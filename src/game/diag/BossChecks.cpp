// Smoke checks of the bosses through the real main loop: in each boss's own arena a hero made
// strong walks up to it and swings until it falls, and the key drops.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/app/App.hpp"
#include "game/actors/Boss.hpp"
#include "game/actors/Pickup.hpp"
#include "game/actors/Player.hpp"
#include "game/diag/BossArena.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/game/Dungeon.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/Services.hpp"

namespace {
constexpr int FIGHT_FRAMES = 120 * 60;

bool fight_to_the_key(App& app, const std::string& boss_id, std::string& why) {
    Dungeon* d = BossArena::open(app, boss_id);
    if (!d || !d->player) return why = boss_id + ": its arena did not come up", false;
    Boss* boss = BossArena::boss_of(*d);
    if (!boss->is_in_group("boss") || !boss->carries_key)
        return why = boss_id + ": not the arena's boss with the key", false;
    // Strong enough to win in ten blows or so, so the boss gets to show its attacks and
    // its rage; tough enough to live through them.
    GameState& g = Services::get()->game();
    g.base_max_hp = 2000;
    g.base_attack = std::max(1, boss->max_hp / 10);
    g.hp = g.max_hp();
    InputRouter& in = Services::get()->input();
    Player* hero = d->player;
    NodeRef<Boss> ref(boss);
    std::string held;
    auto hold = [&](const std::string& action) {
        if (held == action) return;
        if (!held.empty()) in.release(held);
        held = action;
        if (!held.empty()) in.press(held);
    };
    int frame = 0;
    std::string seen;
    for (; frame < FIGHT_FRAMES && ref.get() && ref->alive(); ++frame) {
        Boss* b = ref.get();
        if (seen.find(b->attack()) == std::string::npos) seen += b->attack() + " ";
        double dx = b->position.x - hero->position.x;
        // Up to it, then swings; a boss that rises out of reach is waited for.
        if (std::fabs(dx) > 14.0) hold(dx > 0 ? "move_right" : "move_left");
        else hold("");
        if (frame % 12 == 0) in.press("attack_light");
        if (frame % 12 == 2) in.release("attack_light");
        if (!Diagnostics::run_frames(app, 1)) break;
        if (hero->dead) return why = boss_id + ": the strong hero died (" + seen + ")", false;
    }
    hold("");
    in.release("attack_light");
    if (ref.get() && ref->alive()) return why = boss_id + ": still standing after two minutes (" + seen + ")", false;
    std::printf("  %s fell after %.1f s of fighting: %s\n", boss_id.c_str(), frame / 60.0, seen.c_str());
    Diagnostics::run_frames(app, 5);
    if (d->boss || !d->boss_dead()) return why = boss_id + ": the arena still has its boss", false;
    for (Pickup* p : d->pickups())
        if (p->kind == Pickup::Kind::KEY) return true;
    return why = boss_id + ": no key dropped", false;
}
}  // namespace

SMOKE_CHECK("boss.werebear_falls_and_drops_the_key") { return fight_to_the_key(app, "werebear", why); }
SMOKE_CHECK("boss.orc_rider_falls_and_drops_the_key") { return fight_to_the_key(app, "orc_rider", why); }
SMOKE_CHECK("boss.demoness_b_falls_and_drops_the_key") { return fight_to_the_key(app, "demoness_b", why); }
SMOKE_CHECK("boss.necromancer_falls_and_drops_the_key") { return fight_to_the_key(app, "necromancer", why); }
SMOKE_CHECK("boss.flame_golem_falls_and_drops_the_key") { return fight_to_the_key(app, "flame_golem", why); }
SMOKE_CHECK("boss.black_knight_c_falls_and_drops_the_key") { return fight_to_the_key(app, "black_knight_c", why); }
