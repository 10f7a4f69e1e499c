/*
 * Turns device readings into named actions that keep a steady answer for a whole step or frame.
 * begin_frame and begin_step each run _latch over the actions, and the queries pick the step or
 * frame latch by _in_step, so end_step must follow each step. New presses are found by comparing
 * the running total from _presses with the total stored in the latch. Whatever changes an action's
 * bindings must therefore correct both stored totals too, or old presses would look new.
 */
#include "engine/input/InputMap.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

bool InputMap::add_action(const std::string& name, double threshold) {
    if (_actions.count(name)) return false;
    Action a;
    a.threshold = std::clamp(threshold, 0.0, 1.0);
    // A new action starts from what the devices have counted so far, not from zero.
    _actions.emplace(name, a);
    _order.push_back(name);
    Action& made = _actions[name];
    made.step.presses = made.frame.presses = _presses(made);
    return true;
}

bool InputMap::has_action(const std::string& name) const { return _actions.count(name) != 0; }

// The name leaves both containers, so actions() lists no removed entry. Unlike the lookups through
// _find, an unknown name gives no warning.
void InputMap::remove_action(const std::string& name) {
    if (!_actions.erase(name)) return;
    _order.erase(std::remove(_order.begin(), _order.end(), name), _order.end());
}

std::vector<std::string> InputMap::actions() const { return _order; }

void InputMap::set_threshold(const std::string& name, double threshold) {
    if (Action* a = _find(name)) a->threshold = std::clamp(threshold, 0.0, 1.0);
}

double InputMap::threshold(const std::string& name) const {
    const Action* a = _find(name);
    return a ? a->threshold : 0.0;
}

// Null for an unknown name, which the queries turn into false, 0 or an empty list. The pointer
// stays valid while other actions are added, until this one is removed.
const InputMap::Action* InputMap::_find(const std::string& name) const {
    auto it = _actions.find(name);
    if (it != _actions.end()) return &it->second;
    // A misspelt action would otherwise fail silently forever.
    if (_warned.insert(name).second) log_warning("unknown input action \"%s\"", name.c_str());
    return nullptr;
}

InputMap::Action* InputMap::_find(const std::string& name) {
    return const_cast<Action*>(static_cast<const InputMap*>(this)->_find(name));
}

// Duplicates are refused because the same input would add its presses to the total twice.
bool InputMap::add_binding(const std::string& name, const InputBinding& binding) {
    Action* a = _find(name);
    if (!a || std::find(a->bindings.begin(), a->bindings.end(), binding) != a->bindings.end()) return false;
    a->bindings.push_back(binding);
    // Presses made before the binding existed are not news to this action; presses of its
    // other inputs that no latch has seen yet still are.
    uint64_t old = _input.binding_presses(binding);
    // Say the latch holds 5 and the total is 6, so one press is unseen. A new key with 10 old
    // presses makes them 15 and 16: that one press is still new, the ten are not.
    a->step.presses += old;
    a->frame.presses += old;
    return true;
}

bool InputMap::remove_binding(const std::string& name, const InputBinding& binding) {
    Action* a = _find(name);
    if (!a) return false;
    auto it = std::find(a->bindings.begin(), a->bindings.end(), binding);
    if (it == a->bindings.end()) return false;
    uint64_t gone = _input.binding_presses(binding);
    a->bindings.erase(it);
    // The totals are unsigned, and the binding may have presses the latch has not seen. Taking off
    // at most what is stored stops them wrapping round to a huge number.
    a->step.presses -= std::min(a->step.presses, gone);
    a->frame.presses -= std::min(a->frame.presses, gone);
    return true;
}

void InputMap::clear_bindings(const std::string& name) {
    if (Action* a = _find(name)) {
        // Virtual presses remain in the action's total after the bindings go, so they must not be
        // taken off the latches.
        uint64_t gone = _presses(*a) - a->virtual_presses;
        a->bindings.clear();
        a->step.presses -= std::min(a->step.presses, gone);
        a->frame.presses -= std::min(a->frame.presses, gone);
    }
}

std::vector<InputBinding> InputMap::bindings(const std::string& name) const {
    const Action* a = _find(name);
    return a ? a->bindings : std::vector<InputBinding>{};
}

bool InputMap::is_bound(const std::string& name, const InputBinding& binding) const {
    const Action* a = _find(name);
    return a && std::find(a->bindings.begin(), a->bindings.end(), binding) != a->bindings.end();
}

uint64_t InputMap::_presses(const Action& a) const {
    uint64_t n = a.virtual_presses;
    for (const InputBinding& b : a.bindings) n += _input.binding_presses(b);
    return n;
}

