/*
 * Checks the summon attack: who comes, where they stand, and when the boss shoots instead. Tests
 * call start_attack("summon") directly and read the outcome at once from the "minions" group, the
 * shot count and the boss's attack(). Two limits work together, a cooldown and a cap of three
 * living minions, so the tests let the cooldown run out whenever the cap alone is to decide.
 */
#include "BossRig.hpp"

namespace {

// The hall without a hero: the boss idles (its summon cooldown runs) and never attacks.
constexpr const char* EMPTY_HALL =
    "############################\n"
    "#..........................#\n"
    "#..........................#\n"
    "#..........................#\n"
    "#..........................#\n"
    "#..........................#\n"
    "#..........................#\n"
    "#..........................#\n"
    "#..........................#\n"
    "############################\n";

using BossSummon = BossRig;

// The group may still hold dead minions, so only living enemies count, as they do for the cap.
std::vector<Enemy*> minions(SceneTree& tree) {
    std::vector<Enemy*> out;
    for (Node* n : tree.get_nodes_in_group("minions"))
        if (auto* e = dynamic_cast<Enemy*>(n); e && e->alive()) out.push_back(e);
    return out;
}

TEST_F(BossSummon, EveryBossCallsItsOwnMinionsTwoAtATimeBesideIt) {
    for (const Bosses::Row& row : Bosses::rows()) {
        SCOPED_TRACE(row.id);
        // A new level for each boss, so minions of the one before do not count towards the cap.
        build(5, EMPTY_HALL);
        Boss* b = spawn(row.id, 200);
        b->start_attack("summon");
        std::vector<Enemy*> m = minions(tree());
        ASSERT_EQ(m.size(), 2u);
        for (size_t i = 0; i < m.size(); ++i) {
            // The modulo repeats a list with a single entry, so such a boss calls two of the same
            // kind.
            EXPECT_EQ(m[i]->monster_id, row.minions[i % row.minions.size()]);
            // One on each side: 200 - 30 = 170 for the first and 200 + 30 = 230 for the second.
            EXPECT_NEAR(m[i]->position.x, 200 + (2.0 * static_cast<double>(i) - 1) * 30.0, 1e-9);
            EXPECT_TRUE(m[i]->tier == "common" || m[i]->tier == "rare");
        }
        EXPECT_EQ(b->summon_cooldown(), Boss::SUMMON_CD);
        EXPECT_EQ(b->state(), Boss::State::IDLE);
    }
}

TEST_F(BossSummon, ThreeLivingMinionsOrTheCooldownTurnASummonIntoAFanOfBolts) {
    build(5, EMPTY_HALL);
    Boss* b = spawn("necromancer", 200);
    b->start_attack("summon");
    ASSERT_EQ(minions(tree()).size(), 2u);
    // Again at once: the cooldown refuses it and five bolts fly instead.
    b->start_attack("summon");
    EXPECT_EQ(b->attack(), "shoot");
    EXPECT_EQ(minions(tree()).size(), 2u);
    EXPECT_EQ(shots(), 5);
    // Once the cooldown has run out in idle, two living minions leave room for one more.
    step(static_cast<int>(Boss::SUMMON_CD * 60) + 2);
    EXPECT_EQ(b->summon_cooldown(), 0.0);
    b->start_attack("summon");
    EXPECT_EQ(b->attack(), "summon");
    EXPECT_EQ(minions(tree()).size(), 3u);
    // The cooldown runs out again, so the refusal that follows can only come from the three living
    // minions.
    step(static_cast<int>(Boss::SUMMON_CD * 60) + 2);
    // Earlier bolts may still be in flight, so the new fan is measured as a difference of five.
    int bolts = shots();
    b->start_attack("summon");
    EXPECT_EQ(b->attack(), "shoot") << "a fourth living minion";
    EXPECT_EQ(minions(tree()).size(), 3u);
    EXPECT_EQ(shots(), bolts + 5);
    // A summon refused for the cap leaves the cooldown alone; killed minions free their places.
    for (Enemy* m : minions(tree())) m->take_hit(100000, 1, 0.0, "", false);
    step();
    b->start_attack("summon");
    EXPECT_EQ(b->attack(), "summon");
    EXPECT_EQ(minions(tree()).size(), 2u);
}

TEST_F(BossSummon, MinionsBesideAWallStandInTheHallNotInTheRock) {
    build(5, EMPTY_HALL);
    // At x = 30 the usual offset would put the left minion at 0, inside the wall that ends at 16.
    Boss* b = spawn("black_knight_c", 30);
    b->start_attack("summon");
    for (Enemy* m : minions(tree())) {
        step();
        EXPECT_GE(m->position.x - m->body_size.x / 2, WALL - 1e-6) << m->monster_id;
    }
}

TEST_F(BossSummon, TheSewerBossesSlimesWalkThroughItsAcid) {
    build();
    Boss* b = spawn("demoness_b", 330);
    hero_to(150);
    // Set after hero_to, which resets the timer to zero.
    hero->invuln_timer = 100.0;
    b->start_attack("summon");
    for (Enemy* m : minions(tree())) {
        EXPECT_EQ(m->monster_id, "slime");
        EXPECT_EQ(m->liquid_mult("acid"), 0.0);
    }
    EXPECT_EQ(b->liquid_mult("acid"), 0.0);
}

}  // namespace
