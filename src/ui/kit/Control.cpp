/*
 * Base behaviour of interface nodes: sizing, anchoring, focus, theme lookup and drawing. Layout
 * goes top-down: update_layout() has a control place its children through _sort_children(), then
 * recurses, so each child arranges its own children with its new size already set. Minimum sizes
 * flow the other way, a parent asking its children through minimum_size(). Drawing starts at the
 * topmost control of a subtree and recurses through draw_subtree(). Focus and hover live in the
 * UiManager of the tree, so a control outside a tree has neither. A plain Node between two
 * controls splits them into separate layout and drawing subtrees.
 */
#include "ui/kit/Control.hpp"

#include <algorithm>

#include "engine/gfx/Canvas.hpp"
#include "engine/scene/SceneTree.hpp"
#include "ui/kit/UiManager.hpp"
#include "ui/kit/UiText.hpp"

namespace {
// Holds the controls whose direct parent is not a control; membership is set on entering the tree
// and cleared on leaving.
const char* ROOT_GROUP = "_ui_roots";
}

Control::Control(std::string name) : Node(std::move(name)) {}

Control::~Control() = default;

void Control::set_size(Vec2 s) {
    s.x = std::max(0.0, s.x);
    s.y = std::max(0.0, s.y);
    // Layout sets sizes over and over, so an unchanged size returns here and resized fires only
    // for a real change, after the new size is stored.
    if (s == _size) return;
    _size = s;
    resized.emit();
}

void Control::set_rect(Rect2 r) {
    // Position goes first, so a resized handler already sees the new place; a move without a size
    // change emits nothing.
    position = {r.x, r.y};
    set_size({r.w, r.h});
}

Rect2 Control::global_rect() const {
    Vec2 g = global_position();
    return {g.x, g.y, _size.x, _size.y};
}

int Control::_layout_epoch = 0;
bool Control::_in_layout = false;

Vec2 Control::minimum_size() const {
    // The cached value holds for one layout epoch and one width, since content may need another
    // height at another width. Outside a pass the cache is neither read nor filled, so a changed
    // text or override counts at once.
    if (_in_layout && _min_epoch == _layout_epoch && _min_width == _size.x) return _min_cache;
    Vec2 c = _content_minimum_size();
    Vec2 m{std::max(c.x, custom_minimum_size.x), std::max(c.y, custom_minimum_size.y)};
    if (_in_layout) {
        _min_epoch = _layout_epoch;
        _min_width = _size.x;
        _min_cache = m;
    }
    return m;
}

void Control::set_anchors(double left, double top, double right, double bottom) {
    anchor[LEFT] = left;
    anchor[TOP] = top;
    anchor[RIGHT] = right;
    anchor[BOTTOM] = bottom;
    _anchored = true;
}

void Control::set_offsets(double left, double top, double right, double bottom) {
    offset[LEFT] = left;
    offset[TOP] = top;
    offset[RIGHT] = right;
    offset[BOTTOM] = bottom;
    _anchored = true;
}

