/*
 * Checks what a boss gets from its table row: hit points, gold, damage and size by dungeon, the
 * odds of each attack, and the rage at half life. Most tests build a hall at a chosen dungeon,
 * spawn a boss from Bosses::rows() and read its fields or call its dice directly, so no fight has
 * to be played out. The dice tests draw thousands of times and compare extremes or shares, relying
 * on the seeds set in build(). The table test needs no level and only cross-checks the ids and
 * attack names that the other tests rely on.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "BossRig.hpp"
#include "game/data/MonsterDB.hpp"

namespace {

using BossSetUp = BossRig;

// Every boss at two depths: its own hit points (no key-carrier or rare scaling although it
// carries the key), gold by its number in the run, a bigger body, and damage times 1.5.
TEST_F(BossSetUp, EveryBossScalesWithTheDungeonByItsOwnNumbers) {
    struct Depth {
        int dungeon;
        int gold_min, gold_max;
        int hit_lo, hit_hi;   // a blow, a touch, a landing or a pillar
        int shot_lo, shot_hi;  // a bolt or a pool
    };
    // Contact damage is not listed here because it follows from the dungeon by integer division: 1
    // + 4 / 5 = 1 at dungeon 5 and 1 + 9 / 5 = 2 at dungeon 10.
    const Depth depths[] = {{5, 80, 120, 2, 18, 2, 7}, {10, 100, 150, 5, 23, 4, 10}};
    for (const Depth& dp : depths) {
        for (const Bosses::Row& row : Bosses::rows()) {
            SCOPED_TRACE(row.id + " in dungeon " + std::to_string(dp.dungeon));
            build(dp.dungeon);
            Boss* b = spawn(row.id, 300);
            const MonsterDB::Row* base = MonsterDB::find(row.id);
            ASSERT_NE(base, nullptr);
            // Hit points round up; taking off 1e-9 first keeps a product that floating point left
            // a hair above a whole number from gaining an extra point.
            EXPECT_EQ(b->max_hp, static_cast<int>(std::ceil(row.hp * std::pow(1.15, dp.dungeon - 1) - 1e-9)));
            EXPECT_EQ(b->hp, b->max_hp);
            EXPECT_EQ(b->contact_damage, 1 + (dp.dungeon - 1) / 5);
            EXPECT_EQ(b->gold_min, dp.gold_min);
            EXPECT_EQ(b->gold_max, dp.gold_max);
            EXPECT_EQ(b->xp_reward, 40);
            EXPECT_EQ(b->display_name, row.name);
            EXPECT_EQ(b->kind, "boss");
            EXPECT_EQ(b->monster_id, row.id);
            EXPECT_EQ(b->tier, "boss");
            EXPECT_TRUE(b->carries_key);
            EXPECT_TRUE(b->crowned);
            EXPECT_TRUE(b->is_in_group("boss"));
            EXPECT_NEAR(b->body_size.x, base->size.x * row.scale, 1e-9);
            EXPECT_NEAR(b->body_size.y, base->size.y * row.scale, 1e-9);
            EXPECT_NEAR(b->walk_speed, *base->speed * 1.4, 1e-9);
            // The minima start above and the maxima below any expected roll, so the first draw
            // replaces them. Both ends are compared exactly, so the 3000 draws must be enough to
            // meet the rarest lowest and highest values.
            int lo = 1000, hi = 0, slo = 1000, shi = 0;
            for (int i = 0; i < 3000; ++i) {
                int r = b->roll_damage(), s = b->shot_damage();
                lo = std::min(lo, r), hi = std::max(hi, r), slo = std::min(slo, s), shi = std::max(shi, s);
            }
            EXPECT_EQ(lo, dp.hit_lo);
            EXPECT_EQ(hi, dp.hit_hi);
            EXPECT_EQ(slo, dp.shot_lo);
            EXPECT_EQ(shi, dp.shot_hi);
        }
    }
}

TEST_F(BossSetUp, TheFirstBossesHitPointsAreThoseOfTheStageTable) {
    // A few anchors: the first werebear, the second, and the black knight at dungeon 10.
    const std::vector<std::tuple<std::string, int, int>> cases = {
        {"werebear", 5, 105}, {"werebear", 10, 212}, {"necromancer", 15, 531}, {"black_knight_c", 10, 335}};
    // Fixed results catch a change in the table that the formula test would follow. A base of 60
    // fits both werebear rows: 60 × 1.15^4 = 104.9 gives 105, and 60 × 1.15^9 = 211.07 gives 212.
    for (const auto& [id, dungeon, hp] : cases) {
        build(dungeon);
        EXPECT_EQ(spawn(id, 300)->max_hp, hp) << id << " " << dungeon;
    }
}

// Not enraged, every entry of the list is drawn alike (a repeated entry twice as often);
// enraged, the signature comes half of the time on top of its share of the list.
TEST_F(BossSetUp, TheSignatureComesHalfOfTheTimeOnceEnraged) {
    build();
    for (const Bosses::Row& row : Bosses::rows()) {
        SCOPED_TRACE(row.id);
        Boss* b = spawn(row.id, 300);
        for (bool enraged : {false, true}) {
            // Set by hand, so the draw is tested without wounding the boss.
            b->enraged = enraged;
            std::map<std::string, int> seen;
            const int n = 6000;
            for (int i = 0; i < n; ++i) ++seen[b->next_attack()];
            for (const std::string& a : row.attacks) {
                double share = std::count(row.attacks.begin(), row.attacks.end(), a) / double(row.attacks.size());
                // With four different entries each share is 0.25: enraged, the signature comes 0.5
                // × 0.25 + 0.5 = 0.625 of the time and each other attack 0.125. Over 6000 draws
                // the spread is below 0.007, well inside the 0.03 allowed.
                double want = enraged ? 0.5 * share + (a == row.signature ? 0.5 : 0.0) : share;
                EXPECT_NEAR(seen[a] / double(n), want, 0.03) << a << (enraged ? " enraged" : "");
            }
            int listed = 0;
            for (const auto& [a, count] : seen)
                if (std::find(row.attacks.begin(), row.attacks.end(), a) != row.attacks.end()) listed += count;
            EXPECT_EQ(listed, n) << "an attack outside the list";
        }
        // All bosses share one level here, so each leaves before the next arrives; the step lets
        // the queued deletion happen.
        b->queue_free();
        step();
    }
}

TEST(BossTable, EveryBossIsAMonsterAndDrawsOnlyAttacksItKnows) {
    for (const Bosses::Row& row : Bosses::rows()) {
        EXPECT_TRUE(MonsterDB::has(row.id)) << row.id;
        EXPECT_TRUE(Boss::knows_attack(row.signature)) << row.id << " " << row.signature;
        // The signature has to be in the list too, or the shares expected from an enraged boss
        // would not hold.
        EXPECT_NE(std::find(row.attacks.begin(), row.attacks.end(), row.signature), row.attacks.end()) << row.id;
        for (const std::string& a : row.attacks) EXPECT_TRUE(Boss::knows_attack(a)) << row.id << " " << a;
        for (const std::string& m : row.minions) EXPECT_TRUE(MonsterDB::has(m)) << row.id << " " << m;
    }
}

TEST_F(BossSetUp, EnragesOnceWhenItsHitPointsFirstReachHalf) {
    build();
    hero_to(60);
    Boss* b = spawn("werebear", 300);
    double speed = b->walk_speed;
    // Integer division: 105 hit points give 52. The first blow then leaves 53, one above the
    // threshold, and the second lands on it exactly.
    int half = b->max_hp / 2;
    b->take_hit(b->hp - half - 1, 1, 0.0, "", false);
    EXPECT_FALSE(b->enraged);
    b->take_hit(1, 1, 0.0, "", false);
    EXPECT_EQ(b->hp, half);
    EXPECT_TRUE(b->enraged);
    EXPECT_NEAR(b->walk_speed, speed * Boss::RAGE_SPEED, 1e-9);
    EXPECT_EQ(b->tint, Color(1.0, 0.7, 0.7));
    // A further blow below half must not multiply the walking speed again.
    b->take_hit(3, 1, 0.0, "", false);
    EXPECT_NEAR(b->walk_speed, speed * Boss::RAGE_SPEED, 1e-9) << "enraged twice";
}

}  // namespace
