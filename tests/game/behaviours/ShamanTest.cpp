/*
 * Runs a shaman and its totems in small halls drawn as text, advancing the game one fixed step at
 * a time. The first test follows the link between the two from summon to kill to the next summon;
 * the others place totems by hand to look at their lifetime and their healing pulse. Letters in a
 * map mark spots that at() turns into positions, and the tree owns the nodes, so the tests hold
 * borrowed pointers.
 */
#include <cmath>

#include "BehaviourRig.hpp"
#include "game/actors/GoblinShaman.hpp"
#include "game/actors/GoblinTotem.hpp"
#include "game/actors/Walker.hpp"

namespace {

using ShamanBehaviour = BehaviourRig;

TEST_F(ShamanBehaviour, RaisesATotemBehindItAndAnotherOnlyAfterItsCooldown) {
    build("##########################\n"
          "#........................#\n"
          "#........................#\n"
          "#..P......m..............#\n"
          "##########################\n");
    hero->invuln_timer = 1000.0;  // its bolts pass; the hero only watches
    auto* m = spawn<GoblinShaman>("goblin_shaman", at('m'));
    int first = step_until([&] { return m->totem() != nullptr; }, 200);
    ASSERT_GE(first, 1);
    GoblinTotem* t = m->totem();
    EXPECT_EQ(t->kind, "goblin_totem");
    EXPECT_EQ(t->display_name, "Totem goblin");
    EXPECT_TRUE(t->monster_id.empty());
    // Behind the shaman, away from the hero it faces.
    EXPECT_NEAR(t->position.x, m->position.x + 14.0, 1.0);
    int kills = 0;
    t->killed.connect(t->alive_token(), [&](Enemy*) { ++kills; });
    t->take_hit(100, 1, 200.0);
    EXPECT_EQ(kills, 1);
    step();
    EXPECT_EQ(m->totem(), nullptr);
    int again = step_until([&] { return m->totem() != nullptr; }, 700);
    ASSERT_GE(again, 1);
    // No step runs between the summon and the kill, so the full wait is the single step above plus
    // again, with 2 steps of slack.
    EXPECT_GE(again + 1, static_cast<int>(GoblinShaman::SUMMON_CD * 60) - 2);
}

TEST_F(ShamanBehaviour, TotemStandsStillAndCrumblesWithoutAKill) {
    build("##########################\n"
          "#........................#\n"
          "#........................#\n"
          "#.............t..........#\n"
          "##########################\n");
    auto made = std::make_unique<GoblinTotem>();
    made->position = at('t');
    GoblinTotem* t = root->add_child(std::move(made));
    int kills = 0;
    t->killed.connect(t->alive_token(), [&](Enemy*) { ++kills; });
    step();
    EXPECT_EQ(t->max_hp, 4);
    double x = t->position.x;
    t->take_hit(1, 1, 300.0);
    EXPECT_EQ(t->velocity.x, 0.0);
    step(30);
    EXPECT_EQ(t->position.x, x);
    // The NodeRef reads null once its node is gone, whereas the raw pointer t would dangle after
    // the totem crumbles.
    NodeRef<GoblinTotem> ref(t);
    step(static_cast<int>(GoblinTotem::LIFE * 60) + 5);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(kills, 0);
}

TEST_F(ShamanBehaviour, PulseHealsOnlyWoundedMonstersNearbyAndNeverATotem) {
    build("##################################\n"
          "#................................#\n"
          "#................................#\n"
          "#........ab..t.c.d...........e...#\n"
          "##################################\n");
    auto made = std::make_unique<GoblinTotem>();
    made->position = at('t');
    GoblinTotem* t = root->add_child(std::move(made));
    auto* big = spawn<Walker>("werebear", at('a'));   // 20 hp: heals 4
    auto* small = spawn<Walker>("rat", at('b'));      // 4 hp: heals at least 1
    auto* full = spawn<Walker>("orc", at('c'));
    auto other = std::make_unique<GoblinTotem>();
    other->position = at('d');
    GoblinTotem* t2 = root->add_child(std::move(other));
    auto* far = spawn<Walker>("orc", at('e'));
    step();
    // The hp are set after the first step and pulse() is called with no step between, so only the
    // pulse can change them.
    big->hp = 10;
    small->hp = 3;
    t2->hp = 1;
    far->hp = 1;
    // The count covers healed monsters alone. The second totem stands 4 cells away, as near as the
    // werebear, so distance is not what leaves it at 1 hp; the orc at e is 16 cells, 256 px, off.
    EXPECT_EQ(t->pulse(), 2);
    EXPECT_EQ(big->hp, 14);
    EXPECT_EQ(small->hp, 4);
    EXPECT_EQ(full->hp, full->max_hp);
    EXPECT_EQ(t2->hp, 1);
    EXPECT_EQ(far->hp, 1);
}

}  // namespace
