/*
 * Drives GameState and MetaProgress with numbers at or beyond the edges of int. The first part is
 * a table: a row pushes a fresh run to a limit, takes one step and inspects the outcome, after
 * which one shared test body checks the life bounds. The last part goes through disk instead: it
 * writes damaged campaign and profile files into the temporary save folder, loads them with the
 * real SaveManager and plays on. Loading has to repair the values first, since the later steps do
 * arithmetic on whatever it lets through.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "TempSaves.hpp"
#include "engine/core/Saturating.hpp"
#include "game/data/Item.hpp"
#include "game/services/GameState.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"

// Counters a campaign or a profile may hold at the very limit of a whole number: whatever the
// game does next, they stay at the limit instead of wrapping round to a negative number.
namespace {
// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores. The check gets a const state, so a row that needs a changing
// method there has to work on a copy.
struct AtTheLimit {
    const char* name;
    std::function<void(GameState&)> set_up;
    std::function<void(GameState&)> act;
    std::function<void(const GameState&)> check;
};

// googletest finds this overload through the argument's namespace and prints the row by name when
// it fails; otherwise it would dump the raw bytes of the std::function members.
void PrintTo(const AtTheLimit& c, std::ostream* os) { *os << c.name; }

class RunAtTheLimit : public ::testing::TestWithParam<AtTheLimit> {};

// Builds the item by hand with a single bonus, so a row can wear values as large as INT_MAX or as
// low as INT_MIN.
Item worn_with(const std::string& slot, const std::string& stat, int value) {
    Item it;
    it.name = "Teste";
    it.slot = slot;
    it.bonus[stat] = value;
    return it;
}
}  // namespace

// new_run comes before set_up because it gives the hero starting values, which would replace the
// extreme ones. The seed keeps a run repeatable. The three checks at the end apply to every row,
// whatever its own check looks at.
TEST_P(RunAtTheLimit, StaysThere) {
    const AtTheLimit& c = GetParam();
    GameState g;
    g.rng().seed(3);
    g.new_run("Teste", "knight");
    c.set_up(g);
    c.act(g);
    c.check(g);
    EXPECT_GE(g.hp, 0);
    EXPECT_LE(g.hp, g.max_hp());
    EXPECT_GE(g.max_hp(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunAtTheLimit,
    ::testing::Values(
        AtTheLimit{"Kills", [](GameState& g) { g.kills = INT_MAX; g.kill_counts["orc"] = INT_MAX; },
                   [](GameState& g) { g.record_kill("orc"); },
                   [](const GameState& g) {
                       // The total and the count per kind are separate counters, so each needs its
                       // own stop at the limit.
                       EXPECT_EQ(g.kills, INT_MAX);
                       EXPECT_EQ(g.kill_counts.at("orc"), INT_MAX);
                   }},
        AtTheLimit{"LifeGainedOnEnteringADungeon", [](GameState& g) { g.base_max_hp = INT_MAX; g.hp = INT_MAX; },
                   [](GameState& g) { g.next_dungeon(); },
                   [](const GameState& g) {
                       EXPECT_EQ(g.base_max_hp, INT_MAX);
                       EXPECT_EQ(g.max_hp(), INT_MAX);
                   }},
        AtTheLimit{"BonusesOnTopOfTheBase",
                   [](GameState& g) {
                       // The true sum of the base and the two items is 2147483646 + 2 * 2147483647
                       // = 6442450940, before the talent adds anything. Stopping only the first
                       // addition is not enough: each further bonus meets a total that is already
                       // full.
                       g.base_max_hp = INT_MAX - 1;
                       g.base_attack = INT_MAX;
                       g.equipment["head"] = worn_with("head", "max_hp", INT_MAX);
                       g.equipment["body"] = worn_with("body", "max_hp", INT_MAX);
                       g.equipment["feet"] = worn_with("feet", "attack", INT_MAX);
                       g.talents["vigor"] = INT_MAX;
                   },
                   [](GameState& g) { g.hp = g.max_hp(); },
                   [](const GameState& g) {
                       EXPECT_EQ(g.max_hp(), INT_MAX);
                       EXPECT_EQ(g.attack(), INT_MAX);
                       EXPECT_EQ(g.hp, INT_MAX);
                   }},
        AtTheLimit{"NegativeBonusesBelowTheBase",
                   [](GameState& g) {
                       // The base still has room for one step down, then two items each ask for
                       // the whole negative range. The damage is taken with that armor in place,
                       // and the shared life checks must still hold afterwards.
                       g.base_armor = INT_MIN + 1;
                       g.equipment["head"] = worn_with("head", "armor", INT_MIN);
                       g.equipment["body"] = worn_with("body", "armor", INT_MIN);
                   },
                   [](GameState& g) { g.take_damage(10); },
                   [](const GameState& g) { EXPECT_EQ(g.armor(), INT_MIN); }},
        AtTheLimit{"HitDamage", [](GameState& g) { g.base_attack = INT_MAX; },
                   [](GameState&) {},
                   [](const GameState& g) {
                       // The copy is needed because this check only has a const state. With the
                       // factor 3.0 the product is about 6.4 billion, and converting a double of
                       // that size to int is undefined, so the limit must be applied before the
                       // conversion.
                       GameState copy = g;
                       EXPECT_EQ(copy.hit_damage(1.0), INT_MAX);
                       EXPECT_EQ(copy.hit_damage(3.0), INT_MAX);
                   }},
        AtTheLimit{"LevelUpsOfAHeroAtTheTop",
                   [](GameState& g) {
                       // One level below the top, so the last level up happens while the stats it
                       // could raise are already full. The second award of INT_MAX then meets a
                       // total_xp that the first one has filled.
                       g.set_level(INT_MAX - 1);
                       g.base_max_hp = g.base_attack = g.base_armor = g.base_stamina = INT_MAX;
                       g.hp = INT_MAX;
                       g.pending_talents = INT_MAX;
                   },
                   [](GameState& g) { g.add_xp(INT_MAX); g.add_xp(INT_MAX); },
                   [](const GameState& g) {
                       EXPECT_EQ(g.level(), INT_MAX);
                       EXPECT_EQ(g.base_max_hp, INT_MAX);
                       EXPECT_EQ(g.base_attack, INT_MAX);
                       EXPECT_EQ(g.base_armor, INT_MAX);
                       EXPECT_EQ(g.base_stamina, INT_MAX);
                       EXPECT_EQ(g.pending_talents, INT_MAX);
                       EXPECT_EQ(g.total_xp, INT_MAX);
                   }},
        AtTheLimit{"TalentRanks", [](GameState& g) { g.talents["vigor"] = INT_MAX; g.pending_talents = 1; },
                   [](GameState& g) { g.add_talent("vigor"); },
                   [](const GameState& g) { EXPECT_EQ(g.talent("vigor"), INT_MAX); }},
        AtTheLimit{"TheDeepestDungeon", [](GameState& g) { g.dungeon = GameState::MAX_DUNGEON; },
                   [](GameState& g) { g.next_dungeon(); },
                   [](const GameState& g) { EXPECT_EQ(g.dungeon, GameState::MAX_DUNGEON); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A figure above 1e300 fits no integer type, so the growth has to be computed in floating point; a
// wrapped or negative result would fall far below the bound.
TEST(RunAtTheLimit, DifficultyOfTheDeepestDungeonIsAFigureNotAnOverflow) {
    GameState g;
    g.dungeon = GameState::MAX_DUNGEON;
    EXPECT_GT(g.difficulty(), 1e300);
}

using ProfileAtTheLimit = TempSaves;

// The first sum saturates. The second is an exact one, three per dungeon and two for the single
// level, so even the deepest dungeon is paid in full and not capped.
TEST_F(ProfileAtTheLimit, EssenceAndStatisticsStayAtTheTop) {
    EXPECT_EQ(MetaProgress::essence_for_run(INT_MAX, INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(MetaProgress::essence_for_run(GameState::MAX_DUNGEON, 1, 0), GameState::MAX_DUNGEON * 3 + 2);
    SaveManager store(false);
    MetaProgress m(store);
    m.stats["dungeons_cleared"] = INT_MAX;
    m.stats["kills_total"] = INT_MAX;
    m.record_kill("orc");
    // The statistic max_dungeon records the dungeon after the one cleared, so clearing number
    // INT_MAX would step past the limit.
    m.record_dungeon_cleared(INT_MAX, "knight");
    EXPECT_EQ(m.stat("dungeons_cleared"), INT_MAX);
    EXPECT_EQ(m.stat("kills_total"), INT_MAX);
    EXPECT_EQ(m.stat("max_dungeon"), INT_MAX);
}

// Every number a campaign or a profile stores, set to the most hostile values a file can hold,
// then a stretch of play on it: nothing wraps, every invariant of the run holds, and the
// profile's currencies never fall below nothing.
namespace {
// Both ends of int, their neighbours and numbers no int can hold. 4294967296 is 2 to the power 32:
// cut down to 32 bits it becomes 0 and would look harmless, so a plain cast is not a range check.
const double HOSTILE[] = {2147483647.0, 2147483646.0, -2147483648.0, -1.0, 4294967296.0, 1e300, -1e300};
}

TEST_F(ProfileAtTheLimit, HostileNumbersInEveryStoredFieldPlaySoundly) {
    SaveManager store(false);
    MetaProgress meta(store);
    GameState base(&meta);
    base.new_run("Base", "knight");
    base.record_kill("orc");
    base.talents["vigor"] = 1;
    // The round trip through text gives the template the same form as a hero read from a file.
    Json hero = Json::parse(base.to_dict().dump());
    std::vector<std::string> numbers;
    for (auto it = hero.begin(); it != hero.end(); ++it)
        if (it->is_number()) numbers.push_back(it.key());
    // Guards the loop below: if no numeric fields were collected, it would run zero times and the
    // test would pass without checking anything.
    ASSERT_GE(numbers.size(), 15u);
    for (const std::string& field : numbers)
        for (double v : HOSTILE) {
            SCOPED_TRACE(field + " = " + std::to_string(v));
            Json h = hero;
            h[field] = v;
            // Numbers nested in maps are not among the collected fields, so they are set here on
            // every pass. Each map gets all three keys, including ones that do not belong to it.
            for (const char* map : {"kill_counts", "talents", "achv"}) h[map] = {{"orc", v}, {"vigor", v}, {"level", v}};
            put(saves("campaign.json"), Json{{"version", 2}, {"stage", "dungeon"}, {"hero", h}}.dump());
            GameState g(&meta);
            // A damaged number must be repaired, not make the whole campaign unreadable: an empty
            // result here means the load failed.
            ASSERT_FALSE(store.load_campaign(g).empty());
            g.record_kill("orc");
            g.add_xp(1000);
            g.add_gold(1000);
            g.add_talent("vigor");
            g.take_damage(7);
            g.heal(3);
            g.hit_damage(2.0);
            g.next_dungeon();
            g.next_dungeon();
            EXPECT_GE(g.hp, 0);
            EXPECT_LE(g.hp, g.max_hp());
            EXPECT_GE(g.max_hp(), 1);
            EXPECT_GE(g.kills, 0);
            EXPECT_GE(g.gold, 0);
            EXPECT_GE(g.level(), 1);
            EXPECT_GE(g.xp, 0);
            EXPECT_GE(g.dungeon, 1);
            EXPECT_LE(g.dungeon, GameState::MAX_DUNGEON);
            EXPECT_GE(MetaProgress::essence_for_run(g.dungeon, g.level(), g.kills), 0);
        }
    for (double v : HOSTILE) {
        SCOPED_TRACE(std::to_string(v));
        put(saves("profile.json"), Json{{"essence", v}, {"purple", v}, {"altar", {{"vigor", v}}},
                                        {"stats", {{"dungeons_cleared", v}, {"max_dungeon", v}, {"kills_orc", v}}}}
                                       .dump());
        meta.load_profile();
        // Read after loading, so a negative stored value has already been repaired. The essence
        // added is itself INT_MAX; with a stored INT_MAX a plain addition would wrap to -2 and
        // fall below this value.
        int before = meta.essence;
        meta.essence = sat_add(meta.essence, MetaProgress::essence_for_run(GameState::MAX_DUNGEON, INT_MAX, INT_MAX));
        meta.record_kill("orc");
        meta.record_dungeon_cleared(GameState::MAX_DUNGEON, "knight");
        meta.add_purple(3);
        EXPECT_GE(meta.essence, before);
        EXPECT_GE(meta.purple, 0);
        EXPECT_GE(meta.stat("dungeons_cleared"), 0);
        // This goal adds up the kills of several goblin kinds, so the sum can pass the limit even
        // when each count is in range.
        EXPECT_GE(meta.goal_progress("cacador"), 0);
        EXPECT_GE(meta.bonus("max_hp"), 0);
    }
}
