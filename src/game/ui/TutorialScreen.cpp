/*
 * Builds the how-to-play pages as translated text with the current control names filled in, then
 * steps through them with two buttons. ready() takes one copy of the pages, so a key, pad or touch
 * change made while the screen is open does not show until it is built again. After that
 * show_page() does all the moving: it sets the page index and refreshes title, body, counter and
 * buttons together. Brackets put in by control() are what markup() later turns into gold text, so
 * the two must agree on them.
 */
#include "game/ui/TutorialScreen.hpp"

#include <algorithm>
#include <map>

#include "game/data/HeroClasses.hpp"
#include "game/services/InputRouter.hpp"
#include "game/data/Loc.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/HBox.hpp"
#include "ui/kit/RichText.hpp"
#include "ui/kit/UiManager.hpp"

namespace {
// What the on-screen buttons are called in touch mode.
const std::map<std::string, std::string> TOUCH_NAMES = {
    {"jump", "A"},          {"attack_light", "X"}, {"attack_heavy", "Y"}, {"special", "RB"},  {"dodge", "B"},
    {"potion", "LB"},       {"move_left", "Esquerda"}, {"move_right", "Direita"}, {"move_up", "Cima"},
    {"move_down", "Baixo"},
};
// These figures only fill the text of pages(); changing one here changes what the player reads,
// not what an action costs.
const double AIR_JUMP_STAMINA = 1;
const double DODGE_STAMINA = 1;
constexpr int BOSS_EVERY = 5;

// Drops the fraction instead of rounding, so 1.5 would read "1".
std::string num(double v) { return std::to_string(static_cast<int>(v)); }
}  // namespace

// The router is held by reference and first read in ready(), so it has to live at least that long.
TutorialScreen::TutorialScreen(std::string class_id, const InputRouter& input)
    : Screen("tutorial"), _class_id(std::move(class_id)), _input(input) {}

// Touch mode is tested first, so a connected pad adds nothing to the name there. An action without
// an entry in TOUCH_NAMES shows as "[?]".
std::string TutorialScreen::control(const std::string& action, const InputRouter& input) {
    if (input.touch_enabled) {
        auto it = TOUCH_NAMES.find(action);
        return "[" + (it == TOUCH_NAMES.end() ? std::string("?") : Loc::tr(it->second)) + "]";
    }
    std::string name = input.key_name(input.key_for(action));
    if (input.pad_connected()) name += " / " + Loc::tr(input.pad_name(input.pad_for(action)));
    return "[" + name + "]";
}

// Each argument list follows the order of the placeholders in its Portuguese text, numbers
// included, since they are passed as strings too. Adding or moving a %s or %d means changing the
// list in step.
std::vector<TutorialScreen::Page> TutorialScreen::pages(const std::string& class_id, const InputRouter& input) {
    const HeroClasses::Record& cls = HeroClasses::get(class_id);
    auto c = [&](const char* action) { return control(action, input); };
    std::vector<Page> out;
    out.push_back({"Movimento",
                   Loc::fill(Loc::tr("Ande com %s e %s. Pule com %s; no ar, aperte de novo para um pulo duplo "
                                     "(gasta %d de fôlego).\nPara descer de uma plataforma fina, segure %s e "
                                     "aperte %s.\nEsquive com %s: gasta %d de fôlego e deixa você invulnerável "
                                     "por um instante.\nBeba uma poção com %s."),
                             {c("move_left"), c("move_right"), c("jump"), num(AIR_JUMP_STAMINA), c("move_down"),
                              c("jump"), c("dodge"), num(DODGE_STAMINA), c("potion")})});
    // The hits needed for the finishing blow depend on the class, while the two levels are shared
    // by all classes. Heavy attack and special each take two arguments: the control, then the
    // translated name of the move.
    out.push_back({"Ataques",
                   Loc::fill(Loc::tr("Ataque leve: %s. A partir do nível %d, %d acertos leves seguidos fazem do "
                                     "próximo um golpe final.\nAtaque forte: %s, %s.\nEspecial: %s, %s. Libera no "
                                     "nível %d e depois precisa recarregar.\nO fôlego volta sozinho quando você "
                                     "para de gastar."),
                             {c("attack_light"), num(HeroClasses::COMBO_LEVEL), num(HeroClasses::combo_need(class_id)),
                              c("attack_heavy"), Loc::tr(cls.heavy), c("special"), Loc::tr(cls.special.name),
                              num(HeroClasses::SPECIAL_LEVEL)})});
    out.push_back({"A dungeon",
                   Loc::fill(Loc::tr("Um monstro maior carrega a chave da porta de saída. Com a chave, pare na "
                                     "porta e aperte %s para entrar.\nEntre uma dungeon e outra fica o "
                                     "acampamento do mercador.\nA cada %d dungeons espera um chefe.\nSalas "
                                     "escondidas nos cantos guardam itens raros.\nQuando o herói morre, a "
                                     "essência fica para o altar."),
                             {c("move_up"), num(BOSS_EVERY)})});
    return out;
}

