/*
 * Runs the camp's shop screen: it rolls a stock of offers plus one arcane item, trades gold or
 * purple coins for items, and shows the shelf and the hero's gear in two tabs. The constructor
 * restores the stock from a state record or rolls a new one, and changes to the stock are written
 * back to that record. Rows stand for fixed places, not items; focusing or pressing one sets the
 * shared selection, from which the card and the item menu are built. The trade methods check their
 * own conditions and change the game, and a refresh then redraws prices, rows, focus and card from
 * the result.
 */
#include "game/ui/Merchant.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "game/data/HeroClasses.hpp"
#include "game/data/ItemDB.hpp"
#include "game/data/Loc.hpp"
#include "game/services/Audio.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"
#include "game/ui/ItemPanel.hpp"
#include "game/ui/ItemRow.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/HBox.hpp"
#include "ui/kit/Label.hpp"
#include "ui/kit/Panel.hpp"
#include "ui/kit/ScrollContainer.hpp"
#include "ui/kit/ToggleButton.hpp"
#include "ui/kit/UiManager.hpp"
#include "ui/kit/VBox.hpp"

namespace {
// Sums and prices are worked out in 64 bits and brought back here: a negative result becomes 0 and
// one beyond the int range becomes INT_MAX, so gold cannot wrap round.
int saturate(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, INT_MAX)); }

