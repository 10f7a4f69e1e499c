#include "game/ui/TouchControls.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/app/WorldView.hpp"
#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Font.hpp"
#include "engine/gfx/Textures.hpp"
#include "engine/input/InputCodes.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Player.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/Loc.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/MetaProgress.hpp"
#include "ui/kit/UiInput.hpp"
#include "ui/kit/Utf8.hpp"

namespace {
constexpr Color INK{0.04, 0.02, 0.07, 1};
constexpr Color LABEL{0.97, 0.95, 0.9, 1};
constexpr Color CHARGE{1.0, 0.84, 0.35, 1};
// The longest heavy attack name the button has room for; longer ones read "Forte".
constexpr int HEAVY_NAME_MAX = 10;
// Capitals stand this many glyph pixels above the baseline.
constexpr double CAP_ROWS = 7.0;
}  // namespace

const std::vector<TouchControls::Button> TouchControls::BUTTONS = {
    {"attack_light", {-34, -40}, 21, "Atacar", {1.0, 0.56, 0.2, 1}, "sword"},
    {"jump", {-84, -26}, 17, "Pular", {0.38, 0.86, 0.42, 1}, "jump"},
    {"attack_heavy", {-30, -94}, 16, "Forte", {1.0, 0.86, 0.26, 1}, "blades"},
    {"dodge", {-80, -72}, 14, "Esquiva", {0.36, 0.62, 1.0, 1}, "dodge"},
    {"special", {-74, -116}, 13, "Especial", {0.72, 0.46, 1.0, 1}, "star"},
    {"potion", {-28, -140}, 11, "Poção", {1.0, 0.5, 0.74, 1}, "flask"},
    {"guard", {-128, -36}, 15, "Defender", {0.56, 0.66, 0.82, 1}, "shield"},
    {"drop", {-128, -80}, 14, "Descer", {0.26, 0.8, 0.74, 1}, "drop"},
    {"pause", {0, 14}, 10, "", {1.0, 1.0, 1.0, 1}, "pause", true},
};

const std::vector<std::string> TouchControls::MOVES = {"move_left", "move_right", "move_up", "move_down"};

TouchControls::TouchControls(InputRouter& input, GameState& game, MetaProgress& meta)
    : Control("touch_controls"), _input(input), _game(game), _meta(meta) {
    set_anchors_preset(AnchorPreset::FULL_RECT);
    // Fingers are read from the devices, never as clicks: whatever lies below gets the pointer.
    mouse_filter = MouseFilter::IGNORE;
    focus_mode = FocusMode::NONE;
    set_pause_mode(PauseMode::ALWAYS);
    _r.buttons.resize(BUTTONS.size());
    for (size_t i = 0; i < BUTTONS.size(); ++i) {
        _r.buttons[i].button = &BUTTONS[i];
        std::string path = std::string(ICON_DIR) + BUTTONS[i].icon + ".png";
        // Painted icons are optional: without one the button draws a plain mark.
        _icons.push_back(Textures::exists(path) ? Textures::get(path) : nullptr);
    }
    apply_settings();
    _read(nullptr);
}

// ---- geometry ----

void TouchControls::apply_settings() {
    _k = _meta.setting_in("touch_scale", MetaProgress::TOUCH_SCALE);
    _opacity = _meta.setting_in("touch_opacity", MetaProgress::TOUCH_OPACITY);
    modulate = Color{1, 1, 1, _opacity};
}

Vec2 TouchControls::screen_size() const {
    Vec2 s = size();
    if (s.x <= 0 || s.y <= 0) return {WorldView::WIDTH, WorldView::HEIGHT};
    return s;
}

Vec2 TouchControls::button_centre(const Button& b) const {
    Vec2 s = screen_size();
    if (b.top_centre) return {s.x * 0.5 + b.offset.x * _k, b.offset.y * _k};
    return s + b.offset * _k;
}

Vec2 TouchControls::stick_rest() const { return {STICK_REST.x * _k, screen_size().y + STICK_REST.y * _k}; }

