#include <gtest/gtest.h>

#include "game/diag/ScenarioRun.hpp"

// Every malformed scenario is refused with a message, never played (a wrong type would
// otherwise stop the program in the middle of its trace).
TEST(ScenarioValidate, RefusesMalformedScenariosWithAMessage) {
    const std::vector<std::pair<const char*, const char*>> bad = {
        {"[1, 2]", "not a JSON object"},
        {R"({"level": 5})", "\"level\""},
        {R"({"class": "bard"})", "unknown class"},
        {R"({"steps": "ten"})", "\"steps\""},
        {R"({"dump_level": "yes"})", "\"dump_level\""},
        {R"({"input": [{"step": 1, "press": "fly"}]})", "unknown action"},
        {R"({"input": [{"press": "jump"}]})", "\"step\""},
        {R"({"input": {"step": 1}})", "\"input\""},
    };
    for (const auto& [text, part] : bad) {
        std::string error;
        EXPECT_FALSE(ScenarioRun::validate(JsonFile::parse(text), error)) << text;
        EXPECT_NE(error.find(part), std::string::npos) << text << " -> " << error;
    }
    std::string error;
    EXPECT_TRUE(ScenarioRun::validate(JsonFile::parse(R"({"level": "P\n#", "dump_level": true,
        "input": [{"step": 0, "press": "jump"}, {"step": 3, "release": "jump"}]})"), error)) << error;
}

TEST(ScenarioValidate, AFileWithoutEndIsRefused) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(ScenarioRun::run_file("/dev/zero"), 2);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot read scenario"), std::string::npos) << said;
}
