/*
 * Exercises the widgets one by one: text field, slider, toggles, button, option button, tabs, rich
 * text and wrapping labels. Most tests build a widget under the fixture's screen, feed it frames
 * of text, actions or pointer input, and check its value, the signals it sent and who holds the
 * focus. Text measure, translator and pixel scale are shared static settings of UiText, so a test
 * that changes one puts it back before it ends.
 */
#include <vector>

#include "UiFixture.hpp"
#include "ui/kit/Button.hpp"
#include "ui/kit/ButtonGroup.hpp"
#include "ui/kit/CheckButton.hpp"
#include "ui/kit/OptionButton.hpp"
#include "ui/kit/RichText.hpp"
#include "ui/kit/Slider.hpp"
#include "ui/kit/TabBar.hpp"
#include "ui/kit/TabContainer.hpp"
#include "ui/kit/TextField.hpp"
#include "ui/kit/ToggleButton.hpp"
#include "ui/kit/Label.hpp"
#include "ui/kit/Utf8.hpp"
#include "ui/kit/VBox.hpp"

TEST_F(UiTest, TextFieldKeepsToItsLengthInCodePointsWhateverTheScript) {
    auto* f = root->make_child<TextField>();
    f->max_length = 16;
    f->grab_focus();
    UiInput in;
    in.text = "Conceição Muñoz";  // 15 code points, 18 bytes
    feed(in);
    EXPECT_EQ(f->text(), "Conceição Muñoz");
    EXPECT_EQ(f->length(), 15);
    // The input is cut to the room left rather than refused: the first letter goes in and the
    // second is dropped.
    in.text = "ãé";  // only one more fits
    feed(in);
    EXPECT_EQ(f->text(), "Conceição Muñozã");
    EXPECT_EQ(f->length(), 16);
    // Backspace takes one whole letter, not one byte of it.
    UiInput bs;
    bs.backspaces = 1;
    feed(bs);
    EXPECT_EQ(f->text(), "Conceição Muñoz");
    // Control characters never enter; a pasted over-long text is cut at the limit.
    f->set_text("");
    // The literal is split because a hex escape takes in every hex digit that follows, and "c" is
    // one. The tab, the delete character and the newline are dropped.
    in.text = "a\tb\x7f" "c\n";
    feed(in);
    EXPECT_EQ(f->text(), "abc");
    // The limit holds for text set from code too, not just for typed input.
    f->set_text("ééééééééééééééééééééé");
    EXPECT_EQ(f->length(), 16);
    // Decoding the result shows that the cut fell between letters and not inside a two-byte one.
    EXPECT_EQ(Utf8::decode(f->text()).size(), 16u);
}

TEST_F(UiTest, TextFieldEditsAtTheCaretAndSubmitsOnAccept) {
    auto* f = root->make_child<TextField>();
    f->grab_focus();
    // Setting the text leaves the caret at its end, which is why one step left lands before the
    // last letter.
    f->set_text("Sõri");
    std::string submitted;
    f->text_submitted.connect([&](const std::string& t) { submitted = t; });
    press("ui_left");  // caret between õ... and i
    UiInput in;
    in.text = "n";
    feed(in);
    EXPECT_EQ(f->text(), "Sõrni");
    UiInput home;
    home.home = true;
    // The caret stands at 4, after the "n", so the delete takes the "i" behind it. Had home run
    // first, the "S" would have gone.
    home.deletes = 1;
    feed(home);  // deletes run before home: the caret was after the n
    EXPECT_EQ(f->text(), "Sõrn");
    press("ui_accept");
    EXPECT_EQ(submitted, "Sõrn");
    // Submitting does not give up the focus.
    EXPECT_EQ(focus(), f);
}

TEST_F(UiTest, TypingLettersBoundToMenuActionsStaysInTheTextField) {
    auto* box = root->make_child<VBox>();
    auto* above = box->make_child<Button>("above");
    auto* f = box->make_child<TextField>();
    auto* below = box->make_child<Button>("below");
    (void)above;
    (void)below;
    ui().layout();
    f->grab_focus();
    EXPECT_TRUE(ui().wants_text_input());
    // W and S are also "ui_up" and "ui_down", the space may be "ui_accept".
    struct Key {
        const char* text;
        const char* action;
    };
    int submits = 0;
    f->text_submitted.connect([&](const std::string&) { ++submits; });
    // Text and action arrive in the same frame, as when one key means both. The field has to take
    // the text and ignore the action, or W would move the focus to `above` and the space would
    // submit.
    for (Key k : {Key{"W", "ui_up"}, Key{"r", nullptr}, Key{"e", nullptr}, Key{"n", nullptr}, Key{" ", "ui_accept"},
                  Key{"S", "ui_down"}}) {
        UiInput in;
        in.text = k.text;
        if (k.action) in.set_action(k.action);
        feed(in);
        ASSERT_EQ(focus(), f) << "after " << k.text;
    }
    EXPECT_EQ(f->text(), "Wren S");
    // The space went in as a letter and its accept was dropped.
    EXPECT_EQ(submits, 0);
    // The arrows alone still leave the field.
    press("ui_down");
    EXPECT_EQ(focus(), below);
}

