/*
 * Turns one frame of input into hit tests, focus moves and control callbacks for one scene tree. A
 * frame runs in a fixed order: layout, mouse, first finger, text editing, menu actions, then a
 * second layout when something happened. Pointer events start at the topmost control under the
 * point and climb through its parents until one uses them or its mouse filter stops them. A press
 * is captured, so later moves and the release go to the captor wherever the pointer is. Focus,
 * hover and capture are node references shared by these steps, and mouse and finger use the same
 * ones.
 */
#include "ui/kit/UiManager.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/scene/SceneTree.hpp"

// Silent: neither the old focus owner nor the listeners of focus_changed hear of it. viewport_size
// and the record of the tree's root stay as they were.
void UiManager::reset() {
    _focus.reset();
    _hovered.reset();
    _capture.reset();
    _has_last_pointer = false;
    _last_pointer = {};
    _press_at = {};
    _finger = -1;
    _follow_pending = false;
}

// Managers are made on first use and kept in a static map keyed by the tree's address, null
// included. A reference stays good until the entry is replaced, which happens when the recorded
// root has expired and the tree at that address has a root again.
UiManager& UiManager::of(SceneTree* tree) {
    static std::map<SceneTree*, std::unique_ptr<UiManager>> managers;
    auto& m = managers[tree];
    // A new tree at the address of a gone one starts with a fresh state.
    if (!m || (tree && tree->root() && m->_tree_root_token.expired() && m->_had_root)) {
        m = std::make_unique<UiManager>(tree);
    }
    // The root may not exist at the first call, so its token is taken at the first call that finds
    // one. Until then the manager cannot count as stale.
    if (tree && tree->root() && !m->_had_root) {
        m->_tree_root_token = tree->root()->alive_token();
        m->_had_root = true;
    }
    return *m;
}

namespace {
const char* ROOT_GROUP = "_ui_roots";

// Child indices from the tree's root down to n, for ordering nodes as the tree draws them.
std::vector<int> tree_path(const Node* n) {
    std::vector<int> path;
    for (; n && n->parent(); n = n->parent()) {
        const auto& sibs = n->parent()->children();
        int idx = 0;
        for (size_t i = 0; i < sibs.size(); ++i)
            if (sibs[i].get() == n) idx = static_cast<int>(i);
        path.push_back(idx);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// Children are tried from last to first, because later siblings are drawn on top, and before their
// parent. Unless the parent clips, a child that sticks out of its rectangle can still be hit. An
// IGNORE control is no target itself, but its children are.
Control* hit_in(Control* c, Vec2 p) {
    if (!c->visible) return nullptr;
    Rect2 r = c->global_rect();
    bool inside = r.has_point(p);
    if (!c->clip_contents || inside) {
        const auto& kids = c->children();
        for (size_t i = kids.size(); i-- > 0;) {
            auto* k = dynamic_cast<Control*>(kids[i].get());
            if (!k) continue;
            if (Control* h = hit_in(k, p)) return h;
        }
    }
    if (inside && c->mouse_filter != MouseFilter::IGNORE) return c;
    return nullptr;
}

// An invisible node hides its whole subtree from the search. Plain nodes are walked through, so
// controls below them are found as well. The order is parent first, then children.
void collect_focusable(Node* n, std::vector<Control*>& out) {
    if (!n->visible) return;
    if (auto* c = dynamic_cast<Control*>(n))
        if (c->can_take_full_focus()) out.push_back(c);
    for (auto& ch : n->children()) collect_focusable(ch.get(), out);
}

Control* first_in(Node* n) {
    if (!n || !n->visible) return nullptr;
    if (auto* c = dynamic_cast<Control*>(n))
        if (c->can_take_full_focus()) return c;
    for (auto& ch : n->children())
        if (Control* f = first_in(ch.get())) return f;
    return nullptr;
}

// The local position is measured from the control's top left corner: (30, 25) over a control at
// (20, 20) gives (10, 5). It can be negative or past the size when a captor gets events from
// outside, which is what the inside flag tells.
UiPointer make_pointer(UiPointer::Kind kind, const Control* c, Vec2 p) {
    UiPointer e;
    e.kind = kind;
    e.global = p;
    Rect2 r = c->global_rect();
    e.local = {p.x - r.x, p.y - r.y};
    e.inside = r.has_point(p);
    return e;
}
}  // namespace

std::vector<Control*> UiManager::roots() const {
    std::vector<Control*> out;
    if (!_tree) return out;
    for (Node* n : _tree->get_nodes_in_group(ROOT_GROUP))
        if (auto* c = dynamic_cast<Control*>(n)) out.push_back(c);
    // The paths are built once here, since finding them inside the comparison would walk the tree
    // again for each pair. Layer decides first, then z, then tree order.
    std::vector<std::pair<std::vector<int>, Control*>> keyed;
    for (Control* c : out) keyed.push_back({tree_path(c), c});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        int la = a.second->effective_layer(), lb = b.second->effective_layer();
        if (la != lb) return la < lb;
        int za = a.second->effective_z(), zb = b.second->effective_z();
        if (za != zb) return za < zb;
        return a.first < b.first;
    });
    out.clear();
    for (auto& k : keyed) out.push_back(k.second);
    return out;
}

