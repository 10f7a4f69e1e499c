#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/JsonFile.hpp"
#include "support/TempDir.hpp"


TEST(JsonFile, MissingReadsEmptyAndUnreadableWarnsOnce) {
    TempDir folder("io");
    std::string dir = folder.path();
    JsonFile::Status st;
    EXPECT_EQ(JsonFile::read(dir + "/none.json", &st), Json::object());
    EXPECT_EQ(st, JsonFile::Status::MISSING);
    Files::write_atomic(dir + "/bad.json", "{not json");
    log_capture_begin();
    EXPECT_EQ(JsonFile::read(dir + "/bad.json", &st), Json::object());
    EXPECT_EQ(log_capture_end().size(), 1u);
    EXPECT_EQ(st, JsonFile::Status::UNREADABLE);
    // A JSON list is not a record either.
    Files::write_atomic(dir + "/list.json", "[1,2]");
    EXPECT_EQ(JsonFile::read(dir + "/list.json", &st), Json::object());
    EXPECT_EQ(st, JsonFile::Status::UNREADABLE);
}

TEST(JsonFile, WritesTabIndentedAndRoundTrips) {
    TempDir folder("io");
    std::string dir = folder.path();
    Json j = {{"name", "Rolando ção"}, {"level", 3}, {"list", {1, 2}}};
    ASSERT_TRUE(JsonFile::write(dir + "/sub/a.json", j));
    std::string text;
    ASSERT_TRUE(Files::read_text(dir + "/sub/a.json", text));
    EXPECT_NE(text.find("\n\t\"level\": 3"), std::string::npos);
    EXPECT_EQ(JsonFile::read(dir + "/sub/a.json"), j);
    // No temporary file is left beside it.
    EXPECT_EQ(Files::list_dir(dir + "/sub"), std::vector<std::string>{"a.json"});
}

TEST(JsonFile, AFailedWriteKeepsTheOldFile) {
    if (geteuid() == 0) {
        // Root writes through permission bits; a path under a plain file fails for everyone.
        TempDir folder("io");
        std::string dir = folder.path();
        Files::write_atomic(dir + "/blocker", "x");
        log_capture_begin();
        EXPECT_FALSE(JsonFile::write(dir + "/blocker/save.json", {{"a", 1}}));
        EXPECT_FALSE(log_capture_end().empty());
    }
    TempDir folder("io");
    std::string dir = folder.path();
    std::string path = dir + "/save.json";
    ASSERT_TRUE(JsonFile::write(path, {{"gold", 10}}));
    // Make the folder read-only so the temporary file cannot be created; as root, replace the
    // folder's slot for the temporary file with a folder, which no write can open.
    std::string tmp = path + "." + std::to_string(getpid()) + ".temp";
    ASSERT_EQ(mkdir(tmp.c_str(), 0755), 0);
    log_capture_begin();
    EXPECT_FALSE(JsonFile::write(path, {{"gold", 99}}));
    EXPECT_FALSE(log_capture_end().empty());
    EXPECT_EQ(JsonFile::read(path), Json({{"gold", 10}}));
    rmdir(tmp.c_str());
}
