#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/Color.hpp"
#include "engine/io/JsonFile.hpp"
#include "game/data/Item.hpp"
#include "game/ui/ItemMenu.hpp"
#include "game/ui/Screen.hpp"

class Audio;
class Button;
class GameState;
class InputRouter;
class ItemPanel;
class ItemRow;
class Label;
class MetaProgress;
class SaveManager;
class ScrollContainer;
class VBox;

// The merchant's shop in the camp, and the rules of trade: the offers for the hero's class
// and depth (never a basic item, nor what the hero already owns or the shelf already holds),
// the arcane special for purple coins, restocking at a rising price, buying, buying and
// equipping at once, equipping from the bag, selling from the bag and what the hero wears,
// locking, and selling every common item at once. The camp keeps the stock in its shop state
// record, so closing the shop and opening it again in the same camp shows the same offers.
class Merchant : public Screen {
public:
    static constexpr int OFFER_COUNT = 8;
    static constexpr double POTION_PRICE_STEP = 1.5;
    static constexpr double SELL_RATE_MIN = 0.10;
    static constexpr double SELL_RATE_MAX = 0.20;
    static constexpr double DEFAULT_SELL_RATE = 0.15;
    static constexpr int SPECIAL_PRICE_MIN = 2;
    static constexpr int SPECIAL_PRICE_MAX = 5;
    static constexpr int WORTH_TRIES = 30;
    static constexpr double SPECIAL_WEAPON_CHANCE = 0.5;
    static constexpr double WIDTH = 372;
    static constexpr Color TITLE_COLOR{1, 0.85, 0.4, 1};
    static constexpr Color GOLD_COLOR{1, 0.88, 0.4, 1};
    static constexpr Color PURPLE_COLOR{0.8, 0.6, 1, 1};
    static constexpr Color RATE_COLOR{0.6, 0.58, 0.68, 1};
    static constexpr Color PRICE_COLOR{1, 0.82, 0.3, 1};
    static constexpr Color LOCKED_COLOR{0.75, 0.75, 0.9, 1};

    // The camp's record of the stock: "sell_rate", "offers", "special", "special_price",
    // "rerolls". Ordered, so items keep the order of their bonuses.
    using State = nlohmann::ordered_json;

    // Where the selected item is: "shop" (an offer), "special", "equip" (a slot) or "bag".
    struct Selection {
        std::string where;
        int index = -1;
        std::string slot;
        bool empty() const { return where.empty(); }
        bool operator==(const Selection& o) const = default;
    };

    // Opens the shop on the camp's record: a new stock when the record is empty, else the
    // stock it holds. Input (the tab keys, a connected pad) and sound are optional.
    Merchant(GameState& game, MetaProgress& meta, SaveManager& save, State& state, const InputRouter* input = nullptr,
             Audio* audio = nullptr);

    void ready() override;
    void process(double dt) override;
    // The back request closes the shop.
    bool has_back() const override { return true; }
    // "Fechar" or the back request.
    Signal<> finished;

    std::vector<std::optional<Item>> offers;
    std::optional<Item> special;
    int special_price = SPECIAL_PRICE_MIN;
    double sell_rate = DEFAULT_SELL_RATE;
    int rerolls = 0;

    const std::string& tab() const { return _tab; }
    const Selection& selection() const { return _selection; }

    // Trades: false (nothing changed) when they cannot be done.
    bool buy(int offer);
    bool buy_and_equip(int offer);
    bool buy_special();
    bool buy_special_and_equip();
    bool equip(int bag_index);
    bool sell(int bag_index);
    bool sell_equipped(const std::string& slot);
    bool reroll();
    // Flips a bag item's lock.
    bool toggle_lock(int bag_index);
    // Sells every junk item; the gold it brought.
    int sell_junk();
    // Bag places of unlocked common items that are not potions.
    std::vector<int> junk() const;
    int sell_price(const Item& item) const;
    int reroll_price() const;
    // A fresh shelf for the hero's class and depth.
    std::vector<std::optional<Item>> make_offers();
    // The bag weapon the hero would keep after selling the worn one (-1: none).
    int spare_weapon() const;

    void select(const std::string& where, int index);
    void select(const std::string& where, const std::string& slot);
    void clear_selection() { _selection = {}; }
    void set_tab(const std::string& tab);
    // Redraws everything from the stock and the run, and writes the camp's record.
    void refresh();

    // The item menu for the selection, and opening it beside a row.
    std::vector<ItemMenu::Option> menu_options();
    ItemMenu* open_menu(ItemRow* row);

    // The rows of a tab in list order: offers then the special; the slots then the bag.
    std::vector<ItemRow*> rows(const std::string& tab) const;
    ItemRow* row_of(const Selection& where) const;
    ItemPanel* card() const { return _card; }
    Button* tab_button(const std::string& tab) const;
    Button* reroll_button() const { return _reroll_button; }
    Button* junk_button() const { return _junk_button; }
    Button* close_button() const { return _close_button; }
    Label* nothing_label() const { return _nothing; }
    // Where the focus is, as a check reads it: "shop 2", "special", "equip weapon", "bag 4",
    // "menu " and the label of an item menu's button, another button's text, or "".
    std::string focus_text() const;
    // What the shop shows now, for checks and scripted runs.
    Json readout() const;

private:
    int _depth() const;
    // The item at a place, null when the place is empty or out of range.
    const Item* _offer_at(int i) const;
    const Item* _bag_at(int i) const;
    const Item* _worn_in(const std::string& slot) const;
    int _junk_total() const;
    Item _worth(const std::function<Item()>& make, const std::vector<std::optional<Item>>& so_far);
    void _make_special();
    void _write_state();
    bool _read_state();
    bool _buy_special(bool and_equip);
    void _purple_spent();
    void _play(const std::string& sound) const;
    void _build();
    void _refresh_once();
    void _show_card();
    void _row_focused(const Selection& where);
    void _row_pressed(ItemRow* row, const Selection& where);
    ItemRow* _add_row(VBox* list, const Selection& where);
    Selection _where_of(const Control* c) const;
    void _repair_focus();
    void _focus_first();
    bool _menu_open() const;

    GameState& _game;
    MetaProgress& _meta;
    SaveManager& _save;
    State& _state;
    const InputRouter* _input;
    Audio* _audio;
    std::string _tab = "buy";
    Selection _selection;
    int _remembered = -1;
    bool _built = false;
    bool _in_refresh = false;
    bool _refresh_again = false;
    bool _focus_first_next = false;
    bool _repair_next = false;

    Label* _gold = nullptr;
    Label* _purple = nullptr;
    Label* _rate = nullptr;
    Button* _buy_tab = nullptr;
    Button* _sell_tab = nullptr;
    ScrollContainer* _scroll = nullptr;
    VBox* _buy_list = nullptr;
    VBox* _sell_list = nullptr;
    std::vector<ItemRow*> _offer_rows;
    ItemRow* _special_row = nullptr;
    std::vector<ItemRow*> _equip_rows;
    std::vector<ItemRow*> _bag_rows;
    Label* _nothing = nullptr;
    ItemPanel* _card = nullptr;
    Button* _reroll_button = nullptr;
    Button* _junk_button = nullptr;
    Button* _close_button = nullptr;
    std::vector<std::pair<ItemRow*, Selection>> _row_places;
};
