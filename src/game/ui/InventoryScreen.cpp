/*
 * Builds the pause screen: a row of tabs over four stacked pages (status, attacks, bag with worn
 * items, achievements) and a bottom row of buttons that only emit signals. The bag page turns on
 * one shared selection, a Place naming a bag index or a worn slot: focusing or pressing a slot
 * sets it, and the menu actions and the detail card read it back. Items live in the game state, so
 * after a change refresh() pushes them into the slot buttons, the status sheet and the card. The
 * menu opened from the status sheet bypasses the selection and works on the slot it is given.
 * set_page() and refresh() do nothing until ready() has built the controls.
 */
#include "game/ui/InventoryScreen.hpp"

#include <algorithm>

#include "game/data/Loc.hpp"
#include "game/services/Audio.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/ui/AchievementCard.hpp"
#include "game/ui/AchievementsPage.hpp"
#include "game/ui/AttacksPage.hpp"
#include "game/ui/ItemPanel.hpp"
#include "game/ui/SlotButton.hpp"
#include "game/ui/StatusSheet.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/Grid.hpp"
#include "ui/kit/HBox.hpp"
#include "ui/kit/Panel.hpp"
#include "ui/kit/ScrollContainer.hpp"
#include "ui/kit/ToggleButton.hpp"
#include "ui/kit/UiManager.hpp"
#include "ui/kit/VBox.hpp"

namespace {
const Color TITLE_COLOR{1.0, 0.85, 0.4, 1.0};
const Color HEADER_COLOR{1.0, 0.85, 0.4, 1.0};
// Shown by _show_detail() when the selected place holds no item. The text doubles as the key
// handed to Loc::tr().
const char* HINT = "Passe o mouse ou o foco num item para ver tudo sobre ele. Clique, A ou Enter abre as opções.";

Label* header(Control* parent, const std::string& text) {
    auto* l = parent->add_child(UiKit::label(text, 7, HEADER_COLOR));
    l->align = TextAlign::LEFT;
    return l;
}
}  // namespace

// The order is a contract: ready() creates tabs in this order and must add pages in the same one,
// because set_page() uses one index for this list, the tabs and the pages. The first string is the
// id used in code, the second the caption.
const std::vector<std::pair<std::string, std::string>> InventoryScreen::PAGES = {
    {"status", "Status"}, {"attacks", "Ataques"}, {"bag", "Bolsa"}, {"achv", "Conquistas"}};

// Only stores what it is given; the controls come in ready(). Audio and input may be null: _play()
// then stays silent and process() ignores the shoulder keys.
InventoryScreen::InventoryScreen(GameState& game, Achievements& achievements, Audio* audio, const InputRouter* input,
                                 const MetaProgress* meta)
    : Screen("pause"), _game(game), _achievements(achievements), _audio(audio), _input(input), _meta(meta) {}

// Worn items and the bag share one page, so "equip" is accepted as another name for "bag". Other
// ids pass through unchanged and are checked by the caller.
std::string InventoryScreen::_canonical(const std::string& page) { return page == "equip" ? "bag" : page; }

