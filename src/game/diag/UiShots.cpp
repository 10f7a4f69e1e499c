// Screenshot scenes of the menu kit: a panel holding every widget kind, flat and skinned, with
// each focusable kind in turn holding the focus; the screen wipe part way for each shape; and
// the video-tape overlay over a busy picture.
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/core/Log.hpp"
#include "engine/gfx/Canvas.hpp"
#include "game/ui/PixelSkin.hpp"
#include "game/ui/ScreenTransition.hpp"
#include "game/ui/UiKit.hpp"
#include "game/ui/VhsOverlay.hpp"
#include "ui/kit/ButtonGroup.hpp"
#include "ui/kit/CheckButton.hpp"
#include "ui/kit/ColorRect.hpp"
#include "ui/kit/Grid.hpp"
#include "ui/kit/HBox.hpp"
#include "ui/kit/OptionButton.hpp"
#include "ui/kit/Panel.hpp"
#include "ui/kit/RichText.hpp"
#include "ui/kit/ScrollContainer.hpp"
#include "ui/kit/Slider.hpp"
#include "ui/kit/TabBar.hpp"
#include "ui/kit/TextField.hpp"
#include "ui/kit/TextureRect.hpp"
#include "ui/kit/ToggleButton.hpp"
#include "ui/kit/UiManager.hpp"

