#include "game/ui/ConfirmExit.hpp"

#include "game/data/Loc.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/UiManager.hpp"

ConfirmExit::ConfirmExit() : Screen("confirm_exit") {}

void ConfirmExit::ready() {
    auto* list = UiKit::screen(this, 220);
    list->add_child(UiKit::label(Loc::tr(title), 13, Color{1.0, 0.85, 0.4, 1.0}));
    list->add_child(UiKit::label(Loc::tr(subtitle), 9));
    auto* go = list->add_child(UiKit::button(Loc::tr("Entrar na porta")));
    go->pressed.connect(alive_token(), [this]() { answered.emit(true); });
    list->add_child(UiKit::button(Loc::tr("Ainda não")))->pressed.connect(alive_token(), [this]() { answered.emit(false); });
    if (tree()) UiManager::of(tree()).set_focus(go);
}
