// Screenshot scenes of the menus in each language: the title (with and without a saved run,
// and with a newer release on offer), the first start's language screen, the three tutorial
// pages, the options pages in English and Spanish and a rebinding page waiting for its key.
#include <string>

#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/main/Main.hpp"
#include "game/services/GameState.hpp"
#include "game/data/Loc.hpp"
#include "game/services/SaveManager.hpp"
#include "game/services/Services.hpp"
#include "game/ui/OptionsScreen.hpp"
#include "game/ui/TitleScreen.hpp"
#include "game/ui/TutorialScreen.hpp"
#include "ui/kit/Button.hpp"

namespace {
// Called before a screen is opened, so that the screen is built with its texts in this language.
void speak(const char* code) { Services::get()->loc()._apply(code); }

// Starts a new run in the shared game state and saves it as a campaign. Level and dungeon are set
// after new_run and before the save, so the file holds these numbers and not those of a fresh run.
void saved_run(const char* name, const char* cls, int level, int dungeon) {
    GameState& g = Services::get()->game();
    g.new_run(name, cls);
    g.set_level(level);
    g.dungeon = dungeon;
    Services::get()->save().save_campaign(g, "camp");
}

// A scene that wants a saved run on the title must save it before calling this, since the title is
// opened here.
void title_in(App& app, const char* code) {
    speak(code);
    Main::current()->show_title();
    Diagnostics::run_frames(app, 45);
}

// Makes a hero of the given class first, so the tutorial opens with that class in play. Pages
// count from 0, while the scene names count from 1.
void tutorial_page(App& app, const char* code, const char* cls, int page) {
    speak(code);
    Main& m = *Main::current();
    m.new_hero("Brenna", cls);
    m.open_tutorial();
    Diagnostics::run_frames(app, 2);
    // If another screen is up, the page change is skipped and the picture shows what is there
    // instead of crashing.
    if (auto* t = dynamic_cast<TutorialScreen*>(m.screen())) t->show_page(page);
    Diagnostics::run_frames(app, 20);
}

// Opens the options from the title and turns to one page, then lets it settle for 20 frames.
// Returns null if the options did not open, so a caller that goes on to use the screen must test
// it.
OptionsScreen* options_in(App& app, const char* code, OptionsScreen::Page page) {
    speak(code);
    Main& m = *Main::current();
    m.show_title();
    Diagnostics::run_frames(app, 2);
    m.open_options(false);
    Diagnostics::run_frames(app, 2);
    auto* o = dynamic_cast<OptionsScreen*>(m.screen());
    if (o) o->show_page(page);
    Diagnostics::run_frames(app, 20);
    return o;
}
}  // namespace

SHOT_SCENE("lang_title_pt") { title_in(app, "pt_BR"); }

SHOT_SCENE("lang_title_en_saved_run") {
    saved_run("Wren", "swordsman", 12, 7);
    title_in(app, "en_US");
}

// The notice gets a made-up version and date straight from the scene, so the picture needs no
// lookup of a real release.
SHOT_SCENE("lang_title_es_update") {
    saved_run("Mórin", "black_knight", 4, 3);
    title_in(app, "es_ES");
    if (auto* t = dynamic_cast<TitleScreen*>(Main::current()->screen())) t->show_update("1.2.0", "14/03/2025");
    Diagnostics::run_frames(app, 5);
}

// The saved run has to exist first: pressing the new hero button is what brings up the question
// about abandoning it.
SHOT_SCENE("lang_title_abandon_confirm") {
    saved_run("Aldric", "templar", 9, 5);
    title_in(app, "pt_BR");
    if (auto* t = dynamic_cast<TitleScreen*>(Main::current()->screen())) t->new_button()->press();
    Diagnostics::run_frames(app, 10);
}

// Sets no language of its own, so the screen appears in whichever one is in force when the scene
// starts.
SHOT_SCENE("lang_language_screen") {
    Main::current()->show_language();
    Diagnostics::run_frames(app, 30);
}

SHOT_SCENE("lang_tutorial_1_movement") { tutorial_page(app, "pt_BR", "knight", 0); }
SHOT_SCENE("lang_tutorial_2_attacks") { tutorial_page(app, "pt_BR", "wizard", 1); }
SHOT_SCENE("lang_tutorial_3_dungeon") { tutorial_page(app, "pt_BR", "templar", 2); }
SHOT_SCENE("lang_tutorial_2_attacks_en") { tutorial_page(app, "en_US", "black_knight", 1); }
SHOT_SCENE("lang_tutorial_1_movement_es") { tutorial_page(app, "es_ES", "swordsman", 0); }

SHOT_SCENE("options_general_en") { options_in(app, "en_US", OptionsScreen::Page::GENERAL); }
SHOT_SCENE("options_graphics_es") { options_in(app, "es_ES", OptionsScreen::Page::GRAPHICS); }
SHOT_SCENE("options_interface_en") { options_in(app, "en_US", OptionsScreen::Page::INTERFACE); }
SHOT_SCENE("options_audio_es") { options_in(app, "es_ES", OptionsScreen::Page::AUDIO); }
SHOT_SCENE("options_graphics_pt") { options_in(app, "pt_BR", OptionsScreen::Page::GRAPHICS); }

// The capture is started directly and left open, because the waiting state is what the picture is
// for.
SHOT_SCENE("options_keyboard_waiting_for_a_key") {
    OptionsScreen* o = options_in(app, "pt_BR", OptionsScreen::Page::KEYBOARD);
    if (o) o->start_capture("key", "jump");
    Diagnostics::run_frames(app, 5);
}

SHOT_SCENE("options_pad_es") { options_in(app, "es_ES", OptionsScreen::Page::PAD); }