void UiManager::layout() {
    // The epoch and the flag are statics of Control, so they are shared by the managers of all
    // trees. The flag has to cover the whole pass, including the set_rect calls on the top
    // controls.
    ++Control::_layout_epoch;
    Control::_in_layout = true;
    for (Control* r : roots()) {
        if (r->anchored()) {
            // A top control is anchored to the interface canvas.
            r->set_rect(Control::anchored_rect(r, viewport_size));
        }
        r->update_layout();
    }
    Control::_in_layout = false;
}

Control* UiManager::control_at(Vec2 p) const {
    std::vector<Control*> rs = roots();
    // Runs against the drawing order, so the control drawn last gets the first chance. hit_in
    // checks visibility from the top control downwards, so hidden ancestors above it are ruled out
    // here.
    for (size_t i = rs.size(); i-- > 0;) {
        if (!rs[i]->is_visible_in_tree()) continue;
        if (Control* h = hit_in(rs[i], p)) return h;
    }
    return nullptr;
}

Control* UiManager::first_focusable(Node* root) { return first_in(root); }

// The new owner is stored before any callback runs, so a handler that asks for focus_owner already
// gets it. Focusing the present owner again does nothing and emits nothing. Null drops the focus.
void UiManager::set_focus(Control* c) {
    Control* old = _focus.get();
    if (c == old) return;
    _focus.reset(c);
    if (old) {
        old->_focus_changed(false);
        old->focus_exited.emit();
    }
    if (c) {
        c->_focus_changed(true);
        c->focus_entered.emit();
        // The ancestors are told at once, and again after the next layout through the pending
        // flag, because the rectangles may be out of date at this moment.
        for (Control* a = c->parent_control(); a; a = a->parent_control()) a->_descendant_focused(c);
        _follow_pending = true;
    }
    focus_changed.emit(c);
}

bool UiManager::wants_text_input() const {
    Control* f = _focus.get();
    return f && f->takes_text() && f->is_visible_in_tree();
}

// Clears whatever still points at c. Only the loss of the focus is announced, through
// focus_changed; c itself gets no focus_exited or mouse_exited.
void UiManager::_control_leaving(Control* c) {
    if (_focus.get() == c) {
        _focus.reset();
        focus_changed.emit(nullptr);
    }
    if (_hovered.get() == c) _hovered.reset();
    if (_capture.get() == c) _capture.reset();
}

Control* UiManager::find_neighbor(Control* from, Control::Side side) const {
    if (!from) return nullptr;
    Control* explicit_n = from->focus_neighbor(side);
    // A control named as its own neighbour keeps the focus on that side.
    if (explicit_n == from) return nullptr;
    // An explicit neighbour that cannot take the focus now, such as a hidden one, does not block
    // the side: the geometric search takes over.
    if (explicit_n && explicit_n->can_take_full_focus()) return explicit_n;

    // Candidates share the focused control's top control (a screen does not lead into the HUD).
    std::vector<Control*> cands;
    collect_focusable(from->top_control(), cands);
    Rect2 r = from->global_rect();
    Vec2 rc = r.center();
    Control* best = nullptr;
    double best_score = 0;
    for (Control* c : cands) {
        if (c == from) continue;
        Rect2 o = c->global_rect();
        Vec2 oc = o.center();
        // along is the distance between centres in the pressed direction and gap the space between
        // the facing edges. cross_gap is the space between the two spans across that direction,
        // negative when they overlap, and cross_off the sideways distance between centres.
        double along = 0, gap = 0, cross_gap = 0, cross_off = 0;
        switch (side) {
            case Control::RIGHT:
                along = oc.x - rc.x;
                gap = o.left() - r.right();
                cross_gap = std::max(o.top() - r.bottom(), r.top() - o.bottom());
                cross_off = std::fabs(oc.y - rc.y);
                break;
            case Control::LEFT:
                along = rc.x - oc.x;
                gap = r.left() - o.right();
                cross_gap = std::max(o.top() - r.bottom(), r.top() - o.bottom());
                cross_off = std::fabs(oc.y - rc.y);
                break;
            case Control::BOTTOM:
                along = oc.y - rc.y;
                gap = o.top() - r.bottom();
                cross_gap = std::max(o.left() - r.right(), r.left() - o.right());
                cross_off = std::fabs(oc.x - rc.x);
                break;
            case Control::TOP:
                along = rc.y - oc.y;
                gap = r.top() - o.bottom();
                cross_gap = std::max(o.left() - r.right(), r.left() - o.right());
                cross_off = std::fabs(oc.x - rc.x);
                break;
        }
        // The centre must lie more than half a unit ahead, so controls level with this one or
        // behind it are left out.
        if (along <= 0.5) continue;
        // Near along the direction first; sideways distance weighs more, so a control in the
        // same row or column wins over a closer diagonal one.
        double score = std::max(0.0, gap) + 3.0 * std::max(0.0, cross_gap) + 0.5 * cross_off + 0.01 * along;
        if (!best || score < best_score) {
            best = c;
            best_score = score;
        }
    }
    return best;
}