// Accepts numbers stored as floating point too, so 2.6 gives 3. On failure out keeps its old
// value.
bool whole(const Merchant::State& v, int& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (!std::isfinite(d)) return false;
    // The clamp has to come before the cast, because converting a double outside the int range is
    // undefined behaviour.
    out = static_cast<int>(std::clamp(std::round(d), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    return true;
}

// Null, or anything else that is not an object, reads as an empty place.
std::optional<Item> item_of(const Merchant::State& v) {
    if (!v.is_object()) return std::nullopt;
    return Item::from_dict(v);
}

// An empty place is stored as null, which item_of turns back into an empty place, so the positions
// on the shelf survive a save and a load.
Merchant::State record_of(const std::optional<Item>& item) { return item ? item->to_dict() : Merchant::State(); }
}  // namespace

Merchant::Merchant(GameState& game, MetaProgress& meta, SaveManager& save, State& state, const InputRouter* input,
                   Audio* audio)
    : Screen("shop"), _game(game), _meta(meta), _save(save), _state(state), _input(input), _audio(audio) {
    // Only a record without a usable list of offers leads to a new roll, so coming back to the
    // shop does not renew the stock for free. The special item is made after the offers because
    // its rarity is measured against theirs.
    if (!_read_state()) {
        sell_rate = _game.rng().range_real(SELL_RATE_MIN, SELL_RATE_MAX);
        rerolls = 0;
        offers = make_offers();
        _make_special();
    }
    // Written in both cases: a new stock is held from now on, and a restored one replaces the
    // record with its clamped values.
    _write_state();
}

// Depth counts from 1 for prices and rolls, even when the game's dungeon number is 0 or below.
int Merchant::_depth() const { return std::max(1, _game.dungeon); }

// Null for an index out of range as well as for a sold place. The pointer leads into the offers
// list, so it must not be used after that place is changed or the list is replaced.
const Item* Merchant::_offer_at(int i) const {
    if (i < 0 || i >= static_cast<int>(offers.size()) || !offers[static_cast<size_t>(i)]) return nullptr;
    return &*offers[static_cast<size_t>(i)];
}

const Item* Merchant::_bag_at(int i) const {
    if (i < 0 || i >= static_cast<int>(_game.bag.size()) || !_game.bag[static_cast<size_t>(i)]) return nullptr;
    return &*_game.bag[static_cast<size_t>(i)];
}

// A slot missing from the map and a slot that is present but empty both give null.
const Item* Merchant::_worn_in(const std::string& slot) const {
    auto it = _game.equipment.find(slot);
    return it != _game.equipment.end() && it->second ? &*it->second : nullptr;
}

// Adds up the same items at the same prices as sell_junk, so the button promises what the sale
// pays. The dereference relies on junk listing occupied places only.
int Merchant::_junk_total() const {
    int total = 0;
    for (int i : junk()) total = saturate(static_cast<int64_t>(total) + sell_price(*_bag_at(i)));
    return total;
}

// Made again until it is neither basic nor something the hero or the shelf already has by
// name; a basic one left after all tries is swapped for a better one of its kind.
Item Merchant::_worth(const std::function<Item()>& make, const std::vector<std::optional<Item>>& so_far) {
    // Names count as taken across the offers made so far, the worn gear and the bag, so the shelf
    // is steered away from what the hero already owns.
    std::set<std::string> taken;
    for (const auto& o : so_far)
        if (o) taken.insert(o->name);
    for (const auto& [slot, item] : _game.equipment)
        if (item) taken.insert(item->name);
    for (const auto& place : _game.bag)
        if (place) taken.insert(place->name);
    Item item = make();
    // The first item counts as a try, so make runs at most WORTH_TRIES times and the loop ends
    // even when every possible name is taken. In that case a repeated name is let through, as long
    // as the item is not basic.
    for (int t = 1; t < WORTH_TRIES && (ItemDB::is_basic(item) || taken.count(item.name)); ++t) item = make();
    if (!ItemDB::is_basic(item)) return item;
    Rng& rng = _game.rng();
    // The replacement keeps the weapon type or armour slot but goes up one tier and has a rarity
    // of at least 1.
    if (item.slot == "weapon")
        return ItemDB::make_weapon(item.weapon_type, item.tier + 1, std::max(item.rarity, 1), rng);
    return ItemDB::make_armor(item.slot, item.tier + 1, 1, "", rng);
}

// The shelf is filled in a fixed order: two potions, two weapons, one piece for each armour slot,
// then random items for the class until OFFER_COUNT is reached. Each item after the potions is
// made with the list so far in view, which is how repeats among them are avoided.
std::vector<std::optional<Item>> Merchant::make_offers() {
    Rng& rng = _game.rng();
    const int d = _depth();
    const std::string cls = _game.class_id;
    std::vector<std::optional<Item>> out;
    std::vector<std::string> pool = ItemDB::potion_pool(d);
    rng.shuffle(pool);
    // A healing potion first, then another kind of potion.
    std::string first = "heal";
    // Takes the first kind in the shuffled pool that is not stamina; the preset kind stands when
    // the pool holds nothing else.
    for (const std::string& k : pool)
        if (k != "stamina") {
            first = k;
            break;
        }
    Item p1 = ItemDB::make_potion(first);
    Item p2 = ItemDB::make_potion("stamina");
    // Potions are compared by name rather than by key, so two keys that make a potion of the same
    // name do not fill both places. Stamina remains when the pool offers no second name.
    for (const std::string& k : pool)
        if (ItemDB::make_potion(k).name != p1.name) {
            p2 = ItemDB::make_potion(k);
            break;
        }
    out.push_back(p1);
    out.push_back(p2);
    const std::vector<std::string>& weapons = HeroClasses::get(cls).weapons;
    auto weapon = [&]() {
        // A class without a weapon list falls back to its starting weapon; picking from an empty
        // list is thereby avoided.
        const std::string& type = weapons.empty() ? HeroClasses::get(cls).start_weapon : rng.pick(weapons);
        // Tier and rarity are drawn in statements of their own because C++ leaves the order of
        // function arguments open, and the two draws from the shared generator would then have no
        // fixed order.
        int tier = ItemDB::roll_tier(d, rng);
        int rarity = ItemDB::roll_rarity(d, rng);
        return ItemDB::make_weapon(type, tier, rarity, rng);
    };
    for (int i = 0; i < 2; ++i) out.push_back(_worth(weapon, out));
    for (const std::string& slot : ItemDB::ARMOR_SLOTS) {
        auto armour = [&]() {
            int tier = ItemDB::roll_tier(d, rng);
            int rarity = ItemDB::roll_rarity(d, rng);
            return ItemDB::make_armor(slot, tier, rarity, cls, rng);
        };
        out.push_back(_worth(armour, out));
    }
    while (static_cast<int>(out.size()) < OFFER_COUNT)
        out.push_back(_worth([&]() { return ItemDB::random_for_class(cls, d, rng); }, out));
    return out;
}

// Needs the offers to be in place already, and replaces any special item still unsold.
void Merchant::_make_special() {
    Rng& rng = _game.rng();
    const int d = _depth();
    int best = 0;
    for (const auto& o : offers)
        if (o) best = std::max(best, o->rarity);
    // One step rarer than the best offer, held between 2 and 4: a best of 0 gives 2, a best of 2
    // gives 3, and a best of 4 stays at 4.
    int rarity = std::clamp(std::max(best + 1, 2), 2, 4);
    const HeroClasses::Record& cls = HeroClasses::get(_game.class_id);
    Item item;
    if (rng.chance(SPECIAL_WEAPON_CHANCE)) {
        const std::string& type = cls.weapons.empty() ? cls.start_weapon : rng.pick(cls.weapons);
        // The weapon is one tier above the roll, but not above 4.
        item = ItemDB::make_weapon(type, std::min(ItemDB::roll_tier(d, rng) + 1, 4), rarity, rng);
        // The bonus is added after the item is made, on top of what its tier and rarity gave it;
        // armour gets its extra point the same way.
        item.dice += 2;
    } else {
        const std::string& slot = rng.pick(ItemDB::ARMOR_SLOTS);
        item = ItemDB::make_armor(slot, ItemDB::roll_tier(d, rng) + 1, rarity, _game.class_id, rng);
        item.armor += 1;
    }
    item.name += " (arcano)";
    special = item;
    // The price follows the rarity, with an even chance of one coin more if the range draw is
    // uniform, and is then held to the same limits that _read_state applies to a stored price.
    special_price = std::clamp(rarity + rng.range_int(0, 1), SPECIAL_PRICE_MIN, SPECIAL_PRICE_MAX);
}

// Rebuilds the whole record from the members, so a field added to the stock has to be added both
// here and in _read_state. The record belongs to the caller and outlives a visit through the
// reference.
void Merchant::_write_state() {
    State list = State::array();
    for (const auto& o : offers) list.push_back(record_of(o));
    _state = State::object();
    _state["sell_rate"] = sell_rate;
    _state["offers"] = list;
    _state["special"] = record_of(special);
    _state["special_price"] = special_price;
    _state["rerolls"] = rerolls;
}

// The stock as the camp keeps it; false for a record that holds no shop yet.
bool Merchant::_read_state() {
    if (!_state.is_object() || !_state.contains("offers") || !_state["offers"].is_array()) return false;
    offers.clear();
    for (const State& o : _state["offers"]) {
        // Surplus records are dropped here and the resize below pads a short list with empty
        // places, so a restored shelf has exactly OFFER_COUNT places, one for each offer row.
        if (static_cast<int>(offers.size()) == OFFER_COUNT) break;
        offers.push_back(item_of(o));
    }
    offers.resize(OFFER_COUNT);
    special = _state.contains("special") ? item_of(_state["special"]) : std::nullopt;
    int n = 0;
    // A missing or unreadable price becomes the minimum, and one out of range is pulled back
    // inside it.
    special_price = _state.contains("special_price") && whole(_state["special_price"], n)
                        ? std::clamp(n, SPECIAL_PRICE_MIN, SPECIAL_PRICE_MAX)
                        : SPECIAL_PRICE_MIN;
    // A negative count would make the reroll price fall to zero, so it is raised to 0.
    rerolls = _state.contains("rerolls") && whole(_state["rerolls"], n) ? std::max(0, n) : 0;
    double rate = _state.contains("sell_rate") && _state["sell_rate"].is_number() ? _state["sell_rate"].get<double>()
                                                                                   : DEFAULT_SELL_RATE;
    // Finiteness is tested before the clamp because NaN fails every comparison and would pass
    // through it unchanged.
    sell_rate = std::isfinite(rate) ? std::clamp(rate, SELL_RATE_MIN, SELL_RATE_MAX) : DEFAULT_SELL_RATE;
    return true;
}

// Rounds to the nearest coin and pays at least 1. At a rate of 0.25, for example, a value of 10
// gives 2.5 and so 3 coins, while a value of 1 rounds to 0 and still brings 1.
int Merchant::sell_price(const Item& item) const {
    return std::max(1, saturate(std::llround(static_cast<double>(item.value) * sell_rate)));
}

// Grows with depth and with the rerolls already made: at depth 3 the base is 15 + 15 = 30, so the
// first reroll costs 30 and the third 30 * 3 = 90.
int Merchant::reroll_price() const {
    int64_t base = 15 + 5 * static_cast<int64_t>(_depth());
    return saturate(base * (1 + static_cast<int64_t>(rerolls)));
}

void Merchant::_play(const std::string& sound) const {
    if (_audio) _audio->play(sound);
}

// Returns false with gold and shelf untouched when the place is empty, the gold is short or the
// item cannot be taken in. Gold is paid only after the item has been accepted, so a full bag costs
// nothing.
bool Merchant::buy(int i) {
    const Item* offer = _offer_at(i);
    if (!offer) return false;
    // A copy, because the place that offer points to is overwritten further down.
    Item item = *offer;
    if (_game.gold < item.value) return false;
    // A potion fills an empty potion slot; anything else needs a free bag place.
    if (!_game.add_to_bag(item)) return false;
    _game.gold -= item.value;
    // A potion stays on the shelf at a raised price, rounded up: 10 gold with a step of 1.25 would
    // become 13. The one bought keeps its old value. Other items leave an empty place, so the
    // indexes of the rest do not shift.
    if (item.is_potion()) {
        Item again = item;
        again.value = saturate(static_cast<int64_t>(std::ceil(static_cast<double>(item.value) * POTION_PRICE_STEP)));
        offers[static_cast<size_t>(i)] = again;
    } else {
        offers[static_cast<size_t>(i)] = std::nullopt;
    }
    if (_selection.where == "shop" && _selection.index == i) _selection = {};
    // The stock record must follow the shelf at once, or reopening the shop would bring back what
    // was sold.
    _write_state();
    _game.changed.emit();
    _play("buy");
    return true;
}

bool Merchant::buy_and_equip(int i) {
    const Item* offer = _offer_at(i);
    if (!offer || offer->is_potion() || !_game.can_equip(*offer)) return false;
    // The free place is looked up before buying, since afterwards it is no longer free. Equipping
    // from it relies on add_to_bag using this same place.
    int place = _game.free_bag_slot();
    if (place < 0 || !buy(i)) return false;
    return equip(place);
}

bool Merchant::_buy_special(bool and_equip) {
    if (!special) return false;
    if (and_equip && (special->is_potion() || !_game.can_equip(*special))) return false;
    int place = _game.free_bag_slot();
    // Coins and room are both checked before anything is spent, because nothing below gives coins
    // back. The item is then put straight into the place found, so no later step can refuse it.
    if (_meta.purple < special_price || place < 0) return false;
    if (!_meta.spend_purple(special_price)) return false;
    _game.bag[static_cast<size_t>(place)] = *special;
    special = std::nullopt;
    _selection = {};
    _write_state();
    _game.changed.emit();
    _play("buy");
    if (and_equip) equip(place);
    // The save comes after the item is in the bag and, if asked for, equipped, so the stored
    // campaign shows the finished trade.
    _purple_spent();
    return true;
}

// The profile has already kept the coins; the campaign keeps what they bought at once, so a
// crash in the camp cannot lose the item and keep the coins spent.
void Merchant::_purple_spent() { _save.save_campaign(_game, "camp"); }

bool Merchant::buy_special() { return _buy_special(false); }
bool Merchant::buy_special_and_equip() { return _buy_special(true); }

// Potions are refused here, as are items the hero cannot use.
bool Merchant::equip(int bag_index) {
    if (bag_index < 0 || bag_index >= static_cast<int>(_game.bag.size())) return false;
    const auto& place = _game.bag[static_cast<size_t>(bag_index)];
    if (!place || place->is_potion() || !_game.can_equip(*place)) return false;
    if (!_game.equip_from_bag(bag_index)) return false;
    _play("pickup");
    // The selection stays on the bag place, so the card shows whatever lies there after the
    // change, or the hint if it is empty.
    _selection = {"bag", bag_index, ""};
    return true;
}

// A locked item is refused, which protects it from single sales and from the sale of all junk
// alike.
bool Merchant::sell(int bag_index) {
    if (bag_index < 0 || bag_index >= static_cast<int>(_game.bag.size())) return false;
    auto& place = _game.bag[static_cast<size_t>(bag_index)];
    if (!place || place->locked) return false;
    _game.gold = saturate(static_cast<int64_t>(_game.gold) + sell_price(*place));
    // The place is emptied rather than erased, so other bag indexes stay valid. Selling several
    // items by a list of indexes, as sell_junk does, depends on this.
    place = std::nullopt;
    _selection = {};
    _game.changed.emit();
    _play("coin");
    return true;
}

// Junk is anything of rarity 0 that is neither locked nor a potion. The indexes come out in rising
// order.
std::vector<int> Merchant::junk() const {
    std::vector<int> out;
    for (size_t i = 0; i < _game.bag.size(); ++i) {
        const auto& p = _game.bag[i];
        if (p && p->rarity == 0 && !p->locked && !p->is_potion()) out.push_back(static_cast<int>(i));
    }
    return out;
}

int Merchant::sell_junk() {
    int total = 0;
    for (int i : junk()) {
        // The price is read before the sale because sell empties the place it is read from.
        int price = sell_price(*_game.bag[static_cast<size_t>(i)]);
        if (!sell(i)) continue;
        total = saturate(static_cast<int64_t>(total) + price);
    }
    if (total > 0) _play("coin");
    return total;
}

// Finds the usable bag weapon with the highest damage, or -1 if there is none. On equal damage the
// earlier place wins, and a locked weapon counts too, since it would be worn and not sold.
int Merchant::spare_weapon() const {
    int best = -1;
    for (size_t i = 0; i < _game.bag.size(); ++i) {
        const auto& p = _game.bag[i];
        if (!p || p->slot != "weapon" || !_game.can_equip(*p)) continue;
        if (best < 0 || p->damage > _game.bag[static_cast<size_t>(best)]->damage) best = static_cast<int>(i);
    }
    return best;
}

bool Merchant::sell_equipped(const std::string& slot) {
    auto it = _game.equipment.find(slot);
    if (it == _game.equipment.end() || !it->second) return false;
    // Copied first, because the slot is refilled or emptied before the price is worked out.
    Item sold = *it->second;
    if (slot == "weapon") {
        // The hero keeps a weapon: the best spare takes the old one's place, which then goes.
        int spare = spare_weapon();
        // Without a spare the sale is refused before any gold moves, so the hero is not left
        // unarmed.
        if (spare < 0 || !_game.equip_from_bag(spare)) return false;
        // The exchange has put the sold weapon where the spare was; leaving it there would pay for
        // it and keep it as well.
        _game.bag[static_cast<size_t>(spare)] = std::nullopt;
    } else {
        it->second = std::nullopt;
    }
    _game.gold = saturate(static_cast<int64_t>(_game.gold) + sell_price(sold));
    // Health is brought back within limits once the gear is gone, and before listeners hear of the
    // change.
    _game._clamp_hp();
    _selection = {};
    _game.changed.emit();
    _play("coin");
    return true;
}

// Renews the offers and the special item together, sold places included, while the sell rate stays
// as it was. The price is fixed before the count goes up, so this reroll is paid at the rate
// shown.
bool Merchant::reroll() {
    int price = reroll_price();
    if (_game.gold < price) return false;
    _game.gold -= price;
    // The count stops at INT_MAX, as adding one more would overflow a signed int.
    rerolls = rerolls == INT_MAX ? rerolls : rerolls + 1;
    offers = make_offers();
    _make_special();
    _selection = {};
    _write_state();
    _game.changed.emit();
    _play("buy");
    return true;
}

// Works on any occupied place, potions included.
bool Merchant::toggle_lock(int bag_index) {
    if (bag_index < 0 || bag_index >= static_cast<int>(_game.bag.size())) return false;
    auto& place = _game.bag[static_cast<size_t>(bag_index)];
    if (!place) return false;
    place->locked = !place->locked;
    _game.changed.emit();
    return true;
}

void Merchant::ready() {
    back.connect(alive_token(), [this]() { finished.emit(); });
    _build();
    // Must be set before set_tab, which leaves the controls alone until the screen is built.
    _built = true;
    set_tab("buy");
}

// Each row is tied for good to one place; refreshes change the item shown in it, not the place.
// The handlers hold their own copy of it, and the list kept here lets row_of and _where_of
// translate both ways.
ItemRow* Merchant::_add_row(VBox* list, const Selection& where) {
    ItemRow* row = list->make_child<ItemRow>();
    row->size_flags_h = SizeFlags::EXPAND_FILL;
    row->focus_entered.connect(alive_token(), [this, where]() { _row_focused(where); });
    row->pressed.connect(alive_token(), [this, row, where]() { _row_pressed(row, where); });
    _row_places.push_back({row, where});
    return row;
}

// Creates the controls once, mostly without texts or prices; the first refresh, started by
// set_tab, fills them in.
void Merchant::_build() {
    VBox* list = UiKit::screen(this, WIDTH);

    auto* head = list->make_child<HBox>("header");
    auto* title = head->add_child(UiKit::label(Loc::tr("Mercador"), 12, TITLE_COLOR));
    title->align = TextAlign::LEFT;
    title->size_flags_h = SizeFlags::EXPAND_FILL;
    auto number_label = [&](int size, Color c) {
        Label* l = head->add_child(UiKit::label("", size, c));
        l->auto_translate = false;
        l->size_flags_v = SizeFlags::SHRINK_CENTER;
        return l;
    };
    _gold = number_label(8, GOLD_COLOR);
    _purple = number_label(8, PURPLE_COLOR);
    _rate = number_label(7, RATE_COLOR);

    auto* tabs = list->make_child<HBox>("tabs");
    auto tab = [&](const std::string& text, const char* id) {
        auto* t = tabs->make_child<ToggleButton>(text);
        t->custom_minimum_size = {70, 16};
        UiKit::hover_focus(t);
        std::string which = id;
        t->pressed.connect(alive_token(), [this, t, which]() {
            if (UiKit::sound_player()) UiKit::sound_player()("ui");
            UiKit::pop(t, UiKit::POP_PRESS);
            set_tab(which);
        });
        return t;
    };
    _buy_tab = tab(Loc::tr("Comprar"), "buy");
    _sell_tab = tab(Loc::tr("Vender"), "sell");
    Label* hint = tabs->add_child(UiKit::label(Loc::tr("Q/E ou LB/RB trocam a aba"), 6, ItemPanel::NOTE));
    hint->align = TextAlign::RIGHT;
    hint->size_flags_h = SizeFlags::EXPAND_FILL;
    hint->size_flags_v = SizeFlags::SHRINK_CENTER;

    auto* body = list->make_child<HBox>("body");
    auto* list_well = body->make_child<Panel>("list_well");
    list_well->add_stylebox_override("panel", UiKit::well_box(1));
    _scroll = list_well->make_child<ScrollContainer>("rows");
    _scroll->custom_minimum_size = {176, 150};
    _buy_list = _scroll->make_child<VBox>("buy_rows");
    _buy_list->add_constant_override("separation", 1);
    // One row per shelf place, in shelf order, so the row index is also the offer index.
    for (int i = 0; i < OFFER_COUNT; ++i) _offer_rows.push_back(_add_row(_buy_list, {"shop", i, ""}));
    _special_row = _add_row(_buy_list, {"special", 0, ""});
    _special_row->arcane = true;
    _sell_list = _scroll->make_child<VBox>("sell_rows");
    _sell_list->add_constant_override("separation", 1);
    // The order of Item::SLOTS matters: the refresh matches these rows to slots by index.
    for (const std::string& slot : Item::SLOTS) _equip_rows.push_back(_add_row(_sell_list, {"equip", -1, slot}));
    for (size_t i = 0; i < _game.bag.size(); ++i)
        _bag_rows.push_back(_add_row(_sell_list, {"bag", static_cast<int>(i), ""}));
    // Has to remain the last child of the sell list, since rows added later are placed just before
    // it.
    _nothing = _sell_list->add_child(UiKit::label(Loc::tr("Nada para vender"), 7, ItemPanel::NOTE));
    _nothing->custom_minimum_size.y = ItemRow::HEIGHT;
    _nothing->valign = Label::MIDDLE;

    auto* card_well = body->make_child<Panel>("card_well");
    card_well->add_stylebox_override("panel", UiKit::well_box(5));
    card_well->size_flags_h = SizeFlags::EXPAND_FILL;
    const InputRouter* input = _input;
    // The panel asks through this function whenever it needs to know about a gamepad; without an
    // input router the answer is no.
    _card = card_well->make_child<ItemPanel>(_game, [input]() { return input && input->pad_connected(); });

    auto* foot = list->make_child<HBox>("footer");
    _reroll_button = foot->add_child(UiKit::button(""));
    _reroll_button->auto_translate = false;
    _reroll_button->pressed.connect(alive_token(), [this]() {
        reroll();
        refresh();
    });
    _junk_button = foot->add_child(UiKit::button(""));
    _junk_button->auto_translate = false;
    _junk_button->pressed.connect(alive_token(), [this]() {
        sell_junk();
        refresh();
    });
    foot->make_child<Control>("gap")->size_flags_h = SizeFlags::EXPAND_FILL;
    _close_button = foot->add_child(UiKit::button(Loc::tr("Fechar")));
    _close_button->pressed.connect(alive_token(), [this]() { finished.emit(); });
}

// The order matches the list on screen, and the remembered focus index counts along it. Any name
// other than buy gives the sell list.
std::vector<ItemRow*> Merchant::rows(const std::string& tab) const {
    std::vector<ItemRow*> out;
    if (tab == "buy") {
        out = _offer_rows;
        if (_special_row) out.push_back(_special_row);
    } else {
        out = _equip_rows;
        out.insert(out.end(), _bag_rows.begin(), _bag_rows.end());
    }
    return out;
}

ItemRow* Merchant::row_of(const Selection& where) const {
    for (const auto& [row, place] : _row_places)
        if (place == where) return row;
    return nullptr;
}

// A control that is not a row, such as a tab button, gives an empty selection.
Merchant::Selection Merchant::_where_of(const Control* c) const {
    for (const auto& [row, place] : _row_places)
        if (row == c) return place;
    return {};
}

Button* Merchant::tab_button(const std::string& tab) const { return tab == "sell" ? _sell_tab : _buy_tab; }

bool Merchant::_menu_open() const { return tree() && ItemMenu::find_open(tree()); }

void Merchant::select(const std::string& where, int index) {
    _selection = {where, index, ""};
    refresh();
}

// The index of -1 matches the one given to the equipment rows, so the selection compares equal to
// the row's own place.
void Merchant::select(const std::string& where, const std::string& slot) {
    _selection = {where, -1, slot};
    refresh();
}

// Unknown names are ignored. Before the screen is built only the tab and the empty selection are
// recorded.
void Merchant::set_tab(const std::string& tab) {
    if (tab != "buy" && tab != "sell") return;
    _tab = tab;
    _selection = {};
    if (_built) {
        _buy_tab->set_pressed_no_signal(tab == "buy");
        _sell_tab->set_pressed_no_signal(tab == "sell");
        _buy_list->visible = tab == "buy";
        _sell_list->visible = tab == "sell";
        _scroll->set_scroll_vertical(0);
        // The index belonged to the other tab's list and would point to an unrelated row in this
        // one.
        _remembered = -1;
    }
    refresh();
    if (_built) {
        // The list's first row takes the focus now, and again next frame once the new list is
        // laid out.
        _focus_first();
        _focus_first_next = true;
    }
}

void Merchant::_row_focused(const Selection& where) {
    // Focus landing on the row already selected needs no redraw. This also ends the chain in which
    // a refresh moves the focus and the focus asks for a refresh.
    if (_selection == where) return;
    _selection = where;
    refresh();
}

void Merchant::_row_pressed(ItemRow* row, const Selection& where) {
    if (_menu_open()) return;
    // The selection has to be set before the menu opens, because the options are built from it and
    // not from the row.
    _selection = where;
    refresh();
    open_menu(row);
}

// A refresh may move the focus, whose handler calls back in here. Such a nested call only leaves a
// note, and the outer one then runs another pass with the new selection. At most four passes are
// made, so two handlers that keep answering each other cannot hang the screen.
void Merchant::refresh() {
    if (_in_refresh) {
        _refresh_again = true;
        return;
    }
    _in_refresh = true;
    int guard = 0;
    do {
        _refresh_again = false;
        _refresh_once();
    } while (_refresh_again && ++guard < 4);
    _in_refresh = false;
}

void Merchant::_refresh_once() {
    _write_state();
    if (!_built) return;
    UiManager& ui = UiManager::of(tree());
    // The focused row's index is noted before any row is hidden, while the focus can still be
    // found; _repair_focus starts its search from there.
    std::vector<ItemRow*> list = rows(_tab);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == ui.focus_owner()) _remembered = static_cast<int>(i);

    // Bag places come with the hero's level; the shop has a row for each.
    while (_bag_rows.size() < _game.bag.size()) {
        ItemRow* row = _add_row(_sell_list, {"bag", static_cast<int>(_bag_rows.size()), ""});
        // The new row was added after the empty-list label, so it moves up one: with ten children
        // it goes from index 9 to 8 and the label is last again.
        _sell_list->move_child(row, _sell_list->child_count() - 2);
        _bag_rows.push_back(row);
    }

    // The button uses the same price and the same comparison as reroll, so it is enabled exactly
    // when the gold suffices.
    int reroll_cost = reroll_price();
    _reroll_button->text = Loc::fill(Loc::tr("Renovar itens (%d ouro)"), {Loc::integer(reroll_cost)});
    _reroll_button->set_disabled(_game.gold < reroll_cost);
    _reroll_button->visible = _tab == "buy";
    int junk_total = _junk_total();
    _junk_button->text = Loc::fill(Loc::tr("Vender comuns (+%d ouro)"), {Loc::integer(junk_total)});
    _junk_button->set_disabled(junk_total == 0);
    _junk_button->visible = _tab == "sell";

    _gold->text = Loc::fill(Loc::tr("Ouro: %d"), {Loc::integer(_game.gold)});
    _purple->text = Loc::fill(Loc::tr("Moedas roxas: %d"), {Loc::integer(_meta.purple)});
    _rate->text = Loc::fill(Loc::tr("(revenda paga %d%%)"), {Loc::integer(static_cast<int>(std::lround(sell_rate * 100)))});

    for (size_t i = 0; i < _offer_rows.size(); ++i) {
        ItemRow* row = _offer_rows[i];
        const Item* offer = _offer_at(static_cast<int>(i));
        // A sold place hides its row instead of removing it, which keeps rows and places in step.
        row->visible = offer != nullptr;
        if (!offer) continue;
        ItemPanel::Summary s = ItemPanel::summary(*offer, _game);
        row->set_item(*offer, Loc::fill(Loc::tr("%d ouro"), {Loc::integer(offer->value)}), s.text);
        row->note_color = s.color;
        row->price_color = _game.gold >= offer->value ? PRICE_COLOR : ItemPanel::WORSE;
    }
    _special_row->visible = special.has_value();
    if (special) {
        ItemPanel::Summary s = ItemPanel::summary(*special, _game);
        _special_row->set_item(special, Loc::fill(Loc::tr("%d roxas"), {Loc::integer(special_price)}), s.text);
        _special_row->note_color = s.color;
        _special_row->price_color = _meta.purple >= special_price ? PURPLE_COLOR : ItemPanel::WORSE;
    }
    bool any = false;
    for (size_t i = 0; i < _equip_rows.size(); ++i) {
        ItemRow* row = _equip_rows[i];
        // Row and slot share an index because the rows were made by walking Item::SLOTS.
        const Item* worn = _worn_in(Item::SLOTS[i]);
        row->visible = worn != nullptr;
        if (!worn) continue;
        any = true;
        row->set_item(*worn, Loc::fill(Loc::tr("+%d"), {Loc::integer(sell_price(*worn))}), Loc::tr("Em uso"));
        row->note_color = PRICE_COLOR;
    }
    for (size_t i = 0; i < _bag_rows.size(); ++i) {
        ItemRow* row = _bag_rows[i];
        const Item* carried = _bag_at(static_cast<int>(i));
        row->visible = carried != nullptr;
        if (!carried) continue;
        any = true;
        std::string price = Loc::fill(Loc::tr("+%d"), {Loc::integer(sell_price(*carried))});
        // A locked item shows its lock in place of the comparison with worn gear.
        if (carried->locked) {
            row->set_item(*carried, price, Loc::tr("Travado"));
            row->note_color = LOCKED_COLOR;
        } else {
            ItemPanel::Summary s = ItemPanel::summary(*carried, _game);
            row->set_item(*carried, price, s.text);
            row->note_color = s.color;
        }
    }
    _nothing->visible = !any;

    _repair_focus();
    // The repair is repeated from process, in a later frame. It also covers a refresh made under
    // an open menu, where the call above does nothing: the flag waits until the menu has closed.
    _repair_next = true;
    _show_card();
}

