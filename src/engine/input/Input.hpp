#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/input/InputBinding.hpp"
#include "engine/scene/Signal.hpp"

union SDL_Event;
struct _SDL_GameController;

struct KeyEvent {
    int scancode = 0;
    bool pressed = false;
    bool repeat = false;  // the system's key repeat while held
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

struct MouseButtonEvent {
    int button = 0;
    bool pressed = false;
    Vec2 position;
};

struct PadButtonEvent {
    int pad = 0;
    int button = 0;
    bool pressed = false;
};

struct PadAxisEvent {
    int pad = 0;
    int axis = 0;
    double value = 0.0;
};

struct TouchEvent {
    enum Phase { DOWN, MOVE, UP };
    Phase phase = DOWN;
    int64_t finger = 0;
    Vec2 position;  // in screen units (see set_screen_size)
};

struct TouchPoint {
    int64_t finger = 0;
    Vec2 position;
};

struct PadInfo {
    int id = 0;  // stays the same while the pad is plugged in
    std::string name;
};

// The raw devices: physical keys, mouse, game controllers (plugged and unplugged while running)
// and touch fingers. Fed with SDL's events; actions (InputMap) are read on top of it.
class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Starts SDL's game-controller layer and opens the pads already plugged in. Without it
    // (headless, or SDL refuses) pads simply never appear; keys, mouse and touch still work.
    bool open_pads();
    void close_pads();

    void handle_event(const SDL_Event& e);
    // Connects to any owner of an `event` signal (the App).
    template <typename Owner>
    void attach(Owner& owner) {
        owner.event.connect(_alive, [this](const SDL_Event& e) { handle_event(e); });
    }

    // Touch positions arrive normalised; they are reported scaled by this size.
    void set_screen_size(double width, double height);

    bool key_down(int scancode) const;
    Vec2 mouse_position() const { return _mouse; }
    bool mouse_down(int button) const;

    int pad_count() const { return static_cast<int>(_pads.size()); }
    std::vector<PadInfo> pads() const;
    std::string pad_name(int pad) const;
    bool pad_button_down(int button, int pad = ANY_PAD) const;
    // Any pad: the reading furthest from rest.
    double pad_axis(int axis, int pad = ANY_PAD) const;

    const std::vector<TouchPoint>& touches() const { return _touches; }
    // A touch screen the device reports (a browser: one the page reports, before any touch).
    static bool has_touchscreen();

    // What actions see of one binding: 0–1 (an axis in the binding's direction), and how many
    // times it went down so far, so a press and release between two reads is still counted.
    double binding_strength(const InputBinding& b) const;
    uint64_t binding_presses(const InputBinding& b) const;

    // The current press of this key is hidden from actions until it is released (a focused
    // text field takes typed letters before any action sees them).
    void swallow_key(int scancode);
    // The same for a pad button (a rebinding page takes the press it records).
    void swallow_pad_button(int pad, int button);
    // Everything counts as released (focus lost: releases made elsewhere never arrive).
    void release_all();

    Signal<const KeyEvent&> key_event;
    Signal<const MouseButtonEvent&> mouse_button_event;
    Signal<Vec2> mouse_moved;
    Signal<const PadButtonEvent&> pad_button_event;
    Signal<const PadAxisEvent&> pad_axis_event;
    Signal<const PadInfo&> pad_connected;
    Signal<int> pad_disconnected;
    Signal<const TouchEvent&> touch_event;
    Signal<Vec2> mouse_wheel;                  // x right, y away from the user
    Signal<const std::string&> text_entered;   // typed text in UTF-8, after the keyboard layout

    // Phones show their on-screen keyboard while text input runs; desktops always type.
    static void start_text_input();
    static void stop_text_input();

    // Test and scripted-run hooks: pads that exist only in memory, driven by hand.
    int add_virtual_pad(const std::string& name);
    void remove_pad(int pad);
    void set_pad_button(int pad, int button, bool down);
    void set_pad_axis(int pad, int axis, double value);
    // A finger as SDL reports one: position as fractions of the window.
    void inject_touch(TouchEvent::Phase phase, int64_t finger, double nx, double ny) { _touch(phase, finger, nx, ny); }

private:
    struct Pad {
        int id = 0;
        std::string name;
        _SDL_GameController* controller = nullptr;
        bool buttons[PadButton::COUNT] = {};
        bool swallowed[PadButton::COUNT] = {};
        uint64_t presses[PadButton::COUNT] = {};
        double axes[PadAxis::COUNT] = {};
    };
    Pad* _pad(int id);
    const Pad* _pad(int id) const;
    void _add_controller(int device_index);
    void _set_key(int scancode, bool down);
    void _set_mouse(int button, bool down);
    void _touch(TouchEvent::Phase phase, int64_t finger, double nx, double ny);

    AliveToken _alive = std::make_shared<int>(0);
    std::vector<bool> _keys;
    std::vector<bool> _swallowed;
    std::vector<uint64_t> _key_presses;
    bool _mouse_buttons[MouseButton::COUNT] = {};
    uint64_t _mouse_presses[MouseButton::COUNT] = {};
    Vec2 _mouse;
    std::vector<Pad> _pads;
    int _next_virtual_id = 1 << 20;
    std::vector<TouchPoint> _touches;
    double _screen_w = 1.0;
    double _screen_h = 1.0;
    bool _pads_open = false;
};
