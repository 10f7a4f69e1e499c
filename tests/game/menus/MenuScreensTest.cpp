/*
 * Walks through the title screen, the tutorial and the question before leaving a camp, all inside
 * a headless game. Helpers prepare the state a screen is built from, such as a saved run or a Main
 * with the tutorial on, and then give the screen or the focused control. The tests press buttons
 * directly or call Main as the game would, let frames pass where a screen has to change, and check
 * the texts, the focus and whether the world is paused. Exact texts depend on the language, so
 * some tests choose one before the screen is built.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/HeroClasses.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/data/Loc.hpp"
#include "game/services/SaveManager.hpp"
#include "game/ui/ConfirmExit.hpp"
#include "game/ui/TitleScreen.hpp"
#include "game/ui/TutorialScreen.hpp"
#include "support/HeadlessGame.hpp"
#include "ui/kit/Button.hpp"
#include "ui/kit/UiManager.hpp"
#include "ui/kit/UiText.hpp"

namespace {
// Call it after saving a run or choosing a language, because the menu is expected to show that
// state. The result is null when some other screen is open.
TitleScreen* title(HeadlessGame& g) {
    g.main->show_title();
    g.frames(2);
    return dynamic_cast<TitleScreen*>(g.main->screen());
}

Control* focus(HeadlessGame& g) { return UiManager::of(&g.app.tree()).focus_owner(); }

// A button's text with its no-break spaces read as spaces.
std::string plain(std::string text) {
    // The no-break space is two bytes long in UTF-8, hence the length 2. The search can go on from
    // the same place, since a plain space stands there now.
    for (size_t at = text.find("\u00A0"); at != std::string::npos; at = text.find("\u00A0", at)) text.replace(at, 2, " ");
    return text;
}

// The run is made as a knight and the class id is put in afterwards, so an id that the class table
// lacks, such as "druid", reaches the file too. A failed ASSERT here leaves only this function,
// not the test that called it.
void save_run(const std::string& class_id) {
    GameState& s = Services::get()->game();
    s.new_run("Wren", "knight");
    s.set_level(7);
    s.dungeon = 4;
    s.class_id = class_id;
    ASSERT_TRUE(Services::get()->save().save_campaign(s, "camp"));
}

// Main with the tutorial switched on, as in a normal start.
void with_tutorial(HeadlessGame& g) {
    // The old Main leaves the tree before the new one joins it, and g.main has to point to the new
    // one because the tests work through it. Call this before a hero is made.
    g.app.tree().root()->remove_child(g.main);
    g.main = g.app.tree().root()->make_child<Main>(g.app, true);
}
}  // namespace

TEST(TitleScreen, WithoutASavedRunFourEntriesAndNewHeroHasTheFocus) {
    HeadlessGame g;
    TitleScreen* t = title(g);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->menu_buttons().size(), 4u);
    EXPECT_EQ(t->continue_button(), nullptr);
    EXPECT_EQ(focus(g), t->new_button());
    EXPECT_EQ(t->heroes().size(), HeroClasses::ORDER.size());
}

TEST(TitleScreen, ASavedRunAddsContinueWithTheFocusAndItsHero) {
    HeadlessGame g;
    save_run("templar");
    Services::get()->loc()._apply("en_US");
    TitleScreen* t = title(g);
    ASSERT_NE(t->continue_button(), nullptr);
    EXPECT_EQ(t->menu_buttons().size(), 5u);
    EXPECT_EQ(focus(g), t->continue_button());
    EXPECT_EQ(plain(t->continue_button()->text), "Continue: Wren (Templar Lv 7, dungeon 4)");
}

TEST(TitleScreen, AClassTheTableDoesNotKnowShowsAsAQuestionMark) {
    HeadlessGame g;
    save_run("druid");
    TitleScreen* t = title(g);
    ASSERT_NE(t->continue_button(), nullptr);
    // No language is chosen in this test, so the text is the Portuguese one, with "Nv" where the
    // English has "Lv".
    EXPECT_EQ(plain(t->continue_button()->text), "Continuar: Wren (? Nv 7, dungeon 4)");
}

TEST(TitleScreen, NewHeroWithASavedRunAsksAndAbandoningEndsTheOldRun) {
    HeadlessGame g;
    save_run("knight");
    TitleScreen* t = title(g);
    t->new_button()->press();
    g.frames(2);
    EXPECT_TRUE(t->confirming());
    EXPECT_EQ(g.screen(), "title") << "creation never starts directly";
    EXPECT_TRUE(t->menu_buttons().empty());
    // "Voltar" takes the focus, and brings the menu back with the focus on "Novo herói".
    auto* back = dynamic_cast<Button*>(focus(g));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text, "Voltar");
    // No frames are played before the next checks: the menu and its focus must be back as soon as
    // the press returns.
    back->press();
    EXPECT_FALSE(t->confirming());
    EXPECT_EQ(focus(g), t->new_button());
    t->new_button()->press();
    // Emits the screen's signal directly in place of pressing the button that confirms. The run
    // then ends as a death does, and its campaign file goes with it.
    t->abandon_run.emit();
    g.frames(2);
    EXPECT_EQ(g.screen(), "death");
    EXPECT_FALSE(Services::get()->save().has_campaign());
}

TEST(TitleScreen, ANewerReleaseAddsItsButtonOnceWhileTheScreenIsOpen) {
    HeadlessGame g;
    Services::get()->loc()._apply("es_ES");
    TitleScreen* t = title(g);
    EXPECT_EQ(t->update_button(), nullptr);
    t->show_update("1.4.0", "02/05/2025");
    Button* first = t->update_button();
    ASSERT_NE(first, nullptr);
    // A second notice finds the button already there and must keep the same object, so pointers
    // and connections to it stay valid.
    t->show_update("1.5.0", "09/05/2025");
    EXPECT_EQ(t->update_button(), first);
    int downloads = 0;
    t->open_download.connect(t->alive_token(), [&]() { ++downloads; });
    first->press();
    EXPECT_EQ(downloads, 1);
    g.frames(2);
    EXPECT_EQ(g.screen(), "title");
}

TEST(Tutorial, FollowsAHeroMadeOnTheCreationScreenAndResumesWhenDone) {
    HeadlessGame g;
    with_tutorial(g);
    g.main->new_hero("", "wizard");
    g.frames(2);
    ASSERT_EQ(g.screen(), "tutorial");
    EXPECT_TRUE(g.main->world_paused());
    auto* t = dynamic_cast<TutorialScreen*>(g.main->screen());
    EXPECT_EQ(focus(g), t->next_button());
    EXPECT_TRUE(t->previous_button()->disabled());
    EXPECT_EQ(t->shown().title, "Movimento");
    t->next_button()->press();
    EXPECT_FALSE(t->previous_button()->disabled());
    EXPECT_EQ(t->next_button()->text, "Próximo >");
    t->next_button()->press();
    // Pages count from 0, so two presses lead to page 2, the last of three, where the button's
    // text changes from going on to starting.
    EXPECT_EQ(t->page(), 2);
    EXPECT_EQ(t->next_button()->text, "Começar!");
    t->next_button()->press();
    g.frames(2);
    // An empty name means that no screen is open, so the game itself is in front.
    EXPECT_EQ(g.screen(), "");
    EXPECT_FALSE(g.main->world_paused());
    ASSERT_NE(g.main->dungeon(), nullptr);
}

TEST(Tutorial, PauseClosesItAndPlayAgainShowsItNoMore) {
    HeadlessGame g;
    with_tutorial(g);
    g.main->new_hero("", "knight");
    g.frames(2);
    ASSERT_EQ(g.screen(), "tutorial");
    // With the tutorial open, the pause request closes it and does not put a pause screen in its
    // place.
    g.main->toggle_pause();
    g.frames(2);
    EXPECT_EQ(g.screen(), "");
    EXPECT_FALSE(g.main->world_paused());
    g.main->play_again("knight");
    g.frames(2);
    EXPECT_EQ(g.screen(), "") << "the end-of-run screen's new run has no tutorial";
}

// One set of input devices and the text that the jump action must then have. The keyboard is there
// in every row; touch and pad say what is added to it.
struct ControlCase {
    const char* name;
    bool touch;
    bool pad;
    const char* jump;
};

class TutorialControls : public ::testing::TestWithParam<ControlCase> {};

TEST_P(TutorialControls, NameThePlayersOwnButtonsInBrackets) {
    const ControlCase& c = GetParam();
    HeadlessGame g;
    InputRouter& in = Services::get()->input();
    in.touch_enabled = c.touch;
    // A virtual pad takes the place of a real device. Keyboard and pad names then share one pair
    // of brackets, as in "[Space / A]", while touch shows its own button alone.
    if (c.pad) in.input().add_virtual_pad("Pad");
    EXPECT_EQ(TutorialScreen::control("jump", in), c.jump);
    auto pages = TutorialScreen::pages("black_knight", in);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(pages[0].body.find(c.jump), std::string::npos) << pages[0].body;
    EXPECT_NE(pages[1].body.find("Investida Infernal"), std::string::npos) << "the class's heavy attack";
    EXPECT_NE(pages[1].body.find("Canhão"), std::string::npos) << "the class's special";
    // A percent sign left in the text would be a placeholder that was not replaced.
    EXPECT_EQ(pages[0].body.find("%"), std::string::npos) << "every place filled";
}

INSTANTIATE_TEST_SUITE_P(Table, TutorialControls,
                         ::testing::Values(ControlCase{"keyboard", false, false, "[Space]"},
                                           ControlCase{"keyboard_and_pad", false, true, "[Space / A]"},
                                           ControlCase{"touch", true, false, "[A]"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tutorial, MarksTheControlNamesInGold) {
    // The second control is named "[", so the inner bracket has to be escaped as well: "[[]"
    // becomes [lb][lb][rb] inside the colour tags. Without the escapes the brackets could be read
    // as markup tags.
    EXPECT_EQ(TutorialScreen::markup("Pule com [Space] ou [[]."),
              "Pule com [color=#ffd466][lb]Space[rb][/color] ou [color=#ffd466][lb][lb][rb][/color].");
}

TEST(ConfirmExit, TheCampAsksAboutTheNextDungeonAndBackAnswersNo) {
    HeadlessGame g;
    g.main->new_hero("", "knight");
    g.frames(2);
    // The first dungeon's door leads to the camp, and the 60 frames give the change time to
    // finish.
    g.main->dungeon()->open_door();
    g.frames(60);
    ASSERT_TRUE(g.main->dungeon()->camp);
    Services::get()->loc()._apply("en_US");
    g.main->ask_exit();
    g.frames(2);
    auto* c = dynamic_cast<ConfirmExit*>(g.main->screen());
    ASSERT_NE(c, nullptr);
    // The hero has finished dungeon 1, so the question names dungeon 2. The title is compared as
    // it stands, while the subtitle goes through the translation first.
    EXPECT_EQ(c->title, "Go on to dungeon 2?");
    EXPECT_EQ(UiText::tr(c->subtitle), "You won't be able to come back to the merchant.");
    // Going back counts as a no: the question closes and the hero is still in the same camp.
    g.main->go_back();
    g.frames(2);
    EXPECT_EQ(g.screen(), "");
    EXPECT_TRUE(g.main->dungeon()->camp);
}
