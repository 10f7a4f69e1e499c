/*
 * Plays the camp's shop through a scripted scenario and checks what the trace says about it, then
 * checks that wrong shop settings are refused. One long script opens the shop, buys a potion,
 * changes tab, closes the shop and opens it again. The assertions walk through the resulting lines
 * in the same order, so each depends on the steps before it. A line's index is its step number,
 * counted from 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/JsonFile.hpp"
#include "engine/io/Paths.hpp"
#include "game/diag/ScenarioRun.hpp"
#include "support/TempDir.hpp"

namespace {
// Hands back the trace lines and puts the exit code in the second argument. The environment's own
// SDL drivers win over the ones named here, but the data directory is set anew for every call.
std::vector<Json> play(const Json& scenario, int& code) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    TempDir data("scenario-shop");
    ::setenv("BRINDLEMOOR_DATA_DIR", data.path().c_str(), 1);
    Paths::set_data_dir(data.path());
    std::vector<Json> lines;
    code = ScenarioRun::run(scenario, [&](const Json& l) { lines.push_back(l); });
    return lines;
}
}  // namespace

// The shop opens over the level, takes menu keys and a chosen menu entry, reports its stock,
// tab, focus, gold and purple coins every step, closes on the pause key and opens again on
// the same stock.
TEST(ScenarioShop, TheShopIsPlayedThroughItsMenuAndReportedEveryStep) {
    Json s = {{"level", "........\n...P....\n########\n"},
              {"dungeon", 4},
              {"gold", 300},
              {"purple", 6},
              {"steps", 14},
              {"input", Json::array({{{"step", 1}, {"shop", "open"}},
                                     {{"step", 2}, {"press", "ui_down"}},
                                     {{"step", 3}, {"release", "ui_down"}},
                                     {{"step", 4}, {"press", "ui_accept"}},
                                     {{"step", 5}, {"release", "ui_accept"}},
                                     {{"step", 6}, {"choose", "Comprar"}},
                                     {{"step", 7}, {"press", "special"}},
                                     {{"step", 8}, {"release", "special"}},
                                     {{"step", 9}, {"press", "pause"}},
                                     {{"step", 10}, {"release", "pause"}},
                                     {{"step", 12}, {"shop", "open"}}})}};
    int code = -1;
    std::vector<Json> lines = play(s, code);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(lines.size(), 14u);
    // While no shop is open the key is absent, not null.
    EXPECT_FALSE(lines[0].contains("shop"));
    EXPECT_EQ(lines[1]["events"], Json::array({"shop_opened"}));
    const Json& opened = lines[1]["shop"];
    EXPECT_EQ(opened["tab"], "buy");
    EXPECT_EQ(opened["focus"], "shop 0");
    EXPECT_EQ(opened["gold"], 300);
    EXPECT_EQ(opened["purple"], 6);
    ASSERT_EQ(opened["offers"].size(), 8u);
    EXPECT_TRUE(opened["offers"][1]["name"].is_string());
    EXPECT_TRUE(opened["special"].is_string());
    EXPECT_GE(opened["special_price"].get<int>(), 2);

    // The press at step 2 moved the focus from offer 0 to offer 1, so the menu and the purchase
    // that follow concern offers[1].
    EXPECT_EQ(lines[2]["shop"]["focus"], "shop 1");
    EXPECT_EQ(lines[4]["shop"]["focus"], "menu Comprar");
    EXPECT_EQ(lines[4]["shop"]["menu"], Json::array({"Comprar", "Cancelar"})) << "a potion is bought, not worn";
    int price = opened["offers"][1]["price"].get<int>();
    EXPECT_EQ(lines[6]["events"], Json::array({"chose Comprar"}));
    EXPECT_EQ(lines[6]["shop"]["gold"], 300 - price);
    EXPECT_EQ(lines[6]["hero"]["gold"], 300 - price);
    EXPECT_GT(lines[6]["shop"]["offers"][1]["price"].get<int>(), price) << "the potion stays, dearer";
    EXPECT_EQ(lines[7]["shop"]["tab"], "sell");
    EXPECT_EQ(lines[9]["events"], Json::array({"shop_closed"}));
    EXPECT_FALSE(lines[10].contains("shop"));
    EXPECT_EQ(lines[12]["shop"]["offers"], lines[6]["shop"]["offers"]) << "the camp kept its stock";
    // The shop was closed on the sell tab, but it opens on the buy tab again.
    EXPECT_EQ(lines[12]["shop"]["tab"], "buy");
}

TEST(ScenarioShop, ShopStepsAreChecked) {
    // The second text is the part of the message that must be there, the name of the offending key
    // in its quotes, so the rest of the wording is free to change.
    const std::vector<std::pair<const char*, const char*>> bad = {
        {R"({"input": [{"step": 1, "shop": "maybe"}]})", "\"shop\""},
        {R"({"input": [{"step": 1, "choose": 3}]})", "\"choose\""},
        {R"({"input": [{"step": 1, "choose": ""}]})", "\"choose\""},
        {R"({"purple": -1})", "\"purple\""},
        {R"({"purple": "many"})", "\"purple\""},
    };
    for (const auto& [text, part] : bad) {
        std::string error;
        EXPECT_FALSE(ScenarioRun::validate(JsonFile::parse(text), error)) << text;
        EXPECT_NE(error.find(part), std::string::npos) << text << " -> " << error;
    }
}
