// Smoke checks of the touch controls, played with fingers alone through the real game: the
// menus by taps, the hero by the stick and the buttons, the pause button and back, and the
// layer giving way to a game pad.
#include <cmath>

#include "engine/app/App.hpp"
#include "game/actors/Player.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/diag/Fingers.hpp"
#include "game/game/Dungeon.hpp"
#include "game/main/Main.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/Services.hpp"
#include "game/ui/Screen.hpp"
#include "game/ui/TouchControls.hpp"

namespace {
// An empty id means that no screen is open, which is how the checks recognise that the level
// itself is in play.
std::string screen_id(Main& m) { return m.screen() ? m.screen()->screen_id() : ""; }

// An action without a button gives a default Vec2 and no error, so callers must pass one that is
// listed in BUTTONS.
Vec2 centre_of(TouchControls& t, const std::string& action) {
    for (const TouchControls::Button& b : TouchControls::BUTTONS)
        if (b.action == action) return t.button_centre(b);
    return {};
}

// Looks at the buttons and the stick's directions alike; one held action is enough for true.
bool any_touch_action_held(InputRouter& in) {
    for (const TouchControls::Button& b : TouchControls::BUTTONS)
        if (in.is_pressed(b.action)) return true;
    for (const std::string& a : TouchControls::MOVES)
        if (in.is_pressed(a)) return true;
    return false;
}
}  // namespace

// One run played from the title to the pause screen and back, where each step starts from the
// state the last one left. A failure uses the comma operator: it stores the reason in why, then
// returns false.
SMOKE_CHECK("touch.a_level_plays_by_fingers_alone") {
    Main& m = *Main::current();
    m.set_touch_controls(true);
    m.show_title();
    Diagnostics::run_frames(app, 2);
    // The layer has to exist already at the title, but stay invisible there.
    if (!m.touch() || m.touch()->visible) return why = "the touch layer is not there, hidden behind the title", false;
    if (!Fingers::tap_button(app, m.screen(), "Novo her")) return why = "no new-hero button on the title", false;
    if (screen_id(m) != "creation") return why = "tapping the new-hero button did not open the creation", false;
    if (!Fingers::tap_button(app, m.screen(), "Cavaleiro")) return why = "no knight on the creation screen", false;
    Diagnostics::run_frames(app, 2);
    if (!Fingers::tap_button(app, m.screen(), "Entrar na dungeon")) return why = "no way into the dungeon", false;
    Diagnostics::run_frames(app, 30);
    // Dungeon and touch layer are fetched only after the way in was tapped and 30 frames have run,
    // and both are tested before use.
    Dungeon* d = m.dungeon();
    TouchControls* t = m.touch();
    if (!d || !d->player || screen_id(m) != "") return why = "tapping the knight and the way in did not start a run", false;
    if (!t || !t->visible) return why = "the touch layer is not shown in the dungeon", false;
    Player* hero = d->player;
    InputRouter& in = Services::get()->input();

    // The thumb on the stick walks the hero along the floor: to the right, or to the left
    // when the start room's wall stands on the right.
    Vec2 rest = t->stick_rest();
    Vec2 thumb = rest + Vec2(24, 0);
    const char* way = "move_right";
    double x0 = hero->position.x;
    // Finger 1 goes down on the stick's rest point and is then dragged 24 to the right. It stays
    // down through the jump below.
    Fingers::send(app, TouchEvent::DOWN, 1, rest);
    Fingers::send(app, TouchEvent::MOVE, 1, thumb);
    Diagnostics::run_frames(app, 30);
    // The hero must gain more than 8: from x = 100 he has to pass 108 within the 30 frames.
    if (!(hero->position.x > x0 + 8)) {
        thumb = rest - Vec2(24, 0);
        way = "move_left";
        // The start is read again, since the try to the right may have moved the hero a little.
        // The same finger slides across without being lifted.
        x0 = hero->position.x;
        Fingers::send(app, TouchEvent::MOVE, 1, thumb);
        Diagnostics::run_frames(app, 30);
        if (!(hero->position.x < x0 - 8)) return why = "the stick walked the hero neither right nor left", false;
    }
    // Jump with a second finger while the first keeps walking.
    double y0 = hero->position.y;
    // y grows downwards, so the top of the jump is the smallest y. From y0 = 200 some frame has to
    // read below 194.
    double highest = y0;
    Fingers::send(app, TouchEvent::DOWN, 2, centre_of(*t, "jump"));
    // The height is sampled after each single frame, because the top may come at any point of the
    // 20.
    for (int i = 0; i < 20; ++i) {
        Diagnostics::run_frames(app, 1);
        highest = std::min(highest, hero->position.y);
    }
    Fingers::send(app, TouchEvent::UP, 2, centre_of(*t, "jump"));
    Diagnostics::run_frames(app, 1);
    if (!(highest < y0 - 6)) return why = "the jump button did not lift the hero", false;
    // Finger 1 is still down, so lifting finger 2 may release the jump alone; way names the
    // direction that worked above.
    if (!in.is_pressed(way)) return why = "lifting the jump finger let go of the stick", false;
    Fingers::send(app, TouchEvent::UP, 1, thumb);
    Diagnostics::run_frames(app, 40);
    // A light attack by the attack button.
    Fingers::send(app, TouchEvent::DOWN, 3, centre_of(*t, "attack_light"));
    Diagnostics::run_frames(app, 2);
    // Read while the finger is down and kept, because the swing may be over once the finger is
    // lifted and 30 more frames have run.
    bool swung = hero->is_attacking();
    Fingers::send(app, TouchEvent::UP, 3, centre_of(*t, "attack_light"));
    Diagnostics::run_frames(app, 30);
    if (!swung) return why = "the attack button did not swing", false;

    // The pause button opens the pause screen, hides the layer and leaves nothing held; its
    // finger does not press what opens under it.
    Fingers::send(app, TouchEvent::DOWN, 4, rest);
    // Finger 4 pushes the stick to the left and stays there while finger 5 taps pause, so that a
    // direction is held at the moment the layer hides.
    Fingers::send(app, TouchEvent::MOVE, 4, rest + Vec2(-24, 0));
    Fingers::tap(app, 5, centre_of(*t, "pause"), 3);
    if (screen_id(m) != "pause" || !m.world_paused()) return why = "the pause button did not pause", false;
    if (t->visible) return why = "the touch layer shows over the pause screen", false;
    if (any_touch_action_held(in)) return why = "an action stayed held behind the pause screen", false;
    // Finger 4 is lifted while the pause screen is still open, so it is not on the stick when the
    // level resumes.
    Fingers::send(app, TouchEvent::UP, 4, rest);
    if (!Fingers::tap_button(app, m.screen(), "Continuar", 6)) return why = "no resume button on the pause screen", false;
    Diagnostics::run_frames(app, 2);
    if (m.screen() || m.world_paused() || !t->visible) return why = "tapping resume did not bring the level back", false;
    return true;
}

