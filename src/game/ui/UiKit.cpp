/*
 * Supplies the look and the ready-made parts that the game's screens are put together from.
 * theme() builds one Theme on first use and hands the same one to every screen() until
 * reset_theme() drops it. Buttons made here wire themselves up: hovering takes the focus, gaining
 * focus or being pressed starts a short scale pop, and a press also plays a sound through the
 * replaceable sound_player(). Overlapping pops are kept apart by a counter for each control.
 * Factories returning a unique_ptr leave ownership with the caller, while screen() returns a plain
 * pointer into the owner's tree.
 */
#include "game/ui/UiKit.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/gfx/Image.hpp"
#include "engine/gfx/Textures.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/ui/PixelSkin.hpp"
#include "ui/kit/CenterContainer.hpp"
#include "ui/kit/ColorRect.hpp"
#include "ui/kit/Panel.hpp"
#include "ui/kit/UiManager.hpp"

namespace {
// The flat palette: dark violets with bronze edges and gold highlights.
const Color VIOLET_DEEP{0.07, 0.05, 0.1, 0.97};
const Color VIOLET{0.2, 0.14, 0.27, 1};
const Color VIOLET_LIGHT{0.29, 0.21, 0.38, 1};
const Color VIOLET_DARK{0.12, 0.08, 0.17, 1};
const Color VIOLET_EDGE{0.06, 0.04, 0.09, 1};
const Color BRONZE{0.66, 0.45, 0.22, 1};
const Color BRONZE_DARK{0.38, 0.25, 0.13, 1};
const Color TEXT{0.92, 0.89, 0.96, 1};
const Color TEXT_GOLD{1.0, 0.88, 0.55, 1};
const Color TEXT_GREY{0.5, 0.47, 0.55, 1};

// Top and bottom edges differ to fake depth: 1 over 2 looks raised, 2 over 1 looks pushed in. Both
// add up to 3, and the content margins are fixed, so switching between the states does not resize
// a button or move its text.
std::shared_ptr<StyleBox> bevel(Color bg, Color edge, int top, int bottom) {
    auto b = StyleBox::make_flat(bg);
    b->corner_radius = 2;
    b->border[StyleBox::LEFT] = 1;
    b->border[StyleBox::RIGHT] = 1;
    b->border[StyleBox::TOP] = top;
    b->border[StyleBox::BOTTOM] = bottom;
    b->border_color = edge;
    b->shadow_offset = {0, 1};
    b->shadow_color = {0, 0, 0, 0.55};
    b->set_content_margins(6, 3, 6, 3);
    return b;
}

// Number of the latest pop started on each control. The pointer serves purely as a key and is not
// followed from here.
std::map<const Control*, int>& pop_generations() {
    static std::map<const Control*, int> g;
    return g;
}

// Null until theme() is first called, and again after reset_theme().
std::shared_ptr<Theme> g_theme;
}  // namespace

// Returns a reference so that the game can assign its player. It starts out empty, and calling an
// empty std::function throws, so callers test it first.
std::function<void(const std::string&)>& UiKit::sound_player() {
    static std::function<void(const std::string&)> f;
    return f;
}