std::string TouchControls::button_at(Vec2 p) const {
    const Button* best = nullptr;
    double best_d = 0.0;
    for (const Button& b : BUTTONS) {
        double d = p.distance_to(button_centre(b)) - b.radius * _k;
        if (d <= TOUCH_SLOP && (!best || d < best_d)) {
            best = &b;
            best_d = d;
        }
    }
    return best ? best->action : std::string();
}

// ---- fingers ----

std::string TouchControls::held_by(int64_t finger) const {
    auto it = _fingers.find(finger);
    return it == _fingers.end() ? std::string() : it->second;
}

void TouchControls::_release_unless_held(const std::string& action) {
    // Two fingers on one button: the first one lifted leaves the action held by the other.
    for (const auto& f : _fingers)
        if (f.second == action) return;
    _input.release(action);
}

void TouchControls::touch(TouchEvent::Phase phase, int64_t finger, Vec2 at) {
    bool is_stick = _stick_finger_set && finger == _stick_finger;
    auto held = _fingers.find(finger);
    if (phase == TouchEvent::UP) {
        if (_claimed.count(finger)) _lifted.insert(finger);
        if (is_stick) {
            _stick_finger_set = false;
            _update_stick(_origin);  // the stick at rest releases its movement
        } else if (held != _fingers.end()) {
            std::string action = held->second;
            _fingers.erase(held);
            _release_unless_held(action);
        }
        return;
    }
    if (!visible) return;
    if (phase == TouchEvent::MOVE || is_stick || held != _fingers.end()) {
        if (is_stick) {
            _update_stick(at);
        } else if (held != _fingers.end()) {
            // Sliding onto another button swaps the actions (never onto pause); sliding off every
            // button keeps the one held, so a thumb that drifts does not drop a guard.
            std::string now = button_at(at);
            if (!now.empty() && now != held->second && now != "pause") {
                std::string old = held->second;
                held->second = now;
                _release_unless_held(old);
                _input.press(now);
            }
        }
        return;
    }
    std::string action = button_at(at);
    if (!action.empty()) {
        _fingers[finger] = action;
        _claimed.insert(finger);
        _lifted.erase(finger);
        _input.press(action);
        return;
    }
    if (at.x < screen_size().x * 0.5 && !_stick_finger_set) {
        _stick_finger_set = true;
        _stick_finger = finger;
        _claimed.insert(finger);
        _lifted.erase(finger);
        _origin = at;
        _update_stick(at);
    }
}

void TouchControls::_update_stick(Vec2 p) {
    double radius = STICK_RADIUS * _k;
    Vec2 raw = (p - _origin) / radius;
    double length = raw.length();
    if (length > STICK_FOLLOW) {
        // The origin follows the finger, keeping it exactly this far out in the same direction.
        _origin = p - raw * (STICK_FOLLOW / length) * radius;
        raw = (p - _origin) / radius;
        length = raw.length();
    }
    _vector = length > 1.0 ? raw / length : raw;
    double x = _vector.x, y = _vector.y;
    std::string walk, climb;
    double walk_strength = 0.0, climb_strength = 0.0;
    if (std::fabs(x) > DEAD_X) {
        walk = x > 0 ? "move_right" : "move_left";
        walk_strength = std::min(std::fabs(x) * WALK_GAIN, 1.0);
    }
    if (std::fabs(y) > DEAD_Y && std::fabs(y) > VERTICAL_BIAS * std::fabs(x)) {
        climb = y > 0 ? "move_down" : "move_up";
        climb_strength = std::fabs(y);
    }
    for (const std::string& a : MOVES) {
        if (a == walk || a == climb) {
            // Pressing a held action only changes its strength: a wobble is no second press.
            _input.press(a, a == walk ? walk_strength : climb_strength);
            _moves_held.insert(a);
        } else if (_moves_held.erase(a)) {
            _input.release(a);
        }
    }
}

void TouchControls::reset() {
    for (const Button& b : BUTTONS) _input.release(b.action);
    for (const std::string& a : MOVES) _input.release(a);
    _fingers.clear();
    _moves_held.clear();
    _stick_finger_set = false;
    _vector = {};
    _origin = stick_rest();
}