// Connects a pad while a finger holds the guard, then removes it. The layer has to go and release
// the guard, then come back once the pad is gone.
SMOKE_CHECK("touch.a_pad_takes_the_place_of_the_layer") {
    Main& m = *Main::current();
    m.set_touch_controls(true);
    // Starts the run directly, without going through the menus.
    m.new_hero("", "wizard");
    Diagnostics::run_frames(app, 2);
    InputRouter& in = Services::get()->input();
    if (!m.touch() || !in.touch_enabled) return why = "touch mode is not on", false;
    // There is no matching UP: the guard must still be held when the pad arrives, or the release
    // test below would prove nothing.
    Fingers::send(app, TouchEvent::DOWN, 1, centre_of(*m.touch(), "guard"));
    Diagnostics::run_frames(app, 1);
    int pad = in.input().add_virtual_pad("Test Pad");
    Diagnostics::run_frames(app, 1);
    // touch() has to be null while the pad is connected, so the layer is asked for anew each time
    // and no pointer to it is kept.
    if (m.touch() || in.touch_enabled) return why = "connecting a pad left the touch controls", false;
    if (in.is_pressed("guard")) return why = "the guard held by a finger stayed pressed when the layer went", false;
    in.input().remove_pad(pad);
    Diagnostics::run_frames(app, 1);
    if (!m.touch() || !m.touch()->visible || !in.touch_enabled) return why = "removing the pad did not bring them back", false;
    return true;
}