// Makes a new Theme on each call, but inside it several entries point to the same StyleBox.
// Changing one of those boxes in place changes every type that uses it; take a copy() first, as
// the slider track and the tabs do.
std::shared_ptr<Theme> UiKit::build_theme(bool with_skin) {
    auto t = std::make_shared<Theme>();
    t->default_font_size = DEFAULT_FONT_SIZE;

    auto normal = bevel(VIOLET, VIOLET_EDGE, 1, 2);
    auto hover = bevel(VIOLET_LIGHT, BRONZE, 1, 2);
    auto pressed = bevel(VIOLET_DARK, VIOLET_EDGE, 2, 1);
    auto disabled = bevel(VIOLET_DARK.with_alpha(0.6), VIOLET_EDGE.with_alpha(0.6), 1, 2);
    // A ring without a filled centre, pushed out by one unit, so it can lie over any of the other
    // states without covering them.
    auto focus = StyleBox::make_flat(Color::transparent());
    focus->draw_center = false;
    focus->set_border_width_all(1);
    focus->border_color = FOCUS_COLOR;
    focus->set_expand_all(1);
    for (const char* type : {"Button", "ToggleButton", "OptionButton", "CheckButton"}) {
        // A CheckButton shows its own small box beside the text, so its states get an empty
        // background with a slim margin. It still shares the focus ring and the font colours.
        bool check = std::string(type) == "CheckButton";
        auto none = StyleBox::make_empty();
        none->set_content_margins(2, 2, 2, 2);
        t->set_stylebox(type, "normal", check ? none : normal);
        t->set_stylebox(type, "hover", check ? none : hover);
        t->set_stylebox(type, "pressed", check ? none : pressed);
        t->set_stylebox(type, "hover_pressed", check ? none : pressed);
        t->set_stylebox(type, "disabled", check ? none : disabled);
        t->set_stylebox(type, "focus", focus);
        t->set_color(type, "font_color", TEXT);
        t->set_color(type, "font_hover_color", TEXT_GOLD);
        t->set_color(type, "font_focus_color", TEXT_GOLD);
        t->set_color(type, "font_pressed_color", TEXT);
        t->set_color(type, "font_disabled_color", TEXT_GREY);
    }
    // A toggle that is down is the chosen one: bronze-edged and gold-lettered.
    auto chosen = bevel(VIOLET_DARK, BRONZE, 2, 1);
    // Has to follow the loop above, which gives ToggleButton the ordinary pressed look and would
    // overwrite these.
    t->set_stylebox("ToggleButton", "pressed", chosen);
    t->set_stylebox("ToggleButton", "hover_pressed", chosen);
    t->set_color("ToggleButton", "font_pressed_color", TEXT_GOLD);
    auto well = StyleBox::make_flat({0.04, 0.03, 0.06, 1});
    well->set_border_width_all(1);
    well->border_color = BRONZE_DARK;
    well->corner_radius = 1;
    well->set_content_margins(4, 3, 4, 3);
    t->set_stylebox("CheckButton", "box", well);
    t->set_color("CheckButton", "check_color", TEXT_GOLD);
    t->set_constant("CheckButton", "box_size", 9);
    t->set_constant("CheckButton", "h_separation", 5);

    auto panel = StyleBox::make_flat(VIOLET_DEEP);
    panel->set_border_width_all(2);
    panel->border_color = BRONZE;
    panel->corner_radius = 3;
    panel->shadow_size = 4;
    panel->shadow_color = {0, 0, 0, 0.6};
    panel->set_content_margin_all(8);
    t->set_stylebox("Panel", "panel", panel);

    t->set_color("Label", "font_color", TEXT);
    t->set_color("Label", "font_outline_color", {0.03, 0.02, 0.05, 1});
    t->set_color("RichText", "default_color", TEXT);
    t->set_color("RichText", "font_outline_color", {0.03, 0.02, 0.05, 1});

    t->set_stylebox("TextField", "normal", well);
    t->set_stylebox("TextField", "read_only", well);
    t->set_stylebox("TextField", "focus", focus);
    t->set_color("TextField", "font_color", TEXT);
    t->set_color("TextField", "font_placeholder_color", TEXT_GREY);
    t->set_color("TextField", "caret_color", FOCUS_COLOR);

    // Copied because the next line changes the margins; without the copy, text fields and check
    // boxes would lose theirs.
    auto track = well->copy();
    track->set_content_margins(0, 2, 0, 2);
    auto fill = StyleBox::make_flat(BRONZE);
    t->set_stylebox("Slider", "slider", track);
    t->set_stylebox("Slider", "grabber_area", fill);
    t->set_stylebox("Slider", "focus", focus);
    t->set_color("Slider", "grabber_color", TEXT_GOLD);
    t->set_constant("Slider", "grabber_width", 4);
    t->set_constant("Slider", "track_height", 5);

    auto tab_sel = StyleBox::make_flat(VIOLET_LIGHT);
    tab_sel->border[StyleBox::TOP] = 2;
    tab_sel->border[StyleBox::LEFT] = 1;
    tab_sel->border[StyleBox::RIGHT] = 1;
    tab_sel->border_color = BRONZE;
    tab_sel->set_content_margins(7, 4, 7, 4);
    // Copied once the borders and margins are set, so the three tab states differ in colour alone
    // and a tab keeps its size when it is hovered or selected.
    auto tab_un = tab_sel->copy();
    tab_un->bg_color = VIOLET_DARK;
    tab_un->border_color = VIOLET_EDGE;
    auto tab_hov = tab_sel->copy();
    tab_hov->bg_color = VIOLET;
    tab_hov->border_color = BRONZE_DARK;
    t->set_stylebox("TabBar", "tab_selected", tab_sel);
    t->set_stylebox("TabBar", "tab_unselected", tab_un);
    t->set_stylebox("TabBar", "tab_hovered", tab_hov);
    t->set_stylebox("TabBar", "focus", focus);
    t->set_color("TabBar", "font_selected_color", TEXT_GOLD);
    t->set_color("TabBar", "font_unselected_color", TEXT_GREY);
    t->set_color("TabBar", "font_hovered_color", TEXT);
    auto thin = StyleBox::make_flat({0.09, 0.06, 0.13, 0.97});
    thin->set_border_width_all(1);
    thin->border_color = BRONZE_DARK;
    thin->set_content_margin_all(5);
    t->set_stylebox("TabContainer", "panel", thin);

    auto sc_track = StyleBox::make_flat({0.04, 0.03, 0.06, 0.9});
    sc_track->set_content_margins(2, 0, 2, 0);
    auto grab = StyleBox::make_flat(BRONZE_DARK);
    grab->corner_radius = 1;
    auto grab_hi = StyleBox::make_flat(BRONZE);
    grab_hi->corner_radius = 1;
    t->set_stylebox("ScrollContainer", "scroll", sc_track);
    t->set_stylebox("ScrollContainer", "grabber", grab);
    t->set_stylebox("ScrollContainer", "grabber_highlight", grab_hi);
    t->set_stylebox("ScrollContainer", "grabber_pressed", grab_hi);
    t->set_constant("ScrollContainer", "scrollbar_width", 5);

    t->set_constant("VBox", "separation", 4);
    t->set_constant("HBox", "separation", 4);
    t->set_constant("Grid", "h_separation", 4);
    t->set_constant("Grid", "v_separation", 4);

    // Runs last so that the skin is laid over a complete flat theme; passing false leaves the flat
    // look.
    if (with_skin) PixelSkin::apply(*t);
    return t;
}

