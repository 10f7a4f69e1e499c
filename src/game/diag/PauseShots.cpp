// Screenshot scenes of the hero's screens: the new-hero screen with each class chosen, the
// attack reference of a wizard and of a knight, the bag page of a full bag with the item menu
// open, and the status sheet of a level-10 hero with talents, in Portuguese, English and
// Spanish where the words run longer.
#include <string>

#include "engine/app/App.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/ItemDB.hpp"
#include "game/data/Loc.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/main/Main.hpp"
#include "game/services/GameState.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/Services.hpp"
#include "game/ui/CharacterCreation.hpp"
#include "game/ui/InventoryScreen.hpp"
#include "game/ui/SlotButton.hpp"
#include "ui/kit/Button.hpp"
#include "ui/kit/UiManager.hpp"

namespace {
// A hero deep in a run, wearing a fire sword and armour, with talents and a bag of a level.
void seasoned_hero(App& app, const std::string& name, const std::string& class_id, int level) {
    // Main must already be running, since its current instance is used unchecked. The hero is made
    // first, and the level, counters and gear are then written over what the new game holds.
    Main& m = *Main::current();
    m.new_hero(name, class_id);
    GameState& g = Services::get()->game();
    g.set_level(level);
    g.dungeon = 7;
    g.kills = 83;
    g.gold = 412;
    Services::get()->meta().purple = 6;
    // A fixed seed repeats the same rolls in each run. The pieces share this generator, so a draw
    // added before the body armour would shift the rolls of the body and the feet.
    Rng rng(11);
    // Only the wizard gets a staff; any other class id, the templar's included, falls to the
    // sword.
    std::string weapon = class_id == "wizard" ? "staff" : "sword";
    Item w = ItemDB::make_weapon(weapon, 3, 3, rng);
    w.element = "fire";
    g.equipment["weapon"] = w;
    g.equipment["head"] = ItemDB::make_armor("head", 2, 1, class_id, rng);
    g.equipment["body"] = ItemDB::make_armor("body", 3, 2, class_id, rng);
    g.equipment["feet"] = ItemDB::make_armor("feet", 2, 0, class_id, rng);
    g.equipment["potion"] = ItemDB::make_potion("heal");
    // Levels 2 and 4 get no talents from here, while levels 10 and 12 do.
    if (level >= 10) {
        g.talents["critico"] = 2;
        g.talents["vigor"] = 1;
    }
    // Asked last, when level, gear and talents are in place, so that both limits are those of the
    // finished hero.
    g.hp = g.max_hp() - 3;
    g.xp = g.xp_to_next() / 3;
    Diagnostics::run_frames(app, 3);
}

// Switches the pause over, so it must be called while the game is not paused. The result is null
// when the screen that comes up is not an InventoryScreen; a caller that goes on to use the page
// has to test it.
InventoryScreen* pause_on(App& app, const std::string& page) {
    Main::current()->toggle_pause();
    auto* pause = dynamic_cast<InventoryScreen*>(Main::current()->screen());
    // The page is chosen before the frames run, so both of them already work on that page.
    if (pause) pause->set_page(page);
    Diagnostics::run_frames(app, 2);
    return pause;
}

// Opens the creation screen, lets it run two frames, then picks the class and moves the focus to
// its button. If another screen is up, it returns without choosing anything.
void creation_with(App& app, const std::string& class_id) {
    Main& m = *Main::current();
    m.show_creation();
    Diagnostics::run_frames(app, 2);
    auto* c = dynamic_cast<CharacterCreation*>(m.screen());
    if (!c) return;
    c->select_class(class_id, true);
    if (Button* b = c->class_button(class_id)) UiManager::of(&app.tree()).set_focus(b);
    // Halfway through the swing.
    Diagnostics::run_frames(app, 8);
}

// An empty language keeps the one in force. Another is applied before the hero and the screen are
// made, so both are built under it.
void full_bag_menu(App& app, const std::string& lang) {
    if (!lang.empty()) Services::get()->loc()._apply(lang);
    seasoned_hero(app, "Kael", "wizard", 12);
    GameState& g = Services::get()->game();
    Rng rng(5);
    const char* types[] = {"sword", "staff", "axe", "bow", "hammer"};
    // Each third entry is a weapon, the rest armour. Entry 6 is types[1], a staff, with the
    // numbers 3 and 1; entry 4 is armour of Item::SLOTS[2] with the numbers 1 and 4. As i % 3 is 1
    // or 2 for armour, only slots 2 and 3 turn up.
    for (size_t i = 0; i < g.bag.size(); ++i) {
        if (i % 3 == 0) g.bag[i] = ItemDB::make_weapon(types[i % 5], 1 + static_cast<int>(i % 4), static_cast<int>(i % 5), rng);
        else g.bag[i] = ItemDB::make_armor(Item::SLOTS[1 + i % 3], 1 + static_cast<int>(i % 4), static_cast<int>(i % 5), "wizard", rng);
    }
    // Relies on the loop having filled at least five places; 4 % 3 is 1, so the locked item is a
    // piece of armour.
    g.bag[4]->locked = true;
    InventoryScreen* pause = pause_on(app, "bag");
    if (!pause) return;
    // A sword in the wizard's bag: its menu opens on "Cancelar".
    SlotButton* slot = pause->bag_slot(0);
    // The slot takes the focus and a frame passes before the press; the frames after it give the
    // menu time to show.
    UiManager::of(&app.tree()).set_focus(slot);
    Diagnostics::run_frames(app, 1);
    slot->press();
    Diagnostics::run_frames(app, 4);
}
}  // namespace

