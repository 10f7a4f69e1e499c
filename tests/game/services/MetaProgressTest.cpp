#include <gtest/gtest.h>

#include <memory>

#include "TempSaves.hpp"
#include "engine/core/Log.hpp"
#include "game/services/GameState.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"

class Profile : public TempSaves {
protected:
    void SetUp() override {
        TempSaves::SetUp();
        store = std::make_unique<SaveManager>(false);
    }
    std::unique_ptr<MetaProgress> load() { return std::make_unique<MetaProgress>(*store); }
    void put_profile(const std::string& text) { put(saves("profile.json"), text); }
    std::unique_ptr<SaveManager> store;
};

TEST_F(Profile, EveryFieldSurvivesASaveAndALoad) {
    auto m = load();
    m->essence = 123;
    m->purple = 4;
    m->altar = {{"vigor", 2}, {"cobica", 5}};
    m->unlocked = {"primeira_porta", "mestre"};
    m->stats = {{"kills_orc", 17}, {"max_dungeon", 9}, {"xp_total", 4000}};
    m->achv = {{"kills:orc", 2}, {"level", 1}};
    m->boss_paid = "12345:5";
    m->settings["volume"] = 0.25;
    m->settings["fullscreen"] = false;
    m->settings["lang"] = "en";
    m->settings["bindings"] = {{"jump", {{"key", 119}}}};
    m->settings["from_a_newer_build"] = "kept";
    m->record_hero("Wren", "wizard");
    Json entry = {{"name", "Wren"}, {"class", "wizard"}, {"level", 7},     {"dungeon", 4},
                  {"kills", 31},    {"weapon", ""},      {"cause", "Orc"}, {"date", "2026-12-30"}};
    ASSERT_TRUE(m->add_to_hall(entry));

    auto r = load();
    EXPECT_EQ(r->essence, 123);
    EXPECT_EQ(r->purple, 4);
    EXPECT_EQ(r->altar, m->altar);
    EXPECT_EQ(r->unlocked, m->unlocked);
    EXPECT_EQ(r->stats, m->stats);
    EXPECT_EQ(r->achv, m->achv);
    EXPECT_EQ(r->boss_paid, "12345:5");
    EXPECT_EQ(r->settings, m->settings);
    ASSERT_EQ(r->heroes.size(), 1u);
    EXPECT_EQ(r->heroes[0]["nome"], "Wren");
    EXPECT_EQ(r->heroes[0]["classe"], "wizard");
    EXPECT_EQ(r->heroes[0]["criado_em"].get<std::string>().size(), 20u);  // 2026-12-30T04:31:00Z
    ASSERT_EQ(r->hall_of_fame.size(), 1u);
    EXPECT_EQ(r->hall_of_fame[0], entry);
}

TEST_F(Profile, FileHoldsItsMembersInOrderWithTabs) {
    auto m = load();
    m->save();
    std::string text = slurp(saves("profile.json"));
    const char* keys[] = {"\"version\"", "\"essence\"", "\"purple\"",       "\"altar\"",    "\"unlocked\"", "\"stats\"",
                          "\"achv\"",    "\"heroes\"",  "\"hall_of_fame\"", "\"settings\"", "\"boss_paid\""};
    size_t last = 0;
    for (const char* k : keys) {
        size_t at = text.find(std::string("\n\t") + k);
        ASSERT_NE(at, std::string::npos) << k;
        EXPECT_GT(at, last) << k;
        last = at;
    }
}

TEST_F(Profile, ChangedFollowsEverySave) {
    auto m = load();
    int seen = 0;
    m->changed.connect([&] { ++seen; });
    m->essence = 100;
    m->buy_altar("vigor");
    m->add_purple(2);
    m->spend_purple(1);
    m->record_hero("A", "knight");
    EXPECT_FALSE(m->spend_purple(50));  // refused: no save
    EXPECT_EQ(seen, 4);
}

// ---- limits and repairs on read ----

