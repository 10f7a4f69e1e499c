/*
 * Plays whole scenarios, each a room with monsters and timed input, and judges them by the JSON
 * line that every step reports. play() gathers those lines from a run with a temporary data
 * folder, and the tests compare hit points and states between lines or between runs. The last test
 * calls only the validation, with monster entries it must refuse.
 */
#include <gtest/gtest.h>

#include "support/TempDir.hpp"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/JsonFile.hpp"
#include "engine/io/Paths.hpp"
#include "game/diag/ScenarioRun.hpp"

namespace {

const char* ROOM =
    "####################\n"
    "#..................#\n"
    "#..................#\n"
    "#P.................#\n"
    "####################\n";

// The two drivers are set with overwrite 0, so a value already in the environment wins. The data
// folder is set with 1 and replaces whatever was there.
std::vector<Json> play(const Json& scenario) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    TempDir data("monster-run");
    ::setenv("BRINDLEMOOR_DATA_DIR", data.path().c_str(), 1);
    // The data folder is read once per program: a second run would write into the first's.
    Paths::set_data_dir(data.path());
    std::vector<Json> lines;
    // A failed run is reported without stopping here, so the callers check the number of lines
    // before they index into them.
    EXPECT_EQ(ScenarioRun::run(scenario, [&](const Json& l) { lines.push_back(l); }), 0);
    return lines;
}

TEST(MonsterScenario, PlacesTracesAndLetsTheHeroStrikeThem) {
    Json s = {{"level", ROOM},
              {"steps", 60},
              {"monsters", Json::array({{{"id", "werebear"}, {"x", 40}, {"y", 64}, {"tier", "rare"}},
                                        {{"id", "bee"}, {"x", 200}, {"y", 40}}})},
              {"input", Json::array({{{"step", 5}, {"press", "attack_light"}}, {{"step", 7}, {"release", "attack_light"}}})}};
    std::string error;
    ASSERT_TRUE(ScenarioRun::validate(s, error)) << error;
    std::vector<Json> lines = play(s);
    ASSERT_EQ(lines.size(), 60u);
    const Json& first = lines.front()["monsters"];
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]["id"], "werebear");
    EXPECT_EQ(first[0]["hp"], 30);  // rare: ⌈20 × 1.5⌉
    EXPECT_NEAR(first[1]["y"].get<double>(), 40.0, 1.0);  // the bee hovers, bobbing
    bool struck = false;
    for (const Json& l : lines) {
        const Json& bear = l["monsters"][0];
        // Only the first line with lost hit points is judged, as the state there belongs to the
        // blow just struck and may change in later steps.
        if (bear["hp"].get<int>() < 30) {
            struck = true;
            EXPECT_EQ(bear["state"], "knockback");
            break;
        }
    }
    EXPECT_TRUE(struck);
    EXPECT_EQ(lines.back()["monsters"][1]["state"], "alive");
}

// Crits and weapon dice come from the run's dice, which follow the scenario's seed: a file of
// many blows plays the same twice, step for step.
TEST(MonsterScenario, AFilePlaysTheSameEveryTime) {
    Json input = Json::array();
    // Presses fall on steps 4, 24 and so on to 584, 30 in all. The last release, at 586, is still
    // inside the 600 steps.
    for (int step = 4; step < 600; step += 20) {
        input.push_back({{"step", step}, {"press", "attack_light"}});
        input.push_back({{"step", step + 2}, {"release", "attack_light"}});
    }
    Json monsters = Json::array();
    for (int x : {40, 46, 52}) monsters.push_back({{"id", "werebear"}, {"x", x}, {"y", 64}, {"key", true}});
    Json s = {{"level", ROOM}, {"steps", 600}, {"seed", 5}, {"hp", 500}, {"monsters", monsters}, {"input", input}};
    std::vector<Json> first = play(s);
    std::vector<Json> second = play(s);
    ASSERT_EQ(first.size(), second.size());
    // Stopping at the first difference makes the step in the message the one where the two runs
    // part.
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "step " << i;
}

// The scenario's hazard is what the level's "x" cells are: lava burns a monster standing in it,
// spikes leave it alone.
TEST(MonsterScenario, TheHazardNamesWhatTheXCellsAre) {
    const char* pit =
        "####################\n"
        "#..................#\n"
        "#P.................#\n"
        "#.........xxx......#\n"
        "####################\n";
    // With cells of 16 px, x 168 falls in column 10, the first of the three "x" cells, and y 64 is
    // the top of the bottom row.
    Json s = {{"level", pit}, {"steps", 60}, {"monsters", Json::array({{{"id", "orc"}, {"x", 168}, {"y", 64}}})}};
    s["hazard"] = "spikes";
    std::vector<Json> spikes = play(s);
    s["hazard"] = "lava";
    std::vector<Json> lava = play(s);
    ASSERT_EQ(spikes.size(), 60u);
    ASSERT_EQ(lava.size(), 60u);
    EXPECT_EQ(spikes.back()["monsters"][0]["hp"], spikes.front()["monsters"][0]["hp"]);
    EXPECT_LT(lava.back()["monsters"][0]["hp"].get<int>(), spikes.back()["monsters"][0]["hp"].get<int>());
}

TEST(MonsterScenario, RefusesMonstersItCannotPlace) {
    const Json bad[] = {
        {{"monsters", Json::array({{{"id", "dragon"}, {"x", 1}, {"y", 2}}})}},
        {{"monsters", Json::array({{{"id", "bee"}, {"x", "1"}, {"y", 2}}})}},
        {{"monsters", Json::array({{{"id", "bee"}, {"x", 1}}})}},
        {{"monsters", Json::array({{{"id", "bee"}, {"x", 1}, {"y", 2}, {"tier", "epic"}}})}},
    };
    // In order: an unknown id, an x given as text, a missing y and an unknown tier.
    for (const Json& s : bad) {
        std::string error;
        EXPECT_FALSE(ScenarioRun::validate(s, error)) << s.dump();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
