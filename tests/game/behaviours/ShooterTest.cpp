/*
 * Follows ranged monsters from taking aim to the end of their shots' flight. Some tests let a
 * Shooter pick its distance and fire by itself, then look the shot up by its tag; others put an
 * EnemyShot straight into the tree to control its start, direction and target. Shots leave the
 * tree during a step, so a test steps once more before it counts what remains.
 */
#include <cmath>
#include <memory>
#include <string>

#include "BehaviourRig.hpp"
#include "game/actors/EnemyShot.hpp"
#include "game/actors/Shooter.hpp"

namespace {

using ShooterBehaviour = BehaviourRig;

// Gives null both for an empty list and for a first node that is not an EnemyShot. The tree still
// owns the shot, so the pointer is good only until the shot is removed.
EnemyShot* first_shot(const std::vector<Node*>& shots) {
    return shots.empty() ? nullptr : dynamic_cast<EnemyShot*>(shots.front());
}

TEST_F(ShooterBehaviour, AimsThenFiresAnArrowThatHitsTheHero) {
    build("########################\n"
          "#......................#\n"
          "#......................#\n"
          "#..P.....a.............#\n"
          "########################\n");
    auto* a = spawn<Shooter>("archer", at('a'));
    int hp = hero_hp();
    double start_x = a->position.x;
    // The archer starts 6 cells, 96 px, from the hero, well outside the keep-away distance of 56
    // px, so it has no reason to back off before it aims.
    ASSERT_GE(step_until([&] { return a->aiming(); }, 120), 1);
    // Out of the keep-away distance it stands its ground to shoot.
    EXPECT_NEAR(a->position.x, start_x, 1.0);
    ASSERT_GE(step_until([&] { return !in_tag(EnemyShot::TAG).empty(); }, 60), 1);
    EnemyShot* shot = first_shot(in_tag(EnemyShot::TAG));
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(shot->magic);
    EXPECT_EQ(shot->arrow, "assets/sprites/fx/arrow02_32x32.png");
    EXPECT_EQ(shot->source, "Arqueira bandida");
    EXPECT_LT(shot->velocity.x, 0.0);
    ASSERT_GE(step_until([&] { return hero_hp() < hp; }, 120), 1);
    EXPECT_EQ(hero->last_hit_by, "Arqueira bandida");
    // The hit and the removal of the shot need not show in the same step, hence one more before
    // the tag is checked.
    step();
    EXPECT_TRUE(in_tag(EnemyShot::TAG).empty());
}

TEST_F(ShooterBehaviour, MagicKindsFireTheirOwnBolt) {
    EXPECT_EQ(EnemyShot::art_for("goblin_shaman"), "proj_shaman");
    EXPECT_EQ(EnemyShot::art_for("eyeball_monster"), "proj_blood");
    EXPECT_EQ(EnemyShot::art_for("demoness_b"), "proj_blood");
    EXPECT_EQ(EnemyShot::art_for("necromancer"), "proj_necro");
    // A kind without a bolt of its own gets the general magic art. The archer's name is enough to
    // show this, although the shot it really fires is an arrow.
    EXPECT_EQ(EnemyShot::art_for("archer"), "proj_magic");
    build("########################\n"
          "#......................#\n"
          "#......................#\n"
          "#..P.....a.............#\n"
          "########################\n");
    spawn<Shooter>("eyeball_monster", at('a'));
    ASSERT_GE(step_until([&] { return !in_tag(EnemyShot::TAG).empty(); }, 200), 1);
    EnemyShot* shot = first_shot(in_tag(EnemyShot::TAG));
    EXPECT_TRUE(shot->magic);
    EXPECT_EQ(shot->art, "proj_blood");
}

TEST_F(ShooterBehaviour, BacksOffAClosingHeroButNotOverTheEdge) {
    const char* open =
        "##########################\n"
        "#........................#\n"
        "#........................#\n"
        "#.......P.a..............#\n"
        "##########################\n";
    const char* ledge =
        "##########################\n"
        "#........................#\n"
        "#........................#\n"
        "#.......P.a..............#\n"
        "###########...............\n"
        "#........................#\n"
        "##########################\n";
    for (const char* text : {open, ledge}) {
        build(text);
        auto* a = spawn<Shooter>("archer", at('a'));
        double x0 = a->position.x;
        step(60);
        // This compares pointers, not text: the loop walks over the same two pointers, so identity
        // tells which map is in play.
        if (text == open) {
            // The hero stands in column 8, at 8 * 16 + 8 = 136, and the archer two cells on at
            // 168. Backing off to 56 px brings it to 192.
            EXPECT_NEAR(a->position.x, 136.0 + Shooter::KEEP_AWAY, 2.0);  // backed off from 32 px to 56
        } else {
            // The upper floor is 11 cells long, so it ends at x = 176 and its top is at y = 64.
            // Starting from 168, the archer has only 8 px to retreat before the edge.
            EXPECT_NEAR(a->position.y, 64.0, 0.01);  // still on its floor
            EXPECT_LT(a->position.x, 176.0);
            EXPECT_GT(a->position.x, x0);
        }
    }
}

// One flight and its outcome. For a shot going left, fizzles_before is the lowest x it may reach,
// and 0 leaves that unchecked; for one going right it is an upper limit.
struct FlightCase {
    const char* name;
    double start_x;
    int dir;
    bool hero_invulnerable;
    double fizzles_before;  // the shot never gets past this x
    bool hurts;
};

TEST_F(ShooterBehaviour, ShotsStopAtRockFizzleAfterTheirRangeAndPassAnInvulnerableHero) {
    const FlightCase cases[] = {
        {"into the wall", 60.0, -1, false, 16.0, false},
        {"open air", 200.0, 1, false, 200.0 + EnemyShot::MAX_RANGE + 2.0, false},
        {"at the hero", 140.0, -1, false, 0.0, true},
        {"through a rolling hero", 140.0, -1, true, 0.0, false},
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.name);
        build("##############################\n"
              "#............................#\n"
              "#............................#\n"
              "#.....P......................#\n"
              "##############################\n");
        // The timer of 60 s outlasts the longest flight watched, 240 steps or 4 s, so the hero
        // cannot become vulnerable halfway.
        hero->invuln_timer = c.hero_invulnerable ? 60.0 : 0.0;
        int hp = hero_hp();
        auto made = std::make_unique<EnemyShot>();
        made->dir = c.dir;
        made->damage = 2;
        made->source = "Teste";
        made->world = &world();
        made->position = {c.start_x, hero->position.y - 2};
        EnemyShot* shot = root->add_child(std::move(made));
        double furthest = c.start_x;
        NodeRef<EnemyShot> ref(shot);
        for (int i = 0; i < 240 && ref.get(); ++i) {
            // The position is read before each step, so furthest ends as the last place where the
            // shot was seen alive. The wall shot starts at 60, left of the hero at 104, and may go
            // no lower than the wall's face at 16.
            if (ref.get()) furthest = c.dir > 0 ? std::max(furthest, ref->position.x) : std::min(furthest, ref->position.x);
            step();
        }
        EXPECT_EQ(ref.get(), nullptr) << "never removed";
        if (c.dir < 0 && c.fizzles_before > 0.0) {
            EXPECT_GE(furthest, c.fizzles_before);
        }
        if (c.dir > 0) {
            EXPECT_LT(furthest, c.fizzles_before);
        }
        EXPECT_EQ(hero_hp() < hp, c.hurts);
        if (c.hero_invulnerable) {
            EXPECT_LT(furthest, hero->position.x - 8.0);  // flew on past
        }
    }
}

TEST_F(ShooterBehaviour, GuardDestroysShotsInsideItsRectangle) {
    build("##############################\n"
          "#............................#\n"
          "#...........................P#\n"
          "##############################\n");
    for (double x : {100.0, 160.0}) {
        auto made = std::make_unique<EnemyShot>();
        made->position = {x, 40};
        made->world = &world();
        root->add_child(std::move(made));
    }
    step();
    // The rectangle spans x 90 to 120 and y 30 to 50, so it takes the shot near 100 and leaves the
    // one near 160. The return value is the number destroyed.
    EXPECT_EQ(EnemyShot::destroy_in(tree(), Rect2(90, 30, 30, 20)), 1);
    step();
    EXPECT_EQ(in_tag(EnemyShot::TAG).size(), 1u);
}

}  // namespace
