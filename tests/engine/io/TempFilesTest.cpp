#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/io/Files.hpp"
#include "support/TempDir.hpp"

// The temporary file of an atomic write: never one planted in its place, and never left behind
// for good when a write was cut short.
TEST(TempFiles, AWriteNeverFollowsALinkPlantedAtItsTemporaryName) {
    TempDir folder("io");
    std::string dir = folder.path();
    std::string elsewhere = dir + "/elsewhere.txt";
    ASSERT_TRUE(Files::write_atomic(elsewhere, "untouched"));
    std::string target = dir + "/save.json";
    std::string tmp = target + "." + std::to_string(getpid()) + ".temp";
    ASSERT_EQ(symlink(elsewhere.c_str(), tmp.c_str()), 0);
    ASSERT_TRUE(Files::write_atomic(target, "{\"gold\": 1}"));
    std::string text;
    ASSERT_TRUE(Files::read_text(elsewhere, text));
    EXPECT_EQ(text, "untouched");
    struct stat st {};
    ASSERT_EQ(lstat(target.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << "the save became a link";
    ASSERT_TRUE(Files::read_text(target, text));
    EXPECT_EQ(text, "{\"gold\": 1}");
    EXPECT_FALSE(Files::exists(tmp));
}

TEST(TempFiles, StaleOnesAreRemovedAndLiveOnesKept) {
    TempDir folder("io");
    std::string dir = folder.path();
    auto make = [&](const std::string& name, bool old = false) {
        std::string path = dir + "/" + name;
        ASSERT_TRUE(Files::write_atomic(path, "x"));
        if (old) {
            struct timeval times[2] = {{1000, 0}, {1000, 0}};
            ASSERT_EQ(utimes(path.c_str(), times), 0);
        }
    };
    std::string live = std::to_string(getppid());  // a process that is certainly running
    make("campaign.json.999999999.temp");           // past any process number: its writer is gone
    make("profile.json.999999998.temp", true);
    make("profile.json." + live + ".temp");         // a write in progress elsewhere
    make("campaign.json." + live + ".temp", true);  // as old as that, no write is in progress
    make("campaign.json");
    make("campaign.json.bad");
    make("notes.temp");
    make("a.b.12x.temp");
    EXPECT_EQ(Files::remove_stale_temps(dir), 3);
    std::vector<std::string> left = {"a.b.12x.temp", "campaign.json", "campaign.json.bad", "notes.temp",
                                     "profile.json." + live + ".temp"};
    EXPECT_EQ(Files::list_dir(dir), left);
}
