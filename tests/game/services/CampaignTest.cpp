/*
 * Tests saving and loading a run through SaveManager, using a temporary saves folder. Runs are
 * written, read back into a second GameState and compared, or a hand-made campaign.json is put in
 * place and loaded. Damage is handled at two levels: bad fields in a readable hero are repaired
 * one by one, while a file that is no campaign loads as an empty Json and leaves the run alone.
 * Two parameterised suites hold the cases for these levels. Warnings are checked by capturing the
 * log around the calls.
 */
#include <gtest/gtest.h>

#include "TempSaves.hpp"
#include "engine/core/Log.hpp"
#include "game/data/ItemDB.hpp"
#include "game/services/GameState.hpp"
#include "game/services/SaveManager.hpp"

namespace {
// Sets many fields away from plain values, including the lock and two bonuses, so that one lost in
// saving shows up in the comparison.
Item helmet() {
    Item it;
    it.name = "Elmo de ferro +2";
    it.slot = "head";
    it.tier = 2;
    it.rarity = 2;
    it.armor = 1;
    it.bonus = {{"crit", 6}, {"regen", 2}};
    it.value = 300;
    it.locked = true;
    return it;
}

// Two empty slots are equal, and an empty one never equals a filled one. After the first line both
// are filled or both empty, so !a ends the check before an empty slot is read.
bool same(const GameState::Slot& a, const GameState::Slot& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || a->to_dict() == b->to_dict();
}
}  // namespace

using Campaign = TempSaves;

TEST_F(Campaign, EveryStoredFieldComesBackAndBuffsDoNot) {
    SaveManager store(false);
    GameState g;
    g.new_run("Mórin", "templar");
    // From here on the run is moved away from its starting state, because a field still at its
    // default would look right even if it were never stored.
    g.add_xp(60);
    g.add_gold(37);
    g.next_dungeon();
    g.has_key = true;
    g.last_wave = 3;
    g.record_kill("orc");
    g.achv["kills:orc"] = 1;
    g.add_talent("vigor");
    g.pending_talents = 1;
    g.take_damage(3);
    Item sword = ItemDB::make_weapon("hammer", 3, 1, Rng());
    sword.element = "ice";
    g.equipment["weapon"] = sword;
    g.equipment["head"] = helmet();
    g.equipment["potion"] = ItemDB::make_potion("elixir");
    g.bag[4] = ItemDB::make_potion("stamina");
    g.add_buff("consecration");
    ASSERT_TRUE(store.save_campaign(g, "camp"));
    ASSERT_TRUE(store.has_campaign());

    GameState r;
    Json c = store.load_campaign(r);
    EXPECT_EQ(c["stage"], "camp");
    EXPECT_EQ(c["version"], 2);
    // This holds although g still carries its buff, which shows that to_dict leaves buffs out.
    // They are checked separately below.
    EXPECT_EQ(r.to_dict(), g.to_dict());
    EXPECT_EQ(r.hero_name, "Mórin");
    EXPECT_EQ(r.level(), g.level());
    EXPECT_EQ(r.dungeon_seed, g.dungeon_seed);
    EXPECT_EQ(r.run_seed, g.run_seed);
    // A shorter bag would make the loop below read past its end, but this check does not stop the
    // test by itself.
    EXPECT_EQ(r.bag.size(), g.bag.size());
    for (size_t i = 0; i < g.bag.size(); ++i) EXPECT_TRUE(same(r.bag[i], g.bag[i])) << i;
    for (const auto& slot : Item::SLOTS) EXPECT_TRUE(same(r.equipment[slot], g.equipment[slot])) << slot;
    EXPECT_TRUE(r.buffs.empty());
    EXPECT_EQ(r.armor(), g.armor() - 3);  // the consecration's armour is gone
}

TEST_F(Campaign, TheFileIsWrittenInTabs) {
    SaveManager store(false);
    GameState g;
    g.new_run("A", "knight");
    store.save_campaign(g, "dungeon");
    std::string text = slurp(saves("campaign.json"));
    // rfind with position 0 matches only at the very start, so this pins the first keys, their
    // order and the tabs without fixing the rest of the file.
    EXPECT_EQ(text.rfind("{\n\t\"version\": 2,\n\t\"stage\": \"dungeon\",\n\t\"hero\": {\n\t\t\"hero_name\"", 0), 0u);
}

// `hero` holds only the fields that differ from a fresh knight. A null value there means that the
// field is missing from the file.
struct HeroCase {
    const char* name;
    Json hero;
    std::function<void(const GameState&)> check;
};

class DamagedHero : public TempSaves, public ::testing::WithParamInterface<HeroCase> {};

