/*
 * Builds whole dungeons from a number and seeds, then checks what stands in them, what a kill, a
 * door or a death sets off, and what a snapshot brings back. The DungeonRules tests call static
 * rules and need no scene. The DungeonRig tests put a Dungeon into a SceneTree and move it on with
 * step. A dungeon builds itself as it enters the tree, so the GameState and fields such as
 * restore, camp and waves must be set before add_child. One GameState serves a whole test, so a
 * second dungeon sees what the first left there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "support/TestGame.hpp"
#include "engine/app/FixedStepClock.hpp"
#include "engine/io/Paths.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/ExitDoor.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/actors/MerchantNpc.hpp"
#include "game/actors/OverlayMark.hpp"
#include "game/core/Fx.hpp"
#include "game/actors/Pickup.hpp"
#include "game/actors/Player.hpp"
#include "game/actors/Spider.hpp"
#include "game/core/LevelContext.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/data/Themes.hpp"
#include "game/game/Dungeon.hpp"
#include "game/game/WaveRun.hpp"
#include "game/levels/AsciiLevel.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/services/SaveManager.hpp"

namespace {
// The services on a test profile and a tree of its own, where dungeons are built and stepped
// at 60 steps per second.
class DungeonRig : public ::testing::Test {
protected:
    // The generator is seeded after new_run, so a test starts from the same random state whatever
    // the new run may have drawn.
    void SetUp() override {
        ASSERT_TRUE(env.ok());
        game().new_run("Teste", "knight");
        game().rng().seed(5);
        _tree = std::make_unique<SceneTree>();
    }
    // Drops the tree and the dungeon in it while env, and the services the dungeon was given,
    // still exist.
    void TearDown() override { _tree.reset(); }
    GameState& game() { return env.game(); }

    // Dungeon n of a run with a fixed theme order and a dungeon seed.
    Dungeon* build(int n, uint32_t seed, const Json& restore = Json::object(), int64_t run_seed = 0, bool camp = false) {
        // The earlier dungeon leaves the tree first, so a test must copy what it wants to compare
        // before it builds again.
        if (current) _tree->root()->remove_child(current);
        game().dungeon = n;
        game().dungeon_seed = seed;
        game().run_seed = static_cast<int>(run_seed);
        auto d = std::make_unique<Dungeon>(env.level());
        d->restore = restore;
        d->camp = camp;
        current = _tree->root()->add_child(std::move(d));
        return current;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            step_tree(*_tree);
        }
    }
    // The monsters as (marker index, id, tier), in marker order.
    static std::vector<std::tuple<int, std::string, std::string>> roster(const Dungeon& d) {
        std::vector<std::tuple<int, std::string, std::string>> out;
        for (const Enemy* e : d.enemies) out.emplace_back(e->marker_index, e->monster_id, e->tier);
        return out;
    }
    static Enemy* key_carrier(const Dungeon& d) {
        for (Enemy* e : d.enemies)
            if (e->carries_key) return e;
        return nullptr;
    }
    static int count_kind(const Dungeon& d, Pickup::Kind k) {
        int n = 0;
        for (const Pickup* p : d.pickups()) n += p->kind == k;
        return n;
    }
    // A run seed whose dungeon n wears the theme.
    static int64_t run_seed_for(const std::string& theme, int n) {
        // Gives the first seed from 1 to 1999 that fits. The 0 for "none found" is still accepted
        // by build, so a caller that depends on the theme should check theme_id afterwards.
        for (int64_t s = 1; s < 2000; ++s)
            if (Themes::for_dungeon(n, s) == theme) return s;
        return 0;
    }

    static inline const Json NO_SETS = Json::object();
    // Declared before _tree on purpose: members are destroyed in reverse order, so the tree goes
    // first even without TearDown.
    TestGame env{{"dungeon", nullptr, &NO_SETS}};
    std::unique_ptr<SceneTree> _tree;
    Dungeon* current = nullptr;
};
}  // namespace

TEST(DungeonRules, WaveArenasFollowTheirRules) {
    struct Case {
        int n;
        int last_wave;
    };
    // Dungeons 1, 2, 5 and 10 must refuse an arena even with no earlier one. Dungeons 7 and 14
    // must refuse it when the last arena was just one dungeon before, at 6 and 13. The 200 seeds
    // show that no lucky draw gets round these rules.
    for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{5, 0}, Case{10, 0}, Case{7, 6}, Case{14, 13}})
        for (uint32_t seed = 1; seed <= 200; ++seed) ASSERT_FALSE(Dungeon::wave_before(c.n, seed, c.last_wave)) << c.n;
    int yes = 0;
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
        bool w = Dungeon::wave_before(7, seed, 3);
        // Asking twice with the same arguments must give the same answer, so the choice may not
        // depend on a generator that moves on between calls.
        EXPECT_EQ(w, Dungeon::wave_before(7, seed, 3));
        yes += w;
    }
    // From 241 to 359 yeses in 1000 seeds pass, a band around 30 %. The seeds are fixed, so the
    // count does not vary between runs, but a changed chance needs a new band.
    EXPECT_GT(yes, 240);
    EXPECT_LT(yes, 360);
}

TEST(DungeonRules, CoinsAddUpToTheGold) {
    struct Case {
        int gold, max;
        std::vector<int> coins;
    };
    // The gold is shared evenly and the rest goes one by one to the first coins: 29 over 12 is 2
    // each with 5 left, so five coins of 3 and seven of 2. With less gold than coins there are
    // fewer coins, never one worth 0, and zero or negative gold gives none.
    std::vector<Case> cases = {{7, 5, {2, 2, 1, 1, 1}}, {3, 5, {1, 1, 1}}, {0, 5, {}}, {-2, 5, {}},
                               {10, 5, {2, 2, 2, 2, 2}}, {29, 12, {3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2}}};
    for (const Case& c : cases) EXPECT_EQ(Dungeon::coin_split(c.gold, c.max), c.coins) << c.gold;
}

TEST(DungeonRules, ShooterLimitAndRareChanceGrowWithDepth) {
    struct Case {
        int n, shooters;
        double rare;
    };
    // The rare chance starts at 0.1 and gains 0.01 per dungeon, so dungeon 6 has 0.1 + 5 * 0.01 =
    // 0.15. Dungeon 40 would reach 0.49 but is held at 0.3. The shooter limit likewise stands at 5
    // for both 14 and 40.
    for (const Case& c : {Case{1, 1, 0.1}, Case{2, 1, 0.11}, Case{5, 2, 0.14}, Case{6, 3, 0.15}, Case{13, 4, 0.22},
                          Case{14, 5, 0.23}, Case{40, 5, 0.3}}) {
        EXPECT_EQ(Dungeon::max_shooters_for(c.n), c.shooters) << c.n;
        EXPECT_NEAR(Dungeon::rare_chance_for(c.n), c.rare, 1e-9) << c.n;
    }
}

TEST_F(DungeonRig, EveryThemeBuildsWithDoorKeyCarrierAndHeroAtTheStart) {
    for (const std::string& theme : Themes::ORDER) {
        // The theme "castelo" is looked for at dungeon 11 and the others at dungeon 1. If the
        // search finds no seed, the check of theme_id below stops the test.
        int n = theme == "castelo" ? 11 : 1;
        int64_t rs = run_seed_for(theme, n);
        for (uint32_t seed : {3u, 8u}) {
            Dungeon* d = build(n, seed, Json::object(), rs);
            SCOPED_TRACE(theme + " seed " + std::to_string(seed));
            ASSERT_EQ(d->theme_id, theme);
            ASSERT_NE(d->door, nullptr);
            EXPECT_TRUE(d->door->needs_key);
            int keys = 0;
            for (const Enemy* e : d->enemies) keys += e->carries_key;
            // Exactly one: with no carrier the locked door could not be opened, and with two a
            // second key would drop.
            EXPECT_EQ(keys, 1);
            ASSERT_NE(d->player, nullptr);
            // No step has run since the build, so the place and the protection timer can be
            // compared exactly.
            EXPECT_EQ(d->player->position, d->level()->spawn_point());
            EXPECT_DOUBLE_EQ(d->player->invuln_timer, Dungeon::SPAWN_INVULN);
            EXPECT_LE(d->shooters_placed(), Dungeon::max_shooters_for(n));
        }
    }
}

TEST_F(DungeonRig, TheSameSeedGivesTheSameMonstersTiersAndSpiders) {
    int64_t rs = run_seed_for("esgoto", 1);
    Dungeon* a = build(3, 4242, Json::object(), rs);
    // Layout, roster and spider places are copied as values, because the next build takes this
    // dungeon out of the tree.
    std::string layout = a->level()->layout;
    auto first = roster(*a);
    std::vector<Vec2> spiders;
    // Marker indexes from CEILING_INDEX up are kept for the spiders on the ceiling, which have no
    // place in the range of the other markers. The loop below confirms that each of them is a
    // hanging Spider.
    for (const Enemy* e : a->enemies)
        if (e->marker_index >= Dungeon::CEILING_INDEX) spiders.push_back(e->position);
    EXPECT_FALSE(spiders.empty());
    for (const Enemy* e : a->enemies)
        if (e->marker_index >= Dungeon::CEILING_INDEX) {
            const auto* s = dynamic_cast<const Spider*>(e);
            ASSERT_NE(s, nullptr);
            EXPECT_TRUE(s->hanging);
        }
    Dungeon* b = build(3, 4242, Json::object(), rs);
    EXPECT_EQ(b->level()->layout, layout);
    EXPECT_EQ(roster(*b), first);
    std::vector<Vec2> again;
    for (const Enemy* e : b->enemies)
        if (e->marker_index >= Dungeon::CEILING_INDEX) again.push_back(e->position);
    EXPECT_EQ(again, spiders);
    // The next seed along must already change the layout, so neighbouring seeds may not fall
    // together.
    Dungeon* c = build(3, 4243, Json::object(), rs);
    EXPECT_NE(c->level()->layout, layout);
}

TEST_F(DungeonRig, DungeonOneNeverPlacesMoreThanOneShooter) {
    for (uint32_t seed = 1; seed <= 25; ++seed) {
        Dungeon* d = build(1, seed);
        int shooters = 0;
        for (const Enemy* e : d->enemies) shooters += MonsterDB::find(e->monster_id)->type == "shooter";
        EXPECT_LE(shooters, 1) << seed;
    }
}

TEST_F(DungeonRig, KillingTheKeyCarrierDropsTheKeyAndItsGoldInCoins) {
    Dungeon* d = build(2, 77);
    Enemy* k = key_carrier(*d);
    ASSERT_NE(k, nullptr);
    int xp_before = game().total_xp, kills = game().kills;
    // The damage is meant to exceed the health of whatever monster carries the key, so one hit is
    // enough. The two steps after it give the drops time to appear among the pickups.
    k->take_hit(10000, 1, 0, "", false);
    step(2);
    EXPECT_EQ(count_kind(*d, Pickup::Kind::KEY), 1);
    // The number of coins depends on the monster's gold, so only a lower limit is checked.
    EXPECT_GE(count_kind(*d, Pickup::Kind::COIN), 1);
    EXPECT_EQ(game().kills, kills + 1);
    EXPECT_GT(game().total_xp, xp_before);
    EXPECT_EQ(key_carrier(*d), nullptr);
    // Touching the key gives it to the run.
    for (Pickup* p : d->pickups()) {
        if (p->kind == Pickup::Kind::KEY) {
            // collect is called directly, so the hero need not walk to the key. It returns true
            // when the pickup was taken.
            EXPECT_TRUE(p->collect());
        }
    }
    EXPECT_TRUE(game().has_key);
}

TEST_F(DungeonRig, ASnapshotRebuildsTheSameMonstersPickupsAndDroppedKey) {
    Dungeon* d = build(4, 9001);
    step(1);
    ASSERT_GE(d->enemies.size(), 3u);
    // Wound one, kill the key carrier (its key stays on the floor), take one marker pickup.
    Enemy* carrier = key_carrier(*d);
    Enemy* wounded = nullptr;
    for (Enemy* e : d->enemies)
        if (e != carrier && e->max_hp > 1) wounded = e;
    ASSERT_NE(wounded, nullptr);
    wounded->take_hit(1, 1, 0, "", false);
    int wounded_index = wounded->marker_index, wounded_hp = wounded->hp;
    carrier->take_hit(100000, 1, 0, "", false);
    step(2);
    std::vector<Pickup*> lying = d->pickups();
    Pickup* taken = nullptr;
    for (Pickup* p : lying)
        if (p->marker_index >= 0 && p->kind == Pickup::Kind::COIN) taken = p;
    // The layout may hold no coin of its own. Then -1 marks that nothing was taken, and the check
    // on the taken pickup further down is skipped.
    int taken_index = taken ? taken->marker_index : -1;
    if (taken) taken->collect();
    step(1);

    std::map<int, int> alive;
    // Only monsters with a marker are expected back. The map of the rebuilt dungeon is filled
    // without this filter, so a monster added there under another index makes the comparison fail.
    for (const Enemy* e : d->enemies)
        if (e->marker_index >= 0) alive[e->marker_index] = e->hp;
    std::set<int> pickups;
    for (const Pickup* p : d->pickups())
        if (p->marker_index >= 0) pickups.insert(p->marker_index);
    Vec2 hero = d->player->position;
    // Through the file: numbers come back as reals.
    Json snap = JsonFile::parse(d->snapshot().dump());
    // The key was dropped and not picked up, so its place has to be in the snapshot; without it
    // the door could no longer be unlocked after loading.
    ASSERT_TRUE(snap.contains("key_pos"));

    // Number and seed must match the saved dungeon, because the snapshot refers to monsters and
    // pickups by marker index.
    Dungeon* r = build(4, 9001, snap);
    std::map<int, int> back;
    for (const Enemy* e : r->enemies) back[e->marker_index] = e->hp;
    EXPECT_EQ(back, alive);
    EXPECT_EQ(back.at(wounded_index), wounded_hp);
    std::set<int> back_pickups;
    int keys = 0;
    for (const Pickup* p : r->pickups()) {
        if (p->marker_index >= 0) back_pickups.insert(p->marker_index);
        keys += p->kind == Pickup::Kind::KEY;
    }
    EXPECT_EQ(back_pickups, pickups);
    if (taken_index >= 0) {
        EXPECT_EQ(back_pickups.count(taken_index), 0u);
    }
    EXPECT_EQ(keys, 1);
    // The one key is the one on the floor. A carrier that came back would bring a second.
    EXPECT_EQ(key_carrier(*r), nullptr);
    EXPECT_NEAR(r->player->position.x, hero.x, 1e-6);
    EXPECT_NEAR(r->player->position.y, hero.y, 1e-6);
}

TEST_F(DungeonRig, MalformedSnapshotsPlaceNothingBrokenAndStartAtTheSpawn) {
    // The fields are broken in different ways: text in place of lists, health that is no number, a
    // negative index, a huge coordinate, and positions with one or three numbers. The dungeon must
    // still build, with the hero at the spawn point and no key on the floor.
    std::vector<Json> bad = {
        Json{{"enemies", "lots"}, {"pickups", {"x", nullptr}}, {"player", "here"}},
        Json{{"enemies", {{"3", "full"}, {"-1", 5}}}, {"pickups", 4}, {"player", {1e300, -5}}},
        Json{{"key_pos", {1}}, {"player", {1, 2, 3}}},
    };
    for (const Json& snap : bad) {
        Dungeon* d = build(2, 31, snap);
        ASSERT_NE(d->player, nullptr);
        EXPECT_EQ(d->player->position, d->level()->spawn_point());
        for (const Enemy* e : d->enemies) EXPECT_GT(e->hp, 0);
        EXPECT_EQ(count_kind(*d, Pickup::Kind::KEY), 0);
    }
}

TEST_F(DungeonRig, TheBossDropsTheKeyHealsAndItsBlastHurtsNeighbours) {
    Dungeon* d = build(5, 12);
    ASSERT_NE(d->boss, nullptr);
    ASSERT_NE(d->door, nullptr);
    step(1);
    std::unique_ptr<Enemy> near = MonsterFactory::create(d->theme->enemies[0]);
    // The tree takes over the monster here, so only the returned pointer may be used from now on.
    Enemy* n = d->_add_enemy(std::move(near), d->boss->position + Vec2(20, 0));
    step(1);
    int near_hp = n->hp;
    // With 1 health left, the healing from the boss's death is sure to show.
    game().hp = 1;
    d->boss->take_hit(100000, 1, 0, "", false);
    // The boss pointer is cleared within take_hit itself, before the next step, so code after the
    // killing blow must not go through d->boss.
    EXPECT_EQ(d->boss, nullptr);
    EXPECT_TRUE(d->boss_dead());
    EXPECT_GT(game().hp, 1);
    step(3);
    EXPECT_EQ(count_kind(*d, Pickup::Kind::KEY), 1);
    EXPECT_TRUE(!n->alive() || n->hp < near_hp) << "the blast missed a monster 20 px away";
}

TEST_F(DungeonRig, DoorAndDeathDelaysKeepCountingWhilePausedAndOnlyTheFirstCounts) {
    Dungeon* d = build(1, 5);
    int cleared = 0, died = 0;
    d->cleared.connect([&] { ++cleared; });
    d->player_died.connect([&] { ++died; });
    // The dungeon is set to stop with the paused tree, so this shows that the delays run apart
    // from its normal processing.
    d->set_pause_mode(PauseMode::PAUSABLE);
    _tree->set_paused(true);
    d->open_door();
    d->player->died.emit();  // too late: the door came first
    // The delay ends between 30 and 40 steps, that is between 0.5 s and about 0.67 s after the
    // door opened.
    step(30);
    EXPECT_EQ(cleared, 0);
    step(10);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(died, 0);
    EXPECT_TRUE(d->player->is_invulnerable()) << "the hero can still be hurt after the door opened";

    Dungeon* e = build(1, 5);
    e->player_died.connect([&] { ++died; });
    e->player->died.emit();
    e->open_door();
    // The tree is still paused. 73 steps are about 1.22 s, enough for the delay after a death, and
    // the door opened afterwards must not stop it. The counter was still 0, so 1 means this death
    // alone.
    step(73);
    EXPECT_EQ(died, 1);
    EXPECT_FALSE(e->hero_alive());
}

TEST_F(DungeonRig, TheCampHasAKeylessDoorAndTheMerchant) {
    Dungeon* d = build(3, 8, Json::object(), 0, true);
    ASSERT_NE(d->door, nullptr);
    EXPECT_FALSE(d->door->needs_key);
    EXPECT_NE(d->merchant, nullptr);
    EXPECT_TRUE(d->enemies.empty());
    Json snap = d->snapshot();
    EXPECT_TRUE(snap["camp"].get<bool>());
}

TEST_F(DungeonRig, TheWaveArenaLocksItsDoorRunsItsWavesAndSnapsOnlyItsWave) {
    game().has_key = true;
    game().dungeon = 7;
    game().dungeon_seed = 3;
    // build has no switch for waves, and the flag has to be set before the dungeon enters the
    // tree, so the arena is put together by hand.
    auto arena = std::make_unique<Dungeon>(env.level());
    arena->waves = true;
    Dungeon* d = _tree->root()->add_child(std::move(arena));
    // A key held from before must not open the arena's door, so entering takes it away.
    EXPECT_FALSE(game().has_key);
    EXPECT_EQ(d->wave_spawns.size(), 6u);
    ASSERT_NE(d->door, nullptr);
    EXPECT_TRUE(d->door->needs_key);
    ASSERT_NE(d->wave_run, nullptr);
    EXPECT_TRUE(d->enemies.empty());  // the monsters come through the portals
    EXPECT_EQ(d->snapshot(), (Json{{"waves", true}, {"wave", 0}}));
    // A snapshot taken mid-arena rebuilds it at its wave.
    d->wave_run->current = 2;
    Json snap = d->snapshot();
    EXPECT_EQ(snap, (Json{{"waves", true}, {"wave", 2}}));
    _tree->root()->remove_child(d);
    auto again = std::make_unique<Dungeon>(env.level());
    again->waves = true;
    again->restore = snap;
    Dungeon* d2 = _tree->root()->add_child(std::move(again));
    ASSERT_NE(d2->wave_run, nullptr);
    EXPECT_EQ(d2->wave_run->current, 2);
    EXPECT_EQ(d2->wave_run->state(), WaveRun::State::BREAK);
}

TEST_F(DungeonRig, AChestHoldsTheSameItemWhenTheSavedDungeonIsContinued) {
    const std::string room = "............\n.P..I...I...\n############\n";
    auto chests = [](const Dungeon& d) {
        std::map<int, nlohmann::ordered_json> out;
        for (const Pickup* p : d.pickups())
            if (p->kind == Pickup::Kind::ITEM && p->item) out[p->marker_index] = p->item->to_dict();
        return out;
    };
    game().new_run("Baú", "templar");
    game().dungeon = 6;
    game().dungeon_seed = 424242;
    // No restore is given, so the items must follow from what load_campaign puts back into the
    // game state, not from a saved list of pickups.
    auto make = [&] {
        auto level = std::make_unique<Dungeon>(env.level());
        level->layout_override = room;
        current = _tree->root()->add_child(std::move(level));
        return current;
    };
    std::map<int, nlohmann::ordered_json> first = chests(*make());
    ASSERT_EQ(first.size(), 2u);
    for (const auto& [index, item] : first) EXPECT_GE(item["rarity"].get<int>(), 2) << "treasure is at least rare";
    SaveManager& store = env.services().save();
    ASSERT_TRUE(store.save_campaign(game(), "dungeon"));

    // Another run in between, then the campaign again.
    game().new_run("Outro", "wizard");
    _tree->root()->remove_child(current);
    ASSERT_FALSE(store.load_campaign(game()).empty());
    EXPECT_EQ(game().dungeon, 6);
    EXPECT_EQ(game().dungeon_seed, 424242u);
    EXPECT_EQ(chests(*make()), first);
}

TEST_F(DungeonRig, DoorAndMerchantPromptsStandOverTheTilesAndTheTexts) {
    Dungeon* camp = build(1, 9, Json::object(), 0, true);
    ASSERT_NE(camp->door, nullptr);
    ASSERT_NE(camp->merchant, nullptr);
    for (Node* owner : {static_cast<Node*>(camp->door), static_cast<Node*>(camp->merchant)}) {
        const OverlayMark* mark = nullptr;
        for (const auto& c : owner->children())
            if (auto* m = dynamic_cast<const OverlayMark*>(c.get())) mark = m;
        ASSERT_NE(mark, nullptr) << owner->name();
        // The prompt has to be drawn above both the tiles and the floating texts, so its effective
        // z, not just its own, is compared with each.
        EXPECT_GT(mark->effective_z(), camp->level()->effective_z()) << owner->name();
        EXPECT_GT(mark->effective_z(), Fx::Z) << owner->name();
    }
}