// Every screen by taps alone: the title and the screens it opens, the new hero, the pause and
// its options, saving and continuing, the talent choice, the door, the shop, death and playing
// again, and abandoning a run.
SMOKE_CHECK("touch.every_screen_by_taps") {
    Main& m = *Main::current();
    m.set_touch_controls(true);
    m.show_title();
    Diagnostics::run_frames(app, 2);
    struct Step {
        const char* tap;     // the start of the button's text
        const char* screen;  // what is open after it ("" for none)
    };
    // Taps each step's button, runs two frames and compares the open screen with the expected one.
    // It stops at the first mismatch with why already filled in, so callers just return false.
    auto walk = [&](std::initializer_list<Step> steps) {
        for (const Step& s : steps) {
            if (!Fingers::tap_button(app, m.screen(), s.tap)) {
                why = std::string("no button \"") + s.tap + "\" on screen \"" + screen_id(m) + "\"";
                return false;
            }
            Diagnostics::run_frames(app, 2);
            if (screen_id(m) != s.screen) {
                why = std::string("tapping \"") + s.tap + "\" left screen \"" + screen_id(m) + "\", not \"" + s.screen + "\"";
                return false;
            }
        }
        return true;
    };
    // Choosing a class leaves the creation screen open, so "Templ" expects "creation" again; the
    // way into the dungeon then closes it.
    if (!walk({{"Hall da Fama", "hall"}, {"Voltar", "title"}, {"Altar", "altar"}, {"Voltar", "title"},
               {"Opç", "options"}, {"Voltar", "title"}, {"Novo her", "creation"}, {"<  Voltar", "title"},
               {"Novo her", "creation"}, {"Templ", "creation"}, {"Entrar na dungeon", ""}}))
        return false;
    Diagnostics::run_frames(app, 20);
    TouchControls* t = m.touch();
    if (!t || !t->visible || !m.dungeon()) return why = "no dungeon with the touch layer after the new hero", false;
    Fingers::tap(app, 1, centre_of(*t, "pause"), 2);
    if (!walk({{"Opç", "options"}, {"Voltar", "pause"}, {"Salvar e sair", "title"}, {"Continuar", ""}})) return false;
    Diagnostics::run_frames(app, 10);
    // The pending talent is set by hand, which brings up the choice without having to earn it in
    // play.
    Services::get()->game().pending_talents = 1;
    Diagnostics::run_frames(app, 2);
    if (screen_id(m) != "talent_choice") return why = "no talent choice", false;
    if (!walk({{"", ""}})) return false;
    // The door's question is opened directly, without walking there. The first answer stays in the
    // level, the second goes through.
    m.ask_exit();
    Diagnostics::run_frames(app, 1);
    if (!walk({{"Ainda n", ""}})) return false;
    if (!t->visible) return why = "the touch layer did not come back after the door question", false;
    m.ask_exit();
    Diagnostics::run_frames(app, 1);
    if (!walk({{"Entrar na porta", ""}})) return false;
    Diagnostics::run_frames(app, 60);
    // The dungeon is asked for again after the door, and its camp flag tells that the hero
    // arrived.
    if (!m.dungeon() || !m.dungeon()->camp) return why = "the door did not lead to the camp", false;
    m.open_shop();
    Diagnostics::run_frames(app, 1);
    if (!walk({{"Fechar", ""}})) return false;
    // The invulnerability timer is cleared first, so that time left on it cannot keep the hero
    // alive through the blow.
    m.dungeon()->player->invuln_timer = 0.0;
    m.dungeon()->player->hurt(100000, m.dungeon()->player->position.x + 10, "Esqueleto");
    Diagnostics::run_frames(app, 90);
    if (screen_id(m) != "death") return why = "no death screen", false;
    if (!walk({{"Jogar de novo", ""}})) return false;
    Diagnostics::run_frames(app, 10);
    // Back to the title while the replayed run is under way, which changes what the new-hero
    // button does in the last walk.
    m.show_title();
    Diagnostics::run_frames(app, 2);
    // With a run to lose, "Novo her" stays on the title instead of opening the creation. The first
    // time "Voltar" turns the question down; the second time "Abandonar" ends the run on the death
    // screen.
    return walk({{"Novo her", "title"}, {"Voltar", "title"}, {"Novo her", "title"}, {"Abandonar", "death"}, {"Voltar", "title"}});
}
