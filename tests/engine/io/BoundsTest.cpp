/*
 * Checks the limits on what is read from disk: a byte bound in Files::read_text and a nesting
 * limit in JsonFile. A refusal gives an empty string, a discarded value, or an empty object with
 * the status UNREADABLE, rather than part of the data.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/JsonFile.hpp"
#include "support/TempDir.hpp"

// What the game reads is bounded: by size, so a file that never ends is not read for ever,
// and by nesting, so a value nested without end is never built.
TEST(ReadText, TakesAFileUpToItsBoundAndRefusesMore) {
    TempDir folder("io");
    std::string path = folder.path() + "/f.txt";
    ASSERT_TRUE(Files::write_atomic(path, std::string(40000, 'x')));
    std::string text;
    EXPECT_TRUE(Files::read_text(path, text, 40000));
    EXPECT_EQ(text.size(), 40000u);
    log_capture_begin();
    // The bound is inclusive: 40000 bytes pass a bound of 40000, and one byte less is refused. The
    // refusal also clears the text left by the earlier read.
    EXPECT_FALSE(Files::read_text(path, text, 39999));
    EXPECT_EQ(log_capture_end().size(), 1u);
    EXPECT_TRUE(text.empty());
}

TEST(ReadText, AFileWithoutEndStopsAtTheBound) {
    std::string text;
    log_capture_begin();
    // This device has no useful size to ask for, so the bound has to be checked against the bytes
    // actually read.
    EXPECT_FALSE(Files::read_text("/dev/zero", text, 1u << 20));
    EXPECT_FALSE(Files::read_text("/dev/zero", text));
    log_capture_end();
    EXPECT_TRUE(text.empty());
}

TEST(JsonNesting, IsRefusedPastTheLimitAndStringsDoNotCount) {
    // Builds balanced brackets: depth 3 gives "[[[]]]".
    auto nested = [](int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); };
    EXPECT_FALSE(JsonFile::parse(nested(JsonFile::MAX_DEPTH)).is_discarded());
    EXPECT_TRUE(JsonFile::parse(nested(JsonFile::MAX_DEPTH + 1)).is_discarded());
    EXPECT_TRUE(JsonFile::parse(nested(2000000)).is_discarded());
    // Brackets inside texts, escaped quotes included, are letters.
    std::string in_text = "{\"a\": \"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"}";
    Json j = JsonFile::parse(in_text);
    ASSERT_TRUE(j.is_object());
    // 500 square brackets, one escaped quote that counts as a single character, and 500 braces.
    EXPECT_EQ(j["a"].get<std::string>().size(), 1001u);
}

TEST(JsonNesting, AnAssetNestedTooDeepReadsAsUnreadableAndStaysWhereItIs) {
    TempDir folder("io");
    std::string path = folder.path() + "/pack.json";
    ASSERT_TRUE(Files::write_atomic(path, "{\"a\": " + std::string(100000, '[') + "}"));
    JsonFile::Status status;
    log_capture_begin();
    EXPECT_EQ(JsonFile::read(path, &status), Json::object());
    log_capture_end();
    EXPECT_EQ(status, JsonFile::Status::UNREADABLE);
    EXPECT_TRUE(Files::exists(path));
}
