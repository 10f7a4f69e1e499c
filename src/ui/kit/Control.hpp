#pragma once
#include <memory>
#include <string>

#include "engine/core/Vec2.hpp"
#include "engine/gfx/Color.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Signal.hpp"
#include "ui/kit/StyleBox.hpp"
#include "ui/kit/Theme.hpp"
#include "ui/kit/UiInput.hpp"

enum class FocusMode { NONE, CLICK, ALL };
// STOP takes pointer events; PASS takes them and hands on what it does not use to its parent;
// IGNORE lets them fall through to whatever lies below.
enum class MouseFilter { STOP, PASS, IGNORE };

// How a container sizes a child along one axis.
namespace SizeFlags {
constexpr int SHRINK_BEGIN = 0;
constexpr int FILL = 1;
constexpr int EXPAND = 2;
constexpr int EXPAND_FILL = 3;
constexpr int SHRINK_CENTER = 4;
constexpr int SHRINK_END = 8;
}  // namespace SizeFlags

enum class AnchorPreset { TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT, CENTER, CENTER_TOP, CENTER_BOTTOM, TOP_WIDE,
                          BOTTOM_WIDE, FULL_RECT };

// A pointer event as a control receives it, in the control's own coordinates.
struct UiPointer {
    enum Kind { DOWN, MOVE, UP, WHEEL };
    Kind kind = DOWN;
    Vec2 local;           // relative to the control's top-left corner
    Vec2 global;          // interface units
    bool inside = true;   // for UP and MOVE while held: still over the control
    double wheel = 0.0;
};

// A rectangle of the interface: a node with a size, anchors in its parent, a minimum size,
// a pointer filter and a focus mode. Controls are laid out and drawn as one subtree from the
// topmost control down; UiManager feeds them input and keeps the focus.
class Control : public Node {
public:
    enum Side { LEFT = 0, TOP = 1, RIGHT = 2, BOTTOM = 3 };

    explicit Control(std::string name = "");
    ~Control() override;

    // The type name themes know this control by ("Button", "Label", ...).
    virtual const char* theme_type() const { return "Control"; }
    // The type asked next when a theme has nothing for theme_type() ("Button" for a check button).
    virtual const char* theme_parent_type() const { return nullptr; }

    // Size and rectangles. position (of Node) is the offset from the parent.
    Vec2 size() const { return _size; }
    void set_size(Vec2 s);
    void set_rect(Rect2 r);
    Rect2 rect() const { return {position.x, position.y, _size.x, _size.y}; }
    Rect2 global_rect() const;
    Vec2 custom_minimum_size;
    // The larger of custom_minimum_size and what the content needs.
    Vec2 minimum_size() const;

    // Anchors (fractions of the parent's size) and offsets from them. A control with anchors
    // set is placed by its parent on every layout; one without keeps the position it is given.
    void set_anchors_preset(AnchorPreset preset, bool keep_offsets = false);
    void set_anchors(double left, double top, double right, double bottom);
    void set_offsets(double left, double top, double right, double bottom);
    double anchor[4] = {0, 0, 0, 0};
    double offset[4] = {0, 0, 0, 0};
    bool anchored() const { return _anchored; }

    // How containers size this control.
    int size_flags_h = SizeFlags::FILL;
    int size_flags_v = SizeFlags::FILL;
    double stretch_ratio = 1.0;

    MouseFilter mouse_filter = MouseFilter::STOP;
    FocusMode focus_mode = FocusMode::NONE;
    // Children drawn and hit only inside this control's rectangle.
    bool clip_contents = false;

    // Drawing transform around pivot_offset (the "pop" bounce), and a tint for the subtree.
    Vec2 scale{1, 1};
    Vec2 pivot_offset;
    Color modulate = Color::white();

    // Texts this control shows go through the translation table (names and numbers opt out).
    bool auto_translate = true;
    std::string shown_text(const std::string& text) const;

    // Focus.
    bool has_focus() const;
    void grab_focus();
    void release_focus();
    // Takes focus from the keyboard, the pad and searches: visible, FocusMode::ALL, usable.
    bool can_take_full_focus() const;
    // Takes focus on a click: FocusMode::CLICK or ALL and usable.
    bool can_take_click_focus() const;
    // Explicit neighbours override the geometric search for that direction.
    void set_focus_neighbor(Side side, Control* c);
    Control* focus_neighbor(Side side) const;

