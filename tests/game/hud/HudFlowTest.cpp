/*
 * Runs a whole headless game and checks that the HUD follows the title screen, dungeon, camp and
 * wave arena. Each test starts a knight through the main object, changes the run or the level, and
 * lets frames pass before it reads the HUD, because a change shows in the readout only once a
 * frame has processed it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/app/App.hpp"
#include "engine/app/WorldView.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/ExitDoor.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "engine/io/Paths.hpp"
#include "game/actors/Player.hpp"
#include "game/game/Dungeon.hpp"
#include "game/game/WaveRun.hpp"
#include "game/main/Main.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/ui/Hud.hpp"
#include "support/HeadlessGame.hpp"

using Game = HeadlessGame;

TEST(HudFlow, EveryLevelHandsTheHudItsNewHero) {
    Game g;
    g.main->show_title();
    g.frames(2);
    EXPECT_FALSE(g.main->hud()->visible);
    g.main->new_hero("", "knight");
    g.frames(2);
    Hud* hud = g.main->hud();
    ASSERT_NE(g.main->dungeon(), nullptr);
    ASSERT_NE(hud->player(), nullptr);
    EXPECT_TRUE(hud->visible);
    EXPECT_EQ(hud->player(), g.main->dungeon()->player);
    EXPECT_TRUE(hud->readout().has_stamina);
    // rfind with start 0 can match only at the beginning, so a result of 0 means the text starts
    // with this prefix; the theme name after it stays free.
    EXPECT_EQ(hud->readout().place.rfind("Dungeon 1 - ", 0), 0u) << hud->readout().place;

    g.main->dungeon()->open_door();
    g.frames(60);  // the door's delay, then the camp
    ASSERT_TRUE(g.main->dungeon() && g.main->dungeon()->camp);
    ASSERT_NE(hud->player(), nullptr);
    // hud was fetched before the door opened, so the same HUD object must now hold the camp's
    // player and not the one from the first level.
    EXPECT_EQ(hud->player(), g.main->dungeon()->player);
    EXPECT_EQ(hud->readout().place, "Acampamento do mercador");
}

TEST(HudFlow, ALevelUpNoticeReachesTheHud) {
    Game g;
    g.main->new_hero("", "knight");
    g.frames(2);
    GameState& run = Services::get()->game();
    run.add_xp(run.xp_to_next() * 40);  // far enough for level 3's unlock notice
    g.frames(1);
    EXPECT_GT(g.main->hud()->readout().notices_waiting, 0);
    EXPECT_FALSE(g.main->hud()->readout().notice_title.empty());
}

// In a wave arena the HUD reads the arena's own count and points only at the wave's living
// monsters that are off screen.
TEST(HudFlow, TheWaveArenaShowsItsCountAndPointsAtItsMonsters) {
    Game g;
    WorldView::install(g.app);
    g.main->new_hero("", "knight");
    Services::get()->game().dungeon = 3;
    Services::get()->game().dungeon_seed = 6;
    Services::get()->meta().settings["zoom"] = 2.0;  // the arena's far side off screen
    g.main->start_dungeon(Json::object(), false, true);
    g.frames(2);
    Dungeon* d = g.main->dungeon();
    ASSERT_TRUE(d && d->wave_run && d->player);
    Hud* hud = g.main->hud();
    EXPECT_EQ(hud->readout().wave_text, "Onda 1/3");
    EXPECT_FALSE(hud->readout().wave_done);
    // A monster that is not the wave's, far off: no arrow for it.
    if (auto e = MonsterFactory::create("skeleton")) d->_add_enemy(std::move(e), d->door->position + Vec2(-20, 0));
    d->player->invuln_timer = 1e9;
    // Stops as soon as three monsters live; the cap of 400 frames turns a wave that never fills
    // into a failed assertion instead of an endless loop.
    for (int i = 0; i < 400 && d->wave_run->alive_enemies().size() < 3; ++i) g.frames(1);
    ASSERT_EQ(d->wave_run->alive_enemies().size(), 3u);
    // One more frame lets the HUD read the arena after the third monster has appeared.
    g.frames(1);
    EXPECT_EQ(hud->readout().wave_text, "Onda 1/3 - faltam 3");
    Rect2 seen = WorldView::current()->camera().view_rect();
    int off_screen = 0;
    for (Enemy* e : d->wave_run->alive_enemies()) {
        // The point tested lies 6 units above the monster's position, as y grows downward. A
        // monster near the edge could be counted differently if this point and the HUD's own
        // disagreed.
        Vec2 at = e->global_position() - Vec2(0, 6);
        off_screen += at.x < seen.x || at.x > seen.x + seen.w || at.y < seen.y || at.y > seen.y + seen.h;
    }
    int arrows = 0;
    for (const Hud::Arrow& a : hud->readout().arrows) arrows += a.what == "monster";
    // Without this check, zero arrows for zero hidden monsters would pass and prove nothing.
    EXPECT_GT(off_screen, 0);
    EXPECT_EQ(arrows, off_screen);
}
