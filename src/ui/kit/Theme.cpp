/*
 * Keeps named looks in four maps under "type/name" keys and builds the fallback theme. The getters
 * return a neutral value for a missing entry (null, white or 0), so the has_ functions are what
 * tells a missing entry from a stored one. Boxes are held by shared pointer, and one box may serve
 * many entries.
 */
#include "ui/kit/Theme.hpp"

void Theme::set_stylebox(const std::string& type, const std::string& name, std::shared_ptr<StyleBox> box) {
    // Replaces an earlier entry of the same key. Only the pointer is stored, so a later change to
    // the box shows in each entry that shares it.
    _boxes[_key(type, name)] = std::move(box);
}

std::shared_ptr<StyleBox> Theme::stylebox(const std::string& type, const std::string& name) const {
    auto it = _boxes.find(_key(type, name));
    // Null when the entry is missing, so a caller must check before it uses the box.
    return it == _boxes.end() ? nullptr : it->second;
}

bool Theme::has_stylebox(const std::string& type, const std::string& name) const {
    return _boxes.count(_key(type, name)) > 0;
}

void Theme::set_color(const std::string& type, const std::string& name, Color c) { _colors[_key(type, name)] = c; }
bool Theme::has_color(const std::string& type, const std::string& name) const { return _colors.count(_key(type, name)) > 0; }
Color Theme::color(const std::string& type, const std::string& name) const {
    auto it = _colors.find(_key(type, name));
    // White may also be a stored colour; has_color tells the two apart.
    return it == _colors.end() ? Color::white() : it->second;
}

void Theme::set_constant(const std::string& type, const std::string& name, int v) { _constants[_key(type, name)] = v; }
bool Theme::has_constant(const std::string& type, const std::string& name) const {
    return _constants.count(_key(type, name)) > 0;
}
int Theme::constant(const std::string& type, const std::string& name) const {
    auto it = _constants.find(_key(type, name));
    return it == _constants.end() ? 0 : it->second;
}

void Theme::set_font_size(const std::string& type, const std::string& name, int v) { _font_sizes[_key(type, name)] = v; }
bool Theme::has_font_size(const std::string& type, const std::string& name) const {
    return _font_sizes.count(_key(type, name)) > 0;
}
int Theme::font_size(const std::string& type, const std::string& name) const {
    auto it = _font_sizes.find(_key(type, name));
    // default_font_size is not consulted here: 0 leaves that choice to the caller.
    return it == _font_sizes.end() ? 0 : it->second;
}

