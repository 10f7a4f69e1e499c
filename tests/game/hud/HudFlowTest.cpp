#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/App.hpp"
#include "engine/io/Paths.hpp"
#include "game/actors/Player.hpp"
#include "game/game/Dungeon.hpp"
#include "game/main/Main.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"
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
    EXPECT_EQ(hud->readout().place.rfind("Dungeon 1 - ", 0), 0u) << hud->readout().place;

    g.main->dungeon()->open_door();
    g.frames(60);  // the door's delay, then the camp
    ASSERT_TRUE(g.main->dungeon() && g.main->dungeon()->camp);
    ASSERT_NE(hud->player(), nullptr);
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
