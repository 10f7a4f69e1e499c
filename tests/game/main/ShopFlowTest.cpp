/*
 * Drives the merchant's screen with keys and back requests in a running headless game, and checks
 * which layer answers: an open item menu comes before the shop, and the shop before the paused
 * world. The fixture puts a hero with gold into a camp, opens the shop and finds the current menu.
 * The tests tap keys, let frames pass and then look at the screen, the focus and the offers. The
 * shop's stock belongs to the camp's dungeon, so it outlives the screen but not a continued
 * campaign.
 */
#include <gtest/gtest.h>

#include "game/diag/Stage.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/ui/ItemMenu.hpp"
#include "game/ui/ItemRow.hpp"
#include "game/ui/Merchant.hpp"
#include "support/HeadlessGame.hpp"

namespace {
// A game that already stands in a camp with 500 gold to spend. Frames are played after each
// request so that it has taken effect before the next one builds on it.
struct Camp : HeadlessGame {
    Camp() {
        main->new_hero("", "knight");
        frames(2);
        Services::get()->game().gold = 500;
        main->start_dungeon(Json::object(), true, false);
        frames(2);
    }
    // The cast gives null when no screen or a different one is open, so callers assert on the
    // result before using it.
    Merchant* open_shop() {
        main->open_shop();
        frames(2);
        return dynamic_cast<Merchant*>(main->screen());
    }
    // Looked up again at every call, because menus come and go within a test and a kept pointer
    // could outlive its menu.
    ItemMenu* menu() { return ItemMenu::find_open(&app.tree()); }
};
}  // namespace

TEST(ShopFlow, ReopenedInTheSameCampTheShopShowsTheSameStockAndAContinuedCampANewOne) {
    Camp c;
    Merchant* shop = c.open_shop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(c.main->world_paused());
    // With one offer bought, the kept stock can be told from a newly made one.
    ASSERT_TRUE(shop->buy(3));
    Merchant::State kept = c.main->dungeon()->shop_state;
    Json first = shop->readout();
    tap(c.app, "pause", 2);
    EXPECT_EQ(c.main->screen(), nullptr) << "pause closes the shop like any paused screen";
    EXPECT_FALSE(c.main->world_paused());

    // The old pointer belongs to the closed screen and must not be used again, so it is replaced
    // first.
    shop = c.open_shop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(c.main->dungeon()->shop_state, kept);
    EXPECT_EQ(shop->readout()["offers"], first["offers"]) << "the bought offer stays sold";
    EXPECT_EQ(shop->readout()["special"], first["special"]);
    c.main->go_back();
    c.frames(2);
    EXPECT_EQ(c.main->screen(), nullptr) << "the back request closes the shop";

    // This trip goes through the campaign file, which leaves shop_state empty, and the next
    // opening then fills it with new offers.
    c.main->save_and_quit();
    c.frames(2);
    c.main->continue_campaign();
    c.frames(2);
    ASSERT_TRUE(c.main->dungeon() && c.main->dungeon()->camp);
    EXPECT_TRUE(c.main->dungeon()->shop_state.empty()) << "the shop's stock is not part of the campaign";
    shop = c.open_shop();
    ASSERT_NE(shop, nullptr);
    EXPECT_NE(shop->readout()["offers"], first["offers"]);
}

TEST(ShopFlow, AnOpenItemMenuKeepsPauseFromActingAndGoesFirstOnBack) {
    Camp c;
    Merchant* shop = c.open_shop();
    ASSERT_NE(shop, nullptr);
    ItemRow* row = shop->rows("buy")[0];
    row->grab_focus();
    tap(c.app, "ui_accept", 1);
    ASSERT_NE(c.menu(), nullptr) << "accept on a row opens its menu";

    tap(c.app, "pause", 2);
    EXPECT_EQ(c.main->screen(), shop) << "pause does nothing while a menu is open";
    EXPECT_TRUE(c.main->world_paused());
    EXPECT_NE(c.menu(), nullptr);

    tap(c.app, "ui_cancel", 1);
    EXPECT_EQ(c.menu(), nullptr) << "cancel closes the menu";
    EXPECT_EQ(c.main->screen(), shop) << "and only the menu";

    tap(c.app, "ui_accept", 1);
    ASSERT_NE(c.menu(), nullptr);
    // Two back requests are needed from here: the first takes the menu away, the second closes the
    // shop and lets the world run again.
    c.main->go_back();
    c.frames(1);
    EXPECT_EQ(c.menu(), nullptr) << "the back request closes the menu first";
    EXPECT_EQ(c.main->screen(), shop);
    c.main->go_back();
    c.frames(2);
    EXPECT_EQ(c.main->screen(), nullptr);
    EXPECT_FALSE(c.main->world_paused());
}

TEST(ShopFlow, TheTabKeysSwitchTabsExceptWhileAMenuIsOpen) {
    Camp c;
    Merchant* shop = c.open_shop();
    ASSERT_NE(shop, nullptr);
    tap(c.app, "special", 1);
    EXPECT_EQ(shop->tab(), "sell");
    tap(c.app, "potion", 1);
    EXPECT_EQ(shop->tab(), "buy");
    EXPECT_EQ(shop->focus_text(), "shop 0") << "the tab's first row takes the focus";
    tap(c.app, "ui_accept", 1);
    ASSERT_NE(c.menu(), nullptr);
    tap(c.app, "potion", 1);
    EXPECT_EQ(shop->tab(), "buy");
}

// Buying with the keys leaves the focus where the player was in the list.
TEST(ShopFlow, AfterABuyTheFocusStaysAtThatPlaceInTheList) {
    Camp c;
    Merchant* shop = c.open_shop();
    ASSERT_NE(shop, nullptr);
    shop->rows("buy")[4]->grab_focus();
    c.frames(1);
    // Copied before the purchase, since the offer is empty afterwards and the failure message
    // still needs its name.
    std::string bought = shop->offers[4]->name;
    tap(c.app, "ui_accept", 1);
    ASSERT_NE(c.menu(), nullptr);
    EXPECT_EQ(shop->focus_text(), "menu Comprar");
    tap(c.app, "ui_accept", 2);
    EXPECT_FALSE(shop->offers[4]) << bought << " was bought";
    // Offers keep their numbers after a sale. Place 4 is empty now, and the row after it is still
    // "shop 5" and does not move up to "shop 4".
    EXPECT_EQ(shop->focus_text(), "shop 5") << "the next row takes the place of the one that went";
}
