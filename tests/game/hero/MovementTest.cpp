#include <algorithm>

#include "HeroRig.hpp"

#include "game/services/MetaProgress.hpp"

namespace {

const char* FLAT =
    "..............\n"
    "..............\n"
    "..............\n"
    "..............\n"
    "..............\n"
    "..............\n"
    "...P..........\n"
    "##############\n";

// A ledge: the hero stands on rock that ends two tiles to its right, over a deep drop.
const char* LEDGE =
    "..........\n"
    "..........\n"
    ".P........\n"
    "###.......\n"
    "..........\n"
    "..........\n"
    "..........\n"
    "..........\n"
    "##########\n";

// Starting high in the air over the floor.
const char* HIGH =
    "...P......\n"
    "..........\n"
    "..........\n"
    "..........\n"
    "..........\n"
    "..........\n"
    "..........\n"
    "..........\n"
    "##########\n";

// Standing on a one-way platform with the floor two tiles below.
const char* PLATFORM =
    "..........\n"
    "..........\n"
    "...P......\n"
    "..====....\n"
    "..........\n"
    "..........\n"
    "##########\n";

const char* SPIKES =
    "..........\n"
    "..........\n"
    "..........\n"
    "...P......\n"
    "..xxx.....\n"
    "##########\n";

class Movement : public HeroRig {
protected:
    // Holds jump from the floor until the top of the jump; how high the hero rose.
    double full_jump_rise() {
        double start = hero->position.y, top = start;
        press("jump");
        for (int i = 0; i < 60; ++i) {
            step();
            top = std::min(top, hero->position.y);
            if (hero->velocity.y > 0) break;
        }
        release("jump");
        return start - top;
    }
};

struct AgilityCase {
    const char* class_id;
    double height;  // the top of a full ground jump above take-off
    double run;     // run speed
};

class JumpPerAgility : public Movement, public ::testing::WithParamInterface<AgilityCase> {};

TEST_P(JumpPerAgility, FullJumpAndRunSpeedMatchTheAgility) {
    const AgilityCase& c = GetParam();
    build(FLAT, c.class_id);
    step(2);
    EXPECT_NEAR(full_jump_rise(), c.height, 0.3);
    ASSERT_GT(step_until_floor(), 0);
    press("move_right");
    step(60);
    EXPECT_NEAR(hero->velocity.x, c.run, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Classes, JumpPerAgility,
                         ::testing::Values(AgilityCase{"templar", 48.128, 82.32}, AgilityCase{"knight", 51.2, 84.0},
                                           AgilityCase{"swordsman", 57.344, 87.36}));

TEST_F(Movement, TemplarJumpClearsAStepTwoTilesHigh) {
    build("...........#\n"
          "...........#\n"
          ".......#####\n"
          ".P.....#####\n"
          "############\n",
          "templar");
    step(2);
    press("move_right");
    step(80);  // running against the step's face
    ASSERT_NEAR(hero->position.x, 7 * 16.0 - 4.0, 1e-9);
    press("jump");
    step(60);
    EXPECT_GT(hero->position.x, 7 * 16.0) << "the hero should stand on the step";
    EXPECT_TRUE(hero->on_floor());
    EXPECT_NEAR(hero->position.y, 2 * 16.0 - 7.0, 1e-9) << "feet on the top of the step";
}

struct CoyoteCase {
    int off_floor_step;  // the press comes on this step in the air (1: the step that left)
    bool ground_jump;  // full jump for free, else an air jump costing stamina
};

class Coyote : public Movement, public ::testing::WithParamInterface<CoyoteCase> {};

TEST_P(Coyote, JumpShortlyAfterTheLedgeIsAFreeGroundJump) {
    build(LEDGE);
    step(2);
    press("move_right");
    for (int i = 0; i < 120 && hero->on_floor(); ++i) step();
    ASSERT_FALSE(hero->on_floor());
    step(GetParam().off_floor_step - 2);
    double stamina = hero->stamina;
    press("jump");
    step();
    if (GetParam().ground_jump) {
        EXPECT_NEAR(hero->velocity.y, hero->jump_velocity + hero->gravity * STEP, 1e-6);
        EXPECT_DOUBLE_EQ(hero->stamina, stamina);
    } else {
        EXPECT_NEAR(hero->velocity.y, hero->jump_velocity * hero->air_jump_mult + hero->gravity * STEP, 1e-6);
        EXPECT_DOUBLE_EQ(hero->stamina, stamina - 1.0);
    }
}

// Step n in the air comes n / 60 s after the last contact: 0.033 and 0.083 s jump from the
// ground, 0.117 and 0.167 s are too late.
INSTANTIATE_TEST_SUITE_P(Ledge, Coyote,
                         ::testing::Values(CoyoteCase{2, true}, CoyoteCase{5, true}, CoyoteCase{7, false},
                                           CoyoteCase{10, false}));

struct BufferCase {
    int steps_before_landing;
    bool jumps;
};

class JumpBuffer : public Movement, public ::testing::WithParamInterface<BufferCase> {};

TEST_P(JumpBuffer, PressBeforeLandingJumpsOnlyWithinTheBuffer) {
    // Falling from high up: the first press is the air jump, so later presses cannot be one.
    auto fall_with_air_jump = [&]() {
        build(HIGH);
        step(3);
        tap("jump");
        for (int i = 0; i < 120 && hero->velocity.y < 0; ++i) step();
    };
    steps = 0;
    fall_with_air_jump();
    ASSERT_GT(step_until_floor(), 0);
    const int landing = steps;  // the step whose move touches the floor

    steps = 0;
    fall_with_air_jump();
    const int at = landing - GetParam().steps_before_landing;
    ASSERT_GT(at, steps);
    while (steps < at - 1) step();
    press("jump");
    step();
    release("jump");
    double stamina = hero->stamina;
    bool jumped = false;
    for (int i = 0; i < 20; ++i) {
        step();
        if (hero->velocity.y < -200.0) jumped = true;
    }
    EXPECT_EQ(jumped, GetParam().jumps);
    EXPECT_GT(hero->stamina, stamina - 0.5) << "a buffered jump is a ground jump";
}

// 6 steps is 0.1 s before landing, 9 steps 0.15 s.
INSTANTIATE_TEST_SUITE_P(Landing, JumpBuffer,
                         ::testing::Values(BufferCase{3, true}, BufferCase{6, true}, BufferCase{9, false},
                                           BufferCase{12, false}));

TEST_F(Movement, AirJumpCostsOneStaminaAndAThirdPressDoesNothing) {
    build(FLAT);
    step(2);
    double single = full_jump_rise();
    ASSERT_GT(step_until_floor(), 0);
    step(80);  // stamina back to full

    double start = hero->position.y, top = start;
    press("jump");
    step();
    while (hero->velocity.y < 0) step();
    release("jump");
    step();
    double before = hero->stamina;
    press("jump");
    step();
    EXPECT_DOUBLE_EQ(hero->stamina, before - 1.0);
    for (int i = 0; i < 60 && hero->velocity.y < 0; ++i) {
        step();
        top = std::min(top, hero->position.y);
    }
    release("jump");
    EXPECT_GE(start - top, single + 12.0);

    step();
    double vy = hero->velocity.y;
    press("jump");
    step();
    EXPECT_DOUBLE_EQ(hero->stamina, before - 1.0) << "the third press costs nothing";
    EXPECT_GT(hero->velocity.y, vy) << "and does not push the hero up";
}

TEST_F(Movement, ReleasingJumpWhileRisingHalvesTheSpeedOnce) {
    build(FLAT);
    step(2);
    press("jump");
    step(3);
    double vy = hero->velocity.y;
    release("jump");
    step();
    EXPECT_NEAR(hero->velocity.y, vy * 0.5 + hero->gravity * STEP, 1e-9);
    double after = hero->velocity.y;
    step();
    EXPECT_NEAR(hero->velocity.y, after + hero->gravity * STEP, 1e-9) << "halved once only";
}

struct DropCase {
    const char* name;
    std::vector<std::pair<int, const char*>> presses;  // step, action (pressed for one step)
    std::vector<const char*> held;
    bool drops;
};

class DropThrough : public Movement, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropThrough, FallsThroughTheOneWayPlatformOnlyWhenAsked) {
    build(PLATFORM);
    step(2);
    ASSERT_TRUE(hero->on_one_way());
    const double platform_y = hero->position.y;
    for (const char* h : GetParam().held) press(h);
    for (int s = 0; s < 40; ++s) {
        for (auto& [at, action] : GetParam().presses)
            if (at == s) press(action);
        step();
        for (auto& [at, action] : GetParam().presses)
            if (at == s) release(action);
    }
    bool below = hero->position.y > platform_y + 8.0;
    EXPECT_EQ(below, GetParam().drops);
    if (!GetParam().drops) {
        EXPECT_NEAR(hero->position.y, platform_y, 0.01) << "and no jump either";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropThrough,
    ::testing::Values(DropCase{"double_tap", {{0, "move_down"}, {10, "move_down"}}, {}, true},
                      DropCase{"taps_too_far_apart", {{0, "move_down"}, {19, "move_down"}}, {}, false},
                      DropCase{"single_tap", {{0, "move_down"}}, {}, false},
                      DropCase{"down_and_jump", {{5, "jump"}}, {"move_down"}, true},
                      DropCase{"touch_drop", {{0, "drop"}}, {}, true}),
    [](const ::testing::TestParamInfo<DropCase>& i) { return std::string(i.param.name); });

struct DodgeCase {
    const char* name;
    const char* held_at_press;  // direction held when the roll starts, or none
    int expect_facing;
};

class Dodge : public Movement, public ::testing::WithParamInterface<DodgeCase> {};

TEST_P(Dodge, RollsFiftyOnePixelsWithFacingLocked) {
    build(FLAT);
    step(2);
    const double x0 = hero->position.x;
    const double stamina = hero->stamina;
    if (*GetParam().held_at_press) press(GetParam().held_at_press);
    press("dodge");
    step();
    release("dodge");
    if (*GetParam().held_at_press) release(GetParam().held_at_press);
    EXPECT_DOUBLE_EQ(hero->stamina, stamina - 1.0);
    const int dir = GetParam().expect_facing;
    press(dir > 0 ? "move_left" : "move_right");  // held against the roll
    double x_end = hero->position.x;
    int rolling = 1;
    while (hero->is_dodging()) {
        EXPECT_EQ(hero->facing, dir) << "facing is locked during the roll";
        x_end = hero->position.x;
        step();
        ++rolling;
    }
    EXPECT_EQ(rolling, 19) << "18 steps of 1/60 s, then the step that ends it";
    EXPECT_NEAR((x_end - x0) * dir, 51.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Directions, Dodge,
                         ::testing::Values(DodgeCase{"facing_right", "", 1}, DodgeCase{"turned_left", "move_left", -1}),
                         [](const ::testing::TestParamInfo<DodgeCase>& i) { return std::string(i.param.name); });

TEST_F(Movement, DodgeWithoutStaminaDoesNothing) {
    build(FLAT);
    step(2);
    hero->stamina = 0.9;
    press("dodge");
    step();
    EXPECT_FALSE(hero->is_dodging());
    EXPECT_DOUBLE_EQ(hero->velocity.x, 0.0);
}

TEST_F(Movement, StaminaWaitsOneSecondThenRegainsOnePointEveryOneAndAHalf) {
    build(FLAT);
    step(2);
    press("dodge");
    step();  // spent at t = 0
    release("dodge");
    const double spent = hero->stamina;
    step(59);  // t = 59 / 60
    EXPECT_DOUBLE_EQ(hero->stamina, spent);
    step(1);  // t = 1.0: the wait is over, regeneration starts on the next step
    EXPECT_DOUBLE_EQ(hero->stamina, spent);
    step(90);  // t = 2.5
    EXPECT_NEAR(hero->stamina, spent + 1.0, 1e-9);
}

TEST_F(Movement, SpikesCostFivePercentIgnoringArmourAndBounce) {
    build(SPIKES);
    game().base_max_hp = 20;
    game().base_armor = 10;
    game().hp = game().max_hp();
    const int hp = game().hp;
    ASSERT_EQ(game().max_hp(), 20);
    int s = 0;
    for (; s < 60 && game().hp == hp; ++s) step();
    EXPECT_EQ(game().hp, hp - 1);
    EXPECT_LT(hero->velocity.y, -150.0) << "bounced";
    EXPECT_EQ(hero->last_hit_by, "Espinhos");
}

TEST_F(Movement, DodgingOverSpikesCostsNothingButStillBounces) {
    build(SPIKES);
    const int hp = game().hp;
    press("dodge");
    step();
    release("dodge");
    bool bounced = false;
    while (hero->is_dodging()) {
        step();
        if (hero->velocity.y < -150.0) bounced = true;
    }
    EXPECT_EQ(game().hp, hp);
    EXPECT_TRUE(bounced);
}

TEST_F(Movement, PushedOutOfAStandingMonsterAtOnePointFivePixelsPerStep) {
    build(FLAT);
    step(2);
    const Vec2 p = hero->position;
    dummy({p.x + 2.0, p.y + 7.0}, {12, 16});
    double last = hero->position.x;
    int pushing = 0;
    for (int i = 0; i < 30; ++i) {
        step();
        double moved = last - hero->position.x;
        EXPECT_LE(moved, 1.5 + 1e-9);
        EXPECT_GE(moved, 0.0) << "pushed away from the monster's side";
        if (moved > 0) ++pushing;
        last = hero->position.x;
    }
    // Depth 4 + 6 - 2 = 8 px: five steps of 1.5 and a last of 0.5.
    EXPECT_EQ(pushing, 6);
    EXPECT_NEAR(p.x - hero->position.x, 8.0, 1e-9);
}

// Two monsters that both reach the hero push it in the order they joined "enemies", each from
// where the one before left it: A on the left 1 px deep, B on the right 0.5 px deep (12 px
// wide, so depth = 4 + 6 - distance). A first: +1, then B is 1.5 deep: -1.5. B first: -0.5,
// then A is 1.5 deep: +1.5. B joins after A in the world either way.
struct PushOrderCase {
    const char* name;
    bool a_joins_again;  // A leaves the level and comes back, so it joins the tag after B
    double moved;
};

class PushOrder : public Movement, public ::testing::WithParamInterface<PushOrderCase> {};

TEST_P(PushOrder, MonstersPushInTheOrderTheyJoinedTheTag) {
    const PushOrderCase& c = GetParam();
    build(FLAT);
    step(2);
    const Vec2 p = hero->position;
    Dummy* a = dummy({p.x - 9.0, p.y + 7.0}, {12, 16});
    dummy({p.x + 9.5, p.y + 7.0}, {12, 16});
    if (c.a_joins_again) {
        Node* level = a->parent();
        level->add_child(level->remove_child(a));
    }
    step();
    EXPECT_DOUBLE_EQ(hero->position.x - p.x, c.moved);
}

INSTANTIATE_TEST_SUITE_P(Movement, PushOrder,
                         ::testing::Values(PushOrderCase{"AThenB", false, -0.5}, PushOrderCase{"BThenA", true, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Movement, PushesCarryTheHeroIntoAMonsterThatWasOutOfReach) {
    build(FLAT);
    step(2);
    const Vec2 p = hero->position;
    // Six wide monsters 14 px deep on the left push it 1.5 px each, 9 px in all, into one on
    // the right whose edge was 8 px away: 1 px deep by then, it pushes back 1 px.
    for (int i = 0; i < 6; ++i) dummy({p.x - 2.0, p.y + 7.0}, {24, 16});
    dummy({p.x + 18.0, p.y + 7.0}, {12, 16});
    step();
    EXPECT_DOUBLE_EQ(hero->position.x - p.x, 8.0);
}

TEST_F(Movement, FlyingMonsterDoesNotPush) {
    build(FLAT);
    step(2);
    const Vec2 p = hero->position;
    dummy({p.x + 2.0, p.y + 7.0}, {12, 16}, /*walks*/ false);
    step(10);
    EXPECT_DOUBLE_EQ(hero->position.x, p.x);
}

TEST_F(Movement, PotionRestoresStaminaButAHealingOneWaitsForLostLife) {
    build(FLAT);
    step(2);
    Item heal;
    heal.name = "Poção de vida";
    heal.slot = "potion";
    heal.heal = 5;
    game().equipment["potion"] = heal;
    press("potion");
    step();
    release("potion");
    step();
    EXPECT_TRUE(game().equipment["potion"].has_value()) << "not drunk at full life";

    Item breath = heal;
    breath.name = "Poção de fôlego";
    breath.heal = 0;
    breath.stamina_restore = 3;
    game().equipment["potion"] = breath;
    hero->stamina = 1.0;
    press("potion");
    step();
    release("potion");
    EXPECT_FALSE(game().equipment["potion"].has_value());
    EXPECT_NEAR(hero->stamina, std::min<double>(game().max_stamina(), 4.0), 0.02);
}

TEST_F(Movement, HurtShakesTheCameraUnlessShakeIsOff) {
    for (bool shake : {true, false}) {
        build(FLAT);
        Services::get()->meta().settings["shake"] = shake;
        step(2);
        hero->hurt(1, hero->position.x + 10);
        step();
        EXPECT_EQ(hero->camera.offset.length() > 0.0, shake) << "shake " << shake;
        EXPECT_EQ(hero->animation(), "hurt");
    }
}

TEST_F(Movement, AnimationFollowsTheBody) {
    build(FLAT);
    step(2);
    EXPECT_EQ(hero->animation(), "idle");
    press("move_right");
    step(10);
    EXPECT_EQ(hero->animation(), "walk");
    press("jump");
    step(3);
    EXPECT_EQ(hero->animation(), "jump");
    release("jump");
    for (int i = 0; i < 60 && hero->velocity.y <= 0; ++i) step();
    step(2);
    EXPECT_EQ(hero->animation(), "fall");
}

}  // namespace

TEST_F(Movement, TheBuffAuraDrawsOverEverythingElseOfTheHero) {
    build(FLAT);
    game().add_buff("haste");
    step(3);
    const Node* aura = hero->aura_layer();
    ASSERT_NE(aura, nullptr);
    ASSERT_EQ(aura->parent(), hero);
    for (const auto& child : hero->children()) {
        if (child.get() != aura) {
            EXPECT_GT(aura->effective_z(), child->effective_z()) << child->name();
        }
    }
}
