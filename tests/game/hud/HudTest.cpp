/*
 * Checks the HUD piece by piece against a run whose values the tests set by hand. The usual path
 * is to change the run, the hero, the profile settings or the scene tree, call step so that the
 * HUD processes some frames, and compare its readout. Tests that need pixels, drawn boxes or input
 * run whole application frames instead. The fixture shares one application, one HUD and one run
 * among its helpers, and a hero exists only after bind_hero, so the same HUD can be checked with
 * and without one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/io/Paths.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/EnemyShot.hpp"
#include "game/actors/Player.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/ui/Hud.hpp"
#include "support/TestGame.hpp"

namespace {
// Step length in seconds for every simulated frame; the tolerances and durations below are chosen
// around it.
constexpr double FRAME = 1.0 / 60.0;

// A headless 480 x 270 window with fresh services, a new knight's run and a HUD on the
// interface layer; the camera shows the world rectangle (0, 0) to (480, 270).
class HudTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so app, whose address env receives, has to stay
    // declared before it.
    App app;
    std::unique_ptr<TestGame> env;
    Node* layer = nullptr;
    Hud* hud = nullptr;
    GameState* g = nullptr;
    std::unique_ptr<Player> hero;

    void SetUp() override {
        AppConfig cfg;
        cfg.headless = true;
        cfg.width = 480;
        cfg.height = 270;
        app.init(cfg);
        env = std::make_unique<TestGame>(TestGame::Options{"hud", &app, nullptr, false, {"--smoke"}});
        ASSERT_TRUE(env->ok());
        WorldView* view = WorldView::install(app);
        view->camera().target = {240, 135};
        view->camera().snap_now();
        layer = app.tree().root()->make_child<Node>("interface");
        layer->canvas_layer = 10;
        hud = layer->make_child<Hud>(env->game(), env->services().meta(), env->input());
        hud->set_size({480, 270});
        g = &Services::get()->game();
        g->new_run("Teste", "knight");
    }
    void TearDown() override {
        // The HUD was built from env's game, profile and input, so its layer leaves the tree
        // before env is destroyed.
        app.tree().root()->remove_child(layer);
        env.reset();
    }
    // Advances only the HUD: the scene tree, the buffs and the shots stand still unless a test
    // moves them. The time is rounded to whole frames, so 0.3 s makes 18 calls and anything under
    // half a frame makes none.
    void step(double seconds) {
        int n = static_cast<int>(std::lround(seconds / FRAME));
        for (int i = 0; i < n; ++i) hud->process(FRAME);
    }
    const Hud::Readout& r() const { return hud->readout(); }
    // A hero outside any level, bound to the HUD.
    Player* bind_hero(Vec2 at = {240, 135}) {
        hero = std::make_unique<Player>();
        hero->position = at;
        hero->stamina = g->max_stamina();
        // The HUD receives a plain pointer while the fixture keeps ownership, so the hero has to
        // live as long as it is bound.
        hud->bind(hero.get());
        return hero.get();
    }
    // Shifts the base by the missing difference instead of setting it, which leaves whatever the
    // run adds on top in place. With a maximum of 12 and a wanted 10, the base drops by 2.
    void set_max_hp(int max_hp) { g->base_max_hp += max_hp - g->max_hp(); }
    Json& settings() { return Services::get()->meta().settings; }
};
}  // namespace

// ---- the life bar's pale trail ----

TEST(HudGhost, ALossHoldsStillFlashesThenShrinksAndAGainShowsAtOnce) {
    Hud::Ghost gh{1.0, 0.0, 1.0};
    gh = Hud::step_ghost(gh, 0.6, FRAME);  // 10/10 -> 6/10
    EXPECT_DOUBLE_EQ(gh.ghost, 1.0);
    EXPECT_DOUBLE_EQ(Hud::hit_flash(gh), 1.0);
    auto run = [&](double secs, double f) {
        for (int i = 0; i < std::lround(secs / FRAME); ++i) gh = Hud::step_ghost(gh, f, FRAME);
    };
    run(0.1, 0.6);
    // The flash is 1 at the hit and a third after 0.1 s, which fits a straight fade over 0.15 s: 1
    // - 0.1 / 0.15.
    EXPECT_NEAR(Hud::hit_flash(gh), 1.0 / 3.0, 0.02);
    run(0.2, 0.6);  // 0.3 s after the hit
    EXPECT_DOUBLE_EQ(Hud::hit_flash(gh), 0.0);
    EXPECT_DOUBLE_EQ(gh.ghost, 1.0) << "the trail stays still for 0.4 s";
    // Now 0.9 s have passed since the hit. Taking off the 0.4 s hold leaves 0.5 s, and 0.5 * 0.6 =
    // 0.3 of the bar is gone, so the trail stands at 0.7.
    run(0.6, 0.6);  // 0.5 s of shrinking at 0.6 of the bar per second
    EXPECT_NEAR(gh.ghost, 0.7, 0.02);
    run(0.1, 0.9);  // a heal above the trail
    EXPECT_DOUBLE_EQ(gh.ghost, 0.9);
    run(2.0, 0.9);
    EXPECT_DOUBLE_EQ(gh.ghost, 0.9);
}

TEST(HudGhost, FractionsOutsideTheBarAreClamped) {
    Hud::Ghost gh{0.5, 0.0, 0.5};
    gh = Hud::step_ghost(gh, 3.0, FRAME);
    EXPECT_DOUBLE_EQ(gh.ghost, 1.0);
    // The fraction becomes 0, yet the trail remains at 1 because this is the first frame of the
    // loss and the hold has only begun.
    gh = Hud::step_ghost(gh, -1.0, FRAME);
    EXPECT_DOUBLE_EQ(gh.last, 0.0);
    EXPECT_DOUBLE_EQ(gh.ghost, 1.0);
}

TEST_F(HudTest, TheLifeBarTrailsAHitAndHealingCatchesUp) {
    set_max_hp(10);
    g->hp = 10;
    // Settles the bar at 10/10 first, so that the next step sees a drop to 6/10 and starts a
    // trail.
    step(FRAME);
    g->hp = 6;
    step(FRAME);
    EXPECT_DOUBLE_EQ(r().hp_fraction, 0.6);
    EXPECT_DOUBLE_EQ(r().hp_ghost, 1.0);
    EXPECT_GT(r().hp_flash, 0.9);
    // The shrink takes 0.4 / 0.6, about 0.67 s, so the trail arrives some 1.07 s after the hit and
    // 1.1 s is just enough. It must stop at the fill and not run past it.
    step(1.1);  // 0.4 s still, then 0.4 of the bar at 0.6 per second
    EXPECT_NEAR(r().hp_ghost, 0.6, 1e-9);
    g->hp = 9;
    step(FRAME);
    EXPECT_NEAR(r().hp_ghost, 0.9, 1e-9);
}

TEST_F(HudTest, TheTrailStandsStillWhileTheWorldIsPaused) {
    set_max_hp(10);
    g->hp = 10;
    step(FRAME);
    g->hp = 5;
    step(FRAME);
    app.tree().set_paused(true);
    // step keeps calling process during the pause, so the HUD itself has to notice that the tree
    // is paused. Two seconds would otherwise cover the hold and the whole shrink, 0.4 + 0.5 / 0.6
    // = 1.23 s.
    step(2.0);
    EXPECT_DOUBLE_EQ(r().hp_ghost, 1.0);
    app.tree().set_paused(false);
    step(2.0);
    EXPECT_NEAR(r().hp_ghost, 0.5, 1e-9);
}

// ---- bars and counters for a given run ----

struct LifeCase {
    // Becomes part of the GoogleTest name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    int hp;
    int max_hp;
    double fraction;
    const char* text;
};

class HudLife : public HudTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(HudLife, ShowsTheFractionAndTheNumbers) {
    const LifeCase& c = GetParam();
    set_max_hp(c.max_hp);
    g->hp = c.hp;
    step(FRAME);
    EXPECT_DOUBLE_EQ(r().hp_fraction, c.fraction);
    EXPECT_EQ(r().hp_text, c.text);
    // The trail may equal the fill but never fall behind it, even on the first frame.
    EXPECT_GE(r().hp_ghost, r().hp_fraction);
}

// The bar and the text part ways at the limits: 14 of 10 fills the bar to 1.0 but still reads
// 14/10, and a maximum of 0 gives a fraction of 0 instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(Table, HudLife,
                         ::testing::Values(LifeCase{"hurt", 6, 10, 0.6, "6/10"}, LifeCase{"full", 10, 10, 1.0, "10/10"},
                                           LifeCase{"dead", 0, 10, 0.0, "0/10"},
                                           LifeCase{"above_the_maximum", 14, 10, 1.0, "14/10"},
                                           LifeCase{"no_maximum", 0, 0, 0.0, "0/0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTest, StaminaIsRoundedDownAndNotchedPerPointOnlyWithAHero) {
    step(FRAME);
    EXPECT_FALSE(r().has_stamina);
    EXPECT_FALSE(r().special_row);
    g->base_stamina += 5 - g->max_stamina();
    Player* p = bind_hero();
    p->stamina = 2.7;
    step(FRAME);
    ASSERT_TRUE(r().has_stamina);
    // Only the text is rounded down: 2.7 points read as 2, while the bar keeps 2.7 / 5 = 0.54.
    EXPECT_EQ(r().stamina_text, "2/5");
    EXPECT_NEAR(r().stamina_fraction, 0.54, 1e-9);
    EXPECT_EQ(r().stamina_max, 5);
}

TEST_F(HudTest, DrawsTheFillTheTrailAndAStaminaNotchAtEveryPoint) {
    set_max_hp(10);
    g->hp = 10;
    g->base_stamina += 4 - g->max_stamina();
    Player* p = bind_hero();
    p->stamina = 4;
    // A whole frame at full life comes first, so the drop to 5 below leaves a trail to draw.
    app.frame();
    g->hp = 5;
    step(0.3);  // past the flash, inside the hold
    Image shot = app.capture_frame();
    // Bars start at x = 23: life from y = 5, stamina from y = 13, both 5 high and 64 wide.
    Rgba fill = shot.get_pixel(30, 7), trail = shot.get_pixel(80, 7), back = shot.get_pixel(130, 7);
    // The bar spans x 23 to 87 and half life ends at 55. So x 30 lies in the fill, 80 in the trail
    // and 130 beyond the bar.
    EXPECT_GT(fill.r, fill.g + 100) << "the kept life is red";
    EXPECT_GT(trail.g, 180) << "the lost half is pale";
    EXPECT_LT(back.r + back.g + back.b, 60) << "nothing past the bar";
    // Four points need three inner notches, at x 39, 55 and 71; the ends have none. Each is
    // compared with a pixel 3 to its right, which avoids relying on an exact colour.
    for (int i = 1; i < 4; ++i) {
        int x = static_cast<int>(std::lround(23 + 64.0 * i / 4));
        Rgba notch = shot.get_pixel(x, 15), beside = shot.get_pixel(x + 3, 15);
        EXPECT_LT(notch.g + 60, beside.g) << "notch " << i;
    }
}

TEST_F(HudTest, GoldCountsUpToWhatWasPickedUp) {
    g->gold = 10;
    step(FRAME);
    EXPECT_EQ(r().gold_shown, 10);
    g->gold = 110;
    step(FRAME);
    int first = r().gold_shown;
    // One frame must move the counter without finishing the count, and in the loop below it may
    // never step back.
    EXPECT_GT(first, 10);
    EXPECT_LT(first, 110);
    int last = first;
    for (int i = 0; i < 60; ++i) {
        step(FRAME);
        EXPECT_GE(r().gold_shown, last);
        last = r().gold_shown;
    }
    EXPECT_EQ(r().gold_shown, 110);
    EXPECT_EQ(r().gold, 110);
    g->gold = 60;  // spent at the merchant
    step(1.0);
    EXPECT_EQ(r().gold_shown, 60);
    g->gold = 500;
    // Binding drops the running count, so a single frame is enough to show 500, where the climb
    // from 10 to 110 needed more.
    hud->bind(nullptr);  // a new level starts from the run's gold
    step(FRAME);
    EXPECT_EQ(r().gold_shown, 500);
}

TEST_F(HudTest, PickupsInQuickSuccessionAddUpBesideTheCounter) {
    g->gold = 10;
    step(FRAME);
    EXPECT_EQ(r().gold_gain, 0);
    g->gold = 15;
    step(FRAME);
    EXPECT_EQ(r().gold_gain, 5);
    step(0.5);
    g->gold = 22;
    step(FRAME);
    // The second pickup comes before GAIN_TIME is over, so its 7 joins the earlier 5.
    EXPECT_EQ(r().gold_gain, 12);
    step(Hud::GAIN_TIME);
    EXPECT_EQ(r().gold_gain, 0);
    g->gold = 25;
    step(FRAME);
    EXPECT_EQ(r().gold_gain, 3) << "a later pickup starts a fresh sum";
    g->gold = 5;  // spending shows no gain
    // Waiting out GAIN_TIME also ends the sum of 3 left by the last pickup, so a remaining value
    // could only come from the spending.
    step(Hud::GAIN_TIME);
    EXPECT_EQ(r().gold_gain, 0);
}

TEST_F(HudTest, TheLifeBarWarnsAtAQuarterOfLifeOrLess) {
    set_max_hp(12);
    struct Case {
        int hp;
        bool low;
    };
    // A quarter of 12 is 3, so 4 and 3 sit on either side of the limit. At 0 the warning is off
    // again, although 0 is below a quarter.
    for (Case c : {Case{12, false}, Case{4, false}, Case{3, true}, Case{1, true}, Case{0, false}}) {
        g->hp = c.hp;
        step(FRAME);
        EXPECT_EQ(r().low_life, c.low) << c.hp << "/12";
    }
}

TEST_F(HudTest, KeyPotionAndPurpleCoinsFollowTheRun) {
    bind_hero();
    step(FRAME);
    EXPECT_FALSE(r().key);
    EXPECT_FALSE(r().potion);
    g->has_key = true;
    Item potion;
    potion.slot = "potion";
    potion.rarity = 2;
    g->equipment["potion"] = potion;
    Services::get()->meta().purple = 7;
    step(FRAME);
    EXPECT_TRUE(r().key);
    EXPECT_TRUE(r().potion);
    EXPECT_EQ(r().potion_rarity, 2);
    EXPECT_EQ(r().purple, 7);
}

TEST_F(HudTest, TheSpecialOpensAtLevelTenAndShowsItsCooldown) {
    Player* p = bind_hero();
    g->set_level(3);
    step(FRAME);
    EXPECT_EQ(r().special_label, "Especial no nível 10");
    EXPECT_EQ(r().combo_line, "Combo no nível 5");
    EXPECT_FALSE(r().special_ready);
    g->set_level(12);
    p->special_cd_max = 8.0;
    p->special_cd = 2.0;
    step(FRAME);
    EXPECT_EQ(r().special_label, HeroClasses::get("knight").special.name);
    EXPECT_TRUE(r().combo_line.empty());
    EXPECT_FALSE(r().special_ready);
    // Charge is the part of the cooldown already served: 1 - 2.0 / 8.0 = 0.75.
    EXPECT_DOUBLE_EQ(r().special_charge, 0.75);
    p->special_cd = 0.0;
    step(FRAME);
    EXPECT_TRUE(r().special_ready);
    // Once the special is ready the charge reads -1 and not 1, so it is a fraction only while a
    // cooldown runs.
    EXPECT_DOUBLE_EQ(r().special_charge, -1.0);
}

TEST_F(HudTest, BuffsShowWholeSecondsLeftRoundedUp) {
    bind_hero();
    g->add_buff("haste");
    step(FRAME);
    ASSERT_EQ(r().buffs.size(), 1u);
    EXPECT_EQ(r().buffs[0].text, "Pressa 20s");
    EXPECT_DOUBLE_EQ(r().buffs[0].left, 1.0);
    // The HUD's steps do not age buffs; only this call does. It leaves 20 - 5.5 = 14.5 s, shown as
    // 15s, while the bar uses the exact 14.5 / 20.
    g->tick_buffs(5.5);
    step(FRAME);
    ASSERT_EQ(r().buffs.size(), 1u);
    EXPECT_EQ(r().buffs[0].text, "Pressa 15s");
    EXPECT_NEAR(r().buffs[0].left, 14.5 / 20.0, 1e-9);
}

TEST_F(HudTest, WithoutAHeroThePlaceIsTheCurrentDungeonsTheme) {
    g->dungeon = 3;
    step(FRAME);
    EXPECT_EQ(r().place.rfind("Dungeon 3 - ", 0), 0u) << r().place;
    // Makes sure a theme name really follows the prefix.
    EXPECT_GT(r().place.size(), std::string("Dungeon 3 - ").size());
}

// ---- notices and the achievement banner ----

TEST_F(HudTest, NoticesRaisedTogetherAreShownOneAfterAnotherWithFades) {
    g->notice.emit("A", "first");
    g->notice.emit("B", "second");
    g->notice.emit("C", "third");
    step(FRAME);
    EXPECT_EQ(r().notice_title, "A");
    // The count includes the notice on screen: A is showing while B and C wait.
    EXPECT_EQ(r().notices_waiting, 3);
    step(0.1 - FRAME);
    // Six frames make 0.1 s, and 0.1 / 0.25 = 0.4 of the fade-in.
    EXPECT_NEAR(r().notice_alpha, 0.4, 0.01);
    step(1.9);
    EXPECT_DOUBLE_EQ(r().notice_alpha, 1.0);
    step(2.25);  // 4.25 s
    EXPECT_EQ(r().notice_title, "A");
    // A notice lasts 4.5 s. With 0.25 s left, an opacity of one half fits a fade-out of 0.5 s.
    EXPECT_NEAR(r().notice_alpha, 0.5, 0.01);
    step(0.3);  // 4.55 s
    EXPECT_EQ(r().notice_title, "B");
    EXPECT_EQ(r().notice_detail, "second");
    // B runs from 4.5 to 9 s and C from there to 13.5 s, so the two jumps land at 9.05 and 13.55
    // s, just after each change.
    step(4.5);
    EXPECT_EQ(r().notice_title, "C");
    step(4.5);
    EXPECT_TRUE(r().notice_title.empty());
    EXPECT_EQ(r().notices_waiting, 0);
    hud->push_notice("D", "");
    step(FRAME);
    EXPECT_EQ(r().notice_title, "D") << "a later notice starts from the beginning";
    EXPECT_NEAR(r().notice_alpha, FRAME / 0.25, 1e-6);
}

TEST_F(HudTest, NoticesWaitWhileTheWorldIsPaused) {
    g->notice.emit("A", "");
    step(1.0);
    app.tree().set_paused(true);
    step(10.0);
    EXPECT_EQ(r().notice_title, "A");
    app.tree().set_paused(false);
    // Only unpaused time counts: 1.0 + 3.6 = 4.6 s, just over a notice's 4.5 s. The 10 s of pause
    // add nothing.
    step(3.6);
    EXPECT_TRUE(r().notice_title.empty());
}

TEST_F(HudTest, TheBannerCountsAchievementStepsWaitingForABoundHero) {
    int pending = 3;
    // The callback captures pending by reference, so the test can change the count between frames
    // and the HUD has to ask again to see it.
    hud->pending_achievements = [&pending]() { return pending; };
    step(FRAME);
    EXPECT_TRUE(r().banner.empty()) << "no hero, no banner";
    bind_hero();
    step(FRAME);
    EXPECT_EQ(r().banner, "Conquistas novas para coletar (3): Pausa > Conquistas");
    double low = 1, high = 0;
    // Samples two seconds of the pulse and keeps its extremes: the swing must exceed 0.5, yet the
    // border may never fade below 0.3.
    for (int i = 0; i < 120; ++i) {
        step(FRAME);
        low = std::min(low, r().banner_alpha);
        high = std::max(high, r().banner_alpha);
    }
    EXPECT_GT(high - low, 0.5) << "the border pulses";
    EXPECT_GE(low, 0.3 - 1e-9);
    pending = 0;
    step(FRAME);
    EXPECT_TRUE(r().banner.empty());
}

// ---- settings ----

struct LayoutCase {
    const char* name;
    // A null value means the setting is not written at all, which leaves the HUD on its default.
    Json scale, margin, opacity;
    double want_scale;
    Vec2 want_margin;
    double want_opacity;
};

class HudSettings : public HudTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(HudSettings, AreClampedIntoTheirLimits) {
    const LayoutCase& c = GetParam();
    if (!c.scale.is_null()) settings()["hud_scale"] = c.scale;
    if (!c.margin.is_null()) settings()["hud_margin"] = c.margin;
    if (!c.opacity.is_null()) settings()["hud_opacity"] = c.opacity;
    Services::get()->meta().save();  // the profile's `changed` reapplies the opacity
    step(FRAME);
    EXPECT_DOUBLE_EQ(r().scale, c.want_scale);
    EXPECT_DOUBLE_EQ(r().margin.x, c.want_margin.x);
    EXPECT_DOUBLE_EQ(r().margin.y, c.want_margin.y);
    // The margin is taken off both sides before dividing by the scale. In the "inside" case that
    // is (480 - 48) / 1.25 = 345.6 wide and (270 - 28) / 1.25 = 193.6 high.
    EXPECT_DOUBLE_EQ(r().usable.x, (480 - 2 * c.want_margin.x) / c.want_scale);
    EXPECT_DOUBLE_EQ(r().usable.y, (270 - 2 * c.want_margin.y) / c.want_scale);
    EXPECT_DOUBLE_EQ(hud->modulate.a, c.want_opacity);
}

// Margins are a fraction of each window side, rounded to whole pixels: 0.05 gives 24 and 13.5,
// which becomes 14. Too large a margin ends at the same 38 and 22 that 0.08 gives. Values that are
// not numbers fall back to the defaults, not to the nearest limit.
INSTANTIATE_TEST_SUITE_P(
    Table, HudSettings,
    ::testing::Values(LayoutCase{"defaults", Json(), Json(), Json(), 1.0, {0, 0}, 1.0},
                      LayoutCase{"too_large", 3.0, 0.2, 2.0, 1.5, {38, 22}, 1.0},
                      LayoutCase{"too_small", 0.5, -1.0, 0.1, 0.75, {0, 0}, 0.3},
                      LayoutCase{"inside", 1.25, 0.05, 0.6, 1.25, {24, 14}, 0.6},
                      LayoutCase{"not_numbers", "big", true, "x", 1.0, {0, 0}, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTest, AtTheLargestScaleAndMarginTheBossBarStaysOnScreen) {
    settings()["hud_scale"] = 1.5;
    settings()["hud_margin"] = 0.08;
    Enemy* boss = app.tree().root()->make_child<Enemy>();
    boss->add_to_group("boss");
    boss->max_hp = 40;
    boss->hp = 30;
    bind_hero();
    step(FRAME);
    ASSERT_TRUE(r().boss);
    EXPECT_DOUBLE_EQ(r().boss_fraction, 0.75);
    // The readout holds the bar in the HUD's scaled units, so it is converted to window pixels
    // before it is compared with the 38 and 22 pixel margins.
    Rect2 bar = hud->to_screen(r().boss_bar);
    EXPECT_GE(bar.x, 38.0);
    EXPECT_LE(bar.x + bar.w, 480.0 - 38.0);
    EXPECT_LE(bar.y + bar.h, 270.0 - 22.0);
    EXPECT_NEAR(bar.x + bar.w / 2, 240.0, 1.0);
    app.tree().root()->remove_child(boss);
    step(FRAME);
    EXPECT_FALSE(r().boss);
}

TEST_F(HudTest, TouchModeUsesLargerTextAndMovesTheTopItemsDown) {
    step(FRAME);
    EXPECT_DOUBLE_EQ(r().text_size, Hud::TEXT_SIZE);
    EXPECT_DOUBLE_EQ(r().top_gap, 0.0);
    // Nothing is rebound after the switch, so the HUD must pick up touch mode on its next frame.
    Services::get()->input().touch_enabled = true;
    step(FRAME);
    EXPECT_DOUBLE_EQ(r().text_size, Hud::TOUCH_TEXT_SIZE);
    EXPECT_DOUBLE_EQ(r().top_gap, Hud::TOUCH_TOP_GAP);
}

TEST_F(HudTest, WithoutAGamepadThereIsNoHintPanel) {
    bind_hero();
    step(FRAME);
    EXPECT_TRUE(r().pad_rows.empty());
}

// ---- arrows at the screen edge ----

TEST(HudEdge, ArrowsSitOnTheInsetViewTowardTheTarget) {
    Vec2 view{480, 270};
    // From the centre (240, 135), a margin of 14 leaves 226 to each side and 121 up or down. A
    // target straight to the right therefore lands at 240 + 226 = 466.
    Vec2 right = Hud::edge_point({2000, 135}, view, 14);
    EXPECT_DOUBLE_EQ(right.x, 466);
    EXPECT_DOUBLE_EQ(right.y, 135);
    // On a diagonal the shorter half decides: the line meets the top edge after 121 upward, and so
    // 121 to the right as well.
    Vec2 corner = Hud::edge_point({240 + 1000, 135 - 1000}, view, 14);
    EXPECT_DOUBLE_EQ(corner.y, 14);
    EXPECT_NEAR(corner.x, 240 + 121, 1e-9);
}

TEST_F(HudTest, TheDoorGetsAnArrowOnlyWhileTheKeyIsHeldAndOffScreen) {
    Node* door = app.tree().root()->make_child<Node>("door");
    door->add_to_group("exit_door");
    // Level with the hero and the middle of the view, so the arrow must point almost exactly along
    // x and sit on the right edge.
    door->position = {1500, 135};
    bind_hero();
    step(FRAME);
    EXPECT_TRUE(r().arrows.empty());
    g->has_key = true;
    step(FRAME);
    ASSERT_EQ(r().arrows.size(), 1u);
    EXPECT_EQ(r().arrows[0].what, "door");
    EXPECT_DOUBLE_EQ(r().arrows[0].at.x, 480 - Hud::EDGE_MARGIN);
    EXPECT_GT(r().arrows[0].dir.x, 0.99);
    door->position = {300, 100};  // on screen
    step(FRAME);
    EXPECT_TRUE(r().arrows.empty());
    app.tree().root()->remove_child(door);
}

struct ShotCase {
    const char* name;
    Vec2 at;
    Vec2 velocity;
    bool arrow;
};

class HudShotArrows : public HudTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(HudShotArrows, OnlyShotsComingAtTheHeroAreMarked) {
    const ShotCase& c = GetParam();
    bind_hero({240, 135});
    EnemyShot* shot = app.tree().root()->make_child<EnemyShot>();
    shot->position = c.at;
    shot->velocity = c.velocity;
    // Only the HUD is stepped, so the shot is judged at exactly the position and velocity given in
    // the table.
    step(FRAME);
    ASSERT_EQ(r().arrows.size(), c.arrow ? 1u : 0u);
    if (c.arrow) {
        EXPECT_EQ(r().arrows[0].what, "shot");
    }
    app.tree().root()->remove_child(shot);
}

// An arrow needs both a shot outside the view and a velocity toward the hero at (240, 135). The
// crossing shot moves at a right angle to the line to the hero and gets none; the last one does
// approach but is already visible.
INSTANTIATE_TEST_SUITE_P(Table, HudShotArrows,
                         ::testing::Values(ShotCase{"coming_from_the_left", {-200, 135}, {95, 0}, true},
                                           ShotCase{"flying_away_to_the_left", {-200, 135}, {-95, 0}, false},
                                           ShotCase{"falling_from_above", {240, -300}, {0, 95}, true},
                                           ShotCase{"crossing_sideways", {240, -300}, {95, 0}, false},
                                           ShotCase{"on_screen", {300, 135}, {-95, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- drawn layout ----

struct CrowdCase {
    const char* name;
    double scale;
    double margin;
    bool touch;
};

class HudCrowd : public HudTest, public ::testing::WithParamInterface<CrowdCase> {};

TEST_P(HudCrowd, TheNoticeAndBannerKeepClearOfTheTopLeftBlockAndOnScreen) {
    const CrowdCase& c = GetParam();
    settings()["hud_scale"] = c.scale;
    settings()["hud_margin"] = c.margin;
    Services::get()->input().touch_enabled = c.touch;
    hud->pending_achievements = []() { return 2; };
    bind_hero();
    g->set_level(12);
    g->add_buff("haste");
    g->add_buff("consecration");
    g->notice.emit("Efeitos dos elementos liberados!",
                   "Armas com elemento agora queimam, envenenam, congelam, soltam raio em cadeia ou roubam vida.");
    // step would only process the HUD, so whole frames run here to obtain the boxes as they were
    // drawn.
    app.frame();
    app.frame();
    const Hud::Drawn& d = hud->drawn();
    // Two boxes are apart when one ends before the other starts on either axis; touching edges
    // count as apart.
    auto apart = [](Rect2 a, Rect2 b) {
        return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
    };
    // An empty box could pass the overlap checks without anything on screen, so both must have a
    // width first.
    ASSERT_GT(d.notice.w, 0);
    ASSERT_GT(d.banner.w, 0);
    EXPECT_TRUE(apart(d.notice, d.block));
    EXPECT_TRUE(apart(d.banner, d.block));
    EXPECT_TRUE(apart(d.banner, d.notice));
    for (Rect2 box : {d.notice, d.banner}) {
        Rect2 s = hud->to_screen(box);
        EXPECT_GE(s.x, 0.0);
        EXPECT_LE(s.x + s.w, 480.0);
        EXPECT_LE(s.y + s.h, 270.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HudCrowd,
                         ::testing::Values(CrowdCase{"default", 1.0, 0.0, false},
                                           CrowdCase{"largest", 1.5, 0.08, false},
                                           CrowdCase{"touch", 1.0, 0.0, true},
                                           CrowdCase{"touch_largest", 1.5, 0.08, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- gamepad hints ----

TEST_F(HudTest, TheHintPanelListsThePadActionsAndLightsAPressBriefly) {
    bool pad = false;
    // Replaces the HUD's own gamepad test, so the panel can be checked with no device attached;
    // changing pad acts as plugging one in.
    hud->pad_present = [&pad]() { return pad; };
    bind_hero();
    app.frame();
    EXPECT_TRUE(r().pad_rows.empty());
    pad = true;  // a pad plugged in: the panel appears with nothing else happening
    app.frame();
    ASSERT_EQ(r().pad_rows.size(), 8u);
    std::vector<std::string> actions, labels;
    for (const Hud::PadRow& row : r().pad_rows) {
        actions.push_back(row.action);
        labels.push_back(row.label);
        EXPECT_FALSE(row.lit) << row.action;
    }
    EXPECT_EQ(actions, (std::vector<std::string>{"jump", "attack_light", "attack_heavy", "special", "dodge",
                                                 "move_down", "potion", "pause"}));
    EXPECT_EQ(labels[0], "Pular");
    // The heavy attack and the special take their labels from the hero's class, so another class
    // would give other texts here.
    EXPECT_EQ(labels[2], HeroClasses::get("knight").heavy);
    EXPECT_EQ(labels[3], HeroClasses::get("knight").special.name);
    EXPECT_EQ(labels[5], "Defender (segurar)");

    InputRouter& in = Services::get()->input();
    // The press lasts a single frame. Row 4 is dodge, and it must still be lit on the frame after
    // the release.
    in.press("dodge");
    app.frame();
    in.release("dodge");
    app.frame();
    EXPECT_TRUE(r().pad_rows[4].lit) << "a tap stays lit a moment";
    // At 60 frames a second these add about 0.23 s, enough to outlast the 0.2 s glow.
    for (int i = 0; i < 14; ++i) app.frame();  // past 0.2 s
    EXPECT_FALSE(r().pad_rows[4].lit);

    Services::get()->input().touch_enabled = true;
    app.frame();
    EXPECT_TRUE(r().pad_rows.empty()) << "touch mode has its own buttons";
    // Touch mode goes off again first, so that the empty panel below can only be due to the
    // setting.
    Services::get()->input().touch_enabled = false;
    settings()["pad_hints"] = false;
    app.frame();
    EXPECT_TRUE(r().pad_rows.empty());
}
