/*
 * Pins down the item tables and the random rules that draw from them: weapons, armour with its
 * affixes, potions, rarity and tier by depth, and class loot and treasure. Exact rules are checked
 * over many fixed seeds, while chances are measured over long runs from one seeded Rng and
 * compared within a margin. The seeds make each run repeat itself, so a change in the number or
 * order of draws can move a measured share even when the odds stay the same.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "game/data/HeroClasses.hpp"
#include "game/data/ItemDB.hpp"

namespace {
// Seeds tried per combination, enough for every element of a weapon to turn up in the tests that
// compare whole sets.
constexpr int SEEDS = 200;

bool in(const std::vector<std::string>& list, const std::string& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}
}  // namespace

TEST(ItemDB, StartingWeapons) {
    Item knight = ItemDB::starting_weapon("knight");
    EXPECT_EQ(knight.name, "Espada curta");
    EXPECT_EQ(knight.damage, 1);
    EXPECT_EQ(knight.dice, 0);
    EXPECT_EQ(knight.element, "");
    EXPECT_EQ(knight.value, 24);
    EXPECT_EQ(ItemDB::starting_weapon("wizard").name, "Cajado de aprendiz");
    EXPECT_EQ(ItemDB::starting_weapon("black_knight").name, "Escudo de madeira");
    EXPECT_EQ(ItemDB::starting_weapon("axeman").name, "Escudo de madeira");
}

// Name, damage, die and worth of every weapon type at every tier and rarity.
TEST(ItemDB, WeaponsByTierAndRarity) {
    // Rows are tiers and columns rarities. Each tier adds a quarter of the tier-1 worth, rounded:
    // 150 gives 188 (187.5), 225 and 263 (262.5).
    const int worth[4][5] = {{24, 60, 150, 320, 600}, {30, 75, 188, 400, 750}, {36, 90, 225, 480, 900}, {42, 105, 263, 560, 1050}};
    const char* suffix[5] = {"", " +1", " +2", " +3", " +4"};
    const int die[5] = {0, 4, 6, 8, 10};
    for (const ItemDB::WeaponRow& row : ItemDB::WEAPONS)
        for (int tier = 1; tier <= 4; ++tier)
            for (int r = 0; r <= 4; ++r) {
                // The seed differs for each tier and rarity, so the elements vary while the run
                // stays repeatable.
                Item w = ItemDB::make_weapon(row.type, tier, r, Rng(static_cast<uint64_t>(tier * 5 + r)));
                SCOPED_TRACE(w.name);
                std::string base = row.names[tier - 1] + suffix[r];
                // Only the start is compared, because from rarity 2 up the element's words follow
                // the suffix.
                EXPECT_EQ(w.name.substr(0, base.size()), base);
                // Integer division makes the extra damage 0, 1, 1, 2, 2 for rarities 0 to 4.
                EXPECT_EQ(w.damage, row.damage[tier - 1] + (r + 1) / 2);
                EXPECT_EQ(w.dice, die[r]);
                EXPECT_EQ(w.value, worth[tier - 1][r]);
                EXPECT_EQ(w.element.empty(), r < 2);
                if (r >= 2) {
                    EXPECT_TRUE(in(row.elements, w.element)) << w.element;
                }
                EXPECT_EQ(w.bonus, (r == 4 ? BonusMap{{"attack", 1}} : BonusMap{}));
            }
}

TEST(ItemDB, ElementNamesFollowTheGrammar) {
    std::set<std::string> names;
    for (int s = 0; s < SEEDS; ++s) names.insert(ItemDB::make_weapon("sword", 1, 2, Rng(static_cast<uint64_t>(s))).name);
    // Fire and ice take "de" and a noun, vampiric is a bare adjective. Comparing whole sets
    // catches both a missing element and one that swords should not have.
    EXPECT_EQ(names, (std::set<std::string>{"Espada curta +2 de fogo", "Espada curta +2 de gelo", "Espada curta +2 vampírico"}));
}

TEST(ItemDB, LegendaryTierFourAxe) {
    std::set<std::string> elements;
    for (int s = 0; s < SEEDS; ++s) {
        Item axe = ItemDB::make_weapon("axe", 4, 4, Rng(static_cast<uint64_t>(s)));
        // The tier-4 axe's own damage of 5 plus (4 + 1) / 2 = 2 for the rarity.
        EXPECT_EQ(axe.damage, 7);
        EXPECT_EQ(axe.dice, 10);
        EXPECT_EQ(axe.bonus_of("attack"), 1);
        EXPECT_EQ(axe.value, 1050);
        elements.insert(axe.element);
    }
    EXPECT_EQ(elements, (std::set<std::string>{"fire", "poison", "vampiric"}));
}

TEST(ItemDB, TiersAreKeptInsideTheTables) {
    struct Case {
        int asked, made;
    };
    // INT_MAX and -7 check that the tier is clamped before it is used as an index or in sums that
    // could overflow.
    for (Case c : {Case{5, 4}, Case{INT_MAX, 4}, Case{0, 1}, Case{-7, 1}}) {
        Item w = ItemDB::make_weapon("hammer", c.asked, 0, Rng());
        EXPECT_EQ(w.tier, c.made) << c.asked;
        EXPECT_EQ(w.name, ItemDB::weapon_row("hammer")->names[c.made - 1]);
        Item a = ItemDB::make_armor("feet", c.asked, 0, "knight", Rng());
        EXPECT_EQ(a.tier, c.made) << c.asked;
        EXPECT_EQ(a.name, ItemDB::ARMORS.at("feet")[c.made - 1].name);
    }
    // Rarity is clamped as well, to 0 through 4.
    EXPECT_EQ(ItemDB::make_weapon("sword", 1, 9, Rng()).rarity, 4);
    EXPECT_EQ(ItemDB::make_armor("head", 1, -2, "", Rng()).rarity, 0);
}

TEST(ItemDB, RareAndVeryRareBodyArmour) {
    for (const std::string& cls : HeroClasses::ORDER)
        for (int s = 0; s < SEEDS; ++s) {
            Item rare = ItemDB::make_armor("body", 2, 2, cls, Rng(static_cast<uint64_t>(s)));
            EXPECT_EQ(rare.armor, 3);
            EXPECT_EQ(rare.bonus_of("max_hp"), 1);
            ASSERT_EQ(rare.bonus.size(), 2u);  // max_hp and one affix
            // The fixed bonus comes first in the map and the affixes after it; the affix test
            // below steps over the fixed entries by relying on this order.
            EXPECT_EQ(rare.bonus.begin()->first, "max_hp");

            Item very = ItemDB::make_armor("body", 2, 3, cls, Rng(static_cast<uint64_t>(s)));
            EXPECT_EQ(very.name, "Cota de malha +3");
            EXPECT_EQ(very.armor, 3);
            EXPECT_EQ(very.bonus_of("max_stamina"), 1);
            EXPECT_EQ(very.bonus_of("max_hp"), 1);  // no affix added to it
            // Four separate entries also prove that the two affixes differ from each other and
            // from the fixed stats, since a repeated stat would share one entry.
            ASSERT_EQ(very.bonus.size(), 4u);       // max_stamina, max_hp, two affixes
            // Each affix raised the worth by 15 %, rounded each time.
            EXPECT_EQ(very.value, static_cast<int>(std::round(std::round(400 * 1.15) * 1.15)));
        }
}

TEST(ItemDB, AffixesFollowTheirValueByRarity) {
    for (int s = 0; s < SEEDS; ++s)
        for (int r = 1; r <= 4; ++r) {
            Item head = ItemDB::make_armor("head", 2, r, "templar", Rng(static_cast<uint64_t>(s)));
            // Tier-2 helmets have no base bonus, so the affixes are whatever follows the rarity's.
            size_t fixed = r >= 3 ? 2 : 1;
            ASSERT_EQ(head.bonus.size(), fixed + (r >= 3 ? 2 : 1));
            auto it = head.bonus.begin();
            std::advance(it, static_cast<long>(fixed));
            for (; it != head.bonus.end(); ++it) {
                EXPECT_TRUE(in(ItemDB::AFFIX_SLOTS.at("head"), it->first)) << it->first;
                // The amount depends on the stat and the rarity alone, not on the tier or the
                // class.
                EXPECT_EQ(it->second, ItemDB::affix_value(it->first, r));
            }
        }
}

TEST(ItemDB, ThornsOnlyForTheTankClasses) {
    std::map<std::string, int> thorns;
    for (std::string cls : {"knight", "templar", "swordsman", "black_knight", "wizard", ""})
        for (const std::string& slot : ItemDB::ARMOR_SLOTS)
            for (int r = 1; r <= 4; ++r)
                for (int s = 0; s < SEEDS; ++s)
                    thorns[cls] += ItemDB::make_armor(slot, 2, r, cls, Rng(static_cast<uint64_t>(s))).bonus.has("thorns");
    EXPECT_EQ(thorns["swordsman"], 0);
    EXPECT_EQ(thorns["wizard"], 0);
    EXPECT_EQ(thorns[""], 0);
    EXPECT_GT(thorns["knight"], 0);
    EXPECT_GT(thorns["templar"], 0);
    EXPECT_GT(thorns["black_knight"], 0);
}

TEST(ItemDB, ClassesPreferTheirAffixes) {
    // Seven in ten picks come from the preferred list when it has a free entry.
    int preferred = 0, total = 0;
    Rng rng(3);
    for (int i = 0; i < 2000; ++i) {
        std::string a = ItemDB::pick_affix("feet", "swordsman", BonusMap{}, rng);
        ++total;
        preferred += in(ItemDB::CLASS_AFFIXES.at("swordsman"), a);
    }
    // 0.7 + 0.3 x 3/4 of the pool that the swordsman prefers.
    EXPECT_NEAR(preferred / static_cast<double>(total), 0.925, 0.03);
    // All four affixes open to a wizard's boots are already taken, so there is nothing left to
    // pick and the answer is an empty name. A weapon has no affixes to pick from, with the same
    // result.
    EXPECT_EQ(ItemDB::pick_affix("feet", "wizard", BonusMap{{"speed", 1}, {"gold", 1}, {"max_stamina", 1}, {"crit", 1}}, rng), "");
    EXPECT_EQ(ItemDB::pick_affix("weapon", "knight", BonusMap{}, rng), "");
}

// An affix that landed on a stat the boots already have would merge with it and leave a single
// entry; this holds the pick to stats that are still free.
TEST(ItemDB, UncommonBootsHaveAtLeastTwoBonusStats) {
    for (int tier = 1; tier <= 4; ++tier)
        for (const std::string& cls : HeroClasses::ORDER)
            for (int s = 0; s < SEEDS; ++s)
                EXPECT_GE(ItemDB::make_armor("feet", tier, 1, cls, Rng(static_cast<uint64_t>(s))).bonus.size(), 2u);
}

TEST(ItemDB, BasicItems) {
    struct Case {
        const char* what;
        Item item;
        bool basic;
    };
    Rng rng;
    // Being common and tier 1 is not enough: the sword and the helmet count as basic, the hatchet
    // does not. One step up in rarity already ends it.
    const Case cases[] = {
        {"short sword", ItemDB::make_weapon("sword", 1, 0, rng), true},
        {"uncommon short sword", ItemDB::make_weapon("sword", 1, 1, rng), false},
        {"hatchet", ItemDB::make_weapon("axe", 1, 0, rng), false},
        {"common tier-1 helmet", ItemDB::make_armor("head", 1, 0, "", rng), true},
        {"uncommon tier-1 helmet", ItemDB::make_armor("head", 1, 1, "", rng), false},
        {"common tier-2 boots", ItemDB::make_armor("feet", 2, 0, "", rng), false},
        {"weakest potion", ItemDB::make_potion("heal_small"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(ItemDB::is_basic(c.item), c.basic) << c.what;
    for (const ItemDB::PotionRow& p : ItemDB::POTIONS) EXPECT_FALSE(ItemDB::is_basic(ItemDB::make_potion(p.kind)));
}

TEST(ItemDB, PotionKindsAndPools) {
    // An unknown kind gives the plain healing potion instead of an empty item.
    EXPECT_EQ(ItemDB::make_potion("nonsense").name, ItemDB::make_potion("heal").name);
    for (const ItemDB::PotionRow& p : ItemDB::POTIONS) {
        Item it = ItemDB::make_potion(p.kind);
        EXPECT_EQ(it.slot, "potion");
        EXPECT_EQ(it.tier, 1);
        EXPECT_EQ(it.name, p.name);
    }
    // The pool lists a kind more than once to make it likelier, so the count is its weight: at
    // depth 3 heal_big has 2 and the elixir 1.
    auto count = [](int depth, const char* kind) {
        std::vector<std::string> pool = ItemDB::potion_pool(depth);
        return std::count(pool.begin(), pool.end(), kind);
    };
    EXPECT_EQ(count(2, "elixir"), 0);
    EXPECT_EQ(count(3, "elixir"), 1);
    EXPECT_EQ(count(3, "heal_big"), 2);
    EXPECT_EQ(count(5, "heal_full"), 0);
    EXPECT_EQ(count(6, "heal_full"), 1);
    // The weight stops growing with depth, so even the largest depth gives a short pool.
    EXPECT_EQ(count(INT_MAX, "elixir"), 2);
}

TEST(ItemDB, RarityRollsByDepth) {
    Rng rng(5);
    const int N = 4000;
    int high10 = 0, legendary20 = 0, high1 = 0;
    std::map<int, int> deep;
    // All four rolls share one Rng, so adding or moving a roll in this loop changes the numbers
    // the others get.
    for (int i = 0; i < N; ++i) {
        high10 += ItemDB::roll_rarity(10, rng) >= 3;
        high1 += ItemDB::roll_rarity(1, rng) >= 3;
        legendary20 += ItemDB::roll_rarity(20, rng) == 4;
        deep[ItemDB::roll_rarity(INT_MAX, rng)]++;
    }
    EXPECT_NEAR(high10 / double(N), 0.07, 0.02);
    // Exact zeros, not small shares: very rare items cannot drop at depth 1, nor legendary ones at
    // depth 20.
    EXPECT_EQ(high1, 0);
    EXPECT_EQ(legendary20, 0);
    EXPECT_NEAR(deep[4] / double(N), 0.15, 0.02);  // depth stops counting at 35
    EXPECT_NEAR(deep[0] / double(N), 0.20, 0.02);
}

TEST(ItemDB, TierRollsStayInsideTheTable) {
    Rng rng(9);
    for (int depth : {-5, 0, 1, 3, 9, 35, INT_MAX}) {
        std::set<int> seen;
        for (int i = 0; i < 300; ++i) seen.insert(ItemDB::roll_tier(depth, rng));
        // The set is sorted, so checking its first and last entries covers every tier rolled.
        EXPECT_GE(*seen.begin(), 1) << depth;
        EXPECT_LE(*seen.rbegin(), 4) << depth;
    }
    std::set<int> at3;
    for (int i = 0; i < 300; ++i) at3.insert(ItemDB::roll_tier(3, rng));
    // At depth 3 tier 4 is still out of reach, while tiers 1 to 3 must each turn up within 300
    // rolls.
    EXPECT_EQ(at3, (std::set<int>{1, 2, 3}));
}

TEST(ItemDB, RandomItemsAreOfTheClass) {
    Rng rng(21);
    for (const std::string& cls : HeroClasses::ORDER) {
        int weapons = 0;
        for (int i = 0; i < 1000; ++i) {
            Item it = ItemDB::random_for_class(cls, 12, rng);
            if (it.slot == "weapon") {
                ++weapons;
                EXPECT_TRUE(HeroClasses::can_use(cls, it.weapon_type)) << cls << " " << it.weapon_type;
            } else {
                // Whatever is not a weapon must be a piece of armour; potions do not come from
                // this roll.
                EXPECT_TRUE(in(ItemDB::ARMOR_SLOTS, it.slot)) << it.slot;
            }
        }
        // Weapons are 45 in 100 for each class; over 1000 items the share usually strays by about
        // 0.016.
        EXPECT_NEAR(weapons / 1000.0, 0.45, 0.05) << cls;
    }
}

TEST(ItemDB, TreasureIsAtLeastRareAndATierUp) {
    Rng rng(13);
    for (const std::string& cls : HeroClasses::ORDER)
        for (int depth : {1, 5, 20, INT_MAX})
            for (int i = 0; i < 300; ++i) {
                Item t = ItemDB::treasure_for_class(cls, depth, rng);
                EXPECT_GE(t.rarity, 2);
                EXPECT_LE(t.rarity, 4);
                // The step up in tier holds at depth 1, where the result is at least 2, and is
                // capped at 4 for the deepest levels.
                EXPECT_GE(t.tier, 2);
                EXPECT_LE(t.tier, 4);
                if (t.slot == "weapon") {
                    EXPECT_TRUE(HeroClasses::can_use(cls, t.weapon_type));
                }
            }
}

TEST(ItemDB, FixedTreasureComesFromItsKeyAlone) {
    Item first = ItemDB::treasure_fixed("templar", 7, 123456789);
    // Other draws in between change nothing.
    Rng shared(1);
    // These draws use an Rng of their own and would change the second chest only if
    // treasure_fixed() leaned on some state shared between calls.
    for (int i = 0; i < 10; ++i) ItemDB::random_for_class("templar", 7, shared);
    Item again = ItemDB::treasure_fixed("templar", 7, 123456789);
    EXPECT_EQ(again, first);
    EXPECT_GE(first.rarity, 2);
    // Different keys give different chests.
    std::set<std::string> dicts;
    for (uint64_t key = 0; key < 20; ++key) dicts.insert(ItemDB::treasure_fixed("templar", 7, key).to_dict().dump());
    // Two keys may happen to give equal items, so more than half being different is enough.
    EXPECT_GT(dicts.size(), 10u);
}
