/*
 * Feeds damaged, oversized and half-written save files to SaveManager and MetaProgress and checks
 * that starting up survives them. A file is put in the temporary save folder first, and the
 * objects that read it are built afterwards. The cases then look both at the state in memory,
 * which must be a default one, and at the folder, where the refused file must have moved to a .bad
 * name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TempSaves.hpp"
#include "engine/core/Log.hpp"
#include "game/services/GameState.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"

// Saves that no game ever wrote: values nested far too deep, files far too large. The game
// still starts, on a fresh profile or without a campaign, and the file is kept aside.
namespace {
// The brackets are balanced, so the text is valid JSON and only its depth can get it refused.
std::string nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct Hostile {
    const char* name;
    const char* file;
    std::string text;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside Hostile. It shows
// the case's name instead of the raw bytes of the struct.
void PrintTo(const Hostile& c, std::ostream* os) { *os << c.name; }

// TempSaves already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class HostileSave : public TempSaves, public ::testing::WithParamInterface<Hostile> {};
}  // namespace

TEST_P(HostileSave, IsKeptAsideAndTheGameStartsWithoutIt) {
    const Hostile& c = GetParam();
    put(saves(c.file), c.text);
    log_capture_begin();
    auto store = std::make_unique<SaveManager>(false);
    MetaProgress meta(*store);
    GameState run(&meta);
    EXPECT_TRUE(store->load_campaign(run).empty());
    EXPECT_FALSE(store->has_campaign());
    log_capture_end();
    // The profile cases carry an essence of 50, so 0 shows that nothing was taken from a refused
    // file.
    EXPECT_EQ(meta.essence, 0);
    EXPECT_EQ(meta.settings, MetaProgress::default_settings());
    EXPECT_FALSE(store->exists(c.file));
    // Comparing lengths shows that nothing was cut off, and a failure prints two numbers instead
    // of the huge text.
    EXPECT_EQ(slurp(saves(std::string(c.file) + ".bad")).size(), c.text.size());
    // The next start is an ordinary one.
    MetaProgress again(*store);
    EXPECT_TRUE(again.save());
}

// The object and the heroes array add two levels around the nested part, so MAX_DEPTH brackets end
// up two past the limit. The last case is shallow and fails by size alone: the name fills
// MAX_FILE_BYTES before the rest is counted.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileSave,
    ::testing::Values(
        Hostile{"ProfileSettingAMillionLevelsDeep", "profile.json",
                R"({"essence": 50, "settings": {"from_the_future": )" + nested(1000000) + "}}"},
        Hostile{"ProfileHeroesNestedJustPastTheLimit", "profile.json",
                R"({"essence": 50, "heroes": [)" + nested(JsonFile::MAX_DEPTH) + "]}"},
        Hostile{"CampaignHeroAMillionLevelsDeep", "campaign.json",
                R"({"version": 2, "stage": "camp", "hero": {"hero_name": "A", "kill_counts": )" + nested(1000000) + "}}"},
        Hostile{"ProfilePastTheSizeOfASave", "profile.json",
                R"({"essence": 50, "heroes": [{"nome": ")" + std::string(SaveManager::MAX_FILE_BYTES, 'a') + R"("}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TempSaves, NestingUpToTheLimitStillReads) {
    // With the two outer levels this makes exactly MAX_DEPTH, the deepest text that must still be
    // read.
    std::string text = R"({"essence": 7, "heroes": [)" + nested(JsonFile::MAX_DEPTH - 2) + "]}";
    put(saves("profile.json"), text);
    SaveManager store(false);
    MetaProgress meta(store);
    EXPECT_EQ(meta.essence, 7);
    EXPECT_TRUE(store.exists("profile.json"));
}

// There are BAD_KEEP places: .bad, then .bad.1 up to .bad.(BAD_KEEP - 1). With four places, for
// example, seven damaged files leave copies 0, 1 and 2 untouched and copy 6 in .bad.3, which 3, 4
// and 5 held in turn.
TEST_F(TempSaves, EveryDamagedCopyIsKeptAsideUpToAFew) {
    SaveManager store(false);
    const int damaged = SaveManager::BAD_KEEP + 3;
    log_capture_begin();
    for (int i = 0; i < damaged; ++i) {
        put(saves("profile.json"), "{broken " + std::to_string(i));
        EXPECT_TRUE(store.read_json("profile.json").empty());
    }
    log_capture_end();
    // The earliest copies stay as they were: the first is often the one worth saving by hand.
    EXPECT_EQ(slurp(saves("profile.json.bad")), "{broken 0");
    for (int k = 1; k < SaveManager::BAD_KEEP - 1; ++k)
        EXPECT_EQ(slurp(saves("profile.json.bad." + std::to_string(k))), "{broken " + std::to_string(k)) << k;
    // The last place holds the latest one; nothing is kept past it.
    std::string last = saves("profile.json.bad." + std::to_string(SaveManager::BAD_KEEP - 1));
    EXPECT_EQ(slurp(last), "{broken " + std::to_string(damaged - 1));
    EXPECT_FALSE(Files::exists(saves("profile.json.bad." + std::to_string(SaveManager::BAD_KEEP))));
    EXPECT_FALSE(Files::exists(saves("profile.json")));
}

// Building the SaveManager is what cleans up: the half-written temporary file goes, and the
// finished profile beside it stays.
TEST_F(TempSaves, StartRemovesTheTemporaryFilesOfCutShortWrites) {
    put(saves("campaign.json.999999999.temp"), "{\"version\": 2, \"he");
    put(saves("profile.json"), "{\"essence\": 3}");
    log_capture_begin();
    SaveManager store(false);
    log_capture_end();
    EXPECT_EQ(Files::list_dir(dir + "/saves"), std::vector<std::string>{"profile.json"});
}
