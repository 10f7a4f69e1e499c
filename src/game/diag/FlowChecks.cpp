// Smoke checks of the flow between screens and levels, played through the real Main.
#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/diag/Stage.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/game/Dungeon.hpp"
#include "game/main/Main.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/SaveManager.hpp"
#include "game/ui/Screen.hpp"

namespace {
// Counts the physics steps it is given, so as a child of the dungeon it shows whether the level is
// running.
struct Ticker : Node {
    int steps = 0;
    void physics_process(double) override { ++steps; }
};

// Gives an empty string during play, when no screen is open, so callers can compare without a null
// check.
std::string screen_id(Main& m) { return m.screen() ? m.screen()->screen_id() : ""; }
}

SMOKE_CHECK("flow.new_run_starts_in_dungeon_1") {
    Main& m = *Main::current();
    m.show_title();
    Diagnostics::run_frames(app, 2);
    // The comma form sets the message first and then returns false, the value after the comma.
    if (screen_id(m) != "title") return why = "the title did not open", false;
    m.new_hero("", "knight");
    Diagnostics::run_frames(app, 2);
    GameState& g = Services::get()->game();
    if (!m.dungeon() || m.dungeon()->camp || m.dungeon()->waves) return why = "no ordinary dungeon", false;
    if (g.dungeon != 1 || g.class_id != "knight") return why = "the run is not a knight in dungeon 1", false;
    Json c = Services::get()->save().read_json(SaveManager::CAMPAIGN_FILE);
    if (!c["stage"].is_string() || c["stage"] != "dungeon") return why = "the campaign was not written as stage dungeon", false;
    return true;
}

SMOKE_CHECK("flow.pause_stops_the_level_and_resume_restarts_it") {
    Main& m = *Main::current();
    m.new_hero("", "templar");
    Diagnostics::run_frames(app, 1);
    auto* t = m.dungeon()->make_child<Ticker>();
    Diagnostics::run_frames(app, 5);
    tap(app, "pause", 1);
    if (screen_id(m) != "pause" || !m.world_paused()) return why = "pause did not open the pause screen", false;
    // Taken once the pause screen is up, so steps run before the pause took hold do not count; the
    // next ten frames must add none.
    int before = t->steps;
    Diagnostics::run_frames(app, 10);
    if (t->steps != before) return why = "the level ran while paused", false;
    tap(app, "pause", 1);
    if (m.screen() || m.world_paused()) return why = "pause again did not resume", false;
    Diagnostics::run_frames(app, 3);
    // The count from the pause is still the mark here, so a single step within these three frames
    // is enough.
    if (t->steps <= before) return why = "the level did not run again", false;
    return true;
}

SMOKE_CHECK("flow.pending_talent_opens_the_choice_and_choosing_applies_it") {
    Main& m = *Main::current();
    m.new_hero("", "knight");
    Diagnostics::run_frames(app, 1);
    GameState& g = Services::get()->game();
    // The debt is set directly instead of being earned by levelling up, and Main has two frames to
    // notice it and open the choice.
    g.pending_talents = 1;
    Diagnostics::run_frames(app, 2);
    if (screen_id(m) != "talent_choice" || !m.world_paused()) return why = "the talent choice did not open paused", false;
    int ranks_before = 0;
    // Ranks are summed instead of counting entries, because a talent the hero already has may be
    // raised: going from rank 1 to rank 2 leaves one entry but moves the sum from 1 to 2.
    for (auto& kv : g.talents) ranks_before += kv.second;
    tap(app, "ui_accept", 1);
    Diagnostics::run_frames(app, 2);
    int ranks_after = 0;
    for (auto& kv : g.talents) ranks_after += kv.second;
    if (ranks_after != ranks_before + 1) return why = "choosing did not add the talent", false;
    // The debt must be paid as well as the screen closed, since a talent still pending would call
    // for another choice.
    if (g.pending_talents != 0 || m.screen() || m.world_paused()) return why = "the choice did not resume play", false;
    return true;
}

SMOKE_CHECK("flow.door_leads_to_the_camp_and_on_to_dungeon_2") {
    Main& m = *Main::current();
    m.new_hero("", "swordsman");
    Diagnostics::run_frames(app, 1);
    m.ask_exit();
    Diagnostics::run_frames(app, 1);
    if (screen_id(m) != "confirm_exit") return why = "the door did not ask", false;
    tap(app, "ui_accept", 1);  // "Entrar na porta" has the focus
    // The change of level takes time, so many frames pass before the dungeon is asked for again.
    // It is fetched anew from Main each time, as the level before the door is not the one after
    // it.
    Diagnostics::run_frames(app, 50);
    if (!m.dungeon() || !m.dungeon()->camp) return why = "the camp did not follow the door", false;
    Json c = Services::get()->save().read_json(SaveManager::CAMPAIGN_FILE);
    if (c["stage"] != "camp") return why = "the camp was not saved", false;
    // The camp's door goes through the same question as the dungeon's, so the same two steps lead
    // on.
    m.ask_exit();
    Diagnostics::run_frames(app, 1);
    tap(app, "ui_accept", 1);
    Diagnostics::run_frames(app, 50);
    GameState& g = Services::get()->game();
    // Both conditions matter: the camp flag shows that the camp was left, and the number that the
    // run moved on from dungeon 1.
    if (!m.dungeon() || m.dungeon()->camp || g.dungeon != 2) return why = "the camp's door did not lead to dungeon 2", false;
    return true;
}
