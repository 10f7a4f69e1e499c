/*
 * Chooses between picture files and flat colours for the interface, piece by piece. One static
 * table ties each use to a picture and its margins; apply() walks it to put boxes into a theme,
 * while the drawing helpers look up their own rows each time they draw. Both paths ask active()
 * first and then tex(), which keep what they learn about the files in the globals below. A picture
 * added or removed later is therefore noticed only after refresh().
 */
#include "game/ui/PixelSkin.hpp"

#include <map>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Textures.hpp"
#include "ui/kit/Theme.hpp"

namespace {
bool g_enabled = true;
// Holds 0 for no and 1 for yes once active() has asked; set_enabled() and refresh() put it back to
// -1.
int g_active = -1;  // unknown
// Which pictures are there, asked once each: the drawn widgets ask every frame.
std::map<std::string, bool> g_present;

// Fallback colours of the drawing helpers. FLAT_BAR_FRAME also outlines the flat badge.
const Color FLAT_BAR_BACK{0.06, 0.04, 0.09, 0.9};
const Color FLAT_BAR_FRAME{0.02, 0.01, 0.03, 1};
const Color FLAT_WELL{0.05, 0.035, 0.08, 0.95};
const Color FLAT_WELL_EDGE{0.3, 0.22, 0.36, 1};
const Color FLAT_ROW{0.12, 0.08, 0.16, 0.55};
const Color FLAT_BADGE{0.62, 0.43, 0.22, 1};

// Carries draw_center over from the table row, since box() takes only the picture and the margins.
std::shared_ptr<StyleBox> patch_box(const PixelSkin::Patch& p) {
    auto b = PixelSkin::box(p.picture, p.texture_margin, p.content_margin);
    b->draw_center = p.draw_center;
    return b;
}

// The pointer stays valid because the table is static and const. An unknown use gives nullptr,
// which the drawing helpers treat like a missing picture.
const PixelSkin::Patch* find_patch(const char* use) {
    for (const auto& p : PixelSkin::patches())
        if (std::string(p.use) == use) return &p;
    return nullptr;
}
}  // namespace

const std::vector<PixelSkin::Patch>& PixelSkin::patches() {
    // The pressed button rows have content margins of 4 above and 3 below instead of 3 and 4: the
    // label drops by one, while the sum of 7, and with it the button's height, stays the same.
    static const std::vector<Patch> table = {
        {"Panel/panel", "panel", {6, 6, 6, 6}, {8, 8, 8, 8}, true},
        {"Button/normal", "button_normal", {4, 3, 4, 5}, {6, 3, 6, 4}, true},
        {"Button/hover", "button_hover", {4, 3, 4, 5}, {6, 3, 6, 4}, true},
        {"Button/disabled", "button_disabled", {4, 3, 4, 5}, {6, 3, 6, 4}, true},
        {"Button/pressed", "button_pressed", {4, 3, 4, 5}, {6, 4, 6, 3}, true},
        {"Button/hover_pressed", "button_pressed", {4, 3, 4, 5}, {6, 4, 6, 3}, true},
        {"Button/focus", "focus", {1, 1, 1, 1}, {0, 0, 0, 0}, false},
        {"TabBar/tab_selected", "tab_selected", {3, 3, 3, 1}, {7, 4, 7, 4}, true},
        {"TabBar/tab_unselected", "tab_unselected", {3, 3, 3, 1}, {7, 4, 7, 4}, true},
        {"TabBar/tab_hovered", "tab_hovered", {3, 3, 3, 1}, {7, 4, 7, 4}, true},
        {"TabContainer/panel", "panel_thin", {2, 2, 2, 2}, {5, 5, 5, 5}, true},
        {"ScrollContainer/scroll", "scroll_track", {2, 2, 2, 2}, {2, 0, 2, 0}, true},
        {"ScrollContainer/grabber", "scroll_grab", {2, 2, 2, 2}, {0, 0, 0, 0}, true},
        {"ScrollContainer/grabber_highlight", "scroll_grab_hi", {2, 2, 2, 2}, {0, 0, 0, 0}, true},
        {"ScrollContainer/grabber_pressed", "scroll_grab_hi", {2, 2, 2, 2}, {0, 0, 0, 0}, true},
        {"TextField/normal", "well", {2, 2, 2, 2}, {4, 4, 4, 4}, true},
        {"TextField/read_only", "well", {2, 2, 2, 2}, {4, 4, 4, 4}, true},
        {"Slider/slider", "well", {2, 2, 2, 2}, {0, 2, 0, 2}, true},
        {"Slider/grabber_area", "slider_fill", {2, 2, 2, 2}, {0, 0, 0, 0}, true},
        // The drawn widgets' pieces (not theme boxes).
        {"Draw/bar_frame", "bar_frame", {1, 1, 1, 1}, {0, 0, 0, 0}, true},
        {"Draw/well", "well", {2, 2, 2, 2}, {0, 0, 0, 0}, true},
        {"Draw/row_shade", "row_shade", {2, 2, 2, 2}, {0, 0, 0, 0}, false},
    };
    return table;
}

