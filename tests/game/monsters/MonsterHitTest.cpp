/*
 * Checks what one call to take_hit does to a monster: damage and critical blows, knockback,
 * element statuses, lightning, healing the hero, death, the corpse and the white flash. Tests set
 * the hero's level where an element matters, call build() for the room, then spawn monsters and
 * hit them. Effects that are immediate are read straight after the hit; those that take time are
 * read after step(n), where 60 steps make one second. The clock behind cooldowns and hit-stops is
 * the rig's now, which a test can also move by hand.
 */
#include <cmath>

#include "MonsterRig.hpp"
#include "game/data/HeroClasses.hpp"

namespace {

// can_crit is the permission given to take_hit, always is how the rig fixes the roll, and lost is
// the damage expected from blow.
struct CritCase {
    bool can_crit;
    bool always;
    int blow;
    int lost;
};

class CriticalHit : public MonsterRig, public ::testing::WithParamInterface<CritCase> {};

TEST_P(CriticalHit, DoublesTheBlowOnlyWhenAllowedAndRolled) {
    const CritCase& c = GetParam();
    build();
    crit_chance(c.always);
    Enemy* e = spawn("werebear", {80, 64});
    int crits = 0;
    // Connected before the hit, because the signal is raised during take_hit.
    game().critical_hit.connect([&] { ++crits; });
    e->take_hit(c.blow, 1, 0, "", c.can_crit);
    EXPECT_EQ(e->max_hp - e->hp, c.lost);
    // The signal is expected exactly when the damage doubled: 3 becoming 6 means one signal, 3
    // staying 3 means none.
    EXPECT_EQ(crits, c.lost == c.blow * 2 ? 1 : 0);
}

// A doubled blow needs both the permission and the roll; the other two cases each lack one of
// them.
INSTANTIATE_TEST_SUITE_P(Table, CriticalHit,
                         ::testing::Values(CritCase{true, true, 3, 6}, CritCase{false, true, 3, 3},
                                           CritCase{true, false, 3, 3}));

class Knockback : public MonsterRig, public ::testing::WithParamInterface<int> {};

// Runs once for each direction; multiplying distances by dir lets the same limits serve both.
TEST_P(Knockback, PushesAwayFromTheBlowAndSuspendsTheBehaviour) {
    int dir = GetParam();
    build();
    auto s = std::make_unique<Strider>();
    s->facing = -dir;  // walks toward the attacker
    Strider* m = place(std::move(s), {160, 64});
    // Lets the monster walk for a while, so that the count of behaviour calls is already running
    // before the hit.
    step(5);
    int before = m->behaved;
    double x0 = m->position.x;
    m->take_hit(1, dir, 120, "", false);
    // Read before any step, so these are the exact launch speeds. Negative y is upwards, so a
    // walker also gets a small hop.
    EXPECT_DOUBLE_EQ(m->velocity.x, dir * 120.0);
    EXPECT_DOUBLE_EQ(m->velocity.y, -70.0);
    // Ten steps are about 0.167 s, still inside the knockback; two more make 0.2 s, by which time
    // the behaviour must run again.
    step(10);  // 0.18 s of knockback
    EXPECT_EQ(m->behaved, before);
    // At 120 px/s ten steps could cover 20 px, so 10 leaves room for slowing down.
    EXPECT_GT((m->position.x - x0) * dir, 10.0);
    step(2);
    EXPECT_GT(m->behaved, before);
}

INSTANTIATE_TEST_SUITE_P(BothWays, Knockback, ::testing::Values(1, -1));

TEST_F(MonsterRig, FlyersAreKnockedStraightSideways) {
    build();
    Enemy* bee = spawn("bee", {80, 40});
    bee->take_hit(1, -1, 90, "", false);
    EXPECT_DOUBLE_EQ(bee->velocity.x, -90.0);
    // A flyer gets no hop, unlike the -70 of a walker.
    EXPECT_DOUBLE_EQ(bee->velocity.y, 0.0);
}

// The three times are the seconds each status should have right after the hit; zero means that the
// element does not set it.
struct StatusCase {
    const char* element;
    int hero_level;
    double burn, poison, slow;
    int ticks;  // damage taken over the status, beyond the blow
};

class ElementStatus : public MonsterRig, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ElementStatus, SetsItsTimerAndTicksOncePerSecond) {
    const StatusCase& c = GetParam();
    // The level is set before the hit because it decides whether an element has any effect: fire
    // burns at level 3 and does nothing at level 2.
    game().set_level(c.hero_level);
    build();
    Enemy* e = spawn("werebear", {80, 64});
    e->take_hit(1, 1, 0, c.element, false);
    EXPECT_DOUBLE_EQ(e->burn_time(), c.burn);
    EXPECT_DOUBLE_EQ(e->poison_time(), c.poison);
    EXPECT_DOUBLE_EQ(e->slow_time(), c.slow);
    // Taken after the hit, so that its 1 point of damage is not counted among the ticks.
    int after_blow = e->hp;
    step(59);
    EXPECT_EQ(e->hp, after_blow) << "no tick before a whole second";
    step(1);
    EXPECT_EQ(e->hp, after_blow - (c.ticks > 0 ? 1 : 0)) << "first tick at one second";
    // Seven seconds in total, longer than the 4 s of poison, so all the ticks have fallen: 3 for
    // fire and 4 for poison.
    step(60 * 6);
    EXPECT_EQ(after_blow - e->hp, c.ticks);
    // Exactly zero: a finished timer must not be left slightly below it.
    EXPECT_EQ(e->burn_time(), 0.0);
    EXPECT_EQ(e->poison_time(), 0.0);
    EXPECT_EQ(e->slow_time(), 0.0);
}