SHOT_SCENE("hero_creation_knight") { creation_with(app, "knight"); }
SHOT_SCENE("hero_creation_templar") { creation_with(app, "templar"); }
SHOT_SCENE("hero_creation_swordsman") { creation_with(app, "swordsman"); }
SHOT_SCENE("hero_creation_black_knight") { creation_with(app, "black_knight"); }
SHOT_SCENE("hero_creation_wizard") { creation_with(app, "wizard"); }

SHOT_SCENE("hero_creation_black_knight_es") {
    // Applied before the screen is created, so its texts are made in Spanish from the start.
    Services::get()->loc()._apply("es_ES");
    creation_with(app, "black_knight");
}

SHOT_SCENE("pause_attacks_wizard") {
    seasoned_hero(app, "Kael", "wizard", 4);
    pause_on(app, "attacks");
}

SHOT_SCENE("pause_attacks_knight") {
    // At level 12 this knight also carries the talents that seasoned_hero gives from level 10.
    seasoned_hero(app, "Ivo", "knight", 12);
    pause_on(app, "attacks");
}

SHOT_SCENE("pause_attacks_knight_en") {
    Services::get()->loc()._apply("en_US");
    seasoned_hero(app, "Ivo", "knight", 12);
    pause_on(app, "attacks");
}

SHOT_SCENE("pause_bag_full_menu") { full_bag_menu(app, ""); }
SHOT_SCENE("pause_bag_full_menu_es") { full_bag_menu(app, "es_ES"); }

SHOT_SCENE("pause_bag_small") {
    seasoned_hero(app, "Ivo", "knight", 2);
    GameState& g = Services::get()->game();
    Rng rng(3);
    // Only the first two places are written; the other places stay as the new hero has them.
    g.bag[0] = ItemDB::make_armor("head", 3, 3, "knight", rng);
    g.bag[1] = ItemDB::make_weapon("axe", 2, 1, rng);
    g.bag[1]->locked = true;
    InventoryScreen* pause = pause_on(app, "bag");
    // The focus rests on the unlocked helmet and nothing is pressed, so no item menu is opened
    // here.
    if (pause) UiManager::of(&app.tree()).set_focus(pause->bag_slot(0));
    Diagnostics::run_frames(app, 2);
}

SHOT_SCENE("pause_status_level10") {
    // Level 10 is the lowest at which seasoned_hero hands out talents, which this page is meant to
    // show.
    seasoned_hero(app, "Brenna", "templar", 10);
    pause_on(app, "status");
}

SHOT_SCENE("pause_status_level10_en") {
    Services::get()->loc()._apply("en_US");
    seasoned_hero(app, "Brenna", "templar", 10);
    pause_on(app, "status");
}

SHOT_SCENE("pause_status_level10_es") {
    Services::get()->loc()._apply("es_ES");
    seasoned_hero(app, "Brenna", "templar", 10);
    pause_on(app, "status");
}