namespace {
// Leaves only the view in the tree, so each scene starts from an empty screen.
void clear_tree(App& app) {
    // The view is put in place before the sweep, which passes over it by type and queues the
    // root's other children.
    WorldView::install(app);
    Node* root = app.tree().root();
    // Children are queued for deletion rather than removed here, because the loop is still walking
    // the root's own list.
    for (auto& child : root->children())
        if (!dynamic_cast<WorldView*>(child.get())) child->queue_free();
    // Carries out the queued deletions now, so that the next panel does not share the tree with
    // the old one.
    app.tree().flush_deferred();
    // The focus may still point at a control of the scene just cleared, so it is dropped before a
    // new panel is built.
    UiManager::of(&app.tree()).set_focus(nullptr);
}

// Draws the skin's drawn widgets (bars, wells, row shades, badges) as the HUD and rows will.
class SkinSwatch : public Control {
public:
    // The minimum size holds everything drawn below: the row shade ends at 44 + 50 = 94 across and
    // the wells end at 20 + 18 = 38 down.
    explicit SkinSwatch(bool skin) : Control("swatch"), _skin(skin) { custom_minimum_size = {96, 40}; }

protected:
    void _draw_control(Canvas& c) override {
        // The skin switch is shared by everything that draws with PixelSkin, so its value is kept
        // here and put back at the end; otherwise this swatch would change how later widgets look.
        bool was = PixelSkin::enabled();
        PixelSkin::set_enabled(_skin);
        // Each bar is drawn in three layers, and the order matters: the back, then the coloured
        // fill, then the shade over the fill alone. Here 42 of 60 pixels are filled, a bar at 70%.
        PixelSkin::draw_bar_back(c, {2, 3, 60, 5});
        c.fill_rect({2, 3, 42, 5}, {0.78, 0.16, 0.2, 1});
        PixelSkin::draw_bar_shade(c, {2, 3, 42, 5});
        PixelSkin::draw_bar_back(c, {2, 12, 60, 4});
        c.fill_rect({2, 12, 25, 4}, {0.25, 0.7, 0.35, 1});
        PixelSkin::draw_bar_shade(c, {2, 12, 25, 4});
        PixelSkin::draw_badge(c, {70, 2, 12, 12});
        TextStyle st;
        st.size = 7;
        st.align = TextAlign::CENTER;
        // The text box is as wide as the badge and starts at the same x of 70, so centring the
        // text centres it on the badge.
        st.width = 12;
        st.color = {1, 0.95, 0.8, 1};
        c.draw_text({70, 11}, "7", st);
        PixelSkin::draw_well(c, {2, 20, 18, 18});
        PixelSkin::draw_well(c, {22, 20, 18, 18});
        PixelSkin::draw_row_shade(c, {44, 22, 50, 14});
        PixelSkin::set_enabled(was);
    }

private:
    bool _skin;
};

// What a scene needs after the panel is built. The pointers are borrowed: the tree owns the
// controls, and the next clear_tree() ends their life.
struct KitPanel {
    Control* screen = nullptr;
    // The name becomes the end of the screenshot's name, and the order here is the order in which
    // the shots are taken.
    std::vector<std::pair<std::string, Control*>> focusables;
};

// Clears the tree, builds the panel in two columns and notes one control of each focusable kind.
// It returns with a button hovered and nothing focused.
KitPanel build_kit_panel(App& app, bool skin) {
    clear_tree(app);
    KitPanel out;
    Node* root = app.tree().root();
    auto* screen = root->make_child<Control>("ui_shot");
    screen->canvas_layer = 10;
    screen->set_anchors_preset(AnchorPreset::FULL_RECT);
    screen->add_child(UiKit::backdrop());
    auto* frame = screen->make_child<Control>("frame");
    frame->set_anchors_preset(AnchorPreset::FULL_RECT);
    VBox* list = UiKit::screen(frame, 440);
    frame->theme = UiKit::build_theme(skin);
    out.screen = screen;

    list->add_child(UiKit::label(skin ? "Kit com pele" : "Kit liso", 12, {1, 0.85, 0.4}));
    auto* cols = list->make_child<HBox>();
    auto* left = cols->make_child<VBox>();
    left->size_flags_h = SizeFlags::EXPAND_FILL;
    auto* right = cols->make_child<VBox>();
    right->size_flags_h = SizeFlags::EXPAND_FILL;

    auto* row = left->make_child<HBox>();
    Button* play = row->add_child(UiKit::button("Jogar"));
    play->size_flags_h = SizeFlags::EXPAND_FILL;
    // This button stays out of the focus list; it is kept because the pointer is put over it at
    // the end.
    Button* hover = row->add_child(UiKit::button("Opções"));
    hover->size_flags_h = SizeFlags::EXPAND_FILL;
    Button* off = row->add_child(UiKit::button("Sair"));
    off->set_disabled(true);
    out.focusables.push_back({"button", play});

    // The three toggles share one group, and the first is pressed once all of them have joined it.
    auto group = std::make_shared<ButtonGroup>();
    auto* classes = left->make_child<HBox>();
    ToggleButton* first_class = nullptr;
    for (const char* name : {"Cavaleiro", "Mago", "Templário"}) {
        auto* t = classes->make_child<ToggleButton>(name);
        t->custom_minimum_size.y = UiKit::BUTTON_MIN_HEIGHT;
        t->set_button_group(group);
        UiKit::hover_focus(t);
        if (!first_class) first_class = t;
    }
    first_class->set_pressed(true);
    out.focusables.push_back({"toggle", first_class});

    auto* checks = left->make_child<HBox>();
    // One box is ticked and the other is not, so both states are in the same picture.
    auto* vhs = checks->make_child<CheckButton>("Efeito VHS");
    vhs->set_pressed(true);
    checks->make_child<CheckButton>("Tremor");
    out.focusables.push_back({"check", vhs});

    // The first field stays empty to show its placeholder, while the second holds accented text
    // and is the one that gets the focus.
    auto* field = left->make_child<TextField>("name");
    field->placeholder = "Nome do herói";
    field->max_length = 16;
    auto* field2 = left->make_child<TextField>("name2");
    field2->set_text("Conceição");
    out.focusables.push_back({"text_field", field2});

    auto* vol = left->make_child<HBox>();
    vol->add_child(UiKit::label("Volume", 9));
    auto* slider = vol->make_child<Slider>();
    slider->size_flags_h = SizeFlags::EXPAND_FILL;
    // The step is set before the value, and 65 is a multiple of 5, so the value fits the step.
    slider->step = 5;
    slider->set_value_no_signal(65);
    out.focusables.push_back({"slider", slider});

    auto* lang = left->make_child<OptionButton>();
    for (const char* s : {"Português", "English", "Español"}) lang->add_item(s);
    out.focusables.push_back({"option", lang});

    auto* tabs = right->make_child<TabBar>();
    for (const char* s : {"Jogo", "Som", "Controles"}) tabs->add_tab(s);
    out.focusables.push_back({"tab_bar", tabs});

    auto* rich = right->make_child<RichText>(
        "Espada longa: [color=#ff9a40]+12 ataque[/color], [color=#7fd0ff]gelo[/color] e [u]raro[/u].");
    rich->custom_minimum_size = {150, 0};

    auto* scroll = right->make_child<ScrollContainer>();
    scroll->custom_minimum_size = {0, 52};
    auto* items = scroll->make_child<VBox>();
    // The first of the six rows stands for them all in the focus list.
    Button* row0 = nullptr;
    for (int i = 0; i < 6; ++i) {
        Button* b = items->add_child(UiKit::button(strformat("Item %d", i + 1)));
        if (!row0) row0 = b;
    }
    out.focusables.push_back({"scroll_row", row0});

    auto* grid = right->make_child<Grid>(3);
    for (int i = 0; i < 3; ++i) {
        auto* p = grid->make_child<Panel>();
        p->custom_minimum_size = {30, 16};
        p->add_child(UiKit::label(strformat("%d", i + 1), 8));
    }
    // The swatch gets the same flag as the theme, so its bars and wells match the widgets around
    // it.
    right->add_child(std::make_unique<SkinSwatch>(skin));
    auto* pic = right->make_child<TextureRect>();
    pic->texture_path = PixelSkin::path("badge");
    pic->stretch = TextureRect::KEEP_CENTERED;

    UiManager& ui = UiManager::of(&app.tree());
    // The layout has to run before the pointer is placed, because the button's centre is read from
    // its laid-out rectangle.
    ui.layout();
    UiInput in;
    in.has_pointer = true;
    in.pointer = hover->global_rect().center();
    ui.feed(in);  // hovers "Opções" (which takes the focus, as the pointer gives it)
    // Hovering has just given the button the focus, so it is taken away again and the scene can
    // choose where it goes.
    ui.set_focus(nullptr);
    return out;
}

// Moves the focus through one panel and saves a shot at each stop, eight in all, with names such
// as "ui_kit_skin_focus_slider".
void kit_scene(App& app, bool skin) {
    KitPanel k = build_kit_panel(app, skin);
    UiManager& ui = UiManager::of(&app.tree());
    std::string base = skin ? "ui_kit_skin" : "ui_kit_flat";
    for (auto& f : k.focusables) {
        ui.set_focus(f.second);
        ui.layout();
        Diagnostics::run_frames(app, 12);  // let the focus pop settle
        Diagnostics::save_shot(app, base + "_focus_" + f.first);
    }
    // The scene ends with no focus, so what is drawn after it shows the panel at rest.
    ui.set_focus(nullptr);
    ui.layout();
}

// Lays a wipe over the skinned panel and holds it at a fixed factor, so the shot shows it part
// way.
void wipe_scene(App& app, ScreenTransition::Shape shape, double cover) {
    KitPanel k = build_kit_panel(app, true);
    auto* wipe = app.tree().root()->make_child<ScreenTransition>(true);
    wipe->set_shape(shape);
    wipe->set_factor(cover);
    (void)k;
}
}  // namespace

