#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/input/InputCodes.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/ItemDB.hpp"
#include "game/diag/Stage.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/ui/CharacterCreation.hpp"
#include "game/ui/HeroPreview.hpp"
#include "game/ui/InventoryScreen.hpp"
#include "game/ui/ItemMenu.hpp"
#include "game/ui/SlotButton.hpp"
#include "game/ui/StatusSheet.hpp"
#include "support/HeadlessGame.hpp"
#include "ui/kit/Button.hpp"
#include "ui/kit/Label.hpp"
#include "ui/kit/TextField.hpp"
#include "ui/kit/UiManager.hpp"

namespace {
Control* focus_of(HeadlessGame& g) { return UiManager::of(&g.app.tree()).focus_owner(); }

CharacterCreation* creation(HeadlessGame& g) {
    g.main->show_creation();
    g.frames(2);
    return dynamic_cast<CharacterCreation*>(g.main->screen());
}

// A key typed on the keyboard: its key, the text the platform makes of it, then the key up.
void type(HeadlessGame& g, int scancode, const char* text) {
    Input& in = Services::get()->input().input();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    in.handle_event(e);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::strncpy(t.text.text, text, sizeof(t.text.text) - 1);
    in.handle_event(t);
    g.frames(1);
    e.type = SDL_KEYUP;
    in.handle_event(e);
    g.frames(1);
}

// A hero in the dungeon with the pause screen open on a page.
struct Paused : HeadlessGame {
    InventoryScreen* pause = nullptr;
    explicit Paused(const std::string& class_id, const std::string& page = "bag") {
        main->new_hero("Ana", class_id);
        frames(2);
        Rng rng(9);
        GameState& s = Services::get()->game();
        s.bag[0] = ItemDB::make_weapon("sword", 2, 1, rng);
        s.bag[2] = ItemDB::make_armor("body", 2, 2, class_id, rng);
        s.bag[3] = ItemDB::make_armor("head", 1, 0, class_id, rng);
        open(page);
    }
    void open(const std::string& page) {
        main->toggle_pause();
        frames(2);
        pause = dynamic_cast<InventoryScreen*>(main->screen());
        if (pause) pause->set_page(page);
        frames(1);
    }
    GameState& game() { return Services::get()->game(); }
    ItemMenu* menu() { return ItemMenu::find_open(&app.tree()); }
    // Focus on a slot, then accept on it, as the keys do.
    void accept_on(Control* c) {
        UiManager::of(&app.tree()).set_focus(c);
        frames(1);
        tap(app, "ui_accept", 1);
    }
};
}  // namespace

// Typing names with the menu letters W, A, S and D keeps the focus in the field and every
// letter in the name, on the real screen and through the real input router.
TEST(CharacterCreation, TypingWrenAndOtherNamesWithMenuLettersNeverMovesTheFocus) {
    HeadlessGame g;
    CharacterCreation* c = creation(g);
    ASSERT_NE(c, nullptr);
    TextField* field = c->name_field();
    UiManager::of(&g.app.tree()).set_focus(field);
    g.frames(1);
    for (const char* name : {"Wren", "Sorin", "Dara", "Vesna"}) {
        field->set_text("");
        for (const char* p = name; *p; ++p) {
            char letter[2] = {*p, 0};
            int sc = Key::A + (std::tolower(static_cast<unsigned char>(*p)) - 'a');
            type(g, sc, letter);
            ASSERT_EQ(focus_of(g), field) << "typing " << letter << " in " << name;
        }
        EXPECT_EQ(field->text(), name);
        EXPECT_EQ(c->chosen(), "knight") << "a letter chose a class";
    }
}