// Builds everything once, then shows the status page. Slot buttons are created here from the bag's
// size at this moment; refresh() later changes what they show, not how many there are.
void InventoryScreen::ready() {
    VBox* list = UiKit::screen(this, WIDTH);
    list->add_constant_override("separation", 3);
    list->add_child(UiKit::label(Loc::tr("Pausado"), 12, TITLE_COLOR));

    auto* tabs = list->make_child<HBox>("tabs");
    for (const auto& [id, caption] : PAGES) {
        auto* t = tabs->make_child<ToggleButton>(caption, "tab_" + id);
        t->custom_minimum_size = {58, 16};
        t->add_font_size_override("font_size", 8);
        UiKit::hover_focus(t);
        // A plain copy, since C++17 does not let a lambda capture a structured binding.
        std::string which = id;
        t->pressed.connect(alive_token(), [this, t, which]() {
            // The sound hook may be empty, and calling an empty one would fail, so it is tested
            // first.
            if (UiKit::sound_player()) UiKit::sound_player()("ui");
            UiKit::pop(t, UiKit::POP_PRESS);
            set_page(which);
        });
        _tabs.push_back(t);
    }
    Label* hint = tabs->add_child(UiKit::label(Loc::tr("Q/E ou LB/RB trocam a aba"), 6, ItemPanel::NOTE));
    hint->align = TextAlign::RIGHT;
    hint->size_flags_h = SizeFlags::EXPAND_FILL;
    hint->size_flags_v = SizeFlags::SHRINK_CENTER;

    auto* pages = list->make_child<Control>("pages");
    pages->custom_minimum_size = {0, PAGE_HEIGHT};
    pages->mouse_filter = MouseFilter::IGNORE;
    // Takes ownership of a page and stretches it over the shared area, where the pages lie on top
    // of each other and set_page() leaves one visible. Call it in the order of PAGES.
    auto add_page = [&](std::unique_ptr<Control> page) {
        Control* p = pages->add_child(std::move(page));
        p->set_anchors_preset(AnchorPreset::FULL_RECT);
        _pages.push_back(p);
        return p;
    };

    // Status.
    auto status = std::make_unique<ScrollContainer>("status_page");
    // The raw pointer is taken before the move below empties the unique_ptr; from then on the
    // control tree owns the page.
    _status_page = status.get();
    _sheet = _status_page->add_child(std::make_unique<StatusSheet>(_game, _meta));
    _sheet->slot_pressed.connect(alive_token(),
                                 [this](const std::string& slot, SlotButton* b) { open_slot_menu(slot, b); });
    add_page(std::move(status));

    // Attacks.
    auto attacks = std::make_unique<AttacksPage>(_game);
    _attacks = attacks.get();
    add_page(std::move(attacks));

    // Bag and equipment.
    auto bag_page = std::make_unique<HBox>("bag_page");
    auto* left = bag_page->make_child<VBox>("slots");
    left->add_constant_override("separation", 2);
    header(left, Loc::tr("Equipado"));
    auto* worn = left->make_child<HBox>("equipped");
    worn->add_constant_override("separation", 3);
    for (const std::string& slot : Item::SLOTS) {
        auto* b = worn->make_child<SlotButton>(EQUIP_SIDE, "equip_" + slot);
        b->equipped_mark = true;
        // Fields a place does not use get fixed values: index -1 for worn slots, an empty slot
        // name for bag places. refresh() builds the same triples to find the selected button, so
        // both must agree.
        _add_bag_slot(b, {"equip", -1, slot});
        _equip.push_back({slot, b});
    }
    header(left, Loc::tr("Bolsa"));
    // More than 10 places switches to the other column count and button size: a bag of 10 still
    // uses the normal grid, one of 11 the big one.
    const bool big = _game.bag.size() > 10;
    auto* grid = left->make_child<Grid>(big ? BAG_COLUMNS_BIG : BAG_COLUMNS, "bag_grid");
    grid->add_constant_override("h_separation", 3);
    grid->add_constant_override("v_separation", 3);
    for (size_t i = 0; i < _game.bag.size(); ++i) {
        auto* b = grid->make_child<SlotButton>(big ? BAG_SIDE_BIG : BAG_SIDE, "bag_" + std::to_string(i));
        _add_bag_slot(b, {"bag", static_cast<int>(i), ""});
        _bag.push_back(b);
    }
    // The keys walk the slots as they are drawn: the worn row over the bag's columns.
    const int columns = big ? BAG_COLUMNS_BIG : BAG_COLUMNS;
    // Only the first bag row links up to the worn row. Columns beyond its end share the last worn
    // slot: with four worn slots, column index 5 goes to min(5, 3) = 3.
    for (size_t i = 0; i < _bag.size(); ++i) {
        size_t col = i % static_cast<size_t>(columns);
        if (i < static_cast<size_t>(columns))
            _bag[i]->set_focus_neighbor(Control::TOP, _equip[std::min(col, _equip.size() - 1)].second);
    }
    // The way back down is clamped in the same manner, so a bag with fewer places than there are
    // worn slots still gives each of them a target.
    for (size_t i = 0; i < _equip.size(); ++i)
        if (!_bag.empty()) _equip[i].second->set_focus_neighbor(Control::BOTTOM, _bag[std::min(i, _bag.size() - 1)]);
    auto* card_well = bag_page->make_child<Panel>("card_well");
    card_well->add_stylebox_override("panel", UiKit::well_box(5));
    card_well->size_flags_h = SizeFlags::EXPAND_FILL;
    // Copied to a local so the callback holds just this pointer and not the screen. The pad is
    // asked about on each call, so plugging one in later is noticed; no input counts as no pad.
    const InputRouter* input = _input;
    _card = card_well->make_child<ItemPanel>(_game, [input]() { return input && input->pad_connected(); });
    add_page(std::move(bag_page));

    // Achievements.
    auto achv = std::make_unique<AchievementsPage>(_achievements, _audio);
    _achv = achv.get();
    // Collecting happens inside the achievements page, so the slots and the sheet are told to
    // reread the game state.
    _achv->collected.connect(alive_token(), [this]() { refresh(); });
    add_page(std::move(achv));

    auto* buttons = list->make_child<HBox>("buttons");
    buttons->alignment = BoxContainer::CENTER;
    _quit = buttons->add_child(UiKit::button(Loc::tr("Salvar e sair")));
    _quit->pressed.connect(alive_token(), [this]() { save_quit.emit(); });
    _options = buttons->add_child(UiKit::button(Loc::tr("Opções")));
    _options->pressed.connect(alive_token(), [this]() { open_options.emit(); });
    _go = buttons->add_child(UiKit::button(Loc::tr("Continuar")));
    _go->pressed.connect(alive_token(), [this]() { resume.emit(); });
    // Left and right stay on the row: the pages above reach farther to each side.
    Button* row[] = {_quit, _options, _go};
    // The row wraps around: for i = 0 the left neighbour is (0 + 2) % 3 = 2, so left from the
    // first button lands on the last, and right from the last is (2 + 1) % 3 = 0. Adding 2 instead
    // of subtracting 1 keeps the unsigned index from going below zero.
    for (size_t i = 0; i < 3; ++i) {
        row[i]->custom_minimum_size.x = BUTTON_WIDTH;
        row[i]->set_focus_neighbor(Control::LEFT, row[(i + 2) % 3]);
        row[i]->set_focus_neighbor(Control::RIGHT, row[(i + 1) % 3]);
    }
    // Going back does the same as the continue button.
    back.connect(alive_token(), [this]() { resume.emit(); });
    // Must be set before set_page(), which returns at once while it is false.
    _built = true;
    set_page("status");
    // Has to follow set_page(), which puts the focus on the tab; the screen should open on the
    // continue button.
    if (tree()) UiManager::of(tree()).set_focus(_go);
}

