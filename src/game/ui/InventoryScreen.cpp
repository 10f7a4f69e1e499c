#include "game/ui/InventoryScreen.hpp"

#include "game/services/GameState.hpp"
#include "game/data/Loc.hpp"
#include "game/ui/AchievementsPage.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/HBox.hpp"
#include "ui/kit/UiManager.hpp"

InventoryScreen::InventoryScreen(const GameState& game, Achievements& achievements, Audio* audio)
    : Screen("pause"), _game(game), _achievements(achievements), _audio(audio) {}

void InventoryScreen::ready() {
    auto* list = UiKit::screen(this, WIDTH);
    list->add_child(UiKit::label(Loc::tr("Pausa"), 13, Color{1.0, 0.85, 0.4, 1.0}));
    _hero = list->add_child(UiKit::label("", 9));
    _hero->auto_translate = false;
    _page = list->add_child(std::make_unique<AchievementsPage>(_achievements, _audio));
    _page->custom_minimum_size.y = PAGE_HEIGHT;
    _page->collected.connect(alive_token(), [this]() { _refresh(); });

    auto* buttons = list->make_child<HBox>("buttons");
    buttons->alignment = BoxContainer::CENTER;
    auto* quit = buttons->add_child(UiKit::button(Loc::tr("Salvar e sair")));
    quit->pressed.connect(alive_token(), [this]() { save_quit.emit(); });
    auto* options = buttons->add_child(UiKit::button(Loc::tr("Opções")));
    options->pressed.connect(alive_token(), [this]() { open_options.emit(); });
    auto* go = buttons->add_child(UiKit::button(Loc::tr("Continuar")));
    go->pressed.connect(alive_token(), [this]() { resume.emit(); });
    // Left and right stay on the row: the cards above reach farther to each side.
    Button* row[] = {quit, options, go};
    for (size_t i = 0; i < 3; ++i) {
        row[i]->custom_minimum_size.x = BUTTON_WIDTH;
        row[i]->set_focus_neighbor(Control::LEFT, row[(i + 2) % 3]);
        row[i]->set_focus_neighbor(Control::RIGHT, row[(i + 1) % 3]);
    }
    back.connect(alive_token(), [this]() { resume.emit(); });
    _refresh();
    if (tree()) UiManager::of(tree()).set_focus(go);
}

void InventoryScreen::_refresh() {
    const GameState& g = _game;
    _hero->text = Loc::fill(Loc::tr("%s  Nv %d  -  dungeon %d"),
                            {g.hero_name, std::to_string(g.level()), std::to_string(g.dungeon)});
}
