/*
 * Asks the question and sends the reply through answered, true or false. The texts are read in
 * ready, so set them before it runs; the focus starts on the button that leaves.
 */
#include "game/ui/ConfirmExit.hpp"

#include "game/ui/UiKit.hpp"
#include "ui/kit/UiManager.hpp"

ConfirmExit::ConfirmExit() : Screen("confirm_exit") {}

void ConfirmExit::ready() {
    auto* list = UiKit::screen(this, 220);
    list->add_child(UiKit::label(title, 13, Color{1.0, 0.85, 0.4, 1.0}));
    list->add_child(UiKit::label(subtitle, 9));
    auto* go = list->add_child(UiKit::button("Entrar na porta"));
    go->pressed.connect(alive_token(), [this]() { answered.emit(true); });
    list->add_child(UiKit::button("Ainda não"))->pressed.connect(alive_token(), [this]() { answered.emit(false); });
    if (tree()) UiManager::of(tree()).set_focus(go);
}
