/*
 * Checks where the keyboard focus goes, and how a scroll container follows it and reacts to
 * dragging. The grid tests place buttons by hand, press menu actions and compare the focus owner,
 * either for one step or by exploring everything reachable from a start. The remaining tests feed
 * pointer or action frames to the fixture's screen. Layout has to run before geometry is used, and
 * a freed control leaves only once the deferred queue is flushed.
 */
#include <set>
#include <vector>

#include "UiFixture.hpp"
#include "ui/kit/Button.hpp"
#include "ui/kit/Grid.hpp"
#include "ui/kit/HBox.hpp"
#include "ui/kit/Label.hpp"
#include "ui/kit/ScrollContainer.hpp"
#include "ui/kit/TextField.hpp"
#include "ui/kit/VBox.hpp"

namespace {
// Buttons are numbered row by row, so in a 3 x 3 grid 4 is the centre, with 1 above, 7 below, 3 to
// the left and 5 to the right.
class GridFocus : public UiTest {
protected:
    // A grid of rows x cols buttons, 30 x 14 each, with 4 units between them, placed by hand
    // so that hiding one leaves a hole.
    void build(int rows, int cols) {
        for (int i = 0; i < rows * cols; ++i) {
            auto* b = root->make_child<Button>();
            // The pitch is size plus gap: 30 + 4 across and 14 + 4 down. With three columns,
            // button 5 is column 2 of row 1 and sits at 88, 38.
            b->set_rect({20.0 + (i % cols) * 34, 20.0 + (i / cols) * 18, 30, 14});
            buttons.push_back(b);
        }
        ui().layout();
    }
    // Every control the menu actions can reach from `start`.
    std::set<Control*> reachable(Control* start) {
        // A worklist search: a control is queued only when first seen, so the loop ends even
        // though moves lead back and forth. The start counts as reached, and the focus is left
        // wherever the last press put it.
        std::set<Control*> seen{start};
        std::vector<Control*> todo{start};
        while (!todo.empty()) {
            Control* c = todo.back();
            todo.pop_back();
            for (const char* a : {"ui_left", "ui_right", "ui_up", "ui_down"}) {
                // The previous press may have moved the focus, so it is put back on `c` before
                // each direction is tried.
                c->grab_focus();
                press(a);
                if (seen.insert(focus()).second) todo.push_back(focus());
            }
        }
        return seen;
    }
    std::vector<Button*> buttons;
};
}  // namespace

TEST_F(GridFocus, MenuActionsMoveToTheNeighbourInThatDirection) {
    build(3, 3);
    struct Case {
        int from;
        const char* action;
        int to;
    };
    // Edges do not wrap: the focus stays put.
    const Case cases[] = {{4, "ui_left", 3}, {4, "ui_right", 5}, {4, "ui_up", 1}, {4, "ui_down", 7},
                          {0, "ui_left", 0}, {2, "ui_right", 2}, {1, "ui_up", 1}, {7, "ui_down", 7},
                          {2, "ui_down", 5}, {6, "ui_right", 7}};
    for (const Case& c : cases) {
        buttons[static_cast<size_t>(c.from)]->grab_focus();
        press(c.action);
        EXPECT_EQ(focus(), buttons[static_cast<size_t>(c.to)]) << "from " << c.from << " by " << c.action;
    }
}

TEST_F(GridFocus, EveryButtonIsReachedFromEveryCorner) {
    build(4, 5);
    // In 4 rows of 5 the corners are 0, 5 - 1 = 4, 3 * 5 = 15 and 19.
    for (int corner : {0, 4, 15, 19}) {
        auto seen = reachable(buttons[static_cast<size_t>(corner)]);
        EXPECT_EQ(seen.size(), buttons.size()) << "from corner " << corner;
    }
}

TEST_F(GridFocus, DisabledAndHiddenButtonsAreSteppedOver) {
    build(3, 3);
    // The two gaps lie in the same column, one disabled and one hidden, so both kinds of skipping
    // are tried.
    buttons[1]->set_disabled(true);
    buttons[4]->visible = false;
    buttons[0]->grab_focus();
    press("ui_right");
    EXPECT_EQ(focus(), buttons[2]);
    buttons[7]->grab_focus();
    press("ui_up");
    // Straight above 7 are only the hidden 4 and the disabled 1: the nearest row above wins.
    EXPECT_TRUE(focus() == buttons[3] || focus() == buttons[5]);
    // The rest of the grid is still reachable around them.
    std::set<Control*> seen = reachable(buttons[0]);
    // Nine buttons less the disabled one and the hidden one.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen.count(buttons[1]), 0u);
    EXPECT_EQ(seen.count(buttons[4]), 0u);
}

