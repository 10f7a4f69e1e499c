/*
 * Builds one button per language; a press sets the language before it raises chosen, so listeners
 * already find the new one in place.
 */
#include "game/ui/LanguageScreen.hpp"

#include "game/data/Loc.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/UiManager.hpp"

LanguageScreen::LanguageScreen(Loc& loc) : Screen("language"), _loc(loc) {}

void LanguageScreen::ready() {
    auto* list = UiKit::screen(this, 200);
    auto* title = list->add_child(UiKit::label(TITLE, 13, Color{1.0, 0.85, 0.4, 1.0}));
    title->auto_translate = false;
    for (const Loc::Lang& lang : Loc::LANGS) {
        auto* b = list->add_child(UiKit::button(lang.shown));
        b->auto_translate = false;
        std::string code = lang.code;
        b->pressed.connect(alive_token(), [this, code]() {
            _loc.set_lang(code);
            chosen.emit();
        });
        _buttons.push_back(b);
    }
    // The first language gets the focus, so keys or a pad can choose without a pointer.
    if (tree() && !_buttons.empty()) UiManager::of(tree()).set_focus(_buttons.front());
}
