/*
 * Builds a title, an optional line of text and one button, all translated on the spot; the button
 * emits back and takes the starting focus, so a key or a pad can leave at once.
 */
#include "game/ui/BackScreen.hpp"

#include "game/data/Loc.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/UiManager.hpp"

BackScreen::BackScreen(std::string id, std::string title, std::string text)
    : Screen(std::move(id)), _title(std::move(title)), _text(std::move(text)) {}

void BackScreen::ready() {
    auto* list = UiKit::screen(this, 220);
    list->add_child(UiKit::label(Loc::tr(_title), 13, Color{1.0, 0.85, 0.4, 1.0}));
    if (!_text.empty()) list->add_child(UiKit::label(Loc::tr(_text), 9));
    auto* b = list->add_child(UiKit::button(Loc::tr("Voltar")));
    b->pressed.connect(alive_token(), [this]() { back.emit(); });
    if (tree()) UiManager::of(tree()).set_focus(b);
}