void Control::set_anchors_preset(AnchorPreset preset, bool keep_offsets) {
    switch (preset) {
        case AnchorPreset::TOP_LEFT: set_anchors(0, 0, 0, 0); break;
        case AnchorPreset::TOP_RIGHT: set_anchors(1, 0, 1, 0); break;
        case AnchorPreset::BOTTOM_LEFT: set_anchors(0, 1, 0, 1); break;
        case AnchorPreset::BOTTOM_RIGHT: set_anchors(1, 1, 1, 1); break;
        case AnchorPreset::CENTER: set_anchors(0.5, 0.5, 0.5, 0.5); break;
        case AnchorPreset::CENTER_TOP: set_anchors(0.5, 0, 0.5, 0); break;
        case AnchorPreset::CENTER_BOTTOM: set_anchors(0.5, 1, 0.5, 1); break;
        case AnchorPreset::TOP_WIDE: set_anchors(0, 0, 1, 0); break;
        case AnchorPreset::BOTTOM_WIDE: set_anchors(0, 1, 1, 1); break;
        case AnchorPreset::FULL_RECT: set_anchors(0, 0, 1, 1); break;
    }
    if (!keep_offsets) {
        if (preset == AnchorPreset::FULL_RECT) {
            set_offsets(0, 0, 0, 0);
        } else {
            // Keep the current size around the anchor point.
            double w = _size.x, h = _size.y;
            // A 200x80 control gets left and top -100, -40 and right and bottom 100, 40 for
            // CENTER, but 0, 0 and 0, 80 for TOP_WIDE, whose width follows the parent. The size is
            // read now, so it must be set before the preset.
            double ox = anchor[LEFT] == 0.5 ? -w / 2 : anchor[LEFT] == 1 ? -w : 0;
            double oy = anchor[TOP] == 0.5 ? -h / 2 : anchor[TOP] == 1 ? -h : 0;
            double wr = anchor[RIGHT] > anchor[LEFT] ? 0 : ox + w;
            double hb = anchor[BOTTOM] > anchor[TOP] ? 0 : oy + h;
            set_offsets(ox, oy, wr, hb);
        }
    }
}

Control* Control::parent_control() const { return dynamic_cast<Control*>(parent()); }

Control* Control::top_control() {
    Control* c = this;
    while (Control* p = c->parent_control()) c = p;
    return c;
}

void Control::_place_anchored(Control* child) { child->set_rect(anchored_rect(child, _size)); }

Rect2 Control::anchored_rect(const Control* child, Vec2 parent_size) {
    double l = parent_size.x * child->anchor[LEFT] + child->offset[LEFT];
    double t = parent_size.y * child->anchor[TOP] + child->offset[TOP];
    double r = parent_size.x * child->anchor[RIGHT] + child->offset[RIGHT];
    double b = parent_size.y * child->anchor[BOTTOM] + child->offset[BOTTOM];
    Vec2 min = child->minimum_size();
    double w = r - l, h = b - t;
    // Too small: grow around the middle when centred on the anchor, otherwise toward the end.
    if (w < min.x) {
        // With a parent width of 100, both anchors at 0.5 and offsets of -10 and 10, l is 40 and w
        // is 20; a minimum of 50 moves l to 25, so the middle stays at 50. With both anchors at 1
        // the right edge stays put instead.
        if (child->anchor[LEFT] == 0.5 && child->anchor[RIGHT] == 0.5) l -= (min.x - w) / 2;
        else if (child->anchor[LEFT] == 1 && child->anchor[RIGHT] == 1) l -= min.x - w;
        w = min.x;
    }
    if (h < min.y) {
        if (child->anchor[TOP] == 0.5 && child->anchor[BOTTOM] == 0.5) t -= (min.y - h) / 2;
        else if (child->anchor[TOP] == 1 && child->anchor[BOTTOM] == 1) t -= min.y - h;
        h = min.y;
    }
    return {l, t, w, h};
}

void Control::_sort_children() {
    for (auto& ch : children()) {
        auto* c = dynamic_cast<Control*>(ch.get());
        if (!c) continue;
        if (c->_anchored) {
            _place_anchored(c);
        } else {
            Vec2 min = c->minimum_size();
            // A child without anchors keeps its position and only grows here: one 30 wide with a
            // minimum of 50 becomes 50, and stays 50 if the minimum later drops.
            c->set_size({std::max(c->_size.x, min.x), std::max(c->_size.y, min.y)});
        }
    }
}

void Control::update_layout() {
    _sort_children();
    for (auto& ch : children())
        if (auto* c = dynamic_cast<Control*>(ch.get())) c->update_layout();
}

std::string Control::shown_text(const std::string& text) const { return auto_translate ? UiText::tr(text) : text; }

// Focus ----------------------------------------------------------------------------------