// These are stretched whole over their rectangle, so they need no margins and have no row in
// patches().
const std::vector<std::string>& PixelSkin::plain_pictures() {
    static const std::vector<std::string> names = {"bar_back", "bar_shade", "badge"};
    return names;
}

std::vector<std::string> PixelSkin::picture_names() {
    std::vector<std::string> out;
    // Several uses share a picture ("well" stands in four rows), so a name is added only at its
    // first appearance and the table's order is kept.
    auto add = [&](const std::string& n) {
        for (const auto& o : out)
            if (o == n) return;
        out.push_back(n);
    };
    for (const auto& p : patches()) add(p.picture);
    for (const auto& n : plain_pictures()) add(n);
    return out;
}

// Only the answer of active() is dropped here; what tex() knows about single pictures stays.
void PixelSkin::set_enabled(bool on) {
    g_enabled = on;
    g_active = -1;
}
bool PixelSkin::enabled() { return g_enabled; }
// Both caches go together, because active() and tex() each keep their own answer about "panel" and
// could otherwise disagree.
void PixelSkin::refresh() {
    g_active = -1;
    g_present.clear();
}

bool PixelSkin::active() {
    // Tested before the cache, so a disabled skin asks for no file and g_active can stay unknown.
    if (!g_enabled) return false;
    if (g_active < 0) g_active = Textures::exists(path("panel")) ? 1 : 0;
    return g_active == 1;
}

// The map keeps only whether the file exists, a missing one included; the texture itself is
// fetched from Textures on each call.
const Texture* PixelSkin::tex(const std::string& name) {
    auto it = g_present.find(name);
    if (it == g_present.end()) it = g_present.emplace(name, Textures::exists(path(name))).first;
    return it->second ? Textures::get(path(name)) : nullptr;
}

// Does not check that the picture exists: apply() and the drawing helpers ask tex() before they
// build a box.
std::shared_ptr<StyleBox> PixelSkin::box(const std::string& name, const int tm[4], const double cm[4]) {
    auto b = StyleBox::make_nine_patch(path(name), tm[0], tm[1], tm[2], tm[3]);
    b->set_content_margins(cm[0], cm[1], cm[2], cm[3]);
    return b;
}