TEST(CharacterCreation, NamesKeepAccentsCountCharactersAndTrimSpaces) {
    HeadlessGame g;
    CharacterCreation* c = creation(g);
    ASSERT_NE(c, nullptr);
    TextField* field = c->name_field();
    UiManager::of(&g.app.tree()).set_focus(field);
    g.frames(1);
    field->set_text("");
    // Accented letters arrive as UTF-8 text, two bytes each: sixteen of them fit.
    const std::string sixteen = "ÁÉÍÓÚáéíóúÇçÑñÃõ";
    field->insert_text(sixteen + "ü");
    EXPECT_EQ(field->text(), sixteen);
    EXPECT_EQ(field->length(), CharacterCreation::MAX_NAME);
    // What the font cannot draw never gets in.
    field->set_text("");
    type(g, Key::A, "\xE4\xB8\xAD");      // a CJK character
    type(g, Key::A, "\xF0\x9F\x98\x80");  // an emoji
    type(g, Key::E, "ê");
    EXPECT_EQ(field->text(), "ê");

    struct Case {
        const char* typed;
        const char* kept;
    };
    for (const Case& k : {Case{"  Íris  ", "Íris"}, Case{"Ana Sá", "Ana Sá"}, Case{"   ", ""}, Case{"", ""},
                          Case{"\xC2\xA0Nô\xC2\xA0", "Nô"}, Case{"abcdefghijklmno pqr", "abcdefghijklmno"}})
        EXPECT_EQ(CharacterCreation::clean_name(k.typed), k.kept) << k.typed;

    // Confirming a name of spaces starts under a name of the list; a real one as trimmed.
    std::vector<std::string> got;
    c->done.connect(c->alive_token(), [&got](const std::string& name, const std::string&) { got.push_back(name); });
    field->set_text("    ");
    c->confirm();
    field->set_text("  Íris ");
    c->confirm();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(std::find(GameState::NAMES.begin(), GameState::NAMES.end(), got[0]), GameState::NAMES.end()) << got[0];
    EXPECT_EQ(got[1], "Íris");
}

TEST(CharacterCreation, ThePadShowsClassesWithoutTheSwingAndAPressOrClickSwings) {
    HeadlessGame g;
    CharacterCreation* c = creation(g);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(focus_of(g), c->class_button("knight"));
    EXPECT_TRUE(c->class_button("knight")->button_pressed());
    EXPECT_EQ(c->preview("knight")->anim, "idle");
    tap(g.app, "ui_right", 1);
    EXPECT_EQ(c->chosen(), "templar");
    EXPECT_TRUE(c->class_button("templar")->button_pressed());
    EXPECT_FALSE(c->class_button("knight")->button_pressed());
    EXPECT_EQ(c->preview("templar")->anim, "idle") << "the focus moving swung the figure";
    EXPECT_NE(c->info_label()->text.find("Punição Divina"), std::string::npos);
    EXPECT_NE(c->stats_label()->text.find("Agilidade 2"), std::string::npos);
    tap(g.app, "ui_accept", 1);
    EXPECT_EQ(c->preview("templar")->anim, "attack1");
    c->preview("wizard")->clicked.emit();
    EXPECT_EQ(c->chosen(), "wizard");
    EXPECT_EQ(c->preview("wizard")->anim, "attack1");
    // Down to "Entrar na dungeon" and in, as the chosen class.
    tap(g.app, "ui_down", 1);
    EXPECT_EQ(focus_of(g), c->enter_button());
    tap(g.app, "ui_accept", 3);
    EXPECT_EQ(g.screen(), "");
    EXPECT_EQ(Services::get()->game().class_id, "wizard");
}

