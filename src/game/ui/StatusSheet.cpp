/*
 * Shows the hero as a doll panel with figure and equipment slots on the left, and stats, damage,
 * unlocks, talents and purse on the right. refresh() turns the game state into finished texts and
 * chips, which _draw_control() then lays out; name, level, experience, the life bar and gold are
 * read from the state while drawing. After a change refresh() has to run, or the texts fall behind
 * the bars. Measuring and drawing wrap chips by the same rule, so that rule has to be changed in
 * both places.
 */
#include "game/ui/StatusSheet.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Canvas.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/Item.hpp"
#include "game/data/Loc.hpp"
#include "game/data/Talents.hpp"
#include "game/services/GameState.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/ui/AttackCard.hpp"
#include "game/ui/HeroPreview.hpp"
#include "game/ui/SlotButton.hpp"
#include "ui/kit/UiText.hpp"

namespace {
constexpr double NAME_SIZE = 7;
constexpr double SMALL = 6;
// Distance from one row of cells to the next; the cell itself is drawn 2 lower than this, which
// leaves the gap.
constexpr double CELL_H = 19;
constexpr double CHIP_H = 9;
constexpr double CHIP_PAD = 3;
constexpr double ICON_W = 9;
const Color LINE{0.4, 0.32, 0.45, 0.55};
const Color BAR_BACK{0.03, 0.02, 0.05, 1};
const Color XP_FILL{0.45, 0.6, 1.0, 1};
const Color LIFE_FILL{0.85, 0.2, 0.25, 1};
const Color CHIP_BACK{0.13, 0.1, 0.16, 1};
const Color CHIP_LIT_BACK{0.24, 0.18, 0.07, 1};

// Where each doll slot sits, left-top, inside the doll panel.
Vec2 slot_place(const std::string& slot) {
    if (slot == "head") return {54, 20};
    if (slot == "weapon") return {7, 62};
    if (slot == "body") return {101, 62};
    if (slot == "feet") return {54, 112};
    // Every name not matched above ends up here, so a new slot without a line of its own would
    // cover this one.
    return {101, 112};  // potion
}

// Takes the top of the text and adds the baseline itself, so callers can place text like boxes.
// With RIGHT alignment x is the right edge.
void text_at(Canvas& canvas, double x, double top, const std::string& text, double size, Color c,
             TextAlign align = TextAlign::LEFT) {
    TextStyle st;
    st.size = size;
    st.color = c;
    st.align = align;
    canvas.draw_text({x, top + UiText::baseline(size)}, text, st);
}

// Covers 5 x 6 pixels; the body starts on the last row of the shackle and closes it.
void padlock(Canvas& canvas, double x, double y, Color c) {
    canvas.draw_rect({x + 1, y, 3, 3}, c, 1);
    canvas.fill_rect({x, y + 2, 5, 4}, c);
}

void check_mark(Canvas& canvas, double x, double y, Color c) {
    // One step down and three up, from (0, 3) over (1, 4) to (4, 1).
    canvas.fill_rect({x, y + 3, 1, 1}, c);
    canvas.fill_rect({x + 1, y + 4, 1, 1}, c);
    canvas.fill_rect({x + 2, y + 3, 1, 1}, c);
    canvas.fill_rect({x + 3, y + 2, 1, 1}, c);
    canvas.fill_rect({x + 4, y + 1, 1, 1}, c);
}

// The small drawn icon of each stat cell.
void stat_icon(Canvas& canvas, int which, double x, double y) {
    // The number is the position in _stats, so the cases must keep the order in which refresh()
    // fills it. Each icon stays within 7 x 7 pixels.
    switch (which) {
        case 0: {  // life: a heart
            Color c{0.92, 0.25, 0.3, 1};
            canvas.fill_rect({x + 1, y + 1, 2, 2}, c);
            canvas.fill_rect({x + 4, y + 1, 2, 2}, c);
            canvas.fill_rect({x, y + 2, 7, 2}, c);
            canvas.fill_rect({x + 1, y + 4, 5, 1}, c);
            canvas.fill_rect({x + 2, y + 5, 3, 1}, c);
            canvas.fill_rect({x + 3, y + 6, 1, 1}, c);
            break;
        }
        case 1: {  // attack: a blade with its guard
            Color blade{0.85, 0.87, 0.95, 1}, hilt{0.7, 0.5, 0.25, 1};
            // Climbs from (2, 4) to (6, 0); the hilt is drawn afterwards and covers the lowest
            // pixel.
            for (int i = 0; i < 5; ++i) canvas.fill_rect({x + 2 + i, y + 4 - i, 1, 1}, blade);
            canvas.fill_rect({x + 1, y + 4, 3, 1}, hilt);
            canvas.fill_rect({x + 2, y + 3, 1, 3}, hilt);
            canvas.fill_rect({x, y + 6, 1, 1}, hilt);
            canvas.fill_rect({x + 1, y + 5, 1, 1}, hilt);
            break;
        }
        case 2: {  // armour: a shield
            Color c{0.55, 0.62, 0.78, 1}, rim{0.85, 0.72, 0.4, 1};
            canvas.fill_rect({x, y, 7, 4}, rim);
            // Laid over the rim's block so that the rim shows only at the top and the sides; the
            // rows below narrow from 5 to 3 to 1.
            canvas.fill_rect({x + 1, y + 1, 5, 3}, c);
            canvas.fill_rect({x + 1, y + 4, 5, 1}, rim);
            canvas.fill_rect({x + 2, y + 5, 3, 1}, rim);
            canvas.fill_rect({x + 3, y + 6, 1, 1}, rim);
            break;
        }
        case 3: {  // stamina: a green drop
            Color c{0.45, 0.92, 0.4, 1};
            canvas.fill_rect({x + 3, y, 1, 2}, c);
            canvas.fill_rect({x + 2, y + 2, 3, 1}, c);
            canvas.fill_rect({x + 1, y + 3, 5, 3}, c);
            canvas.fill_rect({x + 2, y + 6, 3, 1}, c);
            break;
        }
        case 4: {  // agility: a double arrow forward
            Color c{0.55, 0.7, 1.0, 1};
            for (int k = 0; k < 2; ++k) {
                // The second arrow starts 3 to the right, just past the three columns of the
                // first.
                double ox = x + k * 3;
                canvas.fill_rect({ox, y + 1, 1, 1}, c);
                canvas.fill_rect({ox + 1, y + 2, 1, 1}, c);
                canvas.fill_rect({ox + 2, y + 3, 1, 1}, c);
                canvas.fill_rect({ox + 1, y + 4, 1, 1}, c);
                canvas.fill_rect({ox, y + 5, 1, 1}, c);
            }
            break;
        }
        default: {  // critical: a gold star burst
            Color c{1.0, 0.82, 0.34, 1};
            canvas.fill_rect({x + 3, y, 1, 7}, c);
            canvas.fill_rect({x, y + 3, 7, 1}, c);
            canvas.fill_rect({x + 1, y + 1, 1, 1}, c);
            canvas.fill_rect({x + 5, y + 1, 1, 1}, c);
            canvas.fill_rect({x + 1, y + 5, 1, 1}, c);
            canvas.fill_rect({x + 5, y + 5, 1, 1}, c);
            canvas.fill_rect({x + 2, y + 2, 3, 3}, c);
            break;
        }
    }
}
}  // namespace

