/*
 * Checks the layer that reads and writes JSON files in the save folder. Building a SaveManager
 * already acts on the disk: it picks the folder and removes files that must not survive a start.
 * Reading, writing and judging the campaign come after that, and problems are reported through
 * return values and single log warnings.
 */
#include <gtest/gtest.h>

#include <climits>

#include "TempSaves.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/JsonFields.hpp"
#include "game/services/SaveManager.hpp"

using SaveFolder = TempSaves;

TEST_F(SaveFolder, DiagnosticRunsUseTheirOwnFreshFolder) {
    put(saves("profile.json"), R"({"essence": 500})");
    put(dir + "/test_saves/profile.json", R"({"essence": 1})");
    put(dir + "/test_saves/campaign.json", R"({"version": 2, "hero": {"hero_name": "A"}})");
    // Building it in diagnostic mode clears the old files from test_saves and leaves the player's
    // folder alone.
    SaveManager test(true);
    EXPECT_EQ(test.base_dir(), dir + "/test_saves");
    EXPECT_FALSE(test.exists("profile.json"));
    EXPECT_FALSE(test.exists("campaign.json"));
    EXPECT_EQ(slurp(saves("profile.json")), R"({"essence": 500})");

    SaveManager real(false);
    EXPECT_EQ(real.base_dir(), dir + "/saves");
    EXPECT_EQ(real.read_json("profile.json")["essence"], 500);
}

TEST_F(SaveFolder, StartDropsACampaignOfAnOlderVersion) {
    struct Case {
        const char* text;
        bool kept;
    };
    // A missing version counts as old, and 2.0 is the same as 2.
    const Case cases[] = {{R"({"version": 1, "hero": {"hero_name": "A"}})", false},
                          {R"({"hero": {"hero_name": "A"}})", false},
                          {R"({"version": 2, "hero": {"hero_name": "A"}})", true},
                          {R"({"version": 2.0, "hero": {"hero_name": "A"}})", true}};
    for (const Case& c : cases) {
        put(saves("campaign.json"), c.text);
        // Built anew for each text, since the old campaign is dropped in the constructor.
        SaveManager s(false);
        EXPECT_EQ(s.exists("campaign.json"), c.kept) << c.text;
        EXPECT_EQ(s.has_campaign(), c.kept) << c.text;
    }
}

TEST_F(SaveFolder, OnlyAReadableCampaignWithAHeroCounts) {
    // Built before the files are written, so the clean-up at start plays no part and has_campaign
    // must judge each text alone.
    SaveManager s(false);
    const char* not_campaigns[] = {R"({"version": 2})", R"({"version": 2, "hero": {}})", R"({"version": 2, "hero": 5})",
                                   R"({"version": "2", "hero": {"a": 1}})", "[1, 2]"};
    for (const char* text : not_campaigns) {
        put(saves("campaign.json"), text);
        EXPECT_FALSE(s.has_campaign()) << text;
    }
    EXPECT_TRUE(s.delete_campaign());
    EXPECT_FALSE(s.exists("campaign.json"));
    EXPECT_TRUE(s.delete_campaign());  // nothing there is fine too
}

TEST_F(SaveFolder, ReadingGivesAnObjectOrNothing) {
    SaveManager s(false);
    EXPECT_TRUE(s.read_json("missing.json").empty());
    put(saves("list.json"), "[1, 2, 3]");
    log_capture_begin();
    EXPECT_TRUE(s.read_json("list.json").empty());
    EXPECT_EQ(log_capture_end().size(), 1u);
    // A file that is not ours to read is still kept, beside the place a new one goes.
    EXPECT_FALSE(s.exists("list.json"));
    EXPECT_EQ(slurp(saves("list.json.bad")), "[1, 2, 3]");

    JsonFile::Status status;
    put(saves("ok.json"), R"({"a": 1.0})");
    Json ok = s.read_json("ok.json", status);
    EXPECT_EQ(status, JsonFile::Status::OK);
    EXPECT_EQ(int_at(ok, "a"), 1);
}

TEST_F(SaveFolder, WritingKeepsOrderAndTabsAndReportsFailure) {
    SaveManager s(false);
    // This type keeps the order of insertion, zeta before alpha; the plain Json type sorts its
    // keys.
    SaveManager::OrderedJson o;
    o["zeta"] = 1;
    o["alpha"] = {{"x", 2}};
    ASSERT_TRUE(s.write_json("o.json", o));
    EXPECT_EQ(slurp(saves("o.json")), "{\n\t\"zeta\": 1,\n\t\"alpha\": {\n\t\t\"x\": 2\n\t}\n}");

    // A folder where the file should be: the write fails, says so, and the folder stays.
    Files::make_dirs(saves("blocked.json"));
    log_capture_begin();
    EXPECT_FALSE(s.write_json("blocked.json", Json{{"a", 1}}));
    EXPECT_EQ(log_capture_end().size(), 1u);
    EXPECT_TRUE(Files::is_dir(saves("blocked.json")));
}
