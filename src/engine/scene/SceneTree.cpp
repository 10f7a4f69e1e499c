/*
 * Drives the node tree through fixed steps, drawn frames and a flush. A step notes where
 * interpolated nodes stand and then walks the tree; a frame advances timers and tweens before its
 * own walk. Deferred calls and removals wait in queues, and flush_deferred() runs the calls before
 * it frees the nodes. Owners are watched through their alive tokens, so a callback tied to a
 * destroyed owner is dropped.
 */
#include "engine/scene/SceneTree.hpp"

#include <algorithm>

namespace {
// Returned by reference for an unknown tag, so a lookup adds no map entry.
const std::vector<Node*> NO_NODES;
}

SceneTree::SceneTree() : _root(std::make_unique<Node>("root")) {
    _root->set_pause_mode(PauseMode::PAUSABLE);
    _root->_propagate_enter(this);
}

SceneTree::~SceneTree() {
    // Exit hooks run while groups, timers and tweens still exist; the callbacks then go before the
    // nodes they may refer to.
    _root->_propagate_exit();
    _timers.clear();
    _tweens.clear();
    _root.reset();
}

void SceneTree::_register(const std::string& tag, Node* node) {
    auto& list = _groups[tag];
    if (std::find(list.begin(), list.end(), node) == list.end()) list.push_back(node);
}

void SceneTree::_unregister(const std::string& tag, Node* node) {
    auto it = _groups.find(tag);
    if (it == _groups.end()) return;
    auto& list = it->second;
    // An emptied list stays in the map, because references handed out by group() must remain
    // valid.
    list.erase(std::remove(list.begin(), list.end(), node), list.end());
}

void SceneTree::_queue_free(Node* node) { _free_queue.emplace_back(node); }

const std::vector<Node*>& SceneTree::get_nodes_in_group(const std::string& tag) const {
    auto it = _groups.find(tag);
    return it == _groups.end() ? NO_NODES : it->second;
}

Node* SceneTree::get_first_node_in_group(const std::string& tag) const {
    const auto& list = get_nodes_in_group(tag);
    for (Node* n : list)
        if (!n->is_queued_for_deletion()) return n;
    return nullptr;
}

// The mode is resolved on the way down. DISABLED cuts off the whole subtree, even ALWAYS nodes in
// it, while a paused node still has its children visited, as one may be ALWAYS.
void SceneTree::_walk(Node* node, double dt, PauseMode inherited, bool physics) {
    PauseMode mode = node->_pause_mode == PauseMode::INHERIT ? inherited : node->_pause_mode;
    if (mode == PauseMode::DISABLED) return;
    bool runs = mode == PauseMode::ALWAYS || !_paused;
    if (runs && !node->is_queued_for_deletion()) {
        if (physics) node->physics_process(dt);
        else node->process(dt);
    }
    // Children added during the walk run in this pass too; freed ones stay until the end of the frame.
    for (size_t i = 0; i < node->_children.size(); ++i) _walk(node->_children[i].get(), dt, mode, physics);
}

void SceneTree::physics_step(double dt) {
    ++_physics_frame;
    auto it = _groups.find(INTERPOLATED);
    if (it != _groups.end())
        for (Node* n : it->second) n->_prev_position = n->position;
    _walk(_root.get(), dt, PauseMode::PAUSABLE, true);
}

void SceneTree::process_frame(double scaled_dt, double real_dt) {
    ++_process_frame;
    // Timers and tweens created while advancing join in from the next frame.
    size_t nt = _timers.size();
    for (size_t i = 0; i < nt; ++i) {
        Timer* t = _timers[i].get();
        if (t->options().stops_with_pause && _paused) continue;
        t->advance(t->options().real_time ? real_dt : scaled_dt);
    }
    size_t nw = _tweens.size();
    for (size_t i = 0; i < nw; ++i) {
        Tween* t = _tweens[i].get();
        if (t->options().stops_with_pause && _paused) continue;
        t->advance(t->options().real_time ? real_dt : scaled_dt);
    }
    // Removal waits until both loops are over, so indexes hold while callbacks run. Pointers from
    // create_timer() to finished timers dangle from here on.
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const auto& t) { return t->done(); }), _timers.end());
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return t->done(); }), _tweens.end());
    _walk(_root.get(), scaled_dt, PauseMode::PAUSABLE, false);
}

void SceneTree::call_deferred(std::function<void()> fn) { _deferred.push_back(std::move(fn)); }

void SceneTree::call_deferred(const Node* owner, std::function<void()> fn) {
    AliveWatch watch = owner ? AliveWatch(owner->alive_token()) : AliveWatch{};
    // An empty watch also reads as expired, so this flag tells a call without an owner from one
    // whose owner died.
    bool has_owner = owner != nullptr;
    _deferred.push_back([watch, has_owner, fn = std::move(fn)]() {
        if (has_owner && watch.expired()) return;
        fn();
    });
}

void SceneTree::flush_deferred() {
    // Calls may queue further calls; those run in this flush too, up to a bound.
    for (int round = 0; round < 8 && !_deferred.empty(); ++round) {
        // Swapped out first, since a call may append to _deferred during the loop. Calls queued in
        // the eighth round wait for the next flush.
        std::vector<std::function<void()>> calls;
        calls.swap(_deferred);
        for (auto& c : calls) c();
    }
    while (!_free_queue.empty()) {
        std::vector<NodeRef<Node>> queue;
        queue.swap(_free_queue);
        for (auto& ref : queue) {
            Node* n = ref.get();
            // The reference is empty if an ancestor freed earlier took the node along; a node
            // without a parent is left alone.
            if (!n || !n->_parent) continue;
            n->_parent->remove_child(n);  // the returned owner dies here
        }
    }
}

Timer* SceneTree::create_timer(double seconds, std::function<void()> on_timeout, const Node* owner, TimerOptions options) {
    AliveWatch watch = owner ? AliveWatch(owner->alive_token()) : AliveWatch{};
    _timers.push_back(std::make_unique<Timer>(seconds, std::move(on_timeout), watch, owner != nullptr, options));
    return _timers.back().get();
}

Tween* SceneTree::create_tween(const Node* owner, TimerOptions options) {
    AliveWatch watch = owner ? AliveWatch(owner->alive_token()) : AliveWatch{};
    // With no steps a tween finishes on its first advance, so they must be added before that.
    _tweens.push_back(std::make_unique<Tween>(watch, owner != nullptr, options));
    return _tweens.back().get();
}

int SceneTree::active_timer_count() const {
    int n = 0;
    for (auto& t : _timers)
        if (!t->done()) ++n;
    return n;
}
