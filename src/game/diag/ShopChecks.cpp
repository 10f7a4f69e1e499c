// Smoke checks of the merchant's shop through the running game: a hero clears dungeon 1,
// talks to the merchant in the camp, buys and wears a weapon, buys a potion, sells the old
// weapon, closes the shop and finds the same stock when talking to the merchant again.
#include <string>

#include "engine/app/App.hpp"
#include "game/actors/MerchantNpc.hpp"
#include "game/actors/Player.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/diag/Stage.hpp"
#include "game/game/Dungeon.hpp"
#include "game/main/Main.hpp"
#include "game/services/GameState.hpp"
#include "game/services/Services.hpp"
#include "game/ui/ItemMenu.hpp"
#include "game/ui/Merchant.hpp"

namespace {
std::string screen_id(Main& m) { return m.screen() ? m.screen()->screen_id() : ""; }

// The hero walks up to the merchant and presses up.
Merchant* talk_to_merchant(App& app, Main& m) {
    Dungeon* d = m.dungeon();
    if (!d || !d->merchant || !d->player) return nullptr;
    d->player->place(d->merchant->position + Vec2(0, -7));
    Diagnostics::run_frames(app, 3);
    tap(app, "move_up", 2);
    return screen_id(m) == "shop" ? dynamic_cast<Merchant*>(m.screen()) : nullptr;
}

// Down through the list until the focus is on a place; false when it never gets there.
bool focus_down_to(App& app, Merchant& shop, const std::string& place) {
    for (int i = 0; i < 30 && shop.focus_text() != place; ++i) tap(app, "ui_down", 1);
    return shop.focus_text() == place;
}

bool menu_open(App& app) { return ItemMenu::find_open(&app.tree()) != nullptr; }
}  // namespace

SMOKE_CHECK("shop.camp_merchant_buy_equip_sell_close_and_reopen") {
    Main& m = *Main::current();
    m.new_hero("Teste", "knight");
    Diagnostics::run_frames(app, 2);
    GameState& g = Services::get()->game();
    m.ask_exit();
    Diagnostics::run_frames(app, 1);
    tap(app, "ui_accept", 50);
    if (!m.dungeon() || !m.dungeon()->camp) return why = "the door did not lead to the camp", false;
    g.gold = 2000;

    Merchant* shop = talk_to_merchant(app, m);
    if (!shop) return why = "talking to the merchant did not open the shop", false;
    if (!m.world_paused()) return why = "the world runs behind the shop", false;
    if (shop->focus_text() != "shop 0") return why = "the first offer has no focus but " + shop->focus_text(), false;

    // The first weapon offer, bought and worn at once: the old sword goes into the bag.
    std::string old_weapon = g.equipment["weapon"]->name;
    if (!shop->offers[2] || !focus_down_to(app, *shop, "shop 2")) return why = "no weapon offer to reach", false;
    std::string weapon = shop->offers[2]->name;
    int gold = g.gold, price = shop->offers[2]->value;
    tap(app, "ui_accept", 1);
    if (!menu_open(app)) return why = "accept did not open the offer's menu", false;
    tap(app, "ui_down", 1);
    if (shop->focus_text() != "menu Comprar e equipar") return why = "no \"Comprar e equipar\" under " + shop->focus_text(), false;
    tap(app, "ui_accept", 2);
    if (g.equipment["weapon"]->name != weapon) return why = "the bought weapon is not worn", false;
    if (g.gold != gold - price) return why = "the weapon did not cost its price", false;
    int old_place = -1;
    for (size_t i = 0; i < g.bag.size(); ++i)
        if (g.bag[i] && g.bag[i]->name == old_weapon) old_place = static_cast<int>(i);
    if (old_place < 0) return why = "the old weapon is not in the bag", false;

    // The first potion: the focus goes back to the top of the list and buys it.
    for (int i = 0; i < 10 && shop->focus_text() != "shop 0"; ++i) tap(app, "ui_up", 1);
    tap(app, "ui_accept", 1);
    tap(app, "ui_accept", 2);
    if (!g.equipment["potion"]) return why = "the potion did not go into the potion slot", false;

    // The sell tab: the old weapon goes for its price.
    tap(app, "potion", 1);
    if (shop->tab() != "sell") return why = "the potion key did not switch to the sell tab", false;
    std::string place = "bag " + std::to_string(old_place);
    if (!focus_down_to(app, *shop, place)) return why = "the old weapon's row cannot be reached", false;
    gold = g.gold;
    int pays = shop->sell_price(*g.bag[static_cast<size_t>(old_place)]);
    tap(app, "ui_accept", 1);
    if (!menu_open(app)) return why = "accept did not open the bag item's menu", false;
    tap(app, "ui_down", 1);  // past "Equipar"
    tap(app, "ui_accept", 2);
    if (g.bag[static_cast<size_t>(old_place)] || g.gold != gold + pays) return why = "the old weapon was not sold", false;

    Json stock = shop->readout();
    tap(app, "pause", 2);
    if (m.screen() || m.world_paused()) return why = "pause did not close the shop", false;
    Diagnostics::run_frames(app, 5);
    shop = talk_to_merchant(app, m);
    if (!shop) return why = "the merchant did not open the shop again", false;
    Json again = shop->readout();
    if (again["offers"] != stock["offers"] || again["special"] != stock["special"])
        return why = "the shop reopened with another stock", false;
    return true;
}