// Wires a slot of the bag page so that focus selects it and a press selects it and opens its menu.
// The status sheet's slots go through open_slot_menu() instead.
void InventoryScreen::_add_bag_slot(SlotButton* b, const Place& place) {
    b->focus_entered.connect(alive_token(), [this, place]() {
        // Skips a full refresh when focus returns to the slot already selected, for example after
        // set_focus() is called on it again.
        if (!(_selection == place)) select(place);
    });
    b->pressed.connect(alive_token(), [this, b, place]() {
        if (_menu_open()) return;
        UiKit::pop(b, UiKit::POP_PRESS);
        // The selection must be set before the menu opens, because menu_options() builds its
        // entries from it.
        select(place);
        open_menu(b);
    });
}

// Without a tree there is nowhere to look for a menu, so the answer is no.
bool InventoryScreen::_menu_open() const { return tree() && ItemMenu::find_open(tree()); }

void InventoryScreen::_play(const std::string& sound, double pitch) const {
    if (_audio) _audio->play(sound, pitch);
}

// Returns null for an unknown page. The second bound covers calls made before ready() has created
// the tabs.
Button* InventoryScreen::tab_button(const std::string& page) const {
    std::string p = _canonical(page);
    for (size_t i = 0; i < PAGES.size() && i < _tabs.size(); ++i)
        if (PAGES[i].first == p) return _tabs[i];
    return nullptr;
}