void PixelSkin::apply(Theme& theme) {
    if (!active()) return;
    for (const auto& p : patches()) {
        std::string use = p.use;
        // "Button/hover" splits into the type "Button" and the box name "hover".
        size_t slash = use.find('/');
        std::string type = use.substr(0, slash), name = use.substr(slash + 1);
        if (type == "Draw" || !tex(p.picture)) continue;
        auto b = patch_box(p);
        // Done before the box is handed out, so the other control types that receive it below get
        // the expansion too.
        if (name == "focus") b->set_expand_all(1);
        theme.set_stylebox(type, name, b);
        // The same pictures dress the other button kinds and the focus frames of every control.
        if (type == "Button") {
            // OptionButton takes all six button boxes, ToggleButton only normal, hover, disabled
            // and focus.
            for (const char* t : {"ToggleButton", "OptionButton"}) {
                // A chosen toggle keeps its bronze edge: the pressed picture alone reads as "held".
                bool keep = std::string(t) == "ToggleButton" && (name == "pressed" || name == "hover_pressed");
                if (!keep) theme.set_stylebox(t, name, b);
            }
            if (name == "focus")
                for (const char* t : {"CheckButton", "TextField", "Slider", "TabBar"}) theme.set_stylebox(t, name, b);
        }
    }
}

void PixelSkin::draw_bar_back(Canvas& canvas, Rect2 r) {
    // r is the inside of the bar and the frame lies one unit around it: a bar of 50 x 6 gets a
    // frame of 52 x 8.
    Rect2 outer{r.x - 1, r.y - 1, r.w + 2, r.h + 2};
    const Patch* frame = find_patch("Draw/bar_frame");
    const Texture* back = active() ? tex("bar_back") : nullptr;
    // Frame and back are used only as a pair; if either picture is missing, both are drawn flat.
    if (active() && frame && tex(frame->picture) && back) {
        patch_box(*frame)->draw(canvas, outer);
        canvas.draw_texture_rect(back, {0, 0, static_cast<double>(back->width()), static_cast<double>(back->height())}, r);
        return;
    }
    // The frame is filled whole and must come first, as the back then covers all but its outer
    // edge.
    canvas.fill_rect(outer, FLAT_BAR_FRAME);
    canvas.fill_rect(r, FLAT_BAR_BACK);
}

void PixelSkin::draw_bar_shade(Canvas& canvas, Rect2 r) {
    // A bar filled by less than one unit gets no shade.
    if (r.w < 1) return;
    const Texture* t = active() ? tex("bar_shade") : nullptr;
    if (t) {
        canvas.draw_texture_rect(t, {0, 0, static_cast<double>(t->width()), static_cast<double>(t->height())}, r);
        return;
    }
    // Flat: a lighter top row and a darker bottom row.
    canvas.fill_rect({r.x, r.y, r.w, 1}, {1, 1, 1, 0.25});
    // At height 3 the middle row stays unshaded; a lower bar gets the light row alone, so the two
    // never meet.
    if (r.h >= 3) canvas.fill_rect({r.x, r.bottom() - 1, r.w, 1}, {0, 0, 0, 0.25});
}

void PixelSkin::draw_well(Canvas& canvas, Rect2 r) {
    const Patch* p = find_patch("Draw/well");
    // The row and its picture must both be found, otherwise the flat well and its edge are drawn.
    if (active() && p && tex(p->picture)) {
        patch_box(*p)->draw(canvas, r);
        return;
    }
    canvas.fill_rect(r, FLAT_WELL);
    canvas.draw_rect(r, FLAT_WELL_EDGE, 1);
}

void PixelSkin::draw_row_shade(Canvas& canvas, Rect2 r) {
    const Patch* p = find_patch("Draw/row_shade");
    if (active() && p && tex(p->picture)) {
        patch_box(*p)->draw(canvas, r);
        return;
    }
    canvas.fill_rect(r, FLAT_ROW);
}

void PixelSkin::draw_badge(Canvas& canvas, Rect2 r) {
    // Grows the badge by one unit on each side, in both styles, so r of 8 x 8 covers 10 x 10.
    Rect2 big{r.x - 1, r.y - 1, r.w + 2, r.h + 2};
    const Texture* t = active() ? tex("badge") : nullptr;
    if (t) {
        canvas.draw_texture_rect(t, {0, 0, static_cast<double>(t->width()), static_cast<double>(t->height())}, big);
        return;
    }
    canvas.fill_rect(big, FLAT_BADGE);
    canvas.draw_rect(big, FLAT_BAR_FRAME, 1);
}