// Each branch needs both the matching kind of selection and an item in that place. A selection
// whose item has just gone falls through to the general hint.
void Merchant::_show_card() {
    const Selection& s = _selection;
    auto gold_line = [](const std::string& pattern, int gold) { return Loc::fill(pattern, {Loc::integer(gold)}); };
    if (s.where == "special" && special) {
        std::vector<std::string> lines = ItemPanel::compare(*special, _game);
        lines.push_back(ItemPanel::paint(Loc::tr("Item arcano: só com moedas roxas"), ItemPanel::NOTE));
        _card->show_item(special, lines,
                         Loc::fill(Loc::tr("Preço: %d moedas roxas (você tem %d)"), {Loc::integer(special_price), Loc::integer(_meta.purple)}));
        return;
    }
    if (const Item* offer = s.where == "shop" ? _offer_at(s.index) : nullptr) {
        _card->show_item(*offer, ItemPanel::compare(*offer, _game), gold_line(Loc::tr("Preço: %d ouro"), offer->value));
        return;
    }
    if (const Item* worn = s.where == "equip" ? _worn_in(s.slot) : nullptr) {
        std::vector<std::string> lines = {ItemPanel::paint(Loc::tr("Item equipado"), ItemPanel::NOTE)};
        // Explains why the sale is greyed out; menu_options and sell_equipped use the same
        // condition.
        if (s.slot == "weapon" && spare_weapon() < 0)
            lines.push_back(ItemPanel::paint(Loc::tr("Precisa de outra arma na bolsa"), ItemPanel::WORSE));
        _card->show_item(*worn, lines, gold_line(Loc::tr("Vende por: %d ouro"), sell_price(*worn)));
        return;
    }
    if (const Item* carried = s.where == "bag" ? _bag_at(s.index) : nullptr) {
        _card->show_item(*carried, ItemPanel::compare(*carried, _game),
                         gold_line(Loc::tr("Vende por: %d ouro"), sell_price(*carried)));
        return;
    }
    const std::string hint =
        Loc::tr("Passe o mouse ou o foco num item para ver tudo sobre ele. Clique, A ou Enter abre as opções.");
    _card->show_item(std::nullopt, {ItemPanel::escape(hint)});
}