StatusSheet::StatusSheet(const GameState& game, const MetaProgress* meta)
    : Control("status_sheet"), _game(game), _meta(meta) {
    mouse_filter = MouseFilter::PASS;
    size_flags_h = SizeFlags::EXPAND_FILL;
    _figure = make_child<HeroPreview>("knight", "doll_figure");
    _figure->scale_px = 2.0;
    _figure->show_frame = false;
    // The figure's area runs to x 104 and y 114 and so overlaps the body slot at x 101 and the
    // feet slot at y 112; it must not take the pointer from them.
    _figure->mouse_filter = MouseFilter::IGNORE;
    _figure->position = {24, 44};
    _figure->custom_minimum_size = {80, 70};
    for (const std::string& slot : Item::SLOTS) {
        auto* b = make_child<SlotButton>(SLOT_SIDE, "doll_" + slot);
        b->position = slot_place(slot);
        // The slot name is captured by copy, so the handler does not depend on the loop's
        // reference.
        b->pressed.connect(alive_token(), [this, slot, b]() { slot_pressed.emit(slot, b); });
        _slots[slot] = b;
    }
    // Comes last because it writes to the figure and to every slot button made above.
    refresh();
}

// Gives nullptr for a name that has no slot.
SlotButton* StatusSheet::slot_button(const std::string& slot) const {
    auto it = _slots.find(slot);
    return it == _slots.end() ? nullptr : it->second;
}

