#include "engine/io/JsonFields.hpp"
#include "game/ui/DeathScreen.hpp"

#include "game/data/Loc.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/UiManager.hpp"

DeathScreen::DeathScreen() : Screen("death") {}

void DeathScreen::ready() {
    auto* list = UiKit::screen(this, 240);
    list->add_child(UiKit::label(Loc::tr("Fim da aventura"), 16, Color{0.95, 0.3, 0.3, 1.0}));
    list->add_child(UiKit::label(Loc::fill(Loc::tr("%s, nível %d, caiu na dungeon %d."),
                                           {text_at(entry, "name"), std::to_string(int_at(entry, "level", 1)),
                                            std::to_string(int_at(entry, "dungeon", 1))}),
                                 9));
    std::string cause = text_at(entry, "cause");
    if (!cause.empty()) list->add_child(UiKit::label(Loc::monster_name(cause), 9, Color{0.8, 0.75, 0.9, 1}));
    list->add_child(UiKit::label(Loc::fill(Loc::tr("+%d essência"), {std::to_string(essence_gained)}), 10,
                                 Color{0.6, 0.85, 1.0, 1}));
    for (const std::string& a : new_achievements) list->add_child(UiKit::label(Loc::tr(a), 9, Color{1.0, 0.85, 0.4, 1}));
    auto* done = list->add_child(UiKit::button(Loc::tr("Voltar")));
    done->pressed.connect(alive_token(), [this]() { finished.emit(); });
    list->add_child(UiKit::button(Loc::tr("Jogar de novo")))->pressed.connect(alive_token(), [this]() { again.emit(); });
    if (tree()) UiManager::of(tree()).set_focus(done);
}
