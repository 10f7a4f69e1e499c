/*
 * Drives a scene tree by hand, a step or a frame at a time, and checks who runs, in what order,
 * and what happens when a node goes away midway. Freeing has two stages: queue_free marks a node
 * and flush_deferred later removes it, so several tests look on both sides of the flush. Small
 * node types report through the test's variables or their own fields. Tables cover pausing and
 * timers, with process_frame taking scaled and real time separately.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/scene/SceneTree.hpp"

namespace {
// Counts into variables of the test and not into fields, so the totals can be read without
// touching the node, which may be gone.
struct Counter : Node {
    int* steps;
    int* frames;
    Counter(int* s, int* f) : steps(s), frames(f) {}
    void physics_process(double) override { ++*steps; }
    void process(double) override { ++*frames; }
};

// Frees its sibling while the tree walks the children.
struct Killer : Node {
    Node* victim = nullptr;
    void physics_process(double) override {
        if (victim) victim->queue_free();
    }
};
}

TEST(SceneTree, DeferredFreeDuringIterationKeepsTheWalkSafe) {
    SceneTree tree;
    int steps = 0, frames = 0;
    // Made first, because children are stepped in the order they were added: the victim is already
    // queued when its turn comes in the same step.
    auto* killer = tree.root()->make_child<Killer>();
    auto* victim = tree.root()->make_child<Counter>(&steps, &frames);
    killer->victim = victim;
    NodeRef<Counter> ref(victim);
    tree.physics_step(1.0 / 60);
    // Queued, not yet gone: it is skipped from now on but still in the tree this frame.
    EXPECT_TRUE(ref);
    EXPECT_EQ(steps, 0);
    tree.flush_deferred();
    EXPECT_FALSE(ref);
    EXPECT_EQ(tree.root()->child_count(), 1);
}

TEST(SceneTree, SignalToAFreedReceiverNeverFires) {
    SceneTree tree;
    Signal<int> sig;
    int got = 0;
    auto* receiver = tree.root()->make_child<Node>();
    // This slot is tied to the receiver's lifetime, the next one to nothing. The first emit adds 1
    // and 100; the second, after the receiver is gone, adds just 100, and the dead connection no
    // longer counts.
    sig.connect(receiver->alive_token(), [&got](int v) { got += v; });
    sig.connect([&got](int v) { got += 100 * v; });
    sig.emit(1);
    EXPECT_EQ(got, 101);
    receiver->queue_free();
    tree.flush_deferred();
    sig.emit(1);
    EXPECT_EQ(got, 201);
    EXPECT_EQ(sig.connection_count(), 1);
}

TEST(SceneTree, DisconnectDuringEmitStopsLaterSlots) {
    Signal<> sig;
    int a = 0, b = 0;
    int id_b = 0;
    // id_b is captured by reference, since it gets its real value on the next line. Slots run in
    // the order they were connected, so the second is cut off before its first turn. The second
    // emit disconnects the same id again, which must do no harm.
    sig.connect([&]() { ++a; sig.disconnect(id_b); });
    id_b = sig.connect([&]() { ++b; });
    sig.emit();
    sig.emit();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
}

TEST(SceneTree, TagsFollowAddAndRemoveInJoinOrder) {
    SceneTree tree;
    auto level = std::make_unique<Node>("level");
    Node* a = level->make_child<Node>("a");
    Node* b = level->make_child<Node>("b");
    b->add_to_group("enemies");
    a->add_to_group("enemies");
    // Not in the tree yet: not in the registry.
    EXPECT_TRUE(tree.get_nodes_in_group("enemies").empty());
    Node* lvl = tree.root()->add_child(std::move(level));
    ASSERT_EQ(tree.get_nodes_in_group("enemies").size(), 2u);
    Node* late = lvl->make_child<Node>("late");
    late->add_to_group("enemies");
    EXPECT_EQ(tree.get_nodes_in_group("enemies").back(), late);
    b->remove_from_group("enemies");
    EXPECT_EQ(tree.get_nodes_in_group("enemies").size(), 2u);
    // Removing the level removes everything in it from the registry.
    lvl->queue_free();
    tree.flush_deferred();
    EXPECT_TRUE(tree.get_nodes_in_group("enemies").empty());
    EXPECT_EQ(tree.node_count(), 1);
}

TEST(SceneTree, FirstNodeInGroupSkipsOnesBeingRemoved) {
    SceneTree tree;
    Node* a = tree.root()->make_child<Node>();
    Node* b = tree.root()->make_child<Node>();
    a->add_to_group("player");
    b->add_to_group("player");
    // Marked but not flushed, so the node is still in the tree and the lookup has to pass over it.
    a->queue_free();
    EXPECT_EQ(tree.get_first_node_in_group("player"), b);
}

struct PauseCase {
    PauseMode parent;
    PauseMode child;
    bool paused;
    bool runs;
};

// GoogleTest finds this overload through the type's namespace and uses it to print a row as text
// and not as raw bytes.
void PrintTo(const PauseCase& c, std::ostream* os) {
    *os << int(c.parent) << '/' << int(c.child) << (c.paused ? " paused" : " running");
}

class PauseModes : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseModes, DecideWhoRuns) {
    const PauseCase& c = GetParam();
    SceneTree tree;
    int steps = 0, frames = 0;
    Node* parent = tree.root()->make_child<Node>();
    parent->set_pause_mode(c.parent);
    parent->make_child<Counter>(&steps, &frames)->set_pause_mode(c.child);
    tree.set_paused(c.paused);
    tree.physics_step(1.0 / 60);
    tree.process_frame(1.0 / 60, 1.0 / 60);
    EXPECT_EQ(steps, c.runs ? 1 : 0);
    EXPECT_EQ(frames, c.runs ? 1 : 0);
}

// A child's own mode wins over its parent's: PAUSABLE under ALWAYS stops, ALWAYS under PAUSABLE
// runs. INHERIT takes the parent's mode, and with INHERIT on both the node stops with the pause.
INSTANTIATE_TEST_SUITE_P(Table, PauseModes,
                         ::testing::Values(PauseCase{PauseMode::INHERIT, PauseMode::INHERIT, false, true},
                                           PauseCase{PauseMode::INHERIT, PauseMode::INHERIT, true, false},
                                           PauseCase{PauseMode::PAUSABLE, PauseMode::INHERIT, true, false},
                                           PauseCase{PauseMode::ALWAYS, PauseMode::INHERIT, true, true},
                                           PauseCase{PauseMode::ALWAYS, PauseMode::PAUSABLE, true, false},
                                           PauseCase{PauseMode::PAUSABLE, PauseMode::ALWAYS, true, true},
                                           PauseCase{PauseMode::DISABLED, PauseMode::INHERIT, false, false},
                                           // A disabled branch stops its whole subtree, even ALWAYS children.
                                           PauseCase{PauseMode::DISABLED, PauseMode::ALWAYS, true, false}));

struct TimerCase {
    TimerOptions options;
    bool paused;
    double time_scale;
    bool fires;
};

void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << (c.options.stops_with_pause ? "stops" : "keeps") << (c.options.real_time ? " real" : " scaled")
        << (c.paused ? " paused" : "") << " scale " << c.time_scale;
}

class TreeTimers : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TreeTimers, CountAsTheyDeclare) {
    const TimerCase& c = GetParam();
    SceneTree tree;
    bool fired = false;
    tree.create_timer(0.5, [&]() { fired = true; }, nullptr, c.options);
    tree.set_paused(c.paused);
    // 40 real frames of 1/60 s: two thirds of a second of real time.
    for (int i = 0; i < 40; ++i) tree.process_frame(c.time_scale / 60.0, 1.0 / 60.0);
    EXPECT_EQ(fired, c.fires);
}

// The first option is stops_with_pause, the second real_time. At scale 0.05 the 40 frames add up
// to 40 × 0.05 / 60, about 0.033 s of scaled time, far short of 0.5 s, while a real-time timer
// sees 0.667 s and fires.
INSTANTIATE_TEST_SUITE_P(Table, TreeTimers,
                         ::testing::Values(TimerCase{{true, false}, false, 1.0, true},
                                           TimerCase{{true, false}, true, 1.0, false},
                                           TimerCase{{false, false}, true, 1.0, true},
                                           TimerCase{{true, false}, false, 0.05, false},
                                           TimerCase{{true, true}, false, 0.05, true},
                                           TimerCase{{false, true}, true, 0.05, true}));

TEST(SceneTree, TimerWithAGoneOwnerIsDroppedSilently) {
    SceneTree tree;
    bool fired = false;
    Node* owner = tree.root()->make_child<Node>();
    tree.create_timer(0.1, [&]() { fired = true; }, owner);
    owner->queue_free();
    tree.flush_deferred();
    // A third of a second, well past the 0.1 s delay, so a timer still alive would have fired.
    for (int i = 0; i < 20; ++i) tree.process_frame(1.0 / 60, 1.0 / 60);
    EXPECT_FALSE(fired);
    EXPECT_EQ(tree.active_timer_count(), 0);
}

TEST(SceneTree, TweenRunsValueThenCallbackWithItsEase) {
    SceneTree tree;
    double v = -1;
    bool done = false;
    tree.create_tween()->tween_value(0.0, 10.0, 0.5, Ease::QUAD_OUT, [&](double x) { v = x; }).tween_callback([&]() { done = true; });
    for (int i = 0; i < 15; ++i) tree.process_frame(1.0 / 60, 1.0 / 60);  // halfway
    EXPECT_NEAR(v, 7.5, 1e-6);  // quadratic ease-out at t = 0.5
    EXPECT_FALSE(done);
    // 30 frames make 0.5 s on paper, but sums of 1/60 are rounded. The 31st frame carries the
    // tween past its end, where the value must stop at 10 and the callback run.
    for (int i = 0; i < 16; ++i) tree.process_frame(1.0 / 60, 1.0 / 60);
    EXPECT_DOUBLE_EQ(v, 10.0);
    EXPECT_TRUE(done);
}

TEST(SceneTree, DeferredCallOfAGoneOwnerIsSkipped) {
    SceneTree tree;
    int calls = 0;
    Node* owner = tree.root()->make_child<Node>();
    tree.call_deferred(owner, [&]() { ++calls; });
    tree.call_deferred([&]() { ++calls; });
    owner->queue_free();
    // Calls run before frees, so the owner still exists when its call runs.
    tree.flush_deferred();
    EXPECT_EQ(calls, 2);
    // The new node is the last child, as the earlier owner is gone by now. It is queued for
    // freeing after its call, and the call still runs first.
    tree.call_deferred(tree.root()->make_child<Node>(), [&]() { ++calls; });
    tree.root()->children().back()->queue_free();
    tree.flush_deferred();
    EXPECT_EQ(calls, 3);
}

TEST(Node, DrawOrderFollowsLayerAndRelativeZ) {
    SceneTree tree;
    Node* level = tree.root()->make_child<Node>();
    level->z_index = 5;
    Node* fx = level->make_child<Node>();
    fx->z_index = 15;
    // 5 from the level plus its own 15; with z_relative off the parent's 5 is left out.
    EXPECT_EQ(fx->effective_z(), 20);
    fx->z_relative = false;
    EXPECT_EQ(fx->effective_z(), 15);
    Node* hud = tree.root()->make_child<Node>();
    hud->canvas_layer = 10;
    EXPECT_EQ(hud->make_child<Node>()->effective_layer(), 10);
    level->position = {10, 20};
    fx->position = {1, 2};
    EXPECT_EQ(fx->global_position(), Vec2(11, 22));
    fx->set_global_position({0, 0});
    // The global target becomes a local position by taking off the parent's: 0 - 10 and 0 - 20.
    EXPECT_EQ(fx->position, Vec2(-10, -20));
}

namespace {
struct Shared : NodeContext {
    int id = 0;
    explicit Shared(int i) : id(i) {}
};
// Writes down the context it saw when it entered the tree.
struct Seer : Node {
    const NodeContext* seen = nullptr;
    // Read at the moment of entering, so the test shows that the context is handed down before
    // enter_tree runs.
    void enter_tree() override { seen = context(); }
};
}

TEST(SceneTree, ASubtreeSharesItsRootsContextUntilANodeSetsItsOwn) {
    SceneTree tree;
    Shared level(1), inner(2);
    Node* root = tree.root()->make_child<Node>("level");
    root->set_context(&level);
    Seer* direct = root->make_child<Seer>();
    // A branch built outside the tree takes the context when it joins.
    auto branch = std::make_unique<Node>("branch");
    Seer* deep = branch->make_child<Seer>();
    Node* own = branch->make_child<Node>("own");
    own->set_context(&inner);
    Seer* under_own = own->make_child<Seer>();
    root->add_child(std::move(branch));
    EXPECT_EQ(direct->seen, &level);
    EXPECT_EQ(deep->seen, &level);
    EXPECT_EQ(under_own->seen, &inner);
    EXPECT_EQ(under_own->context_as<Shared>()->id, 2);

    // Leaving the tree drops an inherited context; an own one stays.
    std::unique_ptr<Node> gone = root->remove_child(deep->parent());
    // The returned pointer keeps the removed branch alive, so its nodes can still be examined
    // here.
    EXPECT_EQ(deep->context(), nullptr);
    EXPECT_EQ(own->context(), &inner);
    EXPECT_EQ(tree.root()->context(), nullptr);
}

namespace {
// Counts how often it enters; makes a child of the same kind when it enters, as a level
// builds itself.
struct Builder : Node {
    int* entered;
    bool build;
    Builder(int* e, bool b) : entered(e), build(b) {}
    void enter_tree() override {
        ++*entered;
        if (build) {
            // Cleared before the child is made, so that entering again would not build a second
            // one. The child gets false, which ends the chain after one level.
            build = false;
            make_child<Builder>(entered, false);
        }
    }
};
}

TEST(SceneTree, ChildrenMadeWhileEnteringEnterOnce) {
    SceneTree tree;
    int entered = 0;
    // The builder adds its child in the middle of its own entering. That child could be entered
    // twice, once on being added and once by the walk over the children; a count of 3 would show
    // it.
    Node* root = tree.root()->make_child<Builder>(&entered, true);
    EXPECT_EQ(entered, 2);  // the builder and the child it made, once each
    EXPECT_EQ(root->child_count(), 1);
    root->add_to_group("levels");
    root->children().front()->add_to_group("levels");
    EXPECT_EQ(tree.get_nodes_in_group("levels").size(), 2u);
}
