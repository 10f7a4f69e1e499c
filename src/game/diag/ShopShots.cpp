// Screenshot scenes of the merchant's shop over the real camp: the buy tab and the sell tab,
// the detail card comparing a better and a worse offer with what the hero wears, the arcane
// special, and the item menu open on a bag item and on one the hero's class cannot use.
#include <string>

#include "engine/app/App.hpp"
#include "game/data/ItemDB.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/game/Dungeon.hpp"
#include "game/main/Main.hpp"
#include "game/services/GameState.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/Services.hpp"
#include "game/ui/ItemMenu.hpp"
#include "game/ui/ItemRow.hpp"
#include "game/ui/Merchant.hpp"

namespace {
// A knight of level 4 in the camp after dungeon 4, wearing a mix of pieces and carrying a few,
// with the shop open on the buy tab.
Merchant* open_shop(App& app) {
    Main& m = *Main::current();
    m.new_hero("Shot", "knight");
    GameState& g = Services::get()->game();
    g.set_level(4);
    g.dungeon = 4;
    Rng rng(7);
    g.equipment["weapon"] = ItemDB::make_weapon("sword", 2, 1, rng);
    g.equipment["head"] = ItemDB::make_armor("head", 2, 0, "knight", rng);
    g.equipment["body"] = ItemDB::make_armor("body", 1, 2, "knight", rng);
    g.equipment["potion"] = ItemDB::make_potion("heal");
    g.bag[0] = ItemDB::make_weapon("axe", 1, 0, rng);
    g.bag[1] = ItemDB::make_armor("feet", 2, 3, "knight", rng);
    g.bag[2] = ItemDB::make_weapon("staff", 3, 2, rng);
    g.bag[3] = ItemDB::make_armor("head", 1, 0, "knight", rng);
    g.bag[3]->locked = true;
    g.bag[5] = ItemDB::make_potion("stamina");
    g.hp = g.max_hp();
    g.gold = 140;
    Services::get()->meta().purple = 3;
    m.start_dungeon(Json::object(), true, false);
    Diagnostics::run_frames(app, 30);
    m.open_shop();
    Diagnostics::run_frames(app, 12);
    return dynamic_cast<Merchant*>(m.screen());
}

// The offer of the given slot in the shelf, put in the place of the first weapon offer.
void show_offer(App& app, Merchant& shop, const Item& item) {
    shop.offers[2] = item;
    shop.refresh();
    if (ItemRow* row = shop.row_of({"shop", 2, ""})) row->grab_focus();
    Diagnostics::run_frames(app, 6);
}

void open_menu_on(App& app, Merchant& shop, int bag_index) {
    shop.set_tab("sell");
    Diagnostics::run_frames(app, 3);
    if (ItemRow* row = shop.row_of({"bag", bag_index, ""})) {
        row->grab_focus();
        Diagnostics::run_frames(app, 2);
        row->press();
    }
    Diagnostics::run_frames(app, 8);
}
}  // namespace

SHOT_SCENE("shop_buy") {
    open_shop(app);
}

SHOT_SCENE("shop_sell") {
    if (Merchant* shop = open_shop(app)) {
        shop->set_tab("sell");
        Diagnostics::run_frames(app, 6);
    }
}

SHOT_SCENE("shop_compare_better") {
    if (Merchant* shop = open_shop(app)) show_offer(app, *shop, ItemDB::make_weapon("sword", 3, 2, Rng(3)));
}

SHOT_SCENE("shop_compare_worse") {
    if (Merchant* shop = open_shop(app)) show_offer(app, *shop, ItemDB::make_weapon("sword", 1, 1, Rng(3)));
}

SHOT_SCENE("shop_special") {
    if (Merchant* shop = open_shop(app)) {
        if (ItemRow* row = shop->row_of({"special", 0, ""})) row->grab_focus();
        Diagnostics::run_frames(app, 8);
    }
}

SHOT_SCENE("shop_menu_bag_item") {
    if (Merchant* shop = open_shop(app)) open_menu_on(app, *shop, 1);
}

SHOT_SCENE("shop_menu_unusable_item") {
    if (Merchant* shop = open_shop(app)) open_menu_on(app, *shop, 2);
}
