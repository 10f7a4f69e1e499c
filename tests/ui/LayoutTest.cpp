/*
 * Checks the sizes and positions containers give their children, and the minimum sizes they report
 * upwards. Each test sets minimum sizes, runs a layout pass where positions matter, and compares
 * with sums worked out from the fixture's text measure of 6 units a character and 10 a line. Boxes
 * and grids put 4 units between neighbours.
 */
#include "UiFixture.hpp"
#include "ui/kit/Button.hpp"
#include "ui/kit/CenterContainer.hpp"
#include "ui/kit/Grid.hpp"
#include "ui/kit/HBox.hpp"
#include "ui/kit/Label.hpp"
#include "ui/kit/Panel.hpp"
#include "ui/kit/VBox.hpp"

TEST_F(UiTest, BoxesStackWithSeparationAndShareExtraRoomByExpand) {
    auto* box = root->make_child<HBox>();
    box->set_rect({0, 0, 200, 20});
    auto* a = box->make_child<Control>("a");
    a->custom_minimum_size = {20, 10};
    auto* b = box->make_child<Control>("b");
    b->size_flags_h = SizeFlags::EXPAND_FILL;
    b->custom_minimum_size = {10, 10};
    auto* c = box->make_child<Control>("c");
    c->custom_minimum_size = {30, 10};
    c->size_flags_v = SizeFlags::SHRINK_CENTER;
    ui().layout();
    EXPECT_EQ(a->rect(), (Rect2{0, 0, 20, 20}));
    // Only `b` expands, so it takes what is left after the fixed widths and two gaps of 4: 142.
    // That puts `c` at 24 + 142 + 4 = 170.
    EXPECT_EQ(b->rect(), (Rect2{24, 0, 200 - 20 - 30 - 8, 20}));
    EXPECT_EQ(c->rect().x, 170);
    EXPECT_EQ(c->rect().w, 30);
    EXPECT_EQ(c->rect().y, 5) << "shrunk and centred across";
    // Along the box the minimums and gaps add up; across it the largest child decides.
    EXPECT_EQ(box->minimum_size(), (Vec2{20 + 10 + 30 + 8, 10}));
}

TEST_F(UiTest, ACentredPanelGrowsToItsContentAroundTheMiddle) {
    auto* centre = root->make_child<CenterContainer>();
    centre->set_anchors_preset(AnchorPreset::FULL_RECT);
    auto* panel = centre->make_child<Panel>();
    panel->custom_minimum_size = {240, 0};
    auto* list = panel->make_child<VBox>();
    list->make_child<Label>("Pausado");
    for (int i = 0; i < 3; ++i) list->make_child<Button>("Continuar")->custom_minimum_size = {0, 18};
    ui().layout();
    double margins = panel->get_stylebox("panel")->minimum_size().y;
    // One label line, three buttons and the three gaps between the four rows: 76.
    double content = 10 + 3 * 18 + 3 * 4;
    EXPECT_DOUBLE_EQ(panel->size().x, 240);
    EXPECT_DOUBLE_EQ(panel->size().y, content + margins);
    EXPECT_DOUBLE_EQ(panel->position.x, 120);
    // The floor keeps the panel on a whole unit when the room left over is odd.
    EXPECT_DOUBLE_EQ(panel->position.y, std::floor((270 - content - margins) / 2));
    // Every row spans the panel's inner width.
    for (auto& ch : list->children()) EXPECT_DOUBLE_EQ(static_cast<Control*>(ch.get())->size().x, 240 - panel->get_stylebox("panel")->minimum_size().x);
}

TEST_F(UiTest, GridColumnsTakeTheirWidestCell) {
    auto* g = root->make_child<Grid>(2);
    // Filled row by row, column 0 holds 10, 20 and 8, and column 1 holds 30 and 5, so the widths
    // are 20 and 30.
    const double w[] = {10, 30, 20, 5, 8};
    for (double x : w) g->make_child<Control>()->custom_minimum_size = {x, 10};
    ui().layout();
    EXPECT_EQ(g->minimum_size(), (Vec2{20 + 4 + 30, 3 * 10 + 2 * 4}));
    auto* last = static_cast<Control*>(g->children()[4].get());
    // The fifth cell starts row 2 at 2 * (10 + 4) = 28 and is stretched from 8 to its column's 20.
    EXPECT_EQ(last->rect(), (Rect2{0, 28, 20, 10}));
}

TEST_F(UiTest, WrappedLabelGrowsDownward) {
    auto* l = root->make_child<Label>("um dois tres quatro");
    l->autowrap = true;
    l->custom_minimum_size = {72, 0};  // "um dois tres" just fits
    // The first three words take 12 * 6 = 72 units; the whole text would need 19 * 6 = 114, so
    // "quatro" drops to a second line.
    EXPECT_EQ(l->lines().size(), 2u);
    EXPECT_DOUBLE_EQ(l->minimum_size().y, 20);
}
