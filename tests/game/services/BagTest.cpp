#include <gtest/gtest.h>

#include "game/data/ItemDB.hpp"
#include "game/services/GameState.hpp"

namespace {
Item piece(const std::string& slot, const std::string& name, int max_hp_bonus = 0) {
    Item it;
    it.slot = slot;
    it.name = name;
    if (max_hp_bonus) it.bonus["max_hp"] = max_hp_bonus;
    return it;
}

class Bag : public ::testing::Test {
protected:
    void SetUp() override { g.new_run("A", "knight"); }
    void fill_bag() {
        for (auto& place : g.bag) place = piece("feet", "Botas de couro");
    }
    GameState g;
};
}  // namespace

TEST_F(Bag, APotionTakesTheEmptyPotionSlotEvenWithAFullBag) {
    fill_bag();
    EXPECT_TRUE(g.add_to_bag(ItemDB::make_potion()));
    EXPECT_TRUE(g.equipment["potion"].has_value());
    EXPECT_FALSE(g.add_to_bag(ItemDB::make_potion()));  // slot taken, bag full
}

TEST_F(Bag, AFullBagRefusesAndChangesNothing) {
    g.equipment["head"] = piece("head", "Capuz de couro");
    fill_bag();
    EXPECT_EQ(g.free_bag_slot(), -1);
    EXPECT_FALSE(g.add_to_bag(piece("head", "Elmo de ferro")));
    EXPECT_FALSE(g.unequip("head"));
    EXPECT_TRUE(g.equipment["head"].has_value());
    EXPECT_FALSE(g.unequip("weapon"));
}

TEST_F(Bag, EquippingSwapsWithTheWornPiece) {
    g.equipment["body"] = piece("body", "Gibão de couro");
    g.bag[4] = piece("body", "Peitoral");
    EXPECT_TRUE(g.equip_from_bag(4));
    EXPECT_EQ(g.equipment["body"]->name, "Peitoral");
    EXPECT_EQ(g.bag[4]->name, "Gibão de couro");
    EXPECT_FALSE(g.equip_from_bag(5));   // empty place
    EXPECT_FALSE(g.equip_from_bag(99));  // no such place
}

TEST_F(Bag, WeaponsFollowTheClass) {
    EXPECT_FALSE(g.can_equip(ItemDB::make_weapon("staff", 1, 0, Rng())));
    EXPECT_TRUE(g.can_equip(ItemDB::make_weapon("hammer", 1, 0, Rng())));
    g.bag[0] = ItemDB::make_weapon("staff", 2, 0, Rng());
    EXPECT_FALSE(g.equip_from_bag(0));
    GameState w;
    w.new_run("B", "wizard");
    EXPECT_FALSE(w.can_equip(ItemDB::make_weapon("sword", 1, 0, Rng())));
}

TEST_F(Bag, TakingOffLifeLowersHpButNeverKills) {
    g.equipment["head"] = piece("head", "Elmo do campeão", 4);
    g.hp = g.max_hp();  // 9
    EXPECT_TRUE(g.unequip("head"));
    EXPECT_EQ(g.hp, 5);
    g.equipment["feet"] = piece("feet", "Grevas", 10);
    g.hp = 1;
    g.base_max_hp = -5;  // a maximum that only the boots hold up
    EXPECT_TRUE(g.unequip("feet"));
    EXPECT_EQ(g.hp, 1);
}

TEST_F(Bag, PotionsAreNotWastedAndRefillWithTheSameKind) {
    g.equipment["potion"] = ItemDB::make_potion("heal");
    EXPECT_FALSE(g.use_potion().has_value());  // full hp
    g.equipment["potion"] = ItemDB::make_potion("stamina");
    EXPECT_TRUE(g.use_potion().has_value());  // stamina is always welcome

    g.bag[1] = ItemDB::make_potion("heal_big");
    g.bag[3] = ItemDB::make_potion("heal");
    g.equipment["potion"] = ItemDB::make_potion("heal");
    g.hp = 1;
    auto drunk = g.use_potion();
    ASSERT_TRUE(drunk.has_value());
    EXPECT_EQ(g.hp, 3);  // 2 at least, 30 % of 5 rounds to 2
    EXPECT_EQ(g.equipment["potion"]->name, "Poção de cura");
    EXPECT_FALSE(g.bag[3].has_value());
    EXPECT_TRUE(g.bag[1].has_value());
}