bool Control::has_focus() const { return tree() && UiManager::of(tree()).focus_owner() == this; }

void Control::grab_focus() {
    if (!tree() || focus_mode == FocusMode::NONE) return;
    UiManager::of(tree()).set_focus(this);
}

void Control::release_focus() {
    // Checked first so that a control without the focus cannot clear it from another one.
    if (has_focus()) UiManager::of(tree()).set_focus(nullptr);
}

bool Control::can_take_full_focus() const {
    return focus_mode == FocusMode::ALL && usable() && is_visible_in_tree() && is_inside_tree();
}

bool Control::can_take_click_focus() const {
    return focus_mode != FocusMode::NONE && usable() && is_visible_in_tree() && is_inside_tree();
}

void Control::set_focus_neighbor(Side side, Control* c) { _neighbors[side].reset(c); }
Control* Control::focus_neighbor(Side side) const { return _neighbors[side].get(); }

bool Control::is_hovered() const { return tree() && UiManager::of(tree()).hovered() == this; }

// Theme ----------------------------------------------------------------------------------

std::shared_ptr<Theme> Control::effective_theme() const {
    // Walks all ancestor nodes, not only controls, so a theme carries across plain nodes in
    // between. The nearest theme wins whole; themes further up are not consulted.
    for (const Node* n = this; n; n = n->parent()) {
        auto* c = dynamic_cast<const Control*>(n);
        if (c && c->theme) return c->theme;
    }
    return Theme::fallback();
}

namespace {
// Looks a name up under the variation, then the control's own type, then in the fallback.
template <typename Has, typename Get>
auto theme_lookup(const Control& c, Has has, Get get) {
    std::shared_ptr<Theme> t = c.effective_theme();
    const std::string own = c.theme_type();
    const std::string base = c.theme_parent_type() ? c.theme_parent_type() : "";
    const Theme* themes[2] = {t.get(), Theme::fallback().get()};
    // The three types are tried in one theme before moving on, so a parent type entry in the
    // nearest theme beats an own type entry in the fallback.
    for (const Theme* th : themes) {
        if (!c.theme_type_variation.empty() && has(*th, c.theme_type_variation)) return get(*th, c.theme_type_variation);
        if (has(*th, own)) return get(*th, own);
        if (!base.empty() && has(*th, base)) return get(*th, base);
    }
    // No theme had the name, so this yields whatever the fallback gives for a missing entry;
    // get_stylebox() replaces a null box from it.
    return get(*Theme::fallback(), own);
}
}  // namespace

std::shared_ptr<StyleBox> Control::get_stylebox(const std::string& name) const {
    // Overrides live in a private Theme under the empty type name. effective_theme() does not look
    // there, so they do not reach descendants.
    if (_overrides && _overrides->has_stylebox("", name)) return _overrides->stylebox("", name);
    auto box = theme_lookup(
        *this, [&](const Theme& t, const std::string& type) { return t.has_stylebox(type, name); },
        [&](const Theme& t, const std::string& type) { return t.stylebox(type, name); });
    if (!box) {
        // One shared empty box replaces a null lookup result, so callers such as _draw_over() can
        // use the pointer directly.
        static const std::shared_ptr<StyleBox> empty = StyleBox::make_empty();
        return empty;
    }
    return box;
}

Color Control::get_color(const std::string& name) const {
    if (_overrides && _overrides->has_color("", name)) return _overrides->color("", name);
    return theme_lookup(
        *this, [&](const Theme& t, const std::string& type) { return t.has_color(type, name); },
        [&](const Theme& t, const std::string& type) { return t.color(type, name); });
}

int Control::get_constant(const std::string& name) const {
    if (_overrides && _overrides->has_constant("", name)) return _overrides->constant("", name);
    return theme_lookup(
        *this, [&](const Theme& t, const std::string& type) { return t.has_constant(type, name); },
        [&](const Theme& t, const std::string& type) { return t.constant(type, name); });
}

