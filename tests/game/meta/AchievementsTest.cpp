/*
 * Checks the achievement tracks from counter to reward. Kills and other counters cross goals in
 * two scopes, the current hero and the whole game; the rules announce the steps reached, keep them
 * pending and pay when they are collected. The Tracks fixture supplies a fresh knight and gathers
 * the announcements, and Ladders adds a table of counter and claim values. The last tests read the
 * same rules through the achievement card and the page that lists the cards. Tests that write
 * counters directly have to mark the rules dirty if a pending count was already taken.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/data/Achievements.hpp"
#include "game/data/Bosses.hpp"
#include "game/data/Loc.hpp"
#include "game/services/GameState.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"
#include "game/ui/AchievementCard.hpp"
#include "game/ui/AchievementsPage.hpp"
#include "support/TestGame.hpp"
#include "ui/kit/Label.hpp"
#include "ui/kit/UiText.hpp"
#include "ui/kit/Utf8.hpp"

namespace {
using Reward = Achievements::Reward;

// A fresh knight on a test profile, with the achievement messages it hears.
class Tracks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.ok());
        game().new_run("Ana", "knight");
        game().achievement.connect([this](const std::string& m) { heard.push_back(m); });
    }
    GameState& game() { return env.game(); }
    MetaProgress& meta() { return env.services().meta(); }
    Achievements& rules() { return env.services().achievements(); }
    // What the profile file holds now.
    std::unique_ptr<MetaProgress> stored() { return std::make_unique<MetaProgress>(env.services().save()); }
    // Going through record_kill raises the hero's and the game's counters and sends the
    // announcements, which tests that write kill_counts themselves leave out.
    void kill(const std::string& id, int n) {
        for (int i = 0; i < n; ++i) game().record_kill(id);
    }

    TestGame env{"tracks"};
    std::vector<std::string> heard;
};
}  // namespace

TEST_F(Tracks, TheTenthSnailAnnouncesBothScopesAndPaysOnlyWhenCollected) {
    kill("snail", 9);
    EXPECT_TRUE(heard.empty());
    int gold = game().gold;
    kill("snail", 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Conquista: 10 x Caracol!", "Conquista: Global - 10 x Caracol!"}));
    EXPECT_EQ(rules().pending("kills:snail", false), 1);
    EXPECT_EQ(rules().pending("kills:snail", true), 1);
    EXPECT_EQ(rules().pending_count(), 2);
    EXPECT_EQ(game().gold, gold);

    int xp = game().total_xp;
    // One collect pays both scopes: 15 gold and 12 XP for the hero's first step plus 7 and 6 for
    // the game's, which makes 22 and 18.
    EXPECT_EQ(rules().collect("kills:snail"), (Reward{22, 18}));
    EXPECT_EQ(game().gold, gold + 22);
    EXPECT_EQ(game().total_xp, xp + 18);
    EXPECT_EQ(game().achv["kills:snail"], 1);
    EXPECT_EQ(stored()->achv["kills:snail"], 1);  // the global claim is kept at once
    EXPECT_EQ(rules().pending_count(), 0);
    EXPECT_TRUE(rules().collect("kills:snail").empty());  // once only
    EXPECT_EQ(game().gold, gold + 22);
}

// One track with the counters and claims of both scopes set by hand, then announced and collected.
struct LadderCase {
    const char* name;
    const char* track;
    int hero, global;                // counter values
    // Claims are numbers of steps already collected, not counter values: 2 on a snail track means
    // that 10 and 25 are done.
    int hero_claimed, global_claimed;
    int hero_messages, global_messages;
    Reward paid;
};

class Ladders : public Tracks, public ::testing::WithParamInterface<LadderCase> {
protected:
    // Writes the counters where each kind of track keeps them, without recording events, so
    // nothing is announced before the test asks. The hero's value lives in GameState and the
    // game's in the profile stats under a different key. A track of another kind would pass
    // through with nothing set, so it needs its own branch.
    void set_value(const std::string& track, int hero, int global) {
        GameState& g = game();
        if (Achievements::is_kill_track(track)) {
            std::string id = Achievements::kill_id(track);
            g.kill_counts[id] = hero;
            meta().stats["kills_" + id] = global;
        } else if (track == "level") {
            g.set_level(hero);
            meta().stats["max_level"] = global;
        } else if (track == "xp") {
            g.total_xp = hero;
            meta().stats["xp_total"] = global;
        } else if (track == "dungeon") {
            g.dungeon = hero;
            meta().stats["max_dungeon"] = global;
        }
    }
};

TEST_P(Ladders, CrossingSeveralStepsAtOnceAnnouncesAndPaysEachOnce) {
    const LadderCase& c = GetParam();
    set_value(c.track, c.hero, c.global);
    game().achv[c.track] = c.hero_claimed;
    meta().achv[c.track] = c.global_claimed;
    // The counters and claims above were changed directly, so the rules have to be told that their
    // kept results are out of date.
    rules().mark_dirty();
    std::vector<std::string> messages = rules().check(c.track);
    // Messages of the whole game are told apart by their "Global - " text; what remains is counted
    // as the hero's.
    int global_messages = static_cast<int>(std::count_if(messages.begin(), messages.end(), [](const std::string& m) {
        return m.find("Global - ") != std::string::npos;
    }));
    EXPECT_EQ(static_cast<int>(messages.size()) - global_messages, c.hero_messages);
    EXPECT_EQ(global_messages, c.global_messages);
    EXPECT_TRUE(rules().check(c.track).empty());  // announced once
    EXPECT_EQ(rules().pending_reward(c.track), c.paid);
    // Experience may level the hero up, which must not count a second time.
    EXPECT_EQ(rules().collect(c.track), c.paid);
    EXPECT_EQ(rules().pending(c.track, false), 0);
    EXPECT_EQ(rules().pending(c.track, true), 0);
    EXPECT_TRUE(rules().collect(c.track).empty());
}

// The game's half is rounded down at each step, not on the sum. For xp_every_step the hero's gold
// is 15 + 30 + 45 + 60 + 75 + 90 = 315, and the game's is 7 + 15 + 22 + 30 + 37 + 45 = 156, where
// half of the sum would give 157. The larger-of-the-two rule holds for level and dungeon but not
// for kills: in claims_below_zero the hero has 10 bats, the game's counter stays at 0, and that
// scope pays nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, Ladders,
    ::testing::Values(
        // 10 and 25 in both scopes: 15 + 30 and 12 + 48 for the hero, half of each for the game.
        LadderCase{"two_steps_in_both_scopes", "kills:snail", 30, 30, 0, 0, 2, 2, {45 + 22, 60 + 30}},
        // the game already claimed 10 and 25; 50, 100 and 250 are new for it alone
        LadderCase{"three_global_steps", "kills:snail", 5, 260, 0, 2, 0, 3, {22 + 30 + 37, 54 + 96 + 150}},
        LadderCase{"boss_goals_1_and_3", "kills:werebear", 3, 4, 0, 0, 2, 2, {45 + 22, 60 + 30}},
        // the game counts the larger of its record and the hero
        LadderCase{"level_above_the_record", "level", 12, 3, 0, 0, 2, 2, {45 + 22, 60 + 30}},
        LadderCase{"dungeon_hero_claimed_one", "dungeon", 11, 4, 1, 0, 1, 2, {30 + 22, 48 + 30}},
        LadderCase{"xp_every_step", "xp", 150000, 150000, 0, 0, 6, 6, {315 + 156, 1092 + 546}},
        LadderCase{"nothing_reached", "kills:bee", 9, 9, 0, 0, 0, 0, {0, 0}},
        // claims a file holds below zero count as none
        LadderCase{"claims_below_zero", "kills:bat", 10, 0, -4, 0, 1, 0, {15, 12}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tracks, AfterARestartUncollectedStepsAreAnnouncedAgain) {
    game().kill_counts["snail"] = 30;
    meta().stats["kills_snail"] = 30;
    // A new program start: the announced steps are forgotten, the claims are not.
    Achievements restarted;
    game().connect_services(&meta(), &restarted, nullptr);
    // The 31st kill reaches no new goal. It triggers the check, which then finds 10 and 25
    // unannounced in both scopes and tells the hero's steps before the game's.
    kill("snail", 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Conquista: 10 x Caracol!", "Conquista: 25 x Caracol!",
                                               "Conquista: Global - 10 x Caracol!", "Conquista: Global - 25 x Caracol!"}));
    // The local rules object dies with this test body while the game lives on in the fixture, so
    // the game is connected to the fixture's rules again first.
    game().connect_services(&meta(), &rules(), nullptr);
}

TEST_F(Tracks, TheAnnouncedStepsOutliveAHero) {
    kill("snail", 10);
    ASSERT_EQ(heard.size(), 2u);
    game().new_run("Bia", "wizard");
    heard.clear();
    // The new hero's tenth snail was announced for the hero before: only new heights are told.
    kill("snail", 10);
    EXPECT_TRUE(heard.empty());
    // What was announced and what is claimed are kept apart: the silent tenth kill still leaves
    // the new hero a step to collect.
    EXPECT_EQ(rules().pending("kills:snail", false), 1);  // still waiting to be collected
    kill("snail", 15);
    // The game reached 25 with the fifth of these (10 + 10 + 5), the hero with the last.
    EXPECT_EQ(heard, (std::vector<std::string>{"Conquista: Global - 25 x Caracol!", "Conquista: 25 x Caracol!"}));
}

TEST_F(Tracks, EveryBossHasOneTrackWithTheBossGoalsAndName) {
    const auto& all = Achievements::tracks();
    for (const Bosses::Row& b : Bosses::rows()) {
        std::string track = Achievements::KILL_PREFIX + b.id;
        EXPECT_EQ(std::count(all.begin(), all.end(), track), 1) << b.id;
        EXPECT_EQ(Achievements::goals(track), Achievements::BOSS_GOALS) << b.id;
        EXPECT_EQ(Achievements::label(track, 0), "1 x " + b.name) << b.id;
    }
    EXPECT_EQ(Achievements::goals("kills:snail"), Achievements::KILL_GOALS);
    // An unknown id behind the kill prefix gets the ordinary kill goals, while a name that is no
    // track at all gets an empty list.
    EXPECT_TRUE(Achievements::goals("kills:nobody_at_all").size() == Achievements::KILL_GOALS.size());
    EXPECT_TRUE(Achievements::goals("gold").empty());
}

TEST(AchievementRules, RewardsLabelsAndStoreIds) {
    struct Step {
        int step;
        bool global;
        Reward want;
    };
    // Gold follows 15 x (step + 1) and XP 12 x (step + 1) squared, so step 3 gives 60 and 12 x 16
    // = 192. The game's share is half, rounded down: 15 becomes 7.
    for (const Step& s : {Step{0, false, {15, 12}}, Step{0, true, {7, 6}}, Step{3, false, {60, 192}}, Step{3, true, {30, 96}}})
        EXPECT_EQ(Achievements::reward(s.step, s.global), s.want) << s.step << s.global;
    EXPECT_EQ(Achievements::label("level", 0), "Nível 5");
    EXPECT_EQ(Achievements::label("xp", 1), "2000 de XP");
    EXPECT_EQ(Achievements::label("dungeon", 2), "Dungeon 15");
    // The id is built from the goal's value, not the step's index: step 0 of the snail gives 10.
    // Changing a goal would therefore change the id.
    EXPECT_EQ(Achievements::steam_id("kills:snail", 0), "kills_snail_10");
    EXPECT_EQ(Achievements::steam_id("level", 0), "level_5");
    EXPECT_EQ(Achievements::steam_id("xp", 0), "xp_500");
}

// Labels are made from the language in force at the time of the call, so switching it needs no new
// rules object.
TEST_F(Tracks, LabelsFollowTheLanguage) {
    env.services().loc()._apply("en_US");
    EXPECT_EQ(Achievements::label("kills:snail", 0), "10 x Snail");
    EXPECT_EQ(Achievements::label("xp", 0), "500 XP");
    EXPECT_EQ(Achievements::label("level", 1), "Level 10");
}

TEST_F(Tracks, ThePendingCountIsKeptUntilMarkedStale) {
    EXPECT_EQ(rules().pending_count(), 0);
    game().kill_counts["snail"] = 10;  // behind the rules' back
    EXPECT_EQ(rules().pending_count(), 0);
    rules().mark_dirty();
    // The count is 1 and not 2 because just the hero's counter was written; the game's own snail
    // count is still zero.
    EXPECT_EQ(rules().pending_count(), 1);
    game().new_run("Cid", "knight");  // a new hero starts counting afresh
    EXPECT_EQ(rules().pending_count(), 0);
}

TEST_F(Tracks, ARunWithoutAProfileHasNoWholeGameToCount) {
    Achievements alone;
    // With no profile the game's scope has nothing to count, so ten kills pay the hero's 15 and 12
    // without the extra 7 and 6.
    GameState run(nullptr, &alone);
    run.new_run("Solo", "knight");
    for (int i = 0; i < 10; ++i) run.record_kill("snail");
    EXPECT_EQ(alone.pending("kills:snail", false), 1);
    EXPECT_EQ(alone.pending("kills:snail", true), 0);
    EXPECT_EQ(alone.collect("kills:snail"), (Reward{15, 12}));
    EXPECT_TRUE(alone.collect("kills:snail").empty());
}

// ---- the card ----

TEST_F(Tracks, ACardOfAMonsterNeverKilledShowsNothingButTheInvitation) {
    game().kill_counts["bee"] = 3;  // this hero's kills do not count: the game never saw one
    AchievementCard::Readout r = AchievementCard(rules(), "kills:bee").readout();
    EXPECT_TRUE(r.hidden);
    EXPECT_EQ(r.title, "???");
    EXPECT_EQ(r.progress, "Mate um para descobrir");
    EXPECT_TRUE(r.reward.empty());
    EXPECT_TRUE(r.count.empty());
}

TEST_F(Tracks, ACardShowsTheWayToTheNextGoalOfEachScope) {
    game().kill_counts["snail"] = 17;
    meta().stats["kills_snail"] = 40;
    // The claims match the goals already passed, 10 for the hero and 10 and 25 for the game, so
    // nothing is pending and the card shows the way ahead instead of a reward to collect.
    game().achv["kills:snail"] = 1;
    meta().achv["kills:snail"] = 2;
    AchievementCard::Readout r = AchievementCard(rules(), "kills:snail").readout();
    EXPECT_EQ(r.title, "Caracol");
    EXPECT_EQ(r.count, "1/7");
    EXPECT_TRUE(r.count_lit);
    EXPECT_NEAR(r.hero_fill, 7.0 / 15.0, 1e-9);   // from 10 toward 25
    EXPECT_NEAR(r.global_fill, 15.0 / 25.0, 1e-9);  // from 25 toward 50
    EXPECT_FALSE(r.pending);
    EXPECT_EQ(r.progress, "Herói 17 / 25   Jogo 40");
    EXPECT_EQ(r.reward, "+30 ouro  +48 XP");  // what the hero's next step pays
}

TEST_F(Tracks, AHeroWithEveryStepClaimedReadsComplete) {
    game().kill_counts["werebear"] = 30;
    game().achv["kills:werebear"] = 5;
    meta().stats["kills_werebear"] = 30;
    meta().achv["kills:werebear"] = 5;
    AchievementCard card(rules(), "kills:werebear");
    AchievementCard::Readout r = card.readout();
    EXPECT_TRUE(r.boss);
    EXPECT_EQ(r.title, "Urso Lobisomem");
    EXPECT_EQ(r.progress, "Herói 30 / completo!   Jogo 30");
    EXPECT_DOUBLE_EQ(r.hero_fill, 1.0);
    EXPECT_TRUE(r.reward.empty());
    // With claims back at 3 the game's steps 3 and 4 are open again: 30 + 37 = 67 gold and 96 +
    // 150 = 246 XP. The same card shows it, since readout works from the rules at each call.
    meta().achv["kills:werebear"] = 3;  // two global steps wait
    rules().mark_dirty();
    r = card.readout();
    EXPECT_TRUE(r.pending);
    EXPECT_EQ(r.reward, "Coletar: +67 ouro +246 XP");  // steps 3 and 4, at half
}

TEST(AchievementCardTicker, ALongNameScrollsOneCharacterEvery180Ms) {
    const std::string name = "Esqueleto de espadão";
    // The width is taken from the first word, so exactly that word fits and the rest has to
    // scroll.
    double narrow = UiText::width("Esqueleto", 8);
    std::string first = AchievementCard::ticker(name, narrow, 8, 0);
    EXPECT_EQ(first, "Esqueleto");
    EXPECT_EQ(AchievementCard::ticker(name, narrow, 8, 179), first);
    std::string next = AchievementCard::ticker(name, narrow, 8, 180);
    EXPECT_EQ(next.rfind("squeleto", 0), 0u) << next;
    EXPECT_LE(UiText::width(next, 8), narrow);
    // Around the end the text comes back after three spaces.
    int loop = Utf8::length(name) + 3;
    EXPECT_EQ(AchievementCard::ticker(name, narrow, 8, 180.0 * loop), first);
    EXPECT_EQ(AchievementCard::ticker("Rato", narrow, 8, 5000), "Rato");
}

// ---- the page ----

TEST_F(Tracks, ThePageListsTheMilestonesThenTheDiscoveredThenTheHidden) {
    // Discovery goes by the game's stats, not the current hero's kills, so writing these two
    // entries before the page is built is enough to move both monsters ahead of the hidden ones.
    meta().stats["kills_bat"] = 2;
    meta().stats["kills_skeleton"] = 9;
    AchievementsPage page(rules());
    std::vector<std::string> order;
    for (AchievementCard* c : page.cards()) order.push_back(c->track());
    ASSERT_EQ(order.size(), Achievements::tracks().size());
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 5),
              (std::vector<std::string>{"level", "dungeon", "xp", "kills:bat", "kills:skeleton"}));
    EXPECT_EQ(page.discovered(), 2);
    // The three milestones are tracks but not monsters, so they are taken off the total in the
    // header.
    EXPECT_EQ(page.bestiary_header()->text,
              "Bestiário  2/" + std::to_string(Achievements::tracks().size() - Achievements::MILESTONE_ORDER.size()) +
                  " descobertos");
    // The order holds while the page is open, whatever is killed meanwhile.
    game().record_kill("snail");
    EXPECT_EQ(page.cards()[3]->track(), "kills:bat");
}

TEST_F(Tracks, PressingACardCollectsItsTrack) {
    kill("orc", 10);
    AchievementsPage page(rules());
    int paid = 0;
    page.collected.connect([&paid] { ++paid; });
    int gold = game().gold;
    page.card("kills:orc")->press();
    EXPECT_EQ(game().gold, gold + 22);
    EXPECT_EQ(paid, 1);
    // The second press finds nothing pending, so no signal is sent and paid stays at 1.
    page.card("kills:orc")->press();
    EXPECT_EQ(paid, 1);
}
