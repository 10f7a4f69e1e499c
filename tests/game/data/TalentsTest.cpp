/*
 * Checks the talent and hero class tables through their static lookups: random offers of talents,
 * the texts of a choice, and class ids with their weapon rules. The tests share no state. Only the
 * first needs a random generator, and its fixed seed makes the 200 offers repeat from run to run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Rng.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/Talents.hpp"
#include "game/ui/TalentChoice.hpp"

TEST(Talents, PickThreeOffersThreeDifferentTalentsAndEveryOneInTime) {
    Rng rng(42);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        auto three = Talents::pick_three(rng);
        ASSERT_EQ(three.size(), 3u);
        std::set<std::string> unique(three.begin(), three.end());
        EXPECT_EQ(unique.size(), 3u);
        for (const auto& id : three) {
            EXPECT_NE(Talents::find(id), nullptr) << id;
            seen.insert(id);
        }
    }
    // 200 offers of three put 600 ids into the set, so a talent that stays in the table but is
    // never offered leaves the set too small.
    EXPECT_EQ(seen.size(), Talents::DATA.size());
}

TEST(Talents, ChoiceTextsShowTheRankAlreadyTaken) {
    EXPECT_EQ(TalentChoice::heading(5), "Nível 5! Escolha um talento");
    EXPECT_EQ(TalentChoice::choice_label("vigor", 0), "Vigor - +2 vida máxima");
    EXPECT_EQ(TalentChoice::choice_label("critico", 2), "Olho certeiro - +10% de chance de golpe crítico (dano dobrado)  (tem 2)");
}

TEST(HeroClasses, OldIdsAndGroups) {
    EXPECT_EQ(HeroClasses::resolve("axeman"), "black_knight");
    EXPECT_TRUE(HeroClasses::valid("axeman"));
    EXPECT_FALSE(HeroClasses::valid("bard"));
    const std::pair<const char*, int> need[] = {
        {"knight", 3}, {"templar", 2}, {"swordsman", 3}, {"black_knight", 2}, {"wizard", 3}};
    for (const auto& [id, n] : need) EXPECT_EQ(HeroClasses::combo_need(id), n) << id;
    EXPECT_TRUE(HeroClasses::can_use("knight", "hammer"));
    EXPECT_FALSE(HeroClasses::can_use("knight", "staff"));
    EXPECT_FALSE(HeroClasses::can_use("wizard", "sword"));
}