// With a threshold of 0.5, a stick at 0.4 gives 0 and one at 0.6 gives 0.6, not rescaled. At
// threshold 0 an input at rest still gives 0. Virtual strength skips the threshold.
double InputMap::_live(const Action& a) const {
    double device = 0.0;
    for (const InputBinding& b : a.bindings) device = std::max(device, _input.binding_strength(b));
    if (device <= 0.0 || device < a.threshold) device = 0.0;
    return std::max(device, a.virtual_down ? a.virtual_strength : 0.0);
}

// A tap between two latches, taking the total from 4 to 5: the first latch has held false but a
// new press, so it reads pressed, just pressed and strength 1. The next finds 5 again and reads
// just released.
void InputMap::_latch(Action& a, Latch& l) const {
    double live = _live(a);
    // virtual_down is checked on its own so that a virtual press of strength 0 still counts as
    // held.
    bool held = live > 0.0 || a.virtual_down;
    uint64_t presses = _presses(a);
    // Counts only grow, except when a swallowed key takes its press back.
    bool new_press = presses > l.presses;
    l.presses = presses;
    bool was = l.pressed;
    // A press that has already ended still shows as pressed for this one latch.
    bool now = held || new_press;
    // After a latch that showed an already ended tap, a further press is a separate one and fires
    // again. After a held latch, a second bound input going down only continues the press.
    l.just_pressed = now && (!was || (!l.was_held && new_press));
    l.just_released = was && !now;
    l.pressed = now;
    l.strength = held ? live : (now ? 1.0 : 0.0);
    l.was_held = held;
}

void InputMap::begin_frame() {
    for (auto& kv : _actions) _latch(kv.second, kv.second.frame);
}

// Steps and frames store their totals separately, so a tap seen by a step is still new to the next
// frame latch.
void InputMap::begin_step() {
    for (auto& kv : _actions) _latch(kv.second, kv.second.step);
    _in_step = true;
}

void InputMap::end_step() { _in_step = false; }

bool InputMap::is_pressed(const std::string& name) const {
    const Action* a = _find(name);
    return a && (_in_step ? a->step : a->frame).pressed;
}

bool InputMap::just_pressed(const std::string& name) const {
    const Action* a = _find(name);
    return a && (_in_step ? a->step : a->frame).just_pressed;
}

bool InputMap::just_released(const std::string& name) const {
    const Action* a = _find(name);
    return a && (_in_step ? a->step : a->frame).just_released;
}

double InputMap::strength(const std::string& name) const {
    const Action* a = _find(name);
    return a ? (_in_step ? a->step : a->frame).strength : 0.0;
}

// Skips both latches, so a tap that has already ended is not seen here.
double InputMap::live_strength(const std::string& name) const {
    const Action* a = _find(name);
    return a ? _live(*a) : 0.0;
}

// Only the first call of a press raises the count; later ones just change the strength until
// release_virtual.
void InputMap::press_virtual(const std::string& name, double strength) {
    Action* a = _find(name);
    if (!a) return;
    if (!a->virtual_down) ++a->virtual_presses;
    a->virtual_down = true;
    a->virtual_strength = std::clamp(strength, 0.0, 1.0);
}

// The count is kept, so a virtual press and release between two latches still shows as a tap.
void InputMap::release_virtual(const std::string& name) {
    Action* a = _find(name);
    if (!a) return;
    a->virtual_down = false;
    a->virtual_strength = 0.0;
}

void InputMap::release_all_virtual() {
    for (auto& kv : _actions) {
        kv.second.virtual_down = false;
        kv.second.virtual_strength = 0.0;
    }
}

void InputMap::add_menu_actions() {
    struct Menu {
        const char* name;
        int key;
        int pad;
    };
    static const Menu DIRECTIONS[] = {{"ui_left", Key::LEFT, PadButton::DPAD_LEFT},
                                      {"ui_right", Key::RIGHT, PadButton::DPAD_RIGHT},
                                      {"ui_up", Key::UP, PadButton::DPAD_UP},
                                      {"ui_down", Key::DOWN, PadButton::DPAD_DOWN}};
    for (const Menu& m : DIRECTIONS) {
        // An action that exists already is skipped along with its bindings, so a game can define
        // its own beforehand and calling this twice changes nothing.
        if (!add_action(m.name)) continue;
        add_binding(m.name, InputBinding::key(m.key));
        add_binding(m.name, InputBinding::pad_button(m.pad));
    }
    if (add_action("ui_accept")) {
        add_binding("ui_accept", InputBinding::key(Key::RETURN));
        add_binding("ui_accept", InputBinding::key(Key::KP_ENTER));
        add_binding("ui_accept", InputBinding::key(Key::SPACE));
    }
    if (add_action("ui_cancel")) add_binding("ui_cancel", InputBinding::key(Key::ESCAPE));
}