int StatusSheet::armor_cut(int armor) {
    double a = std::max(0, armor);
    // The share of damage taken away, in percent: no armour gives 0, armour equal to ARMOR_HALF
    // gives 50, three times that gives 75. Negative armour counts as none.
    return static_cast<int>(std::lround(100.0 - 100.0 * GameState::ARMOR_HALF / (GameState::ARMOR_HALF + a)));
}

void StatusSheet::refresh() {
    const GameState& g = _game;
    const std::string cls = HeroClasses::resolve(g.class_id);
    _figure->set_id = HeroClasses::get(cls).sprite;
    for (auto& [slot, b] : _slots) {
        auto it = g.equipment.find(slot);
        // A slot absent from the equipment is emptied, so an item taken off does not linger on the
        // doll.
        b->set_item(it == g.equipment.end() ? std::nullopt : it->second);
    }
    // The chance is a fraction: 0.125 becomes 12.5 and is shown as 13.
    const int crit = static_cast<int>(std::lround(g.crit_chance() * 100));
    // The order is fixed by the drawing: the position picks the icon, and the first cell also
    // carries the life bar.
    _stats = {{Loc::tr("Vida"), Loc::fill(Loc::tr("%d / %d"), {Loc::integer(g.hp), Loc::integer(g.max_hp())})},
              {Loc::tr("Ataque"), Loc::integer(g.attack())},
              {Loc::tr("Armadura"), Loc::fill(Loc::tr("%d  (-%d%%)"), {Loc::integer(g.armor()), Loc::integer(armor_cut(g.armor()))})},
              {Loc::tr("Fôlego"), Loc::integer(g.max_stamina())},
              {Loc::tr("Agilidade"), Loc::integer(g.agility())},
              {Loc::tr("Crítico"), Loc::fill(Loc::tr("%d%%"), {Loc::integer(crit)})}};

    const Item* w = g.weapon();
    int base = g.attack() + (w ? w->damage : 0);
    int dice = w ? w->dice : 0;
    // The dice add from 1 up to their value. With attack 5, weapon damage 3 and dice 4 the line
    // reads 9-12; without dice both ends are the same.
    _damage = Loc::fill(Loc::tr("Golpe leve: %d-%d de dano"), {Loc::integer(base + (dice > 0 ? 1 : 0)), Loc::integer(base + dice)});
    // Left empty without a weapon or an element, which tells the drawing to leave the chip out.
    _element.clear();
    if (w && !w->element.empty()) {
        std::string name = Loc::tr(Item::element_name(w->element));
        // Only the first letter goes up: the word's other letters stay as written.
        std::string head = name.substr(0, (static_cast<unsigned char>(name[0]) & 0x80) ? 2 : 1);
        // A first byte with its high bit set begins a longer UTF-8 letter; taking two bytes keeps
        // an accented letter such as Á whole.
        _element = AttackCard::upper(head) + name.substr(head.size());
        _element_color = Item::element_color(w->element);
    }

    // Chips and plain texts are rebuilt together, since refresh() may run many times and would
    // otherwise append to the old ones.
    _unlock_chips.clear();
    _unlocks.clear();
    const std::pair<const char*, int> features[] = {{"Elementos", HeroClasses::EFFECT_LEVEL},
                                                    {"Combo", HeroClasses::COMBO_LEVEL},
                                                    {"Especial", HeroClasses::SPECIAL_LEVEL}};
    for (const auto& [word, level] : features) {
        // A feature lights up on reaching its level exactly; until then the chip names the level
        // needed.
        bool lit = g.level() >= level;
        std::string text = lit ? Loc::tr(word) : Loc::fill(Loc::tr("%s (Nv %d)"), {Loc::tr(word), Loc::integer(level)});
        _unlock_chips.push_back({text, lit ? GOLD : GREY, lit});
        _unlocks.push_back(text);
    }
    _talent_chips.clear();
    _talents.clear();
    for (const Talents::Talent& t : Talents::DATA) {
        int rank = g.talent(t.id);
        if (rank <= 0) continue;
        std::string text = Loc::fill(Loc::tr("%s x%d"), {Loc::tr(t.name), Loc::integer(rank)});
        // The last value turns the mark off, so a talent chip has neither tick nor padlock and its
        // text starts 6 further left.
        _talent_chips.push_back({text, VALUE, true, false});
        _talents.push_back(text);
    }
    // Only the text list gets the placeholder. The chip list stays empty, and that is what
    // measuring and drawing test.
    if (_talents.empty()) _talents.push_back(Loc::tr("nenhum ainda (a cada 5 níveis)"));
    _footer = Loc::fill(Loc::tr("Dungeon %d   Monstros derrotados: %d"), {Loc::integer(g.dungeon), Loc::integer(g.kills)});
}

