/*
 * Plays scripted scenarios inside the test process and follows the hero's gold, equipment and bag
 * through the trace. The helper runs a scenario in a data directory of its own and collects the
 * exit code and the reported lines. The tests then read the lines by index, and an input at step n
 * shows its effect in line n, counted from 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/JsonFile.hpp"
#include "engine/io/Paths.hpp"
#include "game/data/ItemDB.hpp"
#include "game/diag/ScenarioRun.hpp"
#include "support/TempDir.hpp"

namespace {
struct Played {
    int code = 0;
    std::vector<Json> lines;
};

// The two SDL drivers are set only if the environment names none (last argument 0), while the data
// directory is replaced on every call (1), since the previous one belonged to a finished run.
Played play(const Json& scenario) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Lives until the function returns, so a save made at one step is still there for a continue
    // at a later step.
    TempDir data("scenario-bag");
    ::setenv("BRINDLEMOOR_DATA_DIR", data.path().c_str(), 1);
    Paths::set_data_dir(data.path());
    Played p;
    p.code = ScenarioRun::run(scenario, [&](const Json& l) { p.lines.push_back(l); });
    return p;
}

// Goes through text and back, so the scenario holds the item as the parser would deliver it.
Json record(const Item& item) { return Json::parse(item.to_dict().dump()); }

const char* ROOM = "........\n...P....\n########\n";
}  // namespace

// What the hero wears and carries is set up, reported every step, saved, and found again
// when the run continues from the file: the potion drunk before the save stays drunk.
TEST(ScenarioBag, ItemsAndGoldAreReportedSavedAndContinued) {
    Item helm = ItemDB::make_armor("head", 2, 3, "knight", Rng(4));
    // Starting at 1 hp makes the healing visible. The order of the inputs matters: drink at step
    // 1, save at 6, continue at 8.
    Json s = {{"level", ROOM},
              {"hero_level", 3},
              {"hp", 1},
              {"gold", 42},
              {"equipment", {{"head", record(helm)}, {"potion", record(ItemDB::make_potion("heal"))}}},
              {"bag", Json::array({nullptr, record(ItemDB::make_potion("stamina")), record(ItemDB::make_potion("heal"))})},
              {"steps", 12},
              {"input", Json::array({{{"step", 1}, {"press", "potion"}},
                                     {{"step", 2}, {"release", "potion"}},
                                     {{"step", 6}, {"save", true}},
                                     {{"step", 8}, {"continue", true}}})}};
    Played p = play(s);
    ASSERT_EQ(p.code, 0);
    ASSERT_EQ(p.lines.size(), 12u);
    const Json& first = p.lines[0]["hero"];
    EXPECT_EQ(first["gold"], 42);
    EXPECT_EQ(first["equipment"]["head"], helm.name);
    EXPECT_EQ(first["equipment"]["weapon"], "Espada curta");
    EXPECT_TRUE(first["equipment"]["body"].is_null());
    EXPECT_EQ(first["bag"].size(), 12u) << "a level-3 hero carries 12";
    EXPECT_EQ(first["bag"][2], "Poção de cura");

    const Json& drunk = p.lines[5]["hero"];
    EXPECT_GT(drunk["hp"].get<int>(), 1);
    EXPECT_EQ(drunk["equipment"]["potion"], "Poção de cura") << "refilled with the same potion";
    // The refill came from bag place 2, which held the other healing potion; the stamina potion in
    // place 1 is passed over.
    EXPECT_TRUE(drunk["bag"][2].is_null());
    EXPECT_EQ(drunk["bag"][1], "Poção de fôlego");

    EXPECT_EQ(p.lines[6]["events"], Json::array({"saved"}));
    EXPECT_EQ(p.lines[8]["events"], Json::array({"continued"}));
    // A hero set up again from the scenario would have 1 hp and a potion in place 2, so these
    // values tell a loaded save from a fresh start.
    const Json& back = p.lines[11]["hero"];
    for (const char* k : {"gold", "equipment", "bag", "hp"}) EXPECT_EQ(back[k], drunk[k]) << k;
}

TEST(ScenarioBag, ContinuingWithoutASaveFails) {
    Json s = {{"level", ROOM}, {"steps", 4}, {"input", Json::array({{{"step", 2}, {"continue", true}}})}};
    Played p = play(s);
    EXPECT_EQ(p.code, 1);
    // Steps 0 and 1 give a line each, and step 2 fails before it gives one.
    EXPECT_EQ(p.lines.size(), 2u) << "the trace stops where the run cannot go on";
}