// After a trade or a refresh the focus stays where the player was in the list: the row that
// took the place of the one that went, else the one before it, else the list's first row or
// its tab.
void Merchant::_repair_focus() {
    if (!_built || !tree() || _menu_open()) return;
    UiManager& ui = UiManager::of(tree());
    Control* f = ui.focus_owner();
    // A focus that is still visible is left alone, wherever it is, so a refresh does not pull the
    // player off a button.
    if (f && f->is_visible_in_tree()) return;
    std::vector<ItemRow*> list = rows(_tab);
    Control* pick = nullptr;
    // With 3 remembered and rows 0, 1, 2 and 5 visible, the search forward finds 5; were 5 hidden
    // too, the search back would find 2. A value of -1 starts at 0, and the backward loop then has
    // nothing to do.
    int from = std::max(0, _remembered);
    for (int i = from; i < static_cast<int>(list.size()) && !pick; ++i)
        if (list[static_cast<size_t>(i)]->is_visible_in_tree()) pick = list[static_cast<size_t>(i)];
    for (int i = std::min(from, static_cast<int>(list.size())) - 1; i >= 0 && !pick; --i)
        if (list[static_cast<size_t>(i)]->is_visible_in_tree()) pick = list[static_cast<size_t>(i)];
    if (!pick) pick = tab_button(_tab);
    ui.set_focus(pick);
}

