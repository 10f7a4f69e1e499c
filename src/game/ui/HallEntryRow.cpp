/*
 * Turns one saved hall entry into a fixed-size row: a still figure on the left and three lines of
 * text beside it. The static functions compose the lines from the entry's fields, with defaults
 * where numbers or the class are absent, and the constructor places everything by hand. The entry
 * is read only then, so later changes to it do not show.
 */
#include "game/ui/HallEntryRow.hpp"

#include "engine/gfx/Canvas.hpp"
#include "engine/io/JsonFields.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/Loc.hpp"
#include "game/ui/HeroPreview.hpp"
#include "game/ui/PixelSkin.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/Label.hpp"
#include "ui/kit/RichText.hpp"

namespace {
constexpr const char* NAME_COLOR = "#ffd966";
const Color WHO_COLOR{0.9, 0.87, 0.95, 1};
const Color REACH_COLOR{0.74, 0.7, 0.84, 1};
const Color END_COLOR{0.95, 0.62, 0.56, 1};
const Color ROW_EDGE{0.3, 0.22, 0.36, 1};
constexpr int WHO_SIZE = 9;
// The two lower lines are long (a whole weapon name): the small size keeps them on one line.
constexpr int DETAIL_SIZE = 6;
constexpr double PAD = 3;
// The left padding, the figure and a gap of 5; the text width is worked out from this, so a wider
// figure narrows the lines.
constexpr double TEXT_X = PAD + HallEntryRow::PREVIEW_W + 5;

// Leaves the position to the caller, which must give the label its rectangle.
Label* detail(Control* row, const std::string& text, Color color) {
    auto* l = row->make_child<Label>(text);
    l->auto_translate = false;  // filled in already, with a name and a weapon of the run
    l->add_font_size_override("font_size", DETAIL_SIZE);
    l->add_color_override("font_color", color);
    l->mouse_filter = MouseFilter::IGNORE;
    return l;
}
}  // namespace

// Resolves the id before checking it, and falls back to the knight when it is still unknown. The
// sprite and the class name both go through here, so they agree and HeroClasses::get receives a
// valid id.
std::string HallEntryRow::shown_class(const Json& entry) {
    std::string cls = HeroClasses::resolve(text_at(entry, "class", "knight"));
    return HeroClasses::valid(cls) ? cls : "knight";
}

std::string HallEntryRow::who_markup(const Json& entry) {
    const HeroClasses::Record& c = HeroClasses::get(shown_class(entry));
    // The name is the player's own text: never a tag, never translated.
    std::string name = std::string("[color=") + NAME_COLOR + "]" + RichText::escape(text_at(entry, "name")) + "[/color]";
    // The class name is escaped too, since the whole line is parsed as markup once it is filled
    // in.
    return Loc::fill(Loc::tr("%s - %s, Nv %d"), {name, RichText::escape(Loc::tr(c.name)), Loc::integer(int_at(entry, "level", 1))});
}

std::string HallEntryRow::reach_line(const Json& entry) {
    return Loc::fill(Loc::tr("Chegou à dungeon %d - %d monstros - %s"),
                     {Loc::integer(int_at(entry, "dungeon", 1)), Loc::integer(int_at(entry, "kills", 0)), Loc::item_name(text_at(entry, "weapon"))});
}

std::string HallEntryRow::end_line(const Json& entry) {
    return Loc::fill(Loc::tr("Morte: %s - %s"), {Loc::monster_name(text_at(entry, "cause")), text_at(entry, "date")});
}

HallEntryRow::HallEntryRow(const Json& entry, double width) : Control("hall_row") {
    custom_minimum_size = {width, HEIGHT};
    mouse_filter = MouseFilter::PASS;
    clip_contents = true;
    _preview = make_child<HeroPreview>(HeroClasses::get(shown_class(entry)).sprite, "figure");
    _preview->scale_px = 1.0;
    _preview->animated = false;
    // Lets the pointer through to the row, which is what takes the focus on hover.
    _preview->mouse_filter = MouseFilter::IGNORE;
    _preview->set_rect({PAD, (HEIGHT - PREVIEW_H) / 2, PREVIEW_W, PREVIEW_H});

    // What remains after the figure's side and the right padding. The lines take heights 5 to 17,
    // 22 to 30 and 32 to 40, so they do not overlap.
    double text_w = width - TEXT_X - PAD;
    _who = make_child<RichText>(who_markup(entry), "who");
    _who->autowrap = false;
    _who->add_font_size_override("font_size", WHO_SIZE);
    _who->add_color_override("default_color", WHO_COLOR);
    _who->set_rect({TEXT_X, 5, text_w, 12});
    _reach = detail(this, reach_line(entry), REACH_COLOR);
    _reach->set_rect({TEXT_X, 22, text_w, 8});
    _end = detail(this, end_line(entry), END_COLOR);
    _end->set_rect({TEXT_X, 32, text_w, 8});
}

// Rows take the focus only where a screen asks for it; the death screen leaves its row as a plain
// picture.
void HallEntryRow::set_focusable(bool on) {
    focus_mode = on ? FocusMode::ALL : FocusMode::NONE;
    if (on) UiKit::hover_focus(this);
}

void HallEntryRow::_draw_control(Canvas& canvas) {
    Vec2 sz = size();
    PixelSkin::draw_row_shade(canvas, {0, 0, sz.x, sz.y});
    canvas.draw_rect({0, 0, sz.x, sz.y}, ROW_EDGE, 1);
}

// Follows the same rectangle as the row's edge, so the focus colour covers that edge without
// changing the layout.
void HallEntryRow::_draw_over(Canvas& canvas) {
    if (has_focus()) canvas.draw_rect({0, 0, size().x, size().y}, UiKit::FOCUS_COLOR, 1);
}
