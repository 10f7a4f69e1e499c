/*
 * Builds the whole screen once, in ready(): a title, then either a hint for an empty hall or a
 * scrolling list with one row per entry, then the back button. The row pointers are kept in hall
 * order, and the button does no more than raise back.
 */
#include "game/ui/HallOfFameScreen.hpp"

#include "game/services/MetaProgress.hpp"
#include "game/ui/HallEntryRow.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/ScrollContainer.hpp"
#include "ui/kit/UiManager.hpp"
#include "ui/kit/VBox.hpp"

namespace {
const Color GOLD{1.0, 0.85, 0.4, 1.0};
const Color HINT{0.75, 0.7, 0.85, 1};
constexpr double ROW_WIDTH = 356;
constexpr double ROW_GAP = 3;
}  // namespace

HallOfFameScreen::HallOfFameScreen(const MetaProgress& meta) : Screen("hall"), _meta(meta) {}

void HallOfFameScreen::ready() {
    auto* list = UiKit::screen(this, WIDTH);
    list->add_child(UiKit::label("Hall da Fama", 13, GOLD));
    if (_meta.hall_of_fame.empty()) {
        list->add_child(UiKit::label("Nenhum herói ainda. Quando um herói morrer,\nvocê pode guardá-lo aqui.", 9, HINT));
    } else {
        _list = list->make_child<ScrollContainer>("heroes");
        // The list is as tall as the rows it has, up to three: two heroes give 2 * (46 + 3) = 98,
        // five give 3 * 49 = 147 and the rest is reached by scrolling.
        int shown = std::min<int>(VISIBLE_ROWS, static_cast<int>(_meta.hall_of_fame.size()));
        _list->custom_minimum_size = {ROW_WIDTH + 10, shown * (HallEntryRow::HEIGHT + ROW_GAP)};
        auto* rows = _list->make_child<VBox>("rows");
        rows->add_constant_override("separation", static_cast<int>(ROW_GAP));
        for (const Json& e : _meta.hall_of_fame) {
            auto* row = rows->add_child(std::make_unique<HallEntryRow>(e, ROW_WIDTH));
            // Focusable rows let the keyboard and the pad scroll the list.
            row->set_focusable(true);
            _rows.push_back(row);
        }
    }
    _back = list->add_child(UiKit::button("Voltar"));
    _back->size_flags_h = SizeFlags::SHRINK_CENTER;
    _back->custom_minimum_size.x = 120;
    _back->pressed.connect(alive_token(), [this]() { back.emit(); });
    // The UiManager is looked up through the tree, so a screen outside one skips the focus.
    if (tree()) UiManager::of(tree()).set_focus(_back);
}
