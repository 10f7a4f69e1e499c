/*
 * Builds the hero form in ready and keeps one choice, _chosen. A click on a figure, a press of a
 * class button and the focus reaching one all go through select_class, which brings the pressed
 * button, the focus links and both texts into line with it. Confirming turns the typed text into a
 * usable name and sends it with the class through done. Buttons and previews are stored in the
 * order of HeroClasses::ORDER, which is how an id finds its widget.
 */
#include "game/ui/CharacterCreation.hpp"

#include "engine/gfx/PixelGlyphs.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/Item.hpp"
#include "game/data/ItemDB.hpp"
#include "game/data/Loc.hpp"
#include "game/services/GameState.hpp"
#include "game/ui/HeroPreview.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/ButtonGroup.hpp"
#include "ui/kit/HBox.hpp"
#include "ui/kit/TextField.hpp"
#include "ui/kit/ToggleButton.hpp"
#include "ui/kit/UiManager.hpp"
#include "ui/kit/Utf8.hpp"
#include "ui/kit/VBox.hpp"

namespace {
const Color TITLE_COLOR{1.0, 0.85, 0.4, 1.0};
const Color INFO_COLOR{0.7, 0.9, 0.7, 1.0};
const Color STATS_COLOR{0.8, 0.85, 0.95, 1.0};
constexpr int TITLE_SIZE = 14;
constexpr int INFO_SIZE = 9;
constexpr int STATS_SIZE = 8;
constexpr int CLASS_FONT = 8;
constexpr double PREVIEW_SCALE = 2.0;
constexpr double BACK_WIDTH = 90;

// Works on code points, not bytes; 0xA0 is the no-break space, so that one is trimmed from a name
// as well.
bool is_space(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0xA0; }
}  // namespace

CharacterCreation::CharacterCreation(GameState& game) : Screen("creation"), _game(game) {}

bool CharacterCreation::name_accepts(uint32_t cp) {
    // Let through before the glyph test, so a space does not depend on the font having a picture
    // for it. The control codes below it fail the next test without a lookup.
    if (cp == ' ') return true;
    return cp > ' ' && PixelGlyphs::get().find(cp) != nullptr;
}

// Decodes first, so the cut counts characters and cannot split one that takes several bytes.
// Trimming comes before the cut so that leading spaces do not use up the limit: two spaces and 16
// letters keep all 16 letters. Text made only of spaces comes back empty, which confirm relies on.
std::string CharacterCreation::clean_name(const std::string& typed) {
    std::vector<uint32_t> cps = Utf8::decode(typed);
    size_t from = 0, to = cps.size();
    while (from < to && is_space(cps[from])) ++from;
    while (to > from && is_space(cps[to - 1])) --to;
    std::vector<uint32_t> kept(cps.begin() + static_cast<long>(from), cps.begin() + static_cast<long>(to));
    // With 15 letters, a space and more letters, this keeps the 15 and the space, and the loop
    // below then leaves 15.
    if (kept.size() > static_cast<size_t>(MAX_NAME)) kept.resize(MAX_NAME);
    // A cut can leave a space at the end again.
    while (!kept.empty() && is_space(kept.back())) kept.pop_back();
    return Utf8::encode(kept);
}

std::string CharacterCreation::info_text(const std::string& class_id) {
    const HeroClasses::Record& r = HeroClasses::get(class_id);
    return Loc::tr(r.desc) + "\n" +
           Loc::fill(Loc::tr("Forte: %s · Especial (nível %d): %s"),
                     {Loc::tr(r.heavy), std::to_string(HeroClasses::SPECIAL_LEVEL), Loc::tr(r.special.name)});
}

