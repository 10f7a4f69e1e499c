/*
 * Shows a heading and one button per talent option, then emits the id behind the pressed button.
 * It changes no talents itself; that is left to whatever listens to the signal.
 */
#include "game/ui/TalentChoice.hpp"

#include "game/data/Talents.hpp"
#include "game/services/GameState.hpp"
#include "game/data/Loc.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/UiManager.hpp"

TalentChoice::TalentChoice(GameState& game) : Screen("talent_choice"), _game(game) {}

std::string TalentChoice::heading(int level) {
    return Loc::fill(Loc::tr("Nível %d! Escolha um talento"), {std::to_string(level)});
}

std::string TalentChoice::choice_label(const std::string& id, int rank) {
    const Talents::Talent* t = Talents::find(id);
    // An id missing from the talent table is shown as is.
    if (!t) return id;
    std::string has = rank > 0 ? Loc::fill(Loc::tr("  (tem %d)"), {std::to_string(rank)}) : std::string();
    return Loc::fill(Loc::tr("%s - %s%s"), {Loc::tr(t->name), Loc::tr(t->desc), has});
}

void TalentChoice::ready() {
    // Options filled in beforehand are kept, and the generator is not used.
    if (options.empty()) options = Talents::pick_three(_game.rng());
    auto* list = UiKit::screen(this, 260);
    list->add_child(UiKit::label(heading(_game.level()), 13, Color{1.0, 0.85, 0.4, 1.0}));
    Button* first = nullptr;
    for (const std::string& id : options) {
        auto* b = list->add_child(UiKit::button(choice_label(id, _game.talent(id))));
        // The id is captured by value, so the handler does not depend on the options list staying
        // unchanged.
        b->pressed.connect(alive_token(), [this, id]() { chosen.emit(id); });
        if (!first) first = b;
    }
    if (tree() && first) UiManager::of(tree()).set_focus(first);
}