// Unlike _repair_focus, this moves the focus even if the present one is visible. An empty list
// sends it to the tab button.
void Merchant::_focus_first() {
    if (!_built || !tree() || _menu_open()) return;
    Control* pick = nullptr;
    for (ItemRow* row : rows(_tab))
        if (!pick && row->is_visible_in_tree()) pick = row;
    UiManager::of(tree()).set_focus(pick ? pick : tab_button(_tab));
}

void Merchant::process(double) {
    // While a menu is open the tab keys do nothing and the pending focus flags are kept for later.
    if (!_built || _menu_open()) return;
    if (_input && (_input->just_pressed("potion") || _input->just_pressed("special"))) {
        set_tab(_tab == "buy" ? "sell" : "buy");
        // Leaving here puts off the second focus step that set_tab asked for until the next frame,
        // when the new list has been laid out.
        return;
    }
    // Runs before the repair, which then finds a visible focus and leaves it in place.
    if (_focus_first_next) {
        _focus_first_next = false;
        _focus_first();
    }
    if (_repair_next) {
        _repair_next = false;
        _repair_focus();
    }
}

// Each option carries its text, its action and whether it can be chosen. That last part is worked
// out when the menu is built, but the trade methods test again when the action runs. The actions
// hold indexes or slot names, not item pointers, because a trade can replace the items.
std::vector<ItemMenu::Option> Merchant::menu_options() {
    std::vector<ItemMenu::Option> out;
    const Selection s = _selection;
    // After any choice the screen shows the new state of things.
    auto then_refresh = [this](std::function<void()> fn) {
        return [this, fn]() {
            fn();
            refresh();
        };
    };
    auto wearable = [this](const Item& item) { return !item.is_potion() && _game.can_equip(item); };
    const bool room = _game.free_bag_slot() >= 0;
    if (s.where == "special" && special) {
        bool can = _meta.purple >= special_price && room;
        std::string price = Loc::integer(special_price);
        out.push_back({Loc::fill(Loc::tr("Comprar (%d roxas)"), {price}), then_refresh([this]() { buy_special(); }), can});
        if (wearable(*special))
            out.push_back({Loc::fill(Loc::tr("Comprar e equipar (%d roxas)"), {price}),
                           then_refresh([this]() { buy_special_and_equip(); }), can});
    } else if (const Item* offer = s.where == "shop" ? _offer_at(s.index) : nullptr) {
        int i = s.index;
        bool gold = _game.gold >= offer->value;
        // A potion can be bought with a full bag if the potion slot is empty, matching what buy
        // accepts. Buying and equipping in one go always needs a bag place, since the item passes
        // through it.
        bool potion_slot_free = offer->is_potion() && !_worn_in("potion");
        out.push_back({Loc::tr("Comprar"), then_refresh([this, i]() { buy(i); }), gold && (room || potion_slot_free)});
        if (wearable(*offer))
            out.push_back({Loc::tr("Comprar e equipar"), then_refresh([this, i]() { buy_and_equip(i); }), gold && room});
    } else if (const Item* carried = s.where == "bag" ? _bag_at(s.index) : nullptr) {
        int i = s.index;
        if (wearable(*carried)) out.push_back({Loc::tr("Equipar"), then_refresh([this, i]() { equip(i); }), true});
        out.push_back({Loc::fill(Loc::tr("Vender (%d ouro)"), {Loc::integer(sell_price(*carried))}),
                       then_refresh([this, i]() { sell(i); }), !carried->locked});
        out.push_back({carried->locked ? Loc::tr("Destravar") : Loc::tr("Travar"),
                       then_refresh([this, i]() { toggle_lock(i); }), true});
    } else if (const Item* worn = s.where == "equip" ? _worn_in(s.slot) : nullptr) {
        std::string slot = s.slot;
        out.push_back({Loc::fill(Loc::tr("Vender (%d ouro)"), {Loc::integer(sell_price(*worn))}),
                       then_refresh([this, slot]() { sell_equipped(slot); }),
                       slot != "weapon" || spare_weapon() >= 0});
    }
    return out;
}