// The result refers to the shared pointer itself, so after reset_theme() a kept reference reads
// null until the next call here. Copy the pointer to hold on to a theme.
const std::shared_ptr<Theme>& UiKit::theme() {
    if (!g_theme) g_theme = build_theme(true);
    return g_theme;
}

void UiKit::reset_theme() { g_theme.reset(); }

// Nests a centred panel over a full-size dim layer and returns the list inside it, ready for the
// caller's rows. The dim layer is added first so that it lies behind the panel. A minimum height
// of 0 lets the content decide how tall the panel gets.
VBox* UiKit::screen(Control* owner, double width) {
    owner->set_anchors_preset(AnchorPreset::FULL_RECT);
    owner->theme = theme();
    auto* dim = owner->make_child<ColorRect>(DIM_COLOR, "dim");
    dim->set_anchors_preset(AnchorPreset::FULL_RECT);
    auto* centre = owner->make_child<CenterContainer>("centre");
    centre->set_anchors_preset(AnchorPreset::FULL_RECT);
    centre->mouse_filter = MouseFilter::IGNORE;
    auto* panel = centre->make_child<Panel>("panel");
    panel->custom_minimum_size = {width, 0};
    return panel->make_child<VBox>("list");
}

std::unique_ptr<TextureRect> UiKit::backdrop() {
    // Kept in the run-long cache (looked up each time, so a cleared cache is simply refilled).
    const Texture* gradient = Textures::find("ui/backdrop_gradient");
    // The picture is computed on a cache miss and stored under the name looked up above; the two
    // names must match or it would be computed on every call.
    if (!gradient) {
        const int W = 128, H = 72;
        Image img(W, H);
        Color inner{0.16, 0.11, 0.2, 1}, outer{0.04, 0.03, 0.06, 1};
        // Distance from (0.5, 0.35) of the screen, reaching 1 at the farthest corner.
        double far = std::sqrt(0.5 * 0.5 + 0.65 * 0.65);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Adding 0.5 samples the middle of each pixel. Both offsets are shares of the
                // picture's own width and height, so the glow is an ellipse on the wide screen.
                double u = (x + 0.5) / W - 0.5, v = (y + 0.5) / H - 0.35;
                // The middle of the screen is 0.15 below the glow's centre and far is about 0.82,
                // giving d of about 0.18, still close to the inner colour. The min keeps rounding
                // from pushing d past 1.
                double d = std::min(1.0, std::sqrt(u * u + v * v) / far);
                img.set_pixel(x, y, inner.lerp(outer, d).to_rgba());
            }
        gradient = Textures::from_image("ui/backdrop_gradient", std::move(img));
    }
    auto r = std::make_unique<TextureRect>("backdrop");
    r->texture = gradient;
    // The small picture is stretched over the whole screen, so it is filtered to hide its pixels,
    // and its own size is kept out of the layout.
    r->smooth = true;
    r->ignore_texture_size = true;
    r->mouse_filter = MouseFilter::IGNORE;
    r->set_anchors_preset(AnchorPreset::FULL_RECT);
    return r;
}