int Control::get_font_size(const std::string& name) const {
    if (_overrides && _overrides->has_font_size("", name)) return _overrides->font_size("", name);
    // Does not go through theme_lookup(), because the nearest theme's default_font_size has to win
    // over the fallback's sizes per type: a theme with only a default of 18 gives 18 even where
    // the fallback lists a size for the control's type.
    std::shared_ptr<Theme> t = effective_theme();
    const std::string own = theme_type();
    if (!theme_type_variation.empty() && t->has_font_size(theme_type_variation, name))
        return t->font_size(theme_type_variation, name);
    if (t->has_font_size(own, name)) return t->font_size(own, name);
    if (theme_parent_type() && t->has_font_size(theme_parent_type(), name)) return t->font_size(theme_parent_type(), name);
    if (t->default_font_size > 0) return t->default_font_size;
    return Theme::fallback()->default_font_size;
}

void Control::add_stylebox_override(const std::string& name, std::shared_ptr<StyleBox> box) {
    if (!_overrides) _overrides = std::make_shared<Theme>();
    _overrides->set_stylebox("", name, std::move(box));
}
void Control::add_color_override(const std::string& name, Color c) {
    if (!_overrides) _overrides = std::make_shared<Theme>();
    _overrides->set_color("", name, c);
}
void Control::add_constant_override(const std::string& name, int v) {
    if (!_overrides) _overrides = std::make_shared<Theme>();
    _overrides->set_constant("", name, v);
}
void Control::add_font_size_override(const std::string& name, int v) {
    if (!_overrides) _overrides = std::make_shared<Theme>();
    _overrides->set_font_size("", name, v);
}
void Control::remove_overrides() { _overrides.reset(); }

// Tree -----------------------------------------------------------------------------------

void Control::_update_root_group() {
    if (parent_control()) remove_from_group(ROOT_GROUP);
    else add_to_group(ROOT_GROUP);
}

void Control::enter_tree() { _update_root_group(); }

void Control::exit_tree() {
    // Runs while tree() is still set, since the manager is found through it.
    if (tree()) UiManager::of(tree())._control_leaving(this);
    remove_from_group(ROOT_GROUP);
}

// Drawing --------------------------------------------------------------------------------

void Control::draw(Canvas& canvas) {
    // Descendants are drawn by the top control, inside its clipping and scale.
    if (parent_control()) return;
    draw_subtree(canvas);
}

void Control::draw_subtree(Canvas& canvas) {
    if (!visible) return;
    canvas.push();
    bool scaled = scale.x != 1.0 || scale.y != 1.0;
    // Scales around the pivot: with a pivot x of 50 and a scale of 1.2, x 50 stays at 50 while x 0
    // goes to -10.
    if (scaled) {
        canvas.translate(pivot_offset);
        canvas.scale(scale);
        canvas.translate(-pivot_offset);
    }
    bool tinted = modulate != Color::white();
    if (tinted) canvas.push_modulate(modulate);
    _draw_control(canvas);
    // The clip goes on after this control's own drawing and comes off before _draw_over(), so it
    // cuts only the descendants and leaves the focus frame whole. The tint stays on for all of
    // them.
    if (clip_contents) canvas.push_clip({0, 0, _size.x, _size.y});
    for (auto& ch : children()) {
        auto* c = dynamic_cast<Control*>(ch.get());
        if (!c || !c->visible) continue;
        canvas.push();
        canvas.translate(c->position);
        c->draw_subtree(canvas);
        canvas.pop();
    }
    if (clip_contents) canvas.pop_clip();
    _draw_over(canvas);
    if (tinted) canvas.pop_modulate();
    canvas.pop();
}

void Control::_draw_over(Canvas& canvas) {
    if (_draws_focus_frame() && has_focus()) get_stylebox("focus")->draw(canvas, {0, 0, _size.x, _size.y});
}
