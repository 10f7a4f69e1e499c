/*
 * Checks the wave arena on two levels: the WaveRules tests call the rules of WaveRun directly with
 * fixed random seeds, while the WaveArena tests step a real Dungeon through its waves. The
 * fixture's build sets up the run, puts a Dungeon into a scene tree and keeps plain pointers to it
 * and to its wave run. step and step_until then move time forward in fixed steps, and the tests
 * look at the arena between steps. Monsters die by a huge hit dealt from the test, so the length
 * of a wave comes from portals and breaks, not from fighting. build has to come before any helper
 * that uses arena or run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "support/TestGame.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/ExitDoor.hpp"
#include "game/actors/Pickup.hpp"
#include "game/actors/Player.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/data/Themes.hpp"
#include "game/game/Dungeon.hpp"
#include "game/game/Portal.hpp"
#include "game/game/WaveRun.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/GameState.hpp"
#include "game/services/SaveManager.hpp"

namespace {
constexpr int STEPS_PER_SECOND = 60;
// Rounds instead of cutting off, so a product that lands at 20.9999 gives 21 steps and not 20.
int steps_for(double seconds) { return static_cast<int>(std::lround(seconds * STEPS_PER_SECOND)); }

// An id that the table does not know counts as no shooter, which also keeps the null row from
// being read.
bool is_shooter(const std::string& id) {
    const MonsterDB::Row* r = MonsterDB::find(id);
    return r && r->type == "shooter";
}

// A wave arena of a theme before dungeon n, built in a tree of its own and stepped at 60 steps
// per second, with a hero that nothing hurts.
class WaveArena : public ::testing::Test {
protected:
    // A failed assertion here makes gtest skip the test body, so no test runs on a half-built
    // environment.
    void SetUp() override {
        ASSERT_TRUE(env.ok());
        _tree = std::make_unique<SceneTree>();
    }
    // Drops the tree, and the nodes it owns, while env is still alive. From here on arena and run
    // point at nothing valid.
    void TearDown() override { _tree.reset(); }
    GameState& game() { return env.game(); }

    // Sets the run's fields before the Dungeon is made, and waves and restore before it enters the
    // tree; wave_run and player are read only after add_child. new_run goes first so that the
    // values written after it stand. A restore such as {"waves": true, "wave": 2} starts the arena
    // at its last wave.
    Dungeon* build(const std::string& theme, int n, uint32_t seed, const Json& restore = Json::object()) {
        // A second build in the same test takes the old arena out first, so pointers kept from it
        // must not be used afterwards.
        if (arena) _tree->root()->remove_child(arena);
        game().new_run("Teste", "knight");
        game().rng().seed(11);
        game().dungeon = n;
        game().dungeon_seed = seed;
        // Looks for a run seed whose theme order gives this theme at dungeon n; the current run
        // seed is the fallback when the theme is unknown.
        game().run_seed = Themes::run_seed_for(n, theme, game().run_seed);
        auto d = std::make_unique<Dungeon>(env.level());
        d->waves = true;
        d->restore = restore;
        arena = _tree->root()->add_child(std::move(d));
        run = arena->wave_run;
        // Far longer than any test here steps, so the hero cannot be hurt before the checks are
        // done.
        if (arena->player) arena->player->invuln_timer = 1e9;
        return arena;
    }
    // Advances the tree n times and counts in steps, the clock the tests measure by. The count
    // rises after the tree has moved, so a signal handler that runs during a step still sees the
    // number of the steps before it.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The hero stays where it was put: the checks below measure distances from it.
            if (pin_hero) arena->player->place(hero_at);
            step_tree(*_tree);
            ++steps;
        }
    }
    // Steps until the condition holds (at most n); the steps taken, or -1.
    template <typename F>
    int step_until(F&& done, int n) {
        // Steps before it asks, so a condition that already holds still costs one step and returns
        // 1. The condition may change the arena as well as read it; many callers kill monsters in
        // it.
        for (int i = 1; i <= n; ++i) {
            step();
            if (done()) return i;
        }
        return -1;
    }
    // Kills every wave monster as soon as it is out, until the arena is won (at most n steps).
    int win(int n = 3000) {
        // The kills are dealt between steps, and pending talents are set back to 0 each time so
        // that none is left waiting. A return of -1 means the arena was not won in time, which is
        // why callers assert a result above 0.
        return step_until(
            [&] {
                for (Enemy* e : run->alive_enemies()) e->take_hit(100000, 1, 0, "", false);
                game().pending_talents = 0;
                return run->is_done();
            },
            n);
    }
    int portals() {
        int n = 0;
        // A portal queued for deletion is still a child of the arena, so it has to be left out by
        // hand.
        for (const auto& c : arena->children()) n += dynamic_cast<Portal*>(c.get()) && !c->is_queued_for_deletion();
        return n;
    }
    std::vector<Pickup*> lying(Pickup::Kind k) {
        std::vector<Pickup*> out;
        // Picks out the arena's pickups of one kind. The pointers stay owned by the arena, so use
        // them before it steps on or is removed.
        for (Pickup* p : arena->pickups())
            if (p->kind == k) out.push_back(p);
        return out;
    }
    // Only stores the spot; the hero is put there at the start of the next step and of each one
    // after it.
    void hold_hero(Vec2 at) {
        pin_hero = true;
        hero_at = at;
    }

    // Static because env takes its address while the fixture is being built, so it must exist
    // before env and outlive it.
    static inline const Json NO_SETS = Json::object();
    TestGame env{{"waves", nullptr, &NO_SETS}};
    // Declared after env, so it is also destroyed before env if TearDown has not emptied it.
    std::unique_ptr<SceneTree> _tree;
    // Neither this nor run owns anything: both are good until the next build or TearDown.
    Dungeon* arena = nullptr;
    WaveRun* run = nullptr;
    int steps = 0;
    bool pin_hero = false;
    Vec2 hero_at;
};
}  // namespace

// Recomputes the make-up of a wave from its parts: commons first, then k flyers, then one elite in
// the last wave. At depth 16 and k = 2 that is 3 + 4 + 2 = 9 commons, 2 flyers and 1 elite, 12 in
// all.
TEST(WaveRules, EveryWaveOfEveryThemeHoldsItsMonstersAtEveryDepth) {
    // The depths sit on both sides of the thresholds 8, 16 and 24, and 60 shows that the extra
    // monsters stop at three.
    const int depths[] = {3, 7, 8, 15, 16, 23, 24, 60};
    for (const std::string& id : Themes::ORDER) {
        const DungeonTheme& theme = Themes::get(id);
        for (int depth : depths)
            for (int k = 0; k < WaveRun::WAVES; ++k) {
                SCOPED_TRACE(id + " dungeon " + std::to_string(depth) + " wave " + std::to_string(k));
                int extra = depth >= 24 ? 3 : depth >= 16 ? 2 : depth >= 8 ? 1 : 0;
                // The seed differs for each pair of depth and wave, for example 162 for depth 16
                // and wave 2, and a failure can be repeated from the trace alone.
                Rng rng(static_cast<uint64_t>(depth * 10 + k));
                std::vector<WaveRun::Entry> wave = WaveRun::compose_for(theme, depth, k, rng);
                int commons = 3 + 2 * k + extra;
                // Has to be fatal: the loops below index the wave by these counts.
                ASSERT_EQ(static_cast<int>(wave.size()), commons + k + (k == 2 ? 1 : 0));
                int shooters = 0;
                for (int i = 0; i < commons; ++i) {
                    EXPECT_NE(std::find(theme.enemies.begin(), theme.enemies.end(), wave[i].id), theme.enemies.end());
                    EXPECT_FALSE(wave[i].elite);
                    shooters += is_shooter(wave[i].id);
                }
                EXPECT_LE(shooters, 1 + k);
                // Compares by position, so the flyers must follow the commons directly and none
                // may be marked as elite.
                for (int i = commons; i < commons + k; ++i) EXPECT_EQ(wave[i], (WaveRun::Entry{theme.flyer, false}));
                if (k == 2) {
                    EXPECT_EQ(wave.back(), (WaveRun::Entry{theme.elite, true}));
                }
            }
    }
}

TEST(WaveRules, ShootersPastTheLimitBecomeTheThemesFirstMonster) {
    // A theme of shooters alone shows the limit of every wave exactly.
    DungeonTheme archers = Themes::get("floresta");
    // The snail stands first because the first entry is what a shooter over the limit turns into.
    // Listing the archer twice makes shooters likely enough to reach the limit: at depth 30, wave
    // 0 has 6 commons, of which 1 stays an archer and 5 are snails.
    archers.enemies = {"snail", "archer", "archer"};
    for (int k = 0; k < WaveRun::WAVES; ++k) {
        Rng rng(42);
        int shooters = 0, snails = 0;
        for (const WaveRun::Entry& e : WaveRun::compose_for(archers, 30, k, rng)) {
            shooters += e.id == "archer";
            snails += e.id == "snail";
        }
        EXPECT_EQ(shooters, 1 + k) << k;
        // Depth 30 adds three, so the commons number 6, 8 and 10. Flyers and the elite have other
        // ids and fall out of both counts.
        EXPECT_EQ(shooters + snails, 3 + 2 * k + 3) << k;
    }
}

TEST(WaveRules, PortalsOpenFarFromTheHeroWhenTheArenaAllowsIt) {
    const Vec2 hero{100, 200};
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        std::vector<Vec2> allowed;
    };
    // From the hero the near points are 30 and about 41 away, the far ones 200 and 100. The cases
    // need SAFE_DIST to lie between the two groups.
    const Vec2 near1{130, 200}, near2{60, 210}, far1{300, 200}, far2{100, 300};
    const Case cases[] = {
        {"far points exist", {near1, far1, near2, far2}, {far1, far2}},
        {"only near points", {near1, near2}, {near1, near2}},
        {"no points", {}, {hero + Vec2(WaveRun::NO_SPAWN_X, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rng rng(9);
        std::vector<Vec2> seen;
        // Sixty draws give both far points ample chance to come up, and the fixed seed makes the
        // outcome the same on each run.
        for (int i = 0; i < 60; ++i) {
            Vec2 at = WaveRun::spawn_point(c.points, hero, false, rng);
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), at), c.allowed.end()) << at.x << "," << at.y;
            if (std::find(seen.begin(), seen.end(), at) == seen.end()) seen.push_back(at);
            // A flyer's point is the ground point raised by FLYER_LIFT. y grows downward, so
            // adding the lift leads back to a point of the list.
            Vec2 up = WaveRun::spawn_point(c.points, hero, true, rng);
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), up + Vec2(0, WaveRun::FLYER_LIFT)), c.allowed.end());
        }
        EXPECT_EQ(seen.size(), c.allowed.size());  // every allowed point gets its turn
    }
    // A stray comes back at the nearest point that is far enough.
    EXPECT_EQ(WaveRun::return_point({far2, near1, far1}, hero, false), far2);
    // Unlike spawn_point, return_point does not settle for a near point: with none far enough it
    // goes NO_RETURN_X to the hero's side, here raised as well because it is asked for a flyer.
    EXPECT_EQ(WaveRun::return_point({near1, near2}, hero, true), hero + Vec2(WaveRun::NO_RETURN_X, -WaveRun::FLYER_LIFT));
}

TEST(WaveRules, AStoredWaveIsHeldToAWaveThatCanStillBeWon) {
    // Numbers are held to 0..2, the indexes of the three waves, so -1 reads as 0 and both 3 and 99
    // as 2. A whole number stored as 1.0 still counts, while text, booleans, null and arrays fall
    // back to 0.
    const std::pair<Json, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {1.0, 1}, {-1, 0}, {3, 2}, {99, 2},
                                          {"2", 0}, {true, 0}, {nullptr, 0}, {Json::array({1}), 0}};
    for (const auto& [stored, wave] : cases)
        EXPECT_EQ(WaveRun::wave_from({{"waves", true}, {"wave", stored}}), wave) << stored.dump();
    // A missing wave, or a state that is not even an object, starts from the first wave.
    EXPECT_EQ(WaveRun::wave_from({{"waves", true}}), 0);
    EXPECT_EQ(WaveRun::wave_from(Json::array()), 0);
}

TEST_F(WaveArena, PortalsOpenOneAfterAnotherOnTheStepsOfTheirTimes) {
    build("floresta", 3, 21);
    ASSERT_NE(run, nullptr);
    std::vector<int> started;
    run->wave_started.connect([&](int) { started.push_back(steps); });
    int begin = step_until([&] { return !started.empty(); }, 200);
    EXPECT_NEAR(begin, steps_for(WaveRun::FIRST_BREAK), 1);
    ASSERT_EQ(run->portals_waiting(), 3);  // dungeon 3, wave 1: three monsters
    std::vector<int> opened, arrived;
    int last_portals = 0;
    size_t last_alive = 0;
    step_until(
        [&] {
            int p = run->portals_waiting();
            // Adds one entry per step in which the count rose. Two portals opening in the same
            // step would leave fewer than three entries, so the size checks below also prove that
            // they open one by one.
            if (3 - p > last_portals) opened.push_back(steps - begin);
            last_portals = 3 - p;
            size_t a = run->alive_enemies().size();
            if (a > last_alive) arrived.push_back(steps - begin);
            last_alive = a;
            return a == 3;
        },
        200);
    ASSERT_EQ(opened.size(), 3u);
    ASSERT_EQ(arrived.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Portal i opens STAGGER * i after the first one, and its monster steps out PORTAL_TIME
        // later. One step of tolerance covers rounding of the times to whole steps.
        int at = steps_for(WaveRun::FIRST_PORTAL + WaveRun::STAGGER * i);
        EXPECT_NEAR(opened[i], at, 1) << i;
        EXPECT_NEAR(arrived[i], at + steps_for(WaveRun::PORTAL_TIME), 1) << i;
    }
    EXPECT_EQ(run->remaining(), 3);
    for (Enemy* e : run->alive_enemies()) {
        EXPECT_TRUE(e->hunting);
        // Monsters of a wave belong to no marker of the level, which -1 stands for.
        EXPECT_EQ(e->marker_index, -1);
    }

    // The pause holds everything; the rest between waves is BREAK long.
    _tree->set_paused(true);
    step(300);
    EXPECT_EQ(run->alive_enemies().size(), 3u);
    _tree->set_paused(false);
    for (Enemy* e : run->alive_enemies()) e->take_hit(100000, 1, 0, "", false);
    step(2);
    EXPECT_EQ(run->state(), WaveRun::State::BREAK);
    // current moves on as soon as the wave is beaten, so during a break it already names the wave
    // to come.
    EXPECT_EQ(run->current, 1);
    int rest = step_until([&] { return started.size() == 2; }, 400);
    EXPECT_NEAR(rest, steps_for(WaveRun::BREAK), 1);
    EXPECT_EQ(run->portals_waiting(), 6);  // five commons and a flyer
}

TEST_F(WaveArena, PortalsOpenAwayFromAHeroStandingAtASpawnPoint) {
    build("acampamento", 4, 5);
    // Spawn points lie at floor height while the hero's position is 7 above its feet, so this
    // stands it right on the third point.
    hold_hero(arena->wave_spawns[2] + Vec2(0, -7));
    std::vector<Vec2> near;
    step_until(
        [&] {
            for (const auto& c : arena->children())
                if (auto* p = dynamic_cast<Portal*>(c.get())) {
                    Vec2 feet = p->position;
                    // A ground portal sits exactly on a spawn point, so exact comparison is
                    // enough; one that matches none is taken as a flyer's and lowered by
                    // FLYER_LIFT to get its ground point back.
                    bool flyer = std::find(arena->wave_spawns.begin(), arena->wave_spawns.end(), feet) == arena->wave_spawns.end();
                    if (flyer) feet.y += WaveRun::FLYER_LIFT;
                    if (feet.distance_to(arena->player->global_position()) <= WaveRun::SAFE_DIST) near.push_back(feet);
                }
            for (Enemy* e : run->alive_enemies()) e->take_hit(100000, 1, 0, "", false);
            game().pending_talents = 0;
            return run->is_done();
        },
        3000);
    // Without this, an arena that stalled early would leave the list of near portals empty and
    // pass.
    EXPECT_TRUE(run->is_done());
    EXPECT_TRUE(near.empty());
}

TEST_F(WaveArena, AStrayIsBroughtBackAfterFarLimitAndAFallenOneIsDroppedWithoutReward) {
    build("floresta", 3, 8);
    hold_hero(arena->level()->spawn_point() + Vec2(0, -7));
    step_until([&] { return run->alive_enemies().size() == 3; }, 300);
    std::vector<Enemy*> three = run->alive_enemies();
    ASSERT_EQ(three.size(), 3u);
    Enemy* stray = three[0];
    Enemy* faller = three[1];
    Vec2 far = arena->player->global_position() + Vec2(WaveRun::FAR_DIST + 200, 0);
    // Can be worked out ahead because the hero is held in place, so the nearest point that is far
    // enough stays the same until the stray returns.
    Vec2 expected = WaveRun::return_point(arena->wave_spawns, arena->player->global_position(),
                                          WaveRun::is_flyer(stray->monster_id));
    int gold = game().gold, kills = game().kills;
    // It may have come out of a far portal and be straying already.
    double strayed = run->straying_time(stray);
    // Just past the depth under the level's lower edge at which a monster counts as fallen out.
    faller->position = {faller->position.x, arena->level()->size_px().y + WaveRun::FALL_OUT + 5};
    int back = step_until(
        [&] {
            // Asked before the stray is pushed away again, or the return would be undone unseen.
            // The margin of 4 leaves room for movement within the step that brings it back.
            if (stray->position.distance_to(expected) < 4.0) return true;
            stray->position = far;  // it keeps away until it is brought back
            stray->velocity = {};
            return false;
        },
        steps_for(WaveRun::FAR_LIMIT) + 30);
    // Time already spent straying counts toward the limit. The two steps of tolerance cover the
    // first step, taken before the stray is moved away, and rounding.
    EXPECT_NEAR(back, steps_for(WaveRun::FAR_LIMIT - strayed), 2);
    EXPECT_DOUBLE_EQ(run->straying_time(stray), 0.0);
    EXPECT_GE(portals(), 1);
    EXPECT_EQ(run->alive_enemies().size(), 2u);  // the one that fell out is gone
    // The monster may be freed by now, so its pointer is only compared and not followed.
    EXPECT_EQ(std::count(arena->enemies.begin(), arena->enemies.end(), faller), 0);
    EXPECT_EQ(game().gold, gold);
    EXPECT_EQ(game().kills, kills);
    // The wave still ends without it.
    for (Enemy* e : run->alive_enemies()) e->take_hit(100000, 1, 0, "", false);
    step(2);
    // Three came out and only two were killed, yet the wave is over: the fallen one no longer
    // holds it up.
    EXPECT_EQ(run->current, 1);
}

TEST_F(WaveArena, EveryWaveRainsPickupsAndTheLastPaysTheBonusTheChestAndTheKey) {
    build("cripta", 6, 77);
    ASSERT_TRUE(arena->door && arena->door->needs_key);
    EXPECT_FALSE(game().has_key);
    int finished = 0;
    run->finished.connect([&] { ++finished; });
    // The first wave's rain: a heart or two, maybe a potion, four coins worth a dungeon's quarter.
    ASSERT_GT(step_until(
                  [&] {
                      for (Enemy* e : run->alive_enemies()) e->take_hit(100000, 1, 0, "", false);
                      return run->current == 1;
                  },
                  600),
              0);
    int coins_worth = 0, hearts = 0;
    // Has to run right after the step that ended the wave, while the rain is still at RAIN_HEIGHT.
    // That height tells it apart from coins the monsters dropped.
    for (Pickup* p : arena->pickups()) {
        if (p->kind == Pickup::Kind::HEART && !p->pulled) hearts += std::fabs(p->position.y - WaveRun::RAIN_HEIGHT) < 1;
        if (p->kind == Pickup::Kind::COIN && std::fabs(p->position.y - WaveRun::RAIN_HEIGHT) < 1) {
            // Whole-number division: 6 / 4 gives 1, and the floor of 1 keeps coins worth something
            // in dungeons below 4. Despite its name, coins_worth counts coins, not their value.
            EXPECT_EQ(p->amount, std::max(1, 6 / 4));
            EXPECT_GE(p->position.x, WaveRun::RAIN_EDGE);
            EXPECT_LE(p->position.x, arena->level()->size_px().x - WaveRun::RAIN_EDGE);
            ++coins_worth;
        }
    }
    EXPECT_EQ(coins_worth, 4);
    EXPECT_GE(hearts, 1);
    EXPECT_LE(hearts, 2);

    int xp_before = game().total_xp;
    int gold_coins_before = static_cast<int>(lying(Pickup::Kind::COIN).size());
    ASSERT_GT(win(), 0);
    step(2);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(game().has_key);
    EXPECT_EQ(run->hud_text(), "Desafio vencido!");
    std::vector<Pickup*> chests = lying(Pickup::Kind::ITEM);
    ASSERT_EQ(chests.size(), 1u);
    ASSERT_TRUE(chests[0]->item.has_value());
    // Kills pay their own experience; the arena adds its bonus on top.
    EXPECT_GE(game().total_xp - xp_before, WaveRun::BONUS_XP * 6);
    EXPECT_GT(static_cast<int>(lying(Pickup::Kind::COIN).size()), gold_coins_before);
    EXPECT_EQ(lying(Pickup::Kind::KEY).size(), 0u);  // the key is given, not dropped
    // A won arena stores 3, one past the last wave's index; wave_from would read that back as 2.
    EXPECT_EQ(arena->snapshot(), (Json{{"waves", true}, {"wave", 3}}));
}

TEST_F(WaveArena, TheBonusGoldComesInFiveCoinsThatAddUpToIt) {
    // Restored at the last wave, so a single wave is left to win before the bonus is paid.
    build("abismo", 9, 4, {{"waves", true}, {"wave", 2}});
    hold_hero(arena->level()->spawn_point() + Vec2(0, -7));
    // Seen as the arena is won: the coins that have just popped out at the drop point.
    int bonus = 0, coins = 0;
    run->finished.connect([&] {
        Player* hero = arena->player;
        Vec2 drop = hero->position + Vec2(hero->facing * 20.0, -10);
        // An age of 0 at the drop point marks the coins made at this very moment; coins from the
        // monsters are older or lie elsewhere.
        for (const auto& c : arena->children())
            if (auto* p = dynamic_cast<Pickup*>(c.get());
                p && p->kind == Pickup::Kind::COIN && p->age == 0.0 && p->position.distance_to(drop) < 0.01) {
                bonus += p->amount;
                ++coins;
            }
    });
    ASSERT_GT(win(), 0);
    EXPECT_EQ(coins, WaveRun::BONUS_COINS);
    // Only the sum is fixed here: 9 is the dungeon, and the total need not divide evenly by the
    // number of coins.
    EXPECT_EQ(bonus, static_cast<int>(std::lround(WaveRun::BONUS_GOLD * 9 * game().gold_mult())));
}

TEST_F(WaveArena, TheChestHoldsTheSameItemAfterSavingAndContinuing) {
    build("castelo", 7, 123456);
    Json at_start = arena->snapshot();
    // Saves the state taken before the first step, so the continued game has to play all waves
    // again and arrive at the same item.
    ASSERT_TRUE(env.services().save().save_campaign(game(), "waves", at_start));
    ASSERT_GT(win(), 0);
    step(1);
    std::vector<Pickup*> first = lying(Pickup::Kind::ITEM);
    ASSERT_EQ(first.size(), 1u);
    // Kept as text because the pickup goes away with its arena further down.
    std::string item = first[0]->item->to_dict().dump();

    // Another run plays meanwhile; continuing brings back the saved one.
    game().new_run("Outro", "wizard");
    Json c = env.services().save().load_campaign(game());
    ASSERT_EQ(c["stage"], "waves");
    ASSERT_EQ(game().dungeon, 7);
    // build cannot be used here: it starts a new run and sets the seeds itself, which would wipe
    // out what was just loaded.
    _tree->root()->remove_child(arena);
    auto d = std::make_unique<Dungeon>(env.level());
    d->waves = true;
    d->restore = c["dungeon_state"];
    arena = _tree->root()->add_child(std::move(d));
    run = arena->wave_run;
    arena->player->invuln_timer = 1e9;
    ASSERT_GT(win(), 0);
    step(1);
    std::vector<Pickup*> again = lying(Pickup::Kind::ITEM);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]->item->to_dict().dump(), item);
}

namespace {
// Kills a monster in the same step as the arena brings it back, after the controller moved it.
struct KillWhenBack : Node {
    // A checked reference, since the monster can be gone by the time this node is processed; get
    // is then tested for null before use.
    NodeRef<Enemy> target;
    Vec2 back;
    bool done = false;
    void physics_process(double) override {
        Enemy* e = target.get();
        if (done || !e || e->position.distance_to(back) > 4.0) return;
        // Set before the hit, so the kill happens once whatever the hit sets off.
        done = true;
        e->take_hit(100000, 1, 0, "", false);
    }
};
}  // namespace

TEST_F(WaveArena, KillingTheLastMonsterAsItIsBroughtBackEndsTheArenaOnce) {
    // Dungeon 8 adds one common, so the last wave is 3 + 4 + 1 = 8 commons, 2 flyers and the
    // elite: 11 monsters.
    build("esgoto", 5 + 3, 31, {{"waves", true}, {"wave", 2}});
    hold_hero(arena->level()->spawn_point() + Vec2(0, -7));
    int finished = 0;
    run->finished.connect([&] { ++finished; });
    // Every monster but the wave's last one dies on arrival.
    ASSERT_GT(step_until(
                  [&] {
                      std::vector<Enemy*> alive = run->alive_enemies();
                      // A lone monster is spared only when nobody is left to summon; before that,
                      // even a single one out in the arena is killed.
                      if (run->to_summon() == 0 && alive.size() == 1) return true;
                      for (Enemy* e : alive)
                          if (run->to_summon() > 0 || alive.size() > 1) e->take_hit(100000, 1, 0, "", false);
                      return false;
                  },
                  1500),
              0);
    step(2);
    std::vector<Enemy*> alive = run->alive_enemies();
    ASSERT_EQ(alive.size(), 1u);
    Enemy* last = alive[0];
    Vec2 hero = arena->player->global_position();
    Vec2 far = hero + Vec2(WaveRun::FAR_DIST + 150, -20);
    auto* killer = arena->make_child<KillWhenBack>();
    killer->target.reset(last);
    killer->back = WaveRun::return_point(arena->wave_spawns, hero, WaveRun::is_flyer(last->monster_id));
    step_until(
        [&] {
            // done is looked at first, because after the kill the target may no longer exist.
            if (killer->done) return true;
            if (Enemy* e = killer->target.get()) {
                e->position = far;
                e->velocity = {};
            }
            return false;
        },
        steps_for(WaveRun::FAR_LIMIT) + 60);
    ASSERT_TRUE(killer->done);
    // Two more seconds, to give a second ending the time to show up in the counter or as a second
    // chest.
    step(120);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(run->is_done());
    EXPECT_EQ(run->current, WaveRun::WAVES);
    EXPECT_EQ(lying(Pickup::Kind::ITEM).size(), 1u);
    EXPECT_TRUE(game().has_key);
}
