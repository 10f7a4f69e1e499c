/*
 * Checks a ceiling spider through its stages: bobbing on its thread, dropping, and hunting on the
 * floor. Each test starts with the same spider hung by the fixture, and a hero passing below or a
 * hit sets it loose. The hanging flag, dropping() and contact_hurts together tell which stage it
 * is in.
 */
#include <cmath>

#include "BehaviourRig.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/actors/Spider.hpp"

namespace {


const char* SPIDER_HALL =
    "##########################\n"
    "#........................#\n"
    "#........................#\n"
    "#........................#\n"
    "#........................#\n"
    "#P.......................#\n"
    "##########################\n";


class SpiderHall : public BehaviourRig {
protected:
    Spider* spider = nullptr;
    void SetUp() override {
        BehaviourRig::SetUp();
        build(SPIDER_HALL);
        std::unique_ptr<Enemy> e = MonsterFactory::create("spider");
        // The typed pointer is taken before e is moved into the tree, which then owns the spider.
        // A failed cast stops the setup before the pointer is used.
        spider = dynamic_cast<Spider*>(e.get());
        ASSERT_NE(spider, nullptr);
        spider->hanging = true;
        spider->anchor_y = 16.0;  // the ceiling's underside
        // The spider hangs 22 px under the ceiling, at y = 38. That is the top of its bob, which
        // reaches down to 38 + 2 * BOB.
        e->position = {232, 16 + 22};
        root->add_child(std::move(e));
    }
};

TEST_F(SpiderHall, HangsBobbingOnItsThreadWhileTheHeroIsFar) {
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 120; ++i) {
        step();
        lo = std::min(lo, spider->position.y);
        hi = std::max(hi, spider->position.y);
    }
    EXPECT_TRUE(spider->hanging);
    EXPECT_GE(lo, 38.0 - 1e-6);
    EXPECT_LE(hi, 38.0 + 2 * Spider::BOB + 1e-6);
    EXPECT_GT(hi - lo, 2.0);  // it bobs
}

TEST_F(SpiderHall, DropsOnAHeroRunningBeneathAndThenHuntsAsAWalker) {
    input().press("move_right");
    int dropped = step_until([&] { return !spider->hanging; }, 240);
    input().release("move_right");
    ASSERT_GE(dropped, 1);
    // It let go with the hero close under it, not long before.
    EXPECT_LT(std::fabs(hero->position.x - spider->position.x), Spider::DROP_X + 3.0);
    EXPECT_TRUE(spider->dropping());
    EXPECT_TRUE(spider->contact_hurts);
    ASSERT_GE(step_until([&] { return !spider->dropping(); }, 120), 1);
    EXPECT_TRUE(spider->on_floor());
    // The floor is row 6, so its top lies at 6 * 16 = 96.
    EXPECT_NEAR(spider->position.y, 96.0, 0.5);
    EXPECT_FALSE(spider->contact_hurts);
    EXPECT_GT(spider->aggro, 6.9);
}

TEST_F(SpiderHall, AHitDropsItAtOnceEvenWithTheHeroFarAway) {
    step(5);
    spider->take_hit(1, 1, 0.0);
    // No step has run since the hit, so take_hit itself must let go of the thread.
    EXPECT_FALSE(spider->hanging);
    EXPECT_TRUE(spider->dropping());
    EXPECT_EQ(spider->hp, spider->max_hp - 1);
}

}  // namespace
