// Screenshot scenes of the dungeon: the first dungeon of every theme at the hero's start, the
// camp, the boss arena, and a fight with a few monsters.
#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/actors/Player.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/data/Themes.hpp"
#include "game/game/Dungeon.hpp"
#include "game/main/Main.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"

namespace {
// A run whose dungeon `n` (the first of a stage) wears the theme, with a fixed dungeon seed.
void start_in_theme(const std::string& theme, uint32_t dungeon_seed, bool camp = false, int boss_offset = 0) {
    Main& m = *Main::current();
    m.new_hero("Shot", "knight");
    GameState& g = Services::get()->game();
    // The theme comes from the dungeon number and the run seed together, so a pair that gives it
    // has to be searched for. Stages 0 to 5 stand for dungeons 1, 6, 11 and so on up to 26, each
    // tried with seeds 1 to 499, and the first match is taken. With no match the hero stays in the
    // run that new_hero began.
    for (int stage = 0; stage < 6; ++stage)
        for (int seed = 1; seed < 500; ++seed)
            if (Themes::for_dungeon(stage * 5 + 1, seed) == theme) {
                g.run_seed = seed;
                // The match was made on the stage's first dungeon; the offset then moves on within
                // that stage, so stage 0 with offset 4 gives dungeon 5. These fields go in after
                // new_hero and before start_dungeon, which is handed neither number nor seed.
                g.dungeon = stage * 5 + 1 + boss_offset;
                g.dungeon_seed = dungeon_seed;
                m.start_dungeon(Json::object(), camp, false);
                return;
            }
}

void theme_shot(App& app, const std::string& theme) {
    start_in_theme(theme, 1234);
    Diagnostics::run_frames(app, 40);
}
}

SHOT_SCENE("dungeon_floresta") { theme_shot(app, "floresta"); }
SHOT_SCENE("dungeon_acampamento") { theme_shot(app, "acampamento"); }
SHOT_SCENE("dungeon_esgoto") { theme_shot(app, "esgoto"); }
SHOT_SCENE("dungeon_cripta") { theme_shot(app, "cripta"); }
SHOT_SCENE("dungeon_abismo") { theme_shot(app, "abismo"); }
SHOT_SCENE("dungeon_castelo") { theme_shot(app, "castelo"); }

SHOT_SCENE("dungeon_camp") {
    start_in_theme("floresta", 99, true);
    Diagnostics::run_frames(app, 40);
}

SHOT_SCENE("dungeon_boss_arena") {
    start_in_theme("cripta", 5, false, 4);
    Diagnostics::run_frames(app, 40);
}

SHOT_SCENE("dungeon_fight") {
    start_in_theme("floresta", 77);
    Dungeon* d = Main::current()->dungeon();
    if (!d || !d->player) return;
    Vec2 at = d->player->position + Vec2(0, 7);
    const char* ids[3] = {"boar", "snail", "werewolf"};
    for (int i = 0; i < 3; ++i) {
        auto e = MonsterFactory::create(ids[i]);
        // The monsters stand in a row 28, 46 and 64 units to the right of the hero. The dungeon
        // takes ownership, and an id that yields no monster just leaves its place empty.
        if (e) d->_add_enemy(std::move(e), at + Vec2(28.0 + 18.0 * i, 0));
    }
    InputRouter& in = Services::get()->input();
    Diagnostics::run_frames(app, 20);
    in.press("move_right");
    Diagnostics::run_frames(app, 8);
    in.release("move_right");
    // The blow begins as the step to the right ends; the picture falls 12 frames after this press.
    in.press("attack_light");
    Diagnostics::run_frames(app, 3);
    in.release("attack_light");
    Diagnostics::run_frames(app, 9);
}