// Ice slows without hurting, so it has a time but no ticks; "holy" and no element at all set
// nothing.
INSTANTIATE_TEST_SUITE_P(Table, ElementStatus,
                         ::testing::Values(StatusCase{"fire", 3, 3.0, 0, 0, 3}, StatusCase{"poison", 3, 0, 4.0, 0, 4},
                                           StatusCase{"ice", 3, 0, 0, 2.0, 0}, StatusCase{"fire", 2, 0, 0, 0, 0},
                                           StatusCase{"holy", 3, 0, 0, 0, 0}, StatusCase{"", 3, 0, 0, 0, 0}));

// A pace of 30 px/s becomes 15, so half a second covers 7.5 px, and 15 px once the slow is over.
TEST_F(MonsterRig, SlowHalvesTheWalkAfterTheBehaviour) {
    game().set_level(HeroClasses::EFFECT_LEVEL);
    build();
    auto s = std::make_unique<Strider>();
    s->pace = 30;
    s->facing = 1;
    Strider* m = place(std::move(s), {60, 64});
    step(20);
    m->take_hit(1, 1, 0, "ice", false);
    step(30);  // knockback over, well inside the 2 s
    double x0 = m->position.x;
    step(30);
    EXPECT_NEAR(m->position.x - x0, 7.5, 0.3);
    // Still 15 after many steps, so the halving is applied to a fresh walking speed and does not
    // build up from step to step.
    EXPECT_NEAR(m->velocity.x, 15.0, 1e-9);
    // Brings the time since the hit to 2.5 s, past the 2 s of ice.
    step(90);  // the slow has ended
    x0 = m->position.x;
    step(30);
    EXPECT_NEAR(m->position.x - x0, 15.0, 0.3);
}

TEST_F(MonsterRig, KillingBlowSetsNoStatusAndDoesNotChain) {
    game().set_level(HeroClasses::EFFECT_LEVEL);
    build();
    for (const char* element : {"fire", "poison", "ice"}) {
        Enemy* e = spawn("bee", {80, 40});
        // The damage equals the hit points left, so the monster dies from this very hit and no
        // timer may start.
        e->take_hit(e->hp, 1, 0, element, false);
        EXPECT_EQ(e->burn_time() + e->poison_time() + e->slow_time(), 0.0) << element;
    }
    Enemy* a = spawn("bee", {200, 40});
    // About 26 px from the bee, near enough to be struck if a killing blow did chain.
    Enemy* b = spawn("werebear", {210, 64});
    a->take_hit(a->hp, 1, 0, "lightning", false);
    EXPECT_EQ(b->hp, b->max_hp);
}

