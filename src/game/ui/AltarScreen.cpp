/*
 * Shows the upgrades that essence can buy, with a row of text, level pips and a buy button for
 * each, above a list of the permanent achievements. ready builds the controls with empty texts and
 * files them in maps by upgrade id; _refresh then fills them from MetaProgress. A purchase goes
 * through buy, which changes MetaProgress first, refreshes all rows and moves the focus if its
 * button went dead. ready must run before buy or _refresh, since both use the controls it creates.
 */
#include "game/ui/AltarScreen.hpp"

#include <algorithm>

#include "game/data/Loc.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/ui/LevelPips.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/HBox.hpp"
#include "ui/kit/ScrollContainer.hpp"
#include "ui/kit/UiManager.hpp"
#include "ui/kit/UiText.hpp"
#include "ui/kit/VBox.hpp"

namespace {
const Color GOLD{1.0, 0.85, 0.4, 1.0};
const Color ESSENCE_BLUE{0.62, 0.84, 1.0, 1};
const Color ROW_TEXT{0.92, 0.89, 0.96, 1};
const Color REACHED_GREEN{0.55, 0.92, 0.55, 1};
const Color NOT_YET_GREY{0.55, 0.52, 0.6, 1};
constexpr int ROW_GAP = 2;

}  // namespace

AltarScreen::AltarScreen(MetaProgress& meta) : Screen("altar"), _meta(meta) {}

// The total after the slash is the number of entries in costs, one for each level that can be
// bought. The id must be a key of ALTAR.
std::string AltarScreen::row_text(const MetaProgress& meta, const std::string& id) {
    const MetaProgress::AltarUpgrade& a = MetaProgress::ALTAR.at(id);
    return Loc::fill(Loc::tr("%s - %s  (%d/%d)"), {Loc::tr(a.name), Loc::tr(a.desc), Loc::integer(meta.altar_level(id)),
                                                   Loc::integer(static_cast<int>(a.costs.size()))});
}

// A negative cost means there is no further level to buy, and the button then says so in place of
// a price.
std::string AltarScreen::buy_text(const MetaProgress& meta, const std::string& id) {
    int cost = meta.altar_cost(id);
    return cost < 0 ? Loc::tr("Máximo") : Loc::fill(Loc::tr("%d essência"), {Loc::integer(cost)});
}

std::string AltarScreen::achievement_text(const MetaProgress& meta, const std::string& id) {
    const MetaProgress::Achievement& a = MetaProgress::ACHIEVEMENTS.at(id);
    bool reached = meta.unlocked.count(id) > 0;
    // Progress may run past the goal; the clamp shows 63 of 50 as 50/50.
    int progress = std::clamp(meta.goal_progress(id), 0, a.goal);
    return Loc::fill(Loc::tr("%s %s: %s (%d/%d) - %s"), {reached ? "[x]" : "[ ]", Loc::tr(a.name), Loc::tr(a.desc),
                                                         Loc::integer(progress), Loc::integer(a.goal), Loc::tr(a.reward)});
}