SlotButton* InventoryScreen::equip_slot(const std::string& slot) const {
    for (const auto& [s, b] : _equip)
        if (s == slot) return b;
    return nullptr;
}

// Null for a negative index or one past the buttons that were built.
SlotButton* InventoryScreen::bag_slot(int index) const {
    return index >= 0 && index < static_cast<int>(_bag.size()) ? _bag[static_cast<size_t>(index)] : nullptr;
}

// Switches the visible page, refreshes it where needed, rewires the focus links around the tabs
// and moves focus to the page's tab. An unknown name leaves everything as it was.
void InventoryScreen::set_page(const std::string& page_name) {
    std::string page = _canonical(page_name);
    // One past the end stands for "not found" until the loop finds a match.
    size_t at = PAGES.size();
    for (size_t i = 0; i < PAGES.size(); ++i)
        if (PAGES[i].first == page) at = i;
    if (at == PAGES.size() || !_built) return;
    _page = page;
    for (size_t i = 0; i < _pages.size(); ++i) {
        _pages[i]->visible = i == at;
        // Sets the toggle state without its signal, since this code already is the response to a
        // tab press.
        _tabs[i]->set_pressed_no_signal(i == at);
    }
    if (page == "status") _sheet->refresh();
    if (page == "attacks") _attacks->refresh();
    // The slots show what is worn and carried from the moment the page is shown, not only once
    // something there is focused.
    if (page == "bag") refresh();
    // Down from the tabs goes into the page shown, at its first control.
    Control* first = nullptr;
    if (page == "status") first = _sheet->slot_button("head");
    else if (page == "attacks" && !_attacks->cards().empty()) first = _attacks->cards().front();
    else if (page == "bag" && !_equip.empty()) first = _equip.front().second;
    else if (page == "achv" && !_achv->cards().empty()) first = _achv->cards().front();
    // Every tab gets the link, not only the current one, because focus can walk along the row
    // without changing the page. The target stays null when the attacks or achievements page has
    // no cards.
    for (Button* t : _tabs) t->set_focus_neighbor(Control::BOTTOM, first);
    if (page == "bag")
        for (const auto& e : _equip) e.second->set_focus_neighbor(Control::TOP, _tabs[at]);
    if (tree()) UiManager::of(tree()).set_focus(_tabs[at]);
}

// Steps through the pages with the "potion" (back) and "special" (forward) actions; back wins if
// both come in one frame. An open item menu blocks this, so the page cannot change underneath it.
void InventoryScreen::process(double) {
    if (!_built || !_input || _menu_open()) return;
    int step = _input->just_pressed("potion") ? -1 : _input->just_pressed("special") ? 1 : 0;
    if (step == 0) return;
    size_t n = PAGES.size(), at = 0;
    for (size_t i = 0; i < n; ++i)
        if (PAGES[i].first == _page) at = i;
    if (UiKit::sound_player()) UiKit::sound_player()("ui");
    // Wraps at both ends: with n = 4, back from 0 gives (0 + 4 - 1) % 4 = 3 and forward from 3
    // gives 4 % 4 = 0. Adding n first avoids unsigned underflow.
    set_page(PAGES[(step > 0 ? at + 1 : at + n - 1) % n].first);
}

// Resolves a place to its item, or null if it is out of range, empty or of an unknown kind. The
// pointer leads into the game state, so do not keep it across a change to that place.
const Item* InventoryScreen::_item_at(const Place& p) const {
    if (p.where == "bag") {
        if (p.index < 0 || p.index >= static_cast<int>(_game.bag.size())) return nullptr;
        const auto& place = _game.bag[static_cast<size_t>(p.index)];
        return place ? &*place : nullptr;
    }
    if (p.where == "equip") {
        auto it = _game.equipment.find(p.slot);
        return it != _game.equipment.end() && it->second ? &*it->second : nullptr;
    }
    return nullptr;
}

SlotButton* InventoryScreen::_slot_of(const Place& p) const {
    if (p.where == "bag") return bag_slot(p.index);
    if (p.where == "equip") return equip_slot(p.slot);
    return nullptr;
}

void InventoryScreen::select(const Place& place) {
    _selection = place;
    refresh();
}

