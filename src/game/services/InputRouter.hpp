#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/input/InputMap.hpp"
#include "engine/io/JsonFile.hpp"

// The game's input vocabulary: the named actions with their default keys, pad buttons, stick
// directions and mouse buttons, the player's stored rebinding, hint names, the held-direction
// menu repeat, and virtual presses for the touch controls. All play reads input through it.
class InputRouter {
public:
    struct ActionDefault {
        std::string action;
        std::vector<int> keys;  // physical keys, first one shown in hints
        std::vector<int> pads;  // pad buttons
        int axis = -1;          // left stick axis, or -1
        int axis_dir = 0;
        int mouse = 0;          // mouse button, or 0
    };
    struct Rebindable {
        std::string action;
        std::string label;
    };

    static constexpr double PRESS_THRESHOLD = 0.3;
    static constexpr double REPEAT_DELAY = 0.35;
    static constexpr double REPEAT_EVERY = 0.08;
    static const std::vector<ActionDefault> ACTIONS;
    static const std::vector<Rebindable> REBINDABLE;
    static const std::map<int, std::string> PAD_NAMES;
    static const std::vector<std::string> MENU_ACTIONS;
    static const std::vector<std::string> MENU_DIRECTIONS;

    InputRouter();
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // Start-up: reads "--touch" and "--mobile", creates every action with its defaults.
    void start(const std::vector<std::string>& args, bool mobile_platform = false, bool touchscreen = false);
    // Hooks the devices and latches to the App's events and steps.
    template <typename Owner>
    void attach(Owner& owner) {
        // Fingers arrive as fractions of the window and are scaled to the drawn picture's pixels,
        // which the interface maps from; the size is read before each event, so a window resized
        // a moment ago is already right.
        owner.event.connect(_alive, [this, &owner](const auto&) {
            _input->set_screen_size(owner.output_width(), owner.output_height());
        });
        _input->attach(owner);
        _map->attach(owner);
        owner.frame_begin.connect(_alive, [this]() { _frame_begin(); });
    }

    // Where the stored rebinding lives (the profile's "bindings" setting) and how to save it.
    void set_store(std::function<Json*()> bindings, std::function<void()> save);

    bool touch_enabled = false;
    bool mobile() const { return _mobile; }
    bool uses_mouse() const { return _use_mouse; }

    void apply_bindings();
    int key_for(const std::string& action) const;
    int pad_for(const std::string& action) const;
    // kind "key" or "pad": stores the code, saves, applies. False for an unknown action or kind.
    bool set_binding(const std::string& action, const std::string& kind, int code);
    void reset_bindings(const std::string& kind);

    std::string key_name(int key) const;
    std::string pad_name(int button) const;
    bool pad_connected() const { return _input->pad_count() > 0; }
    std::string pad_name_for(const std::string& action) const { return pad_name(pad_for(action)); }
    // "J", or "J / X" with a pad connected: the hint pattern of prompts and notices.
    std::string hint_for(const std::string& action, const std::string& touch_word) const;

    // Virtual presses: indistinguishable from a device for readers.
    void press(const std::string& action, double strength = 1.0);
    void release(const std::string& action);

    bool is_pressed(const std::string& action) const { return _map->is_pressed(action); }
    bool just_pressed(const std::string& action) const { return _map->just_pressed(action); }
    bool just_released(const std::string& action) const { return _map->just_released(action); }
    double strength(const std::string& action) const { return _map->strength(action); }
    // Menu steps: a press of a menu action, or a repeated step of a held pad direction, this frame.
    bool menu_pressed(const std::string& action) const;

    // Every frame, also while paused: advances the held pad directions.
    void update_repeat(double dt);
    double held_time(const std::string& direction) const;
    bool is_holding(const std::string& direction) const;

    Input& input() { return *_input; }
    const Input& input() const { return *_input; }
    InputMap& map() { return *_map; }

private:
    struct Hold {
        double held = 0.0;
        double countdown = 0.0;
    };
    const ActionDefault* _default(const std::string& action) const;
    void _bind(const ActionDefault& entry);
    void _add_menu_bindings();
    void _pad_event(int button, bool pressed);
    void _axis_event(int axis, double value);
    void _direction_input(const std::string& direction, double strength);
    void _frame_begin();
    const Json* _stored(const std::string& action) const;

    std::unique_ptr<Input> _input;
    std::unique_ptr<InputMap> _map;
    AliveToken _alive = std::make_shared<int>(0);
    bool _mobile = false;
    bool _use_mouse = true;
    std::function<Json*()> _bindings;
    std::function<void()> _save;
    std::map<std::string, Hold> _holds;
    std::map<std::string, int> _repeats_pending;
    std::map<std::string, bool> _repeat_now;
};