TEST_F(MonsterRig, LightningStrikesOnlyTheFirstLivingNeighbourInRegistryOrder) {
    game().set_level(HeroClasses::EFFECT_LEVEL);
    build();
    // The order of these spawns is the order of the registry and decides who is struck, so it must
    // not be changed.
    Enemy* a = spawn("werebear", {100, 64});
    Enemy* dead = spawn("werebear", {110, 64});
    Enemy* b = spawn("werebear", {140, 64});  // 40 px away, earlier in the registry
    Enemy* c = spawn("werebear", {120, 64});  // nearer, but later
    Enemy* far = spawn("werebear", {52, 64}); // 48 px: out of reach
    // Set directly, without a hit, so the monster stays in the registry and the search has to skip
    // it for having no hit points.
    dead->hp = 0;
    // The blow goes to the left, yet b is pushed to the right: the chained push depends on where b
    // stands, not on the direction of the blow.
    a->take_hit(5, -1, 0, "lightning", false);
    EXPECT_EQ(a->max_hp - a->hp, 5);
    EXPECT_EQ(b->max_hp - b->hp, 2);  // half, rounded down
    EXPECT_DOUBLE_EQ(b->velocity.x, 40.0);  // pushed away from the struck monster
    EXPECT_EQ(c->hp, c->max_hp);
    EXPECT_EQ(far->hp, far->max_hp);
    EXPECT_EQ(b->burn_time() + b->poison_time(), 0.0);

    // the chained blow is plain: it does not chain on from b to c
    b->take_hit(1, 1, 0, "lightning", false);
    EXPECT_EQ(c->max_hp - c->hp, 0) << "b's neighbour in registry order is a";
    // 5 from the first blow and 1 from the chain: half of 1 would round down to 0, so a chained
    // blow does at least 1.
    EXPECT_EQ(a->max_hp - a->hp, 6);
}

// The two stand 100 px apart, so the hit finds no neighbour and must leave the other untouched.
TEST_F(MonsterRig, LightningWithNobodyNearStrikesNobody) {
    game().set_level(HeroClasses::EFFECT_LEVEL);
    build();
    Enemy* a = spawn("werebear", {100, 64});
    Enemy* b = spawn("werebear", {200, 64});
    a->take_hit(1, 1, 0, "lightning", false);
    EXPECT_EQ(b->hp, b->max_hp);
}

// Starts the hero at 1 hit point, so that a heal is visible and not cut off by the maximum, with
// four sturdy monsters to hit.
class Vampiric : public MonsterRig {
protected:
    void SetUp() override {
        MonsterRig::SetUp();
        game().set_level(HeroClasses::EFFECT_LEVEL);
        build();
        game().hp = 1;
        // A share of the hero's maximum, rounded to the nearest whole and never less than 1.
        heal = std::max(1, static_cast<int>(std::lround(game().max_hp() * Enemy::VAMPIRE_PCT)));
        for (int i = 0; i < 4; ++i) m[i] = spawn("werebear", {40.0 + 60 * i, 64});
    }
    int heal = 1;
    // The monsters belong to the scene; these pointers are just for reaching them.
    Enemy* m[4] = {};
};

TEST_F(Vampiric, ThreeHitsOnThreeMonstersHealOnce) {
    m[0]->take_hit(1, 1, 0, "vampiric", false);
    m[1]->take_hit(1, 1, 0, "vampiric", false);
    EXPECT_EQ(game().hp, 1);
    // The count is kept with the hero's run, not by each monster, so hits on different targets add
    // up.
    EXPECT_EQ(game().vampire_hits, 2);
    m[2]->take_hit(1, 1, 0, "vampiric", false);
    EXPECT_EQ(game().hp, 1 + heal);
    EXPECT_EQ(game().vampire_hits, 0);
    // The cooldown starts at the moment of the heal; now stands still here because hits alone do
    // not step time.
    EXPECT_EQ(game().vampire_ready_ms, now + Enemy::VAMPIRE_CD_MS);
    // three more within the cooldown: the counter comes round but nothing heals
    for (int i = 0; i < 3; ++i) m[i]->take_hit(1, 1, 0, "vampiric", false);
    EXPECT_EQ(game().hp, 1 + heal);
}