namespace {
// Makes the boxes first, then registers them under the names the controls ask for, such as
// "tab_selected" for TabBar. The names are plain strings, so a misspelt one raises no error: the
// lookup just finds nothing.
std::shared_ptr<Theme> build_fallback() {
    auto t = std::make_shared<Theme>();
    // No type gets a font size of its own below, so this is the one size the fallback offers.
    t->default_font_size = 8;
    Color text{0.92, 0.92, 0.92, 1};
    Color dim{0.55, 0.55, 0.58, 1};
    Color hi{1.0, 0.92, 0.6, 1};

    auto button = StyleBox::make_flat({0.22, 0.22, 0.26, 1});
    button->set_content_margins(4, 2, 4, 2);
    button->set_border_width_all(1);
    button->border_color = {0.08, 0.08, 0.1, 1};
    // Copied after the margins and border are set, so the states differ only in fill and a button
    // keeps its content in place when its state changes. Later edits to button would not reach the
    // copies.
    auto hover = button->copy();
    hover->bg_color = {0.3, 0.3, 0.36, 1};
    auto pressed = button->copy();
    pressed->bg_color = {0.14, 0.14, 0.17, 1};
    auto disabled = button->copy();
    disabled->bg_color = {0.18, 0.18, 0.2, 0.7};
    auto focus = StyleBox::make_flat(Color::transparent());
    // Only the frame is drawn, so the control under it stays visible. With the expansion of 1
    // below, a 40 x 12 control gets a 42 x 14 frame.
    focus->draw_center = false;
    focus->set_border_width_all(1);
    focus->border_color = {1, 0.82, 0.25, 1};
    focus->set_expand_all(1);
    auto panel = StyleBox::make_flat({0.1, 0.1, 0.12, 0.95});
    // Takes 12 units from the content in each direction, for Panel and for the pages of
    // TabContainer alike.
    panel->set_content_margin_all(6);
    auto well = StyleBox::make_flat({0.06, 0.06, 0.08, 1});
    well->set_border_width_all(1);
    well->border_color = {0.35, 0.35, 0.4, 1};
    well->set_content_margins(3, 2, 3, 2);
    auto fill = StyleBox::make_flat({0.75, 0.6, 0.3, 1});

    // The four types share the same box objects, so editing one of these boxes in place changes
    // them all. "hover_pressed" reuses the pressed box, so a button that is down keeps its fill
    // under the pointer.
    for (const char* type : {"Button", "ToggleButton", "CheckButton", "OptionButton"}) {
        t->set_stylebox(type, "normal", button);
        t->set_stylebox(type, "hover", hover);
        t->set_stylebox(type, "pressed", pressed);
        t->set_stylebox(type, "hover_pressed", pressed);
        t->set_stylebox(type, "disabled", disabled);
        t->set_color(type, "font_color", text);
        t->set_color(type, "font_hover_color", hi);
        t->set_color(type, "font_focus_color", hi);
        t->set_color(type, "font_pressed_color", text);
        t->set_color(type, "font_disabled_color", dim);
    }
    auto none = StyleBox::make_empty();
    // Must follow the loop, because these calls replace the boxes it stored for CheckButton; the
    // font colours from the loop stay. The frame moves to the small "box" entry instead.
    t->set_stylebox("CheckButton", "normal", none);
    t->set_stylebox("CheckButton", "hover", none);
    t->set_stylebox("CheckButton", "pressed", none);
    t->set_stylebox("CheckButton", "hover_pressed", none);
    t->set_stylebox("CheckButton", "disabled", none);
    t->set_stylebox("CheckButton", "box", well);
    t->set_color("CheckButton", "check_color", hi);
    t->set_constant("CheckButton", "box_size", 8);
    t->set_constant("CheckButton", "h_separation", 4);
    // A loop of its own, since the focus frame also goes to types that take none of the button
    // boxes.
    for (const char* type : {"Button", "ToggleButton", "CheckButton", "OptionButton", "TextField", "Slider", "TabBar",
                             "ScrollContainer"})
        t->set_stylebox(type, "focus", focus);

    t->set_stylebox("Panel", "panel", panel);
    t->set_color("Label", "font_color", text);
    t->set_color("Label", "font_outline_color", {0, 0, 0, 1});
    t->set_color("RichText", "default_color", text);

    t->set_stylebox("TextField", "normal", well);
    // Same box as "normal": a read-only field differs only in showing no caret.
    t->set_stylebox("TextField", "read_only", well);
    t->set_color("TextField", "font_color", text);
    t->set_color("TextField", "font_placeholder_color", dim);
    t->set_color("TextField", "caret_color", hi);

    t->set_stylebox("Slider", "slider", well);
    t->set_stylebox("Slider", "grabber_area", fill);
    t->set_color("Slider", "grabber_color", text);
    t->set_constant("Slider", "grabber_width", 4);
    t->set_constant("Slider", "track_height", 4);

    auto tab_sel = StyleBox::make_flat({0.28, 0.28, 0.33, 1});
    tab_sel->set_content_margins(6, 2, 6, 2);
    // All three tab boxes keep the same margins. TabBar measures a hovered tab with the unselected
    // box but draws it with the hovered one, so different margins would move the title or squeeze
    // its room.
    auto tab_un = tab_sel->copy();
    tab_un->bg_color = {0.15, 0.15, 0.18, 1};
    auto tab_hov = tab_sel->copy();
    tab_hov->bg_color = {0.22, 0.22, 0.26, 1};
    t->set_stylebox("TabBar", "tab_selected", tab_sel);
    t->set_stylebox("TabBar", "tab_unselected", tab_un);
    t->set_stylebox("TabBar", "tab_hovered", tab_hov);
    t->set_color("TabBar", "font_selected_color", hi);
    t->set_color("TabBar", "font_unselected_color", dim);
    t->set_color("TabBar", "font_hovered_color", text);
    t->set_stylebox("TabContainer", "panel", panel);

    auto track = StyleBox::make_flat({0.08, 0.08, 0.1, 0.8});
    auto grab = StyleBox::make_flat({0.45, 0.45, 0.5, 1});
    auto grab_hi = StyleBox::make_flat({0.65, 0.65, 0.7, 1});
    t->set_stylebox("ScrollContainer", "scroll", track);
    t->set_stylebox("ScrollContainer", "grabber", grab);
    t->set_stylebox("ScrollContainer", "grabber_highlight", grab_hi);
    // Dragging looks the same as hovering, as both names share one box.
    t->set_stylebox("ScrollContainer", "grabber_pressed", grab_hi);
    t->set_constant("ScrollContainer", "scrollbar_width", 4);

    for (const char* type : {"VBox", "HBox"}) t->set_constant(type, "separation", 4);
    t->set_constant("Grid", "h_separation", 4);
    t->set_constant("Grid", "v_separation", 4);
    return t;
}
}  // namespace

const std::shared_ptr<Theme>& Theme::fallback() {
    // Built on the first call and kept for the rest of the run. The Theme behind the pointer is
    // not const, so a change made through it reaches every control that falls back to it.
    static const std::shared_ptr<Theme> t = build_fallback();
    return t;
}
