/*
 * Drives the altar, death and hall of fame screens inside a headless game and checks their texts,
 * their focus and what they write to the shared meta progress. A test builds a HeadlessGame, puts
 * the state it needs into meta(), then hands a screen to open(), which gives it to the UI layer
 * and runs two frames. After that the test presses buttons or calls the screen's methods, and
 * reads the result from the screen and from meta(). Some tests go through main instead, to check
 * that runs and menus lead to the right screen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/HeroClasses.hpp"
#include "game/data/Loc.hpp"
#include "game/services/GameState.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"
#include "game/ui/AltarScreen.hpp"
#include "game/ui/DeathScreen.hpp"
#include "game/ui/HallEntryRow.hpp"
#include "game/ui/HallOfFameScreen.hpp"
#include "game/ui/HeroPreview.hpp"
#include "game/ui/LevelPips.hpp"
#include "game/ui/TitleScreen.hpp"
#include "support/HeadlessGame.hpp"
#include "ui/kit/Button.hpp"
#include "ui/kit/Label.hpp"
#include "ui/kit/RichText.hpp"
#include "ui/kit/ScrollContainer.hpp"
#include "ui/kit/UiManager.hpp"

namespace {
// Compared by pointer in the tests, so the very control must hold the focus, not one with the same
// text.
Control* focus(HeadlessGame& g) { return UiManager::of(&g.app.tree()).focus_owner(); }
MetaProgress& meta() { return Services::get()->meta(); }

// The defaults show up in expected texts: level 4 gives "Nv 4" in the list test, and the death
// screen test for a full hall overrides the dungeon to tell the heroes apart.
Json entry(const std::string& name, const std::string& cls = "knight", int dungeon = 3) {
    return {{"name", name},     {"class", cls},     {"level", 4},          {"dungeon", dungeon},
            {"kills", 20},      {"weapon", "Espada curta"}, {"cause", "Rato"}, {"date", "2026-01-02"}};
}

// The UI layer owns the screen afterwards, so the returned pointer is valid only while the screen
// stays in the tree. Fields must be set before the call, because two frames have already run when
// it returns.
template <typename T>
T* open(HeadlessGame& g, std::unique_ptr<T> screen) {
    // Taken before the move, which leaves the unique_ptr empty.
    T* raw = screen.get();
    g.main->ui_layer()->add_child(std::move(screen));
    g.frames(2);
    return raw;
}

// Every label's text under a node, depth first.
void label_texts(const Node* n, std::vector<std::string>& out) {
    if (auto* l = dynamic_cast<const Label*>(n)) out.push_back(l->text);
    for (const auto& c : n->children()) label_texts(c.get(), out);
}

// The gain of 12 is only handed over for display; meta().essence is not raised here.
DeathScreen* death_screen(HeadlessGame& g, const Json& e) {
    auto s = std::make_unique<DeathScreen>(meta());
    s->entry = e;
    s->essence_gained = 12;
    return open(g, std::move(s));
}
}  // namespace

// ---- the altar ----

TEST(Altar, BuyingALevelRefreshesTheEssenceAndTheRow) {
    HeadlessGame g;
    meta().essence = 100;
    AltarScreen* a = open(g, std::make_unique<AltarScreen>(meta()));
    EXPECT_EQ(focus(g), a->buy_button("vigor"));
    EXPECT_EQ(a->buy_button("vigor")->text, "20 essência");
    // The first level costs 20, so 100 drops to 80, and the button must then offer the second
    // level at 40.
    a->buy_button("vigor")->press();
    EXPECT_EQ(meta().essence, 80);
    EXPECT_EQ(a->essence_label()->text, "Essência: 80");
    EXPECT_EQ(a->row_label("vigor")->text, "Vigor - +1 vida inicial  (1/5)");
    EXPECT_EQ(a->buy_button("vigor")->text, "40 essência");
    EXPECT_EQ(a->pips("vigor")->level(), 1);
    // A second MetaProgress built on the same save sees level 1, which shows that the purchase was
    // written out and not just kept in memory.
    EXPECT_EQ(MetaProgress(Services::get()->save()).altar_level("vigor"), 1);
}

TEST(Altar, AnUpgradeAtItsTopOrBeyondTheEssenceCannotBePressed) {
    HeadlessGame g;
    meta().essence = 70;
    AltarScreen* a = open(g, std::make_unique<AltarScreen>(meta()));
    // Focus is put on the potion first, so that the purchase has to move it away.
    UiManager::of(&g.app.tree()).set_focus(a->buy_button("pocao"));
    // The potion costs 40 and has a single level: 70 - 40 leaves 30, enough for vigor at 20.
    a->buy_button("pocao")->press();
    EXPECT_EQ(meta().essence, 30);
    Button* potion = a->buy_button("pocao");
    EXPECT_EQ(potion->text, "Máximo");
    EXPECT_TRUE(potion->disabled());
    // The focus leaves a button that can buy no more for the next one down that can (couraca
    // costs 60, so round to the top).
    EXPECT_EQ(focus(g), a->buy_button("vigor"));
    EXPECT_TRUE(a->buy_button("couraca")->disabled());  // 60 > 30
    // Calling buy() directly goes round the disabled buttons, so the limit and the price must be
    // checked there too. A refusal costs nothing.
    EXPECT_FALSE(a->buy("pocao"));
    EXPECT_FALSE(a->buy("couraca"));
    EXPECT_EQ(meta().essence, 30);
}

TEST(Altar, AchievementLinesShowProgressUpToTheGoal) {
    HeadlessGame g;
    // Set above the goal of 10 to show that the displayed progress is capped: 25 reads as 10/10.
    meta().stats["max_dungeon"] = 25;
    meta().stats["kills_orc"] = 120;
    // Shamans count as goblins as well: 120 + 3 gives the 123/500 expected below.
    meta().stats["kills_goblin_shaman"] = 3;
    // Runs before the screen opens, so that the explorer line is already ticked when it is drawn.
    meta().check_achievements();
    AltarScreen* a = open(g, std::make_unique<AltarScreen>(meta()));
    ASSERT_EQ(a->achievement_lines().size(), 4u);
    EXPECT_EQ(a->achievement_lines()[0]->text, "[ ] Primeira porta: Conclua 1 dungeon (0/1) - +10 ouro inicial");
    EXPECT_EQ(a->achievement_lines()[1]->text, "[x] Explorador: Chegue à dungeon 10 (10/10) - +1 vida inicial");
    EXPECT_EQ(a->achievement_lines()[2]->text, "[ ] Caçador de goblins: Mate 500 goblins (123/500) - +1 ataque");
    EXPECT_NE(a->achievement_lines()[0]->get_color("font_color"), a->achievement_lines()[1]->get_color("font_color"));
}

TEST(Altar, WithNothingToBuyTheFocusIsOnTheWayBack) {
    HeadlessGame g;
    // No essence is given, so no upgrade can be bought and the first choice of focus falls through
    // to the back button.
    AltarScreen* a = open(g, std::make_unique<AltarScreen>(meta()));
    EXPECT_EQ(focus(g), a->back_button());
}

// ---- the end of a run ----

TEST(DeathScreen, WithFourKeptTheFifthIsAppendedOnce) {
    HeadlessGame g;
    // Four heroes leave one free place, so keeping the fifth needs no choice of whom to replace.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(meta().add_to_hall(entry("H" + std::to_string(i))));
    DeathScreen* d = death_screen(g, entry("[b]Wren[/b]"));
    EXPECT_EQ(focus(g), d->keep_button());
    d->keep_button()->press();
    ASSERT_EQ(meta().hall_of_fame.size(), 5u);
    EXPECT_EQ(meta().hall_of_fame[4]["name"], "[b]Wren[/b]");
    EXPECT_FALSE(d->keep_button()->visible);
    EXPECT_FALSE(d->replace_box()->visible);
    // The name shows as written, brackets and all.
    EXPECT_EQ(d->status()->plain_text(), "[b]Wren[/b] está no Hall da Fama.");
    // A hero already kept is refused even when a place to overwrite is named; otherwise one run
    // could fill several places.
    EXPECT_FALSE(d->save_to_hall(0));
    EXPECT_EQ(meta().hall_of_fame.size(), 5u);
    // The keep button is hidden by now, so the focus must have moved to a button that can still be
    // used.
    EXPECT_EQ(focus(g), d->again_button());
}

TEST(DeathScreen, AFullHallAsksWhoLeavesAndReplacesTheChosenOne) {
    HeadlessGame g;
    // Dungeons run from 2 to 6, so the hero at index 2 is labelled "H2 (D4)".
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(meta().add_to_hall(entry("H" + std::to_string(i), "knight", i + 2)));
    DeathScreen* d = death_screen(g, entry("Novo"));
    EXPECT_FALSE(d->save_to_hall());  // without a choice a full hall takes nobody
    // With a full hall this press stores nothing yet: it swaps the keep button for the list of
    // heroes to replace.
    d->keep_button()->press();
    EXPECT_FALSE(d->keep_button()->visible);
    ASSERT_TRUE(d->replace_box()->visible);
    ASSERT_EQ(d->replace_buttons().size(), 5u);
    EXPECT_EQ(d->replace_buttons()[2]->text, "H2 (D4)");
    EXPECT_EQ(focus(g), d->replace_buttons()[0]);
    // Buttons follow the order of the hall, so button 2 overwrites entry 2 in place and the
    // neighbours keep their positions.
    d->replace_buttons()[2]->press();
    ASSERT_EQ(meta().hall_of_fame.size(), 5u);
    EXPECT_EQ(meta().hall_of_fame[2]["name"], "Novo");
    EXPECT_EQ(meta().hall_of_fame[1]["name"], "H1");
    EXPECT_FALSE(d->replace_box()->visible);
    EXPECT_TRUE(d->kept());
}

TEST(DeathScreen, TheHeroRowAndTheEssenceAndAchievementLines) {
    HeadlessGame g;
    // The total on screen is this value as it stands: the line reads 40, not 52, so the gain must
    // already be included when the screen opens.
    meta().essence = 40;
    // Built by hand because death_screen() opens the screen before new_achievements could be set.
    auto s = std::make_unique<DeathScreen>(meta());
    s->entry = entry("Ana", "templar", 6);
    s->essence_gained = 12;
    s->new_achievements = {"Explorador", "Caçador de goblins"};
    DeathScreen* d = open(g, std::move(s));
    // Searching all the label texts keeps the test independent of where the lines sit in the
    // layout.
    std::vector<std::string> texts;
    label_texts(d, texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "+12 de Essência (total 40)"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Conquista: Explorador!"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Conquista: Caçador de goblins!"), texts.end());
}

TEST(DeathScreen, MainEndsAnAbandonedRunWithItsCauseAndItsEssence) {
    HeadlessGame g;
    GameState& run = Services::get()->game();
    run.new_run("Zed", "black_knight");
    run.dungeon = 4;
    run.set_level(6);
    run.kills = 23;
    // A stored campaign must exist first, or the final check that it is gone would prove nothing.
    ASSERT_TRUE(Services::get()->save().save_campaign(run, "camp"));
    g.main->abandon_campaign();
    g.frames(2);
    auto* d = dynamic_cast<DeathScreen*>(g.main->screen());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->entry["cause"], "Abandonou a aventura");
    EXPECT_EQ(d->essence_gained, 28);
    // The essence is already banked when the screen appears; both figures are 28 because a fresh
    // game starts with none.
    EXPECT_EQ(meta().essence, 28);
    EXPECT_EQ(meta().stat("max_dungeon"), 4);
    EXPECT_FALSE(Services::get()->save().has_campaign());
}

// ---- the hall ----

TEST(HallRow, ReadsAStoredEntryWhateverItHolds) {
    // One stored entry with the language it is shown in, the figure expected in the preview and
    // the three lines of text.
    struct Case {
        const char* lang;
        Json entry;
        const char* figure;
        const char* who;
        const char* reach;
        const char* end;
    };
    // Absent fields fall back to level 1, dungeon 1, no kills and empty texts, and a class that is
    // not a string becomes the knight. Causes are stored in Portuguese and translated on display,
    // so "Goblin chefe" reads "Goblin jefe" in Spanish.
    const Case cases[] = {
        {"pt_BR", entry("Ana"), "knight", "Ana - Cavaleiro, Nv 4", "Chegou à dungeon 3 - 20 monstros - Espada curta",
         "Morte: Rato - 2026-01-02"},
        // a class that no longer exists shows as the knight; numbers stored as reals as whole ones
        {"pt_BR",
         {{"name", "Ivo"}, {"class", "paladin"}, {"level", 7.0}, {"dungeon", 5.0}, {"kills", 61.0}, {"weapon", ""},
          {"cause", "Desconhecida"}, {"date", "2026-01-03"}},
         "knight", "Ivo - Cavaleiro, Nv 7", "Chegou à dungeon 5 - 61 monstros - ", "Morte: Desconhecida - 2026-01-03"},
        {"pt_BR", {{"name", "Gorm"}, {"class", "axeman"}}, "black_knight_b", "Gorm - Cavaleiro Negro, Nv 1",
         "Chegou à dungeon 1 - 0 monstros - ", "Morte:  - "},
        {"en_US", {{"name", "Runa"}, {"class", "wizard"}, {"level", 2}, {"cause", "Abandonou a aventura"}, {"date", "2026-01-04"}},
         "wizard", "Runa - Wizard, Lv 2", "Reached dungeon 1 - 0 monsters - ", "Death: Abandoned the adventure - 2026-01-04"},
        {"es_ES", {{"name", "Lyra"}, {"class", "knight"}, {"cause", "Goblin chefe"}}, "knight", "Lyra - Caballero, Nv 1",
         "Llegó a la mazmorra 1 - 0 monstruos - ", "Muerte: Goblin jefe - "},
        // a name is the player's text: brackets are not tags
        {"pt_BR", {{"name", "[color=#ff0000]X"}, {"class", 3}}, "knight", "[color=#ff0000]X - Cavaleiro, Nv 1",
         "Chegou à dungeon 1 - 0 monstros - ", "Morte:  - "},
    };
    HeadlessGame g;
    for (const Case& c : cases) {
        // Must come before the row is built, since its texts are read straight after construction.
        // The language stays set, so each case names its own.
        Services::get()->loc()._apply(c.lang);
        // The row is never added to the tree, so the constructor alone has to fill in the preview
        // and the texts.
        HallEntryRow row(c.entry, 300);
        EXPECT_EQ(row.preview()->set_id, c.figure) << c.who;
        EXPECT_FALSE(row.preview()->animated);
        EXPECT_EQ(row.who()->plain_text(), c.who);
        EXPECT_EQ(row.reach()->text, c.reach);
        EXPECT_EQ(row.end()->text, c.end);
    }
}

TEST(HallOfFame, EmptyItSaysHowHeroesGetThereAndFocusesBack) {
    HeadlessGame g;
    HallOfFameScreen* h = open(g, std::make_unique<HallOfFameScreen>(meta()));
    EXPECT_TRUE(h->rows().empty());
    // An empty hall has no scroll list at all, so list() must be checked before use.
    EXPECT_EQ(h->list(), nullptr);
    EXPECT_EQ(focus(g), h->back_button());
}

TEST(HallOfFame, ListsEveryKeptHeroThreeAtATime) {
    HeadlessGame g;
    for (int i = 0; i < 5; ++i) meta().add_to_hall(entry("H" + std::to_string(i)));
    HallOfFameScreen* h = open(g, std::make_unique<HallOfFameScreen>(meta()));
    ASSERT_EQ(h->rows().size(), 5u);
    EXPECT_EQ(h->rows()[3]->who()->plain_text(), "H3 - Cavaleiro, Nv 4");
    EXPECT_EQ(focus(g), h->back_button());
    // Five rows do not fit, so there is something to scroll; the height below stays under four
    // rows.
    EXPECT_GT(h->list()->max_scroll(), 0.0);
    EXPECT_LT(h->list()->size().y, 4 * HallEntryRow::HEIGHT);
    // The keyboard and the pad reach the hidden rows, and the list follows them.
    UiManager::of(&g.app.tree()).set_focus(h->rows()[4]);
    // The scroll position is read after two frames, which give the list time to follow the focus.
    g.frames(2);
    EXPECT_GT(h->list()->scroll_vertical(), 0.0);
}

TEST(HallOfFame, TheTitleCountsTheKeptHeroes) {
    HeadlessGame g;
    meta().add_to_hall(entry("A"));
    meta().add_to_hall(entry("B"));
    // Shown after both heroes are added, so that the menu text is made with the count of 2.
    g.main->show_title();
    g.frames(2);
    auto* t = dynamic_cast<TitleScreen*>(g.main->screen());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->menu_buttons()[1]->text, "Hall da Fama (2/5)");
    t->open_hall.emit();
    g.frames(2);
    EXPECT_EQ(g.screen(), "hall");
    // The current screen is asked for again, because t points to the title that has just been
    // left.
    g.main->screen()->back.emit();
    g.frames(2);
    EXPECT_EQ(g.screen(), "title");
}
