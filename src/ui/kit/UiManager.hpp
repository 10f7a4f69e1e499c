#pragma once
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Signal.hpp"
#include "ui/kit/Control.hpp"
#include "ui/kit/UiInput.hpp"

class SceneTree;

// The interface's state for one tree: which control has the focus, which one the pointer is
// over and which one holds a press. Fed once per frame with the player's input; lays out every
// control subtree, routes pointer presses and menu actions, and moves the focus by explicit
// neighbours or by a geometric search in the direction pressed.
class UiManager {
public:
    static UiManager& of(SceneTree* tree);
    explicit UiManager(SceneTree* tree) : _tree(tree) {}

    // The interface canvas in interface units; top controls are anchored to it.
    Vec2 viewport_size{480, 270};

    // Forgets the focus, the hover, a held press and where the pointer was, as a new tree's
    // interface starts.
    void reset();

    // One frame: layout, pointer, typed text, then the menu actions.
    void feed(const UiInput& in);
    // Lays out every control subtree (feed does this first).
    void layout();

    Control* focus_owner() const { return _focus.get(); }
    void set_focus(Control* c);
    Control* hovered() const { return _hovered.get(); }
    // The control holding the current pointer press, if any.
    Control* pressed_control() const { return _capture.get(); }
    // A text field has the focus: the owner turns on the system's text input and keeps
    // typed letters away from the actions.
    bool wants_text_input() const;

    // The control the focus would move to from `from` toward `side` (nullptr: none).
    Control* find_neighbor(Control* from, Control::Side side) const;
    // Moves the focus one step; false when there was nowhere to go.
    bool navigate(Control::Side side);

    // The first visible control under root (depth first, in child order) that takes full
    // focus and is usable (not a disabled button).
    static Control* first_focusable(Node* root);
    // The topmost control under the point that takes pointer events.
    Control* control_at(Vec2 p) const;
    // Top controls in drawing order (the last one is drawn on top).
    std::vector<Control*> roots() const;

    // The focus moved (to nullptr when it was dropped).
    Signal<Control*> focus_changed;
    // A menu action that no control used.
    Signal<UiAction> unhandled_action;

    // Pointer drags longer than this many units turn a press inside a scroll container into a scroll.
    static constexpr double DRAG_DEAD_ZONE = 6.0;

private:
    friend class Control;
    void _control_leaving(Control* c);
    void _pointer_move(Vec2 p);
    void _pointer_down(Vec2 p);
    void _pointer_up(Vec2 p);
    void _wheel(Vec2 p, double notches);
    void _action(UiAction a);
    void _follow_focus();

    SceneTree* _tree;
    NodeRef<Control> _focus;
    NodeRef<Control> _hovered;
    NodeRef<Control> _capture;
    bool _has_last_pointer = false;
    Vec2 _last_pointer;
    Vec2 _press_at;
    int64_t _finger = -1;
    bool _follow_pending = false;
    AliveWatch _tree_root_token;
    bool _had_root = false;
};
