#include "game/services/InputRouter.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/input/InputNames.hpp"
#include "game/data/Loc.hpp"

const std::vector<InputRouter::ActionDefault> InputRouter::ACTIONS = {
    {"move_left", {Key::A, Key::LEFT}, {PadButton::DPAD_LEFT}, PadAxis::LEFT_X, -1, 0},
    {"move_right", {Key::D, Key::RIGHT}, {PadButton::DPAD_RIGHT}, PadAxis::LEFT_X, 1, 0},
    {"move_up", {Key::W, Key::UP}, {PadButton::DPAD_UP}, PadAxis::LEFT_Y, -1, 0},
    {"move_down", {Key::S, Key::DOWN}, {PadButton::DPAD_DOWN}, PadAxis::LEFT_Y, 1, 0},
    {"jump", {Key::SPACE}, {PadButton::A}, -1, 0, 0},
    {"attack_light", {Key::J}, {PadButton::X}, -1, 0, MouseButton::LEFT},
    {"attack_heavy", {Key::K}, {PadButton::Y}, -1, 0, MouseButton::RIGHT},
    {"special", {Key::E, Key::I}, {PadButton::RIGHT_SHOULDER}, -1, 0, MouseButton::MIDDLE},
    {"dodge", {Key::L, Key::LEFT_SHIFT}, {PadButton::B}, -1, 0, 0},
    {"potion", {Key::Q}, {PadButton::LEFT_SHOULDER}, -1, 0, 0},
    {"pause", {Key::ESCAPE, Key::TAB}, {PadButton::START}, -1, 0, 0},
};

const std::vector<InputRouter::Rebindable> InputRouter::REBINDABLE = {
    {"move_left", "Esquerda"},        {"move_right", "Direita"},       {"move_up", "Cima / subir"},
    {"move_down", "Baixo / descer"},  {"jump", "Pular"},               {"attack_light", "Ataque leve"},
    {"attack_heavy", "Ataque forte"}, {"special", "Especial"},         {"dodge", "Esquiva"},
    {"potion", "Poção"},              {"pause", "Pausa / menu"},
};

const std::map<int, std::string> InputRouter::PAD_NAMES = {
    {PadButton::A, "A"},
    {PadButton::B, "B"},
    {PadButton::X, "X"},
    {PadButton::Y, "Y"},
    {PadButton::LEFT_SHOULDER, "LB"},
    {PadButton::RIGHT_SHOULDER, "RB"},
    {PadButton::BACK, "Back"},
    {PadButton::START, "Start"},
    {PadButton::LEFT_STICK, "L3"},
    {PadButton::RIGHT_STICK, "R3"},
    {PadButton::DPAD_UP, "D-pad cima"},
    {PadButton::DPAD_DOWN, "D-pad baixo"},
    {PadButton::DPAD_LEFT, "D-pad esq."},
    {PadButton::DPAD_RIGHT, "D-pad dir."},
    {PadButton::GUIDE, "Guide"},
};

const std::vector<std::string> InputRouter::MENU_ACTIONS = {"ui_left", "ui_right", "ui_up", "ui_down", "ui_accept", "ui_cancel"};
const std::vector<std::string> InputRouter::MENU_DIRECTIONS = {"ui_up", "ui_down", "ui_left", "ui_right"};

namespace {
bool valid_key(int code) { return code > 0 && code < Key::COUNT; }
bool valid_pad(int code) { return code >= 0 && code < PadButton::COUNT; }
}

InputRouter::InputRouter() : _input(std::make_unique<Input>()), _map(std::make_unique<InputMap>(*_input)) {
    _input->pad_button_event.connect(_alive, [this](const PadButtonEvent& e) { _pad_event(e.button, e.pressed); });
    _input->pad_axis_event.connect(_alive, [this](const PadAxisEvent& e) { _axis_event(e.axis, e.value); });
}

InputRouter::~InputRouter() = default;

void InputRouter::start(const std::vector<std::string>& args, bool mobile_platform, bool touchscreen) {
    bool touch_arg = std::find(args.begin(), args.end(), "--touch") != args.end();
    bool mobile_arg = std::find(args.begin(), args.end(), "--mobile") != args.end();
    touch_enabled = touchscreen || touch_arg || mobile_platform || mobile_arg;
    _mobile = mobile_platform || mobile_arg;
    // "--mobile" alone keeps the mouse buttons bound.
    _use_mouse = !(mobile_platform || touch_arg);
    for (const ActionDefault& entry : ACTIONS) {
        _map->add_action(entry.action, PRESS_THRESHOLD);
        _bind(entry);
    }
    _map->add_action("guard", PRESS_THRESHOLD);
    _map->add_action("drop", PRESS_THRESHOLD);
    _add_menu_bindings();
}

