/*
 * Drives the small action list that opens beside an item slot, with input fed to the UI manager as
 * a player would give it. Each test opens a menu from one origin button, sends presses or clicks,
 * and checks focus, position, the action that ran and whether the menu closed. Closing and removal
 * are two steps: a closed menu is still asked about within the same frame, and the tests that open
 * another one first call end_frame().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneTree.hpp"
#include "game/ui/ItemMenu.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/Button.hpp"
#include "ui/kit/Panel.hpp"
#include "ui/kit/UiManager.hpp"
#include "ui/kit/UiText.hpp"

namespace {
class ItemMenuTest : public ::testing::Test {
protected:
    // Text is measured as 6 units per byte and 10 units per line, so panel sizes do not depend on
    // a font. The origin gets its place and the focus before a menu opens, since both are what the
    // menu is compared with later.
    void SetUp() override {
        UiText::set_measure([](const std::string& t, double) { return 6.0 * static_cast<double>(t.size()); },
                            [](double) { return 10.0; });
        screen = tree.root()->make_child<Control>("screen");
        screen->set_anchors_preset(AnchorPreset::FULL_RECT);
        screen->theme = UiKit::theme();
        origin = screen->add_child(UiKit::button("Slot"));
        origin->set_rect({100, 60, 40, 20});
        ui().layout();
        origin->grab_focus();
    }
    // The measuring functions are static and outlive the fixture, so they are taken out again
    // before another test runs.
    void TearDown() override { UiText::set_measure(nullptr, nullptr); }
    UiManager& ui() { return UiManager::of(&tree); }
    // Feeds one input with a single action set. Anything but the four directions and ACCEPT is
    // sent as cancel, so a new UiAction needs its own branch here.
    void press(UiAction a) {
        UiInput in;
        in.set_action(a == UiAction::UP ? "ui_up" : a == UiAction::DOWN ? "ui_down" : a == UiAction::LEFT ? "ui_left"
                      : a == UiAction::RIGHT ? "ui_right" : a == UiAction::ACCEPT ? "ui_accept" : "ui_cancel");
        ui().feed(in);
    }
    // Press and release arrive in the same input, so one call makes a whole click.
    void click(Vec2 p) {
        UiInput in;
        in.has_pointer = true;
        in.pointer = p;
        in.pointer_pressed = true;
        in.pointer_released = true;
        ui().feed(in);
    }
    // The layout runs at once because tests read the panel's rectangle straight after opening.
    ItemMenu* open(std::vector<ItemMenu::Option> options, const std::string& focus = "") {
        ItemMenu* m = ItemMenu::open(origin, std::move(options), focus);
        ui().layout();
        return m;
    }
    // Gives an empty text when nothing has the focus or when its owner is not a Button.
    std::string focused() {
        auto* b = dynamic_cast<Button*>(ui().focus_owner());
        return b ? b->text : "";
    }
    // Runs the deferred work, which includes the removal of a closed menu. Pointers to that menu
    // must not be used after this.
    void end_frame() { tree.flush_deferred(); }

    SceneTree tree;
    Control* screen = nullptr;
    Button* origin = nullptr;
};
}  // namespace

TEST_F(ItemMenuTest, FocusOpensOnTheFirstEnabledEntryOrTheOneAskedFor) {
    ItemMenu* m = open({{"Equipar", nullptr, false}, {"Vender", nullptr, true}, {"Travar", nullptr, true}});
    // The menu adds Cancelar itself, after the entries it was given.
    EXPECT_EQ(m->labels(), (std::vector<std::string>{"Equipar", "Vender", "Travar", "Cancelar"}));
    EXPECT_EQ(focused(), "Vender");
    EXPECT_TRUE(ItemMenu::find_open(&tree));
    EXPECT_TRUE(m->is_in_group(ItemMenu::GROUP));
    m->close();
    end_frame();

    m = open({{"Equipar", nullptr, false}, {"Descartar", nullptr, true}}, "Cancelar");
    EXPECT_EQ(focused(), "Cancelar") << "the caller may keep the first press away from a discard";
    m->close();
    end_frame();

    m = open({{"Comprar", nullptr, false}, {"Comprar e equipar", nullptr, false}});
    EXPECT_EQ(focused(), "Cancelar") << "nothing enabled: the focus rests on Cancelar";
}

TEST_F(ItemMenuTest, UpAndDownWrapOverEnabledButtonsAndSidewaysStays) {
    // With B disabled the ring is A, C, Cancelar and back to A. The actions can be null because
    // nothing is accepted here.
    open({{"A", nullptr, true}, {"B", nullptr, false}, {"C", nullptr, true}});
    EXPECT_EQ(focused(), "A");
    press(UiAction::DOWN);
    EXPECT_EQ(focused(), "C") << "the disabled one is skipped";
    press(UiAction::DOWN);
    EXPECT_EQ(focused(), "Cancelar");
    press(UiAction::DOWN);
    EXPECT_EQ(focused(), "A") << "down on the last goes to the first";
    press(UiAction::UP);
    EXPECT_EQ(focused(), "Cancelar") << "up on the first goes to the last";
    press(UiAction::LEFT);
    press(UiAction::RIGHT);
    EXPECT_EQ(focused(), "Cancelar");
}

TEST_F(ItemMenuTest, OpensBesideTheOriginAndStaysOnScreen) {
    ItemMenu* m = open({{"Vender", nullptr, true}});
    Rect2 p = m->panel()->global_rect();
    // The origin spans x from 100 to 140, and the gap of 2 gives 142.
    EXPECT_EQ(p.x, 142) << "2 to the right of the origin";
    EXPECT_EQ(p.y, 60) << "top-aligned with it";
    m->close();
    end_frame();

    // On the right the list would start at 462, and the word Cancelar alone measures 8 * 6 = 48
    // units. On the left it has to end at 420 - 2 = 418. Three lines of text starting at y 250
    // would pass 268, so the list must also move up.
    origin->set_rect({420, 250, 40, 18});
    ui().layout();
    m = open({{"Vender", nullptr, true}, {"Travar", nullptr, true}});
    p = m->panel()->global_rect();
    EXPECT_EQ(p.right(), 418) << "near the right edge it opens on the origin's left";
    EXPECT_LE(p.bottom(), 268) << "and stays 2 inside the screen";
    EXPECT_GE(p.y, 2);
}

TEST_F(ItemMenuTest, PressingClosesFirstThenActsAndClosingHappensOnce) {
    int closed = 0, ran = 0;
    // Starts as true so that the check below also fails if the action never runs.
    bool open_during_action = true;
    ItemMenu* m = open({{"Vender", [&]() {
                             ++ran;
                             open_during_action = ItemMenu::find_open(&tree) != nullptr;
                         },
                         true}});
    m->closed.connect(m->alive_token(), [&]() { ++closed; });
    press(UiAction::ACCEPT);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(open_during_action) << "the menu is gone before the action runs";
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ui().focus_owner(), origin) << "the focus goes back to the origin";
    m->close();
    // The closed menu still exists until end_frame(), so it has to refuse an entry that was
    // enabled while it was open.
    EXPECT_FALSE(m->choose("Vender"));
    EXPECT_EQ(closed, 1) << "a second close does nothing";
    EXPECT_EQ(ran, 1);
    end_frame();
    EXPECT_FALSE(ItemMenu::find_open(&tree));
}

TEST_F(ItemMenuTest, ChooseRunsOnlyEnabledEntries) {
    int ran = 0;
    // The two actions add different amounts, so the total tells which one ran: 10 means Vender
    // once and Equipar not at all.
    ItemMenu* m = open({{"Equipar", [&]() { ++ran; }, false}, {"Vender", [&]() { ran += 10; }, true}});
    EXPECT_FALSE(m->choose("Equipar"));
    EXPECT_FALSE(m->choose("Voar"));
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(m->is_closed());
    EXPECT_TRUE(m->choose("Vender"));
    EXPECT_EQ(ran, 10);
    EXPECT_TRUE(m->is_closed());
}

TEST_F(ItemMenuTest, CancelAndAClickBesideTheListClose) {
    int ran = 0;
    ItemMenu* m = open({{"Vender", [&]() { ++ran; }, true}});
    press(UiAction::CANCEL);
    EXPECT_TRUE(m->is_closed());
    EXPECT_EQ(ui().focus_owner(), origin);
    end_frame();

    m = open({{"Vender", [&]() { ++ran; }, true}});
    Rect2 p = m->panel()->global_rect();
    click({p.x + p.w / 2, p.y + 8});  // on the list: presses its first button
    EXPECT_EQ(ran, 1);
    end_frame();

    m = open({{"Vender", [&]() { ++ran; }, true}});
    // The origin lies at x 100 and the list to its right, so this point touches neither of them.
    click({10, 250});
    EXPECT_TRUE(m->is_closed()) << "a click anywhere beside the list closes it";
    EXPECT_EQ(ran, 1) << "and presses nothing";
}