Vec2 StatusSheet::_content_minimum_size() const {
    // Before the first layout the size can be smaller than MIN_W, so the wrapping is then worked
    // out for the minimum width.
    double right_w = std::max(MIN_W, size().x) - DOLL_W - 8;
    // Adds up the right column from the top: three rows of cells, then the damage line, 3 * 19 + 4
    // + 11 = 72, before the chips and the footer.
    double y = 3 * CELL_H + 4 + 11;
    y += _chips_height(_unlock_chips, 0, right_w) + 3;
    double talents_x = UiText::width(Loc::tr("Talentos:"), SMALL) + 4;
    y += _talent_chips.empty() ? CHIP_H : _chips_height(_talent_chips, talents_x, right_w);
    y += 4 + 10;
    return {MIN_W, std::max(MIN_H, y)};
}

double StatusSheet::_chips_height(const std::vector<Chip>& chips, double x0, double width) const {
    double x = x0, rows = 1;
    for (const Chip& c : chips) {
        double w = UiText::width(c.text, SMALL) + 2 * CHIP_PAD + (c.mark ? 6 : 0);
        // A chip at the start of a row never wraps, so one wider than the column still gets
        // placed. Three chips of 40 in a width of 100 start at 0 and 43, and the third wraps, as
        // 86 + 40 is too much: two rows, 22 high.
        if (x > x0 && x + w > width) {
            x = x0;
            ++rows;
        }
        x += w + 3;
    }
    return rows * (CHIP_H + 2);
}

