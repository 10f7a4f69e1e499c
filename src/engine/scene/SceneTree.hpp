#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.hpp"
#include "engine/scene/Timer.hpp"
#include "engine/scene/Tween.hpp"

// The tree of live objects: it runs the updates, keeps the tags, the pause, the deferred
// removals and calls, and the timers and tweens.
class SceneTree {
public:
    SceneTree();
    ~SceneTree();

    Node* root() { return _root.get(); }

    // The world pause: pausable nodes, timers and tweens stop; ALWAYS nodes keep running.
    void set_paused(bool paused) { _paused = paused; }
    bool paused() const { return _paused; }

    // The tag of the nodes drawn between fixed steps (Node::set_interpolated).
    static constexpr const char* INTERPOLATED = "~interpolated";
    // One fixed step of physics_process over every node that may run; interpolated nodes
    // first note where they stand.
    void physics_step(double dt);
    // One drawn frame: timers and tweens advance (scaled_dt or real_dt), then process().
    void process_frame(double scaled_dt, double real_dt);
    // Runs deferred calls, then frees queued nodes; the loop calls it at the end of each frame.
    void flush_deferred();

    void call_deferred(std::function<void()> fn);
    // Like call_deferred, but skipped if the owner is gone by then.
    void call_deferred(const Node* owner, std::function<void()> fn);

    // Live nodes with a tag, in the order they joined it.
    const std::vector<Node*>& get_nodes_in_group(const std::string& tag) const;
    // The same list, kept up to date for as long as the tree lives, for nodes that read it
    // every step without looking the tag up each time.
    const std::vector<Node*>& group(const std::string& tag) { return _groups[tag]; }
    Node* get_first_node_in_group(const std::string& tag) const;
    int node_count() const { return _node_count; }

    // A one-shot timer; with an owner, it is dropped silently when the owner is gone.
    Timer* create_timer(double seconds, std::function<void()> on_timeout, const Node* owner = nullptr,
                        TimerOptions options = {});
    Tween* create_tween(const Node* owner = nullptr, TimerOptions options = {});
    int active_timer_count() const;

    // The share of a fixed step the frame being drawn has run past the last step (0 to 1).
    void set_interpolation(double alpha) { _alpha = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha; }
    double interpolation() const { return _alpha; }

    uint64_t physics_frame() const { return _physics_frame; }
    uint64_t process_frame_count() const { return _process_frame; }

private:
    friend class Node;
    void _register(const std::string& tag, Node* node);
    void _unregister(const std::string& tag, Node* node);
    void _queue_free(Node* node);
    void _on_child_list_changed(Node*) {}
    void _walk(Node* node, double dt, PauseMode inherited, bool physics);

    std::unique_ptr<Node> _root;
    bool _paused = false;
    std::map<std::string, std::vector<Node*>> _groups;
    std::vector<NodeRef<Node>> _free_queue;
    std::vector<std::function<void()>> _deferred;
    std::vector<std::unique_ptr<Timer>> _timers;
    std::vector<std::unique_ptr<Tween>> _tweens;
    uint64_t _physics_frame = 0;
    uint64_t _process_frame = 0;
    int _node_count = 0;
    double _alpha = 1.0;
};
