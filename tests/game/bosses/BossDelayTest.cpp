#include "BossRig.hpp"
#include "game/actors/AcidPool.hpp"
#include "game/actors/FirePillar.hpp"

namespace {

using BossDelay = BossRig;

void kill(Boss* b) { b->take_hit(1000000, 1, 0.0, "", false); }

// Killed mid-attack, a boss takes with it the bolts it had not yet let go, its ring and its
// pillars; bolts already flying and pools already spat stay.
TEST_F(BossDelay, ABossKilledMidAttackDropsWhatItHadNotYetLetGo) {
    build();
    Boss* b = spawn("demoness_b", 330, -1);
    hero_to(150);
    hero->invuln_timer = 100.0;
    b->start_attack("rain");
    step(15);
    EXPECT_EQ(shots(), 3);  // released at once, after 0.1 s and after 0.2 s
    kill(b);
    step(60);
    EXPECT_EQ(shots(), 3) << "bolts released after the boss died, or flying ones dropped";

    build();
    b = spawn("demoness_b", 330, -1);
    hero_to(150);
    b->start_attack("acid");
    kill(b);
    step(40);
    std::vector<AcidPool*> pools = all<AcidPool>();
    EXPECT_EQ(pools.size(), 3u);
    for (AcidPool* p : pools) EXPECT_TRUE(p->is_active());

    build();
    b = spawn("necromancer", 330, -1);
    hero_to(150);
    b->start_attack("blink");
    step(10);
    kill(b);
    step(40);
    EXPECT_EQ(shots(), 0) << "a ring from a dead boss";

    build();
    b = spawn("flame_golem", 330, -1);
    hero_to(150);
    int hp = hero_hp();
    b->start_attack("eruption");
    step(10);
    kill(b);
    step(60);
    EXPECT_EQ(hero_hp(), hp) << "a pillar of a dead boss burnt the hero";
    EXPECT_TRUE(all<FirePillar>().empty());
}

// The world's pause stops the delays: the ring and the pillars come that much later.
TEST_F(BossDelay, PausingDuringABlinkOrAnEruptionDelaysItByThePause) {
    build();
    Boss* b = spawn("necromancer", 330, -1);
    hero_to(150);
    hero->invuln_timer = 100.0;
    b->start_attack("blink");
    step(10);
    tree().set_paused(true);
    step(90);
    EXPECT_EQ(shots(), 0);
    tree().set_paused(false);
    int rest = step_until([&] { return shots() > 0; }, 60);
    EXPECT_NEAR(rest, static_cast<int>(Boss::RING_DELAY * 60) - 10, 1);

    build();
    b = spawn("flame_golem", 330, -1);
    hero_to(150);
    int hp = hero_hp();
    b->start_attack("eruption");
    step(10);
    tree().set_paused(true);
    step(90);
    EXPECT_EQ(hero_hp(), hp);
    tree().set_paused(false);
    rest = step_until([&] { return hero_hp() < hp; }, 60);
    EXPECT_NEAR(rest, static_cast<int>(FirePillar::WARN * 60) - 10, 1);
}

}  // namespace
