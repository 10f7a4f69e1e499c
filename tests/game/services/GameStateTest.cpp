/*
 * Checks the rules of a run from its start to its fights: class stats, experience, damage,
 * healing, buffs, talents and hits. Most cases build a seeded GameState without a profile,
 * overwrite the few fields that matter, call one method and compare the result with numbers worked
 * out by hand. Tables of parameters cover the rules with many inputs, while cases about altar
 * bonuses and lifetime statistics use a fixture that ties a SaveManager, a MetaProgress and a
 * GameState together. Signals are connected after the run has begun, so only what the tested call
 * emits is recorded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "TempSaves.hpp"
#include "game/data/Item.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"

namespace {
// Makes a piece of gear with a single bonus, so a change in the tested value can come from that
// stat alone.
Item armour_with(const std::string& slot, const std::string& stat, int value) {
    Item it;
    it.name = "Teste";
    it.slot = slot;
    it.bonus[stat] = value;
    return it;
}

// A run with a hero whose stats a case sets by hand.
GameState plain_run(const std::string& class_id = "knight") {
    // The seed is set before new_run, which draws from the generator; set afterwards, the run's
    // seeds would differ from one test to the next.
    GameState g;
    g.rng().seed(7);
    g.new_run("Teste", class_id);
    return g;
}
}  // namespace

// ---- new run ----

struct NewRunCase {
    // The numbers are the totals the getters report with the starting weapon in hand, not the bare
    // class values.
    const char* class_id;
    int max_hp, attack, armor, stamina;
    const char* weapon_type;
    const char* weapon_name;
};

// Gives the table its own suite, so each class is reported as a separate test.
class NewRunPerClass : public ::testing::TestWithParam<NewRunCase> {};

// The state is soiled on purpose before new_run: gold 99, dungeon 7, a running buff and a talent
// must all be gone afterwards. The empty name asks for a drawn one.
TEST_P(NewRunPerClass, StartsWithTheClassStatsWeaponAndFullHp) {
    const NewRunCase& c = GetParam();
    GameState g;
    g.rng().seed(1);
    g.gold = 99;
    g.dungeon = 7;
    g.add_buff("haste");
    g.talents["forca"] = 3;
    g.new_run("", c.class_id);

    EXPECT_EQ(g.class_id, c.class_id);
    EXPECT_EQ(g.max_hp(), c.max_hp);
    EXPECT_EQ(g.attack(), c.attack);
    EXPECT_EQ(g.armor(), c.armor);
    EXPECT_EQ(g.max_stamina(), c.stamina);
    EXPECT_EQ(g.hp, c.max_hp);
    // Stops the test here when there is no weapon, because the next lines dereference the pointer.
    ASSERT_NE(g.weapon(), nullptr);
    EXPECT_EQ(g.weapon()->weapon_type, c.weapon_type);
    EXPECT_EQ(g.weapon()->name, c.weapon_name);
    EXPECT_EQ(g.weapon_type(), c.weapon_type);
    EXPECT_EQ(g.level(), 1);
    EXPECT_EQ(g.gold, 0);
    EXPECT_EQ(g.dungeon, 1);
    EXPECT_TRUE(g.buffs.empty());
    EXPECT_TRUE(g.talents.empty());
    // Nine places is the size at level 1; the experience table below follows its growth to 12, 15
    // and 20.
    EXPECT_EQ(g.bag.size(), 9u);
    EXPECT_FALSE(g.equipment.at("potion").has_value());
    EXPECT_GE(g.run_seed, 1);
    // The name is drawn from the list when none is given.
    EXPECT_NE(std::find(GameState::NAMES.begin(), GameState::NAMES.end(), g.hero_name), GameState::NAMES.end());
}

INSTANTIATE_TEST_SUITE_P(
    Classes, NewRunPerClass,
    ::testing::Values(NewRunCase{"knight", 5, 1, 1, 5, "sword", "Espada curta"},
                      NewRunCase{"templar", 6, 1, 2, 5, "sword", "Espada curta"},
                      NewRunCase{"swordsman", 5, 1, 1, 6, "sword", "Espada curta"},
                      NewRunCase{"black_knight", 5, 2, 2, 5, "shield", "Escudo de madeira"},
                      NewRunCase{"wizard", 5, 1, 1, 5, "staff", "Cajado de aprendiz"}),
    [](const auto& info) { return std::string(info.param.class_id); });

// Starts fifty runs on one state, so the generator moves on between them. More than 45 different
// dungeon seeds are asked for, not 50, which leaves room for up to four chance repeats.
TEST(GameStateNewRun, RunSeedIsNeverZeroAndDungeonSeedsDiffer) {
    GameState g;
    std::set<uint32_t> seeds;
    for (int i = 0; i < 50; ++i) {
        g.new_run("A", "knight");
        EXPECT_GE(g.run_seed, 1);
        seeds.insert(g.dungeon_seed);
    }
    EXPECT_GT(seeds.size(), 45u);
}

// Gives a case a run tied to a real profile in the temporary save folder. GameState gets a bare
// pointer to the profile, so the profile must outlive it.
class GameStateWithProfile : public TempSaves {
protected:
    void SetUp() override {
        // Overriding SetUp replaces the base version, so it has to be called by hand, and before
        // the SaveManager is built.
        TempSaves::SetUp();
        saves_ = std::make_unique<SaveManager>(false);
        meta = std::make_unique<MetaProgress>(*saves_);
        game = std::make_unique<GameState>(meta.get());
        game->rng().seed(3);
    }
    // Members are destroyed in reverse order of declaration: the game first, then the profile it
    // points to, then the saves. Reordering these lines would break that.
    std::unique_ptr<SaveManager> saves_;
    std::unique_ptr<MetaProgress> meta;
    std::unique_ptr<GameState> game;
};

TEST_F(GameStateWithProfile, NewRunAddsAltarAndAchievementBonuses) {
    // The altar and the achievements are filled in before new_run, since the starting hp, gold and
    // potion are settled there.
    meta->altar["vigor"] = 1;
    meta->altar["couraca"] = 2;
    meta->altar["folego"] = 1;
    meta->altar["pocao"] = 1;
    meta->unlocked = {"explorador", "primeira_porta", "cacador"};
    game->new_run("Lyra", "knight");
    EXPECT_EQ(game->max_hp(), 5 + 1 + 1);
    // The run starts full at the raised maximum, 7, and not at the knight's own 5.
    EXPECT_EQ(game->hp, 7);
    EXPECT_EQ(game->armor(), 1 + 2);
    EXPECT_EQ(game->attack(), 1 + 1);
    EXPECT_EQ(game->max_stamina(), 5 + 1);
    EXPECT_EQ(game->gold, 10);
    ASSERT_TRUE(game->equipment.at("potion").has_value());
    EXPECT_EQ(game->equipment.at("potion")->name, "Poção de cura");
}

// ---- experience and levels ----

struct XpCase {
    // One grant of experience and all that must follow from it. xp_left is what remains towards
    // the next level, leveled and titles list the events in the order they fire, pending counts
    // talents not yet chosen, and bag is the number of places.
    const char* name;
    const char* class_id;
    int amount;
    int level, xp_left;
    std::vector<int> leveled;
    std::vector<std::string> titles;
    int pending, bag;
};

class AddXp : public ::testing::TestWithParam<XpCase> {};

// A single add_xp may cross several levels, and each one must emit its own event and notices in
// rising order. total_xp keeps the whole amount while xp keeps only the remainder.
TEST_P(AddXp, CrossesLevelsWithEventsAndNotices) {
    const XpCase& c = GetParam();
    GameState g = plain_run(c.class_id);
    std::vector<int> leveled;
    std::vector<std::string> titles;
    g.leveled_up.connect([&](int l) { leveled.push_back(l); });
    g.notice.connect([&](const std::string& t, const std::string&) { titles.push_back(t); });
    g.add_xp(c.amount);
    EXPECT_EQ(g.level(), c.level);
    EXPECT_EQ(g.xp, c.xp_left);
    EXPECT_EQ(g.total_xp, c.amount);
    EXPECT_EQ(leveled, c.leveled);
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(g.pending_talents, c.pending);
    EXPECT_EQ(static_cast<int>(g.bag.size()), c.bag);
    EXPECT_LE(g.hp, g.max_hp());
}

// Each amount is a sum of level costs plus a remainder: 40 is 10 + 28 + 2, so level 3 with 2 left.
// Exactly 10 already gives level 2 and 9 does not. The long knight case pays nine levels, 1110 in
// all, and keeps 5; it passes levels 5 and 10, hence two pending talents.
INSTANTIATE_TEST_SUITE_P(
    Levels, AddXp,
    ::testing::Values(
        XpCase{"FortyToLevelThree", "knight", 40, 3, 2, {2, 3},
               {"Efeitos dos elementos liberados!", "Bolsa maior!"}, 0, 12},
        XpCase{"ExactlyOneLevel", "wizard", 10, 2, 0, {2}, {}, 0, 9},
        XpCase{"ShortOfALevel", "wizard", 9, 1, 9, {}, {}, 0, 9},
        XpCase{"ToLevelFive", "templar", 10 + 28 + 52 + 80, 5, 0, {2, 3, 4, 5},
               {"Efeitos dos elementos liberados!", "Bolsa maior!", "Combo liberado!", "Bolsa maior!", "Talento novo!"},
               1, 15},
        XpCase{"ToLevelTenKnight", "knight", 10 + 28 + 52 + 80 + 112 + 147 + 185 + 226 + 270 + 5, 10, 5,
               {2, 3, 4, 5, 6, 7, 8, 9, 10},
               {"Efeitos dos elementos liberados!", "Bolsa maior!", "Combo liberado!", "Bolsa maior!", "Talento novo!",
                "Golpes firmes!", "Especial liberado: Lâmina Flamejante!", "Bolsa maior!", "Talento novo!"},
               2, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameStateXp, LevelThreeGrowsTheClassAndEvenLevels) {
    GameState g = plain_run("knight");
    g.add_xp(40);
    // level 2: +1 max hp, +1 attack; level 3: the knight's first growth stat, max hp
    EXPECT_EQ(g.base_max_hp, 7);
    // Current hp rises along with the maximum, from 5 to 7, so a hero at full life stays full.
    EXPECT_EQ(g.hp, 7);
    EXPECT_EQ(g.base_attack, 2);
    EXPECT_EQ(g.base_armor, 1);
}

// Level 30 is both even and a multiple of five and of ten, so several rewards fall on the same
// level and must add up instead of replacing each other.
TEST(GameStateXp, LevelThirtyGivesATalentAndBothGrowths) {
    GameState g = plain_run("wizard");
    g.set_level(29);
    // Taken after the jump to 29, so the differences below belong to level 30 alone.
    int attack = g.base_attack, stamina = g.base_stamina, max_hp = g.base_max_hp;
    g.add_xp(GameState::xp_for_level(29));
    EXPECT_EQ(g.level(), 30);
    // Exactly one, which also shows that set_level leaves no talents pending from the levels it
    // skipped.
    EXPECT_EQ(g.pending_talents, 1);
    EXPECT_EQ(g.base_attack, attack + 2);    // even level, first growth
    EXPECT_EQ(g.base_stamina, stamina + 2);  // fifth level, second growth
    EXPECT_EQ(g.base_max_hp, max_hp + 1);
}

// xp_for_level(l) is the cost of going from l to l + 1, not a running total, so level 1 reads
// want[0]. The value at 20 holds the curve in place beyond the table.
TEST(GameStateXp, RequirementsFollowTheCurve) {
    const int want[] = {10, 28, 52, 80, 112, 147, 185, 226, 270, 316};
    for (int l = 1; l <= 10; ++l) EXPECT_EQ(GameState::xp_for_level(l), want[l - 1]) << l;
    EXPECT_EQ(GameState::xp_for_level(20), 894);
}

// The bonus applies before levels are counted: 7 with 50 % more is 10.5, rounded to 11, which pays
// the 10 for level 2 and leaves 1. Dropping the fraction would leave 0. The lifetime of the run
// counts the raised amount too.
TEST(GameStateXp, XpBonusRoundsHalfAway) {
    GameState g = plain_run();
    g.equipment["head"] = armour_with("head", "xp", 50);
    g.add_xp(7);  // 10.5 -> 11
    EXPECT_EQ(g.level(), 2);
    EXPECT_EQ(g.xp, 1);
    EXPECT_EQ(g.total_xp, 11);
}

// unlocks_at gives pairs of title and text for one level without the hero having reached it. The
// special must come first, since the cases read entry 0.
TEST(GameStateXp, SpecialNoticeNamesTheKey) {
    GameState g = plain_run("wizard");
    auto notices = g.unlocks_at(10);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices[0].first, "Especial liberado: Pilares de Fogo!");
    EXPECT_EQ(notices[0].second, "Aperte E para usar (gasta fôlego e tem recarga).");
    // Steady notices are for the steady classes only.
    for (const auto& n : g.unlocks_at(8)) EXPECT_NE(n.first, "Golpes firmes!");
    EXPECT_EQ(plain_run("black_knight").unlocks_at(15).at(0).first, "Inabalável!");
}

TEST(GameStateXp, ButtonNamesFollowTheControlsInUse) {
    // Declared before the state that is given its address, so it is destroyed after it.
    InputRouter input;
    input.start({});
    GameState g(nullptr, nullptr, &input);
    g.new_run("A", "knight");
    EXPECT_EQ(g.button_name("special"), input.key_name(input.key_for("special")));
    // Switched on in the middle of the run: the name is looked up at each call, so texts asked for
    // later follow the new controls.
    input.touch_enabled = true;
    EXPECT_EQ(g.button_name("special"), "o botão na tela");
    EXPECT_EQ(g.unlocks_at(10).at(0).second, "Aperte o botão na tela para usar (gasta fôlego e tem recarga).");
}

// The two grants show the difference between the statistics: xp_total is a sum, 40 + 5, while
// max_level is a peak. The second grant brings xp to 7 of the 52 needed, so the level stays at 3.
TEST_F(GameStateWithProfile, XpFeedsTheLifetimeStatistics) {
    game->new_run("A", "knight");
    game->add_xp(40);
    game->add_xp(5);
    EXPECT_EQ(meta->stat("xp_total"), 45);
    EXPECT_EQ(meta->stat("max_level"), 3);
}

// ---- damage and healing ----

struct DamageCase {
    // ignore set to true makes the hit pass by the armour; loss is the hp that must go.
    int armor;
    int amount;
    bool ignore;
    int loss;
};

class TakeDamage : public ::testing::TestWithParam<DamageCase> {};

// The weapon is taken off and the armour set directly, so only the table's value counts. With 100
// hp the largest loss, 19, stays far from the floor at zero, and the returned loss can be compared
// with the real drop.
TEST_P(TakeDamage, ArmourShrinksTheLoss) {
    const DamageCase& c = GetParam();
    GameState g = plain_run();
    g.equipment["weapon"] = std::nullopt;
    g.base_armor = c.armor;
    g.base_max_hp = 100;
    g.hp = 100;
    EXPECT_EQ(g.take_damage(c.amount, c.ignore), c.loss);
    EXPECT_EQ(g.hp, 100 - c.loss);
}

// With armour 12 a hit of 10 costs 4, but the full 10 when armour is ignored. A hit costs at least
// 1, even one of amount 0, and negative armour behaves as zero: both turn 10 into 9.
INSTANTIATE_TEST_SUITE_P(Cases, TakeDamage,
                         ::testing::Values(DamageCase{12, 10, false, 4}, DamageCase{12, 40, false, 19},
                                           DamageCase{12, 1, false, 1}, DamageCase{12, 2, false, 1},
                                           DamageCase{0, 2, false, 1}, DamageCase{0, 10, false, 9},
                                           DamageCase{0, 1, false, 1}, DamageCase{-5, 10, false, 9},
                                           DamageCase{12, 10, true, 10}, DamageCase{0, 0, true, 1}));

// The first hit is larger than the 3 hp left, and the second lands on a hero already at 0 and
// ignores armour; neither may push hp into negative numbers.
TEST(GameStateDamage, HpNeverGoesBelowZero) {
    GameState g = plain_run();
    g.hp = 3;
    g.take_damage(40);
    EXPECT_EQ(g.hp, 0);
    g.take_damage(5, true);
    EXPECT_EQ(g.hp, 0);
}

struct HealCase {
    // fraction is a share of the maximum, not of the hp missing; minimum is the least to give when
    // there is room for it.
    int max_hp, hp;
    double fraction;
    int minimum;
    int gained;
};

class HealPct : public ::testing::TestWithParam<HealCase> {};

// The returned gain must equal the real change in hp, also when the heal is cut short by the
// maximum.
TEST_P(HealPct, RoundsHalvesAwayAndNeverOverfills) {
    const HealCase& c = GetParam();
    GameState g = plain_run();
    g.base_max_hp = c.max_hp;
    g.hp = c.hp;
    EXPECT_EQ(g.heal_pct(c.fraction, c.minimum), c.gained);
    EXPECT_EQ(g.hp, c.hp + c.gained);
    EXPECT_LE(g.hp, g.max_hp());
}

// The minimum is applied before the cap: 15 % of 20 is 3, raised to 4, yet a hero at 10 of 10
// gains 0 in spite of a minimum of 1.
INSTANTIATE_TEST_SUITE_P(Cases, HealPct,
                         ::testing::Values(HealCase{10, 1, 0.25, 1, 3},   // 2.5 -> 3
                                           HealCase{10, 1, 0.05, 1, 1},   // 0.5 -> 1
                                           HealCase{10, 1, 0.04, 1, 1},   // 0 -> the minimum
                                           HealCase{10, 1, 0.04, 0, 0},
                                           HealCase{15, 1, 0.3, 1, 5},    // 4.5 -> 5
                                           HealCase{10, 9, 0.5, 1, 1},    // only what is missing
                                           HealCase{10, 10, 0.5, 1, 0},
                                           HealCase{20, 2, 0.15, 4, 4}));

// ---- difficulty ----

TEST(GameStateDifficulty, GrowsFifteenPercentPerDungeon) {
    // The growth is compounded from dungeon 1: dungeon 5 is 1.15 to the fourth power, 1.749, where
    // adding 0.15 each time would give 1.6. The tolerance matches values written to three
    // decimals.
    const std::pair<int, double> cases[] = {{1, 1.0}, {2, 1.15}, {5, 1.749}, {10, 3.518}, {20, 14.232}};
    GameState g;
    for (const auto& [dungeon, want] : cases) {
        g.dungeon = dungeon;
        EXPECT_NEAR(g.difficulty(), want, 0.0005) << dungeon;
    }
}

// ---- buffs ----

TEST(GameStateBuffs, TheAuraOrderIsTheOrderTheBuffsStarted) {
    GameState g = plain_run();
    g.add_buff("haste");
    g.add_buff("consecration");  // after haste, though the table sorts it first
    EXPECT_EQ(g.buff_order(), (std::vector<std::string>{"haste", "consecration"}));
    g.add_buff("haste");  // started again while it runs: keeps its place
    EXPECT_EQ(g.buff_order(), (std::vector<std::string>{"haste", "consecration"}));
    g.tick_buffs(8.5);    // consecration ends
    g.tick_buffs(11.6);   // and haste, its 20 s over
    // Started in the opposite order this time, so neither the table nor the places from the first
    // round can explain the result.
    g.add_buff("consecration");
    g.add_buff("haste");
    EXPECT_EQ(g.buff_order(), (std::vector<std::string>{"consecration", "haste"}));
}

// tick_buffs answers true while haste runs and false when no buff is left to tick.
TEST(GameStateBuffs, HasteRestartsInsteadOfStacking) {
    GameState g = plain_run();
    g.add_buff("haste");
    EXPECT_TRUE(g.tick_buffs(10.0));
    // Started again at 10 s, haste has 20 s once more, not 30: after 19.9 s it still runs and 0.2
    // s later it is gone. The speed stays at 1.35 and is not multiplied twice.
    g.add_buff("haste");
    EXPECT_DOUBLE_EQ(g.buff_speed(), 1.35);
    g.tick_buffs(19.9);
    EXPECT_EQ(g.buffs.count("haste"), 1u);
    EXPECT_DOUBLE_EQ(g.buff_speed(), 1.35);
    g.tick_buffs(0.2);
    EXPECT_EQ(g.buffs.count("haste"), 0u);
    EXPECT_DOUBLE_EQ(g.buff_speed(), 1.0);
    EXPECT_FALSE(g.tick_buffs(1.0));
}

TEST(GameStateBuffs, ConsecrationRegeneratesWholePointsAndCarriesTheFraction) {
    GameState g = plain_run();
    g.base_max_hp = 10;  // 2 % of 10 is 0.2 hp per second
    g.hp = 1;
    g.add_buff("consecration");
    EXPECT_EQ(g.armor(), 1 + 3);
    EXPECT_DOUBLE_EQ(g.buff_damage(), 1.3);
    // Steps of one frame at 60 per second, each worth far less than one hp, so nothing would ever
    // be healed if the fraction were dropped between calls.
    const double step = 1.0 / 60.0;
    for (int i = 0; i < 60 * 4; ++i) g.tick_buffs(step);
    EXPECT_EQ(g.hp, 1);  // 0.8 so far
    // The 300th step has to complete the point even though 1/60 has no exact binary form and the
    // small sums carry rounding errors.
    for (int i = 0; i < 60; ++i) g.tick_buffs(step);
    EXPECT_EQ(g.hp, 2);  // 5 s: the first whole point
    for (int i = 0; i < 60 * 3; ++i) g.tick_buffs(step);
    EXPECT_EQ(g.hp, 2);  // 8 s: 1.6 in all, the buff has run out
    EXPECT_TRUE(g.buffs.empty());
    // The kept 0.6 is not lost: a second consecration needs only 2 s for the next point.
    g.add_buff("consecration");
    for (int i = 0; i < 60 * 2; ++i) g.tick_buffs(step);
    EXPECT_EQ(g.hp, 3);
}

// At 2 % of 50 the buff is worth 1 hp per second, so each two-second loop would show a gain of 2
// if it were let through. Both loops fit in the buff's 8 s, so it is still running in the second.
TEST(GameStateBuffs, ConsecrationDoesNotHealTheDeadOrTheWhole) {
    GameState g = plain_run();
    g.base_max_hp = 50;
    g.hp = 0;
    g.add_buff("consecration");
    for (int i = 0; i < 120; ++i) g.tick_buffs(1.0 / 60.0);
    EXPECT_EQ(g.hp, 0);
    g.hp = 50;
    for (int i = 0; i < 120; ++i) g.tick_buffs(1.0 / 60.0);
    EXPECT_EQ(g.hp, 50);
}

TEST(GameStateBuffs, GearRegenerationHealsItsPercentEveryTenSeconds) {
    GameState g = plain_run();
    g.base_max_hp = 20;
    g.hp = 5;
    g.equipment["body"] = armour_with("body", "regen", 10);  // 2 hp every 10 s
    // Gear regeneration has its own tick, apart from tick_buffs, and works with no buff running.
    for (int i = 0; i < 60 * 10; ++i) g.tick_gear_regen(1.0 / 60.0);
    EXPECT_EQ(g.hp, 7);
}

// Life grows by 2 in both the maximum and the current hp, so 3 of 5 becomes 5 of 7: the wound is
// carried over, not healed.
TEST(GameStateBuffs, NextDungeonEndsBuffsAndGrowsLife) {
    GameState g = plain_run();
    g.hp = 3;
    g.has_key = true;
    g.add_buff("haste");
    uint32_t seed = g.dungeon_seed;
    g.next_dungeon();
    EXPECT_EQ(g.dungeon, 2);
    EXPECT_EQ(g.max_hp(), 7);
    EXPECT_EQ(g.hp, 5);
    EXPECT_TRUE(g.buffs.empty());
    EXPECT_FALSE(g.has_key);
    EXPECT_NE(g.dungeon_seed, seed);
}

// ---- talents ----

TEST(GameStateTalents, PendingNeverGoesBelowZero) {
    GameState g = plain_run();
    g.pending_talents = 1;
    // Only one talent is pending, but all three calls succeed: add_talent does not demand a
    // pending choice, it only uses one up when there is one.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(g.add_talent("forca"));
    EXPECT_EQ(g.pending_talents, 0);
    EXPECT_EQ(g.talent("forca"), 3);
    EXPECT_EQ(g.attack(), 4);
    EXPECT_EQ(g.hp, 5);  // attack changes no hp
    // An unknown talent is refused with false and leaves the count alone.
    EXPECT_FALSE(g.add_talent("asas"));
    EXPECT_EQ(g.pending_talents, 0);
}

// The talent adds 2 to the maximum and to the current hp, so 5 of 5 becomes 7 of 7.
TEST(GameStateTalents, VigorAtFullHpStaysFull) {
    GameState g = plain_run();
    g.add_talent("vigor");
    EXPECT_EQ(g.max_hp(), 7);
    EXPECT_EQ(g.hp, 7);
}

TEST(GameStateTalents, CritAndGoldTalentsAddUp) {
    GameState g = plain_run();
    EXPECT_DOUBLE_EQ(g.crit_chance(), 0.05);
    g.add_talent("critico");
    g.add_talent("critico");
    g.equipment["head"] = armour_with("head", "crit", 10);
    // 0.05 to begin with, 0.10 for each of the two talents and 0.10 from the helmet.
    EXPECT_NEAR(g.crit_chance(), 0.35, 1e-12);
    g.add_talent("ganancia");
    g.equipment["feet"] = armour_with("feet", "gold", 15);
    // The shares are added, not multiplied: 1.35, where 1.2 x 1.15 would give 1.38.
    EXPECT_NEAR(g.gold_mult(), 1.0 + 0.2 + 0.15, 1e-12);
}

// ---- hits ----

TEST(GameStateHits, DamageIsAttackPlusWeaponTimesMultipliers) {
    GameState g = plain_run();
    g.equipment["weapon"] = std::nullopt;
    EXPECT_EQ(g.hit_damage(), 1);
    EXPECT_EQ(g.hit_damage(0.1), 1);  // at least 1
    Item w;
    w.weapon_type = "sword";
    w.damage = 9;
    g.equipment["weapon"] = w;
    EXPECT_EQ(g.hit_damage(1.1), 11);  // 10 x 1.1 is exactly 11
    // 12.5 goes up to 13; cutting off the fraction would give 12.
    EXPECT_EQ(g.hit_damage(1.25), 13);
    g.add_buff("consecration");
    EXPECT_EQ(g.hit_damage(), 13);  // 10 x 1.3
}

// Attack 1 and damage 2 make 3, and a die of 4 adds 1 to 4. Comparing the whole set checks both
// ends and that no face is missing; 400 rolls make a missing face very unlikely.
TEST(GameStateHits, DiceAddOneToTheirSize) {
    GameState g = plain_run();
    Item w;
    w.weapon_type = "sword";
    w.damage = 2;
    w.dice = 4;
    g.equipment["weapon"] = w;
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(g.hit_damage());
    EXPECT_EQ(seen, (std::set<int>{4, 5, 6, 7}));
}

// The signal must fire exactly when roll_crit answers true, so the two counts have to match. The
// allowed 0.04 is about five standard deviations for 2000 rolls at 15 %.
TEST(GameStateHits, EveryRolledCritIsAnnounced) {
    GameState g = plain_run();
    g.add_talent("critico");  // 15 %
    int events = 0, crits = 0;
    g.critical_hit.connect([&] { ++events; });
    for (int i = 0; i < 2000; ++i) crits += g.roll_crit() ? 1 : 0;
    EXPECT_EQ(events, crits);
    EXPECT_NEAR(crits / 2000.0, 0.15, 0.04);
}

// One call feeds two places: the run's own counters and the profile, where each kind has its own
// statistic beside the total.
TEST_F(GameStateWithProfile, KillsAreCountedForTheRunAndTheProfile) {
    game->new_run("A", "knight");
    game->record_kill("orc");
    game->record_kill("orc");
    game->record_kill("snail");
    EXPECT_EQ(game->kills, 3);
    EXPECT_EQ(game->kill_counts.at("orc"), 2);
    EXPECT_EQ(meta->stat("kills_orc"), 2);
    EXPECT_EQ(meta->stat("kills_total"), 3);
}
