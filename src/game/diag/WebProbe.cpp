/*
 * Gathers the state of the running game into one JSON text. state() asks Main, the services and
 * the view in turn, and a part that does not exist yet leaves a null, empty or missing field, so
 * it can be called before a level is open. Touch positions go from canvas to window coordinates,
 * so that the page can aim presses at them. In the web build bm_probe() passes the same text to
 * the page.
 */
#include "game/diag/WebProbe.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/app/App.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/io/JsonFile.hpp"
#include "game/actors/Player.hpp"
#include "game/game/Dungeon.hpp"
#include "game/main/Main.hpp"
#include "game/services/Audio.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/Services.hpp"
#include "game/ui/Screen.hpp"
#include "game/ui/TouchControls.hpp"

namespace {
Json point(Vec2 p) { return Json::array({p.x, p.y}); }
}

std::string WebProbe::state() {
    Json out = Json::object();
    Main* m = Main::current();
    out["screen"] = m && m->screen() ? m->screen()->screen_id() : "";
    out["paused"] = m && m->world_paused();
    if (App* app = App::current()) out["out"] = Json::array({app->output_width(), app->output_height()});
    // Stays null when there is no hero, so a reader can tell that from a hero standing at 0, 0.
    Json hero = nullptr;
    if (m && m->dungeon() && m->dungeon()->player) {
        Player* p = m->dungeon()->player;
        hero = Json::object();
        hero["x"] = p->position.x;
        hero["y"] = p->position.y;
        hero["vx"] = p->velocity.x;
        hero["vy"] = p->velocity.y;
        hero["on_floor"] = p->on_floor();
        if (Services::running()) hero["hp"] = Services::get()->game().hp;
    }
    out["hero"] = hero;
    // Without running services this stays an empty list, and the touch_mode and music fields are
    // left out.
    Json held = Json::array();
    if (Services::running()) {
        InputRouter& in = Services::get()->input();
        for (const std::string& a : TouchControls::MOVES)
            if (in.is_pressed(a)) held.push_back(a);
        for (const TouchControls::Button& b : TouchControls::BUTTONS)
            if (in.is_pressed(b.action)) held.push_back(b.action);
        out["touch_mode"] = in.touch_enabled;
        // The track wanted and whether its stream plays (the page fetches tracks as wanted).
        Audio& audio = Services::get()->audio();
        out["music"] = Json{{"track", audio.track()}, {"playing", audio.music_stream() >= 0}};
    }
    out["held"] = held;
    Json touch = nullptr;
    WorldView* view = WorldView::current();
    if (m && m->touch() && view) {
        TouchControls* t = m->touch();
        touch = Json::object();
        touch["shown"] = t->visible;
        touch["stick"] = t->stick_held();
        touch["stick_rest"] = point(view->canvas_to_window(t->stick_rest()));
        // The radius needs both factors to match the window: with k() at 2 and a view scale of 3
        // it is 6 times the constant.
        touch["stick_radius"] = TouchControls::STICK_RADIUS * t->k() * view->scale();
        Json buttons = Json::object();
        for (const TouchControls::Button& b : TouchControls::BUTTONS)
            buttons[b.action] = point(view->canvas_to_window(t->button_centre(b)));
        touch["buttons"] = buttons;
    }
    out["touch"] = touch;
    return out.dump();
}

#ifdef __EMSCRIPTEN__
// C linkage keeps the plain name for the page to call, and the keepalive mark stops the linker
// from dropping a function that no C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bm_probe() {
    // The page copies the text out at once; the next call writes over it.
    static std::string answer;
    // The string is static because the returned pointer must stay valid after the function ends.
    answer = WebProbe::state();
    return answer.c_str();
}
#endif
