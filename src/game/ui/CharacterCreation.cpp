#include "game/ui/CharacterCreation.hpp"

#include "game/data/HeroClasses.hpp"
#include "game/data/Loc.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/UiManager.hpp"

CharacterCreation::CharacterCreation() : Screen("creation") {}

void CharacterCreation::ready() {
    auto* list = UiKit::screen(this, 260);
    list->add_child(UiKit::label(Loc::tr("Novo herói"), 13, Color{1.0, 0.85, 0.4, 1.0}));
    Button* first = nullptr;
    for (const std::string& id : HeroClasses::ORDER) {
        const HeroClasses::Record& r = HeroClasses::get(id);
        auto* b = list->add_child(UiKit::button(Loc::fill(Loc::tr("%s - %s"), {Loc::tr(r.name), Loc::tr(r.desc)})));
        b->auto_translate = false;  // made of two texts translated already
        b->pressed.connect(alive_token(), [this, id]() { done.emit("", id); });
        if (!first) first = b;
    }
    list->add_child(UiKit::button(Loc::tr("Voltar")))->pressed.connect(alive_token(), [this]() { back.emit(); });
    if (tree() && first) UiManager::of(tree()).set_focus(first);
}
