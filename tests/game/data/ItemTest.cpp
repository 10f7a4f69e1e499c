/*
 * Sends items through their JSON form and back, and checks the Portuguese texts, colours and name
 * parts derived from them. Items come from the ItemDB factories or are written by hand as Json,
 * pass through Item::from_dict and Item::to_dict, and are compared field by field, as dictionaries
 * or as whole items. from_dict answers with an optional: a record with gaps or odd values still
 * gives a repaired item, while one it can't place gives nothing. The tests share no state, so they
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/data/HeroClasses.hpp"
#include "game/data/Item.hpp"
#include "game/data/ItemDB.hpp"
#include "game/data/Loc.hpp"

TEST(ItemRecord, DictionaryRoundTripKeepsEveryField) {
    Item it = ItemDB::make_weapon("axe", 2, 3, Rng());
    // These fields are set by hand to values that differ from a fresh Item's, so losing one on the
    // way shows up as a difference.
    it.element = "vampiric";
    it.bonus = {{"gold", 20}};
    it.locked = true;
    // Dumping to text and parsing again checks the written form, not just the object in memory.
    auto back = Item::from_dict(Json::parse(it.to_dict().dump()));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->to_dict(), it.to_dict());
    // First and last key pin the member order. In an object sorted by key, "bonus" would come
    // before "name" and "value" after "locked".
    EXPECT_EQ(it.to_dict().begin().key(), "name");
    EXPECT_EQ((--it.to_dict().end()).key(), "locked");
}

TEST(ItemRecord, ReadingRepairsOldAndOddRecords) {
    // The record has no heal_pct, so the share of 0.3 has to be worked out from the name. The heal
    // of 2.0 is a real number and must still read as the whole number 2.
    auto potion = Item::from_dict(Json{{"name", "Poção de cura"}, {"slot", "potion"}, {"heal", 2.0}});
    ASSERT_TRUE(potion);
    EXPECT_DOUBLE_EQ(potion->heal_pct, 0.3);
    EXPECT_EQ(potion->heal, 2);
    EXPECT_EQ(potion->tier, 0);  // a record without a tier
    // One record with several faults: rarity 9 is brought down to 4, the unknown element becomes
    // none, speed 4.0 reads as 4, and the bonus whose value is text is dropped without losing the
    // others.
    auto odd = Item::from_dict(Json{{"slot", "feet"}, {"rarity", 9}, {"element", "chaos"}, {"bonus", {{"speed", 4.0}, {"x", "y"}}}});
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->rarity, 4);
    EXPECT_EQ(odd->element, "");
    EXPECT_EQ(odd->bonus, (BonusMap{{"speed", 4}}));
    EXPECT_FALSE(Item::from_dict(Json{{"slot", "tail"}}));
    EXPECT_FALSE(Item::from_dict(Json(3)));
}

// Every kind of item the game makes comes back equal in every field, bonuses in their order.
TEST(ItemRecord, EveryMadeItemComesBackFromItsOrderedDictionary) {
    // A fixed seed makes the same items on each run, so a failure can be repeated.
    Rng rng(11);
    std::vector<Item> made;
    for (const std::string& cls : HeroClasses::ORDER)
        for (int depth : {1, 10, 40})
            for (int i = 0; i < 40; ++i) {
                // Three depths with 40 rounds of two items give 240 items for each class.
                made.push_back(ItemDB::random_for_class(cls, depth, rng));
                made.push_back(ItemDB::treasure_for_class(cls, depth, rng));
            }
    for (const ItemDB::PotionRow& p : ItemDB::POTIONS) made.push_back(ItemDB::make_potion(p.kind));
    // Sets the flag on one item, here the last potion, so that a true value also makes the trip.
    made.back().locked = true;
    for (const Item& it : made) {
        // ordered_json keeps members in the order of the text. An object sorted by key would hand
        // the bonuses back alphabetically.
        auto back = Item::from_dict(nlohmann::ordered_json::parse(it.to_dict().dump()));
        ASSERT_TRUE(back) << it.name;
        EXPECT_EQ(*back, it) << it.to_dict().dump();
    }
}

TEST(ItemRecord, BonusesKeepTheOrderTheyWereAddedIn) {
    Item it;
    it.slot = "head";
    // Assigning through the index adds a missing key at the end. The later add of 5 to "xp" raises
    // 10 to 15 and leaves the key in first place.
    it.bonus["xp"] = 10;
    it.bonus["attack"] = 1;
    it.bonus.add("crit", 4);
    it.bonus.add("xp", 5);
    std::vector<std::string> keys;
    // The dictionary is kept in a variable because items() only refers to it; a temporary would be
    // gone before the loop body ran.
    nlohmann::ordered_json d = it.to_dict();
    for (const auto& [k, v] : d["bonus"].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"xp", "attack", "crit"}));
    EXPECT_EQ(it.bonus_of("xp"), 15);
    std::vector<std::string> lines = it.describe(10);
    // One heading line plus three bonuses. This is an assertion because the lines below index into
    // the vector.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "+15% XP");
    EXPECT_EQ(lines[2], "+1 ataque");
    EXPECT_EQ(lines[3], "+4% crítico");
}

struct ReadCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores only, as GoogleTest demands.
    const char* name;
    Json record;
    // Runs only after the record has given an item, so it can read the fields without a test of
    // its own.
    std::function<void(const Item&)> check;
};

class ItemReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ItemReading, GivesASoundItem) {
    std::optional<Item> it = Item::from_dict(GetParam().record);
    ASSERT_TRUE(it.has_value());
    GetParam().check(*it);
}

INSTANTIATE_TEST_SUITE_P(
    Records, ItemReading,
    ::testing::Values(
        ReadCase{"MissingTierReadsZero", {{"slot", "head"}}, [](const Item& i) { EXPECT_EQ(i.tier, 0); }},
        ReadCase{"MissingNumbersReadZero", Json::object(),
                 [](const Item& i) {
                     // A record without a slot counts as a weapon, so even an empty object is an
                     // item.
                     EXPECT_EQ(i.slot, "weapon");
                     EXPECT_EQ(i.rarity + i.damage + i.armor + i.dice + i.heal + i.stamina_restore + i.value, 0);
                     EXPECT_EQ(i.heal_pct, 0.0);
                     EXPECT_TRUE(i.bonus.empty());
                 }},
        ReadCase{"MistypedNumbersReadAsMissing",
                 {{"tier", "3"}, {"damage", true}, {"value", Json::array({5})}, {"heal_pct", "0.5"}},
                 [](const Item& i) {
                     // Values of the wrong type are not converted: the text "3" does not become 3,
                     // and true does not become 1.
                     EXPECT_EQ(i.tier, 0);
                     EXPECT_EQ(i.damage, 0);
                     EXPECT_EQ(i.value, 0);
                     EXPECT_EQ(i.heal_pct, 0.0);
                 }},
        ReadCase{"RarityAndTierStayInTheirTables", {{"rarity", 9}, {"tier", 7.0}},
                 [](const Item& i) {
                     // Rarity and tier both stop at 4. The tier is given as 7.0 to show that real
                     // numbers are limited in the same way.
                     EXPECT_EQ(i.rarity, 4);
                     EXPECT_EQ(i.tier, 4);
                 }},
        ReadCase{"NegativeNumbersAreClamped", {{"rarity", -3}, {"tier", -1}, {"damage", -5}, {"value", -1e300}},
                 [](const Item& i) {
                     EXPECT_EQ(i.rarity, 0);
                     EXPECT_EQ(i.tier, 0);
                     EXPECT_EQ(i.damage, 0);
                     // The limit has to be applied before the conversion, since turning a double
                     // outside the range of int into an int is undefined in C++.
                     EXPECT_EQ(i.value, 0);
                 }},
        ReadCase{"HugeNumbersDoNotWrap", {{"value", 1e300}, {"bonus", {{"max_hp", -1e300}}}},
                 [](const Item& i) {
                     EXPECT_EQ(i.value, INT_MAX);
                     // Bonuses may be negative, so they are held to the range of int and not cut
                     // off at zero like the value field.
                     EXPECT_EQ(i.bonus_of("max_hp"), INT_MIN);
                 }},
        ReadCase{"RealBonusesReadAsWholeNumbersAndOddOnesAreDropped",
                 {{"slot", "feet"}, {"bonus", {{"speed", 4.0}, {"x", "y"}, {"gold", nullptr}}}},
                 [](const Item& i) { EXPECT_EQ(i.bonus, (BonusMap{{"speed", 4}})); }},
        ReadCase{"ABonusThatIsNoMapIsEmpty", {{"bonus", Json::array({1, 2})}},
                 [](const Item& i) { EXPECT_TRUE(i.bonus.empty()); }},
        ReadCase{"UnknownElementIsNone", {{"element", "chaos"}}, [](const Item& i) { EXPECT_EQ(i.element, ""); }},
        ReadCase{"MistypedTextsAndFlagReadAsMissing", {{"name", 5}, {"slot", 3}, {"element", 1}, {"locked", "yes"}},
                 [](const Item& i) {
                     EXPECT_EQ(i.name, "");
                     // A slot that is not text falls back to "weapon", unlike a text that names no
                     // known slot, which rejects the whole record.
                     EXPECT_EQ(i.slot, "weapon");
                     EXPECT_FALSE(i.locked);
                 }},
        ReadCase{"OldPotionTakesItsShareFromItsName", {{"name", "Poção de cura"}, {"slot", "potion"}, {"heal", 2.0}},
                 [](const Item& i) {
                     EXPECT_DOUBLE_EQ(i.heal_pct, 0.3);
                     EXPECT_EQ(i.heal, 2);
                 }},
        ReadCase{"OtherMembersAreIgnored", {{"slot", "body"}, {"armor", 3}, {"colour", "red"}},
                 [](const Item& i) { EXPECT_EQ(i.armor, 3); }}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(ItemRecord, RecordsOfNoKnownSlotAreNoItems) {
    EXPECT_FALSE(Item::from_dict(Json{{"slot", "tail"}}));
    EXPECT_FALSE(Item::from_dict(Json(3)));
    // An empty array is refused although an empty object is accepted: the record has to be an
    // object.
    EXPECT_FALSE(Item::from_dict(Json::array()));
}

TEST(ItemRecord, DescriptionLines) {
    struct Case {
        const char* what;
        Item item;
        int max_hp;
        std::vector<std::string> lines;
    };
    Item sword = ItemDB::make_weapon("sword", 3, 0, Rng());
    Item dice = sword;
    dice.rarity = 1;
    dice.dice = 6;
    Item boots = ItemDB::make_armor("feet", 2, 0, "", Rng());
    // Replaces whatever bonuses the factory gave, so the expected lines depend on these four keys
    // and their order alone.
    boots.bonus = {{"thorns", 15}, {"regen", 2}, {"speed", 7}, {"max_stamina", 1}};
    Item fire = sword;
    fire.element = "fire";
    // The number after each item is the maximum health passed to describe, which matters for
    // healing by share: 30% of 40 is 12, and 35% of 20 is 7.
    std::vector<Case> cases = {
        {"plain weapon", sword, 10, {"Comum - Arma", "Dano 3"}},
        {"weapon with a die", dice, 10, {"Incomum - Arma", "Dano 3 +1d6"}},
        {"armour and every kind of bonus",
         boots,
         10,
         {"Comum - Pés", "Armadura +1", "Espinhos: reflete 15% do dano de perto", "Regenera 2% da vida a cada 10 s",
          "+7% velocidade", "+1 fôlego"}},
        {"element last",
         fire,
         10,
         {"Comum - Arma", "Dano 3", "Efeito: fogo (queima: 1 de dano por segundo por 3 s)"}},
        {"healing by share", ItemDB::make_potion("heal"), 40, {"Cura 30% da vida (12 agora)"}},
        {"stamina potion", ItemDB::make_potion("stamina"), 40, {"Recupera 5 de fôlego"}},
        {"elixir", ItemDB::make_potion("elixir"), 20, {"Cura 35% da vida (7 agora)", "Recupera 3 de fôlego"}},
    };
    Item flat = ItemDB::make_potion("heal");
    // Without a share the text falls back to the flat amount, and the maximum health of 40 plays
    // no part.
    flat.heal_pct = 0.0;
    cases.push_back({"flat healing", flat, 40, {"Cura 2 de vida"}});
    for (const Case& c : cases) EXPECT_EQ(c.item.describe(c.max_hp), c.lines) << c.what;
}

TEST(ItemRecord, HealAmountIsTheLargerOfFlatAndShare) {
    Item p = ItemDB::make_potion("heal");
    // The share gives 0.3 * 40 = 12, more than the flat 2. With 5 maximum health it gives only
    // 1.5, so the flat 2 wins.
    EXPECT_EQ(p.heal_amount(40), 12);
    EXPECT_EQ(p.heal_amount(5), 2);
    EXPECT_EQ(ItemDB::make_potion("heal_full").heal_amount(37), 37);
}

TEST(ItemRecord, ColoursFollowRarityAndElement) {
    Item it;
    it.rarity = 4;
    EXPECT_EQ(it.rarity_color(), Color(1.0, 0.6, 0.2));
    // A rarity past the end of the table takes the colour of the last entry.
    EXPECT_EQ(Item::rarity_color_of(99), Item::rarity_color_of(4));
    EXPECT_EQ(Item::element_color("nonsense"), Item::element_color(""));
    // An element added to the list without a name or a description fails here.
    for (const std::string& e : Item::ELEMENTS) {
        EXPECT_FALSE(Item::element_name(e).empty()) << e;
        EXPECT_FALSE(Item::element_info(e).empty()) << e;
    }
}

TEST(ItemNames, SplitIntoBaseSuffixElementAndArcane) {
    struct Case {
        const char* name;
        const char* base;
        // Keeps its leading space, so that base and plus can be joined again as they stand.
        const char* plus;
        const char* element;
        bool vampiric;
        bool arcane;
    };
    // "de" alone does not mark an element: "Machado de batalha" and "Poção de cura" stay whole,
    // while "de fogo" after the plus is split off. The vampiric ending has no "de" and sets a
    // flag, leaving the element empty.
    const Case cases[] = {
        {"Espada curta +2 de fogo", "Espada curta", " +2", "fogo", false, false},
        {"Espada curta +2 vampírico", "Espada curta", " +2", "", true, false},
        {"Espada longa +2 de fogo (arcano)", "Espada longa", " +2", "fogo", false, true},
        {"Machado de batalha", "Machado de batalha", "", "", false, false},
        {"Machado de batalha +3 de veneno", "Machado de batalha", " +3", "veneno", false, false},
        {"Poção de cura", "Poção de cura", "", "", false, false},
        {"Elmo de ferro +1", "Elmo de ferro", " +1", "", false, false},
        {"Martelo do trovão +4 de raio (arcano)", "Martelo do trovão", " +4", "raio", false, true},
    };
    for (const Case& c : cases) {
        Loc::ItemNameParts p = Loc::split_item_name(c.name);
        EXPECT_EQ(p.base, c.base) << c.name;
        EXPECT_EQ(p.plus, c.plus) << c.name;
        EXPECT_EQ(p.element, c.element) << c.name;
        EXPECT_EQ(p.vampiric, c.vampiric) << c.name;
        EXPECT_EQ(p.arcane, c.arcane) << c.name;
        Item it;
        it.name = c.name;
        EXPECT_EQ(it.display_name(), c.name);  // Portuguese shows every name as written
    }
}
