#include <gtest/gtest.h>

#include "game/data/Item.hpp"
#include "game/data/ItemDB.hpp"

TEST(ItemRecord, DictionaryRoundTripKeepsEveryField) {
    Item it = ItemDB::make_weapon("axe", 2, 3);
    it.element = "vampiric";
    it.bonus = {{"gold", 20}};
    it.locked = true;
    auto back = Item::from_dict(Json::parse(it.to_dict().dump()));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->to_dict(), it.to_dict());
    EXPECT_EQ(it.to_dict().begin().key(), "name");
    EXPECT_EQ((--it.to_dict().end()).key(), "locked");
}

TEST(ItemRecord, ReadingRepairsOldAndOddRecords) {
    auto potion = Item::from_dict(Json{{"name", "Poção de cura"}, {"slot", "potion"}, {"heal", 2.0}});
    ASSERT_TRUE(potion);
    EXPECT_DOUBLE_EQ(potion->heal_pct, 0.3);
    EXPECT_EQ(potion->heal, 2);
    EXPECT_EQ(potion->tier, 0);  // a record without a tier
    auto odd = Item::from_dict(Json{{"slot", "feet"}, {"rarity", 9}, {"element", "chaos"}, {"bonus", {{"speed", 4.0}, {"x", "y"}}}});
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->rarity, 4);
    EXPECT_EQ(odd->element, "");
    EXPECT_EQ(odd->bonus, (std::map<std::string, int>{{"speed", 4}}));
    EXPECT_FALSE(Item::from_dict(Json{{"slot", "tail"}}));
    EXPECT_FALSE(Item::from_dict(Json(3)));
}