void InputRouter::_bind(const ActionDefault& entry) {
    for (int k : entry.keys) _map->add_binding(entry.action, InputBinding::key(k));
    for (int p : entry.pads) _map->add_binding(entry.action, InputBinding::pad_button(p));
    if (entry.axis >= 0) _map->add_binding(entry.action, InputBinding::pad_axis(entry.axis, entry.axis_dir));
    if (entry.mouse && _use_mouse) _map->add_binding(entry.action, InputBinding::mouse(entry.mouse));
}

void InputRouter::_add_menu_bindings() {
    for (const std::string& a : MENU_ACTIONS) _map->add_action(a, PRESS_THRESHOLD);
    // The menu's own keys and pad buttons, then the game's additions.
    const std::vector<std::pair<const char*, InputBinding>> menu = {
        {"ui_left", InputBinding::key(Key::LEFT)},
        {"ui_right", InputBinding::key(Key::RIGHT)},
        {"ui_up", InputBinding::key(Key::UP)},
        {"ui_down", InputBinding::key(Key::DOWN)},
        {"ui_left", InputBinding::pad_button(PadButton::DPAD_LEFT)},
        {"ui_right", InputBinding::pad_button(PadButton::DPAD_RIGHT)},
        {"ui_up", InputBinding::pad_button(PadButton::DPAD_UP)},
        {"ui_down", InputBinding::pad_button(PadButton::DPAD_DOWN)},
        {"ui_accept", InputBinding::key(Key::RETURN)},
        {"ui_accept", InputBinding::key(Key::KP_ENTER)},
        {"ui_accept", InputBinding::key(Key::SPACE)},
        {"ui_cancel", InputBinding::key(Key::ESCAPE)},
        {"ui_left", InputBinding::pad_axis(PadAxis::LEFT_X, -1)},
        {"ui_right", InputBinding::pad_axis(PadAxis::LEFT_X, 1)},
        {"ui_up", InputBinding::pad_axis(PadAxis::LEFT_Y, -1)},
        {"ui_down", InputBinding::pad_axis(PadAxis::LEFT_Y, 1)},
        {"ui_left", InputBinding::key(Key::A)},
        {"ui_right", InputBinding::key(Key::D)},
        {"ui_up", InputBinding::key(Key::W)},
        {"ui_down", InputBinding::key(Key::S)},
        {"ui_accept", InputBinding::pad_button(PadButton::A)},
        {"ui_cancel", InputBinding::pad_button(PadButton::B)},
    };
    for (const auto& m : menu) _map->add_binding(m.first, m.second);
}

void InputRouter::set_store(std::function<Json*()> bindings, std::function<void()> save) {
    _bindings = std::move(bindings);
    _save = std::move(save);
}

const InputRouter::ActionDefault* InputRouter::_default(const std::string& action) const {
    for (const ActionDefault& e : ACTIONS)
        if (e.action == action) return &e;
    return nullptr;
}

const Json* InputRouter::_stored(const std::string& action) const {
    const Json* all = _bindings ? _bindings() : nullptr;
    if (!all || !all->is_object()) return nullptr;
    auto it = all->find(action);
    if (it == all->end() || !it->is_object()) return nullptr;
    return &*it;
}

void InputRouter::apply_bindings() {
    const Json* all = _bindings ? _bindings() : nullptr;
    if (all && !all->is_null() && !all->is_object()) log_warning("stored bindings are not a record; using the defaults");
    if (all && all->is_object()) {
        for (auto it = all->begin(); it != all->end(); ++it)
            if (!_default(it.key())) log_warning("stored binding for unknown action %s ignored", it.key().c_str());
    }
    for (const ActionDefault& def : ACTIONS) {
        ActionDefault entry = def;
        if (const Json* s = _stored(def.action)) {
            if (s->contains("key")) {
                const Json& k = (*s)["key"];
                if (k.is_number_integer() && valid_key(k.get<int>())) entry.keys = {k.get<int>()};
                else log_warning("stored key for %s is not a key; keeping the default", def.action.c_str());
            }
            if (s->contains("pad")) {
                const Json& p = (*s)["pad"];
                if (p.is_number_integer() && valid_pad(p.get<int>())) entry.pads = {p.get<int>()};
                else log_warning("stored pad button for %s is not a button; keeping the default", def.action.c_str());
            }
        }
        _map->clear_bindings(def.action);
        _bind(entry);
    }
}

