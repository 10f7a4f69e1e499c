/*
 * Checks the text a player reads about an item: the comparison with the worn piece, the one-line
 * verdict, and the card with its title, price and body. The first two are computed from an item
 * and the hero's state, so they run as tables of cases that put on a piece and compare text and
 * colour. Markup is parsed back into spans before most checks, so these test what is painted and
 * not how it is written. The card itself is tested inside a scene tree, where scrolling is stepped
 * frame by frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SceneTree.hpp"
#include "game/data/ItemDB.hpp"
#include "game/services/GameState.hpp"
#include "game/ui/ItemPanel.hpp"
#include "ui/kit/Label.hpp"
#include "ui/kit/RichText.hpp"
#include "ui/kit/UiManager.hpp"
#include "ui/kit/UiText.hpp"

namespace {
// A painted line as the player reads it: its text and its colour.
struct Seen {
    std::string text;
    Color color;
};

// Joins the text of all spans but keeps the colour of the last one, so it suits lines painted in a
// single colour. A line without spans comes back empty and black.
Seen seen(const std::string& markup) {
    Seen s{"", {0, 0, 0, 1}};
    for (const RichText::Span& sp : RichText::parse(markup, {0, 0, 0, 1})) {
        s.text += sp.text;
        s.color = sp.color;
    }
    return s;
}

// Colours pass through six hex digits, so they come back to within a byte.
bool near(Color a, Color b) {
    // Compares red, green and blue and leaves out alpha, which none of these checks depend on.
    auto close = [](double x, double y) { return std::abs(x - y) < 1.0 / 255.0; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

// A dice value of 0 means no extra die, which the comparison shows as a dash; 4 is shown as 1d4.
Item weapon(const std::string& type, int damage, int dice, const std::string& name = "Arma") {
    Item w;
    w.name = name;
    w.slot = "weapon";
    w.weapon_type = type;
    w.damage = damage;
    w.dice = dice;
    return w;
}

Item helm(int armor, BonusMap bonus, const std::string& name = "Elmo") {
    Item h;
    h.name = name;
    h.slot = "head";
    h.armor = armor;
    h.bonus = std::move(bonus);
    return h;
}

class ItemPanelTest : public ::testing::Test {
protected:
    // The fixed text measure gives a line a height of 10 units, which the scrolling test relies
    // on. The hero is a knight, so swords and axes can be used and a staff cannot.
    void SetUp() override {
        UiText::set_measure([](const std::string& t, double) { return 6.0 * static_cast<double>(t.size()); },
                            [](double) { return 10.0; });
        game.new_run("Teste", "knight");
    }
    void TearDown() override { UiText::set_measure(nullptr, nullptr); }
    // An empty optional clears the slot, which is how the cases for an empty slot are set up.
    void wear(const std::optional<Item>& item, const std::string& slot) { game.equipment[slot] = item; }
    std::vector<Seen> compare(const Item& item) {
        std::vector<Seen> out;
        for (const std::string& l : ItemPanel::compare(item, game)) out.push_back(seen(l));
        return out;
    }
    GameState game;
};
}  // namespace

TEST_F(ItemPanelTest, ComparisonLinesFollowWhatTheHeroWears) {
    struct Case {
        const char* name;
        std::optional<Item> worn;
        Item item;
        std::vector<std::pair<std::string, Color>> lines;
    };
    // Worn and new piece carry different names wherever lines are expected for otherwise equal
    // stats, because two items with the same content count as the same item and give no lines. The
    // last case shows this with two helmets built apart.
    const std::vector<Case> cases = {
        {"a weapon the class cannot use says only that", weapon("sword", 2, 0), weapon("staff", 9, 10),
         {{"Sua classe não usa essa arma", ItemPanel::WORSE}}},
        {"more damage without a die: green damage, red die", weapon("sword", 2, 4, "Velha"), weapon("sword", 3, 0),
         {{"Comparado com: Velha", ItemPanel::NOTE},
          {"Dano: 2 -> 3", ItemPanel::BETTER},
          {"Dado extra: 1d4 -> -", ItemPanel::WORSE}}},
        {"a bonus on one side only shows 0 on the other; lines of two zeros are left out",
         helm(0, {{"max_hp", 1}}, "Capuz"), helm(0, {{"crit", 4}, {"max_stamina", 1}}),
         {{"Comparado com: Capuz", ItemPanel::NOTE},
          {"Crítico: 0 -> +4", ItemPanel::BETTER},
          {"Fôlego: 0 -> +1", ItemPanel::BETTER},
          {"Vida: +1 -> 0", ItemPanel::WORSE}}},
        {"equal armour is white", helm(2, {}, "Antigo"), helm(2, {}),
         {{"Comparado com: Antigo", ItemPanel::NOTE}, {"Armadura: 2 -> 2", ItemPanel::SAME}}},
        {"a new element is named, in white", weapon("sword", 3, 0, "Simples"),
         [] {
             // Built by a function called on the spot, because weapon() takes no element and the
             // table is constant.
             Item w = weapon("sword", 3, 0);
             w.element = "fire";
             return w;
         }(),
         {{"Comparado com: Simples", ItemPanel::NOTE}, {"Dano: 3 -> 3", ItemPanel::SAME}, {"Efeito: - -> fogo", ItemPanel::SAME}}},
        {"a name with a bracket shows the bracket", helm(1, {}, "Elmo [raro]"), helm(1, {}),
         {{"Comparado com: Elmo [raro]", ItemPanel::NOTE}, {"Armadura: 1 -> 1", ItemPanel::SAME}}},
        {"nothing for an empty slot", std::nullopt, helm(3, {}), {}},
        {"nothing for a potion", ItemDB::make_potion("heal"), ItemDB::make_potion("heal_big"), {}},
        {"nothing for the worn item itself", helm(1, {{"xp", 10}}), helm(1, {{"xp", 10}}), {}},
    };
    for (const Case& c : cases) {
        // The worn piece goes into the slot of the item being looked at, replacing the one from
        // the case before.
        wear(c.worn, c.item.slot);
        std::vector<Seen> got = compare(c.item);
        // Stops here on a different number of lines, since the loop below indexes both lists with
        // the same counter.
        ASSERT_EQ(got.size(), c.lines.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.lines[i].first) << c.name;
            EXPECT_TRUE(near(got[i].color, c.lines[i].second)) << c.name << ": " << got[i].text;
        }
    }
}

TEST_F(ItemPanelTest, SummaryGivesTheVerdictUnderAnItem) {
    struct Case {
        const char* name;
        std::optional<Item> worn;
        Item item;
        std::string text;
        Color color;
    };
    Item worn_helm = helm(2, {{"max_hp", 1}});
    // The verdict compares one number per item. For armour the life bonus is added: 2 + 1 equals a
    // plain helmet of 3. For weapons a quarter of the die is added: 2 + 8 / 4 = 4, which is 2 more
    // than 2, while 3 against 5 + 4 / 4 = 6 gives -3.
    const std::vector<Case> cases = {
        {"a potion shows what it heals", std::nullopt, ItemDB::make_potion("stamina"), "Recupera 5 de fôlego", ItemPanel::NOTE},
        {"an unusable weapon", weapon("sword", 1, 0), weapon("staff", 5, 0), "Sua classe não usa", ItemPanel::WORSE},
        {"the worn item", worn_helm, worn_helm, "Em uso", ItemPanel::PRICE_COLOR},
        {"armour of power 2 for an empty slot", std::nullopt, helm(1, {{"max_hp", 1}}), "Armadura 2  (espaço vazio)",
         ItemPanel::BETTER},
        {"equal power", worn_helm, helm(3, {}), "Armadura 3  (=)", ItemPanel::SAME},
        {"a die counts a quarter", weapon("sword", 2, 0), weapon("sword", 2, 8), "Dano 4  (+2)", ItemPanel::BETTER},
        {"weaker", weapon("sword", 5, 4), weapon("sword", 3, 0), "Dano 3  (-3)", ItemPanel::WORSE},
    };
    for (const Case& c : cases) {
        wear(c.worn, c.item.slot);
        ItemPanel::Summary s = ItemPanel::summary(c.item, game);
        EXPECT_EQ(s.text, c.text) << c.name;
        EXPECT_TRUE(near(s.color, c.color)) << c.name;
    }
}

TEST_F(ItemPanelTest, CapitalizesEveryWordWithItsAccents) {
    // An accented letter takes two bytes in UTF-8, so changing case byte by byte would break these
    // words. The later cases show that the rest of each word is lowered as well.
    EXPECT_EQ(ItemPanel::capitalize("fôlego"), "Fôlego");
    EXPECT_EQ(ItemPanel::capitalize("regeneração"), "Regeneração");
    EXPECT_EQ(ItemPanel::capitalize("XP"), "Xp");
    EXPECT_EQ(ItemPanel::capitalize("ÉPICO dano"), "Épico Dano");
}

TEST_F(ItemPanelTest, CardShowsNamePriceDescriptionAndExtraLinesInOrder) {
    SceneTree tree;
    auto* panel = tree.root()->make_child<ItemPanel>(game);
    // The brackets in the name must come out as plain text, although markup uses them too.
    Item axe = weapon("axe", 4, 6, "Machado [velho]");
    axe.element = "poison";
    axe.rarity = 2;
    // One level below the 3 at which the element starts to work, so the card has to carry the
    // warning line.
    game.set_level(2);
    panel->show_item(axe, {ItemPanel::paint("extra", ItemPanel::NOTE)}, "Preço: 9 ouro");
    EXPECT_EQ(panel->title_text(), "Machado [velho]");
    EXPECT_EQ(panel->price_text(), "Preço: 9 ouro");
    std::vector<RichText::Span> spans = RichText::parse(panel->body_markup(), ItemPanel::BODY_COLOR);
    std::string plain;
    for (const auto& sp : spans) plain += sp.text;
    EXPECT_EQ(plain, "Raro - Arma\nDano 4 +1d6\nEfeito: veneno (envenena: 1 de dano por segundo por 4 s)\n"
                     "Efeito do elemento só no nível 3\nextra");
    // Underlining has to mark the element's name alone, as one span, and not the whole effect
    // line.
    int underlined = 0;
    for (const auto& sp : spans)
        if (sp.underline) {
            ++underlined;
            EXPECT_EQ(sp.text, "veneno");
        }
    EXPECT_EQ(underlined, 1);

    game.set_level(3);
    panel->show_item(axe);
    EXPECT_EQ(panel->body_markup().find("só no nível"), std::string::npos) << "from level 3 the element works";
    // Without an item the extra lines become the whole body, and the price is dropped even though
    // one is passed.
    panel->show_item(std::nullopt, {"só isto"}, "Preço: 9 ouro");
    EXPECT_EQ(panel->title_text(), "");
    EXPECT_EQ(panel->price_text(), "") << "no price without an item";
    EXPECT_EQ(panel->body_markup(), "só isto");
}

TEST_F(ItemPanelTest, LongCardsRollDownAndBackOnlyWhenAsked) {
    SceneTree tree;
    bool pad = false;
    // The function reads the local variable by reference, so changing pad later changes what the
    // panel is told on its next frame.
    auto* panel = tree.root()->make_child<ItemPanel>(game, [&pad]() { return pad; });
    panel->set_rect({0, 0, 200, 60});
    std::vector<std::string> many(12, "linha");
    auto run = [&](double seconds) {
        // Steps at 60 frames a second, with a layout before each frame. The tiny margin keeps
        // rounding in the running sum from adding one frame too many.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            UiManager::of(&tree).layout();
            panel->process(1.0 / 60);
        }
    };
    panel->show_item(std::nullopt, many);
    UiManager::of(&tree).layout();
    double bottom = panel->max_scroll();
    ASSERT_GT(bottom, 40) << "twelve lines do not fit in 60 units";
    run(5);
    EXPECT_EQ(panel->scroll_vertical(), 0) << "no pad, no switch: it stays put";

    // Where the card is, frame by frame, for one whole trip down and back.
    pad = true;
    std::vector<double> trace;
    // Twenty seconds hold the two pauses of 1.5 s and both trips at 10 units a second as long as
    // the hidden part is under about 85 units.
    for (int i = 0; i < 60 * 20; ++i) {
        UiManager::of(&tree).layout();
        panel->process(1.0 / 60);
        trace.push_back(panel->scroll_vertical());
    }
    // Returns a frame number, not seconds; the checks below divide by 60. If nothing matches it
    // returns the size of the trace, and a search starting there returns the same, so checking
    // at_top alone covers all four searches.
    auto seconds_until = [&](size_t from, const std::function<bool(double)>& ok) {
        size_t i = from;
        while (i < trace.size() && !ok(trace[i])) ++i;
        return i;
    };
    size_t moves = seconds_until(0, [](double v) { return v > 0; });
    size_t at_bottom = seconds_until(moves, [&](double v) { return v >= bottom; });
    size_t leaves = seconds_until(at_bottom, [&](double v) { return v < bottom; });
    size_t at_top = seconds_until(leaves, [](double v) { return v <= 0; });
    ASSERT_LT(at_top, trace.size()) << "it comes back up within 20 s";
    // At 10 units a second the first whole unit appears 0.1 s after the pause ends, so about 1.6 s
    // is expected and the margin of 0.15 allows it.
    EXPECT_NEAR(moves / 60.0, ItemPanel::AUTO_PAUSE, 0.15) << "it waits 1.5 s first (whole units shown)";
    EXPECT_NEAR((at_bottom - moves) / 60.0, bottom / ItemPanel::AUTO_SPEED, 0.1) << "then rolls at 10 units a second";
    EXPECT_NEAR((leaves - at_bottom) / 60.0, ItemPanel::AUTO_PAUSE, 0.15) << "waits at the bottom";
    EXPECT_NEAR((at_top - leaves) / 60.0, bottom / ItemPanel::AUTO_SPEED, 0.1) << "and rolls back up";
    // One second after the first movement. The way down is longer than 40 units, so the card is
    // still rolling at this frame.
    EXPECT_NEAR(trace[moves + 60], 10, 1);

    pad = false;
    // With the pad off, the switch alone asks for scrolling. Six seconds are well past the first
    // pause, so a card that could move would have moved by then.
    panel->auto_scroll = true;
    panel->show_item(std::nullopt, {"curta"});
    run(6);
    EXPECT_EQ(panel->scroll_vertical(), 0) << "a card that fits never moves";
}