struct SettingCase {
    const char* key;
    Json stored;
    MetaProgress::Limits limits;
    double want;
};

class SettingLimits : public Profile, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(SettingLimits, ApplyWhenRead) {
    const SettingCase& c = GetParam();
    put_profile(Json{{"settings", {{c.key, c.stored}, {"version", 2}}}}.dump());
    auto m = load();
    EXPECT_DOUBLE_EQ(m->setting_in(c.key, c.limits), c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingLimits,
                         ::testing::Values(SettingCase{"hud_margin", 0.2, MetaProgress::HUD_MARGIN, 0.08},
                                           SettingCase{"hud_margin", 0.05, MetaProgress::HUD_MARGIN, 0.05},
                                           SettingCase{"hud_scale", 0.1, MetaProgress::HUD_SCALE, 0.75},
                                           SettingCase{"hud_opacity", 5, MetaProgress::HUD_OPACITY, 1.0},
                                           SettingCase{"touch_scale", 2.0, MetaProgress::TOUCH_SCALE, 1.3},
                                           SettingCase{"touch_opacity", 0, MetaProgress::TOUCH_OPACITY, 0.3},
                                           // a value of the wrong kind keeps the default
                                           SettingCase{"hud_scale", "big", MetaProgress::HUD_SCALE, 1.0}));

TEST_F(Profile, CameraZoomIsAutomaticBelowOneAndCappedAbove) {
    const std::pair<Json, double> desktop[] = {{0.5, 1.0}, {-1.0, 1.0}, {3.0, 2.5}, {1.7, 1.7}, {"x", 1.0}};
    for (const auto& [stored, want] : desktop) {
        auto m = load();
        m->settings["zoom"] = stored;
        EXPECT_DOUBLE_EQ(m->camera_zoom(), want) << stored.dump();
    }
    auto m = load();
    m->mobile = true;
    m->settings["zoom"] = 0.5;
    EXPECT_DOUBLE_EQ(m->camera_zoom(), 1.6);
}

TEST_F(Profile, LoadingRepairsWhatAHandEditedFileGetsWrong) {
    Json heroes = Json::array();
    for (int i = 0; i < 503; ++i) heroes.push_back({{"nome", "H" + std::to_string(i)}, {"classe", "knight"}});
    heroes.push_back("not a hero");
    Json hall = Json::array();
    for (int i = 0; i < 7; ++i) hall.push_back({{"name", "N" + std::to_string(i)}, {"level", 3.0}, {"kills", "many"}});
    put_profile(Json{{"essence", -40},
                     {"purple", 2.0},
                     {"altar", {{"vigor", 9}, {"pocao", -1}}},
                     {"unlocked", {{"explorador", true}, {"mestre", "yes"}}},
                     {"stats", {{"kills_orc", 12.0}, {"odd", "x"}}},
                     {"achv", {{"level", 2.0}}},
                     {"heroes", heroes},
                     {"hall_of_fame", hall},
                     {"settings", {{"volume", "loud"}, {"vsync", false}, {"version", 2}}},
                     {"boss_paid", 5}}
                    .dump());
    auto m = load();
    EXPECT_EQ(m->essence, 0);
    EXPECT_EQ(m->purple, 2);
    EXPECT_EQ(m->altar_level("vigor"), 5);
    EXPECT_EQ(m->altar_level("pocao"), 0);
    EXPECT_EQ(m->unlocked, (std::set<std::string>{"explorador"}));
    EXPECT_EQ(m->stats, (std::map<std::string, int>{{"kills_orc", 12}}));
    EXPECT_EQ(m->achv.at("level"), 2);
    ASSERT_EQ(m->heroes.size(), 500u);
    EXPECT_EQ(m->heroes[0]["nome"], "H3");  // the oldest ones went
    ASSERT_EQ(m->hall_of_fame.size(), 5u);
    EXPECT_EQ(m->hall_of_fame[0]["level"], 3);
    EXPECT_EQ(m->hall_of_fame[0]["kills"], 0);
    EXPECT_EQ(m->hall_of_fame[0]["weapon"], "");
    EXPECT_EQ(m->boss_paid, "");
    EXPECT_DOUBLE_EQ(m->settings["volume"].get<double>(), 0.8);
    EXPECT_EQ(m->settings["vsync"], false);
    EXPECT_EQ(m->settings["hud_opacity"], 1.0);  // absent keys keep their defaults
}

TEST_F(Profile, OldSettingsAreMovedToFullscreen) {
    put_profile(R"({"settings": {"fullscreen": false}})");
    auto m = load();
    EXPECT_EQ(m->settings["fullscreen"], true);
    EXPECT_EQ(m->settings["version"], 2);
    put_profile(R"({"settings": {"fullscreen": false, "version": 2}})");
    EXPECT_EQ(load()->settings["fullscreen"], false);
}

TEST_F(Profile, AnUnreadableFileIsKeptAsideNotOverwritten) {
    const std::string damaged = "{\"essence\": 950, \"purple\": 3, \"hall_of";
    put_profile(damaged);
    log_capture_begin();
    auto m = load();
    auto warnings = log_capture_end();
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(m->essence, 0);
    EXPECT_EQ(m->settings, MetaProgress::default_settings());
    EXPECT_EQ(slurp(saves("profile.json.bad")), damaged);

    m->essence = 5;
    ASSERT_TRUE(m->save());
    EXPECT_EQ(slurp(saves("profile.json.bad")), damaged);
    EXPECT_EQ(load()->essence, 5);
}

TEST_F(Profile, AnEmptyOrMissingFileIsAFreshProfileWithoutFuss) {
    for (const char* text : {"", "  \n"}) {
        put_profile(text);
        log_capture_begin();
        auto m = load();
        EXPECT_TRUE(log_capture_end().empty());
        EXPECT_EQ(m->settings, MetaProgress::default_settings());
        EXPECT_FALSE(Files::exists(saves("profile.json.bad")));
    }
}

// ---- altar, currencies, records ----

TEST_F(Profile, AltarSpendsEssenceUpToTheMaximum) {
    auto m = load();
    m->essence = 100;
    EXPECT_TRUE(m->buy_altar("vigor"));
    EXPECT_EQ(m->essence, 80);
    EXPECT_EQ(load()->altar_level("vigor"), 1);
    EXPECT_EQ(m->altar_cost("vigor"), 40);
    EXPECT_TRUE(m->buy_altar("pocao"));
    EXPECT_EQ(m->altar_cost("pocao"), -1);
    EXPECT_FALSE(m->buy_altar("pocao"));
    EXPECT_FALSE(m->buy_altar("nada"));
    m->essence = 10;
    EXPECT_FALSE(m->buy_altar("couraca"));
    EXPECT_EQ(m->essence, 10);
    EXPECT_EQ(m->bonus("max_hp"), 1);
    EXPECT_EQ(m->bonus("potion"), 1);
}

TEST_F(Profile, GoldMultiplierGrowsWithGreed) {
    auto m = load();
    m->altar["cobica"] = 3;
    EXPECT_NEAR(m->gold_mult(), 1.15, 1e-12);
}

TEST(MetaProgressEssence, RunEssenceFormula) {
    EXPECT_EQ(MetaProgress::essence_for_run(4, 6, 23), 28);
    EXPECT_EQ(MetaProgress::essence_for_run(1, 1, 4), 5);
}

TEST_F(Profile, TenthDungeonsPayPurpleCoins) {
    auto m = load();
    m->rng().seed(11);
    for (int dungeon : {10, 20}) {
        int before = m->purple;
        int coins = m->record_dungeon_cleared(dungeon, "knight");
        EXPECT_GE(coins, 1);
        EXPECT_LE(coins, 3);
        EXPECT_EQ(m->purple, before + coins);
    }
    EXPECT_EQ(m->record_dungeon_cleared(9, "knight"), 0);
    EXPECT_EQ(m->record_dungeon_cleared(11, "knight"), 0);
    EXPECT_EQ(m->stat("dungeons_cleared"), 4);
    EXPECT_EQ(m->stat("clears_knight"), 4);
    EXPECT_EQ(m->stat("max_dungeon"), 21);
}

TEST_F(Profile, ReachingDungeonTenGivesNewKnightsMoreLife) {
    auto m = load();
    m->record_dungeon_cleared(9, "knight");
    EXPECT_EQ(m->unlocked, (std::set<std::string>{"primeira_porta", "explorador"}));
    GameState g(m.get());
    g.new_run("A", "knight");
    EXPECT_EQ(g.max_hp(), 6);
    EXPECT_EQ(g.gold, 10);
    m->altar["vigor"] = 1;
    g.new_run("B", "knight");
    EXPECT_EQ(g.max_hp(), 7);
}

TEST_F(Profile, PermanentAchievementsCountGoblinKindsAndEveryClass) {
    auto m = load();
    for (int i = 0; i < 300; ++i) m->record_kill("orc");
    for (int i = 0; i < 199; ++i) m->record_kill("goblin_shaman");
    for (int i = 0; i < 50; ++i) m->record_kill("snail");
    EXPECT_TRUE(m->check_achievements().empty());
    m->record_kill("elite_orc");
    EXPECT_EQ(m->check_achievements(), (std::vector<std::string>{"Caçador de goblins"}));
    EXPECT_TRUE(m->check_achievements().empty());  // once only
    EXPECT_EQ(m->bonus("attack"), 1);

    for (const std::string& c : HeroClasses::ORDER)
        if (c != "wizard") m->stats["clears_" + c] = 5;
    EXPECT_EQ(m->min_class_clears(), 0);  // the wizard never cleared one
    m->stats["clears_wizard"] = 6;
    auto reached = m->check_achievements();
    EXPECT_NE(std::find(reached.begin(), reached.end(), "Mestre de armas"), reached.end());
}

TEST_F(Profile, AFullHallOnlyTakesAReplacement) {
    auto m = load();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(m->add_to_hall({{"name", "N" + std::to_string(i)}}));
    EXPECT_TRUE(m->hall_full());
    EXPECT_FALSE(m->add_to_hall({{"name", "X"}}));
    EXPECT_FALSE(m->add_to_hall({{"name", "X"}}, 5));
    EXPECT_TRUE(m->add_to_hall({{"name", "X"}}, 2));
    ASSERT_EQ(m->hall_of_fame.size(), 5u);
    EXPECT_EQ(m->hall_of_fame[2]["name"], "X");
    EXPECT_EQ(load()->hall_of_fame[2]["name"], "X");
}

TEST_F(Profile, TheFiveHundredAndFirstHeroPushesOutTheOldest) {
    auto m = load();
    for (int i = 0; i < 500; ++i) m->heroes.push_back({{"nome", "H" + std::to_string(i)}, {"classe", "knight"}});
    m->record_hero("Novo", "wizard");
    ASSERT_EQ(m->heroes.size(), 500u);
    EXPECT_EQ(m->heroes[0]["nome"], "H1");
    EXPECT_EQ(m->heroes[499]["nome"], "Novo");
}

TEST_F(Profile, ABossPaysOncePerDungeon) {
    auto m = load();
    m->rng().seed(5);
    int paid = 0;
    for (int i = 0; i < 40; ++i) paid += m->pay_boss(1000 + i, 5) > 0 ? 1 : 0;
    EXPECT_GT(paid, 10);
    EXPECT_LT(paid, 35);
    int before = m->purple;
    EXPECT_EQ(m->pay_boss(1039, 5), 0);
    EXPECT_EQ(m->purple, before);
    EXPECT_EQ(load()->boss_paid, "1039:5");
}
