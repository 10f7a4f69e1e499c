/*
 * Checks boss fights at two levels: as whole dungeons built for each theme, and as a scripted
 * scenario that reports one JSON line per step. The fixture looks for a dungeon number and run
 * seed that yield the wanted theme, writes them into the game state and only then builds the
 * Dungeon. The scenario test needs no fixture, but it has to point the data directory at a
 * temporary folder before the run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "support/TempDir.hpp"
#include "support/TestGame.hpp"
#include "engine/io/Paths.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Boss.hpp"
#include "game/actors/Pickup.hpp"
#include "game/actors/Player.hpp"
#include "game/data/Bosses.hpp"
#include "game/data/Themes.hpp"
#include "game/diag/ScenarioRun.hpp"
#include "game/game/Dungeon.hpp"
#include "game/services/GameState.hpp"

namespace {

// The first boss dungeon of a run that wears the theme: (dungeon, run seed).
std::pair<int, int> boss_dungeon_of(const std::string& theme) {
    // Tries every fifth dungeon up to 30, each with seeds 1 to 3999, and takes the first match, so
    // a lower dungeon number wins over a lower seed.
    for (int n = 5; n <= 30; n += 5)
        for (int seed = 1; seed < 4000; ++seed)
            if (Themes::for_dungeon(n, seed) == theme) return {n, seed};
    // Dungeon 0 stands for no match; build() reports it together with the theme's id.
    return {0, 0};
}

class BossArena : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(env.ok()); }
    // Frees the dungeon while the game state it was built on still exists.
    void TearDown() override { _tree.reset(); }

    // The theme follows from the dungeon number and the run seed, so both are set before the
    // Dungeon is made. The other two seeds are fixed to keep runs alike. The tree owns the result,
    // and the next build() replaces that tree, so a Dungeon pointer must not be kept across calls.
    Dungeon* build(const DungeonTheme& theme) {
        auto [n, seed] = boss_dungeon_of(theme.id);
        EXPECT_GT(n, 0) << theme.id;
        GameState& g = env.game();
        g.new_run("Teste", "knight");
        g.rng().seed(5);
        g.dungeon = n;
        g.dungeon_seed = 77;
        g.run_seed = seed;
        _tree = std::make_unique<SceneTree>();
        return _tree->root()->add_child(std::make_unique<Dungeon>(env.level()));
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) step_tree(*_tree);
    }

    // Static, so that the object whose address env receives exists before any fixture is made.
    static inline const Json NO_SETS = Json::object();
    TestGame env{{"boss-arena", nullptr, &NO_SETS, true}};
    std::unique_ptr<SceneTree> _tree;
};

// Each theme's arena holds its boss, with the theme's monsters for summons; minions come in
// through the level, so they pay rewards but are never saved; the boss drops the key.
TEST_F(BossArena, EveryArenaHoldsItsThemesBossWhoseMinionsJoinTheLevel) {
    for (const auto& [id, theme] : Themes::data()) {
        SCOPED_TRACE(id);
        Dungeon* d = build(theme);
        auto* b = dynamic_cast<Boss*>(d->boss);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->boss_id, theme.boss);
        EXPECT_EQ(b->display_name, Bosses::find(theme.boss)->name);
        EXPECT_EQ(std::vector<std::string>(theme.enemies.begin(), theme.enemies.end()), b->theme_enemies);
        EXPECT_TRUE(b->carries_key);
        EXPECT_GE(b->marker_index, 0);
        EXPECT_EQ(d->banner(), b->display_name);
        d->player->invuln_timer = 100.0;
        size_t before = d->enemies.size();
        b->start_attack("summon");
        // The two minions join within start_attack itself, with no step between, so the last entry
        // is one of them.
        ASSERT_EQ(d->enemies.size(), before + 2);
        Enemy* minion = d->enemies.back();
        EXPECT_TRUE(minion->is_in_group("minions"));
        EXPECT_EQ(minion->marker_index, -1);
        Json snap = d->snapshot();
        // The list now holds the boss and its minions, yet just one entry may be saved.
        EXPECT_EQ(snap["enemies"].size(), 1u) << "minions in the snapshot";
        int xp = env.game().xp;
        // Far more damage than any hp here, so one hit kills, and the xp is compared before
        // another step runs.
        minion->take_hit(100000, 1, 0.0, "", false);
        EXPECT_GT(env.game().xp, xp) << "a minion paid nothing";
        b->take_hit(100000, 1, 0.0, "", false);
        step(3);
        int keys = 0;
        // Each comparison adds 0 or 1, which counts the keys among all the pickups.
        for (Pickup* p : d->pickups()) keys += p->kind == Pickup::Kind::KEY;
        EXPECT_EQ(keys, 1);
        EXPECT_TRUE(d->boss_dead());
    }
}

TEST(BossScenario, ABossPlacedByIdReportsItsFightStepByStep) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    TempDir data("boss-run");
    ::setenv("BRINDLEMOOR_DATA_DIR", data.path().c_str(), 1);
    Paths::set_data_dir(data.path());
    Json s = {{"level",
               "############################\n"
               "#..........................#\n"
               "#..........................#\n"
               "#..........................#\n"
               "#P.........................#\n"
               "############################\n"},
              {"dungeon", 5},
              {"steps", 150},
              {"invulnerable", 100},
              {"monsters", Json::array({{{"id", "werebear"}, {"boss", true}, {"x", 200}, {"y", 80}}})}};
    std::string error;
    ASSERT_TRUE(ScenarioRun::validate(s, error)) << error;
    std::vector<Json> lines;
    ASSERT_EQ(ScenarioRun::run(s, [&](const Json& l) { lines.push_back(l); }), 0);
    // One line per step: 150 steps are 2.5 s, enough to reach the first attack at 1.5 s, around
    // step 90.
    ASSERT_EQ(lines.size(), 150u);
    const Json& first = lines.front()["monsters"][0];
    EXPECT_EQ(first["hp"], 105);
    EXPECT_EQ(first["boss"]["state"], "idle");
    EXPECT_EQ(first["boss"]["attack"], "");
    EXPECT_EQ(first["boss"]["enraged"], false);
    EXPECT_EQ(first["boss"]["minions"], 0);
    // Its first attack comes 1.5 s in.
    std::string attack;
    // Keeps the first attack named and ignores later ones.
    for (const Json& l : lines)
        if (attack.empty()) attack = l["monsters"][0]["boss"]["attack"].get<std::string>();
    EXPECT_FALSE(attack.empty());
    // Both scenarios lack a level too, so a refusal alone would say little; the message has to
    // mention the boss field. The first makes a boss of a monster that cannot be one, the second
    // gives a string where a bool belongs.
    for (const Json& bad : {Json{{"monsters", {{{"id", "snail"}, {"boss", true}, {"x", 1}, {"y", 1}}}}},
                            Json{{"monsters", {{{"id", "werebear"}, {"boss", "yes"}, {"x", 1}, {"y", 1}}}}}}) {
        EXPECT_FALSE(ScenarioRun::validate(bad, error)) << bad.dump();
        EXPECT_NE(error.find("boss"), std::string::npos) << error;
    }
}

}  // namespace
