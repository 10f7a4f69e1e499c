/*
 * Plays complete scenarios through ScenarioRun and checks the hero's state step by step. The play
 * helper validates a scenario, runs it and returns the hero part of the trace, where index n is
 * step n counted from 0. The tests then read single steps or the last one.
 */
#include <gtest/gtest.h>

#include "support/TempDir.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/JsonFile.hpp"
#include "engine/io/Paths.hpp"
#include "game/diag/ScenarioRun.hpp"

namespace {

const char* SPIKE_PIT =
    "..........\n"
    "..........\n"
    "..........\n"
    "..........\n"
    "...P......\n"
    "..xxx.....\n"
    "##########\n";

// The drivers are set with overwrite 0, so a choice already in the environment stays; the data
// folder uses 1 because each call must replace the folder of the call before.
std::vector<Json> play(const Json& scenario) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    TempDir data("hero-run");
    ::setenv("BRINDLEMOOR_DATA_DIR", data.path().c_str(), 1);
    // The data folder is read once per program: a second run would write into the first's.
    Paths::set_data_dir(data.path());
    std::string error;
    EXPECT_TRUE(ScenarioRun::validate(scenario, error)) << error;
    std::vector<Json> lines;
    // Trace lines without a hero entry are skipped, so callers check the count before they index
    // by step.
    EXPECT_EQ(ScenarioRun::run(scenario, [&](const Json& l) {
                  if (l.contains("hero")) lines.push_back(l["hero"]);
              }),
              0);
    return lines;
}

struct RunCase {
    const char* class_id;
    double rise;
};

class HeroScenario : public ::testing::TestWithParam<RunCase> {};

// The whole scripted run: the class sets the agility, input comes in at its step, and the
// trace reports the hero's body and animation.
TEST_P(HeroScenario, FullJumpRisesByTheClassHeight) {
    Json s = {{"level", "........\n........\n........\n........\n...P....\n########\n"},
              {"class", GetParam().class_id},
              {"steps", 40},
              {"input", Json::array({{{"step", 3}, {"press", "jump"}}})}};
    std::vector<Json> hero = play(s);
    ASSERT_EQ(hero.size(), 40u);
    // Step 2 is the last before the press at step 3, so its y is the take-off height. y grows
    // downward, so the top of the jump is the smallest value.
    double start = hero[2]["y"].get<double>(), top = start;
    for (const Json& h : hero) top = std::min(top, h["y"].get<double>());
    EXPECT_NEAR(start - top, GetParam().rise, 0.3);
    EXPECT_TRUE(hero[2]["on_floor"].get<bool>());
    EXPECT_FALSE(hero[3]["on_floor"].get<bool>()) << "the press is felt on its own step";
    EXPECT_EQ(hero[2]["anim"], "idle");
    EXPECT_EQ(hero[8]["anim"], "jump");
    EXPECT_EQ(hero[30]["anim"], "fall");
    for (const char* k : {"x", "y", "vx", "vy", "on_floor", "facing", "stamina", "hp", "dead", "anim"})
        EXPECT_TRUE(hero[0].contains(k)) << k;
}

// The templar rises 0.94 times the knight's 51.2 px and the swordsman 1.12 times. JumpPerAgility
// expects the same heights, so both tables change together.
INSTANTIATE_TEST_SUITE_P(Classes, HeroScenario,
                         ::testing::Values(RunCase{"templar", 48.128}, RunCase{"knight", 51.2},
                                           RunCase{"swordsman", 57.344}));

TEST(HeroScenarioSetup, HitPointsAndSpawnProtectionComeFromTheScenario) {
    Json s = {{"level", SPIKE_PIT}, {"class", "knight"}, {"hero_level", 3}, {"hp", 2}, {"steps", 30}};
    std::vector<Json> hero = play(s);
    ASSERT_EQ(hero.size(), 30u);
    // Starting from 2, a second loss within the 30 steps would leave 0, so this also shows that
    // the spikes charge once.
    EXPECT_EQ(hero.back()["hp"], 1) << "no spawn protection: the spikes cost one";

    s["invulnerable"] = true;
    hero = play(s);
    EXPECT_EQ(hero.back()["hp"], 2);

    // The scenario object is reused, so the flag must go or the hero would keep its last hit
    // point.
    s.erase("invulnerable");
    s["hp"] = 1;
    hero = play(s);
    EXPECT_EQ(hero.back()["hp"], 0);
    EXPECT_TRUE(hero.back()["dead"].get<bool>());
    EXPECT_EQ(hero.back()["anim"], "death");
}

}  // namespace
