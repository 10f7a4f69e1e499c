/*
 * Checks the permanent profile: how it is stored, repaired on reading, spent and turned into
 * bonuses for new heroes. Most tests change one MetaProgress and then build a second from the same
 * save folder, so what they compare has really been through profile.json. Damaged files are
 * written as text before the profile is built, because building it reads the file. Where a bonus
 * matters, a GameState attached to the profile starts a new run and its stats are compared.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "TempSaves.hpp"
#include "engine/core/Log.hpp"
#include "game/services/GameState.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"

// Gives each test its own save folder and one SaveManager, which the profiles made by load()
// share.
class Profile : public TempSaves {
protected:
    // The base class has to prepare the temporary folder first: SaveManager settles its directory
    // and tidies old files in its constructor.
    void SetUp() override {
        TempSaves::SetUp();
        store = std::make_unique<SaveManager>(false);
    }
    // Each call builds an independent profile from what is on disk at that moment. Changes held
    // only in the memory of another profile are not seen until that one saves.
    std::unique_ptr<MetaProgress> load() { return std::make_unique<MetaProgress>(*store); }
    // Call it before load(); a profile that already exists does not notice the new text.
    void put_profile(const std::string& text) { put(saves("profile.json"), text); }
    // Profiles are built on a reference to this object, so it must outlive them. They are locals
    // of the test body, which ends before the fixture is destroyed.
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
    // A key without a default must come through the load and the next save untouched.
    m->settings["from_a_newer_build"] = "kept";
    m->record_hero("Wren", "wizard");
    Json entry = {{"name", "Wren"}, {"class", "wizard"}, {"level", 7},     {"dungeon", 4},
                  {"kills", 31},    {"weapon", ""},      {"cause", "Orc"}, {"date", "2026-12-30"}};
    // add_to_hall saves the whole profile, so this call also writes the fields assigned directly
    // above. A field set after it would not reach the second profile.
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
    // Entries made by record_hero use the keys nome, classe and criado_em, while hall entries use
    // name and class. The two lists are not interchangeable.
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
        // A line break with exactly one tab before the quote matches only top-level members, since
        // nested ones have two tabs. The first key is found at offset 1, right after the opening
        // brace, which is why starting from 0 works.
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
    // Assigning a field directly raises no signal. The four that are counted come from one
    // purchase, one gain of coins, one spending and one new hero; the last call asks for 50 coins
    // when 1 is left.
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
    // Held as Json and not as a number, so a row can also store text where a number belongs.
    Json stored;
    MetaProgress::Limits limits;
    double want;
};

// Profile is already a googletest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SettingLimits : public Profile, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(SettingLimits, ApplyWhenRead) {
    const SettingCase& c = GetParam();
    // Version 2 marks the settings as current, so the upgrade of old settings stays out of these
    // cases.
    put_profile(Json{{"settings", {{c.key, c.stored}, {"version", 2}}}}.dump());
    auto m = load();
    EXPECT_DOUBLE_EQ(m->setting_in(c.key, c.limits), c.want);
}

// Values outside the limits move to the nearest end, such as 0.2 to 0.08 for the margin or 0.1 to
// 0.75 for the scale, and one inside them is kept. Whole numbers like 5 and 0 count as numbers
// too.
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
    // Anything below 1 means automatic, which is 1.0 here, so 0.5 is not used as a zoom. Above
    // that, 1.7 is kept and 3.0 is cut to 2.5.
    const std::pair<Json, double> desktop[] = {{0.5, 1.0}, {-1.0, 1.0}, {3.0, 2.5}, {1.7, 1.7}, {"x", 1.0}};
    for (const auto& [stored, want] : desktop) {
        auto m = load();
        m->settings["zoom"] = stored;
        EXPECT_DOUBLE_EQ(m->camera_zoom(), want) << stored.dump();
    }
    auto m = load();
    // The flag is set after loading, so camera_zoom has to consult it when called. The same stored
    // 0.5 now gives the automatic zoom for mobile, 1.6.
    m->mobile = true;
    m->settings["zoom"] = 0.5;
    EXPECT_DOUBLE_EQ(m->camera_zoom(), 1.6);
}

TEST_F(Profile, LoadingRepairsWhatAHandEditedFileGetsWrong) {
    Json heroes = Json::array();
    // 503 valid heroes and one broken entry. The broken one must go before the list is cut: then
    // 503 - 500 = 3 heroes leave and H3 comes first. Cutting 504 entries first would leave only
    // 499 heroes.
    for (int i = 0; i < 503; ++i) heroes.push_back({{"nome", "H" + std::to_string(i)}, {"classe", "knight"}});
    heroes.push_back("not a hero");
    Json hall = Json::array();
    for (int i = 0; i < 7; ++i) hall.push_back({{"name", "N" + std::to_string(i)}, {"level", 3.0}, {"kills", "many"}});
    put_profile(Json{{"essence", -40},
                     {"purple", 2.0},
                     {"altar", {{"vigor", 9}, {"pocao", -1}}},
                     {"unlocked", {{"explorador", true}, {"mestre", "yes"}}},
                     {"stats", {{"kills_orc", 12.0}, {"odd", "x"}, {"kills_bat", -7}}},
                     {"achv", {{"level", 2.0}, {"xp", -3}}},
                     {"heroes", heroes},
                     {"hall_of_fame", hall},
                     {"settings", {{"volume", "loud"}, {"vsync", false}, {"version", 2}}},
                     {"boss_paid", 5}}
                    .dump());
    auto m = load();
    EXPECT_EQ(m->essence, 0);
    EXPECT_EQ(m->purple, 2);
    // Levels are held between 0 and the number of levels on sale, so 9 becomes 5 and -1 becomes 0.
    EXPECT_EQ(m->altar_level("vigor"), 5);
    EXPECT_EQ(m->altar_level("pocao"), 0);
    // The file stores achievements as an object of names with true, and only a real true counts;
    // the text "yes" does not.
    EXPECT_EQ(m->unlocked, (std::set<std::string>{"explorador"}));
    // Two different repairs: a statistic that is no number is dropped, while a negative one stays
    // in the map as 0.
    EXPECT_EQ(m->stats, (std::map<std::string, int>{{"kills_bat", 0}, {"kills_orc", 12}}));
    EXPECT_EQ(m->achv.at("level"), 2);
    EXPECT_EQ(m->achv.at("xp"), 0);  // a claim below zero would pay steps twice
    ASSERT_EQ(m->heroes.size(), 500u);
    EXPECT_EQ(m->heroes[0]["nome"], "H3");  // the oldest ones went
    ASSERT_EQ(m->hall_of_fame.size(), 5u);
    EXPECT_EQ(m->hall_of_fame[0]["level"], 3);
    // Hall entries are repaired field by field and not thrown away: 3.0 becomes the whole number
    // 3, text in place of a number becomes 0 and a missing weapon becomes empty text.
    EXPECT_EQ(m->hall_of_fame[0]["kills"], 0);
    EXPECT_EQ(m->hall_of_fame[0]["weapon"], "");
    EXPECT_EQ(m->boss_paid, "");
    EXPECT_DOUBLE_EQ(m->settings["volume"].get<double>(), 0.8);
    EXPECT_EQ(m->settings["vsync"], false);
    EXPECT_EQ(m->settings["hud_opacity"], 1.0);  // absent keys keep their defaults
}

TEST_F(Profile, OldSettingsAreMovedToFullscreen) {
    // Settings without a version are old, so fullscreen is switched on once and the version is
    // written. With version 2 stored, the player's false is respected; without that mark it would
    // be overruled at every load.
    put_profile(R"({"settings": {"fullscreen": false}})");
    auto m = load();
    EXPECT_EQ(m->settings["fullscreen"], true);
    EXPECT_EQ(m->settings["version"], 2);
    put_profile(R"({"settings": {"fullscreen": false, "version": 2}})");
    EXPECT_EQ(load()->settings["fullscreen"], false);
}

TEST_F(Profile, AnUnreadableFileIsKeptAsideNotOverwritten) {
    // Cut off in the middle of a key, so the text cannot be parsed even though the essence in it
    // is still legible. That is why the file is worth keeping.
    const std::string damaged = "{\"essence\": 950, \"purple\": 3, \"hall_of";
    put_profile(damaged);
    // Capturing must start before load(), because the file is read and the warning given while the
    // profile is being built.
    log_capture_begin();
    auto m = load();
    auto warnings = log_capture_end();
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(m->essence, 0);
    EXPECT_EQ(m->settings, MetaProgress::default_settings());
    EXPECT_EQ(slurp(saves("profile.json.bad")), damaged);

    // A later save writes a new profile.json and must leave the copy set aside as it was.
    m->essence = 5;
    ASSERT_TRUE(m->save());
    EXPECT_EQ(slurp(saves("profile.json.bad")), damaged);
    EXPECT_EQ(load()->essence, 5);
}

TEST_F(Profile, AnEmptyOrMissingFileIsAFreshProfileWithoutFuss) {
    // Empty text or bare white space holds nothing to rescue, so it is not treated as damage: no
    // warning and no .bad file.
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
    // The first level of vigor costs 20 and the second 40. The purchase saves by itself, which is
    // why a new profile already sees level 1.
    EXPECT_TRUE(m->buy_altar("vigor"));
    EXPECT_EQ(m->essence, 80);
    EXPECT_EQ(load()->altar_level("vigor"), 1);
    EXPECT_EQ(m->altar_cost("vigor"), 40);
    EXPECT_TRUE(m->buy_altar("pocao"));
    // A cost of -1 means there is no further level to buy; pocao has just one. Callers must not
    // treat it as a price.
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
    // Each level adds 0.05, so three give 1 + 3 * 0.05 = 1.15. The tolerance is there because 0.05
    // has no exact binary form.
    EXPECT_NEAR(m->gold_mult(), 1.15, 1e-12);
}

// A run pays three per dungeon, two per level and one for every five kills. For dungeon 10, level
// 20 and 499 kills that is 30 + 40 + 99 = 169.
TEST(MetaProgressEssence, RunEssenceFollowsDepthLevelAndKills) {
    struct Case {
        int dungeon, level, kills, want;
    };
    const Case cases[] = {
        {4, 6, 23, 28},   // 12 + 12 + 4
        {1, 1, 0, 5},     // the shortest run still pays
        {1, 1, 4, 5},     // kills count in fives, the rest dropped
        {1, 1, 5, 6},
        {10, 20, 499, 169},
        {50, 40, 3000, 830},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // an endless dungeon saturates, never wraps
        {2000000000, 1, 0, INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MetaProgress::essence_for_run(c.dungeon, c.level, c.kills), c.want)
            << c.dungeon << " " << c.level << " " << c.kills;
}

TEST_F(Profile, EssenceAddedPastTheLargestNumberStaysThere) {
    auto m = load();
    m->essence = INT_MAX - 5;
    // The run is worth 100 * 3 + 10 * 2 = 320, but there is room for only 5.
    m->add_essence(MetaProgress::essence_for_run(100, 10, 0));
    EXPECT_EQ(m->essence, INT_MAX);
}

// One row per upgrade: what a new knight gains at the upgrade's top level.
struct AltarCase {
    const char* id;
    // The three numbers are differences from a knight created before the purchases, while
    // gold_mult is the full factor, 1.0 meaning no change.
    int max_hp, armor, stamina;
    bool potion;
    double gold_mult;
};

class AltarEffects : public Profile, public ::testing::WithParamInterface<AltarCase> {};

TEST_P(AltarEffects, EveryLevelBoughtGoesIntoTheNextHero) {
    const AltarCase& c = GetParam();
    auto m = load();
    // This run starts before anything is bought, yet its stats are only read at the end. The
    // comparison works because new_run applies the altar's bonuses once, so later purchases do not
    // reach a run already under way.
    GameState plain(m.get());
    plain.new_run("Antes", "knight");
    const auto& costs = MetaProgress::ALTAR.at(c.id).costs;
    int all = 0;
    for (int cost : costs) all += cost;
    // The costs hold one entry per level, so their number is the top level. The loop buys all but
    // the last and leaves its price minus one. For pocao, with a single level, the loop does not
    // run and the very first purchase is refused.
    m->essence = all - 1;  // one short of the last level
    for (size_t i = 0; i + 1 < costs.size(); ++i) ASSERT_TRUE(m->buy_altar(c.id)) << i;
    EXPECT_FALSE(m->buy_altar(c.id));  // too little essence: nothing changes
    EXPECT_EQ(m->essence, costs.back() - 1);
    EXPECT_EQ(m->altar_level(c.id), static_cast<int>(costs.size()) - 1);
    // The exact price must be enough, which leaves 0.
    m->essence += 1;
    ASSERT_TRUE(m->buy_altar(c.id));
    EXPECT_EQ(m->essence, 0);
    // With plenty of essence, the refusal that follows can only come from the level being at its
    // top.
    m->essence = 1000;
    EXPECT_FALSE(m->buy_altar(c.id));  // at the top: refused, nothing spent
    EXPECT_EQ(m->essence, 1000);
    EXPECT_EQ(m->altar_cost(c.id), -1);

    auto reloaded = load();
    GameState after(reloaded.get());
    after.new_run("Depois", "knight");
    EXPECT_EQ(after.max_hp() - plain.max_hp(), c.max_hp);
    EXPECT_EQ(after.armor() - plain.armor(), c.armor);
    EXPECT_EQ(after.max_stamina() - plain.max_stamina(), c.stamina);
    // The hero must start with the raised maximum already filled, not with the plain starting
    // life.
    EXPECT_EQ(after.hp, after.max_hp());
    EXPECT_EQ(after.equipment["potion"].has_value(), c.potion);
    EXPECT_NEAR(after.gold_mult(), c.gold_mult, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Upgrades, AltarEffects,
                         ::testing::Values(AltarCase{"vigor", 5, 0, 0, false, 1.0},
                                           AltarCase{"folego", 0, 0, 3, false, 1.0},
                                           AltarCase{"cobica", 0, 0, 0, false, 1.25},
                                           AltarCase{"pocao", 0, 0, 0, true, 1.0},
                                           AltarCase{"couraca", 0, 2, 0, false, 1.0}),
                         [](const auto& info) { return std::string(info.param.id); });

// One row per permanent achievement: the statistics just short of its goal, the last step,
// and the new knight's bonus.
struct AchievementCase {
    const char* id;
    // Both maps are assigned into the statistics, not added: a key in last_step replaces the
    // earlier value, and the other keys keep theirs.
    std::map<std::string, int> short_of_goal;
    std::map<std::string, int> last_step;
    int max_hp, attack, stamina, gold;
};

class PermanentAchievements : public Profile, public ::testing::WithParamInterface<AchievementCase> {};

TEST_P(PermanentAchievements, ReachedOnceAtTheGoalAndGivenToEveryNewHero) {
    const AchievementCase& c = GetParam();
    auto m = load();
    for (const auto& [stat, n] : c.short_of_goal) m->stats[stat] = n;
    EXPECT_TRUE(m->check_achievements().empty());
    for (const auto& [stat, n] : c.last_step) m->stats[stat] = n;
    // The check returns the display names of what was newly reached, whereas unlocked holds the
    // ids. Asking again returns nothing, so a caller can announce the result without remembering
    // it.
    EXPECT_EQ(m->check_achievements(), (std::vector<std::string>{MetaProgress::ACHIEVEMENTS.at(c.id).name}));
    EXPECT_TRUE(m->check_achievements().empty());
    EXPECT_EQ(m->unlocked, (std::set<std::string>{c.id}));
    m->save();

    auto r = load();
    GameState hero(r.get());
    hero.new_run("Novo", "knight");
    // The altar is empty here, so any difference from the starting values comes from the
    // achievement alone.
    EXPECT_EQ(hero.max_hp(), GameState::START_HP + c.max_hp);
    EXPECT_EQ(hero.attack(), GameState::START_ATTACK + c.attack);
    EXPECT_EQ(hero.max_stamina(), GameState::START_STAMINA + c.stamina);
    EXPECT_EQ(hero.gold, c.gold);
}

// For cacador the goblin kinds add up to 200 + 100 + 99 + 50 + 50 = 499, and one more elite orc
// makes the 500 needed; the 900 snails count for nothing. For mestre the class with the fewest
// clears decides, so the wizard's step from 4 to 5 completes it.
INSTANTIATE_TEST_SUITE_P(
    Table, PermanentAchievements,
    ::testing::Values(AchievementCase{"primeira_porta", {}, {{"dungeons_cleared", 1}}, 0, 0, 0, 10},
                      AchievementCase{"explorador", {{"max_dungeon", 9}}, {{"max_dungeon", 10}}, 1, 0, 0, 0},
                      // every goblin kind counts, even kills made before the kinds were summed
                      AchievementCase{"cacador",
                                      {{"kills_orc", 200}, {"kills_armored_orc", 100}, {"kills_elite_orc", 99},
                                       {"kills_orc_rider", 50}, {"kills_goblin_shaman", 50}, {"kills_snail", 900}},
                                      {{"kills_elite_orc", 100}},
                                      0, 1, 0, 0},
                      AchievementCase{"mestre",
                                      {{"clears_knight", 5}, {"clears_templar", 5}, {"clears_swordsman", 9},
                                       {"clears_black_knight", 5}, {"clears_wizard", 4}},
                                      {{"clears_wizard", 5}},
                                      0, 0, 1, 0}),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(Profile, AnAchievementTheTableDoesNotKnowGivesNothing) {
    // An unknown id in the file must do no harm: it yields no bonus, and the known one beside it
    // still gives its point of life.
    put_profile(R"({"unlocked": {"lenda": true, "explorador": true}})");
    auto m = load();
    EXPECT_EQ(m->bonus("max_hp"), 1);
    EXPECT_EQ(m->bonus("attack"), 0);
    EXPECT_EQ(m->bonus("lenda"), 0);
}

TEST_F(Profile, TenthDungeonsPayPurpleCoins) {
    auto m = load();
    m->rng().seed(11);
    // Only dungeons divisible by ten pay in this test, with a random amount from 1 to 3; the 9 and
    // 11 further down pay nothing but still count as clears.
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
    // The deepest dungeon reached is the one after the deepest cleared, so clearing 20 gives 21.
    // Clearing 9 and 11 afterwards must not lower it.
    EXPECT_EQ(m->stat("max_dungeon"), 21);
}

TEST_F(Profile, ReachingDungeonTenGivesNewKnightsMoreLife) {
    auto m = load();
    // Clearing dungeon 9 means standing in dungeon 10, which is the goal of explorador.
    // record_dungeon_cleared checks the achievements itself, so no extra call is needed.
    m->record_dungeon_cleared(9, "knight");
    EXPECT_EQ(m->unlocked, (std::set<std::string>{"primeira_porta", "explorador"}));
    GameState g(m.get());
    g.new_run("A", "knight");
    EXPECT_EQ(g.max_hp(), 6);
    EXPECT_EQ(g.gold, 10);
    m->altar["vigor"] = 1;
    g.new_run("B", "knight");
    // The starting 5, one from explorador and one from the altar level set just before. Bonuses
    // are collected again at each new_run.
    EXPECT_EQ(g.max_hp(), 7);
}

TEST_F(Profile, PermanentAchievementsCountGoblinKindsAndEveryClass) {
    auto m = load();
    // 300 orcs and 199 shamans make 499; the snails are no goblins, so the elite orc is the 500th.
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
    // A class without any stored statistic counts as 0 and holds the minimum down, however many
    // clears the others have.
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
    // Valid places are 0 to 4, so 5 is refused like a call without a place. A full hall never
    // grows.
    EXPECT_FALSE(m->add_to_hall({{"name", "X"}}, 5));
    EXPECT_TRUE(m->add_to_hall({{"name", "X"}}, 2));
    ASSERT_EQ(m->hall_of_fame.size(), 5u);
    EXPECT_EQ(m->hall_of_fame[2]["name"], "X");
    EXPECT_EQ(load()->hall_of_fame[2]["name"], "X");
}

TEST_F(Profile, TheFiveHundredAndFirstHeroPushesOutTheOldest) {
    auto m = load();
    // Filling the list directly skips the limit; record_hero is what appends and then removes from
    // the front.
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
    // A different first number each time makes a new boss, so every call is a fresh draw. Payment
    // is a matter of chance, hence the wide bounds around the count.
    for (int i = 0; i < 40; ++i) paid += m->pay_boss(1000 + i, 5) > 0 ? 1 : 0;
    EXPECT_GT(paid, 10);
    EXPECT_LT(paid, 35);
    int before = m->purple;
    // The same pair of numbers as the last call. The pair is stored as text, here "1039:5", and
    // saved, so loading the game again does not earn a second draw.
    EXPECT_EQ(m->pay_boss(1039, 5), 0);
    EXPECT_EQ(m->purple, before);
    EXPECT_EQ(load()->boss_paid, "1039:5");
}