TEST_F(GridFocus, ExplicitNeighboursWinOverTheSearch) {
    build(1, 3);
    // The search alone would leave the focus on 2, since edges do not wrap, so landing on 0 can
    // only come from the explicit link.
    buttons[2]->set_focus_neighbor(Control::RIGHT, buttons[0]);  // wrap around
    buttons[2]->grab_focus();
    press("ui_right");
    EXPECT_EQ(focus(), buttons[0]);
    // A neighbour that cannot take the focus falls back to the search.
    buttons[0]->set_focus_neighbor(Control::RIGHT, buttons[2]);
    // The link from 0 now points at a disabled button, and the search finds 1 instead.
    buttons[2]->set_disabled(true);
    buttons[0]->grab_focus();
    press("ui_right");
    EXPECT_EQ(focus(), buttons[1]);
    // Its own neighbour: that way leads nowhere.
    buttons[1]->set_focus_neighbor(Control::LEFT, buttons[1]);
    // The focus is still on 1 from the step before. Without the link to itself, the search would
    // find 0 on this side.
    press("ui_left");
    EXPECT_EQ(focus(), buttons[1]);
}

TEST_F(GridFocus, WithNothingFocusedAnArrowFocusesTheFirstControl) {
    build(2, 2);
    // The press below must start with no focus at all; the direction then does not matter, and the
    // first child is taken rather than one further down.
    ASSERT_EQ(focus(), nullptr);
    press("ui_down");
    EXPECT_EQ(focus(), buttons[0]);
}

// The walk passes the label, the hidden button and the disabled one, then goes down through row
// and inner to reach `deep` before it considers `last`.
TEST_F(UiTest, FirstFocusableIsDepthFirstInChildOrder) {
    auto* box = root->make_child<VBox>();
    box->make_child<Label>("title");
    auto* hidden = box->make_child<Button>("hidden");
    hidden->visible = false;
    auto* off = box->make_child<Button>("off");
    off->set_disabled(true);
    auto* row = box->make_child<HBox>();
    auto* inner = row->make_child<VBox>();
    auto* deep = inner->make_child<Button>("deep");
    auto* later = row->make_child<Button>("later");
    auto* last = box->make_child<Button>("last");
    EXPECT_EQ(UiManager::first_focusable(root), deep);
    deep->focus_mode = FocusMode::CLICK;  // click-only controls do not count
    EXPECT_EQ(UiManager::first_focusable(root), later);
    // Hiding the row takes `later` out as well, although that button's own visible flag is
    // untouched.
    row->visible = false;
    EXPECT_EQ(UiManager::first_focusable(root), last);
    last->queue_free();
    // queue_free only marks the control; the flush removes it, so the query has to come after.
    tree.flush_deferred();
    EXPECT_EQ(UiManager::first_focusable(root), nullptr);
}

TEST_F(UiTest, FocusIsDroppedWhenTheFocusedControlLeaves) {
    auto* a = root->make_child<Button>("a");
    a->grab_focus();
    // Starts as the button, so it can end up null only if the signal fires with a null control.
    Control* seen = a;
    ui().focus_changed.connect([&](Control* c) { seen = c; });
    a->queue_free();
    tree.flush_deferred();
    EXPECT_EQ(focus(), nullptr);
    EXPECT_EQ(seen, nullptr);
}