    // The pointer is over this control (as the last pointer update found it).
    bool is_hovered() const;

    // Theme lookups: own overrides, then the nearest theme up the ancestors, then the fallback.
    std::shared_ptr<Theme> theme;
    std::string theme_type_variation;
    std::shared_ptr<StyleBox> get_stylebox(const std::string& name) const;
    Color get_color(const std::string& name) const;
    int get_constant(const std::string& name) const;
    int get_font_size(const std::string& name = "font_size") const;
    void add_stylebox_override(const std::string& name, std::shared_ptr<StyleBox> box);
    void add_color_override(const std::string& name, Color c);
    void add_constant_override(const std::string& name, int v);
    void add_font_size_override(const std::string& name, int v);
    void remove_overrides();
    // The theme this control would use, walking up its ancestors.
    std::shared_ptr<Theme> effective_theme() const;

    // Layout of this control's children; the manager runs it from the top each frame.
    void update_layout();
    // The parent as a control, or nullptr at the top of a control subtree.
    Control* parent_control() const;
    Control* top_control();

    // Draws this control and its subtree; only the topmost control of a subtree is drawn by the
    // tree walk, its descendants are drawn by it (so clipping and scale apply to them).
    void draw(Canvas& canvas) override;
    void draw_subtree(Canvas& canvas);

    void enter_tree() override;
    void exit_tree() override;

    Signal<> mouse_entered;
    Signal<> mouse_exited;
    Signal<> focus_entered;
    Signal<> focus_exited;
    Signal<> resized;
    // Pointer presses and releases that reach this control (a full-screen catcher of clicks).
    Signal<const UiPointer&> gui_pointer;

    // Input hooks, called by UiManager. Return true when the event was used.
    virtual bool _gui_action(UiAction /*a*/) { return false; }
    virtual bool _gui_pointer(const UiPointer& /*e*/) { return false; }
    virtual bool _gui_text(const std::string& /*text*/) { return false; }
    virtual bool _gui_edit(const UiInput& /*in*/) { return false; }
    // A control that takes typed text while focused (the owner turns the system's text input on
    // and hides typed letters from the actions).
    virtual bool takes_text() const { return false; }
    // False for a control that is there but cannot be used now (a disabled button).
    virtual bool usable() const { return true; }
    // The pointer press this control received was taken over (a drag that scrolls).
    virtual void _gui_press_cancelled() {}
    virtual void _focus_changed(bool /*has*/) {}
    // A control somewhere below this one took the focus (a scroll container brings it into view).
    virtual void _descendant_focused(Control* /*c*/) {}
    // Takes over a press of a descendant dragged past the dead zone (a scroll container).
    virtual bool _takes_drag() const { return false; }

protected:
    // What the content needs, without custom_minimum_size.
    virtual Vec2 _content_minimum_size() const { return {}; }
    // Places the children; the default places anchored children from their anchors.
    virtual void _sort_children();
    // Draws this control alone at its own origin.
    virtual void _draw_control(Canvas& /*canvas*/) {}
    // Draws after the children (the focus frame).
    virtual void _draw_over(Canvas& canvas);
    // Whether the focus frame is drawn.
    virtual bool _draws_focus_frame() const { return focus_mode != FocusMode::NONE; }

    void _place_anchored(Control* child);
    // Where anchors and offsets put a child in a parent of this size (grown to its minimum).
    static Rect2 anchored_rect(const Control* child, Vec2 parent_size);

private:
    friend class UiManager;
    void _update_root_group();
    bool _has_override_box(const std::string& name) const;

    Vec2 _size;
    bool _anchored = false;
    // Minimum sizes are asked many times over in one layout pass (each container asks its
    // children, its parent asks it); within a pass each control works its out once per width.
    static int _layout_epoch;
    static bool _in_layout;
    mutable int _min_epoch = -1;
    mutable double _min_width = -1;
    mutable Vec2 _min_cache;
    NodeRef<Control> _neighbors[4];
    std::shared_ptr<Theme> _overrides;
};