std::unique_ptr<Label> UiKit::label(const std::string& text, int size, Color color) {
    auto l = std::make_unique<Label>(text);
    l->align = TextAlign::CENTER;
    l->add_font_size_override("font_size", size);
    l->add_color_override("font_color", color);
    // Titles get an outline, small text does not: size 13 has one, size 8 has none.
    if (size >= 12) l->add_constant_override("outline_size", 3);
    return l;
}

std::unique_ptr<Button> UiKit::button(const std::string& text) {
    auto b = std::make_unique<Button>(text);
    // Raises the height to the shared minimum but keeps a larger one that the button already has.
    b->custom_minimum_size.y = std::max(b->custom_minimum_size.y, BUTTON_MIN_HEIGHT);
    Button* raw = b.get();
    b->pressed.connect(raw->alive_token(), [raw]() {
        // Looked up at each press, so a player assigned after the button was made is still heard.
        if (sound_player()) sound_player()("ui");
        pop(raw, POP_PRESS);
    });
    hover_focus(raw);
    return b;
}

// Mouse and keyboard share one highlight, because hovering moves the real focus. A Button then
// pops through focus_entered whichever way the focus came; other controls take the focus without a
// pop.
void UiKit::hover_focus(Control* c) {
    c->mouse_entered.connect(c->alive_token(), [c]() {
        if (c->is_visible_in_tree() && c->can_take_full_focus()) c->grab_focus();
    });
    if (dynamic_cast<Button*>(c)) c->focus_entered.connect(c->alive_token(), [c]() { pop(c); });
}

// A positive from is used as it is. Otherwise the growth is 3 units of width, capped at 6 percent:
// a width of 96 starts at about 1.031, while 30 would give 1.1 and is held to 1.06. The width must
// be above zero, which pop() checks before calling.
double UiKit::pop_start(double width, double from) {
    if (from > 0) return from;
    return 1.0 + std::min(0.06, 3.0 / width);
}

// Sets the control to its starting scale at once and eases it back to 1. Controls that are null,
// outside the tree, hidden, without width or wholly off the screen are left alone.
void UiKit::pop(Control* c, double from) {
    if (!c || !c->tree() || !c->is_visible_in_tree()) return;
    Vec2 sz = c->size();
    if (sz.x <= 0) return;
    Vec2 view = UiManager::of(c->tree()).viewport_size;
    if (!c->global_rect().intersects({0, 0, view.x, view.y})) return;
    double start = pop_start(sz.x, from);
    // Taking a new number retires the tween already running. If focus starts pop 1 and a press
    // starts pop 2, the steps of pop 1 see the mismatch and stop writing the scale, so the two do
    // not fight.
    int gen = ++pop_generations()[c];
    // Scales about the middle; the size is read on each pop because layout may have changed it.
    c->pivot_offset = sz * 0.5;
    c->scale = {start, start};
    // The control can be freed before the tween ends, so the callback goes through this reference
    // and gives up when it yields null.
    NodeRef<Control> ref(c);
    TimerOptions opts;
    // Menus are used while the game is paused, so the pop must go on running then.
    opts.stops_with_pause = false;
    opts.real_time = true;
    c->tree()->create_tween(c, opts)->tween_value(start, 1.0, POP_TIME, Ease::QUAD_OUT, [ref, gen](double v) {
        Control* k = ref.get();
        // A newer pop on the same control owns the scale now.
        if (!k || pop_generations()[k] != gen) return;
        k->scale = {v, v};
    });
}

Control* UiKit::first_focusable(Node* root) { return UiManager::first_focusable(root); }

// Returns a separate box on each call, so a caller may alter its own without touching the theme or
// other users.
std::shared_ptr<StyleBox> UiKit::well_box(double margin) {
    auto b = StyleBox::make_flat({0.05, 0.035, 0.07, 0.95});
    b->set_border_width_all(1);
    b->border_color = {0.38, 0.25, 0.13, 1};
    b->corner_radius = 1;
    b->set_content_margin_all(margin);
    return b;
}
