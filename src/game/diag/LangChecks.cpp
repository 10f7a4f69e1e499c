// Smoke checks of the languages, the language screen and the options, played through the real
// Main with the menu keys and real key presses.
#include <SDL.h>

#include "engine/app/App.hpp"
#include "engine/input/InputCodes.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/diag/Stage.hpp"
#include "game/main/Main.hpp"
#include "game/services/InputRouter.hpp"
#include "game/data/Loc.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/Services.hpp"
#include "game/ui/BindingButton.hpp"
#include "game/ui/OptionsScreen.hpp"
#include "game/ui/Screen.hpp"
#include "ui/kit/UiManager.hpp"
#include "ui/kit/UiText.hpp"

namespace {
std::string screen_id(Main& m) { return m.screen() ? m.screen()->screen_id() : ""; }

// A key pressed and let go as the keyboard would, one frame each.
void press_key(App& app, int scancode) {
    // Each event gets its own frame, so the game sees the key held for one frame before it goes
    // up. Pushing both before a single frame would put press and release into the same step.
    for (bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
        SDL_PushEvent(&e);
        Diagnostics::run_frames(app, 1);
    }
}

// Starts from the title, so leaving the options later can be checked against it. Gives null when
// the screen that opened is not the options; callers test for that before using it.
OptionsScreen* options_from_title(App& app, Main& m) {
    m.show_title();
    Diagnostics::run_frames(app, 2);
    m.open_options(false);
    Diagnostics::run_frames(app, 2);
    return dynamic_cast<OptionsScreen*>(m.screen());
}
}  // namespace

SMOKE_CHECK("lang.first_start_asks_and_the_title_follows_in_the_choice") {
    Main& m = *Main::current();
    m.start();
    Diagnostics::run_frames(app, 2);
    // The comma expression stores the reason in why and then returns false, so a failing check
    // explains itself in one statement.
    if (screen_id(m) != "language") return why = "the first start did not ask for a language", false;
    // One step down from the entry focused at the start has to land on English, since en_US is
    // what the check below expects.
    tap(app, "ui_down", 1);
    tap(app, "ui_accept", 2);
    Loc& loc = Services::get()->loc();
    if (screen_id(m) != "title") return why = "choosing a language did not lead to the title", false;
    // Both halves matter: the language must be in force, and the choice must count as made so it
    // is not asked for again.
    if (loc.lang() != "en_US" || loc.needs_choice()) return why = "English was not chosen: " + loc.lang(), false;
    // Texts are looked up by their Portuguese wording, so a translated answer shows that the
    // English table is really in use.
    if (UiText::tr("Novo herói") != "New hero") return why = "the title is not in English", false;
    return true;
}

SMOKE_CHECK("options.switching_the_language_shows_it_at_once") {
    Main& m = *Main::current();
    OptionsScreen* o = options_from_title(app, m);
    if (!o) return why = "the options did not open", false;
    // From the tab bar down to the language choice, then one step right.
    tap(app, "ui_down", 1);
    // Checked before stepping right, because with the focus elsewhere ui_right would act on
    // another control and the later failure would mislead.
    if (UiManager::of(&app.tree()).focus_owner() != o->control("lang")) return why = "down did not reach the language", false;
    tap(app, "ui_right", 2);
    if (Services::get()->loc().lang() != "en_US") return why = "the language did not change", false;
    // The control is looked up afresh, so this also holds if the switch replaced the page's
    // controls.
    if (UiManager::of(&app.tree()).focus_owner() != o->control("lang")) return why = "the focus left the language", false;
    if (UiText::tr("Voltar") != "Back") return why = "the screen is not in English", false;
    tap(app, "ui_left", 2);
    if (Services::get()->loc().lang() != "pt_BR") return why = "stepping back did not return to Portuguese", false;
    return true;
}

SMOKE_CHECK("options.rebinding_takes_the_next_key_and_escape_cancels") {
    Main& m = *Main::current();
    OptionsScreen* o = options_from_title(app, m);
    if (!o) return why = "the options did not open", false;
    o->show_page(OptionsScreen::Page::KEYBOARD);
    Diagnostics::run_frames(app, 1);
    BindingButton* b = o->binding_button("key", "attack_light");
    if (!b) return why = "no button for the light attack", false;
    // The focus is put on the button directly, so the check does not depend on how many rows lie
    // above it.
    UiManager::of(&app.tree()).set_focus(b);
    tap(app, "ui_accept", 1);
    if (!o->is_capturing()) return why = "accept did not start the capture", false;
    // The capture needs a real key event from the keyboard, which is why this does not use tap
    // with an action name.
    press_key(app, Key::U);
    InputRouter& in = Services::get()->input();
    if (in.key_for("attack_light") != Key::U) return why = "U was not bound", false;
    if (o->is_capturing() || screen_id(m) != "options") return why = "the capture did not end on the page", false;
    // The focus is still on the same button, so accept starts a second capture with U already
    // bound.
    tap(app, "ui_accept", 1);
    press_key(app, Key::ESCAPE);
    if (screen_id(m) != "options") return why = "Escape closed the options during a capture", false;
    if (in.key_for("attack_light") != Key::U || o->is_capturing()) return why = "Escape did not cancel", false;
    // With no capture running, the same key now closes the options, which shows that the cancelled
    // capture gave Escape back.
    press_key(app, Key::ESCAPE);
    if (screen_id(m) != "title") return why = "Escape did not leave the options afterwards", false;
    return true;
}