TEST_F(UiTest, ScrollContainerKeepsTheFocusedChildInView) {
    auto* scroll = root->make_child<ScrollContainer>();
    scroll->set_rect({10, 10, 100, 60});
    auto* list = scroll->make_child<VBox>();
    std::vector<Button*> rows;
    // Ten rows of at least 16 with gaps of 4 need 196 units or more, far beyond the 60 that show.
    for (int i = 0; i < 10; ++i) {
        auto* b = list->make_child<Button>("row" + std::to_string(i));
        b->custom_minimum_size = {0, 16};
        rows.push_back(b);
    }
    ui().layout();
    ASSERT_GT(scroll->max_scroll(), 0);
    rows[0]->grab_focus();
    // Both rectangles are global, so the current scroll offset is already part of the row's
    // position. The small margin absorbs rounding.
    auto in_view = [&](Control* c) {
        Rect2 v = scroll->global_rect(), r = c->global_rect();
        return r.y >= v.y - 0.01 && r.bottom() <= v.bottom() + 0.01;
    };
    for (int i = 1; i < 10; ++i) {
        press("ui_down");
        ASSERT_EQ(focus(), rows[static_cast<size_t>(i)]);
        EXPECT_TRUE(in_view(rows[static_cast<size_t>(i)])) << "row " << i << " scrolled " << scroll->scroll_vertical();
    }
    // Reaching the last row must bring the container fully to its end, and the first row fully
    // back to 0, not just far enough to be visible.
    EXPECT_DOUBLE_EQ(scroll->scroll_vertical(), scroll->max_scroll());
    for (int i = 8; i >= 0; --i) {
        press("ui_up");
        EXPECT_TRUE(in_view(rows[static_cast<size_t>(i)])) << "row " << i;
    }
    EXPECT_DOUBLE_EQ(scroll->scroll_vertical(), 0);
    // Focus given from code (not by an arrow) is followed as well.
    rows[7]->grab_focus();
    // One frame without any input passes before the position is checked.
    feed({});
    EXPECT_TRUE(in_view(rows[7]));
}

TEST_F(UiTest, DraggingInsideAScrollContainerScrollsInsteadOfPressing) {
    auto* scroll = root->make_child<ScrollContainer>();
    scroll->set_rect({0, 0, 100, 50});
    auto* list = scroll->make_child<VBox>();
    Button* first = nullptr;
    for (int i = 0; i < 8; ++i) {
        auto* b = list->make_child<Button>("r");
        b->custom_minimum_size = {0, 20};
        if (!first) first = b;
    }
    int presses = 0;
    first->pressed.connect([&]() { ++presses; });
    ui().layout();
    // The pointer goes down on the first row, then moves 5 units, then 30 from where it started.
    // The scroll equals the whole 30, so the dead zone is not subtracted from it.
    UiInput down;
    down.has_pointer = true;
    down.pointer = {50, 10};
    down.pointer_pressed = true;
    feed(down);
    UiInput move;
    move.has_pointer = true;
    move.pointer = {50, 5};  // within the dead zone: still a press
    feed(move);
    EXPECT_TRUE(first->is_pressing());
    move.pointer = {50, -20};
    feed(move);
    EXPECT_FALSE(first->is_pressing());
    EXPECT_DOUBLE_EQ(scroll->scroll_vertical(), 30);
    // The row has scrolled up along with the pointer, so the release still falls on it; it is the
    // drag that keeps it from counting as a press.
    UiInput up;
    up.has_pointer = true;
    up.pointer = {50, -20};
    up.pointer_released = true;
    feed(up);
    EXPECT_EQ(presses, 0);
}

TEST_F(UiTest, DraggingTheScrollBarGrabberScrollsInProportion) {
    auto* scroll = root->make_child<ScrollContainer>();
    scroll->set_rect({0, 0, 100, 50});
    auto* list = scroll->make_child<Control>();
    list->custom_minimum_size = {0, 248};  // 200 to scroll with the inset; the grabber is 10 of the 50
    ui().layout();
    // The grabber's 40 units of travel stand for 200 units of scroll, so one unit of pointer
    // movement scrolls 5.
    ASSERT_DOUBLE_EQ(scroll->max_scroll(), 200);
    auto at = [](Vec2 p, bool press, bool release) {
        UiInput in;
        in.has_pointer = true;
        in.pointer = p;
        in.pointer_pressed = press;
        in.pointer_released = release;
        return in;
    };
    feed(at({98, 5}, true, false));   // on the grabber at the top
    // 20 * 5 gives 100.
    feed(at({98, 25}, false, false)); // 20 of the 40 the grabber can travel
    EXPECT_DOUBLE_EQ(scroll->scroll_vertical(), 100);
    // A move of 85 from the press is cut to the 40 available.
    feed(at({98, 90}, false, true));  // past the end
    EXPECT_DOUBLE_EQ(scroll->scroll_vertical(), 200);
    feed(at({98, 2}, true, true));    // a press on the track above jumps there
    EXPECT_DOUBLE_EQ(scroll->scroll_vertical(), 0);
}