TEST_F(Vampiric, CriticalHitHealsInsideTheCooldownAndAPlainKillDoesNot) {
    // Uses up the first heal, so that the rest of the test takes place inside the cooldown.
    for (int i = 0; i < 3; ++i) m[i]->take_hit(1, 1, 0, "vampiric", false);
    int after = game().hp;
    m[3]->take_hit(m[3]->hp, 1, 0, "vampiric", false);  // a kill inside the cooldown
    EXPECT_EQ(game().hp, after);
    crit_chance(true);
    // A critical hit neither waits for the third hit nor for the cooldown.
    m[0]->take_hit(1, 1, 0, "vampiric", true);
    EXPECT_EQ(game().hp, after + heal);
}

TEST_F(Vampiric, FullHealthLeavesTheCooldownAlone) {
    game().hp = game().max_hp();
    for (int i = 0; i < 3; ++i) m[i]->take_hit(1, 1, 0, "vampiric", false);
    // With nothing to heal the cooldown must not start, or the hero would be denied the next heal,
    // which the second round checks.
    EXPECT_EQ(game().vampire_ready_ms, 0);
    game().hp = 1;
    for (int i = 0; i < 3; ++i) m[i]->take_hit(1, 1, 0, "vampiric", false);
    EXPECT_EQ(game().hp, 1 + heal);
}

TEST_F(Vampiric, BelowTheEffectLevelNothingHeals) {
    // Lowered after the monsters are spawned, which works because the level is read when the hit
    // lands. Below it the hits are not even counted.
    game().set_level(HeroClasses::EFFECT_LEVEL - 1);
    for (int i = 0; i < 3; ++i) m[i]->take_hit(1, 1, 0, "vampiric", false);
    EXPECT_EQ(game().vampire_hits, 0);
    EXPECT_EQ(game().hp, 1);
}

TEST_F(MonsterRig, KilledIsRaisedOnceWhenTwoHitsLandInOneStep) {
    game().set_level(HeroClasses::EFFECT_LEVEL);
    build();
    Enemy* e = spawn("orc", {80, 64});
    int kills = 0;
    Enemy* reported = nullptr;
    e->killed.connect([&](Enemy* who) {
        ++kills;
        reported = who;
    });
    // Starts a burn that is still pending at death, so that the later steps would show a tick on
    // the dead.
    e->take_hit(2, 1, 0, "fire", false);
    EXPECT_EQ(e->burn_time(), 3.0);
    e->take_hit(e->hp, 1, 0, "", false);  // exactly the hit points left
    // A hit on a monster that is already dead must not raise the signal again.
    e->take_hit(4, 1, 0, "", false);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(reported, e);
    EXPECT_LE(e->hp, 0);
    // Switched off at once, while the monster itself stays until the end of the frame; e must not
    // be used after the step below.
    EXPECT_FALSE(e->hurtbox().enabled());
    step(120);  // gone at the end of the frame; no burn tick on the dead
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(tree().get_nodes_in_group("enemies").empty());
}

TEST_F(MonsterRig, BurnTickThatKillsRaisesKilledOnce) {
    game().set_level(HeroClasses::EFFECT_LEVEL);
    build();
    Enemy* e = spawn("bee", {80, 40});
    int kills = 0;
    e->killed.connect([&](Enemy*) { ++kills; });
    e->take_hit(1, 1, 0, "fire", false);
    // The fire blow must leave exactly 1 hit point, so that the first tick, at 60 steps, is the
    // one that kills.
    ASSERT_EQ(e->hp, 1);
    step(60);
    EXPECT_EQ(kills, 1);
    // Time for the two remaining ticks of the burn, had the monster stayed.
    step(200);
    EXPECT_EQ(kills, 1);
}

}  // namespace

