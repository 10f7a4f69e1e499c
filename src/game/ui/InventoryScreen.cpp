#include "game/ui/InventoryScreen.hpp"

#include "game/services/GameState.hpp"
#include "game/data/Loc.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/UiManager.hpp"

InventoryScreen::InventoryScreen(const GameState& game) : Screen("pause"), _game(game) {}

void InventoryScreen::ready() {
    auto* list = UiKit::screen(this, 220);
    list->add_child(UiKit::label(Loc::tr("Pausa"), 13, Color{1.0, 0.85, 0.4, 1.0}));
    const GameState& g = _game;
    list->add_child(UiKit::label(Loc::fill(Loc::tr("%s  Nv %d  -  dungeon %d"),
                                           {g.hero_name, std::to_string(g.level()), std::to_string(g.dungeon)}),
                                 9));
    auto* go = list->add_child(UiKit::button(Loc::tr("Continuar")));
    go->pressed.connect(alive_token(), [this]() { resume.emit(); });
    list->add_child(UiKit::button(Loc::tr("Opções")))->pressed.connect(alive_token(), [this]() { open_options.emit(); });
    list->add_child(UiKit::button(Loc::tr("Salvar e sair")))->pressed.connect(alive_token(), [this]() { save_quit.emit(); });
    back.connect(alive_token(), [this]() { resume.emit(); });
    if (tree()) UiManager::of(tree()).set_focus(go);
}