void TouchControls::filter(UiInput& in) {
    in.touches.erase(std::remove_if(in.touches.begin(), in.touches.end(),
                                    [this](const UiTouch& t) { return _claimed.count(t.finger) > 0; }),
                     in.touches.end());
    if (_claimed.count(MOUSE_FINGER)) in.pointer_pressed = in.pointer_released = false;
    for (int64_t f : _lifted) _claimed.erase(f);
    _lifted.clear();
}

// ---- the frame ----

void TouchControls::enter_tree() {
    Control::enter_tree();
    if (_hooked) return;
    _hooked = true;
    _meta.changed.connect(alive_token(), [this]() { apply_settings(); });
    auto to_ui = [this](Vec2 window_px) {
        if (to_interface) return to_interface(window_px);
        if (WorldView* v = WorldView::current()) return v->window_to_canvas(window_px);
        return window_px;
    };
    Input& devices = _input.input();
    devices.touch_event.connect(alive_token(),
                                [this, to_ui](const TouchEvent& e) { touch(e.phase, e.finger, to_ui(e.position)); });
    if (_input.uses_mouse()) return;
    devices.mouse_button_event.connect(alive_token(), [this, to_ui](const MouseButtonEvent& e) {
        if (e.button != MouseButton::LEFT || e.pressed == _mouse_down) return;
        // Kept through a reset: the release must still arrive to let the menus have the mouse.
        _mouse_down = e.pressed;
        touch(e.pressed ? TouchEvent::DOWN : TouchEvent::UP, MOUSE_FINGER, to_ui(e.position));
    });
    devices.mouse_moved.connect(alive_token(), [this, to_ui](Vec2 p) {
        if (_mouse_down) touch(TouchEvent::MOVE, MOUSE_FINGER, to_ui(p));
    });
}

void TouchControls::exit_tree() {
    // Switched off (a pad was plugged in) with a finger down: nothing stays pressed.
    reset();
    Control::exit_tree();
}

void TouchControls::process(double) {
    // A mouse button let go while the window had no focus sends no release of its own.
    if (_mouse_down && !_input.input().mouse_down(MouseButton::LEFT)) {
        _mouse_down = false;
        touch(TouchEvent::UP, MOUSE_FINGER, {});
    }
    Player* hero = tree() ? dynamic_cast<Player*>(tree()->get_first_node_in_group("player")) : nullptr;
    _read(hero);
}

void TouchControls::_read(Player* hero) {
    Readout& r = _r;
    r.k = _k;
    r.opacity = _opacity;
    r.stick_active = _stick_finger_set;
    r.stick_radius = STICK_RADIUS * _k;
    r.knob_radius = KNOB_RADIUS * _k;
    r.stick_centre = _stick_finger_set ? _origin : stick_rest();
    r.knob = r.stick_centre + _vector * r.stick_radius;
    bool locked = _game.level() < HeroClasses::SPECIAL_LEVEL;
    for (ButtonView& v : r.buttons) {
        const Button& b = *v.button;
        v.centre = button_centre(b);
        v.radius = b.radius * _k;
        v.held = false;
        for (const auto& f : _fingers)
            if (f.second == b.action) v.held = true;
        v.dimmed = false;
        v.charge = -1.0;
        v.label = b.label.empty() ? std::string() : Loc::tr(b.label);
        if (b.action == "special") {
            v.dimmed = locked;
            if (locked) v.label = Loc::fill(Loc::tr("Nv %d"), {std::to_string(HeroClasses::SPECIAL_LEVEL)});
            if (!locked && hero && hero->special_cd > 0.0) {
                double full = std::max(hero->special_cd_max, hero->special_cd);
                v.charge = std::clamp(1.0 - hero->special_cd / std::max(full, 1e-6), 0.0, 1.0);
            }
        } else if (b.action == "drop") {
            v.dimmed = !hero || !hero->on_one_way();
        } else if (b.action == "attack_heavy") {
            std::string name = Loc::tr(HeroClasses::get(_game.class_id).heavy);
            if (!name.empty() && Utf8::length(name) <= HEAVY_NAME_MAX) v.label = name;
        }
    }
}

// ---- drawing ----