TEST_P(DamagedHero, ReadsFieldByFieldIntoASoundRun) {
    const HeroCase& c = GetParam();
    GameState base;
    base.new_run("Base", "knight");
    // Written out and parsed again, so the hero has the form it would have when read from a file.
    Json hero = Json::parse(base.to_dict().dump());
    // Replaces whole top-level fields and does not merge: a case that gives "equipment" drops the
    // base hero's other slots.
    for (auto it = c.hero.begin(); it != c.hero.end(); ++it) {
        if (it->is_null())
            hero.erase(it.key());
        else
            hero[it.key()] = *it;
    }
    SaveManager store(false);
    put(saves("campaign.json"), Json{{"version", 2}, {"stage", "dungeon"}, {"hero", hero}}.dump());
    GameState g;
    ASSERT_FALSE(store.load_campaign(g).empty());
    c.check(g);
    // Holds for every case, whatever was damaged: the hero is alive, not above the maximum, and
    // has a weapon.
    EXPECT_GE(g.hp, 1);
    EXPECT_LE(g.hp, g.max_hp());
    ASSERT_NE(g.weapon(), nullptr);
}

// Each case damages one or a few fields and checks what the loader makes of them. The last
// argument turns the case name into the test name, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedHero,
    ::testing::Values(
        HeroCase{"NoRunSeedMeansTheFixedThemeOrder", {{"run_seed", nullptr}},
                 [](const GameState& g) { EXPECT_EQ(g.run_seed, 0); }},
        HeroCase{"NoDungeonSeedGetsAFreshOne", {{"dungeon_seed", nullptr}},
                 [](const GameState& g) { EXPECT_NE(g.dungeon_seed, 0u); }},
        HeroCase{"LargeDungeonSeedKeepsAllBits", {{"dungeon_seed", 4294967295.0}},
                 [](const GameState& g) { EXPECT_EQ(g.dungeon_seed, 4294967295u); }},
        HeroCase{"OldAxemanIsTheBlackKnightWithAShieldInsteadOfASword",
                 {{"class_id", "axeman"}, {"equipment", {{"weapon", Json::parse(ItemDB::make_weapon("sword", 3, 2, Rng()).to_dict().dump())}}}},
                 [](const GameState& g) {
                     // The old class id is renamed, and the sword, which does not suit the new
                     // class, becomes a shield. Its tier 3 and rarity 2 are kept, so the player
                     // loses no progress.
                     EXPECT_EQ(g.class_id, "black_knight");
                     EXPECT_EQ(g.weapon()->weapon_type, "shield");
                     EXPECT_EQ(g.weapon()->tier, 3);
                     EXPECT_EQ(g.weapon()->rarity, 2);
                 }},
        HeroCase{"UnknownClassPlaysAsAKnight", {{"class_id", "bard"}},
                 [](const GameState& g) { EXPECT_EQ(g.class_id, "knight"); }},
        HeroCase{"UnknownTalentsAreDropped", {{"talents", {{"asas", 2}, {"forca", 2.0}, {"vigor", -1}}}},
                 [](const GameState& g) {
                     // "asas" is unknown and "vigor" has a negative rank, so both go. A whole
                     // number stored as 2.0 counts as 2.
                     EXPECT_EQ(g.talents, (std::map<std::string, int>{{"forca", 2}}));
                 }},
        HeroCase{"HpAboveTheMaximumIsCut", {{"hp", 999}}, [](const GameState& g) { EXPECT_EQ(g.hp, g.max_hp()); }},
        HeroCase{"WrongKindsFallBackPerField", {{"level", "ten"}, {"gold", -50}, {"has_key", "yes"}, {"kills", 4.0}},
                 [](const GameState& g) {
                     // Each bad field falls back alone: a text level gives 1, negative gold 0 and
                     // a text flag false, while 4.0 is still accepted as 4 kills.
                     EXPECT_EQ(g.level(), 1);
                     EXPECT_EQ(g.gold, 0);
                     EXPECT_FALSE(g.has_key);
                     EXPECT_EQ(g.kills, 4);
                 }},
        HeroCase{"ALongerBagIsCutAndJunkPlacesAreEmpty",
                 {{"bag", Json::array({5, "x", Json::parse(ItemDB::make_potion().to_dict().dump()), nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       Json::parse(ItemDB::make_potion().to_dict().dump())})}},
                 [](const GameState& g) {
                     // The list has 12 entries for a level 1 bag of 9. The potion at index 2 stays
                     // where it was, the one at index 11 is cut off, and the number and the text
                     // become empty places.
                     EXPECT_EQ(g.bag.size(), 9u);
                     EXPECT_FALSE(g.bag[0].has_value());
                     EXPECT_FALSE(g.bag[1].has_value());
                     EXPECT_TRUE(g.bag[2].has_value());
                 }},
        HeroCase{"AnItemInTheWrongSlotGoesToTheBag",
                 {{"equipment", {{"weapon", Json::parse(ItemDB::starting_weapon("knight").to_dict().dump())},
                                 {"head", {{"name", "Peitoral"}, {"slot", "body"}, {"armor", 3}}}}}},
                 [](const GameState& g) {
                     // The body piece was stored under "head". It is moved to the first bag place
                     // instead of being dropped, and its 3 armour no longer counts towards the
                     // total.
                     EXPECT_FALSE(g.equipment.at("head").has_value());
                     ASSERT_TRUE(g.bag[0].has_value());
                     EXPECT_EQ(g.bag[0]->name, "Peitoral");
                     EXPECT_EQ(g.armor(), 1);
                 }},
        HeroCase{"LevelGrowsTheBag", {{"level", 10}}, [](const GameState& g) { EXPECT_EQ(g.bag.size(), 20u); }},
        HeroCase{"AFarTooDeepDungeonIsHeldAtTheDeepest", {{"dungeon", 2000000000}, {"last_wave", 1e300}},
                 [](const GameState& g) {
                     // 1e300 fits no integer type, and converting it directly would be undefined,
                     // so the limit has to apply before the conversion.
                     EXPECT_EQ(g.dungeon, GameState::MAX_DUNGEON);
                     EXPECT_EQ(g.last_wave, GameState::MAX_DUNGEON);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Campaign, StagesAreReadInTheirCurrentForm) {
    SaveManager store(false);
    GameState g;
    g.new_run("A", "knight");
    Json hero = Json::parse(g.to_dict().dump());
    // "merchant" is an older name for the camp, "waves" is still current, and a stage that is not
    // text falls back to the dungeon.
    const std::pair<Json, const char*> cases[] = {{"merchant", "camp"}, {"waves", "waves"}, {5, "dungeon"}};
    for (const auto& [stage, want] : cases) {
        put(saves("campaign.json"), Json{{"version", 2}, {"stage", stage}, {"hero", hero}}.dump());
        EXPECT_EQ(store.load_campaign(g)["stage"], want);
    }
}

TEST_F(Campaign, NothingToLoadLeavesTheRunAlone) {
    SaveManager store(false);
    GameState g;
    g.new_run("Fica", "wizard");
    // First there is no file at all, then one that breaks off in the middle. Both give an empty
    // result, but only the broken one leaves a .bad file.
    EXPECT_TRUE(store.load_campaign(g).empty());
    put(saves("campaign.json"), "{\"version\": 2, \"hero\": ");
    EXPECT_TRUE(store.load_campaign(g).empty());
    EXPECT_EQ(g.hero_name, "Fica");
    EXPECT_TRUE(Files::exists(saves("campaign.json.bad")));
}

// Covers the entry with the class's starting weapon and then with none, where the name must be an
// empty text and the missing item must not be read.
TEST(HallEntry, AHeroWithoutAWeaponHasAnEmptyWeaponName) {
    GameState g;
    g.new_run("Zed", "swordsman");
    g.record_kill("snail");
    Json e = g.hall_entry("Desconhecida");
    EXPECT_EQ(e["weapon"], "Espada curta");
    EXPECT_EQ(e["kills"], 1);
    EXPECT_EQ(e["cause"], "Desconhecida");
    // Only the length of the date is checked, since its value depends on the day the test runs.
    EXPECT_EQ(e["date"].get<std::string>().size(), 10u);
    g.equipment["weapon"] = std::nullopt;
    EXPECT_EQ(g.hall_entry("x")["weapon"], "");
}

TEST_F(Campaign, BonusesKeepTheOrderTheyWereMadeIn) {
    SaveManager store(false);
    GameState g;
    g.new_run("Ordem", "knight");
    Item boots;
    boots.name = "Botas élficas +3";
    boots.slot = "feet";
    boots.tier = 3;
    boots.rarity = 3;
    boots.armor = 2;
    // Base stat, rarity's, then affixes: not the alphabetical order.
    boots.bonus = {{"max_stamina", 2}, {"max_hp", 1}, {"speed", 13}, {"gold", 20}};
    // The same boots are both worn and carried, since the two are stored in different parts of the
    // file and each must keep the order.
    g.equipment["feet"] = boots;
    g.bag[2] = boots;
    ASSERT_TRUE(store.save_campaign(g, "camp"));

    GameState r;
    ASSERT_FALSE(store.load_campaign(r).empty());
    ASSERT_TRUE(r.equipment["feet"].has_value());
    ASSERT_TRUE(r.bag[2].has_value());
    // Sorted by key, the list would come back as gold, max_hp, max_stamina, speed. The description
    // is compared as well, against the same maximum life on both sides.
    EXPECT_EQ(r.equipment["feet"]->bonus, boots.bonus);
    EXPECT_EQ(r.bag[2]->bonus, boots.bonus);
    EXPECT_EQ(r.equipment["feet"]->describe(r.max_hp()), boots.describe(r.max_hp()));
}

TEST_F(Campaign, AFailedWriteSaysSoInTheGamesOwnWords) {
    SaveManager store(false);
    GameState g;
    g.new_run("A", "knight");
    // A folder in the way of the file: it cannot be replaced.
    Files::make_dirs(saves("campaign.json"));
    // Capturing starts right before the save, so the single warning expected below can only come
    // from it.
    log_capture_begin();
    bool ok = store.save_campaign(g, "camp");
    std::vector<std::string> warnings = log_capture_end();
    EXPECT_FALSE(ok);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("Não consegui salvar campaign.json: ", 0), 0u) << warnings[0];
    // Longer than the fixed opening words, so some reason follows. Its wording is left open
    // because it can differ between systems.
    EXPECT_GT(warnings[0].size(), std::string("Não consegui salvar campaign.json: ").size()) << "the reason is named";
}

// `kept_aside` says whether a .bad copy is expected, and `warnings` how many log lines the whole
// start and load may produce.
struct DamagedFile {
    const char* name;
    const char* text;
    bool kept_aside;
    int warnings;
};

class DamagedCampaign : public TempSaves, public ::testing::WithParamInterface<DamagedFile> {};

// Whatever lies in the file, the game starts, offers no campaign to continue, leaves the run
// alone and keeps anything it could not read beside the place a new campaign goes.
TEST_P(DamagedCampaign, IsNoCampaignAndIsKeptAside) {
    const DamagedFile& c = GetParam();
    put(saves("campaign.json"), c.text);
    // Begins before the SaveManager is built, so anything logged on construction is counted too.
    // Asking has_campaign and then loading must together report a damaged file once, not twice.
    log_capture_begin();
    SaveManager store(false);
    GameState g;
    g.new_run("Fica", "wizard");
    bool has = store.has_campaign();
    Json loaded = store.load_campaign(g);
    std::vector<std::string> warnings = log_capture_end();
    EXPECT_FALSE(has);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(g.hero_name, "Fica");
    EXPECT_EQ(static_cast<int>(warnings.size()), c.warnings);
    EXPECT_EQ(Files::exists(saves("campaign.json.bad")), c.kept_aside);
    if (c.kept_aside) {
        // The copy must match byte for byte, so that whatever can be rescued from it is still
        // there.
        EXPECT_EQ(slurp(saves("campaign.json.bad")), c.text);
    }
    // A new campaign goes in beside what was kept.
    EXPECT_TRUE(store.save_campaign(g, "dungeon"));
    EXPECT_TRUE(store.has_campaign());
    // Checked again after the save, because writing the new campaign must not replace or remove
    // what was kept.
    if (c.kept_aside) {
        EXPECT_EQ(slurp(saves("campaign.json.bad")), c.text);
    }
}

// The first three cannot be read as a campaign object: they are kept aside with one warning each.
// The other four are empty or readable, so they produce no copy and no warning, yet still count as
// no campaign.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedCampaign,
    ::testing::Values(DamagedFile{"Truncated", "{\"version\": 2, \"stage\": \"camp\", \"hero\": {\"hero_name\": \"A", true, 1},
                      DamagedFile{"Garbage", "\x89PNG\r\n\x1a\n", true, 1},
                      DamagedFile{"NotAnObject", "[2, \"camp\"]", true, 1},
                      // Nothing in it to keep, and nothing to report.
                      DamagedFile{"Empty", "", false, 0},
                      // Readable, just not a campaign: it stays where it is.
                      DamagedFile{"HeroOfTheWrongKind", R"({"version": 2, "stage": "camp", "hero": "Aldric"})", false, 0},
                      DamagedFile{"VersionOfTheWrongKind", R"({"version": "2", "hero": {"hero_name": "A"}})", false, 0},
                      DamagedFile{"Blanked", "{}", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The inner folder keeps the outer one from being empty, since an empty folder could still be
// removed on some systems. Deleting must then return false and log at least one warning, and a
// folder in that place must not pass for a campaign.
TEST_F(Campaign, ACampaignThatCanNeitherGoNorBeBlankedIsReported) {
    SaveManager store(false);
    // A folder in the way of the file: it can be neither removed as a file nor replaced.
    Files::make_dirs(saves("campaign.json/inside"));
    log_capture_begin();
    EXPECT_FALSE(store.delete_campaign());
    EXPECT_GE(log_capture_end().size(), 1u);
    EXPECT_FALSE(store.has_campaign());
}
