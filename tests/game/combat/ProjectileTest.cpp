/*
 * Flies shots through rooms drawn as text and checks whom they strike, how far they get and what
 * they report. Some tests fire through the hero's light attack, others build a projectile by hand
 * and set its speed, range, pierce or blast before the first step. A listener counts the resolved
 * signal while the room is stepped until the NodeRef to the shot turns false, and the blows stored
 * by the dummies are read after that. The raw projectile pointer serves for setup, since the shot
 * can be gone after any step.
 */
#include "CombatRig.hpp"

#include "game/actors/Enemy.hpp"
#include "game/actors/MonsterFactory.hpp"
#include "game/core/AnimFx.hpp"
#include "game/data/MonsterDB.hpp"

namespace {

// A long room; the hero's feet at y 64, column 3.
const char* HALL =
    "..................................\n"
    "..................................\n"
    "..................................\n"
    "...P..............................\n"
    "##################################\n";

class Shots : public CombatRig {
protected:
    // Listens to a shot's report, counting how often it came.
    struct Report {
        // A count rather than a flag, so a second report shows up as 2; hit keeps the value of the
        // latest report.
        int count = 0;
        bool hit = false;
    };
    // The lambda keeps a reference to r, so the Report must outlive the shot's signal. Connect
    // before the first step, or an early report goes uncounted.
    void listen(Projectile* p, Report& r) {
        p->resolved.connect([&r](bool hit) {
            ++r.count;
            r.hit = hit;
        });
    }
    // Steps until the shot is gone (at most n).
    void fly(const NodeRef<Projectile>& p, int n = 240) {
        // The NodeRef turns false once the shot is removed, which ends the loop early. The cap of
        // 240 steps is 4 s at 60 steps a second, so a shot that never ends fails a check instead
        // of hanging the run.
        for (int i = 0; i < n && p; ++i) step();
    }
};

struct FireballCase {
    double tiles;  // the monster's feet this many tiles ahead
    bool reached;
};

class FireballReach : public Shots, public ::testing::WithParamInterface<FireballCase> {};

// The loop stops at the first blow or after 90 steps (1.5 s), so the combo is read right after the
// hit. The table's 4, 6 and 11 tiles put the monster 64, 96 and 176 px ahead; the last must stay
// untouched and leave the combo at 0.
TEST_P(FireballReach, TheWizardsLightFireballFliesItsRangeAndNoFurther) {
    stand(HALL, "wizard");
    Dummy* d = dummy(hero->position + Vec2(GetParam().tiles * 16.0, 7), {12, 14});
    tap("attack_light");
    for (int i = 0; i < 90 && d->blows.empty(); ++i) step();
    EXPECT_EQ(!d->blows.empty(), GetParam().reached);
    if (GetParam().reached) {
        EXPECT_EQ(d->blows.size(), 1u);
        EXPECT_EQ(d->blows[0].element, "fire") << "a staff without an element throws fire";
        EXPECT_EQ(hero->combo, 1) << "a fireball that lands counts as a landed light attack";
    } else {
        EXPECT_EQ(hero->combo, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FireballReach,
                         ::testing::Values(FireballCase{4, true}, FireballCase{6, true}, FireballCase{11, false}));

TEST_F(Shots, AFireballDriftsUpToAFlyerSlightlyAboveItsLine) {
    stand(HALL, "wizard");
    // A bat whose centre is 20 px above the shot's line: outside the 8 px sweep unless it drifts.
    Vec2 muzzle = hero->position + Vec2(6, -2);
    // Position is the feet: 15 px above the line, and half of the 10 px height lifts the centre to
    // the 20 px named above.
    Dummy* bat = dummy({muzzle.x + 70, muzzle.y - 20 + 5}, {10, 10}, false);
    NodeRef<Projectile> p(projectile(muzzle));
    p->speed = 170;
    p->max_range = 96;
    fly(p);
    EXPECT_EQ(bat->blows.size(), 1u);
}

TEST_F(Shots, AMissedFireballReportsFalseOnceAndEndsAtItsRange) {
    stand(HALL, "wizard");
    Projectile* raw = projectile(hero->position);
    raw->speed = 170;
    raw->max_range = 96;
    Report r;
    listen(raw, r);
    NodeRef<Projectile> p(raw);
    const double x0 = hero->position.x;
    double last_x = x0;
    for (int i = 0; i < 240 && p; ++i) {
        // Taken before each step because the position can't be read once the shot is gone. The
        // last value therefore lags the true end by up to one step.
        last_x = p->position.x;
        step();
    }
    EXPECT_EQ(r.count, 1);
    EXPECT_FALSE(r.hit);
    // One step at 170 px/s covers 170 / 60, about 2.83 px, so the last seen position may lie that
    // far from 96; the 1e-6 absorbs rounding.
    EXPECT_NEAR(last_x - x0, 96.0, 170.0 / 60.0 + 1e-6);
}

TEST_F(Shots, APiercingArrowStrikesEveryMonsterOnItsPathOnceAndReportsAtTheFirst) {
    stand(HALL, "knight");
    Vec2 muzzle = hero->position + Vec2(6, -2);
    std::vector<Dummy*> row;
    // The muzzle is 2 px above the hero's position and the feet 7 px below it, so 9 px under the
    // muzzle puts each monster on the floor.
    for (double dx : {30.0, 60.0, 90.0}) row.push_back(dummy({muzzle.x + dx, muzzle.y + 9}));
    Projectile* raw = projectile(muzzle);
    raw->speed = 320;
    raw->max_range = 176;
    raw->pierce = true;
    raw->damage = 7;
    Report r;
    listen(raw, r);
    NodeRef<Projectile> p(raw);
    // Stops while the arrow still has monsters ahead of it, which shows that the report comes with
    // the first strike and not when the flight ends. The count is checked again after the flight
    // to rule out a second report at its end.
    for (int i = 0; i < 240 && row[0]->blows.empty(); ++i) step();
    EXPECT_EQ(r.count, 1) << "reported at the first strike";
    EXPECT_TRUE(r.hit);
    fly(p);
    for (Dummy* d : row) {
        ASSERT_EQ(d->blows.size(), 1u);
        EXPECT_EQ(d->blows[0].damage, 7);
        EXPECT_DOUBLE_EQ(d->blows[0].knockback, 60.0);
    }
    EXPECT_EQ(r.count, 1);
    EXPECT_TRUE(r.hit);
}

// Both monsters stand on the same line, 20 px apart, so an arrow that went on after its first
// strike would reach the second almost at once.
TEST_F(Shots, ANonPiercingArrowStopsAtTheFirstMonster) {
    stand(HALL, "knight");
    Vec2 muzzle = hero->position + Vec2(6, -2);
    Dummy* near_one = dummy({muzzle.x + 30, muzzle.y + 9});
    Dummy* far_one = dummy({muzzle.x + 50, muzzle.y + 9});
    NodeRef<Projectile> p(projectile(muzzle));
    p->speed = 250;
    fly(p);
    EXPECT_EQ(near_one->blows.size(), 1u);
    EXPECT_TRUE(far_one->blows.empty());
}

struct PathCase {
    const char* name;
    char tile;  // what lies across the shot's path
    bool passes;
};

class ShotPath : public Shots, public ::testing::WithParamInterface<PathCase> {};

// The shot drops through row 3's top edge on its way to a monster standing on row 4's floor.
TEST_P(ShotPath, ShotsStopAtRockButPassOneWayPlatforms) {
    std::string hall =
        "..................................\n"
        "..................................\n"
        "P.................................\n"
        "......TTTTTT......................\n"
        "##################################\n";
    // T is a placeholder that each case swaps for its own tile, so both cases share one geometry
    // and differ in nothing but the material.
    for (char& ch : hall)
        if (ch == 'T') ch = GetParam().tile;
    stand(hall.c_str(), "knight");
    Dummy* target = dummy({150, 64}, {12, 24});
    // Dropping 0.2 px for each px forward, the shot goes from y 36 to row 3's top edge at y 48
    // after 60 px, at x 100. That is inside the tiles, which span x 96 to 192, and before the
    // monster at x 150.
    Projectile* raw = projectile({40, 36});
    raw->rise = 0.2;
    raw->max_range = 160;
    Report r;
    listen(raw, r);
    NodeRef<Projectile> p(raw);
    fly(p);
    EXPECT_EQ(!target->blows.empty(), GetParam().passes);
    EXPECT_EQ(r.count, 1);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, ShotPath,
                         ::testing::Values(PathCase{"one_way", '=', true}, PathCase{"rock", '#', false}),
                         [](const ::testing::TestParamInfo<PathCase>& i) { return std::string(i.param.name); });

TEST_F(Shots, ACannonBallExplodesOnTheMonsterItReachesStrikingEveryoneNear) {
    stand(HALL, "black_knight");
    Vec2 muzzle = hero->position + Vec2(6, -2);
    Dummy* first = dummy({muzzle.x + 40, muzzle.y + 9});
    Dummy* close = dummy({muzzle.x + 56, muzzle.y + 9});
    // 50 px beyond the first monster, well outside the 22 px blast, while the one at 56 px is just
    // 16 px behind the first.
    Dummy* far_one = dummy({muzzle.x + 90, muzzle.y + 9});
    Projectile* raw = projectile(muzzle);
    raw->style = Projectile::Style::CANNON;
    raw->speed = 210;
    raw->max_range = 150;
    raw->explode_radius = 22;
    raw->damage = 9;
    Report r;
    listen(raw, r);
    NodeRef<Projectile> p(raw);
    fly(p);
    ASSERT_EQ(first->blows.size(), 1u);
    ASSERT_EQ(close->blows.size(), 1u);
    EXPECT_TRUE(far_one->blows.empty());
    EXPECT_DOUBLE_EQ(first->blows[0].knockback, 90.0);
    // The blast pushes the second monster onward, away from the burst, so its direction is 1.
    EXPECT_EQ(close->blows[0].direction, 1);
    EXPECT_EQ(r.count, 1);
    EXPECT_TRUE(r.hit);
}

// With nothing on the way the ball bursts at the end of its range, or at the wall it meets.
TEST_F(Shots, ACannonBallWithNothingOnItsWayBurstsAtItsRangeOrAtTheWall) {
    for (bool wall : {false, true}) {
        std::string hall =
            "..................................\n"
            "..................................\n"
            "..................................\n"
            "...P.......#......................\n"
            "##################################\n";
        // Each row takes 35 characters, 34 tiles and the newline, so row 3, column 11 is index
        // 116. Widening the room means changing the 35 as well.
        if (!wall) hall[3 * 35 + 11] = '.';
        stand(hall.c_str(), "black_knight");
        const Vec2 muzzle = hero->position + Vec2(6, -2);
        Projectile* raw = projectile(muzzle);
        raw->style = Projectile::Style::CANNON;
        raw->speed = 210;
        raw->max_range = 150;
        raw->explode_radius = 22;
        Report r;
        listen(raw, r);
        NodeRef<Projectile> p(raw);
        fly(p);
        EXPECT_EQ(r.count, 1);
        EXPECT_FALSE(r.hit);
        std::vector<double> blasts;
        // Looks for the explosion's effect among the level's children right after the flight,
        // because such an effect removes itself when its animation ends.
        for (const auto& c : level_root()->children())
            if (auto* fx = dynamic_cast<AnimFx*>(c.get())) blasts.push_back(fx->position.x);
        ASSERT_EQ(blasts.size(), 1u) << (wall ? "wall" : "range");
        // The wall's left face is at 11 * 16 = 176, nearer than the end of the 150 px range.
        // Either end may be off by one step of travel, 210 / 60 = 3.5 px.
        EXPECT_NEAR(blasts[0], wall ? 11 * 16.0 : muzzle.x + 150, 210.0 / 60.0) << (wall ? "wall" : "range");
    }
}

TEST_F(Shots, LightFireballsKillASlimeFourTilesAwayInAFewShots) {
    stand(HALL, "wizard");
    std::unique_ptr<Enemy> made = MonsterFactory::create("slime");
    ASSERT_TRUE(made);
    made->position = {hero->position.x + 64, hero->position.y + Player::FEET};
    // Touching the hero must not hurt, or a slime that walks up could disturb the attacks being
    // counted.
    made->contact_hurts = false;
    // Held by NodeRef because a killed slime may leave the tree in the middle of the loop; both
    // the loop and the check accept a removed slime as dead.
    NodeRef<Enemy> slime(level_root()->add_child(std::move(made)));
    int shots = 0;
    // The loop allows 8 shots although 6 is the limit, so a slime that takes 7 fails on the count
    // alone, not on survival too.
    while (slime && slime->hp > 0 && shots < 8) {
        tap("attack_light");
        ++shots;
        step(50);
    }
    EXPECT_TRUE(!slime || slime->hp <= 0);
    EXPECT_LE(shots, 6);
}

}  // namespace