TEST_F(UiTest, SliderStepsSnapAndStayInRange) {
    struct Case {
        double min, max, step, start;
        const char* action;
        int times;
        double expect;
    };
    // The cases cover a plain step, both ends of the range and a fractional step. From 95, the
    // first step reaches 100 and two more change nothing; from 0.1, two steps of 0.05 must give
    // 0.2 without rounding drift.
    const Case cases[] = {
        {0, 100, 5, 0, "ui_right", 1, 5},     {0, 100, 5, 0, "ui_left", 1, 0},
        {0, 100, 5, 95, "ui_right", 3, 100},  {0, 100, 1, 50, "ui_left", 7, 43},
        {0, 2, 0.05, 1.0, "ui_right", 20, 2}, {0, 2, 0.05, 0.1, "ui_right", 2, 0.2},
    };
    for (const Case& c : cases) {
        auto* s = root->make_child<Slider>();
        s->min_value = c.min;
        s->max_value = c.max;
        s->step = c.step;
        // The starting value is set silently and after range and step, so it is judged against the
        // limits of this case.
        s->set_value_no_signal(c.start);
        s->grab_focus();
        for (int i = 0; i < c.times; ++i) press(c.action);
        EXPECT_DOUBLE_EQ(s->value(), c.expect) << c.start << " " << c.action << " x" << c.times;
        EXPECT_EQ(focus(), s) << "left and right belong to the slider";
        // The slider is removed before the next case, so each one starts with a single slider on
        // the screen.
        s->queue_free();
        tree.flush_deferred();
    }
    auto* s = root->make_child<Slider>();
    s->step = 5;
    int changes = 0;
    s->value_changed.connect([&](double) { ++changes; });
    // 37 / 5 is 7.4, which rounds to step 7, so the value becomes 35.
    s->set_value(37);
    EXPECT_DOUBLE_EQ(s->value(), 35);
    s->set_value(36);  // snaps to the same step: no change
    s->set_value(-20);
    s->set_value(500);
    EXPECT_DOUBLE_EQ(s->value(), 100);
    // The changes are to 35, to 0 and to 100; out-of-range values are clamped and still count when
    // the value moves.
    EXPECT_EQ(changes, 3);
}

TEST_F(UiTest, SliderFollowsThePointerAcrossItsTrack) {
    auto* s = root->make_child<Slider>();
    s->set_rect({0, 0, 104, 10});  // grabber 4 wide: 100 units of travel
    s->step = 10;
    // The value follows the grabber's middle, so half its width comes off first: 52 - 2 = 50 of
    // the 100 units of travel.
    click({2 + 50, 5});
    EXPECT_DOUBLE_EQ(s->value(), 50);
    // 103 - 2 = 101 lies past the travel and is held at 100.
    click({103, 5});
    EXPECT_DOUBLE_EQ(s->value(), 100);
    EXPECT_EQ(focus(), s);
}

TEST_F(UiTest, ToggleGroupKeepsExactlyOnePressed) {
    auto group = std::make_shared<ButtonGroup>();
    auto* box = root->make_child<VBox>();
    std::vector<ToggleButton*> t;
    for (int i = 0; i < 4; ++i) {
        auto* b = box->make_child<ToggleButton>("class" + std::to_string(i));
        b->custom_minimum_size = {40, 12};
        b->set_button_group(group);
        t.push_back(b);
    }
    t[0]->set_pressed(true);
    ui().layout();
    // Counts the buttons' own state, so a group that names the right button but leaves another one
    // down is caught.
    auto count_pressed = [&]() {
        int n = 0;
        for (auto* b : t) n += b->button_pressed() ? 1 : 0;
        return n;
    };
    // By accept, by pointer, by code, and the pressed one pressed again.
    t[2]->grab_focus();
    press("ui_accept");
    EXPECT_EQ(group->pressed_button(), t[2]);
    EXPECT_EQ(count_pressed(), 1);
    // Valid only because the layout pass above has already placed the buttons.
    Rect2 r = t[3]->global_rect();
    click(r.center());
    EXPECT_EQ(group->pressed_button(), t[3]);
    EXPECT_EQ(count_pressed(), 1);
    int presses = 0;
    t[3]->pressed.connect([&]() { ++presses; });
    click(r.center());
    EXPECT_EQ(group->pressed_button(), t[3]) << "pressing the pressed one keeps it";
    EXPECT_EQ(presses, 1) << "...but it is still a press";
    // Releasing the pressed button from code is refused, since the group would be left with none.
    t[3]->set_pressed(false);
    EXPECT_TRUE(t[3]->button_pressed());
    // Leaving out the signal does not leave out the group rule: 3 is released when 1 goes down.
    t[1]->set_pressed_no_signal(true);
    EXPECT_EQ(count_pressed(), 1);
    // A pressed newcomer gives way to the one already pressed.
    auto* late = box->make_child<ToggleButton>("late");
    // Pressed before it joins, so the conflict arises inside set_button_group. `late` is not in
    // `t`, which is why its state is checked by itself.
    late->set_pressed(true);
    late->set_button_group(group);
    EXPECT_FALSE(late->button_pressed());
    EXPECT_EQ(group->pressed_button(), t[1]);
}

