/*
 * Turns SDL events into device state that can be queried at will, and into signals for listeners.
 * handle_event is the way in: it sorts each event to a setter, which checks the code's range,
 * updates the stored state and counts new presses, and handlers run after that update. InputMap
 * reads the result through binding_strength (the level now) and binding_presses (a running total).
 * Real and virtual pads share one list, told apart by whether they hold an SDL controller.
 * Controllers are accepted only between open_pads and close_pads, while virtual pads work without
 * either.
 */
#include "engine/input/Input.hpp"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"

// SDL's codes are used directly as indexes and compared with these constants, with no translation
// table between them. A mismatch must therefore stop the build, or keys and buttons would quietly
// swap meaning.
static_assert(int(Key::A) == int(SDL_SCANCODE_A) && int(Key::Z) == int(SDL_SCANCODE_Z) && int(Key::SPACE) == int(SDL_SCANCODE_SPACE));
static_assert(int(Key::RETURN) == int(SDL_SCANCODE_RETURN) && int(Key::ESCAPE) == int(SDL_SCANCODE_ESCAPE));
static_assert(int(Key::F12) == int(SDL_SCANCODE_F12) && int(Key::UP) == int(SDL_SCANCODE_UP) && int(Key::KP_ENTER) == int(SDL_SCANCODE_KP_ENTER));
static_assert(int(Key::RIGHT_GUI) == int(SDL_SCANCODE_RGUI) && int(Key::AC_BACK) == int(SDL_SCANCODE_AC_BACK));
static_assert(int(Key::DEL) == int(SDL_SCANCODE_DELETE) && int(Key::GRAVE) == int(SDL_SCANCODE_GRAVE));
static_assert(int(Key::COUNT) == int(SDL_NUM_SCANCODES));
static_assert(int(PadButton::DPAD_RIGHT) == int(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
static_assert(int(PadButton::COUNT) == int(SDL_CONTROLLER_BUTTON_MAX));
static_assert(int(PadAxis::TRIGGER_RIGHT) == int(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) && int(PadAxis::COUNT) == int(SDL_CONTROLLER_AXIS_MAX));
static_assert(int(MouseButton::RIGHT) == int(SDL_BUTTON_RIGHT) && int(MouseButton::X2) == int(SDL_BUTTON_X2));

namespace {
// Sticks rest at 0 and span −1..1; triggers rest at 0 and span 0..1.
double axis_value(int axis, int raw) {
    // The raw range is lopsided, −32768 to 32767, so full negative travel gives about −1.00003 and
    // the clamp brings it back to −1.
    double v = raw / 32767.0;
    if (axis == PadAxis::TRIGGER_LEFT || axis == PadAxis::TRIGGER_RIGHT) return std::clamp(v, 0.0, 1.0);
    return std::clamp(v, -1.0, 1.0);
}
}  // namespace

// The vectors hold one slot for every scancode below Key::COUNT and are not resized later, so a
// range check against COUNT is enough before indexing.
Input::Input() : _keys(Key::COUNT, false), _swallowed(Key::COUNT, false), _key_presses(Key::COUNT, 0) {}

Input::~Input() { close_pads(); }

// Calling it again while open does nothing. On failure _pads_open stays false, so "added" events
// are ignored and a later call may try again.
bool Input::open_pads() {
    if (_pads_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log_warning("no game controllers: %s", SDL_GetError());
        return false;
    }
    _pads_open = true;
    // Pads already plugged in also arrive as "added" events; opening twice is harmless.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) _add_controller(i);
    return true;
}

// Safe to call repeatedly, and also run by the destructor, which may come after SDL has shut down.
void Input::close_pads() {
    // After SDL_Quit the controllers are already gone: closing them again would touch freed memory.
    bool alive = SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0;
    for (Pad& p : _pads)
        if (p.controller && alive) SDL_GameControllerClose(p.controller);
    // Entries with a controller go even when SDL is already down, since their pointers are dead by
    // then. Virtual pads have none and stay in the list.
    _pads.erase(std::remove_if(_pads.begin(), _pads.end(), [](const Pad& p) { return p.controller != nullptr; }),
                _pads.end());
    // SDL counts subsystem starts, so this stop must match exactly one successful start in
    // open_pads.
    if (_pads_open && alive) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _pads_open = false;
}

// A device index is only a place in SDL's current list and shifts as pads come and go; the
// instance id lasts as long as the connection, so pads are stored under that. The check for a
// known id comes before opening because SDL counts opens, and a second one would need a second
// close.
void Input::_add_controller(int device_index) {
    int id = SDL_JoystickGetDeviceInstanceID(device_index);
    if (id < 0 || _pad(id)) return;
    SDL_GameController* gc = SDL_GameControllerOpen(device_index);
    if (!gc) {
        log_warning("a game controller could not be opened: %s", SDL_GetError());
        return;
    }
    Pad p;
    p.id = id;
    const char* name = SDL_GameControllerName(gc);
    p.name = name ? name : "Controller";
    p.controller = gc;
    _pads.push_back(p);
    // Sent after the pad is stored, so a handler can already query it by id.
    pad_connected.emit(PadInfo{p.id, p.name});
}

// Null for an unknown id. The pointer leads into _pads, so adding or removing a pad can invalidate
// it; don't keep it across a signal that might do so.
Input::Pad* Input::_pad(int id) {
    for (Pad& p : _pads)
        if (p.id == id) return &p;
    return nullptr;
}

const Input::Pad* Input::_pad(int id) const {
    for (const Pad& p : _pads)
        if (p.id == id) return &p;
    return nullptr;
}

// A size that is not positive becomes 1, which leaves touch positions as plain fractions.
void Input::set_screen_size(double width, double height) {
    _screen_w = width > 0 ? width : 1.0;
    _screen_h = height > 0 ? height : 1.0;
}

// Only the change from up to down counts as a press. Releasing ends a swallow, so the next press
// of the key reaches actions again. Scancode 0 is SDL's unknown key and is ignored.
void Input::_set_key(int sc, bool down) {
    if (sc <= 0 || sc >= Key::COUNT) return;
    if (down && !_keys[sc]) ++_key_presses[sc];
    if (!down) _swallowed[sc] = false;
    _keys[sc] = down;
}

void Input::_set_mouse(int button, bool down) {
    if (button <= 0 || button >= MouseButton::COUNT) return;
    if (down && !_mouse_buttons[button]) ++_mouse_presses[button];
    _mouse_buttons[button] = down;
}

// Down, down, up counts one press and sends two events, because a repeated state is not reported.
// As with keys, the release lifts the swallow.
void Input::set_pad_button(int pad, int button, bool down) {
    Pad* p = _pad(pad);
    if (!p || button < 0 || button >= PadButton::COUNT) return;
    bool was = p->buttons[button];
    if (down && !was) ++p->presses[button];
    if (!down) p->swallowed[button] = false;
    p->buttons[button] = down;
    if (was != down) pad_button_event.emit(PadButtonEvent{pad, button, down});
}

// The value is stored as given, without clamping, and an event goes out even if it did not change.
// Real pads arrive here already scaled by axis_value.
void Input::set_pad_axis(int pad, int axis, double value) {
    Pad* p = _pad(pad);
    if (!p || axis < 0 || axis >= PadAxis::COUNT) return;
    p->axes[axis] = value;
    pad_axis_event.emit(PadAxisEvent{pad, axis, value});
}

// With a screen 1280 wide, nx = 0.5 gives x = 640. A finger has at most one entry: a repeated DOWN
// moves it, and a MOVE for an unknown finger adds it. On UP the entry is gone before the signal,
// so handlers no longer find it in touches().
void Input::_touch(TouchEvent::Phase phase, int64_t finger, double nx, double ny) {
    TouchEvent t;
    t.phase = phase;
    t.finger = finger;
    t.position = Vec2(nx * _screen_w, ny * _screen_h);
    auto it = std::find_if(_touches.begin(), _touches.end(), [&](const TouchPoint& p) { return p.finger == finger; });
    if (phase == TouchEvent::UP) {
        if (it != _touches.end()) _touches.erase(it);
    } else if (it != _touches.end()) {
        it->position = t.position;
    } else {
        _touches.push_back(TouchPoint{finger, t.position});
    }
    touch_event.emit(t);
}

void Input::handle_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            int sc = e.key.keysym.scancode;
            // Repeats reach key_event but not the key state, so a key cleared by release_all is
            // not pressed again by its own repeats. The press is counted before the signal, which
            // lets a handler call swallow_key on it.
            if (!e.key.repeat) _set_key(sc, down);
            KeyEvent k;
            k.scancode = sc;
            k.pressed = down;
            k.repeat = e.key.repeat != 0;
            k.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            k.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
            k.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            key_event.emit(k);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers report as touches
            _mouse = Vec2(e.motion.x, e.motion.y);
            mouse_moved.emit(_mouse);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Taken from the click itself, so the position is right even if no motion event came
            // before.
            _mouse = Vec2(e.button.x, e.button.y);
            _set_mouse(e.button.button, down);
            mouse_button_event.emit(MouseButtonEvent{e.button.button, down, _mouse});
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With flipped ("natural") scrolling SDL reports both axes reversed; negating them
            // keeps one sign convention for listeners.
            mouse_wheel.emit(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? Vec2(-e.wheel.preciseX, -e.wheel.preciseY)
                                                                          : Vec2(e.wheel.preciseX, e.wheel.preciseY));
            break;
        case SDL_TEXTINPUT: text_entered.emit(std::string(e.text.text)); break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here "which" is a device index, but in the removed event it is an instance id, so
            // the two cannot be handled alike.
            if (_pads_open) _add_controller(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            remove_pad(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            set_pad_button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            set_pad_axis(e.caxis.which, e.caxis.axis, axis_value(e.caxis.axis, e.caxis.value));
            break;
        case SDL_FINGERDOWN: _touch(TouchEvent::DOWN, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y); break;
        case SDL_FINGERMOTION: _touch(TouchEvent::MOVE, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y); break;
        case SDL_FINGERUP: _touch(TouchEvent::UP, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release_all();
            break;
        default: break;
    }
}

// Ignores swallowing: a swallowed key still reads as down here, while binding_strength gives 0 for
// it.
bool Input::key_down(int sc) const { return sc > 0 && sc < Key::COUNT && _keys[sc]; }

bool Input::mouse_down(int button) const {
    return button > 0 && button < MouseButton::COUNT && _mouse_buttons[button];
}

std::vector<PadInfo> Input::pads() const {
    std::vector<PadInfo> out;
    for (const Pad& p : _pads) out.push_back(PadInfo{p.id, p.name});
    return out;
}

std::string Input::pad_name(int pad) const {
    const Pad* p = _pad(pad);
    return p ? p->name : std::string();
}

bool Input::pad_button_down(int button, int pad) const {
    if (button < 0 || button >= PadButton::COUNT) return false;
    for (const Pad& p : _pads)
        if ((pad == ANY_PAD || p.id == pad) && p.buttons[button]) return true;
    return false;
}

// Compares by size but returns the signed value: pads at 0.3 and −0.8 give −0.8. On a tie the
// earlier pad wins, and an unknown pad reads 0.
double Input::pad_axis(int axis, int pad) const {
    if (axis < 0 || axis >= PadAxis::COUNT) return 0.0;
    double best = 0.0;
    for (const Pad& p : _pads)
        if ((pad == ANY_PAD || p.id == pad) && std::fabs(p.axes[axis]) > std::fabs(best)) best = p.axes[axis];
    return best;
}

void Input::start_text_input() { SDL_StartTextInput(); }

void Input::stop_text_input() { SDL_StopTextInput(); }

bool Input::has_touchscreen() {
#ifdef __EMSCRIPTEN__
    // The browser's touch device joins SDL only with the first touch; the page knows at once.
    if (EM_ASM_INT({ return (navigator.maxTouchPoints || 0) > 0 ? 1 : 0; })) return true;
#endif
    return SDL_GetNumTouchDevices() > 0;
}

// For an axis, the reading times the direction is the strength: −0.6 gives 0.6 for direction −1,
// while for +1 the product is negative and the result stays 0.
double Input::binding_strength(const InputBinding& b) const {
    switch (b.kind) {
        case InputBinding::KEY:
            return b.code > 0 && b.code < Key::COUNT && _keys[b.code] && !_swallowed[b.code] ? 1.0 : 0.0;
        case InputBinding::MOUSE_BUTTON: return mouse_down(b.code) ? 1.0 : 0.0;
        case InputBinding::PAD_BUTTON: {
            if (b.code < 0 || b.code >= PadButton::COUNT) return 0.0;
            for (const Pad& p : _pads)
                if ((b.pad == ANY_PAD || p.id == b.pad) && p.buttons[b.code] && !p.swallowed[b.code]) return 1.0;
            return 0.0;
        }
        case InputBinding::PAD_AXIS: {
            if (b.code < 0 || b.code >= PadAxis::COUNT) return 0.0;
            double best = 0.0;
            for (const Pad& p : _pads)
                if (b.pad == ANY_PAD || p.id == b.pad) best = std::max(best, p.axes[b.code] * b.direction);
            // set_pad_axis accepts values beyond 1, so the cap keeps the promised 0 to 1 range.
            return std::min(best, 1.0);
        }
    }
    return 0.0;
}

// A running total meant for comparing with an earlier reading. With ANY_PAD it is the sum over the
// connected pads.
uint64_t Input::binding_presses(const InputBinding& b) const {
    switch (b.kind) {
        case InputBinding::KEY: return b.code > 0 && b.code < Key::COUNT ? _key_presses[b.code] : 0;
        case InputBinding::MOUSE_BUTTON:
            return b.code > 0 && b.code < MouseButton::COUNT ? _mouse_presses[b.code] : 0;
        case InputBinding::PAD_BUTTON: {
            if (b.code < 0 || b.code >= PadButton::COUNT) return 0;
            uint64_t n = 0;
            for (const Pad& p : _pads)
                if (b.pad == ANY_PAD || p.id == b.pad) n += p.presses[b.code];
            return n;
        }
        case InputBinding::PAD_AXIS: return 0;  // axes are read as levels, not as presses
    }
    return 0;
}

// Works only on a key that is down and not yet swallowed, so one press is taken back at most once:
// a count of 5 drops to 4 and stays there on a second call.
void Input::swallow_key(int sc) {
    if (sc <= 0 || sc >= Key::COUNT || !_keys[sc] || _swallowed[sc]) return;
    _swallowed[sc] = true;
    // The press was counted when it arrived; take it back so no action latches it.
    if (_key_presses[sc] > 0) --_key_presses[sc];
}

void Input::swallow_pad_button(int pad, int button) {
    Pad* p = _pad(pad);
    if (!p || button < 0 || button >= PadButton::COUNT || !p->buttons[button] || p->swallowed[button]) return;
    p->swallowed[button] = true;
    if (p->presses[button] > 0) --p->presses[button];
}

// The press counts are left alone, because InputMap compares them with totals it remembers.
void Input::release_all() {
    std::fill(_keys.begin(), _keys.end(), false);
    std::fill(_swallowed.begin(), _swallowed.end(), false);
    for (bool& b : _mouse_buttons) b = false;
    for (Pad& p : _pads) {
        for (bool& b : p.buttons) b = false;
        for (bool& b : p.swallowed) b = false;
        for (double& a : p.axes) a = 0.0;
    }
    // Loops over a copy, so a handler that changes _touches cannot upset the iteration.
    for (const TouchPoint& t : std::vector<TouchPoint>(_touches)) {
        TouchEvent ev;
        ev.phase = TouchEvent::UP;
        ev.finger = t.finger;
        ev.position = t.position;
        touch_event.emit(ev);
    }
    _touches.clear();
}

// Ids start at 1 << 20 (1048576), far above the small numbers SDL hands out, so the two kinds
// don't collide. With no controller set, SDL is not called for this pad.
int Input::add_virtual_pad(const std::string& name) {
    Pad p;
    p.id = _next_virtual_id++;
    p.name = name;
    _pads.push_back(p);
    pad_connected.emit(PadInfo{p.id, p.name});
    return p.id;
}

// Serves real and virtual pads alike; an unknown id does nothing. The pad is erased before the
// signal, and the loop ends right after it, since a handler may have changed _pads.
void Input::remove_pad(int pad) {
    for (size_t i = 0; i < _pads.size(); ++i) {
        if (_pads[i].id != pad) continue;
        if (_pads[i].controller) SDL_GameControllerClose(_pads[i].controller);
        _pads.erase(_pads.begin() + static_cast<long>(i));
        pad_disconnected.emit(pad);
        return;
    }
}