// Equipping or throwing out from the bag page leaves the focus on the slot the menu was opened
// from; the same for a doll slot of the status sheet.
TEST(PauseScreen, TheFocusReturnsToTheSlotAfterEquippingOrDiscarding) {
    Paused p("knight");
    ASSERT_NE(p.pause, nullptr);
    SlotButton* body = p.pause->bag_slot(2);
    std::string name = p.game().bag[2]->name;
    p.accept_on(body);
    ASSERT_NE(p.menu(), nullptr);
    EXPECT_EQ(p.menu()->labels(), (std::vector<std::string>{"Equipar", "Descartar", "Travar", "Cancelar"}));
    EXPECT_EQ(p.pause->focus_text(), "menu Equipar");
    tap(p.app, "ui_accept", 2);
    ASSERT_TRUE(p.game().equipment["body"]);
    EXPECT_EQ(p.game().equipment["body"]->name, name);
    EXPECT_EQ(p.pause->focus_text(), "bag 2");
    EXPECT_TRUE(body->selected);

    SlotButton* head = p.pause->bag_slot(3);
    p.accept_on(head);
    ASSERT_NE(p.menu(), nullptr);
    ASSERT_TRUE(p.menu()->choose("Descartar"));
    p.frames(2);
    EXPECT_FALSE(p.game().bag[3]);
    EXPECT_FALSE(head->item());
    EXPECT_EQ(p.pause->focus_text(), "bag 3");

    // An empty place opens nothing.
    p.accept_on(head);
    EXPECT_EQ(p.menu(), nullptr);

    p.pause->set_page("status");
    p.frames(1);
    SlotButton* doll = p.pause->status_sheet()->slot_button("head");
    p.game().bag[5] = ItemDB::make_armor("head", 3, 3, "knight", Rng(2));
    std::string helm = p.game().bag[5]->display_name();
    p.accept_on(doll);
    ASSERT_NE(p.menu(), nullptr);
    ASSERT_FALSE(p.menu()->labels().empty());
    EXPECT_EQ(p.menu()->labels().front(), "Equipar: " + helm);
    tap(p.app, "ui_accept", 2);
    EXPECT_EQ(p.pause->focus_text(), "doll head");
    EXPECT_EQ(doll->item()->display_name(), helm);
}

// A weapon the class cannot use opens its menu on "Cancelar", so a second press never throws it
// away; a usable one opens on "Equipar"; a locked one cannot be discarded.
TEST(PauseScreen, AnUnusableItemsMenuOpensOnCancel) {
    struct Case {
        const char* class_id;
        bool locked;
        std::vector<std::string> labels;
        const char* focus;
        bool discard;
    };
    const Case cases[] = {
        {"knight", false, {"Equipar", "Descartar", "Travar", "Cancelar"}, "menu Equipar", true},
        {"wizard", false, {"Equipar", "Descartar", "Travar", "Cancelar"}, "menu Cancelar", true},
        {"wizard", true, {"Equipar", "Descartar", "Destravar", "Cancelar"}, "menu Cancelar", false},
        {"knight", true, {"Equipar", "Descartar", "Destravar", "Cancelar"}, "menu Equipar", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.class_id) + (c.locked ? " locked" : ""));
        Paused p(c.class_id, "equip");
        ASSERT_EQ(p.pause->page(), "bag");
        p.game().bag[0]->locked = c.locked;
        p.pause->refresh();
        p.accept_on(p.pause->bag_slot(0));
        ItemMenu* m = p.menu();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->labels(), c.labels);
        EXPECT_EQ(p.pause->focus_text(), c.focus);
        EXPECT_EQ(m->choose("Descartar"), c.discard);
        if (!c.discard) m->cancel();
        p.frames(1);
        EXPECT_EQ(static_cast<bool>(p.game().bag[0]), !c.discard);
    }
}

TEST(PauseScreen, PagesByNameByTabKeysAndTheWeaponsMenu) {
    Paused p("knight", "status");
    InventoryScreen* s = p.pause;
    ASSERT_NE(s, nullptr);
    s->set_page("equip");
    EXPECT_EQ(s->page(), "bag");
    EXPECT_TRUE(s->tab_button("bag")->button_pressed());
    EXPECT_EQ(s->tab_button("equip"), s->tab_button("bag"));
    s->set_page("inventory");
    EXPECT_EQ(s->page(), "bag") << "an unknown page changed the page";
    s->set_page("status");
    tap(p.app, "potion", 1);
    EXPECT_EQ(s->page(), "achv");
    tap(p.app, "special", 1);
    EXPECT_EQ(s->page(), "status");
    tap(p.app, "special", 1);
    EXPECT_EQ(s->page(), "attacks");
    EXPECT_EQ(s->attacks_page()->cards().size(), 5u);

    // The weapon only swaps: its menu has a disabled "Guardar"; the tab keys wait while it is open.
    s->set_page("bag");
    p.accept_on(s->equip_slot("weapon"));
    ASSERT_NE(p.menu(), nullptr);
    EXPECT_EQ(p.menu()->labels(), (std::vector<std::string>{"Guardar", "Cancelar"}));
    EXPECT_FALSE(p.menu()->choose("Guardar"));
    tap(p.app, "special", 1);
    EXPECT_EQ(s->page(), "bag");
    p.menu()->cancel();
    p.frames(1);
}