std::string CharacterCreation::stats_text(const std::string& class_id) {
    const HeroClasses::Record& r = HeroClasses::get(class_id);
    const ItemDB::WeaponRow* w = ItemDB::weapon_row(r.start_weapon);
    // A starting weapon is shown by the first name in its row; an id that has no row is shown as
    // it stands.
    std::string weapon = w ? Loc::tr(w->names[0]) : r.start_weapon;
    return Loc::fill(Loc::tr("Agilidade %d  -  cresce mais em %s e %s  -  arma: %s"),
                     {std::to_string(r.agility), Loc::tr(Item::stat_name(r.growth.first)),
                      Loc::tr(Item::stat_name(r.growth.second)), weapon});
}

void CharacterCreation::ready() {
    VBox* list = UiKit::screen(this, WIDTH);
    list->add_child(UiKit::label(Loc::tr("Novo herói"), TITLE_SIZE, TITLE_COLOR));

    auto* name_row = list->make_child<HBox>("name_row");
    name_row->alignment = BoxContainer::CENTER;
    _name = name_row->make_child<TextField>("name");
    _name->placeholder = "Nome do herói";
    _name->max_length = MAX_NAME;
    _name->accepts = &CharacterCreation::name_accepts;
    _name->custom_minimum_size = {150, UiKit::BUTTON_MIN_HEIGHT};
    _name->set_text(_game.random_name());
    UiKit::hover_focus(_name);
    _roll = name_row->add_child(UiKit::button("?"));
    _roll->auto_translate = false;
    _roll->custom_minimum_size.x = 22;
    _roll->pressed.connect(alive_token(), [this]() { _name->set_text(_game.random_name()); });

    auto* cards = list->make_child<HBox>("classes");
    cards->alignment = BoxContainer::CENTER;
    _group = std::make_shared<ButtonGroup>();
    for (const std::string& id : HeroClasses::ORDER) {
        const HeroClasses::Record& r = HeroClasses::get(id);
        auto* card = cards->make_child<VBox>("card_" + id);
        card->add_constant_override("separation", 2);
        auto* figure = card->make_child<HeroPreview>(r.sprite, "preview_" + id);
        figure->custom_minimum_size = {PREVIEW_W, PREVIEW_H};
        figure->scale_px = PREVIEW_SCALE;
        figure->clip_contents = true;
        // A figure is not a button, so it makes the click sound itself before choosing its class.
        figure->clicked.connect(alive_token(), [this, id]() {
            if (UiKit::sound_player()) UiKit::sound_player()("ui");
            select_class(id, true);
        });
        auto* b = card->make_child<ToggleButton>(r.name, "class_" + id);
        b->add_font_size_override("font_size", CLASS_FONT);
        b->custom_minimum_size = {PREVIEW_W, 16};
        b->autowrap = true;  // "Cavaleiro Negro" takes two lines rather than a wider card
        b->size_flags_v = SizeFlags::EXPAND_FILL;
        // Narrow edges, so a long single word ("Espadachín") still fits the card's width.
        for (const char* state : {"normal", "hover", "pressed", "hover_pressed", "disabled"})
            if (auto box = UiKit::theme()->stylebox("ToggleButton", state)) {
                // The margins are changed on a copy, because the box belongs to the theme and
                // other toggle buttons draw with it too.
                auto narrow = box->copy();
                narrow->set_content_margins(2, 3, 2, 3);
                b->add_stylebox_override(state, narrow);
            }
        b->set_button_group(_group);
        UiKit::hover_focus(b);
        b->pressed.connect(alive_token(), [this, b, id]() {
            if (UiKit::sound_player()) UiKit::sound_player()("ui");
            UiKit::pop(b, UiKit::POP_PRESS);
            select_class(id, true);
        });
        // The keys and the pad show a class as the focus reaches it; the mouse only by a press.
        b->focus_entered.connect(alive_token(), [this, b, id]() {
            // A mouse press can also bring the focus here, so a hovered button leaves the choice
            // to its pressed handler, which adds the swing. The second test skips rewriting the
            // texts when the focus returns to the class already chosen.
            if (!b->is_hovered() && _chosen != id) select_class(id, false);
        });
        _buttons.push_back(b);
        _previews.push_back(figure);
    }

    _info = list->add_child(UiKit::label("", INFO_SIZE, INFO_COLOR));
    _info->auto_translate = false;
    _info->autowrap = true;
    _stats = list->add_child(UiKit::label("", STATS_SIZE, STATS_COLOR));
    _stats->auto_translate = false;
    _stats->autowrap = true;

    auto* bottom = list->make_child<HBox>("bottom");
    bottom->alignment = BoxContainer::CENTER;
    _back = bottom->add_child(UiKit::button("<  Voltar"));
    _back->custom_minimum_size.x = BACK_WIDTH;
    _back->pressed.connect(alive_token(), [this]() { back.emit(); });
    _enter = bottom->add_child(UiKit::button("Entrar na dungeon  >"));
    _enter->custom_minimum_size.x = BACK_WIDTH * 2;
    _enter->pressed.connect(alive_token(), [this]() { confirm(); });
    // Enter in the name goes on to the classes.
    _name->text_submitted.connect(alive_token(), [this](const std::string&) {
        if (Button* b = class_button(_chosen); b && tree()) UiManager::of(tree()).set_focus(b);
    });

    // Up and down go straight between the name, the classes and the way into the dungeon.
    for (Button* b : _buttons) {
        b->set_focus_neighbor(Control::TOP, _name);
        b->set_focus_neighbor(Control::BOTTOM, _enter);
    }
    // Runs after the labels and the bottom buttons exist, since select_class skips the ones that
    // are still null. Although _chosen already starts as the knight, this call is what presses the
    // button, fills the texts and links the focus. The focus set next then finds the class already
    // chosen and changes nothing.
    select_class("knight", false);
    if (tree()) UiManager::of(tree()).set_focus(class_button("knight"));
}

