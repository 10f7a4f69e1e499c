#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "TempSaves.hpp"
#include "game/data/Item.hpp"
#include "game/services/GameState.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"

// Counters a campaign or a profile may hold at the very limit of a whole number: whatever the
// game does next, they stay at the limit instead of wrapping round to a negative number.
namespace {
struct AtTheLimit {
    const char* name;
    std::function<void(GameState&)> set_up;
    std::function<void(GameState&)> act;
    std::function<void(const GameState&)> check;
};

void PrintTo(const AtTheLimit& c, std::ostream* os) { *os << c.name; }

class RunAtTheLimit : public ::testing::TestWithParam<AtTheLimit> {};

Item worn_with(const std::string& slot, const std::string& stat, int value) {
    Item it;
    it.name = "Teste";
    it.slot = slot;
    it.bonus[stat] = value;
    return it;
}
}  // namespace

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
                       g.base_armor = INT_MIN + 1;
                       g.equipment["head"] = worn_with("head", "armor", INT_MIN);
                       g.equipment["body"] = worn_with("body", "armor", INT_MIN);
                   },
                   [](GameState& g) { g.take_damage(10); },
                   [](const GameState& g) { EXPECT_EQ(g.armor(), INT_MIN); }},
        AtTheLimit{"HitDamage", [](GameState& g) { g.base_attack = INT_MAX; },
                   [](GameState&) {},
                   [](const GameState& g) {
                       GameState copy = g;
                       EXPECT_EQ(copy.hit_damage(1.0), INT_MAX);
                       EXPECT_EQ(copy.hit_damage(3.0), INT_MAX);
                   }},
        AtTheLimit{"LevelUpsOfAHeroAtTheTop",
                   [](GameState& g) {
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

TEST(RunAtTheLimit, DifficultyOfTheDeepestDungeonIsAFigureNotAnOverflow) {
    GameState g;
    g.dungeon = GameState::MAX_DUNGEON;
    EXPECT_GT(g.difficulty(), 1e300);
}

using ProfileAtTheLimit = TempSaves;

TEST_F(ProfileAtTheLimit, EssenceAndStatisticsStayAtTheTop) {
    EXPECT_EQ(MetaProgress::essence_for_run(INT_MAX, INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(MetaProgress::essence_for_run(GameState::MAX_DUNGEON, 1, 0), GameState::MAX_DUNGEON * 3 + 2);
    SaveManager store(false);
    MetaProgress m(store);
    m.stats["dungeons_cleared"] = INT_MAX;
    m.stats["kills_total"] = INT_MAX;
    m.record_kill("orc");
    m.record_dungeon_cleared(INT_MAX, "knight");
    EXPECT_EQ(m.stat("dungeons_cleared"), INT_MAX);
    EXPECT_EQ(m.stat("kills_total"), INT_MAX);
    EXPECT_EQ(m.stat("max_dungeon"), INT_MAX);
}
