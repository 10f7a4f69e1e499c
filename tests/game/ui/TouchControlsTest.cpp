/*
 * Tests the on-screen stick and buttons at three depths: the control layer alone with touches fed
 * in by hand, the layer under a window that receives SDL events, and the layer inside a headless
 * game. A touch goes through the layer's hit test or stick maths and becomes an action of the
 * input router, and the tests begin a new frame before they read that action. Finger numbers tie a
 * press to its lift. Positions are given in the 480 x 270 interface; the window tests convert them
 * to window pixels first.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/gfx/Textures.hpp"
#include "engine/input/InputCodes.hpp"
#include "game/diag/WebProbe.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/Services.hpp"
#include "game/ui/Hud.hpp"
#include "game/ui/TouchControls.hpp"
#include "support/HeadlessGame.hpp"
#include "support/TestGame.hpp"
#include "ui/kit/UiInput.hpp"

namespace {
using Phase = TouchEvent::Phase;

// The layer on its own over a 480 x 270 interface, with the services of a test profile.
class Touch : public ::testing::Test {
protected:
    // Declared before the layer, so it is destroyed after it: the layer works on the input, game
    // and settings reached through here.
    std::unique_ptr<TestGame> env;
    std::unique_ptr<TouchControls> t;

    void SetUp() override {
        env = std::make_unique<TestGame>("touch");
        ASSERT_TRUE(env->ok());
        make();
    }
    // Builds a fresh layer at the given scale. The setting is written before the constructor runs,
    // so the new layer cannot start from an older scale. A test that calls this again loses the
    // fingers and stick of the former layer.
    void make(double scale = 1.0) {
        env->services().meta().settings["touch_scale"] = scale;
        t = std::make_unique<TouchControls>(env->input(), env->game(), env->services().meta());
        t->set_size({480, 270});
    }
    // These skip SDL, so the finger number is whatever the test picks, and it must stay the same
    // from DOWN to UP.
    void down(int64_t f, Vec2 p) { t->touch(Phase::DOWN, f, p); }
    void move(int64_t f, Vec2 p) { t->touch(Phase::MOVE, f, p); }
    void up(int64_t f, Vec2 p = {}) { t->touch(Phase::UP, f, p); }
    // The actions as the next frame reads them.
    InputRouter& latched() {
        // Takes the presses made since the last frame into what is_pressed and just_pressed
        // report. One more call without a new press ends just_pressed, while is_pressed stays on.
        env->input().map().begin_frame();
        return env->input();
    }
    // Gives the pressed buttons and directions as one set, so a comparison also catches an action
    // that should not be there. It goes through latched() and so uses up a frame: a test that
    // cares about just_pressed calls latched() itself.
    std::set<std::string> held() {
        InputRouter& in = latched();
        std::set<std::string> out;
        for (const TouchControls::Button& b : TouchControls::BUTTONS)
            if (in.is_pressed(b.action)) out.insert(b.action);
        for (const std::string& a : TouchControls::MOVES)
            if (in.is_pressed(a)) out.insert(a);
        return out;
    }
    // An unknown action marks the test as failed but does not stop it; the test runs on with a
    // default point.
    Vec2 centre(const std::string& action) const {
        for (const TouchControls::Button& b : TouchControls::BUTTONS)
            if (b.action == action) return t->button_centre(b);
        ADD_FAILURE() << "no button " << action;
        return {};
    }
    // The radius after scaling, without the touch slop: 21 * 1.3 = 27.3 for the light attack at
    // scale 1.3. An unknown action gives 0 and reports nothing.
    double radius(const std::string& action) const {
        for (const TouchControls::Button& b : TouchControls::BUTTONS)
            if (b.action == action) return b.radius * t->k();
        return 0;
    }
};

// ---- the stick ----

struct StickCase {
    const char* name;
    double scale;
    Vec2 push;  // from where the finger came down
    std::set<std::string> held;
    std::string strongest;  // an action of `held` and its strength
    // Compared only when `strongest` is named; the other rows check the set alone. Horizontal
    // strength is the push over the radius times 1.3, so 6.9 / 30 = 0.23 gives 0.299, and a push
    // of 45 stops at 1.0. Vertical strength has no such factor: 18.3 / 30 = 0.61.
    double strength;
};

class StickDirections : public Touch, public ::testing::WithParamInterface<StickCase> {};

// Two rows show that passing the vertical dead zone is not enough on a diagonal; the push must be
// steep as well. (19.5, 18.3) has a ratio of about 0.94 and holds down too, while (21, 18.3) is
// just as far down but has about 0.87 and only walks.
TEST_P(StickDirections, PressOnlyOutsideTheDeadZones) {
    const StickCase& c = GetParam();
    make(c.scale);
    // In the left half and clear of the buttons, where a finger takes the stick.
    Vec2 origin{120, 170};
    down(1, origin);
    ASSERT_TRUE(t->stick_held());
    move(1, origin + c.push);
    // held() also begins the frame that takes up the move, so it has to run before the strength is
    // read.
    EXPECT_EQ(held(), c.held);
    if (!c.strongest.empty()) {
        EXPECT_NEAR(env->input().strength(c.strongest), c.strength, 1e-6);
    }
}

// Radius 30 at scale 1 (39 at 1.3): the horizontal dead zone ends at 0.22 of it, the vertical at 0.6.
INSTANTIATE_TEST_SUITE_P(Table, StickDirections,
                         ::testing::Values(
                             StickCase{"InsideHorizontal", 1.0, {6.5, 0}, {}, "", 0},
                             StickCase{"OutsideRight", 1.0, {6.9, 0}, {"move_right"}, "move_right", 0.23 * 1.3},
                             StickCase{"OutsideLeft", 1.0, {-6.9, 0}, {"move_left"}, "move_left", 0.23 * 1.3},
                             StickCase{"InsideVertical", 1.0, {0, 17.9}, {}, "", 0},
                             StickCase{"OutsideDown", 1.0, {0, 18.3}, {"move_down"}, "move_down", 0.61},
                             StickCase{"OutsideUp", 1.0, {0, -18.3}, {"move_up"}, "move_up", 0.61},
                             StickCase{"DiagonalWalksWithoutGuarding", 1.0, {28, 14}, {"move_right"}, "", 0},
                             StickCase{"SteepDiagonalGuardsToo", 1.0, {19.5, 18.3}, {"move_right", "move_down"}, "", 0},
                             StickCase{"LessSteepOnlyWalks", 1.0, {21, 18.3}, {"move_right"}, "", 0},
                             StickCase{"PastTheRimIsFullSpeed", 1.0, {45, 0}, {"move_right"}, "move_right", 1.0},
                             StickCase{"LargerStickInside", 1.3, {8.4, 0}, {}, "", 0},
                             StickCase{"LargerStickOutside", 1.3, {9.0, 0}, {"move_right"}, "", 0}),
                         [](const ::testing::TestParamInfo<StickCase>& i) { return std::string(i.param.name); });

TEST_F(Touch, APushUpAndLeftPastTheRimWalksLeft) {
    down(1, {40, 270 - 40});
    // The push of (-30, -30) is 42.4 long, just past the 42 = 1.4 * 30 at which the origin starts
    // to follow. Its horizontal share, about 0.71, is still far beyond the dead zone, so the walk
    // must not get lost there.
    move(1, {10, 270 - 70});
    EXPECT_TRUE(held().count("move_left"));
}

TEST_F(Touch, AWobbleWhileHoldingDownIsNoSecondPress) {
    Vec2 o{100, 150};
    down(1, o);
    move(1, o + Vec2(0, 28));
    InputRouter& in = latched();
    EXPECT_TRUE(in.is_pressed("move_down"));
    EXPECT_TRUE(in.just_pressed("move_down"));
    // 27 / 30 = 0.9 is still past the vertical dead zone and 2 / 30 is inside the horizontal one,
    // so the same action goes on with a new strength. A layer that released and pressed again on
    // each move would show a second just_pressed here.
    move(1, o + Vec2(2, 27));
    latched();
    EXPECT_TRUE(in.is_pressed("move_down"));
    EXPECT_FALSE(in.just_pressed("move_down"));
    EXPECT_NEAR(in.strength("move_down"), 27.0 / 30.0, 0.01);
}

TEST_F(Touch, TheStickFollowsAFingerPastOnePointFourRadii) {
    down(1, {100, 200});
    // 60 to the right is beyond the limit of 42, so the origin is dragged along to 160 - 42 = 118
    // and the vector is cut to length 1.
    move(1, {160, 200});
    latched();
    EXPECT_NEAR(t->stick_origin().x, 160 - 1.4 * 30, 1e-9);
    EXPECT_NEAR(t->stick_vector().x, 1.0, 1e-9);
    // Coming back a little now walks left of the moved origin, not right of the first one.
    move(1, {108, 200});
    // 108 lies 10 left of the moved origin, -0.33 of the radius. Measured from the first origin it
    // would be 8 to the right, 0.27, and would walk right.
    EXPECT_EQ(held(), (std::set<std::string>{"move_left"}));
}

TEST_F(Touch, ATouchInTheLeftHalfAwayFromButtonsDrivesTheStickAndPressesNothing) {
    down(1, {150, 120});
    EXPECT_TRUE(t->stick_held());
    // The origin is where the finger lands, not the resting place, so landing alone is a push of
    // zero and presses no direction.
    EXPECT_EQ(t->stick_origin(), Vec2(150, 120));
    EXPECT_TRUE(held().empty());
    // The right half away from the buttons does nothing at all, and a second finger in the
    // left half does not take the stick over.
    down(2, {300, 100});
    down(3, {60, 60});
    EXPECT_EQ(t->stick_origin(), Vec2(150, 120));
    EXPECT_EQ(t->held_by(2), "");
    EXPECT_EQ(t->held_by(3), "");
    up(1);
    EXPECT_FALSE(t->stick_held());
    EXPECT_TRUE(held().empty());
}

// ---- the buttons ----

TEST_F(Touch, TheCentreOfEveryButtonHitsIt) {
    // The centres move as the buttons grow, so a neighbour that came to cover a centre at 1.3
    // would show up here.
    for (double scale : {1.0, 1.3}) {
        make(scale);
        for (const TouchControls::Button& b : TouchControls::BUTTONS)
            EXPECT_EQ(t->button_at(t->button_centre(b)), b.action) << b.action << " at scale " << scale;
    }
}

struct EdgeCase {
    std::string action;
    // A unit vector, so that multiplying it by the reach gives a distance. If it pointed into
    // another button's reach, the outer point would hit that button instead of nothing.
    Vec2 dir;  // away from the other buttons
    double scale;
};

class ButtonEdges : public Touch, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ButtonEdges, ReachTheRadiusPlusTheSlopAndNoFurther) {
    const EdgeCase& c = GetParam();
    make(c.scale);
    Vec2 at = centre(c.action);
    // For the light attack this is 21 + 7 = 28 at scale 1 and 27.3 + 7 = 34.3 at 1.3. The two
    // points tested lie 0.05 on either side of it.
    double reach = radius(c.action) + TouchControls::TOUCH_SLOP;
    EXPECT_EQ(t->button_at(at + c.dir * (reach - 0.05)), c.action);
    EXPECT_EQ(t->button_at(at + c.dir * (reach + 0.05)), "");
}

// The slop stays 7 when the buttons grow.
INSTANTIATE_TEST_SUITE_P(Table, ButtonEdges,
                         ::testing::Values(EdgeCase{"attack_light", {0, 1}, 1.0}, EdgeCase{"jump", {0, 1}, 1.0},
                                           EdgeCase{"guard", {-1, 0}, 1.0}, EdgeCase{"potion", {0, -1}, 1.0},
                                           EdgeCase{"pause", {-1, 0}, 1.0}, EdgeCase{"attack_light", {0, 1}, 1.3},
                                           EdgeCase{"jump", {0, 1}, 1.3}, EdgeCase{"pause", {1, 0}, 1.3}),
                         [](const ::testing::TestParamInfo<EdgeCase>& i) {
                             // GoogleTest wants names that are unique and made of letters, digits
                             // and underscores, so the larger rows get a word and not the number
                             // 1.3.
                             return i.param.action + (i.param.scale > 1.0 ? "_scaled" : "");
                         });

TEST_F(Touch, BetweenTwoButtonsTheNearerEdgeWins) {
    // Jump and the light attack stand less than two slops apart.
    Vec2 a = centre("jump"), b = centre("attack_light");
    // Walks the line between the centres. `gap` is the free space between the rims; as it is under
    // two slops, its middle is within reach of both buttons, and a step of 0.02 to either side
    // must change the answer. The distance to the rim decides, not the order in the table.
    Vec2 dir = (b - a).normalized();
    double gap = (b - a).length() - radius("jump") - radius("attack_light");
    ASSERT_LT(gap, 2 * TouchControls::TOUCH_SLOP);
    EXPECT_EQ(t->button_at(a + dir * (radius("jump") + gap / 2 - 0.02)), "jump");
    EXPECT_EQ(t->button_at(a + dir * (radius("jump") + gap / 2 + 0.02)), "attack_light");
}

TEST_F(Touch, AtScaleOnePointThreeButtonsAndStickAreLargerAndFurtherIn) {
    make(1.3);
    // Distances from the screen's edges scale too: 34 and 40 in from the lower right corner become
    // 44.2 and 52, which puts the centre at (435.8, 218). The stick's rest moves from 54 to 70.2
    // from the left.
    EXPECT_NEAR(centre("attack_light").x, 480 - 34 * 1.3, 1e-9);
    EXPECT_NEAR(centre("attack_light").y, 270 - 40 * 1.3, 1e-9);
    EXPECT_NEAR(t->stick_rest().x, 54 * 1.3, 1e-9);
    EXPECT_NEAR(radius("attack_light"), 21 * 1.3, 1e-9);
}

TEST_F(Touch, HoldingTheStickWhileTappingButtonsKeepsEachFingersAction) {
    down(1, {100, 200});
    // The stick finger sends nothing more until it lifts, so move_right has to last through the
    // taps of the others without a new event.
    move(1, {125, 200});
    down(2, centre("attack_light"));
    EXPECT_EQ(held(), (std::set<std::string>{"move_right", "attack_light"}));
    up(2);
    down(3, centre("jump"));
    EXPECT_EQ(held(), (std::set<std::string>{"move_right", "jump"}));
    up(1);
    EXPECT_EQ(held(), (std::set<std::string>{"jump"}));
    up(3);
    EXPECT_TRUE(held().empty());
}

TEST_F(Touch, TwoFingersOnOneButtonHoldItUntilTheLastLifts) {
    down(1, centre("guard"));
    down(2, centre("dodge"));
    latched();
    // Finger 2 slides onto the button finger 1 already holds. The hold has to count per finger:
    // with a single flag for the action, lifting finger 1 would release guard under finger 2.
    move(2, centre("guard"));
    latched();
    up(1);
    EXPECT_EQ(held(), (std::set<std::string>{"guard"}));
    up(2);
    EXPECT_TRUE(held().empty());
}

TEST_F(Touch, SlidingSwapsButtonsButNeverOntoPauseAndOffEveryButtonKeepsTheAction) {
    down(1, centre("jump"));
    latched();
    move(1, centre("attack_light"));
    InputRouter& in = latched();
    EXPECT_FALSE(in.is_pressed("jump"));
    EXPECT_TRUE(in.is_pressed("attack_light"));
    // A slide onto pause is ignored and the former action goes on, so a straying thumb does not
    // pause the game.
    move(1, centre("pause"));
    EXPECT_EQ(held(), (std::set<std::string>{"attack_light"}));
    move(1, {300, 120});
    EXPECT_EQ(held(), (std::set<std::string>{"attack_light"}));
    up(1);
    EXPECT_TRUE(held().empty());
}

// ---- hiding ----

TEST_F(Touch, ResetReleasesEverythingAndAHiddenLayerTakesOnlyLifts) {
    down(1, {100, 200});
    latched();
    move(1, {70, 200});
    down(2, centre("potion"));
    ASSERT_EQ(held(), (std::set<std::string>{"move_left", "potion"}));
    t->visible = false;
    // Forgets the fingers as well as the actions, so the later move of finger 1 finds no stick to
    // drive.
    t->reset();
    EXPECT_TRUE(held().empty());
    EXPECT_FALSE(t->stick_held());
    EXPECT_EQ(t->held_by(2), "");
    down(3, centre("jump"));
    move(1, {40, 200});
    EXPECT_TRUE(held().empty());
    t->visible = true;
    down(4, centre("dodge"));
    latched();
    // Hidden without a reset this time, so dodge is still held. If the hidden layer ignored the
    // lift, the action would stay pressed.
    t->visible = false;
    up(4);
    EXPECT_TRUE(held().empty());
}

TEST_F(Touch, FingersThatBeganOnTheLayerNeverReachTheMenus) {
    down(1, centre("pause"));
    down(2, {300, 60});  // on nothing: free for the menus
    up(1);
    UiInput in;
    // What the menus would receive. Finger 1 began on pause, so both its DOWN and its UP are taken
    // out, even though the layer has already seen it lift; finger 2 took nothing and is kept.
    in.touches = {{UiTouch::DOWN, 1, centre("pause")}, {UiTouch::DOWN, 2, {300, 60}}, {UiTouch::UP, 1, centre("pause")}};
    t->filter(in);
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].finger, 2);
    // Once seen lifted the finger is free again.
    UiInput later;
    later.touches = {{UiTouch::DOWN, 1, {300, 60}}};
    // The UP filtered above freed number 1, which a later touch may carry again. Without that, the
    // new finger would be swallowed as well.
    t->filter(later);
    EXPECT_EQ(later.touches.size(), 1u);
}

// ---- what it shows ----

TEST_F(Touch, TheSpecialIsDimmedAndNamesItsLevelUntilItOpens) {
    env->game().new_run("Teste", "knight");
    // Refreshes the readout without moving time on. It has to run again after the level changes,
    // before the label is read.
    t->process(0);
    const TouchControls::ButtonView* special = nullptr;
    for (const auto& v : t->readout().buttons)
        if (v.button->action == "special") special = &v;
    ASSERT_NE(special, nullptr);
    EXPECT_TRUE(special->dimmed);
    EXPECT_EQ(special->label, "Nv 10");
    env->game().set_level(10);
    t->process(0);
    EXPECT_FALSE(special->dimmed);
    EXPECT_EQ(special->label, "Especial");
}

// A button added to the table without its picture file fails here under its icon's name.
TEST(TouchIcons, EveryButtonHasItsPaintedIcon) {
    for (const TouchControls::Button& b : TouchControls::BUTTONS)
        EXPECT_TRUE(Textures::exists(std::string(TouchControls::ICON_DIR) + b.icon + ".png")) << b.icon;
}

// ---- through the window ----

// A phone's landscape screen: the 480 x 270 picture fills the height four times over, with
// bars at the sides; fingers take the game's way from SDL through the letterbox.
class TouchWindow : public ::testing::Test {
protected:
    // Declared first, so it is destroyed after env, which is given its address.
    App app;
    std::unique_ptr<TestGame> env;
    Node* layer = nullptr;
    TouchControls* t = nullptr;

    void SetUp() override {
        AppConfig cfg;
        cfg.headless = true;
        // The scale is 1080 / 270 = 4, so the picture is 1920 wide and leaves (2340 - 1920) / 2 =
        // 210 pixels of bar on each side.
        cfg.width = 2340;
        cfg.height = 1080;
        ASSERT_TRUE(app.init(cfg));
        env = std::make_unique<TestGame>(TestGame::Options{"touch", &app, nullptr, false, {"--smoke", "--touch"}});
        ASSERT_TRUE(env->ok());
        WorldView::install(app);
        layer = app.tree().root()->make_child<Node>("interface");
        layer->canvas_layer = 10;
        t = layer->make_child<TouchControls>(env->input(), env->game(), env->services().meta());
        app.frame();
    }
    // The layer goes before the services it presses through.
    void TearDown() override {
        app.tree().root()->remove_child(layer);
        env.reset();
    }
    // SDL gives finger positions as fractions of the window, hence the division by its size:
    // canvas x = -20 is 210 - 80 = 130 pixels, about 0.056. The event is only queued here and
    // takes effect in a later app.frame().
    void finger(Uint32 type, SDL_FingerID id, Vec2 canvas) {
        Vec2 px = WorldView::current()->canvas_to_window(canvas);
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = static_cast<float>(px.x / 2340.0);
        e.tfinger.y = static_cast<float>(px.y / 1080.0);
        SDL_PushEvent(&e);
    }
    Vec2 centre(const std::string& action) const {
        for (const TouchControls::Button& b : TouchControls::BUTTONS)
            if (b.action == action) return t->button_centre(b);
        return {};
    }
};

TEST_F(TouchWindow, FingersMapThroughTheLetterboxOfThePicture) {
    ASSERT_NEAR(WorldView::current()->scale(), 4.0, 1e-9);
    finger(SDL_FINGERDOWN, 5, centre("attack_light"));
    app.frame();
    // Actions are read as of a frame's start, so a second frame follows the one that takes the
    // event from the queue.
    app.frame();
    EXPECT_TRUE(env->input().is_pressed("attack_light"));
    EXPECT_EQ(t->held_by(5), "attack_light");
    // A thumb on the black bar left of the picture still takes the stick.
    finger(SDL_FINGERDOWN, 6, {-20, 200});
    // 30 to the right of where the finger landed, well past the dead zone although it started
    // outside the picture.
    finger(SDL_FINGERMOTION, 6, {10, 200});
    app.frame();
    app.frame();
    EXPECT_TRUE(t->stick_held());
    EXPECT_TRUE(env->input().is_pressed("move_right"));
    finger(SDL_FINGERUP, 5, centre("attack_light"));
    finger(SDL_FINGERUP, 6, {10, 200});
    app.frame();
    app.frame();
    EXPECT_FALSE(env->input().is_pressed("attack_light"));
    EXPECT_FALSE(env->input().is_pressed("move_right"));
}

TEST_F(TouchWindow, WithTouchOnTheCommandLineTheMouseStandsInForAFinger) {
    ASSERT_FALSE(env->input().uses_mouse());
    Vec2 px = WorldView::current()->canvas_to_window(centre("jump"));
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // Mouse events carry window pixels, not fractions, so there is no division as in finger().
    e.button.x = static_cast<int>(px.x);
    e.button.y = static_cast<int>(px.y);
    SDL_PushEvent(&e);
    app.frame();
    app.frame();
    EXPECT_TRUE(env->input().is_pressed("jump"));
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    app.frame();
    app.frame();
    EXPECT_FALSE(env->input().is_pressed("jump"));
    // A click on pause that opens a menu (the layer hidden and reset under the held button)
    // still gives the mouse back to the menus once the button comes up.
    px = WorldView::current()->canvas_to_window(centre("pause"));
    e.button.x = static_cast<int>(px.x);
    e.button.y = static_cast<int>(px.y);
    e.type = SDL_MOUSEBUTTONDOWN;
    SDL_PushEvent(&e);
    app.frame();
    t->visible = false;
    t->reset();
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    app.frame();
    UiInput seen;
    // Stands for the menus' input at the release. The press began on the layer, so filter clears
    // it although the layer has since been hidden and reset; the click after that must pass.
    seen.pointer_pressed = seen.pointer_released = true;
    t->filter(seen);
    EXPECT_FALSE(seen.pointer_pressed);
    UiInput menu_click;
    menu_click.pointer_pressed = true;
    t->filter(menu_click);
    EXPECT_TRUE(menu_click.pointer_pressed);
    // Held when the window loses the focus: no release comes, yet nothing stays pressed.
    t->visible = true;
    px = WorldView::current()->canvas_to_window(centre("dodge"));
    e.button.x = static_cast<int>(px.x);
    e.button.y = static_cast<int>(px.y);
    e.type = SDL_MOUSEBUTTONDOWN;
    SDL_PushEvent(&e);
    app.frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    app.frame();
    app.frame();
    EXPECT_FALSE(env->input().is_pressed("dodge"));
}

// ---- in the game ----

TEST(TouchInGame, OpeningAMenuHidesTheLayerAndReleasesWhatItHeld) {
    HeadlessGame g;
    g.main->set_touch_controls(true);
    g.main->new_hero("", "knight");
    g.frames(2);
    TouchControls* t = g.main->touch();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->visible);
    Vec2 rest = t->stick_rest();
    t->touch(Phase::DOWN, 1, rest);
    t->touch(Phase::MOVE, 1, rest + Vec2(-25, 0));
    for (const TouchControls::Button& b : TouchControls::BUTTONS)
        if (b.action == "guard") t->touch(Phase::DOWN, 2, t->button_centre(b));
    g.frames(1);
    InputRouter& in = Services::get()->input();
    ASSERT_TRUE(in.is_pressed("move_left"));
    ASSERT_TRUE(in.is_pressed("guard"));
    // Neither finger is lifted, so the two actions can end only through the change of screen.
    g.main->toggle_pause();
    g.frames(1);
    EXPECT_EQ(g.screen(), "pause");
    EXPECT_FALSE(t->visible);
    EXPECT_FALSE(t->stick_held());
    EXPECT_FALSE(in.is_pressed("move_left"));
    EXPECT_FALSE(in.is_pressed("guard"));
    g.main->toggle_pause();
    g.frames(1);
    EXPECT_TRUE(t->visible);
    // The layer sits just above the HUD, below any screen.
    const auto& layer = g.main->ui_layer()->children();
    ASSERT_GE(layer.size(), 2u);
    EXPECT_EQ(layer[0].get(), g.main->hud());
    EXPECT_EQ(layer[1].get(), t);
}
// What the browser test reads: the hero, the held actions and where the buttons are.
TEST(TouchInGame, TheProbeReportsTheHeroTheHeldActionsAndTheButtons) {
    HeadlessGame g;
    WorldView::install(g.app);
    g.main->set_touch_controls(true);
    g.main->new_hero("", "knight");
    g.frames(2);
    TouchControls* t = g.main->touch();
    ASSERT_NE(t, nullptr);
    for (const TouchControls::Button& b : TouchControls::BUTTONS)
        if (b.action == "jump") t->touch(Phase::DOWN, 1, t->button_centre(b));
    g.frames(1);
    // With exceptions turned off, bad text gives a discarded value that the next check catches. A
    // missing key then reads as null and fails its own check.
    Json s = Json::parse(WebProbe::state(), nullptr, false);
    ASSERT_FALSE(s.is_discarded());
    EXPECT_EQ(s["screen"], "");
    EXPECT_TRUE(s["hero"].is_object());
    EXPECT_TRUE(s["hero"]["x"].is_number());
    EXPECT_NE(std::find(s["held"].begin(), s["held"].end(), "jump"), s["held"].end());
    ASSERT_TRUE(s["touch"].is_object());
    EXPECT_EQ(s["touch"]["shown"], true);
    EXPECT_EQ(s["touch"]["buttons"]["pause"].size(), 2u);
    EXPECT_EQ(s["out"][0], 480);
}
}  // namespace
