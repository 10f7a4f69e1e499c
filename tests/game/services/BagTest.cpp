/*
 * Tests the rules for moving items between the bag, the worn equipment and the potion slot of a
 * GameState. Tests place items straight into `bag` and `equipment`, which skips the rules and
 * announces nothing, and then call the operation under test. Each operation reports refusal
 * through its return value, and a refusal must leave the run as it was. The fixture starts a level
 * 1 knight, whose bag has nine places.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/data/ItemDB.hpp"
#include "game/services/GameState.hpp"

namespace {
// The bonus is entered only when it is not zero, so a plain piece has an empty bonus map.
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

// The potion slot is tried before the bag. The second potion finds both taken and is refused.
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
    // Taking a piece off needs a free place to put it in. With none, it must stay on and not be
    // lost.
    EXPECT_FALSE(g.unequip("head"));
    EXPECT_TRUE(g.equipment["head"].has_value());
    EXPECT_FALSE(g.unequip("weapon"));
}

TEST_F(Bag, EquippingSwapsWithTheWornPiece) {
    g.equipment["body"] = piece("body", "Gibão de couro");
    g.bag[4] = piece("body", "Peitoral");
    // The worn piece goes into the very place the new one came from, so a swap needs no free place
    // and works with a full bag.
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
    // Equipping from the bag applies the same class rule as can_equip; being in the bag does not
    // make a staff usable.
    EXPECT_FALSE(g.equip_from_bag(0));
    GameState w;
    w.new_run("B", "wizard");
    EXPECT_FALSE(w.can_equip(ItemDB::make_weapon("sword", 1, 0, Rng())));
}

TEST_F(Bag, TakingOffLifeLowersHpButNeverKills) {
    g.equipment["head"] = piece("head", "Elmo do campeão", 4);
    // The knight's 5 and the helmet's 4 make 9. Without the helmet the maximum is 5 again, and hp
    // comes down with it.
    g.hp = g.max_hp();  // 9
    EXPECT_TRUE(g.unequip("head"));
    EXPECT_EQ(g.hp, 5);
    g.equipment["feet"] = piece("feet", "Grevas", 10);
    g.hp = 1;
    // With the boots the maximum is -5 + 10 = 5; without them it would be below zero. hp must
    // still end at 1.
    g.base_max_hp = -5;  // a maximum that only the boots hold up
    EXPECT_TRUE(g.unequip("feet"));
    EXPECT_EQ(g.hp, 1);
}

TEST_F(Bag, PotionsAreNotWastedAndRefillWithTheSameKind) {
    g.equipment["potion"] = ItemDB::make_potion("heal");
    EXPECT_FALSE(g.use_potion().has_value());  // full hp
    g.equipment["potion"] = ItemDB::make_potion("stamina");
    EXPECT_TRUE(g.use_potion().has_value());  // stamina is always welcome

    // The stronger potion lies in an earlier place, so this tells a refill by kind from one that
    // takes the first potion found.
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

TEST(BagSize, GrowsAtTheFeatureLevelsAndKeepsEveryPlace) {
    // Has levels on both sides of each step at 3, 5 and 10, plus 60 to show that growth stops at
    // 20.
    const std::pair<int, int> sizes[] = {{1, 9}, {2, 9}, {3, 12}, {4, 12}, {5, 15}, {9, 15}, {10, 20}, {60, 20}};
    for (const auto& [level, size] : sizes) EXPECT_EQ(GameState::bag_size_for(level), size) << level;
    GameState g;
    g.new_run("A", "knight");
    // Index 8 is the last place of the starting bag, the one that a faulty resize would lose
    // first.
    g.bag[8] = piece("head", "Elmo de ferro");
    g.set_level(5);
    ASSERT_EQ(g.bag.size(), 15u);
    EXPECT_EQ(g.bag[8]->name, "Elmo de ferro");
    // bag_size_for(2) is 9, but cutting the bag to that would destroy items, so it stays at 15.
    g.set_level(2);
    EXPECT_EQ(g.bag.size(), 15u) << "a bag never shrinks during a run";
}

TEST_F(Bag, WhatIsWornMakesTheStats) {
    Item plate = piece("body", "Peitoral", 2);
    plate.armor = 3;
    plate.bonus["attack"] = 1;
    g.bag[0] = plate;
    // Read beforehand so that the test checks differences and does not depend on the class's
    // starting values. Armour comes from the item's own field, attack and life from its bonus map.
    int armor = g.armor(), attack = g.attack(), max_hp = g.max_hp();
    ASSERT_TRUE(g.equip_from_bag(0));
    EXPECT_EQ(g.armor(), armor + 3);
    EXPECT_EQ(g.attack(), attack + 1);
    EXPECT_EQ(g.max_hp(), max_hp + 2);
    ASSERT_TRUE(g.unequip("body"));
    EXPECT_EQ(g.armor(), armor);
}

TEST_F(Bag, EveryChangeIsAnnouncedAndEveryRefusalChangesNothing) {
    int changes = 0;
    g.changed.connect([&] { ++changes; });
    g.bag[0] = piece("head", "Elmo de ferro");
    g.bag[1] = ItemDB::make_weapon("staff", 1, 0, Rng());
    g.equipment["feet"] = piece("feet", "Botas de couro");
    struct Refusal {
        const char* name;
        std::function<bool()> op;
    };
    const Refusal refusals[] = {
        {"equip an empty place", [&] { return g.equip_from_bag(5); }},
        {"equip below the bag", [&] { return g.equip_from_bag(-1); }},
        {"equip past the bag", [&] { return g.equip_from_bag(9); }},
        {"equip a weapon of another class", [&] { return g.equip_from_bag(1); }},
        {"take off the weapon", [&] { return g.unequip("weapon"); }},
        {"take off an empty slot", [&] { return g.unequip("head"); }},
        {"take off no slot at all", [&] { return g.unequip("wings"); }},
    };
    // Taken after the setup, so comparing the whole saved form after each refusal catches a change
    // in any stored field, not just in the bag.
    nlohmann::ordered_json before = g.to_dict();
    for (const Refusal& r : refusals) {
        EXPECT_FALSE(r.op()) << r.name;
        EXPECT_EQ(g.to_dict(), before) << r.name;
    }
    // Also shows that writing straight to bag and equipment sends no signal; only the operations
    // do.
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(g.equip_from_bag(0));
    EXPECT_TRUE(g.unequip("feet"));
    EXPECT_TRUE(g.add_to_bag(piece("body", "Peitoral")));
    g.equipment["potion"] = ItemDB::make_potion("stamina");
    EXPECT_TRUE(g.use_potion().has_value());
    // One each for equipping, taking off, adding and drinking. Placing the stamina potion in its
    // slot directly does not count.
    EXPECT_EQ(changes, 4);
}

// No small healing potion is left in the bag, so the search falls back to the first potion of any
// kind. It passes over the helmet at 2 and takes the one at 5, not the healing potion at 7.
TEST_F(Bag, WithoutTheSamePotionAnyPotionRefillsTheSlot) {
    g.bag[2] = piece("head", "Elmo de ferro");
    g.bag[5] = ItemDB::make_potion("stamina");
    g.bag[7] = ItemDB::make_potion("heal_big");
    g.equipment["potion"] = ItemDB::make_potion("heal_small");
    g.hp = 1;
    ASSERT_TRUE(g.use_potion().has_value());
    EXPECT_EQ(g.equipment["potion"]->name, "Poção de fôlego") << "the first potion in the bag";
    EXPECT_FALSE(g.bag[5].has_value());
    EXPECT_TRUE(g.bag[7].has_value());
    EXPECT_TRUE(g.bag[2].has_value());
    g.equipment["potion"] = std::nullopt;
    EXPECT_FALSE(g.use_potion().has_value()) << "nothing to drink";
}