bool UiManager::navigate(Control::Side side) {
    Control* f = _focus.get();
    // A focus owner that is hidden counts as none. The press then only brings the focus back,
    // whatever its side.
    if (!f || !f->is_visible_in_tree()) {
        // Nothing focused: the first control of the topmost subtree that has one.
        std::vector<Control*> rs = roots();
        for (size_t i = rs.size(); i-- > 0;) {
            if (!rs[i]->is_visible_in_tree()) continue;
            if (Control* c = first_focusable(rs[i])) {
                set_focus(c);
                return true;
            }
        }
        return false;
    }
    Control* n = find_neighbor(f, side);
    if (!n) return false;
    set_focus(n);
    return true;
}

void UiManager::_follow_focus() {
    _follow_pending = false;
    Control* c = _focus.get();
    if (!c) return;
    for (Control* a = c->parent_control(); a; a = a->parent_control()) a->_descendant_focused(c);
}

void UiManager::_pointer_move(Vec2 p) {
    // The first position after a reset counts as a move. A repeated position ends here, so a
    // resting pointer sends no MOVE events and does not take part in the hover again.
    bool moved = !_has_last_pointer || p != _last_pointer;
    _has_last_pointer = true;
    _last_pointer = p;
    if (!moved) return;
    Control* cap = _capture.get();
    if (cap) {
        // A drag past the dead zone inside a scroll container becomes a scroll.
        if (!cap->_takes_drag() && (p - _press_at).length() > DRAG_DEAD_ZONE) {
            for (Control* a = cap->parent_control(); a; a = a->parent_control()) {
                if (!a->_takes_drag()) continue;
                cap->_gui_press_cancelled();
                _capture.reset(a);
                // The new captor gets a DOWN at the original press point before the MOVE below, so
                // that it can measure the drag from its start.
                UiPointer down = make_pointer(UiPointer::DOWN, a, _press_at);
                a->_gui_pointer(down);
                cap = a;
                break;
            }
        }
        cap->_gui_pointer(make_pointer(UiPointer::MOVE, cap, p));
    }
    Control* h = control_at(p);
    Control* old = _hovered.get();
    if (h != old) {
        _hovered.reset(h);
        if (old) old->mouse_exited.emit();
        if (h) h->mouse_entered.emit();
    }
    // Hover is updated during a press too, but the MOVE went to the captor alone. Without a press
    // it climbs from the hovered control and passes on only through PASS controls that did not use
    // it.
    if (!cap && h) {
        for (Control* c = h; c; c = c->parent_control()) {
            if (c->_gui_pointer(make_pointer(UiPointer::MOVE, c, p))) break;
            if (c->mouse_filter != MouseFilter::PASS) break;
        }
    }
}

void UiManager::_pointer_down(Vec2 p) {
    _press_at = p;
    Control* h = control_at(p);
    if (!h) return;
    bool focused = false;
    for (Control* c = h; c; c = c->parent_control()) {
        if (c->mouse_filter == MouseFilter::IGNORE) continue;
        // At most one control takes the focus: the first on the way up that accepts it by click.
        // This comes before the press is delivered, so the press handler already finds the focus
        // moved. A press where no control accepts it leaves the focus alone.
        if (!focused && c->can_take_click_focus()) {
            set_focus(c);
            focused = true;
        }
        UiPointer e = make_pointer(UiPointer::DOWN, c, p);
        c->gui_pointer.emit(e);
        bool used = c->_gui_pointer(make_pointer(UiPointer::DOWN, c, p));
        // A STOP control captures the press even when it made no use of it, which keeps the press
        // from the controls behind it.
        if (used || c->mouse_filter == MouseFilter::STOP) {
            _capture.reset(c);
            break;
        }
    }
}

