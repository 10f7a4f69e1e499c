/*
 * Keeps a tree of owned nodes and carries tree membership, groups and context along it. A child
 * added under a live parent is linked first, then its whole subtree enters the tree; removal runs
 * the exit pass before unlinking. Pause mode, visibility, z and layer are resolved by walking up
 * the parents on each call, not cached. Positions are relative to the parent, and drawn ones may
 * blend the position noted before the last step with the current one.
 */
#include "engine/scene/Node.hpp"

#include <algorithm>

#include "engine/scene/SceneTree.hpp"

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
    // Children go first, deepest first, so nothing outlives its parent.
    while (!_children.empty()) _children.pop_back();
    _alive.reset();
}

void Node::_add_child(std::unique_ptr<Node> child) {
    if (!child) return;
    Node* raw = child.get();
    // The argument already owns the node, so the second owner returned here is released; otherwise
    // the node would be deleted twice.
    if (raw->_parent) raw->_parent->remove_child(raw).release();
    raw->_parent = this;
    _children.push_back(std::move(child));
    if (_tree) raw->_propagate_enter(_tree);
}

bool Node::move_child(Node* child, int index) {
    for (size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() != child) continue;
        std::unique_ptr<Node> moving = std::move(_children[i]);
        _children.erase(_children.begin() + static_cast<long>(i));
        // Clamped against the size after the erase: with three children, index 5 becomes 2, the
        // last place, and -1 becomes 0.
        size_t at = std::min(static_cast<size_t>(std::max(index, 0)), _children.size());
        _children.insert(_children.begin() + static_cast<long>(at), std::move(moving));
        if (_tree) _tree->_on_child_list_changed(this);
        return true;
    }
    return false;
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
    for (size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() != child) continue;
        if (_tree) child->_propagate_exit();
        std::unique_ptr<Node> out = std::move(_children[i]);
        _children.erase(_children.begin() + static_cast<long>(i));
        out->_parent = nullptr;
        if (_tree) _tree->_on_child_list_changed(this);
        return out;
    }
    return nullptr;
}

bool Node::is_ancestor_of(const Node* other) const {
    for (const Node* n = other ? other->_parent : nullptr; n; n = n->_parent)
        if (n == this) return true;
    return false;
}

// Null gives up the node's own context and falls back to the parent's. Descendants with their own
// context stop the spread, so their subtrees keep it.
void Node::set_context(NodeContext* context) {
    _own_context = context != nullptr;
    _context = context;
    if (!_own_context && _parent) _context = _parent->_context;
    for (auto& c : _children) c->_inherit_context(_context);
}

void Node::_inherit_context(NodeContext* context) {
    if (_own_context) return;
    _context = context;
    for (auto& c : _children) c->_inherit_context(context);
}

// Runs enter_tree() from the top down but ready() from the bottom up, so a node can rely on its
// present children being ready. Context and groups are set before either hook. ready() runs once
// in a node's life, even if it leaves and joins again.
void Node::_propagate_enter(SceneTree* tree) {
    _tree = tree;
    if (!_own_context) _context = _parent ? _parent->_context : nullptr;
    ++tree->_node_count;
    for (auto& g : _groups) tree->_register(g, this);
    // Placed before it joined: no glide from wherever it was made.
    _prev_position = position;
    enter_tree();
    // Children added by enter_tree() itself joined the tree as they were added.
    for (size_t i = 0; i < _children.size(); ++i)
        if (_children[i]->_tree != tree) _children[i]->_propagate_enter(tree);
    if (!_ready_done) {
        _ready_done = true;
        ready();
    }
}

// Children leave first, in reverse order. The signal and exit_tree() run while the node still has
// its tree, context and parent. _groups keeps the tags, so joining again registers them anew.
void Node::_propagate_exit() {
    for (size_t i = _children.size(); i-- > 0;) _children[i]->_propagate_exit();
    tree_exiting.emit();
    exit_tree();
    for (auto& g : _groups) _tree->_unregister(g, this);
    --_tree->_node_count;
    _tree = nullptr;
    if (!_own_context) _context = nullptr;
}

void Node::queue_free() {
    if (_queued_free) return;
    _queued_free = true;
    if (_tree) _tree->_queue_free(this);
}

PauseMode Node::effective_pause_mode() const {
    for (const Node* n = this; n; n = n->_parent)
        if (n->_pause_mode != PauseMode::INHERIT) return n->_pause_mode;
    return PauseMode::PAUSABLE;
}

bool Node::can_process() const {
    if (!_tree) return false;
    switch (effective_pause_mode()) {
        case PauseMode::ALWAYS: return true;
        case PauseMode::DISABLED: return false;
        // Only PAUSABLE gets here, since effective_pause_mode() never returns INHERIT.
        default: return !_tree->paused();
    }
}

void Node::add_to_group(const std::string& tag) {
    if (is_in_group(tag)) return;
    _groups.push_back(tag);
    if (_tree) _tree->_register(tag, this);
}

void Node::remove_from_group(const std::string& tag) {
    auto it = std::find(_groups.begin(), _groups.end(), tag);
    if (it == _groups.end()) return;
    _groups.erase(it);
    if (_tree) _tree->_unregister(tag, this);
}

bool Node::is_in_group(const std::string& tag) const {
    return std::find(_groups.begin(), _groups.end(), tag) != _groups.end();
}

bool Node::is_visible_in_tree() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->visible) return false;
    return true;
}

int Node::effective_z() const {
    int z = z_index;
    // The sum stops at the first node that is not relative: z 1 under an absolute parent of 5
    // gives 6, whatever the grandparent has.
    for (const Node* n = this; n->z_relative && n->_parent; n = n->_parent) z += n->_parent->z_index;
    return z;
}

int Node::effective_layer() const {
    for (const Node* n = this; n; n = n->_parent)
        if (n->canvas_layer != 0) return n->canvas_layer;
    return 0;
}

void Node::set_global_position(Vec2 p) {
    position = _parent ? p - _parent->global_position() : p;
}

void Node::set_interpolated(bool on) {
    _interpolated = on;
    _prev_position = position;
    if (on) add_to_group(SceneTree::INTERPOLATED);
    else remove_from_group(SceneTree::INTERPOLATED);
}

Vec2 Node::drawn_position(double alpha) const {
    if (!_interpolated) return position;
    Vec2 d = position - _prev_position;
    // Squares are compared to avoid a root. Moving from x 10 to 14 at alpha 0.25 draws at 11,
    // while a jump of 40 exceeds 32 and draws at the new place.
    if (d.x * d.x + d.y * d.y > TELEPORT * TELEPORT) return position;
    return _prev_position + d * alpha;
}

Vec2 Node::drawn_global_position(double alpha) const {
    Vec2 p = drawn_position(alpha);
    for (const Node* n = _parent; n; n = n->_parent) p += n->drawn_position(alpha);
    return p;
}