TEST_F(UiTest, ButtonPressesOnReleaseInsideAndTakesHoverAndFocus) {
    auto* b = root->make_child<Button>("ok");
    b->set_rect({10, 10, 40, 16});
    int presses = 0, entered = 0;
    b->pressed.connect([&]() { ++presses; });
    b->mouse_entered.connect([&]() { ++entered; });
    UiInput in;
    in.has_pointer = true;
    in.pointer = {20, 15};
    feed(in);
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(b->is_hovered());
    // The same input is reused with the pointer still over the button, so the state is hover and
    // pressed together. The focus comes with the press and does not wait for the release.
    in.pointer_pressed = true;
    feed(in);
    EXPECT_EQ(b->draw_state(), "hover_pressed");
    EXPECT_EQ(focus(), b);
    UiInput away;
    away.has_pointer = true;
    away.pointer = {200, 200};
    away.pointer_released = true;
    feed(away);
    EXPECT_EQ(presses, 0) << "released outside";
    // Press and release in a single frame over the button count as one press.
    click({20, 15});
    EXPECT_EQ(presses, 1);
    // A finger tap is a press too; a disabled button takes none.
    UiInput tap;
    // Finger down and finger up arrive in the same frame, both at a point inside the button.
    tap.touches.push_back({UiTouch::DOWN, 7, {30, 20}});
    tap.touches.push_back({UiTouch::UP, 7, {30, 20}});
    feed(tap);
    EXPECT_EQ(presses, 2);
    b->set_disabled(true);
    // Touch and accept are both tried on the disabled button, and the count stays at 2.
    feed(tap);
    b->grab_focus();
    press("ui_accept");
    EXPECT_EQ(presses, 2);
}

TEST_F(UiTest, OptionButtonAndTabBarStepWithLeftAndRight) {
    auto* o = root->make_child<OptionButton>();
    for (const char* s : {"Português", "English", "Español"}) o->add_item(s);
    std::vector<int> picked;
    o->item_selected.connect([&](int i) { picked.push_back(i); });
    o->grab_focus();
    press("ui_left");   // wraps to the last
    press("ui_right");  // back to the first
    press("ui_accept");
    // Left from item 0 wraps to 2, right returns to 0, and accept steps forward to 1.
    EXPECT_EQ(picked, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(o->text, "English");

    auto* tabs = root->make_child<TabBar>();
    tabs->position = {0, 100};
    for (const char* s : {"Jogo", "Som", "Controles"}) tabs->add_tab(s);
    auto* after = root->make_child<Button>("after");
    // Level with the tab bar and to its right, so the focus search has somewhere to go once the
    // bar lets a right press through.
    after->position = {150, 100};
    ui().layout();
    tabs->grab_focus();
    press("ui_right");
    press("ui_right");
    // Two steps from tab 0 reach the last one, with the focus still on the bar.
    EXPECT_EQ(tabs->current_tab(), 2);
    EXPECT_EQ(focus(), tabs);
    press("ui_right");  // no tab further right: the focus moves on
    EXPECT_EQ(focus(), after);
}

TEST(RichText, ColourRunsUnderlinesAndEscapes) {
    Color base{1, 1, 1, 1};
    auto spans = RichText::parse("Dano [color=#ff8000]12[/color] a [u]fogo[/u] [lb]x[rb] [b]?", base);
    // Neighbouring text of one style forms a single span, so the escaped brackets, the unknown tag
    // and the plain text around them all end up in the fifth.
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[0].text, "Dano ");
    EXPECT_EQ(spans[1].text, "12");
    EXPECT_EQ(spans[1].color, Color::hex(0xff8000));
    EXPECT_EQ(spans[2].text, " a ");
    EXPECT_TRUE(spans[3].underline);
    EXPECT_EQ(spans[4].text, " [x] [b]?") << "unknown tags stay as written";
    EXPECT_EQ(spans[4].color, base);
    // An unclosed colour runs to the end; a stray close does not pop the base.
    auto open = RichText::parse("[/color]a[color=#00ff00]b", base);
    // The stray close yields no span of its own, leaving just "a" and "b".
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].color, base);
    EXPECT_EQ(open[1].color, Color::hex(0x00ff00));
}

