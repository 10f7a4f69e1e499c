/*
 * Holds the rules for what a scenario may contain, as tables of texts that must be refused and a
 * few that must pass. Each text is parsed first and then given to the validator, which returns
 * false and fills in an error message. The accepted ones guard against rules that are too strict.
 * The last test goes through the file entry point, which answers with an exit code and a message
 * on stderr.
 */
#include <gtest/gtest.h>

#include "game/diag/ScenarioRun.hpp"

// Every malformed scenario is refused with a message, never played (a wrong type would
// otherwise stop the program in the middle of its trace).
TEST(ScenarioValidate, RefusesMalformedScenariosWithAMessage) {
    // Each row pairs a scenario with a part of its message: a quoted key for a wrong value, or a
    // path such as equipment.head or bag[1] for a wrong entry. The bag of ten nulls is refused for
    // its length alone, as empty places count too.
    const std::vector<std::pair<const char*, const char*>> bad = {
        {"[1, 2]", "not a JSON object"},
        {R"({"level": 5})", "\"level\""},
        {R"({"class": "bard"})", "unknown class"},
        {R"({"steps": "ten"})", "\"steps\""},
        {R"({"dump_level": "yes"})", "\"dump_level\""},
        {R"({"input": [{"step": 1, "press": "fly"}]})", "unknown action"},
        {R"({"input": [{"press": "jump"}]})", "\"step\""},
        {R"({"input": {"step": 1}})", "\"input\""},
        {R"({"input": [{"step": 1, "save": "yes"}]})", "\"save\""},
        {R"({"hazard": "quicksand"})", "\"hazard\""},
        {R"({"gold": -5})", "\"gold\""},
        {R"({"gold": 2.5})", "\"gold\""},
        {R"({"equipment": [1]})", "\"equipment\""},
        {R"({"equipment": {"hands": {"slot": "head"}}})", "equipment.hands"},
        {R"({"equipment": {"head": {"slot": "body", "name": "Peitoral"}}})", "equipment.head"},
        {R"({"equipment": {"head": 5}})", "equipment.head"},
        {R"({"equipment": {"weapon": {"slot": "weapon", "weapon_type": "staff"}}})", "equipment.weapon"},
        {R"({"bag": {"0": null}})", "\"bag\""},
        {R"({"bag": [null, {"slot": "wings"}]})", "bag[1]"},
        {R"({"bag": [null, null, null, null, null, null, null, null, null, null]})", "\"bag\" has 10 places"},
        {R"({"waves": true})", "\"waves\""},
        {R"({"waves": {"theme": "lua"}})", "unknown theme"},
        {R"({"waves": {"dungeon_seed": "7"}})", "\"dungeon_seed\""},
    };
    for (const auto& [text, part] : bad) {
        // New for each row, so a message left by an earlier row cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(ScenarioRun::validate(JsonFile::parse(text), error)) << text;
        EXPECT_NE(error.find(part), std::string::npos) << text << " -> " << error;
    }
    std::string error;
    // In the raw string the \n stays a JSON escape, and the parser turns it into the break between
    // two level rows. Step 0 is a valid step for an input.
    EXPECT_TRUE(ScenarioRun::validate(JsonFile::parse(R"({"level": "P\n#", "dump_level": true,
        "input": [{"step": 0, "press": "jump"}, {"step": 3, "release": "jump"}]})"), error)) << error;
    // Eleven bag entries pass here because hero_level is 10, while ten were too many above where
    // no level was given. A null in equipment is accepted as well.
    EXPECT_TRUE(ScenarioRun::validate(JsonFile::parse(R"({"hero_level": 10, "gold": 7,
        "equipment": {"head": {"slot": "head", "name": "Elmo de ferro"}, "feet": null},
        "bag": [null, null, null, null, null, null, null, null, null, null, {"slot": "potion", "name": "Poção de cura"}],
        "input": [{"step": 2, "save": true}, {"step": 3, "continue": true}]})"), error)) << error;
    for (const char* hazard : {"spikes", "toxic", "lava"})
        EXPECT_TRUE(ScenarioRun::validate(Json{{"hazard", hazard}}, error)) << hazard << ": " << error;
}

TEST(ScenarioValidate, AFileWithoutEndIsRefused) {
    // /dev/zero gives bytes without end, so reading up to the end of the file would never return.
    // Capturing has to begin before the call, or the message would be missed.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ScenarioRun::run_file("/dev/zero"), 2);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot read scenario"), std::string::npos) << said;
}
