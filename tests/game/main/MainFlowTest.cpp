/*
 * Drives the real Main headless through whole stretches of play: title, level, pause, death, camp,
 * boss reward, menus and the loading of effect sheets. Tests change the run through Main or the
 * services, then step frames, because screens, delays and level changes take effect as frames
 * pass; 60 frames are one second. HeadlessGame supplies the app, the services and Main, and the
 * results are read from the open screen, the current dungeon and its children.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/App.hpp"
#include "engine/io/Paths.hpp"
#include "engine/scene/SceneTree.hpp"
#include "engine/gfx/Textures.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/Player.hpp"
#include "game/core/Fx.hpp"
#include "game/core/AnimFx.hpp"
#include "game/game/Dungeon.hpp"
#include "game/main/Main.hpp"
#include "game/services/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/services/SaveManager.hpp"
#include "game/ui/Screen.hpp"
#include "engine/input/InputCodes.hpp"
#include "game/services/InputRouter.hpp"
#include "support/HeadlessGame.hpp"
#include "ui/kit/UiManager.hpp"

namespace {
using Game = HeadlessGame;

// The states a pause request can meet. LEVEL_PAUSED is reached by a first toggle, so the toggle
// under test is the second one.
enum class Setup { LEVEL, LEVEL_PAUSED, TITLE, DEATH, NO_LEVEL };

struct PauseCase {
    const char* name;
    Setup setup;
    // An empty string means that no screen is open, as while a level runs.
    const char* screen_after;
    bool paused_after;
};
}

class TogglePause : public ::testing::TestWithParam<PauseCase> {};

TEST_P(TogglePause, FollowsWhatIsOpen) {
    const PauseCase& c = GetParam();
    Game g;
    switch (c.setup) {
        case Setup::LEVEL: g.main->new_hero("", "knight"); break;
        case Setup::LEVEL_PAUSED:
            g.main->new_hero("", "knight");
            g.frames(1);
            g.main->toggle_pause();
            break;
        case Setup::TITLE: g.main->show_title(); break;
        case Setup::DEATH:
            g.main->new_hero("", "knight");
            g.frames(1);
            g.kill_hero();
            // 1.5 s, enough to get past the 1.2 s wait before the death screen; a shorter run
            // would test the toggle with no screen open.
            g.frames(90);
            break;
        case Setup::NO_LEVEL: break;
    }
    // Lets the setup settle before the toggle, and the frames after it let the screen change show.
    g.frames(2);
    g.main->toggle_pause();
    g.frames(2);
    EXPECT_EQ(g.screen(), c.screen_after);
    EXPECT_EQ(g.main->world_paused(), c.paused_after);
}

INSTANTIATE_TEST_SUITE_P(Table, TogglePause,
                         ::testing::Values(PauseCase{"running_level_opens_the_pause", Setup::LEVEL, "pause", true},
                                           PauseCase{"paused_level_resumes", Setup::LEVEL_PAUSED, "", false},
                                           PauseCase{"title_does_nothing", Setup::TITLE, "title", false},
                                           PauseCase{"death_screen_does_nothing", Setup::DEATH, "death", false},
                                           PauseCase{"no_level_does_nothing", Setup::NO_LEVEL, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainFlow, DeathEndsTheRunAndDeletesTheCampaign) {
    Game g;
    g.main->new_hero("", "wizard");
    g.frames(2);
    ASSERT_TRUE(Services::get()->save().has_campaign());
    g.kill_hero();
    g.frames(60);  // 1 s: the death screen waits 1.2 s
    EXPECT_EQ(g.screen(), "");
    // 90 frames in all, 1.5 s, which passes the 1.2 s wait that the first 60 did not reach.
    g.frames(30);
    EXPECT_EQ(g.screen(), "death");
    EXPECT_FALSE(Services::get()->save().has_campaign());
}

TEST(MainFlow, DoorAndDeathDelaysKeepCountingWhilePaused) {
    Game g;
    g.main->new_hero("", "knight");
    g.frames(2);
    // The door starts its delay just before the pause. The two frames after the pause are too few
    // for a delay that had stood still, so reaching the camp shows that it kept counting.
    g.main->dungeon()->open_door();
    g.main->set_world_paused(true);
    g.frames(40);  // 0.67 s
    g.main->set_world_paused(false);
    g.frames(2);
    ASSERT_TRUE(g.main->dungeon());
    EXPECT_TRUE(g.main->dungeon()->camp);
}

TEST(MainFlow, SaveAndQuitInTheCampThenContinueReturnsToTheCamp) {
    Game g;
    g.main->new_hero("", "knight");
    g.frames(2);
    g.main->dungeon()->open_door();
    g.frames(45);
    ASSERT_TRUE(g.main->dungeon() && g.main->dungeon()->camp);
    g.main->save_and_quit();
    g.frames(2);
    EXPECT_EQ(g.screen(), "title");
    EXPECT_FALSE(g.main->dungeon());
    g.main->continue_campaign();
    g.frames(2);
    ASSERT_TRUE(g.main->dungeon());
    EXPECT_TRUE(g.main->dungeon()->camp);
    // The camp belongs to the dungeon just finished: continuing must not move the run on to
    // dungeon 2.
    EXPECT_EQ(Services::get()->game().dungeon, 1);
}

TEST(MainFlow, ContinueWithoutACampaignShowsTheTitle) {
    Game g;
    g.main->continue_campaign();
    g.frames(1);
    EXPECT_EQ(g.screen(), "title");
}

// Writes the campaign straight through the save service, without playing a level, so only the
// stored stage name decides where the hero lands.
TEST(MainFlow, MerchantStageContinuesIntoTheCamp) {
    Game g;
    GameState& gs = Services::get()->game();
    gs.new_run("Ana", "templar");
    Services::get()->save().save_campaign(gs, "merchant");
    g.main->continue_campaign();
    g.frames(1);
    ASSERT_TRUE(g.main->dungeon());
    EXPECT_TRUE(g.main->dungeon()->camp);
}

TEST(MainFlow, BackButtonOnTheTalentChoiceDoesNothing) {
    Game g;
    g.main->new_hero("", "knight");
    g.frames(1);
    // A pending talent is enough to open the choice over a running level. The world must stay
    // paused after go_back, or the level would run on behind an unanswered choice.
    Services::get()->game().pending_talents = 1;
    g.frames(2);
    ASSERT_EQ(g.screen(), "talent_choice");
    g.main->go_back();
    g.frames(2);
    EXPECT_EQ(g.screen(), "talent_choice");
    EXPECT_TRUE(g.main->world_paused());
}

// The camp takes the place of the old level, so it must also go in at the front and not be
// appended after Main's other children.
TEST(MainFlow, EveryLevelIsMainsFirstChild) {
    Game g;
    g.main->new_hero("", "knight");
    g.frames(1);
    ASSERT_NE(g.main->dungeon(), nullptr);
    EXPECT_EQ(g.main->children().front().get(), g.main->dungeon());
    g.main->start_dungeon(Json::object(), true);  // the camp replaces it
    g.frames(1);
    EXPECT_EQ(g.main->children().front().get(), g.main->dungeon());
}

TEST(MainFlow, TheCampShowsWhatTheBossDungeonPaid) {
    Game g;
    g.main->new_hero("", "knight");
    GameState& run = g.env->game();
    // Set before start_dungeon, which builds the level from the run's current number.
    run.dungeon = 10;  // a boss arena, and every tenth dungeon pays purple coins
    g.main->start_dungeon();
    g.frames(2);
    Dungeon* arena = g.main->dungeon();
    ASSERT_NE(arena, nullptr);
    ASSERT_NE(arena->boss, nullptr);
    arena->boss->take_hit(1000000, 1, 0, "", false);
    g.frames(2);
    // Leaves the hero nearly dead, so the camp has life to restore and a text to show for it.
    run.hp = 1;
    arena->open_door();
    // Waits at most 2 s and stops at the first frame with a camp, so the texts are read as soon as
    // they can be there.
    for (int i = 0; i < 120 && !(g.main->dungeon() && g.main->dungeon()->camp); ++i) g.frames(1);
    Dungeon* camp = g.main->dungeon();
    ASSERT_TRUE(camp && camp->camp);
    std::vector<std::string> texts;
    for (const auto& c : camp->children())
        if (auto* fx = dynamic_cast<Fx*>(c.get()); fx && fx->kind == Fx::Kind::TEXT) texts.push_back(fx->text);
    // Matches the beginning and the end and leaves the amount between them free: "+5 vida" fits
    // "+" and " vida". The length check comes first because the position for compare is found by
    // subtraction.
    auto has = [&](const std::string& start, const std::string& end) {
        for (const std::string& t : texts)
            if (t.rfind(start, 0) == 0 && t.size() > end.size() && t.compare(t.size() - end.size(), end.size(), end) == 0)
                return true;
        return false;
    };
    EXPECT_TRUE(has("+", " vida")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(has("+", " moedas roxas!")) << ::testing::PrintToString(texts);
}

TEST(MainFlow, AHeldPadDirectionKeepsSteppingThroughAMenu) {
    Game g;
    g.main->show_title();
    g.frames(2);
    InputRouter& in = g.env->input();
    int pad = in.input().add_virtual_pad("Test pad");
    int moves = 0;
    // Connected before the button goes down, so the first step is counted along with the repeats.
    UiManager::of(&g.app.tree()).focus_changed.connect([&](Control*) { ++moves; });
    in.input().set_pad_button(pad, PadButton::DPAD_DOWN, true);
    // After 0.35 s there is room for about eight repeats in the second, but the list of buttons
    // may end sooner, hence the low bound of 3.
    g.frames(60);  // one second held: the first step, then a repeat every 0.08 s after 0.35 s
    in.input().set_pad_button(pad, PadButton::DPAD_DOWN, false);
    EXPECT_GE(moves, 3);  // down the title's buttons to the last one, not one step only
    // These frames let a step already under way finish before the count is taken as the reference.
    g.frames(30);
    int after = moves;
    g.frames(30);
    EXPECT_EQ(moves, after);  // released: no more steps
}

TEST(MainFlow, ALevelUpShowsItsTextOnce) {
    Game g;
    g.main->new_hero("", "knight");
    g.frames(2);
    GameState& run = g.env->game();
    // Exactly the missing amount, so the hero gains one level and "Nível 2!" is the text to
    // expect.
    run.add_xp(run.xp_to_next());
    g.frames(1);
    int shown = 0;
    for (const auto& c : g.main->dungeon()->children())
        if (auto* fx = dynamic_cast<Fx*>(c.get()); fx && fx->kind == Fx::Kind::TEXT && fx->text == "Nível 2!") ++shown;
    EXPECT_EQ(shown, 1);
}

namespace {
// Counts the sheets that Textures::find already knows. Asking does not load them, or the checks
// for zero below could not hold.
int sheets_loaded() {
    int n = 0;
    for (const std::string& id : AnimFx::PACK_IDS) n += Textures::find(AnimFx::pack_path(id)) ? 1 : 0;
    return n;
}
int all_sheets() { return static_cast<int>(AnimFx::PACK_IDS.size()); }
}  // namespace

// The title shows before any effect sheet is decoded; they follow one a frame. Textures live for
// the whole process: run alone (as CTest runs every test) each of these starts clean.
TEST(EffectSheets, LoadOneAFrameAfterTheFirstTitleFrame) {
    if (sheets_loaded() > 0) GTEST_SKIP() << "an earlier test in this process loaded the sheets";
    Game g;
    g.main->start();
    g.frames(1);
    EXPECT_EQ(sheets_loaded(), 0);
    // Four frames have now run: loading has begun but must not be complete, which rules out
    // loading all sheets in one go. Twenty more are enough for the rest.
    g.frames(3);
    EXPECT_GT(sheets_loaded(), 0);
    EXPECT_LT(sheets_loaded(), all_sheets());
    g.frames(20);
    EXPECT_EQ(sheets_loaded(), all_sheets());
}

TEST(EffectSheets, AreAllThereWhenALevelStartsAtOnce) {
    if (sheets_loaded() > 0) GTEST_SKIP() << "an earlier test in this process loaded the sheets";
    Game g;
    g.main->new_hero("", "knight");
    // No frame has run since new_hero, so the sheets not yet loaded must be loaded within that
    // call and not left to the one-a-frame queue.
    EXPECT_EQ(sheets_loaded(), all_sheets());
}
