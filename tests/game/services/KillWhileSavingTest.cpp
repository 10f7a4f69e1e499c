#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "TempSaves.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Rng.hpp"
#include "game/services/DungeonClear.hpp"
#include "game/services/GameState.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"

// A game that saves as it plays, killed at random moments, again and again: every kill leaves
// whole saves, the next start removes what the cut-short write left, and no dungeon the hero
// cleared is lost from the profile or counted twice.
namespace {
constexpr int KILLS = 200;

// What the game writes, in the order it writes it: a new hero and its first dungeon, then for
// each dungeon the clear (the camp with its mark, the profile), the camp as it starts, and the
// next dungeon as it starts. It starts as the game does: from the campaign when there is one.
[[noreturn]] void play_and_save_for_ever() {
    log_capture_begin();  // the kills' leftovers are reported at start; not here
    SaveManager saves(false);
    MetaProgress meta(saves);
    DungeonClear::settle(saves, meta);
    GameState game(&meta);
    Json campaign = saves.load_campaign(game);
    std::string stage = campaign.empty() ? "" : campaign["stage"].get<std::string>();
    if (campaign.empty()) {
        game.new_run("", "knight");
        meta.record_hero(game.hero_name, game.class_id);
        saves.save_campaign(game, "dungeon");
        stage = "dungeon";
    }
    for (;;) {
        if (stage == "dungeon") {
            game.record_kill("orc");
            DungeonClear::record(saves, meta, game);
        }
        saves.save_campaign(game, "camp");
        game.next_dungeon();
        saves.save_campaign(game, "dungeon");
        stage = "dungeon";
    }
}

// How long one round of the game's writes takes on this disk, so the kills fall all over it.
std::chrono::microseconds round_time(const std::string& dir) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) Files::write_atomic(dir + "/probe.json", std::string(3000, ' '));
    Files::remove(dir + "/probe.json");
    auto per_write = (std::chrono::steady_clock::now() - t0) / 5;
    return std::chrono::duration_cast<std::chrono::microseconds>(per_write * 5) + std::chrono::microseconds(200);
}
}  // namespace

using KillWhileSaving = TempSaves;

TEST_F(KillWhileSaving, EveryKillLeavesWholeSavesAndLosesNoClear) {
    Files::make_dirs(dir + "/saves");
    std::chrono::microseconds round = round_time(dir + "/saves");
    Rng dice(2026);
    int settled = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) play_and_save_for_ever();
        std::this_thread::sleep_for(std::chrono::microseconds(dice.below(static_cast<uint32_t>(3 * round.count()))));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);

        // The next start, as the game makes it.
        log_capture_begin();
        SaveManager saves(false);
        MetaProgress meta(saves);
        bool counted = DungeonClear::settle(saves, meta);
        GameState game(&meta);
        Json campaign = saves.load_campaign(game);
        log_capture_end();
        std::vector<std::string> files = Files::list_dir(dir + "/saves");
        settled += counted ? 1 : 0;

        SCOPED_TRACE("kill " + std::to_string(kill));
        for (const std::string& f : files) {
            EXPECT_EQ(f.find(".temp"), std::string::npos) << f << " was left by a cut-short write";
            EXPECT_EQ(f.find(".bad"), std::string::npos) << f << ": a kill left a damaged save";
        }
        // The campaign tells how many dungeons the hero cleared: all before the one it stands
        // in, and that one too when it stands in its camp.
        int cleared = 0;
        if (!campaign.empty()) cleared = game.dungeon - (campaign["stage"] == "camp" ? 0 : 1);
        ASSERT_EQ(meta.stat("dungeons_cleared"), cleared) << "stage " << campaign.value("stage", Json("none"));
        EXPECT_EQ(meta.stat("clears_knight"), cleared);
        if (cleared > 0) {
            EXPECT_GE(meta.stat("max_dungeon"), cleared + 1);
        }
        EXPECT_GE(meta.purple, cleared / 10);
        EXPECT_LE(meta.purple, 3 * (cleared / 10));
        if (HasFailure()) break;
    }
    // How often a kill fell between the camp and the profile, left for the next start to settle.
    RecordProperty("kills_settled_at_start", settled);
    std::printf("%d kills, %d of them between the camp and the profile\n", KILLS, settled);
}