void TouchControls::_draw_control(Canvas& c) {
    const Readout& r = _r;
    // The stick: faint at rest, brighter under a finger, the knob where it is pushed.
    double lit = r.stick_active ? 1.0 : 0.55;
    c.fill_circle(r.stick_centre, r.stick_radius, Color{0.06, 0.05, 0.1, 0.3 * lit});
    c.draw_circle(r.stick_centre, r.stick_radius, Color{0.92, 0.9, 1.0, 0.45 * lit}, 1.2);
    c.fill_circle(r.knob, r.knob_radius, Color{0.9, 0.88, 0.96, 0.42 * lit});
    c.draw_circle(r.knob, r.knob_radius, Color{1, 1, 1, 0.7 * lit}, 1.0);
    for (size_t i = 0; i < r.buttons.size(); ++i) _draw_button(c, r.buttons[i], i);
}

void TouchControls::_draw_button(Canvas& c, const ButtonView& b, size_t index) {
    const Button& def = *b.button;
    double dim = b.dimmed ? DIMMED : 1.0;
    double half = ICON_SIZE * b.radius;
    if (def.top_centre) {
        // The pause button: a dark disc with a white ring, darker while pressed.
        c.fill_circle(b.centre, b.radius, Color{0.03, 0.02, 0.05, b.held ? 0.85 : 0.55});
        c.draw_circle(b.centre, b.radius, Color{1, 1, 1, 0.8 * dim}, 1.0);
        _draw_icon(c, index, b.centre, _icon_side(c, half), Color{1, 1, 1, dim});
        return;
    }
    Color fill = def.color.with_alpha((b.held ? HELD_ALPHA : IDLE_ALPHA) * dim);
    c.fill_circle(b.centre, b.radius, fill);
    c.draw_circle(b.centre, b.radius, def.color.lightened(0.3).with_alpha(0.85 * dim), 1.0);
    if (b.charge >= 0.0) {
        // The recharge grows clockwise from the top.
        double a0 = -std::numbers::pi / 2;
        c.draw_arc(b.centre, b.radius + 1.5 * _k, a0, a0 + 2 * std::numbers::pi * b.charge, 32, CHARGE.with_alpha(0.95), 1.5 * _k);
    }
    Color tint = b.held ? Color::white() : def.color.lightened(0.55);
    double side = _icon_side(c, half);
    if (b.label.empty()) {
        _draw_icon(c, index, b.centre, side, tint.with_alpha(dim));
        return;
    }
    // The icon and the label under it, the pair centred in the disc.
    double scale = std::max(c.pixel_scale(), 1e-6);
    double glyph = Font::multiple(LABEL_SIZE, scale) / scale;
    double caps = CAP_ROWS * glyph;
    double top = b.centre.y - (side + glyph + caps) / 2;
    _draw_icon(c, index, {b.centre.x, top + side / 2}, side, tint.with_alpha(dim));
    TextStyle t;
    t.size = LABEL_SIZE;
    t.color = LABEL.with_alpha(dim);
    t.outline = 1.0;
    t.outline_color = INK.with_alpha(dim);
    t.align = TextAlign::CENTER;
    c.draw_text({b.centre.x, top + side + glyph + caps}, b.label, t);
}

double TouchControls::_icon_side(const Canvas& c, double half) const {
    double scale = c.pixel_scale();
    if (scale <= 0) return 2 * half;
    // Whole output pixels per icon pixel, so the icon stays crisp at any window; the smaller
    // multiple unless the larger one is close.
    double wanted = 2 * half * scale / ICON_PIXELS;
    double multiple = std::max(1.0, std::floor(wanted + 0.4));
    return ICON_PIXELS * multiple / scale;
}

void TouchControls::_draw_icon(Canvas& c, size_t index, Vec2 centre, double side, Color tint) {
    const Texture* icon = index < _icons.size() ? _icons[index] : nullptr;
    if (icon) {
        DrawOptions o;
        o.tint = tint;
        o.scale = {side / ICON_PIXELS, side / ICON_PIXELS};
        c.draw_texture(icon, {centre.x - side / 2, centre.y - side / 2}, o);
        return;
    }
    // No picture: a plain mark in the icon's place.
    c.fill_circle(centre, side * 0.22, tint);
    c.draw_circle(centre, side * 0.22, INK.with_alpha(tint.a), 1.0);
}