void AltarScreen::ready() {
    auto* list = UiKit::screen(this, WIDTH);
    list->add_child(UiKit::label("Altar", 13, GOLD));
    _essence = list->add_child(UiKit::label("", 9, ESSENCE_BLUE));
    // The text is put together from translated parts in _refresh, so the label must not translate
    // it again. The same holds for the row texts and the buy buttons.
    _essence->auto_translate = false;

    auto* scroll = list->make_child<ScrollContainer>("list");
    scroll->custom_minimum_size.y = LIST_HEIGHT;
    auto* rows = scroll->make_child<VBox>("rows");
    rows->add_constant_override("separation", ROW_GAP);
    for (const std::string& id : MetaProgress::ALTAR_ORDER) {
        auto* row = rows->make_child<HBox>("row_" + id);
        row->add_constant_override("separation", 6);
        auto* text = row->add_child(UiKit::label("", 9, ROW_TEXT));
        text->auto_translate = false;
        text->align = TextAlign::LEFT;
        text->valign = Label::MIDDLE;
        // The text takes the spare width, which pushes the pips and the buttons to the right edge.
        text->size_flags_h = SizeFlags::EXPAND_FILL;
        // Starts with no levels; _refresh sets the real numbers.
        auto* pips = row->add_child(std::make_unique<LevelPips>(0, 0));
        pips->size_flags_v = SizeFlags::FILL;
        _pips[id] = pips;
        auto* b = row->add_child(UiKit::button(""));
        b->auto_translate = false;
        // One fixed width keeps the buttons in a column, whatever their prices say.
        b->custom_minimum_size.x = BUY_WIDTH;
        // The id is copied into the callback, so each button keeps its own upgrade after the loop
        // moves on.
        b->pressed.connect(alive_token(), [this, id]() { buy(id); });
        _rows[id] = text;
        _buttons[id] = b;
    }
    auto* heading = rows->add_child(UiKit::label("Conquistas", 10, GOLD));
    heading->custom_minimum_size.y = UiText::line_height(10) + 2;
    heading->valign = Label::BOTTOM;
    // Built once: the achievements do not change while the altar is open.
    for (const std::string& id : MetaProgress::ACHIEVEMENT_ORDER) {
        bool reached = _meta.unlocked.count(id) > 0;
        auto* line = rows->add_child(UiKit::label(achievement_text(_meta, id), 8, reached ? REACHED_GREEN : NOT_YET_GREY));
        line->auto_translate = false;
        line->align = TextAlign::LEFT;
        line->autowrap = true;
        _lines.push_back(line);
    }

    _back = list->add_child(UiKit::button("Voltar"));
    _back->size_flags_h = SizeFlags::SHRINK_CENTER;
    _back->custom_minimum_size.x = 120;
    _back->pressed.connect(alive_token(), [this]() { back.emit(); });
    // Nothing below the upgrades takes the focus: going down to "Voltar" shows the list's end,
    // so the achievements are seen with the keys and the pad too when the list is cut.
    _back->focus_entered.connect(alive_token(), [scroll]() { scroll->set_scroll_vertical(scroll->max_scroll()); });
    // Comes after all the rows exist, because it looks up each label, pips and button by id. It
    // must also come before the focus is chosen, which depends on the buttons being enabled or
    // disabled.
    _refresh();

    // Focus belongs to the tree's manager, so a screen outside a tree is built but focuses
    // nothing.
    if (!tree()) return;
    // The first upgrade the essence can pay for, else the way back.
    Control* focus = _back;
    for (const std::string& id : MetaProgress::ALTAR_ORDER)
        if (!_buttons[id]->disabled()) {
            focus = _buttons[id];
            break;
        }
    UiManager::of(tree()).set_focus(focus);
}

// Updates all rows and not only the one bought, since spending essence can put other upgrades out
// of reach too.
void AltarScreen::_refresh() {
    _essence->text = Loc::fill(Loc::tr("Essência: %d"), {Loc::integer(_meta.essence)});
    for (const std::string& id : MetaProgress::ALTAR_ORDER) {
        _rows[id]->text = row_text(_meta, id);
        _pips[id]->set_levels(_meta.altar_level(id), static_cast<int>(MetaProgress::ALTAR.at(id).costs.size()));
        Button* b = _buttons[id];
        b->text = buy_text(_meta, id);
        int cost = _meta.altar_cost(id);
        // Disabled at the top level or when the essence falls short. Having exactly the price is
        // enough: 30 essence buys a level that costs 30.
        b->set_disabled(cost < 0 || _meta.essence < cost);
    }
}

// MetaProgress decides whether the purchase goes through. When it refuses, neither the texts nor
// the focus change.
bool AltarScreen::buy(const std::string& id) {
    if (!_meta.buy_altar(id)) return false;
    // The button must be looked at after the refresh, because only that decides whether it is now
    // disabled. The focus moves only if this button had it, so a purchase made from code does not
    // pull it away from elsewhere.
    Button* was = buy_button(id);
    _refresh();
    // A button that can buy no more hands the focus on: to the next one down that can (round
    // to the top), else back.
    if (tree() && was && was->disabled() && was->has_focus()) {
        const auto& order = MetaProgress::ALTAR_ORDER;
        size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), id) - order.begin());
        Control* next = _back;
        // Runs k from 1 to the number of upgrades. With four of them and a purchase at index 2 it
        // tries 3, 0, 1 and then 2 itself, which is known to be disabled; so if none can be
        // bought, the focus stays with the back button.
        for (size_t k = 1; k <= order.size(); ++k) {
            Button* b = _buttons[order[(at + k) % order.size()]];
            if (!b->disabled()) {
                next = b;
                break;
            }
        }
        UiManager::of(tree()).set_focus(next);
    }
    return true;
}

// Uses find, since the map's operator[] would insert a null entry for an unknown id and cannot be
// called in a const method. An unknown id gives null; row_label and pips work alike.
Button* AltarScreen::buy_button(const std::string& id) const {
    auto it = _buttons.find(id);
    return it == _buttons.end() ? nullptr : it->second;
}

Label* AltarScreen::row_label(const std::string& id) const {
    auto it = _rows.find(id);
    return it == _rows.end() ? nullptr : it->second;
}

LevelPips* AltarScreen::pips(const std::string& id) const {
    auto it = _pips.find(id);
    return it == _pips.end() ? nullptr : it->second;
}
