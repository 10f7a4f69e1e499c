#include "game/ui/TalentChoice.hpp"

#include "game/data/Talents.hpp"
#include "game/main/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/services/Loc.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/UiManager.hpp"

TalentChoice::TalentChoice() : Screen("talent_choice") {}

void TalentChoice::ready() {
    Services* s = Services::get();
    if (options.empty()) {
        Rng fallback(1);
        options = Talents::pick_three(s ? s->game().rng() : fallback);
    }
    auto* list = UiKit::screen(this, 260);
    int level = s ? s->game().level() : 1;
    list->add_child(UiKit::label(Talents::heading(level), 13, Color{1.0, 0.85, 0.4, 1.0}));
    Button* first = nullptr;
    for (const std::string& id : options) {
        int rank = s ? s->game().talent(id) : 0;
        auto* b = list->add_child(UiKit::button(Talents::choice_label(id, rank)));
        b->pressed.connect(alive_token(), [this, id]() { chosen.emit(id); });
        if (!first) first = b;
    }
    if (tree() && first) UiManager::of(tree()).set_focus(first);
}
