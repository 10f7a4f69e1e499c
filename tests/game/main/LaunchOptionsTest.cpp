/*
 * Runs command lines through LaunchOptions::parse and checks acceptance, the wording of errors,
 * and the two flags a mode can set: diagnostic and takes_over. A table holds single good and bad
 * command lines, while the last test walks the parser's own switch list, so a newly added switch
 * is covered without a new row.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "game/main/LaunchOptions.hpp"

struct ArgCase {
    std::vector<std::string> args;
    bool ok;
    // A fragment to look for in the message, read only when ok is false; accepted rows leave it
    // empty.
    const char* error_part;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of ArgCase.
// Failures then show the arguments instead of raw bytes.
void PrintTo(const ArgCase& c, std::ostream* os) {
    for (auto& a : c.args) *os << a << ' ';
}

// The table registers as Table/CommandLine, so the plain TEST(CommandLine, ...) cases below form a
// separate suite without this fixture.
class CommandLine : public ::testing::TestWithParam<ArgCase> {};

TEST_P(CommandLine, AcceptsTheSwitchesAndRejectsTheRestClearly) {
    const ArgCase& c = GetParam();
    LaunchOptions o;
    std::string error;
    EXPECT_EQ(LaunchOptions::parse(c.args, o, error), c.ok);
    if (!c.ok) {
        EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
    }
}

// The message depends on the kind of switch: an empty "--count=" is reported as not being a whole
// number, an empty "--theme=" as needing a value. Negative counts are refused too.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    ::testing::Values(ArgCase{{}, true, ""}, ArgCase{{"--bench", "--count=1000", "--dungeon=7", "--no-ai"}, true, ""},
                      ArgCase{{"--lang=en", "--mobile", "--touch"}, true, ""},
                      ArgCase{{"--bench", "--seed=1", "--theme=esgoto", "--draw", "--window"}, true, ""},
                      ArgCase{{"--seed=x"}, false, "whole number"}, ArgCase{{"--theme="}, false, "needs a value"},
                      ArgCase{{"--draw=1"}, false, "takes no value"},
                      ArgCase{{"--telemetry-e2e", "--telemetry-url=http://127.0.0.1:9"}, true, ""},
                      ArgCase{{"--count=abc"}, false, "whole number"}, ArgCase{{"--count=-4"}, false, "whole number"},
                      ArgCase{{"--count="}, false, "whole number"}, ArgCase{{"--lang"}, false, "needs a value"},
                      ArgCase{{"--smoke=1"}, false, "takes no value"}, ArgCase{{"--frobnicate"}, false, "unknown option"},
                      ArgCase{{"--items"}, true, ""}, ArgCase{{"--items", "--frobnicate"}, false, "unknown option"},
                      ArgCase{{"--items=all"}, false, "takes no value"}));

TEST(CommandLine, DiagnosticModesMoveSavesAndSomeTakeOver) {
    // The same object is parsed into again and again, so parse must clear earlier results: after
    // "--items", a plain "--lang=es" has to read as not diagnostic.
    LaunchOptions o;
    std::string e;
    ASSERT_TRUE(LaunchOptions::parse({"--tool"}, o, e));
    EXPECT_TRUE(o.diagnostic());
    EXPECT_FALSE(o.takes_over());  // the normal game on the test profile
    ASSERT_TRUE(LaunchOptions::parse({"--maps"}, o, e));
    EXPECT_TRUE(o.takes_over());
    ASSERT_TRUE(LaunchOptions::parse({"--items"}, o, e));
    EXPECT_TRUE(o.takes_over());
    EXPECT_TRUE(o.diagnostic());
    ASSERT_TRUE(LaunchOptions::parse({"--lang=es"}, o, e));
    EXPECT_FALSE(o.diagnostic());
    // Sub-options alone are not diagnostic modes.
    ASSERT_TRUE(LaunchOptions::parse({"--count=5"}, o, e));
    EXPECT_FALSE(o.diagnostic());
}

TEST(CommandLine, EveryDiagnosticSwitchMovesTheSavesAndNoUserSwitchDoes) {
    for (const LaunchOptions::Switch& sw : LaunchOptions::switches()) {
        std::string arg = sw.name;
        // Each kind gets a value it accepts; the remaining switches are passed bare, since a value
        // would be refused.
        if (sw.kind == LaunchOptions::Switch::Kind::TEXT) arg += "=x";
        if (sw.kind == LaunchOptions::Switch::Kind::NUMBER) arg += "=3";
        LaunchOptions o;
        std::string e;
        ASSERT_TRUE(LaunchOptions::parse({"--lang=en", arg}, o, e)) << arg << ": " << e;
        EXPECT_EQ(o.diagnostic(), sw.diagnostic) << arg;
        EXPECT_EQ(o.takes_over(), sw.takes_over) << arg;
        EXPECT_NE(LaunchOptions::usage().find(sw.name), std::string::npos) << arg;
    }
    LaunchOptions o;
    std::string e;
    // A known name with an extra letter must not match by its beginning.
    EXPECT_FALSE(LaunchOptions::parse({"--smoker"}, o, e));
}