int InputRouter::key_for(const std::string& action) const {
    if (const Json* s = _stored(action)) {
        auto it = s->find("key");
        if (it != s->end() && it->is_number_integer() && valid_key(it->get<int>())) return it->get<int>();
    }
    const ActionDefault* d = _default(action);
    return d && !d->keys.empty() ? d->keys.front() : 0;
}

int InputRouter::pad_for(const std::string& action) const {
    if (const Json* s = _stored(action)) {
        auto it = s->find("pad");
        if (it != s->end() && it->is_number_integer() && valid_pad(it->get<int>())) return it->get<int>();
    }
    const ActionDefault* d = _default(action);
    return d && !d->pads.empty() ? d->pads.front() : -1;
}

bool InputRouter::set_binding(const std::string& action, const std::string& kind, int code) {
    if (!_default(action) || (kind != "key" && kind != "pad")) return false;
    if (kind == "key" ? !valid_key(code) : !valid_pad(code)) return false;
    Json* all = _bindings ? _bindings() : nullptr;
    if (!all) return false;
    if (!all->is_object()) *all = Json::object();
    Json& entry = (*all)[action];
    if (!entry.is_object()) entry = Json::object();
    entry[kind] = code;
    if (_save) _save();
    apply_bindings();
    return true;
}

void InputRouter::reset_bindings(const std::string& kind) {
    Json* all = _bindings ? _bindings() : nullptr;
    if (all && all->is_object()) {
        for (auto it = all->begin(); it != all->end(); ++it)
            if (it->is_object()) it->erase(kind);
    }
    if (_save) _save();
    apply_bindings();
}

std::string InputRouter::key_name(int key) const { return key > 0 ? InputNames::key_name(key) : std::string("?"); }

std::string InputRouter::pad_name(int button) const {
    auto it = PAD_NAMES.find(button);
    if (it != PAD_NAMES.end()) return it->second;
    return Loc::fill(Loc::tr("Botão %d"), {std::to_string(button)});
}

std::string InputRouter::hint_for(const std::string& action, const std::string& touch_word) const {
    if (touch_enabled) return Loc::tr(touch_word);
    std::string name = key_name(key_for(action));
    if (pad_connected()) name += " / " + Loc::tr(pad_name(pad_for(action)));
    return name;
}

void InputRouter::press(const std::string& action, double strength) { _map->press_virtual(action, strength); }

void InputRouter::release(const std::string& action) { _map->release_virtual(action); }

bool InputRouter::menu_pressed(const std::string& action) const {
    if (_map->just_pressed(action)) return true;
    auto it = _repeat_now.find(action);
    return it != _repeat_now.end() && it->second;
}

void InputRouter::_direction_input(const std::string& direction, double strength) {
    auto it = _holds.find(direction);
    if (strength >= PRESS_THRESHOLD) {
        if (it == _holds.end()) _holds[direction] = Hold{};
    } else if (it != _holds.end()) {
        _holds.erase(it);
    }
}

void InputRouter::_pad_event(int button, bool pressed) {
    const char* dir = button == PadButton::DPAD_UP      ? "ui_up"
                      : button == PadButton::DPAD_DOWN  ? "ui_down"
                      : button == PadButton::DPAD_LEFT  ? "ui_left"
                      : button == PadButton::DPAD_RIGHT ? "ui_right"
                                                        : nullptr;
    if (dir) _direction_input(dir, pressed ? 1.0 : 0.0);
}

void InputRouter::_axis_event(int axis, double value) {
    if (axis == PadAxis::LEFT_X) {
        _direction_input("ui_left", -value);
        _direction_input("ui_right", value);
    } else if (axis == PadAxis::LEFT_Y) {
        _direction_input("ui_up", -value);
        _direction_input("ui_down", value);
    }
}

void InputRouter::update_repeat(double dt) {
    for (auto& kv : _holds) {
        Hold& h = kv.second;
        h.held += dt;
        if (h.held < REPEAT_DELAY - 1e-9) continue;
        h.countdown -= dt;
        if (h.countdown <= 0.0) {
            h.countdown = REPEAT_EVERY;
            ++_repeats_pending[kv.first];
        }
    }
}

void InputRouter::_frame_begin() {
    // Repeats found during the last frame's update are read as steps during this frame.
    _repeat_now.clear();
    for (auto& kv : _repeats_pending)
        if (kv.second > 0) _repeat_now[kv.first] = true;
    _repeats_pending.clear();
}

double InputRouter::held_time(const std::string& direction) const {
    auto it = _holds.find(direction);
    return it == _holds.end() ? 0.0 : it->second.held;
}

bool InputRouter::is_holding(const std::string& direction) const { return _holds.count(direction) > 0; }