TEST(PauseScreen, ABagOfTwelvePlacesShowsSixColumnsOfSmallSlots) {
    HeadlessGame g;
    g.main->new_hero("Ana", "knight");
    g.frames(2);
    Services::get()->game().bag.resize(12);
    g.main->toggle_pause();
    g.frames(2);
    auto* s = dynamic_cast<InventoryScreen*>(g.main->screen());
    ASSERT_NE(s, nullptr);
    s->set_page("bag");
    g.frames(1);
    ASSERT_EQ(s->bag_slots().size(), 12u);
    EXPECT_EQ(s->bag_slot(0)->size().x, InventoryScreen::BAG_SIDE_BIG);
    EXPECT_DOUBLE_EQ(s->bag_slot(5)->global_rect().y, s->bag_slot(0)->global_rect().y);
    EXPECT_GT(s->bag_slot(6)->global_rect().y, s->bag_slot(0)->global_rect().y);
}

TEST(StatusSheet, ReadsTheRunsStatsUnlocksAndTalents) {
    HeadlessGame g;
    g.main->new_hero("Ana", "templar");
    g.frames(2);
    GameState& s = Services::get()->game();
    StatusSheet fresh(s);
    EXPECT_EQ(fresh.unlock_chips(), (std::vector<std::string>{"Elementos (Nv 3)", "Combo (Nv 5)", "Especial (Nv 10)"}));
    EXPECT_EQ(fresh.talent_chips(), (std::vector<std::string>{"nenhum ainda (a cada 5 níveis)"}));
    s.set_level(5);
    s.talents["vigor"] = 2;
    fresh.refresh();
    EXPECT_EQ(fresh.unlock_chips(), (std::vector<std::string>{"Elementos", "Combo", "Especial (Nv 10)"}));
    EXPECT_EQ(fresh.talent_chips(), (std::vector<std::string>{"Vigor x2"}));
    EXPECT_EQ(fresh.stats()[2].value, std::to_string(s.armor()) + "  (-" + std::to_string(StatusSheet::armor_cut(s.armor())) + "%)");
    // The armour rule: 12 halves the damage; below 0 counts as 0.
    EXPECT_EQ(StatusSheet::armor_cut(12), 50);
    EXPECT_EQ(StatusSheet::armor_cut(-3), 0);
    EXPECT_EQ(StatusSheet::armor_cut(4), 25);
}

// Opened on its status page, as the pause key opens it, the screen's bag page shows what the
// hero wears and carries as soon as a tab key brings it up, before anything there is focused.
TEST(PauseScreen, TheBagPageShowsTheWornAndCarriedItemsWhenATabKeyBringsItUp) {
    Paused p("knight", "status");
    InventoryScreen* s = p.pause;
    ASSERT_NE(s, nullptr);
    tap(p.app, "special", 1);
    tap(p.app, "special", 1);
    ASSERT_EQ(s->page(), "bag");
    ASSERT_TRUE(p.game().equipment["weapon"]);
    ASSERT_NE(s->equip_slot("weapon"), nullptr);
    ASSERT_TRUE(s->equip_slot("weapon")->item()) << "the worn weapon's slot is empty";
    EXPECT_EQ(s->equip_slot("weapon")->item()->display_name(), p.game().equipment["weapon"]->display_name());
    ASSERT_TRUE(s->bag_slot(0)->item()) << "the bag's first item is not shown";
    EXPECT_EQ(s->bag_slot(0)->item()->display_name(), p.game().bag[0]->display_name());
    EXPECT_FALSE(s->bag_slot(1)->item());
}