void UiManager::_pointer_up(Vec2 p) {
    Control* cap = _capture.get();
    // The capture is released before the callbacks, so a handler finds no press held. The release
    // reaches the captor even outside its rectangle.
    _capture.reset();
    if (cap) {
        UiPointer e = make_pointer(UiPointer::UP, cap, p);
        cap->gui_pointer.emit(e);
        cap->_gui_pointer(e);
    }
}

// Climbs until a control uses the notches. Mouse filters do not stop it on the way, so a wheel
// turn over a button can reach a scrolling ancestor.
void UiManager::_wheel(Vec2 p, double notches) {
    for (Control* c = control_at(p); c; c = c->parent_control()) {
        UiPointer e = make_pointer(UiPointer::WHEEL, c, p);
        e.wheel = notches;
        if (c->_gui_pointer(e)) return;
    }
}

void UiManager::_action(UiAction a) {
    Control* f = _focus.get();
    if (f && !f->is_visible_in_tree()) f = nullptr;
    // The focused control has the first say, so it can keep an arrow for itself. Otherwise arrows
    // move the focus, and what is left goes out as unhandled_action.
    if (f && f->_gui_action(a)) return;
    switch (a) {
        case UiAction::LEFT:
            if (!navigate(Control::LEFT)) unhandled_action.emit(a);
            break;
        case UiAction::RIGHT:
            if (!navigate(Control::RIGHT)) unhandled_action.emit(a);
            break;
        case UiAction::UP:
            if (!navigate(Control::TOP)) unhandled_action.emit(a);
            break;
        case UiAction::DOWN:
            if (!navigate(Control::BOTTOM)) unhandled_action.emit(a);
            break;
        default: unhandled_action.emit(a); break;
    }
}

void UiManager::feed(const UiInput& in) {
    // Hit tests and the focus search read rectangles, so these must be up to date before any input
    // is handled. It also serves a focus set between two frames.
    layout();
    if (_follow_pending) _follow_focus();

    if (in.has_pointer) {
        _pointer_move(in.pointer);
        // The order lets a press and a release within the same frame both count: the press sets
        // the capture that the release needs.
        if (in.pointer_pressed) _pointer_down(in.pointer);
        if (in.wheel != 0.0) _wheel(in.pointer, in.wheel);
        if (in.pointer_released) _pointer_up(in.pointer);
    }
    // The first finger acts as the pointer; the others belong to the touch controls.
    for (const UiTouch& t : in.touches) {
        // While one finger is held, another finger's DOWN matches neither branch and is skipped.
        // Its own UP frees the slot for the next finger.
        if (t.phase == UiTouch::DOWN && _finger < 0) {
            _finger = t.finger;
            _pointer_move(t.position);
            _pointer_down(t.position);
        } else if (t.finger == _finger) {
            _pointer_move(t.position);
            if (t.phase == UiTouch::UP) {
                _pointer_up(t.position);
                _finger = -1;
            }
        }
    }

    // A focused text field takes typed text first. Letters, digits and the space may also be
    // bound to menu actions (W is "ui_up"), so while it types, those presses go to the text.
    bool typed = false;
    Control* f = _focus.get();
    if (f && f->takes_text() && f->is_visible_in_tree()) {
        // Called on each frame the field has the focus, text or not, because backspaces and
        // deletes arrive without text.
        f->_gui_edit(in);
        if (!in.text.empty()) {
            f->_gui_text(in.text);
            typed = true;
        }
    }
    const UiAction order[] = {UiAction::LEFT, UiAction::RIGHT, UiAction::UP, UiAction::DOWN, UiAction::ACCEPT, UiAction::CANCEL};
    for (UiAction a : order) {
        if (!in.action(a)) continue;
        // Cancel still works in a frame with typed text. The other actions are held back only in
        // frames that brought text, so an arrow key alone still acts.
        if (typed && a != UiAction::CANCEL) continue;
        _action(a);
    }
    // Presses and typing may have changed sizes, the focus or a scroll: lay out again.
    bool news = in.any_action() || in.pointer_pressed || in.pointer_released || in.wheel != 0.0 || !in.touches.empty() ||
                !in.text.empty() || in.backspaces > 0 || in.deletes > 0;
    if (news) layout();
    if (_follow_pending) _follow_focus();
}
