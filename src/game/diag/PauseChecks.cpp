// A smoke check of the hero's screens through the real game, by input events alone: a new
// hero is named by typing an accented name (with W, A, S and D in it) on the new-hero screen,
// enters the dungeon, walks and swings, picks up an axe, opens the pause screen, steps to the
// bag with the tab key, wears the axe through the item menu, reads the attack reference, and
// continues.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/app/App.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputCodes.hpp"
#include "game/actors/Pickup.hpp"
#include "game/actors/Player.hpp"
#include "game/data/ItemDB.hpp"
#include "game/data/Moves.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/diag/Stage.hpp"
#include "game/game/Dungeon.hpp"
#include "game/main/Main.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/Services.hpp"
#include "game/ui/AttacksPage.hpp"
#include "game/ui/CharacterCreation.hpp"
#include "game/ui/InventoryScreen.hpp"
#include "ui/kit/TextField.hpp"
#include "ui/kit/UiManager.hpp"

namespace {
std::string screen_id(Main& m) { return m.screen() ? m.screen()->screen_id() : ""; }

void key(App& app, int scancode, bool down, const char* typed = nullptr) {
    Input& in = Services::get()->input().input();
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    in.handle_event(e);
    if (typed) {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        std::strncpy(t.text.text, typed, sizeof(t.text.text) - 1);
        in.handle_event(t);
    }
    Diagnostics::run_frames(app, 1);
}

// Types one character as a keyboard does: the key (the base letter's for an accented one),
// the text, then the key up.
void type(App& app, int scancode, const char* text) {
    key(app, scancode, true, text);
    key(app, scancode, false);
}

// Presses a menu action until the pause screen's focus reads `want`; false if it never does.
bool walk_focus(App& app, InventoryScreen& pause, const char* action, const std::string& want, int tries = 12) {
    for (int i = 0; i < tries; ++i) {
        if (pause.focus_text() == want) return true;
        tap(app, action, 1);
    }
    return pause.focus_text() == want;
}
}  // namespace