// Builds the menu for the selected item, empty when there is none. Whether an entry is enabled is
// decided now, while its action looks up the selection again when chosen.
std::vector<ItemMenu::Option> InventoryScreen::menu_options() {
    std::vector<ItemMenu::Option> out;
    const Place s = _selection;
    const Item* item = _item_at(s);
    if (!item) return out;
    // Fits the bool-returning actions to the menu's callback: the result is dropped and the screen
    // redrawn.
    auto then_refresh = [this](std::function<bool()> fn) {
        return [this, fn]() {
            fn();
            refresh();
        };
    };
    if (s.where == "bag") {
        out.push_back({"Equipar", then_refresh([this]() { return do_action(); }), _game.can_equip(*item)});
        out.push_back({"Descartar", then_refresh([this]() { return do_discard(); }), !item->locked});
        out.push_back({item->locked ? "Destravar" : "Travar", then_refresh([this]() { return toggle_lock(); }), true});
    } else {
        // A worn weapon can only be swapped, never put away, and other pieces need a free bag
        // place; a negative free_bag_slot() means there is none.
        out.push_back({"Guardar", then_refresh([this]() { return do_action(); }),
                       s.slot != "weapon" && _game.free_bag_slot() >= 0});
    }
    return out;
}

// Returns null and opens nothing if there is no origin, a menu is already up or the selection is
// empty. The starting focus is chosen by comparing the caption "Equipar", so that text must change
// here and in menu_options() together.
ItemMenu* InventoryScreen::open_menu(SlotButton* origin) {
    if (!origin || _menu_open()) return nullptr;
    std::vector<ItemMenu::Option> options = menu_options();
    if (options.empty()) return nullptr;
    // An item the hero cannot wear opens on "Cancelar": a quick second press must not throw it away.
    std::string focus = options.front().label == "Equipar" && !options.front().enabled ? "Cancelar" : "";
    return ItemMenu::open(origin, std::move(options), focus);
}

// Lists each wearable bag item that fits this slot, then the entry to put away what is worn. Items
// the hero cannot equip are left out here, whereas menu_options() shows them disabled.
std::vector<ItemMenu::Option> InventoryScreen::slot_menu_options(const std::string& slot) {
    std::vector<ItemMenu::Option> out;
    for (size_t i = 0; i < _game.bag.size(); ++i) {
        const auto& place = _game.bag[i];
        if (!place || place->slot != slot || !_game.can_equip(*place)) continue;
        // The action keeps the bag index, not the item, so it equips whatever sits at that index
        // when chosen.
        int index = static_cast<int>(i);
        out.push_back({Loc::fill(Loc::tr("Equipar: %s"), {place->display_name()}), [this, index]() {
                           if (_game.equip_from_bag(index)) _play("pickup");
                           refresh();
                       },
                       true});
    }
    auto worn = _game.equipment.find(slot);
    if (worn != _game.equipment.end() && worn->second && slot != "weapon")
        out.push_back({"Guardar", [this, slot]() {
                           if (_game.unequip(slot)) _play("pickup");
                           refresh();
                       },
                       _game.free_bag_slot() >= 0});
    // A disabled entry keeps the list from being empty, which is why open_slot_menu() needs no
    // check for that.
    if (out.empty()) out.push_back({"Nada na bolsa para este espaço", nullptr, false});
    return out;
}

ItemMenu* InventoryScreen::open_slot_menu(const std::string& slot, SlotButton* origin) {
    if (!origin || _menu_open()) return nullptr;
    return ItemMenu::open(origin, slot_menu_options(slot));
}

// Equips the selected bag item or puts away the selected worn one, and returns whether the game
// accepted it. The selection stays on the same place, so the card then describes whatever is there
// now, or the hint if nothing is.
bool InventoryScreen::do_action() {
    const Place s = _selection;
    bool done = false;
    if (s.where == "bag" && _item_at(s)) done = _game.equip_from_bag(s.index);
    else if (s.where == "equip" && _item_at(s)) done = _game.unequip(s.slot);
    if (done) _play("pickup");
    refresh();
    return done;
}

