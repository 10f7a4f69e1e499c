/*
 * Checks that what a run earns reaches the player's profile exactly once, both when the hero dies
 * and when a dungeon is cleared. The first test drives a headless game through a death and
 * compares the profile in memory with the one loaded back. The second plays the end of a dungeon,
 * keeps the text of the campaign and profile files, and then starts the services on pairs of those
 * texts in new data directories, which imitates a stop between the two writes without killing a
 * process.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/io/Files.hpp"
#include "engine/io/Paths.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"
#include "game/services/Services.hpp"
#include "support/HeadlessGame.hpp"
#include "support/TempDir.hpp"

TEST(RunEnd, EssenceAtTheLimitIsKeptWhenTheHeroDies) {
    HeadlessGame g;
    MetaProgress& meta = Services::get()->meta();
    // One below the limit: a gain of 1 reaches INT_MAX, and a larger one has to stop there instead
    // of overflowing.
    meta.essence = INT_MAX - 1;
    meta.save();
    g.main->new_hero("", "knight");
    g.frames(2);
    g.kill_hero();
    g.frames(90);
    ASSERT_EQ(g.screen(), "death");
    EXPECT_EQ(meta.essence, INT_MAX);
    meta.load_profile();
    EXPECT_EQ(meta.essence, INT_MAX);
}

namespace {
std::string slurp(const std::string& path) {
    std::string text;
    Files::read_text(path, text);
    return text;
}
}  // namespace

// The game stopped (killed, the power gone) after the camp was written: before the profile
// counted the clear, the next start counts it; after, it is not counted again.
TEST(RunEnd, AStopAfterTheCampIsWrittenLosesNoClearAndCountsNoneTwice) {
    std::string campaign, profile_before, profile_after;
    {
        // This game has to end with the inner block, because the loop below starts and stops the
        // services itself.
        HeadlessGame g;
        g.main->new_hero("", "knight");
        g.frames(2);
        Services::get()->game().dungeon = 10;  // a tenth dungeon pays purple coins
        std::string saves = Services::get()->save().base_dir();
        // Read before the door opens, so the clear is not in it yet.
        profile_before = slurp(saves + "/profile.json");
        ASSERT_FALSE(profile_before.empty());
        g.main->dungeon()->open_door();
        g.frames(45);
        ASSERT_TRUE(g.main->dungeon() && g.main->dungeon()->camp);
        ASSERT_EQ(Services::get()->meta().stat("dungeons_cleared"), 1);
        campaign = slurp(saves + "/campaign.json");
        profile_after = slurp(saves + "/profile.json");
    }
    for (const std::string* profile : {&profile_before, &profile_after}) {
        SCOPED_TRACE(profile == &profile_before ? "stopped before the profile" : "stopped after both");
        TempDir data("restart");
        Paths::set_data_dir(data.path());
        ASSERT_TRUE(Files::write_atomic(data.path() + "/saves/campaign.json", campaign));
        ASSERT_TRUE(Files::write_atomic(data.path() + "/saves/profile.json", *profile));
        // The second start reads what the first one left behind, so a clear added at the first
        // start must still count 1 here, not 2.
        for (int start = 0; start < 2; ++start) {
            Services::start({{}, /*diagnostic*/ false, /*has_display*/ false});
            MetaProgress& meta = Services::get()->meta();
            EXPECT_EQ(meta.stat("dungeons_cleared"), 1) << "start " << start;
            EXPECT_EQ(meta.stat("clears_knight"), 1) << "start " << start;
            EXPECT_EQ(meta.stat("max_dungeon"), 11) << "start " << start;
            EXPECT_GE(meta.purple, 1) << "start " << start;
            EXPECT_LE(meta.purple, 3) << "start " << start;
            EXPECT_TRUE(Services::get()->save().has_campaign());
            Services::stop();
        }
    }
}