namespace {

class Corpse : public MonsterRig, public ::testing::WithParamInterface<bool> {};

TEST_P(Corpse, OnlyAMonsterWithASpriteSetLeavesOneThatFades) {
    bool has_set = GetParam();
    if (has_set) {
        Json anims = {{"idle", {{"file", "x/idle.png"}, {"fps", 6}, {"frames", 4}, {"loop", true}}},
                      {"death", {{"file", "x/death.png"}, {"fps", 10}, {"frames", 6}, {"loop", false}}}};
        // Loaded before the orc is spawned, so that it gets a sprite; without it the orc has none
        // and leaves no corpse.
        SpriteSets::load_description({{"orc", {{"feet", {50, 80}}, {"anims", anims}}}});
    }
    build();
    Enemy* e = spawn("orc", {80, 64});
    EXPECT_EQ(e->sprite() != nullptr, has_set);
    e->take_hit(e->hp, 1, 0, "", false);
    step(1);
    auto corpses = [&] {
        int n = 0;
        // The comparison adds 1 for each direct child with that name.
        for (const auto& c : root->children()) n += c->name() == "Corpse";
        return n;
    };
    EXPECT_EQ(corpses(), has_set ? 1 : 0);
    step(60);  // 0.7 s shown, then fading
    EXPECT_EQ(corpses(), has_set ? 1 : 0);
    // 73 steps in all, about 1.2 s: the corpse was still there at 61 and must now be gone.
    step(12);
    EXPECT_EQ(corpses(), 0);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutArt, Corpse, ::testing::Bool());

struct HitStopCase {
    bool crit;
    double knockback;
    bool kill;
    int64_t flash_ms;  // 0: no hit-stop, so no white flash
};

class HitStopChoice : public MonsterRig, public ::testing::WithParamInterface<HitStopCase> {};

TEST_P(HitStopChoice, FlashesWhiteForTheStopItAskedFor) {
    const HitStopCase& c = GetParam();
    build();
    HitStop& stop = context().hit_stop();
    stop.enabled = true;
    stop.clock = &MonsterRig::clock;
    // Does nothing, so that a stop cannot change the pace of the test; the flash is judged by the
    // clock alone.
    stop.set_time_scale = [](double) {};
    crit_chance(c.crit);
    Enemy* e = spawn("werebear", {80, 64});
    // 100 is far more than a werebear has, so it kills with or without a critical roll.
    e->take_hit(c.kill ? 100 : 1, 1, c.knockback, "", true);
    EXPECT_EQ(e->flash_until_ms(), c.flash_ms ? now + c.flash_ms : 0);
}

// A kill asks for 100 ms, a critical hit for 90 and a knockback of 150 or more for 70, while 149
// gives none. The last case meets all three conditions and gets the kill's 100.
INSTANTIATE_TEST_SUITE_P(Table, HitStopChoice,
                         ::testing::Values(HitStopCase{false, 100, true, 100}, HitStopCase{true, 100, false, 90},
                                           HitStopCase{false, 150, false, 70}, HitStopCase{false, 149, false, 0},
                                           HitStopCase{true, 150, true, 100}));

TEST_F(MonsterRig, ARefusedHitStopLeavesNoFlash) {
    build();
    HitStop& stop = context().hit_stop();
    stop.enabled = true;
    stop.clock = &MonsterRig::clock;
    stop.set_time_scale = [](double) {};
    Enemy* a = spawn("werebear", {80, 64});
    Enemy* b = spawn("werebear", {160, 64});
    // The knockback of 200 earns a 70 ms stop, and b's identical hit would earn one too if it came
    // outside the gap.
    a->take_hit(1, 1, 200, "", false);
    EXPECT_EQ(a->flash_until_ms(), now + 70);
    now += 100;  // past the first stop, inside the gap that follows it
    b->take_hit(1, 1, 200, "", false);
    EXPECT_EQ(b->flash_until_ms(), 0);
    EXPECT_EQ(b->max_hp - b->hp, 1);  // the rest of the hit happens
}

}  // namespace