SMOKE_CHECK("pause.a_named_hero_wears_a_found_axe_from_the_bag_and_reads_its_attacks") {
    Main& m = *Main::current();
    GameState& g = Services::get()->game();
    m.show_title();
    Diagnostics::run_frames(app, 2);
    tap(app, "ui_accept", 2);  // "Novo herói" has the focus
    auto* creation = dynamic_cast<CharacterCreation*>(m.screen());
    if (!creation) return why = "no new-hero screen", false;
    tap(app, "ui_up", 1);  // from the knight up to the name
    TextField* field = creation->name_field();
    if (UiManager::of(&app.tree()).focus_owner() != field) return why = "up from the classes did not reach the name", false;
    for (int i = 0; i < CharacterCreation::MAX_NAME + 2; ++i) type(app, Key::BACKSPACE, nullptr);
    if (!field->text().empty()) return why = "backspace did not empty the name", false;
    struct Letter {
        int scancode;
        const char* text;
    };
    const Letter name[] = {{Key::S, "S"}, {Key::A, "á"}, {Key::V, "v"}, {Key::I, "i"}, {Key::O, "o"},
                           {Key::SPACE, " "}, {Key::D, "D"}, {Key::A, "a"}, {Key::W, "w"}, {Key::N, "n"}};
    for (const Letter& l : name) {
        type(app, l.scancode, l.text);
        if (UiManager::of(&app.tree()).focus_owner() != field)
            return why = std::string("typing \"") + l.text + "\" moved the focus off the name", false;
    }
    if (field->text() != "Sávio Dawn") return why = "the name reads \"" + field->text() + "\"", false;
    tap(app, "ui_down", 1);  // back to the chosen class
    tap(app, "ui_down", 1);  // "Entrar na dungeon"
    tap(app, "ui_accept", 3);
    Dungeon* d = m.dungeon();
    if (!d || !d->player || screen_id(m) != "") return why = "entering did not start the run", false;
    if (g.hero_name != "Sávio Dawn" || g.class_id != "knight") return why = "the run's hero is " + g.hero_name, false;

    // A few steps and a swing, then an axe found on the floor.
    Player* hero = d->player;
    Diagnostics::run_frames(app, 20);  // the hero lands first
    double x0 = hero->position.x;
    InputRouter& in = Services::get()->input();
    // Right, then left: whichever way the room is open, the hero gets somewhere.
    double farthest = 0;
    for (const char* way : {"move_right", "move_left"}) {
        in.press(way);
        for (int i = 0; i < 30; ++i) {
            Diagnostics::run_frames(app, 1);
            farthest = std::max(farthest, std::abs(hero->position.x - x0));
        }
        in.release(way);
    }
    tap(app, "attack_light", 20);
    if (farthest < 8) return why = "the hero did not walk", false;
    Rng rng(4);
    Item axe = ItemDB::make_weapon("axe", 3, 2, rng);
    auto drop = Pickup::create(Pickup::Kind::ITEM, hero->position, 1, false);
    drop->item = axe;
    d->add_child(std::move(drop));
    Diagnostics::run_frames(app, 40);
    int place = -1;
    for (size_t i = 0; i < g.bag.size() && place < 0; ++i)
        if (g.bag[i] && g.bag[i]->name == axe.name) place = static_cast<int>(i);
    if (place < 0) return why = "the axe was not picked up", false;

    tap(app, "pause", 2);
    auto* pause = dynamic_cast<InventoryScreen*>(m.screen());
    if (!pause || !m.world_paused()) return why = "no pause screen", false;
    if (pause->page() != "status" || pause->focus_text() != "Continuar") return why = "the pause screen opened elsewhere", false;
    tap(app, "special", 1);
    tap(app, "special", 1);
    if (pause->page() != "bag") return why = "two presses of the tab key did not reach the bag", false;
    const std::string slot = "bag " + std::to_string(place);
    // Down from the tab to the worn weapon, the bag's first place under it, then along the bag.
    if (!walk_focus(app, *pause, "ui_down", "bag 0", 3) || !walk_focus(app, *pause, "ui_right", slot))
        return why = "the keys did not reach the axe's slot (focus: " + pause->focus_text() + ")", false;
    tap(app, "ui_accept", 2);
    if (pause->focus_text() != "menu Equipar") return why = "the axe's menu did not open on Equipar", false;
    tap(app, "ui_accept", 2);
    if (!g.equipment["weapon"] || g.equipment["weapon"]->name != axe.name) return why = "the axe was not worn", false;
    if (pause->focus_text() != slot) return why = "the focus left the axe's slot (" + pause->focus_text() + ")", false;

    tap(app, "potion", 1);
    if (pause->page() != "attacks" || pause->attacks_page()->cards().size() != 5) return why = "no attack reference", false;
    std::pair<int, int> range = Moves::damage_range(1.0, Moves::hit_count("knight", false, "axe"),
                                                    g.attack() + axe.damage, axe.dice);
    std::string want = "Dano " + std::to_string(range.first) + "-" + std::to_string(range.second);
    const AttackCard::Info& light = pause->attacks_page()->cards().front()->info();
    if (light.chips.empty() || light.chips.front().text != want)
        return why = "the light card does not show the axe's damage " + want, false;

    // Down the cards to the bottom row, then along it.
    for (int i = 0; i < 12 && pause->focus_text() != "Opções" && pause->focus_text() != "Continuar"; ++i) tap(app, "ui_down", 1);
    if (!walk_focus(app, *pause, "ui_right", "Continuar", 3)) return why = "the keys did not reach Continuar", false;
    tap(app, "ui_accept", 3);
    if (m.screen() || m.world_paused()) return why = "continuing did not close the pause screen", false;
    double x1 = hero->position.x;
    in.press("move_right");
    Diagnostics::run_frames(app, 15);
    in.release("move_right");
    if (hero->position.x <= x1 + 2) return why = "the hero does not move after continuing", false;
    return true;
}
