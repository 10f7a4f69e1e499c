// Smoke check of the wave arena in the running game: from its first portal, through three
// waves, to the chest, the key and the door that leads on to the dungeon it came before.
#include "engine/app/App.hpp"
#include "engine/scene/Node.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/ExitDoor.hpp"
#include "game/actors/Pickup.hpp"
#include "game/actors/Player.hpp"
#include "game/data/Themes.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/diag/Stage.hpp"
#include "game/game/Dungeon.hpp"
#include "game/game/Portal.hpp"
#include "game/game/WaveRun.hpp"
#include "game/main/Main.hpp"
#include "game/services/GameState.hpp"
#include "game/services/SaveManager.hpp"
#include "game/services/Services.hpp"
#include "game/ui/Screen.hpp"

namespace {
// Gives an empty text when no screen is open, so the checks below can compare names without
// testing for null.
std::string screen_id(Main& m) { return m.screen() ? m.screen()->screen_id() : ""; }

// Counts filled slots; an empty slot adds 0, so the size of the bag does not matter.
int items_in_bag(const GameState& g) {
    int n = 0;
    for (const GameState::Slot& s : g.bag) n += s.has_value();
    return n;
}

// Looks at the dungeon's direct children, not deeper in the tree.
bool has_portal(const Dungeon& d) {
    for (const auto& c : d.children())
        if (dynamic_cast<const Portal*>(c.get())) return true;
    return false;
}
}  // namespace

// Each failed step uses the comma operator: it stores the reason in why and then returns false.
SMOKE_CHECK("waves.arena_played_from_its_first_portal_to_the_open_door") {
    Main& m = *Main::current();
    m.new_hero("Teste", "templar");
    GameState& g = Services::get()->game();
    g.dungeon = 3;
    g.dungeon_seed = 2024;
    g.last_wave = 3;
    m.start_dungeon(Json::object(), false, true);
    Diagnostics::run_frames(app, 1);
    // A NodeRef is tested again after frames have run, since the arena may be freed while the game
    // goes on.
    NodeRef<Dungeon> arena(m.dungeon());
    if (!arena || !arena->wave_run || !arena->door || !arena->player) return why = "no wave arena with a door and a hero", false;
    // One frame after the start the campaign file must already hold what Dungeon::snapshot() gives
    // for an arena with no wave won.
    Json c = Services::get()->save().read_json(SaveManager::CAMPAIGN_FILE);
    if (c["stage"] != "waves" || c["dungeon_state"] != Json({{"waves", true}, {"wave", 0}}))
        return why = "the arena was not saved as stage waves at wave 0", false;
    WaveRun& run = *arena->wave_run;
    std::vector<int> started;
    run.wave_started.connect(arena->alive_token(), [&started](int k) { started.push_back(k); });
    int won = 0;
    run.finished.connect(arena->alive_token(), [&won]() { ++won; });

    bool portal_first = false, monster_seen = false, locked_while_fighting = true;
    Player* hero = arena->player;
    // At most 60 * 40 = 2400 frames, which is the 40 s named in the message below.
    for (int frame = 0; frame < 60 * 40 && !run.is_done(); ++frame) {
        if (!Diagnostics::run_frames(app, 1)) return why = "out of time", false;
        if (!arena) return why = "the arena went away in the middle", false;
        // The kills bring experience, and a talent screen may open in the middle of the fight;
        // accepting it lets the play go on.
        if (screen_id(m) == "talent_choice") tap(app, "ui_accept", 1);
        hero->invuln_timer = 1e9;
        // monster_seen is set further down, so a portal seen in the same frame as the first
        // monster still counts as coming first.
        if (has_portal(*arena.get()) && !monster_seen) portal_first = true;
        // Holding the key while the run is not yet done means that it came too early.
        if (g.has_key && !run.is_done()) locked_while_fighting = false;
        // The hero strikes down every monster that comes out, as fast as it arrives.
        for (Enemy* e : run.alive_enemies()) {
            monster_seen = true;
            // The blow pushes away from the hero: direction 1 for a monster to the right or at the
            // same x, -1 for one to the left.
            e->take_hit(g.hit_damage(1000.0), e->position.x >= hero->position.x ? 1 : -1, 45.0, "", false);
        }
    }
    if (!run.is_done()) return why = "the arena was not won in 40 s (state " + std::string(run.state_name()) + ")", false;
    if (!portal_first) return why = "no portal opened before the first monster", false;
    // Comparing whole lists catches a wave that is skipped, repeated or out of order.
    if (started != std::vector<int>{0, 1, 2}) return why = "the waves did not start 0, 1, 2", false;
    if (won != 1) return why = "the arena was won " + std::to_string(won) + " times", false;
    if (!locked_while_fighting || !g.has_key) return why = "the key came early or not at all", false;
    if (run.hud_text() != "Desafio vencido!") return why = "the HUD reads \"" + run.hud_text() + "\"", false;

    // The chest's item goes into the bag (the hero may catch it where it lands).
    int bag = items_in_bag(g);
    NodeRef<Pickup> chest;
    for (Pickup* p : arena->pickups())
        if (p->kind == Pickup::Kind::ITEM) chest.reset(p);
    if (!chest || !chest->item) return why = "no treasure chest", false;
    // The name is copied now, because the pickup may be gone by the time the message needs it.
    std::string item = chest->item->name;
    Diagnostics::run_frames(app, 40);
    // The hero is put on the chest again each frame, in case it is still moving. If it was caught
    // during the 40 frames before, the loop does not run.
    for (int i = 0; i < 60 && chest && !chest->collected(); ++i) {
        hero->place(chest->position + Vec2(0, -7));
        Diagnostics::run_frames(app, 1);
    }
    if (items_in_bag(g) != bag + 1) return why = "touching the chest did not put " + item + " in the bag", false;

    // Up at the door, yes to the question, and the door opens onto the dungeon it came before.
    hero->place(arena->door->position + Vec2(0, -7));
    Diagnostics::run_frames(app, 3);
    if (!arena->door->prompt_shown()) return why = "the door shows no prompt to the hero with the key", false;
    tap(app, "move_up", 1);
    if (screen_id(m) != "confirm_exit") return why = "pressing up at the door did not ask to go on", false;
    tap(app, "ui_accept", 2);
    if (!arena || !arena->door || !arena->door->is_open) return why = "the door did not open", false;
    // The door emits cleared after a delay, so these frames span that wait and the change of
    // level.
    Diagnostics::run_frames(app, 50);
    // The dungeon is read afresh from Main, and its number must still be 3, since the arena stands
    // before dungeon 3 and does not replace it.
    Dungeon* next = m.dungeon();
    if (!next || next->waves || next->camp || g.dungeon != 3) return why = "the door did not lead to dungeon 3", false;
    if (g.has_key) return why = "the arena's key went along into the dungeon", false;
    return true;
}
