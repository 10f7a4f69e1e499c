#include <gtest/gtest.h>

#include "engine/io/JsonFile.hpp"
#include "game/actors/Enemy.hpp"
#include "game/game/Dungeon.hpp"
#include "game/game/WaveRun.hpp"
#include "game/main/Main.hpp"
#include "game/services/GameState.hpp"
#include "game/services/SaveManager.hpp"
#include "game/services/Services.hpp"
#include "support/HeadlessGame.hpp"

namespace {
// Plays the current wave arena, killing its monsters as they come out, until it is won or
// the frames run out; the frames played, or -1.
int win_arena(HeadlessGame& g, int frames) {
    for (int i = 1; i <= frames; ++i) {
        g.frames(1);
        Dungeon* d = g.main->dungeon();
        if (!d || !d->wave_run) return -1;
        if (d->player) d->player->invuln_timer = 1e9;
        Services::get()->game().pending_talents = 0;
        for (Enemy* e : d->wave_run->alive_enemies()) e->take_hit(100000, 1, 0, "", false);
        if (d->wave_run->is_done()) return i;
    }
    return -1;
}
}  // namespace

// A campaign file may hold any wave: the arena it continues into can always be won, and its
// door then leads to the dungeon it came before.
TEST(WaveFlow, AContinuedArenaWithAnyStoredWaveCanBeWonAndLeadsOn) {
    const std::pair<Json, int> stored[] = {{-1, 0}, {3, 2}, {99, 2}, {"dois", 0}};
    for (const auto& [wave, index] : stored) {
        SCOPED_TRACE(wave.dump());
        HeadlessGame g;
        GameState& gs = Services::get()->game();
        gs.new_run("Ana", "knight");
        gs.dungeon = 4;
        gs.last_wave = 4;
        ASSERT_TRUE(Services::get()->save().save_campaign(gs, "waves", {{"waves", true}, {"wave", wave}}));
        gs.new_run("Outra", "wizard");
        g.main->continue_campaign();
        g.frames(1);
        Dungeon* d = g.main->dungeon();
        ASSERT_TRUE(d && d->waves && d->wave_run);
        EXPECT_EQ(d->wave_run->current, index);
        EXPECT_FALSE(gs.has_key);
        ASSERT_GT(win_arena(g, 2400), 0);
        EXPECT_TRUE(gs.has_key);
        // Continuing wrote nothing: the file still holds what it held.
        Json file = Services::get()->save().read_json(SaveManager::CAMPAIGN_FILE);
        EXPECT_EQ(file["dungeon_state"]["wave"], wave);
        d->open_door();
        g.frames(60);
        ASSERT_TRUE(g.main->dungeon());
        EXPECT_FALSE(g.main->dungeon()->waves);
        EXPECT_FALSE(g.main->dungeon()->camp);
        EXPECT_EQ(gs.dungeon, 4);
        EXPECT_FALSE(gs.has_key);
    }
}