// x0 and width count from the left edge of the right column, which is added only when drawing.
// Returns the y below the last row, so the next block moves down with the wrapping.
double StatusSheet::_draw_chips(Canvas& canvas, const std::vector<Chip>& chips, double x0, double y, double width) const {
    double left = DOLL_W + 8;
    double x = x0;
    for (const Chip& c : chips) {
        double tw = UiText::width(c.text, SMALL);
        double w = tw + 2 * CHIP_PAD + (c.mark ? 6 : 0);
        if (x > x0 && x + w > width) {
            x = x0;
            y += CHIP_H + 2;
        }
        Rect2 r{left + x, y, w, CHIP_H};
        canvas.fill_rect(r, c.lit ? CHIP_LIT_BACK : CHIP_BACK);
        canvas.draw_rect(r, c.color.with_alpha(0.7), 1);
        // A marked chip shows a tick when lit and a padlock when not; both are 5 wide and fit the
        // 6 reserved before the text.
        if (c.mark && c.lit) check_mark(canvas, r.x + CHIP_PAD - 1, r.y + 1, c.color);
        else if (c.mark) padlock(canvas, r.x + CHIP_PAD - 1, r.y + 1, c.color);
        text_at(canvas, r.x + CHIP_PAD + (c.mark ? 6 : 0), r.y + 1, c.text, SMALL, c.color);
        x += w + 3;
    }
    return y + CHIP_H + 2;
}

