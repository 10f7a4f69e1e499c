/*
 * Checks the camp's merchant from the outside: what it offers, what it charges and pays, which
 * trades it refuses and what it remembers. Each test opens a shop over one hero, purse and camp
 * record, often puts a handmade item of known worth among the offers or in the bag, makes a trade
 * and compares coins, bag and equipment. Gold belongs to the run and purple coins to the profile,
 * so the two are checked apart. Opening again over the same record has to give back the same shop,
 * while an emptied record gives a new one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/data/HeroClasses.hpp"
#include "game/data/ItemDB.hpp"
#include "game/services/GameState.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"
#include "game/ui/Merchant.hpp"
#include "support/TestGame.hpp"

namespace {
// The worth is fixed at 30 whatever the damage or rarity, so coins can be worked out by hand: 30
// to buy, 3 back at a sell rate of 0.1.
Item weapon(const std::string& type, int damage, const std::string& name, int rarity = 0) {
    Item w;
    w.name = name;
    w.slot = "weapon";
    w.weapon_type = type;
    w.damage = damage;
    w.rarity = rarity;
    w.value = 30;
    return w;
}

// Worth 40 whatever the slot or rarity, which pays 8 at a sell rate of 0.2 and 4 at 0.1.
Item armour(const std::string& slot, const std::string& name, int rarity, BonusMap bonus = {}) {
    Item a;
    a.name = name;
    a.slot = slot;
    a.armor = 1;
    a.rarity = rarity;
    a.bonus = std::move(bonus);
    a.value = 40;
    return a;
}

// The order of the members matters. The references g, meta and save are bound to parts of env, so
// env has to be built before them, and shop stands last so that the merchant is destroyed before
// the record and the services it was given.
class ShopTest : public ::testing::Test {
protected:
    // The run is made first and adjusted afterwards, so the floor, seed and empty purses set here
    // are what a test starts from. Floor 3 also enters the restock price.
    void SetUp() override {
        ASSERT_TRUE(env.ok());
        g.new_run("Teste", "knight");
        g.dungeon = 3;
        g.rng().seed(11);
        g.gold = 0;
        meta.purple = 0;
    }
    // Builds a new merchant over the same state, as when the player comes back to the shop. The
    // former merchant is destroyed here, so a reference from an earlier call must not be used
    // afterwards.
    Merchant& open() {
        shop = std::make_unique<Merchant>(g, meta, save, state);
        return *shop;
    }
    // Fills just the empty places, so items a test has already put in the bag stay where they are.
    void fill_bag() {
        for (auto& place : g.bag)
            if (!place) place = armour("feet", "Bota", 0);
    }

    TestGame env{"shop"};
    GameState& g = env.game();
    MetaProgress& meta = env.services().meta();
    SaveManager& save = env.services().save();
    Merchant::State state = Merchant::State::object();
    std::unique_ptr<Merchant> shop;
};
}  // namespace

// An offer costs its worth; the merchant pays the sell rate of it, rounded, and never less than 1.
TEST_F(ShopTest, PricesAndSellValuesFollowTierRarityAndSellRate) {
    struct Case {
        int tier, rarity;
        double rate;
        int value, sells_for;
    };
    // Rounding goes to the nearest coin: 24 at 0.15 is 3.6 and pays 4, 24 at 0.10 is 2.4 and pays
    // 2, 188 at 0.10 is 18.8 and pays 19.
    const std::vector<Case> cases = {
        {1, 0, 0.15, 24, 4},    {2, 2, 0.10, 188, 19}, {3, 1, 0.20, 90, 18},
        {4, 3, 0.15, 560, 84},  {4, 4, 0.20, 1050, 210}, {1, 0, 0.10, 24, 2},
    };
    Merchant& m = open();
    for (const Case& c : cases) {
        Item sword = ItemDB::make_weapon("sword", c.tier, c.rarity, Rng(1));
        m.sell_rate = c.rate;
        EXPECT_EQ(sword.value, c.value) << "tier " << c.tier << " rarity " << c.rarity;
        EXPECT_EQ(m.sell_price(sword), c.sells_for) << "tier " << c.tier << " rarity " << c.rarity << " at " << c.rate;

        // The purse holds exactly the sword's worth, so a higher price would refuse the sale and a
        // lower one would leave gold behind.
        m.offers[3] = sword;
        g.gold = c.value;
        // Empties the bag but keeps its number of places, so the purchase has room in each pass.
        g.bag.assign(g.bag.size(), std::nullopt);
        ASSERT_TRUE(m.buy(3));
        EXPECT_EQ(g.gold, 0) << "an offer costs its worth";
    }
    Item cheap = ItemDB::make_potion("heal_small");
    m.sell_rate = Merchant::SELL_RATE_MIN;
    EXPECT_EQ(m.sell_price(cheap), 1) << "0.8 rounds to 1";
    // At a rate of 0.10 a worth of 3 gives 0.3, which rounding alone would turn into 0; the lower
    // bound has to lift it to 1.
    cheap.value = 3;
    EXPECT_EQ(m.sell_price(cheap), 1) << "never below 1";
}

TEST_F(ShopTest, NoBasicItemIsEverOfferedAndPotionsComeFirst) {
    // Six floors times six seeds give 36 shops for each class, and the text in where names the one
    // that broke a rule.
    for (const std::string& cls : HeroClasses::ORDER)
        for (int depth : {1, 2, 4, 7, 12, 35})
            for (uint64_t seed = 1; seed <= 6; ++seed) {
                g.new_run("Teste", cls);
                g.dungeon = depth;
                g.rng().seed(seed);
                // Without a fresh record the merchant would bring back the stock of the pass
                // before instead of drawing for this class, floor and seed.
                state = Merchant::State::object();
                Merchant& m = open();
                std::string where = cls + " depth " + std::to_string(depth) + " seed " + std::to_string(seed);
                ASSERT_EQ(m.offers.size(), static_cast<size_t>(Merchant::OFFER_COUNT)) << where;
                for (const auto& o : m.offers) {
                    // Stops the test on an empty place, because the checks after it read through
                    // the optional.
                    ASSERT_TRUE(o) << where;
                    EXPECT_FALSE(ItemDB::is_basic(*o)) << where << ": " << o->name;
                    EXPECT_TRUE(g.can_equip(*o)) << where << ": " << o->name;
                }
                EXPECT_TRUE(m.offers[0]->is_potion() && m.offers[0]->heal > 0) << where << ": a healing potion first";
                EXPECT_TRUE(m.offers[1]->is_potion()) << where;
                EXPECT_NE(m.offers[0]->name, m.offers[1]->name) << where << ": two different potions";
                ASSERT_TRUE(m.special) << where;
                EXPECT_GE(m.special->rarity, 2) << where;
                EXPECT_FALSE(ItemDB::is_basic(*m.special)) << where;
                EXPECT_GE(m.special_price, 2) << where;
                EXPECT_LE(m.special_price, 5) << where;
                EXPECT_GE(m.sell_rate, 0.10) << where;
                EXPECT_LE(m.sell_rate, 0.20) << where;
            }
}

TEST_F(ShopTest, APotionOfferStaysAfterBuyingAndGetsDearer) {
    Merchant& m = open();
    ASSERT_TRUE(m.offers[0] && m.offers[0]->is_potion());
    std::string name = m.offers[0]->name;
    int first = m.offers[0]->value;
    // Each new price starts from the already rounded one: a potion at 9 would go to 14 (from 13.5)
    // and then to 21. The purse would hold 9 + 14 = 23, just enough for two.
    int second = static_cast<int>(std::ceil(first * 1.5));
    g.gold = first + second;
    ASSERT_TRUE(m.buy(0));
    EXPECT_EQ(g.equipment["potion"]->name, name) << "into the empty potion slot";
    ASSERT_TRUE(m.offers[0]);
    EXPECT_EQ(m.offers[0]->name, name);
    EXPECT_EQ(m.offers[0]->value, second);
    ASSERT_TRUE(m.buy(0));
    EXPECT_EQ(g.gold, 0) << "the second one cost the dearer price";
    EXPECT_EQ(g.bag[0]->name, name) << "with the slot full it goes to the bag";
    EXPECT_EQ(m.offers[0]->value, static_cast<int>(std::ceil(second * 1.5)));

    m.offers[3] = weapon("sword", 3, "Lâmina");
    g.gold = 30;
    ASSERT_TRUE(m.buy(3));
    EXPECT_FALSE(m.offers[3]) << "anything else leaves its place empty";
}

TEST_F(ShopTest, ABoughtSpecialIsGoneUntilARestock) {
    Merchant& m = open();
    ASSERT_TRUE(m.special);
    std::string name = m.special->name;
    EXPECT_EQ(name.substr(name.size() - 9), " (arcano)");
    // The 5 coins left over give the last check something to lose if a restock took purple coins
    // as well.
    meta.purple = m.special_price + 5;
    ASSERT_TRUE(m.buy_special());
    EXPECT_EQ(meta.purple, 5);
    EXPECT_FALSE(m.special);
    EXPECT_EQ(g.bag[0]->name, name);
    EXPECT_FALSE(m.buy_special());
    // This destroys the merchant behind m, so the new one has to learn from the record that the
    // special was sold.
    Merchant& again = open();
    EXPECT_FALSE(again.special) << "reopened in the same camp it is still gone";
    g.gold = again.reroll_price();
    ASSERT_TRUE(again.reroll());
    EXPECT_TRUE(again.special) << "a restock brings a new special";
    EXPECT_EQ(meta.purple, 5) << "restocking costs gold only";
}

TEST_F(ShopTest, RestockingCostsMoreEachTimeAndIsRefusedWhenGoldIsShort) {
    Merchant& m = open();
    // On floor 3 the first restock costs 15 + 15 = 30 and each later one 30 more: 30, 60, 90. The
    // purse of 90 pays for two and leaves nothing for the third.
    const int base = 15 + 5 * 3;
    g.gold = base + 2 * base;
    EXPECT_EQ(m.reroll_price(), base);
    ASSERT_TRUE(m.reroll());
    EXPECT_EQ(m.reroll_price(), 2 * base);
    ASSERT_TRUE(m.reroll());
    EXPECT_EQ(g.gold, 0);
    EXPECT_EQ(m.reroll_price(), 3 * base);
    // A copy by value, so a change the refused restock made to the record would show in the
    // comparison.
    Merchant::State before = state;
    EXPECT_FALSE(m.reroll());
    EXPECT_EQ(state, before) << "a refused restock changes nothing";
    EXPECT_EQ(m.rerolls, 2);
    EXPECT_EQ(open().reroll_price(), 3 * base) << "the count stays with the camp";
}

TEST_F(ShopTest, TradesThatCannotBeDoneChangeNothing) {
    Merchant& m = open();
    m.offers[4] = armour("head", "Elmo bom", 2);
    meta.purple = 0;
    // Gathers both purses, the whole hero and the camp record into one value, so a refused trade
    // that touched any of them makes the comparison fail.
    auto snapshot = [&]() { return std::make_tuple(g.gold, g.to_dict().dump(), state.dump(), meta.purple); };

    // One coin short: 39 for a helmet worth 40.
    g.gold = m.offers[4]->value - 1;
    auto before = snapshot();
    EXPECT_FALSE(m.buy(4));
    EXPECT_FALSE(m.buy_and_equip(4));
    EXPECT_FALSE(m.buy_special()) << "no purple coins";
    // The two places just outside the valid range, one below the first offer and one past the
    // last.
    EXPECT_FALSE(m.buy(-1));
    EXPECT_FALSE(m.buy(Merchant::OFFER_COUNT));
    EXPECT_EQ(snapshot(), before) << "too little gold";

    // Money is plentiful from here on, so the refusals below have to come from the full bag, the
    // lock, the place or the class.
    g.gold = 1000;
    meta.purple = 9;
    fill_bag();
    g.bag[2]->locked = true;
    g.bag[4] = weapon("staff", 5, "Cajado");
    // Taken again because the purses and the bag were changed on purpose since the first snapshot.
    before = snapshot();
    EXPECT_FALSE(m.buy(4)) << "a full bag takes nothing";
    EXPECT_FALSE(m.buy_special()) << "the special needs a free place too";
    EXPECT_FALSE(m.sell(2)) << "a locked item is not sold";
    EXPECT_FALSE(m.sell(static_cast<int>(g.bag.size()))) << "no such place";
    EXPECT_FALSE(m.equip(4)) << "a knight cannot use a staff";
    EXPECT_EQ(snapshot(), before) << "nothing is paid or moved";
}

TEST_F(ShopTest, BuyAndEquipPutsTheOldPieceInTheBagAndNeedsRoom) {
    Merchant& m = open();
    Item old = armour("head", "Elmo velho", 0);
    g.equipment["head"] = old;
    m.offers[4] = armour("head", "Elmo novo", 2, {{"max_hp", 1}});
    g.gold = 100;
    // With place 0 taken, the new helmet first lands in place 1 and then trades places with the
    // worn one. The old helmet ends up there, the selection follows it, and 100 - 40 leaves 60.
    g.bag[0] = armour("feet", "Bota", 0);
    ASSERT_TRUE(m.buy_and_equip(4));
    EXPECT_EQ(g.equipment["head"]->name, "Elmo novo");
    EXPECT_EQ(g.bag[1]->name, "Elmo velho") << "the old piece takes the place the new one came into";
    EXPECT_EQ(g.gold, 60);
    EXPECT_EQ(m.selection(), (Merchant::Selection{"bag", 1, ""}));
    EXPECT_FALSE(m.offers[4]);

    // The 60 gold left would pay for this piece worth 40, so the refusal comes from the lack of a
    // free place.
    m.offers[5] = armour("body", "Peitoral", 1);
    fill_bag();
    EXPECT_FALSE(m.buy_and_equip(5));
    EXPECT_EQ(g.gold, 60);
    EXPECT_TRUE(m.offers[5]);
    m.offers[0] = ItemDB::make_potion("heal");
    // Frees a place, so a full bag can no longer be the reason for the next two refusals. The
    // staff costs 30, which the purse also covers.
    g.bag[3] = std::nullopt;
    EXPECT_FALSE(m.buy_and_equip(0)) << "a potion is bought, not worn";
    m.offers[6] = weapon("staff", 4, "Cajado");
    EXPECT_FALSE(m.buy_and_equip(6)) << "nor what the class cannot use";
}

TEST_F(ShopTest, SellingWornItemsKeepsAWeaponAndClampsLife) {
    Merchant& m = open();
    m.sell_rate = 0.2;
    g.equipment["body"] = armour("body", "Cota da vida", 3, {{"max_hp", 4}});
    // Life starts at the maximum that includes the armour's 4 points, and the expected value is
    // worked out before the sale. If selling lowered the maximum alone, the hero would keep 4
    // points too many.
    g.hp = g.max_hp();
    int without = g.max_hp() - 4;
    ASSERT_TRUE(m.sell_equipped("body"));
    EXPECT_FALSE(g.equipment["body"]);
    EXPECT_EQ(g.hp, without) << "life falls to the new maximum";
    EXPECT_EQ(g.gold, 8);

    std::string worn = g.equipment["weapon"]->name;
    EXPECT_EQ(m.spare_weapon(), -1);
    EXPECT_FALSE(m.sell_equipped("weapon")) << "the only weapon is kept";
    // Its damage of 9 is the highest in the bag, so it would be picked if the class were not
    // looked at. Of the two usable weapons with damage 5, place 3 wins over place 4.
    g.bag[1] = weapon("staff", 9, "Cajado");  // not for a knight
    g.bag[2] = weapon("sword", 3, "Espada boa");
    g.bag[3] = weapon("axe", 5, "Machado melhor");
    g.bag[4] = weapon("sword", 5, "Espada igual");
    EXPECT_EQ(m.spare_weapon(), 3) << "the strongest usable spare, the lower place on a tie";
    ASSERT_TRUE(m.sell_equipped("weapon"));
    EXPECT_EQ(g.equipment["weapon"]->name, "Machado melhor");
    EXPECT_FALSE(g.bag[3]) << "the old weapon is sold from the spare's place";
    // Looks through the whole bag, since the old weapon passes through it during the swap and must
    // not be left in any place.
    for (const auto& place : g.bag) EXPECT_TRUE(!place || place->name != worn);
    EXPECT_FALSE(m.sell_equipped("feet")) << "an empty slot sells nothing";
}

TEST_F(ShopTest, SellingCommonsKeepsLockedRareAndPotions) {
    Merchant& m = open();
    m.sell_rate = 0.1;
    g.bag[0] = armour("head", "Comum", 0);
    // Same rarity and slot as the piece in place 0, so the lock is the one thing that keeps it
    // from being sold.
    g.bag[1] = armour("head", "Travado", 0);
    g.bag[1]->locked = true;
    g.bag[2] = armour("feet", "Raro", 2);
    g.bag[3] = ItemDB::make_potion("heal");
    g.bag[5] = weapon("sword", 2, "Espada comum");
    EXPECT_EQ(m.junk(), (std::vector<int>{0, 5}));
    // At a rate of 0.1 the helmet worth 40 pays 4 and the sword worth 30 pays 3.
    EXPECT_EQ(m.sell_junk(), 4 + 3);
    EXPECT_EQ(g.gold, 7);
    EXPECT_FALSE(g.bag[0]);
    EXPECT_FALSE(g.bag[5]);
    EXPECT_EQ(g.bag[1]->name, "Travado");
    EXPECT_EQ(g.bag[2]->name, "Raro");
    EXPECT_EQ(g.bag[3]->name, "Poção de cura");
    EXPECT_EQ(m.sell_junk(), 0);
    ASSERT_TRUE(m.toggle_lock(1));
    EXPECT_EQ(m.junk(), (std::vector<int>{1}));
}

TEST_F(ShopTest, TheCampsRecordKeepsTheSameShopWhenReopened) {
    g.equipment["head"] = armour("head", "Elmo", 1, {{"regen", 1}, {"crit", 2}, {"max_hp", 1}});
    Merchant& first = open();
    // These are copies, because the next call to open() destroys the merchant they come from.
    std::vector<std::optional<Item>> offers = first.offers;
    std::optional<Item> special = first.special;
    double rate = first.sell_rate;
    int price = first.special_price;
    g.gold = 500;
    ASSERT_TRUE(first.buy(0));
    // Buying the potion raised its price, so the expected offer is read again after the sale.
    // Place 5 is expected to be empty instead.
    offers[0] = first.offers[0];
    ASSERT_TRUE(first.buy(5));
    offers[5] = std::nullopt;

    Merchant& again = open();
    ASSERT_EQ(again.offers.size(), offers.size());
    for (size_t i = 0; i < offers.size(); ++i) EXPECT_EQ(again.offers[i], offers[i]) << "offer " << i;
    EXPECT_EQ(again.special, special);
    EXPECT_EQ(again.sell_rate, rate);
    EXPECT_EQ(again.special_price, price);

    // A camp built anew (continued from the file) has an empty record: a new shop.
    state = Merchant::State::object();
    // The emptied record makes the merchant draw again, and the other seed keeps that draw from
    // repeating the first shop.
    g.rng().seed(99);
    Merchant& other = open();
    EXPECT_NE(other.offers, offers);
}

// Purple coins leave the profile at once; the campaign keeps what they bought at once too.
TEST_F(ShopTest, PurpleCoinsSpentAreInTheCampaignFileAtOnce) {
    Merchant& m = open();
    ASSERT_TRUE(m.special);
    std::string name = m.special->name;
    // Enough for a special at any price from 2 to 5, with at least 2 coins left to look for in the
    // profile.
    meta.purple = 7;
    int left = 7 - m.special_price;
    ASSERT_TRUE(m.buy_special_and_equip());
    // The test itself does not save between the purchase and this read, so the purchase has to
    // write the file.
    Json campaign = save.read_json(SaveManager::CAMPAIGN_FILE);
    ASSERT_TRUE(campaign.is_object());
    EXPECT_EQ(campaign["stage"], "camp");
    bool found = false;
    // The special can belong to different slots, so it is searched for by name; entries that are
    // not objects hold no item and are skipped.
    for (const auto& [k, v] : campaign["hero"]["equipment"].items())
        if (v.is_object() && v["name"] == name) found = true;
    EXPECT_TRUE(found) << "the special is worn in the file";
    Json profile = save.read_json(SaveManager::PROFILE_FILE);
    EXPECT_EQ(profile["purple"], left);
}