SHOT_SCENE("ui_kit_flat") { kit_scene(app, false); }
SHOT_SCENE("ui_kit_skin") { kit_scene(app, true); }

// The nine wipe scenes are three shapes at three factors; the digits in a name are the factor
// times 100, so 075 is 0.75.
SHOT_SCENE("ui_wipe_circle_075") { wipe_scene(app, ScreenTransition::CIRCLE, 0.75); }
SHOT_SCENE("ui_wipe_circle_050") { wipe_scene(app, ScreenTransition::CIRCLE, 0.5); }
SHOT_SCENE("ui_wipe_circle_025") { wipe_scene(app, ScreenTransition::CIRCLE, 0.25); }
SHOT_SCENE("ui_wipe_diagonal_075") { wipe_scene(app, ScreenTransition::DIAGONAL, 0.75); }
SHOT_SCENE("ui_wipe_diagonal_050") { wipe_scene(app, ScreenTransition::DIAGONAL, 0.5); }
SHOT_SCENE("ui_wipe_diagonal_025") { wipe_scene(app, ScreenTransition::DIAGONAL, 0.25); }
SHOT_SCENE("ui_wipe_down_075") { wipe_scene(app, ScreenTransition::DOWN, 0.75); }
SHOT_SCENE("ui_wipe_down_050") { wipe_scene(app, ScreenTransition::DOWN, 0.5); }
SHOT_SCENE("ui_wipe_down_025") { wipe_scene(app, ScreenTransition::DOWN, 0.25); }

SHOT_SCENE("ui_vhs") {
    // The returned struct can be dropped, because the tree owns the controls and keeps them alive.
    build_kit_panel(app, true);
    auto* vhs = app.tree().root()->make_child<VhsOverlay>(true, true);
    vhs->force_visible(true);  // the screenshot mode hides it; this shot is made to look at it
}