bool InventoryScreen::do_discard() {
    const Place s = _selection;
    const Item* item = s.where == "bag" ? _item_at(s) : nullptr;
    // The menu already disables this for locked items; the check here also covers direct calls.
    if (!item || item->locked) return false;
    // The place is emptied, not erased, so later items keep their indices and still match their
    // buttons. The item pointer is dead from here on.
    _game.bag[static_cast<size_t>(s.index)] = std::nullopt;
    _game.changed.emit();
    refresh();
    return true;
}

bool InventoryScreen::toggle_lock() {
    const Place s = _selection;
    Item* item = nullptr;
    if (s.where == "bag" && _item_at(s)) item = &*_game.bag[static_cast<size_t>(s.index)];
    else if (s.where == "equip" && _item_at(s)) item = &*_game.equipment[s.slot];
    if (!item) return false;
    item->locked = !item->locked;
    // The item was edited directly, so the change has to be announced from here.
    _game.changed.emit();
    refresh();
    return true;
}

// Hands over to the achievements page; without one the result is a default reward.
Achievements::Reward InventoryScreen::collect(const std::string& track) {
    return _achv ? _achv->collect(track) : Achievements::Reward{};
}

// Rereads the game state into the worn slots, the bag slots, the status sheet and the card. The
// guard matters because the sheet and card do not exist before ready() has finished.
void InventoryScreen::refresh() {
    if (!_built) return;
    for (const auto& [slot, b] : _equip) {
        auto it = _game.equipment.find(slot);
        b->set_item(it == _game.equipment.end() ? std::nullopt : it->second);
        b->selected = _selection == Place{"equip", -1, slot};
    }
    for (size_t i = 0; i < _bag.size(); ++i) {
        // Buttons beyond the bag's current size are shown empty, so a bag that shrank is not read
        // past its end.
        _bag[i]->set_item(i < _game.bag.size() ? _game.bag[i] : std::nullopt);
        _bag[i]->selected = _selection == Place{"bag", static_cast<int>(i), ""};
    }
    _sheet->refresh();
    _show_detail();
}

// Fills the card in one of three ways: the hint for an empty place, a comparison with the hero's
// gear for a bag item, or a note for a worn one, with an extra line for the weapon.
void InventoryScreen::_show_detail() {
    const Place s = _selection;
    const Item* item = _item_at(s);
    if (!item) {
        _card->show_item(std::nullopt, {ItemPanel::escape(Loc::tr(HINT))});
        return;
    }
    if (s.where == "bag") {
        _card->show_item(*item, ItemPanel::compare(*item, _game));
        return;
    }
    std::vector<std::string> lines = {ItemPanel::paint(Loc::tr("Item equipado"), ItemPanel::NOTE)};
    if (s.slot == "weapon")
        lines.push_back(ItemPanel::paint(Loc::tr("A arma não sai: troque por outra da bolsa"), ItemPanel::NOTE));
    _card->show_item(*item, lines);
}

// Names the focused control as text, such as "bag 0" or "tab status", or returns an empty string
// if nothing known has focus. The specific lists are searched first; only then does a plain button
// answer with its caption.
std::string InventoryScreen::focus_text() const {
    if (!tree()) return "";
    Control* f = UiManager::of(tree()).focus_owner();
    if (!f) return "";
    for (size_t i = 0; i < _bag.size(); ++i)
        if (_bag[i] == f) return "bag " + std::to_string(i);
    for (const auto& [slot, b] : _equip)
        if (b == f) return "equip " + slot;
    for (const std::string& slot : Item::SLOTS)
        if (_sheet && _sheet->slot_button(slot) == f) return "doll " + slot;
    for (size_t i = 0; i < _tabs.size(); ++i)
        if (_tabs[i] == f) return "tab " + PAGES[i].first;
    auto* b = dynamic_cast<Button*>(f);
    if (!b) return "";
    // Walks up the parents, since a menu's buttons are told apart from the screen's own only by
    // having an ItemMenu above them.
    for (const Node* n = b; n; n = n->parent())
        if (dynamic_cast<const ItemMenu*>(n)) return "menu " + b->text;
    return b->text;
}
