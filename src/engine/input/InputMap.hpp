#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/input/InputBinding.hpp"

// Named actions on top of the devices. An action is pressed while any bound input reaches its
// threshold (or while it is pressed virtually); its strength is the strongest bound input.
//
// Readings are latched twice: once at the start of every fixed step and once at the start of
// every frame. Inside a step (between begin_step and end_step) the queries answer with the
// step's latch, elsewhere with the frame's. A press and release that both happen between two
// latches still reads as pressed and just pressed at the next latch and as just released at
// the one after, so a tap shorter than a step is seen by exactly one step.
class InputMap {
public:
    explicit InputMap(Input& input) : _input(input) {}
    InputMap(const InputMap&) = delete;
    InputMap& operator=(const InputMap&) = delete;

    // Connects to an owner of frame_begin, step_begin and step_end signals (the App).
    template <typename Owner>
    void attach(Owner& owner) {
        owner.frame_begin.connect(_alive, [this]() { begin_frame(); });
        owner.step_begin.connect(_alive, [this]() { begin_step(); });
        owner.step_end.connect(_alive, [this]() { end_step(); });
    }

    // False (and nothing changes) when the action exists already.
    bool add_action(const std::string& name, double threshold = 0.5);
    bool has_action(const std::string& name) const;
    void remove_action(const std::string& name);
    std::vector<std::string> actions() const;
    void set_threshold(const std::string& name, double threshold);
    double threshold(const std::string& name) const;

    // False when the action is unknown or already has this binding.
    bool add_binding(const std::string& name, const InputBinding& binding);
    bool remove_binding(const std::string& name, const InputBinding& binding);
    void clear_bindings(const std::string& name);
    std::vector<InputBinding> bindings(const std::string& name) const;
    bool is_bound(const std::string& name, const InputBinding& binding) const;

    bool is_pressed(const std::string& name) const;
    bool just_pressed(const std::string& name) const;
    bool just_released(const std::string& name) const;
    double strength(const std::string& name) const;
    // The devices right now, without latching: for drawing held buttons between steps.
    double live_strength(const std::string& name) const;

    // A press as if a device had made it, whatever the threshold. Pressing an action that is
    // already pressed virtually only changes its strength: no second just-pressed.
    void press_virtual(const std::string& name, double strength = 1.0);
    void release_virtual(const std::string& name);
    void release_all_virtual();

    // The menu actions every screen understands, with the usual keys and pad directions:
    // "ui_left", "ui_right", "ui_up", "ui_down" (arrows, D-pad), "ui_accept" (Enter, keypad
    // Enter, Space) and "ui_cancel" (Escape). Existing actions are left as they are.
    void add_menu_actions();

    void begin_frame();
    void begin_step();
    void end_step();
    bool in_step() const { return _in_step; }

private:
    struct Latch {
        bool pressed = false;
        bool just_pressed = false;
        bool just_released = false;
        double strength = 0.0;
        bool was_held = false;  // false when the last latch showed a tap that had already ended
        uint64_t presses = 0;
    };
    struct Action {
        double threshold = 0.5;
        std::vector<InputBinding> bindings;
        double virtual_strength = 0.0;
        bool virtual_down = false;
        uint64_t virtual_presses = 0;
        Latch step;
        Latch frame;
    };
    const Action* _find(const std::string& name) const;
    Action* _find(const std::string& name);
    uint64_t _presses(const Action& a) const;
    double _live(const Action& a) const;
    void _latch(Action& a, Latch& l) const;

    Input& _input;
    AliveToken _alive = std::make_shared<int>(0);
    std::unordered_map<std::string, Action> _actions;
    std::vector<std::string> _order;
    mutable std::set<std::string> _warned;
    bool _in_step = false;
};