// Turns "[J]" into "[color=#ffd466][lb]J[rb][/color]". The brackets are written as lb and rb tags
// because a bare one would be read as markup.
std::string TutorialScreen::markup(const std::string& body) {
    std::string out;
    bool inside = false;
    for (char ch : body) {
        if (ch == '[' && !inside) {
            out += "[color=#ffd466][lb]";
            inside = true;
        } else if (ch == ']' && inside) {
            out += "[rb][/color]";
            inside = false;
        } else if (ch == '[') {
            // A second opening bracket inside a name, as with a key called "[", is written out
            // without starting another colour.
            out += "[lb]";
        } else if (ch == ']') {
            out += "[rb]";
        } else {
            out += ch;
        }
    }
    // Closes the colour when the text ends inside a bracket, so the tags stay balanced.
    if (inside) out += "[/color]";
    return out;
}

void TutorialScreen::ready() {
    _pages = pages(_class_id, _input);
    auto* list = UiKit::screen(this, WIDTH);
    _title = list->add_child(UiKit::label("", 13, Color{1.0, 0.85, 0.4, 1.0}));
    // Translated and filled before it is shown.
    _body = list->make_child<RichText>("", "body");
    // The body already went through Loc in pages(); a second lookup would search for a filled-in
    // text.
    _body->auto_translate = false;
    _body->add_font_size_override("font_size", 9);
    _body->custom_minimum_size.x = WIDTH - 4;
    _counter = list->add_child(UiKit::label("", 8, Color{0.7, 0.65, 0.8, 1}));
    _counter->auto_translate = false;
    auto* row = list->make_child<HBox>("buttons");
    row->alignment = BoxContainer::CENTER;
    _prev = row->add_child(UiKit::button("< Anterior"));
    _next = row->add_child(UiKit::button("Próximo >"));
    _prev->custom_minimum_size.x = 96;
    _next->custom_minimum_size.x = 96;
    _prev->pressed.connect(alive_token(), [this]() { show_page(_page - 1); });
    // On the last page this button ends the tutorial; show_page() would clamp the index and stay
    // where it is.
    _next->pressed.connect(alive_token(), [this]() {
        if (_page + 1 >= static_cast<int>(_pages.size())) finished.emit();
        else show_page(_page + 1);
    });
    // Comes after all the widgets are made, because show_page() writes to each of them through the
    // stored pointers.
    show_page(0);
    if (tree()) UiManager::of(tree()).set_focus(_next);
}

// Any index is accepted: with three pages, -1 shows the first and 3 shows the last. The early
// return covers a call before ready() has filled the pages, when the upper bound would be -1 and
// the clamp undefined.
void TutorialScreen::show_page(int index) {
    int n = static_cast<int>(_pages.size());
    if (n == 0) return;
    _page = std::clamp(index, 0, n - 1);
    _title->text = _pages[static_cast<size_t>(_page)].title;
    _body->set_text(markup(_pages[static_cast<size_t>(_page)].body));
    // The index counts from 0 and the player from 1, so index 0 of three pages reads "1 / 3".
    _counter->text = Loc::fill("%d / %d", {std::to_string(_page + 1), std::to_string(n)});
    _prev->set_disabled(_page == 0);
    _next->text = _page + 1 == n ? "Começar!" : "Próximo >";
    // The focus never stays on a button that went dim.
    if (tree() && _prev->disabled() && _prev->has_focus()) UiManager::of(tree()).set_focus(_next);
}