TEST(RichText, APieceStartsAfterTheGlyphGapOfTheOneBefore) {
    // Measured with the pixel font itself: a word's width ends at its last glyph, one pixel
    // short of where the next glyph starts.
    UiText::set_pixel_scale(1.0);
    RichText t("[color=#ffd466][lb]J[rb][/color]. Salta");
    // All pieces stay on one line here, so the second piece's x is measured from the start of the
    // text.
    auto lines = t.layout_lines(0);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_GE(lines[0].size(), 2u);
    double size = t.get_font_size();
    // The full stop must start where it would if "[J]." were drawn in one go: the width of the
    // whole less that of the stop itself.
    EXPECT_DOUBLE_EQ(lines[0][1].x, UiText::width("[J].", size) - UiText::width(".", size));
    // Strictly greater, because the bare width of "[J]" leaves out the gap before the next glyph.
    EXPECT_GT(lines[0][1].x, UiText::width("[J]", size));
    UiText::set_pixel_scale(0.0);
}

TEST_F(UiTest, AWrappingButtonGrowsDownNotAcross) {
    auto* b = root->make_child<Button>("aaaa bbbb cccc");
    Vec2 pad = b->get_stylebox("normal")->minimum_size();
    // Taken before wrapping is turned on, as the height to compare with.
    double one_line = b->minimum_size().y;
    // 14 characters at 6 units each, plus the stylebox padding.
    EXPECT_DOUBLE_EQ(b->minimum_size().x, 6 * 14 + pad.x);
    b->autowrap = true;
    b->custom_minimum_size.x = 6 * 9 + pad.x;  // room for "aaaa bbbb"
    EXPECT_DOUBLE_EQ(b->minimum_size().x, 6 * 9 + pad.x);
    // The third word moves to a second line, which adds one line height of 10 while the padding is
    // counted once.
    EXPECT_DOUBLE_EQ(b->minimum_size().y, one_line + 10);
}

TEST_F(UiTest, ShownTextsGoThroughTheTranslationUnlessTheyOptOut) {
    UiText::set_translator([](const std::string& s) { return s == "Sair" ? std::string("Quit game") : s; });
    auto* quit = root->make_child<Button>("Sair");
    auto* name = root->make_child<Label>("Sair");
    name->auto_translate = false;  // a hero may well be called that
    double pad = quit->get_stylebox("normal")->minimum_size().x;
    // Measured on the translated text: "Quit game" has 9 characters, "Sair" has 4.
    EXPECT_DOUBLE_EQ(quit->minimum_size().x, 6 * 9 + pad);
    EXPECT_EQ(name->lines(), (std::vector<std::string>{"Sair"}));
    UiText::set_translator(nullptr);
    // With the translator gone the same button measures as 4 characters again, so the translated
    // width must not be kept from earlier.
    EXPECT_DOUBLE_EQ(quit->minimum_size().x, 6 * 4 + pad);
}

TEST_F(UiTest, TabContainerShowsOnlyTheCurrentPage) {
    auto* tabs = root->make_child<TabContainer>();
    tabs->set_rect({0, 0, 200, 120});
    // The names given to the pages serve as their tab titles.
    auto* game = tabs->make_child<VBox>("Jogo");
    auto* sound = tabs->make_child<VBox>("Som");
    auto* volume = sound->make_child<Slider>();
    ui().layout();
    EXPECT_EQ(tabs->tab_bar()->tab_count(), 2);
    EXPECT_EQ(tabs->tab_bar()->tab_title(1), "Som");
    EXPECT_TRUE(game->visible);
    EXPECT_FALSE(sound->visible);
    // The search passes over controls on hidden pages, which keeps the focus from landing on
    // something that cannot be seen.
    EXPECT_EQ(UiManager::first_focusable(tabs), tabs->tab_bar()) << "the hidden page's slider is out of reach";
    tabs->tab_bar()->grab_focus();
    // The bar turns the press into a tab change, and the container then switches which page is
    // visible.
    press("ui_right");
    EXPECT_EQ(tabs->current_tab(), 1);
    EXPECT_TRUE(sound->visible);
    press("ui_down");
    // Down from the bar enters the page just shown; its slider was unreachable a moment ago.
    EXPECT_EQ(focus(), volume);
    // The page begins below the tab bar, so its content may not overlap the bar; the margin is for
    // rounding.
    EXPECT_GT(volume->global_rect().y, tabs->tab_bar()->global_rect().bottom() - 0.01);
}