// Matches by position: ready adds one button for each id in ORDER, so index i means the same class
// in both lists. Gives null for an id not in ORDER, and for any id before ready has filled the
// list.
Button* CharacterCreation::class_button(const std::string& class_id) const {
    for (size_t i = 0; i < _buttons.size() && i < HeroClasses::ORDER.size(); ++i)
        if (HeroClasses::ORDER[i] == class_id) return _buttons[i];
    return nullptr;
}

HeroPreview* CharacterCreation::preview(const std::string& class_id) const {
    for (size_t i = 0; i < _previews.size() && i < HeroClasses::ORDER.size(); ++i)
        if (HeroClasses::ORDER[i] == class_id) return _previews[i];
    return nullptr;
}

// An unknown id leaves the choice and the screen as they were. The resolved id is what gets
// stored, since the lookups here and the value sent by done use it.
void CharacterCreation::select_class(const std::string& class_id, bool strike) {
    if (!HeroClasses::valid(class_id)) return;
    _chosen = HeroClasses::resolve(class_id);
    Button* chosen = class_button(_chosen);
    // Pressed without its signal, because the pressed handler calls select_class again, with a
    // sound and a swing. The button group takes care of releasing the previous one.
    if (chosen) chosen->set_pressed_no_signal(true);
    // Coming back up from below, or down from the name, lands on the chosen class.
    for (Control* c : {static_cast<Control*>(_name), static_cast<Control*>(_roll)})
        if (c && chosen) c->set_focus_neighbor(Control::BOTTOM, chosen);
    for (Control* c : {static_cast<Control*>(_back), static_cast<Control*>(_enter)})
        if (c && chosen) c->set_focus_neighbor(Control::TOP, chosen);
    if (_info) _info->text = info_text(_chosen);
    if (_stats) _stats->text = stats_text(_chosen);
    if (strike)
        if (HeroPreview* p = preview(_chosen)) p->play_once("attack1");
}

void CharacterCreation::confirm() {
    std::string name = clean_name(_name ? _name->text() : "");
    // The fallback is applied after cleaning, so a field holding only spaces gets a random name
    // just like an empty one.
    if (name.empty()) name = _game.random_name();
    done.emit(name, _chosen);
}
