/*
 * Finds a boss's theme, searches for a dungeon number and run seed that produce it, and starts a
 * new hero there through Main. The search comes first, so a boss without a fitting dungeon leaves
 * the current run untouched.
 */
#include "game/diag/BossArena.hpp"

#include "engine/app/App.hpp"
#include "game/actors/Boss.hpp"
#include "game/data/Themes.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/game/Dungeon.hpp"
#include "game/main/Main.hpp"
#include "game/services/GameState.hpp"
#include "game/services/Services.hpp"

std::string BossArena::theme_of(const std::string& boss_id) {
    for (const auto& [id, theme] : Themes::data())
        if (theme.boss == boss_id) return id;
    return "";
}

Dungeon* BossArena::open(App& app, const std::string& boss_id, const std::string& class_id, int dungeon) {
    Main* m = Main::current();
    std::string theme = theme_of(boss_id);
    if (!m || !Services::running() || theme.empty()) return nullptr;
    // The first boss dungeon that can wear the theme (the castle never comes in the first stages).
    int n = 0, run_seed = 0;
    // Tries dungeons 5, 10 and so on up to 60, with run seeds 1 to 3999 each. A dungeon passed in
    // is the only one tried.
    for (int d = dungeon > 0 ? dungeon : 5; d <= 60 && n == 0; d += 5) {
        if (!Themes::is_boss_dungeon(d)) break;
        for (int seed = 1; seed < 4000; ++seed)
            if (Themes::for_dungeon(d, seed) == theme) {
                n = d;
                run_seed = seed;
                break;
            }
        if (dungeon > 0) break;
    }
    if (n == 0) return nullptr;
    m->new_hero("Teste", class_id);
    GameState& g = Services::get()->game();
    // Set between `new_hero` and `start_dungeon`, so the level is built from the seeds found.
    g.run_seed = run_seed;
    g.dungeon = n;
    g.dungeon_seed = 4242;
    m->start_dungeon();
    Diagnostics::run_frames(app, 2);
    Dungeon* d = m->dungeon();
    return d && boss_of(*d) ? d : nullptr;
}

Boss* BossArena::boss_of(Dungeon& d) { return dynamic_cast<Boss*>(d.boss); }
