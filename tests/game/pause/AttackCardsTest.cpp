#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/Specials.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/ItemDB.hpp"
#include "game/data/Loc.hpp"
#include "game/data/Moves.hpp"
#include "game/data/PlayerAttack.hpp"
#include "game/services/GameState.hpp"
#include "game/ui/AttacksPage.hpp"

namespace {
// What the hero really swings: the animation each attack plays and how many strikes it lands.
int strikes(const std::string& class_id, const std::string& anim) {
    return static_cast<int>(PlayerAttack::timed_hits(HeroClasses::get(class_id).sprite, anim, 1).size());
}

std::string range(std::pair<int, int> r) { return "Dano " + std::to_string(r.first) + "-" + std::to_string(r.second); }

std::string chip(const AttackCard::Info& card, size_t i) { return i < card.chips.size() ? card.chips[i].text : "?"; }

// The damage multiplier each class's special really strikes with, and its animation.
struct SpecialRow {
    const char* class_id;
    double mult;
    const char* anim;
    const char* suffix;
};
const SpecialRow SPECIALS[] = {
    {"knight", Specials::BLADE_MULT, "attack3", ""},
    {"templar", Specials::CONSECRATION_MULT, "attack3", ""},
    {"swordsman", Specials::DASH_MULT, "attack3", ""},
    {"black_knight", Specials::CANNON_MULT, "attack3", ""},
    {"wizard", Specials::PILLAR_MULT, "attack1", " x3"},
};
}  // namespace

// For every class at level 1 and level 10, the cards show the damage the hero's attacks really
// do with the weapon worn (the strikes of the animation actually played, the multipliers the
// moves really use), the locks of the levels, and the stamina of the moves.
TEST(AttackCards, LiveNumbersForEveryClassAtTwoLevels) {
    for (const SpecialRow& row : SPECIALS) {
        for (int level : {1, 10}) {
            SCOPED_TRACE(std::string(row.class_id) + " at level " + std::to_string(level));
            GameState g;
            g.new_run("Ana", row.class_id);
            g.set_level(level);
            const Item* w = g.weapon();
            ASSERT_NE(w, nullptr);
            const int base = g.attack() + w->damage;
            const std::string light_anim = PlayerAttack::attack_anim(w->weapon_type, false);
            const std::string heavy_anim = PlayerAttack::attack_anim(w->weapon_type, true);

            std::vector<AttackCard::Info> cards = AttacksPage::infos(g);
            ASSERT_EQ(cards.size(), 5u);
            EXPECT_EQ(chip(cards[0], 0), range(Moves::damage_range(1.0, strikes(row.class_id, light_anim), base, w->dice)));
            const Moves::Record& moves = Moves::get(row.class_id);
            EXPECT_EQ(chip(cards[1], 0), range(Moves::damage_range(moves.heavy.mult, strikes(row.class_id, heavy_anim), base,
                                                                   w->dice)) +
                                             (moves.heavy.extra.empty() ? "" : " " + moves.heavy.extra));
            EXPECT_EQ(chip(cards[2], 0),
                      range(Moves::damage_range(row.mult, strikes(row.class_id, row.anim), base, w->dice)) + row.suffix);
            EXPECT_EQ(chip(cards[3], 0), range(Moves::damage_range(PlayerAttack::COMBO_MULT, 1, base, w->dice)));
            EXPECT_EQ(chip(cards[1], 3),
                      "Fôlego " + Loc::decimal(PlayerAttack::heavy_cost(row.class_id, w->weapon_type)));
            EXPECT_EQ(cards[2].lock, level < 10 ? "Libera no nível 10" : "");
            EXPECT_EQ(cards[3].lock, level < 5 ? "Libera no nível 5" : "");
            EXPECT_EQ(chip(cards[0], 2), "Crítico 5%");
            EXPECT_EQ(chip(cards[0], 3), "Sem fôlego");
        }
    }
}

// The knight's flaming blade is the one strike of its attack3: the card must not count it as a
// two-hit move (which would show a quarter more damage); the templar's consecration does cut twice.
TEST(AttackCards, TheKnightsSpecialCountsTheStrikesOfTheAnimationItPlays) {
    EXPECT_EQ(AttacksPage::special_hits("knight"), 1);
    EXPECT_EQ(AttacksPage::special_hits("templar"), 2);
    GameState g;
    g.new_run("Ana", "knight");
    g.set_level(10);
    const Item* w = g.weapon();
    const int base = g.attack() + w->damage;
    std::string shown = AttacksPage::infos(g)[2].chips[0].text;
    EXPECT_EQ(shown, range(Moves::damage_range(Specials::BLADE_MULT, 1, base, w->dice)));
    EXPECT_NE(shown, range(Moves::damage_range(Specials::BLADE_MULT, 2, base, w->dice)));
}

TEST(AttackCards, TheEffectsCardNotesAPlainWeaponThenTheCriticalLineAndNamesAnElementBeforeItsLevel) {
    GameState g;
    g.new_run("Ana", "swordsman");
    std::vector<AttackCard::Info> cards = AttacksPage::infos(g);
    ASSERT_EQ(cards[4].body.size(), 2u);
    EXPECT_NE(cards[4].body[0].find("Arma sem elemento: sem efeito extra"), std::string::npos);
    EXPECT_NE(cards[4].body[1].find("Crítico: 5% de chance de dano dobrado"), std::string::npos);
    EXPECT_TRUE(cards[4].chips.empty());

    g.equipment["weapon"]->element = "fire";
    g.talents.clear();
    cards = AttacksPage::infos(g);
    ASSERT_EQ(cards[4].body.size(), 2u);
    EXPECT_NE(cards[4].body[0].find("Fogo"), std::string::npos);
    EXPECT_NE(cards[4].body[0].find("só no nível 3"), std::string::npos);
    g.set_level(3);
    EXPECT_EQ(AttacksPage::infos(g)[4].body[0].find("só no nível"), std::string::npos);
}

TEST(AttackCards, RatesAreWrittenWithOneDecimalAndTheLanguagesSeparator) {
    struct Case {
        double value;
        const char* pt;
        const char* en;
    };
    const Case cases[] = {{4.2, "4,2", "4.2"}, {3.0, "3", "3"}, {2.96, "3", "3"}, {0.05, "0,1", "0.1"}};
    // Without a running language service the game reads Portuguese.
    for (const Case& c : cases) EXPECT_EQ(Loc::decimal(c.value), c.pt) << c.value;
    for (const char* lang : {"en_US", "es_ES"}) {
        Loc loc(Loc::Store{[lang]() { return std::string(lang); }, [](const std::string&) {}});
        for (const Case& c : cases) EXPECT_EQ(Loc::decimal(c.value), lang[0] == 'e' && lang[1] == 'n' ? c.en : c.pt) << lang;
    }
    EXPECT_EQ(AttacksPage::rate(1.0 / 4.2), "4,2 golpes/s");
    EXPECT_EQ(AttacksPage::rate(0.0), "20 golpes/s");  // an interval of nothing reads as the fastest pace
}
