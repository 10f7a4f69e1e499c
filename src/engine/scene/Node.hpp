#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/scene/Signal.hpp"

class SceneTree;
class Canvas;

// What a subtree shares: a root sets one, and every node below it that has none of its own
// takes it when it enters the tree. The game derives its level context from it.
class NodeContext {
public:
    virtual ~NodeContext() = default;
};

enum class PauseMode { INHERIT, PAUSABLE, ALWAYS, DISABLED };

// An object of the game tree. It owns its children; destroying it destroys them.
// process() runs once per drawn frame, physics_process() once per fixed step.
class Node {
public:
    explicit Node(std::string name = "");
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return _name; }
    void set_name(std::string name) { _name = std::move(name); }

    // Tree structure.
    template <typename T>
    T* add_child(std::unique_ptr<T> child) {
        T* raw = child.get();
        _add_child(std::unique_ptr<Node>(std::move(child)));
        return raw;
    }
    template <typename T, typename... A>
    T* make_child(A&&... args) {
        return add_child(std::make_unique<T>(std::forward<A>(args)...));
    }
    // Puts a child at a place among its siblings (0: first, stepped and drawn before the rest);
    // false when it is not a child.
    bool move_child(Node* child, int index);
    // Detaches a child and hands it back; nullptr when it is not a child.
    std::unique_ptr<Node> remove_child(Node* child);
    Node* parent() const { return _parent; }
    const std::vector<std::unique_ptr<Node>>& children() const { return _children; }
    int child_count() const { return static_cast<int>(_children.size()); }
    SceneTree* tree() const { return _tree; }
    bool is_inside_tree() const { return _tree != nullptr; }
    bool is_ancestor_of(const Node* other) const;

    // Removal at the end of the frame.
    void queue_free();
    bool is_queued_for_deletion() const { return _queued_free; }

    // Pause behaviour.
    void set_pause_mode(PauseMode mode) { _pause_mode = mode; }
    PauseMode pause_mode() const { return _pause_mode; }
    // The mode after resolving INHERIT up the tree (the root counts as PAUSABLE).
    PauseMode effective_pause_mode() const;
    bool can_process() const;

    // Tags: the registry of live objects, kept by the tree in the order nodes joined.
    void add_to_group(const std::string& tag);
    void remove_from_group(const std::string& tag);
    bool is_in_group(const std::string& tag) const;
    const std::vector<std::string>& groups() const { return _groups; }

    // The shared context of this node's subtree: set on a root (not owned), taken by every
    // node below it without one of its own when it enters the tree (and dropped when it leaves).
    void set_context(NodeContext* context);
    NodeContext* context() const { return _context; }
    template <typename T>
    T* context_as() const { return dynamic_cast<T*>(_context); }

    // A token that expires when this node is destroyed; signals and NodeRef watch it.
    const AliveToken& alive_token() const { return _alive; }

    // Drawing: nodes are drawn by layer, then z index, then tree order.
    bool visible = true;
    int z_index = 0;
    bool z_relative = true;
    // The canvas layer (0 is the world; 10, 50 and 100 are drawn over it in window space).
    int canvas_layer = 0;
    bool is_visible_in_tree() const;
    int effective_z() const;
    int effective_layer() const;

    // Position relative to the parent (nodes without one sit at the parent's origin). It is a
    // plain field that anything may write, so the global position is summed up the tree each
    // time it is asked for (inline: the monsters ask for it many times a step).
    Vec2 position;
    Vec2 global_position() const {
        Vec2 p = position;
        for (const Node* n = _parent; n; n = n->_parent) p += n->position;
        return p;
    }
    void set_global_position(Vec2 p);

    // Drawing between fixed steps: an interpolated node is drawn between where it stood before
    // the last step and where it stands now, by the share of a step the frame has run past it,
    // so its motion stays even on a display of any rate. Only for nodes that move in
    // physics_process; a jump further than TELEPORT in one step is drawn at once.
    static constexpr double TELEPORT = 32.0;
    void set_interpolated(bool on);
    bool interpolated() const { return _interpolated; }
    // Drawn where it stands from now on (a teleport, a new level).
    void reset_interpolation() { _prev_position = position; }
    // Where to draw it, relative to its parent or in the world, at a share of a step (0 to 1).
    Vec2 drawn_position(double alpha) const;
    Vec2 drawn_global_position(double alpha) const;

    // Hooks.
    virtual void enter_tree() {}
    virtual void ready() {}
    virtual void exit_tree() {}
    virtual void process(double /*dt*/) {}
    virtual void physics_process(double /*dt*/) {}
    // Called with the canvas translated to global_position().
    virtual void draw(Canvas& /*canvas*/) {}

    Signal<> tree_exiting;

private:
    friend class SceneTree;
    void _add_child(std::unique_ptr<Node> child);
    void _propagate_enter(SceneTree* tree);
    void _propagate_exit();
    void _inherit_context(NodeContext* context);

    std::string _name;
    Node* _parent = nullptr;
    SceneTree* _tree = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::string> _groups;
    PauseMode _pause_mode = PauseMode::INHERIT;
    NodeContext* _context = nullptr;
    bool _own_context = false;
    bool _queued_free = false;
    bool _ready_done = false;
    bool _interpolated = false;
    Vec2 _prev_position;
    AliveToken _alive = std::make_shared<int>(0);
};

// A handle to a node that reads as empty once the node is gone.
template <typename T>
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(T* node) { reset(node); }  // NOLINT: handles convert from pointers
    void reset(T* node = nullptr) {
        _node = node;
        _watch = node ? AliveWatch(node->alive_token()) : AliveWatch{};
    }
    T* get() const { return _watch.expired() ? nullptr : _node; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* _node = nullptr;
    AliveWatch _watch;
};