void StatusSheet::_draw_control(Canvas& canvas) {
    const GameState& g = _game;
    const double W = size().x, H = size().y;
    // The doll panel.
    Rect2 doll{0, 0, DOLL_W, H};
    canvas.fill_rect(doll, PANEL);
    canvas.draw_rect(doll, EDGE, 1);
    // Keeps a long name or class out of the corner where the level badge sits.
    canvas.push_clip({2, 0, DOLL_W - 34, 22});
    text_at(canvas, 4, 3, g.hero_name, NAME_SIZE, VALUE);
    text_at(canvas, 4, 12, Loc::tr(HeroClasses::get(g.class_id).name), SMALL, LABEL);
    canvas.pop_clip();
    std::string lv = Loc::fill(Loc::tr("Nv %d"), {Loc::integer(g.level())});
    double bw = UiText::width(lv, SMALL) + 6;
    // The right edge stays 3 from the panel's edge, so a longer level text widens the badge to the
    // left.
    Rect2 badge{DOLL_W - bw - 3, 3, bw, 10};
    canvas.fill_rect(badge, CHIP_LIT_BACK);
    canvas.draw_rect(badge, GOLD, 1);
    text_at(canvas, badge.x + 3, badge.y + 2, lv, SMALL, GOLD);
    // Faint lines from the slots to the figure.
    Vec2 body_centre{DOLL_W / 2, 84};
    for (const char* slot : {"head", "weapon", "body", "feet"}) {
        Vec2 p = slot_place(slot) + Vec2{SLOT_SIDE / 2, SLOT_SIDE / 2};
        // Stops at 45% of the way out from the body: a slot centre 40 above it gets a line ending
        // 18 above it.
        Vec2 towards = body_centre + (p - body_centre) * 0.45;
        canvas.draw_line(p, towards, LINE, 1);
    }
    // Experience.
    int need = std::max(1, g.xp_to_next());
    text_at(canvas, 6, H - 17, Loc::fill(Loc::tr("XP %d / %d"), {Loc::integer(g.xp), Loc::integer(need)}), SMALL, LABEL);
    Rect2 bar{6, H - 8, DOLL_W - 12, 4};
    canvas.fill_rect(bar, BAR_BACK);
    // need is at least 1, so the division holds even when no further experience is asked for. With
    // 30 of 40 the bar is three quarters full, rounded down to a whole unit.
    canvas.fill_rect({bar.x, bar.y, std::floor(bar.w * std::clamp(static_cast<double>(g.xp) / need, 0.0, 1.0)), bar.h},
                     XP_FILL);

    // The stats, two columns of three.
    const double left = DOLL_W + 8;
    const double right_w = W - left - 2;
    // Two columns share the width less a gap of 4: 205 gives cells of 100.
    const double cell_w = std::floor((right_w - 4) / 2);
    for (size_t i = 0; i < _stats.size(); ++i) {
        // Both are whole-number steps: the fourth stat, index 3, lands in the second column of the
        // second row.
        double cx = left + (i % 2) * (cell_w + 4), cy = (i / 2) * CELL_H;
        Rect2 cell{cx, cy, cell_w, CELL_H - 2};
        canvas.fill_rect(cell, PANEL);
        canvas.draw_rect(cell, EDGE.with_alpha(0.6), 1);
        stat_icon(canvas, static_cast<int>(i), cx + 3, cy + 5);
        text_at(canvas, cx + 4 + ICON_W, cy + 1, _stats[i].label, SMALL, LABEL);
        text_at(canvas, cx + cell_w - 3, cy + 7, _stats[i].value, NAME_SIZE, VALUE, TextAlign::RIGHT);
        if (i == 0) {
            // Leaves 50 beside the icon for the value at the right, but keeps at least 10 in a
            // narrow cell.
            Rect2 life{cx + 4 + ICON_W, cy + CELL_H - 6, std::max(10.0, cell_w - ICON_W - 50), 2};
            canvas.fill_rect(life, BAR_BACK);
            double share = std::clamp(static_cast<double>(g.hp) / std::max(1, g.max_hp()), 0.0, 1.0);
            canvas.fill_rect({life.x, life.y, std::floor(life.w * share), life.h}, LIFE_FILL);
        }
    }
    double y = 3 * CELL_H + 2;
    text_at(canvas, left, y, _damage, NAME_SIZE, VALUE);
    if (!_element.empty()) {
        // Measured at the size the damage text is drawn with, so the chip follows its end.
        double x = left + UiText::width(_damage, NAME_SIZE) + 6;
        double w = UiText::width(_element, SMALL) + 6;
        Rect2 chip{x, y, w, CHIP_H};
        canvas.fill_rect(chip, CHIP_BACK);
        canvas.draw_rect(chip, _element_color, 1);
        text_at(canvas, x + 3, y + 1, _element, SMALL, _element_color);
    }
    y += 11;
    // Takes over the returned y, so the talents start below however many rows the unlocks needed.
    y = _draw_chips(canvas, _unlock_chips, 0, y, right_w) + 1;
    std::string talents_word = Loc::tr("Talentos:");
    text_at(canvas, left, y + 1, talents_word, SMALL, LABEL);
    double tx = UiText::width(talents_word, SMALL) + 4;
    // front() is valid here because refresh() puts the placeholder in when there are no talents.
    if (_talent_chips.empty()) text_at(canvas, left + tx, y + 1, _talents.front(), SMALL, GREY);
    else _draw_chips(canvas, _talent_chips, tx, y, right_w);

    // Footer: where the hero is and what it has.
    double fy = H - 9;
    // The footer hangs from the bottom edge, not from the blocks above.
    canvas.fill_rect({left, fy - 2, right_w, 1}, EDGE.with_alpha(0.6));
    text_at(canvas, left, fy, _footer, SMALL, LABEL);
    std::string gold = Loc::integer(g.gold);
    // Without a MetaProgress the purple count is shown as 0.
    std::string purple = Loc::integer(_meta ? _meta->purple : 0);
    double x = left + right_w;
    double gw = UiText::width(gold, SMALL);
    text_at(canvas, x, fy, gold, SMALL, GOLD, TextAlign::RIGHT);
    // The purse is laid out from right to left, each piece moving x by its width. A gold text 20
    // wide puts its coin's centre 24 from the right edge, and the purple number ends at 32.
    x -= gw + 6;
    canvas.fill_circle({x + 2, fy + 3}, 2, GOLD);
    x -= 6;
    double pw = UiText::width(purple, SMALL);
    text_at(canvas, x, fy, purple, SMALL, PURPLE, TextAlign::RIGHT);
    x -= pw + 6;
    canvas.fill_circle({x + 2, fy + 3}, 2, PURPLE);
}