// Null when there is no row or a menu is already open, so menus do not stack.
ItemMenu* Merchant::open_menu(ItemRow* row) {
    if (!row || _menu_open()) return nullptr;
    return ItemMenu::open(row, menu_options());
}

// Describes the focus in words: a row by its place, such as shop 3 or equip weapon, and a button
// by its text. Without a tree, or with the focus on some other control, it is empty.
std::string Merchant::focus_text() const {
    if (!tree()) return "";
    Control* f = UiManager::of(tree()).focus_owner();
    if (!f) return "";
    Selection s = _where_of(f);
    if (s.where == "shop" || s.where == "bag") return s.where + " " + Loc::integer(s.index);
    if (s.where == "special") return "special";
    if (s.where == "equip") return "equip " + s.slot;
    auto* b = dynamic_cast<Button*>(f);
    if (!b) return "";
    // Walks up the parents, itself included, to tell a menu's button from one on the screen with
    // the same text.
    for (const Node* n = b; n; n = n->parent())
        if (dynamic_cast<const ItemMenu*>(n)) return "menu " + b->text;
    return b->text;
}

// A snapshot of the shop as data. Sold places appear as null, so positions in the list remain
// shelf indexes, and the menu entry is present only while a menu is open.
Json Merchant::readout() const {
    Json list = Json::array();
    for (const auto& o : offers)
        list.push_back(o ? Json{{"name", o->name}, {"price", o->value}} : Json());
    Json out = {{"tab", _tab},
                {"offers", list},
                {"special", special ? Json(special->name) : Json()},
                {"special_price", special_price},
                {"rerolls", rerolls},
                {"focus", focus_text()},
                {"gold", _game.gold},
                {"purple", _meta.purple}};
    ItemMenu* menu = tree() ? ItemMenu::find_open(tree()) : nullptr;
    if (menu) {
        Json labels = Json::array();
        for (const std::string& l : menu->labels()) labels.push_back(l);
        out["menu"] = labels;
    }
    return out;
}
