/*
 * Puts pickups, doors and a merchant next to a hero in one small room and checks the game state,
 * the floating texts and the signals that follow. LevelRig builds the room, lay and put add actors
 * beside the hero under the same parent, step and tap let time pass and press a key, and texts and
 * gone read the result from that parent's children. Two tables of cases drive the touch and door
 * tests, while the remaining tests follow one behaviour over time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "../hero/HeroRig.hpp"
#include "game/actors/ExitDoor.hpp"
#include "game/actors/MerchantNpc.hpp"
#include "game/actors/Pickup.hpp"
#include "game/core/Fx.hpp"
#include "game/data/ItemDB.hpp"

namespace {
// A short room: the hero at "P" (feet at 40, 48) and a wall further right.
const char* ROOM =
    "................#.....\n"
    "................#.....\n"
    "..P.............#.....\n"
    "######################\n";

// The "P" is in column 2 of row 2. With tiles of 16 px its middle is 2 * 16 + 8 = 40 and its lower
// edge 3 * 16 = 48.
constexpr Vec2 FEET{40, 48};

// The tests fill the bag with rarity 0 and lay down items of rarity 2, so the rarity tells whether
// a place holds the filler or the item picked up.
Item helmet(int rarity = 2) {
    Item it;
    it.name = "Elmo de ferro +2";
    it.slot = "head";
    it.tier = 2;
    it.rarity = rarity;
    it.armor = 1;
    return it;
}

// The hero's room with pickups, doors and the merchant put in by hand, and the floating texts
// they show.
class LevelRig : public HeroRig {
protected:
    void SetUp() override {
        HeroRig::SetUp();
        build(ROOM);
        step(2);
    }
    Node* root() { return hero->parent(); }
    Pickup* lay(Pickup::Kind kind, Vec2 at = FEET, std::optional<Item> item = std::nullopt, int value = 1) {
        auto p = Pickup::create(kind, at, value, false);
        // The item is set before the pickup enters the tree, so the pickup is complete from its
        // first step.
        p->item = std::move(item);
        return root()->add_child(std::move(p));
    }
    template <typename T>
    T* put(std::unique_ptr<T> actor, Vec2 at) {
        actor->position = at;
        return root()->add_child(std::move(actor));
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        // Texts already waiting for deletion are left out, so the list holds only those still
        // showing, in the order of the children.
        for (const auto& c : root()->children())
            if (auto* fx = dynamic_cast<Fx*>(c.get()); fx && fx->kind == Fx::Kind::TEXT && !fx->is_queued_for_deletion())
                out.push_back(fx->text);
        return out;
    }
    int count_text(const std::string& text) {
        int n = 0;
        for (const std::string& t : texts()) n += t == text;
        return n;
    }
    void fill_bag() {
        for (auto& place : game().bag) place = helmet(0);
    }
    bool gone(Pickup* p) {
        // Only addresses are compared and the pointer is never followed, so this also works after
        // the pickup has been destroyed.
        for (const auto& c : root()->children())
            if (c.get() == p) return false;
        return true;
    }
};

// One row of the touch table. before may be null when the new run needs no change, taken tells
// whether the pickup must vanish, and check receives the state and the texts after the touch.
struct TouchCase {
    const char* name;
    Pickup::Kind kind;
    std::optional<Item> item;
    std::function<void(GameState&)> before;
    bool taken;
    std::function<void(const GameState&, const std::vector<std::string>&)> check;
};

class Touching : public LevelRig, public ::testing::WithParamInterface<TouchCase> {};
}  // namespace

TEST_P(Touching, AppliesThePickupOnce) {
    const TouchCase& c = GetParam();
    if (c.before) c.before(game());
    // The value 3 goes to each kind of pickup. It is the gold of the coin and the least healing of
    // the heart; the potion case that heals 2 shows that it does not count there.
    Pickup* p = lay(c.kind, FEET, c.item, 3);
    step(20);  // past the first 0.2 s
    EXPECT_EQ(gone(p), c.taken);
    c.check(game(), texts());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Touching,
    ::testing::Values(
        TouchCase{"CoinAddsItsGold", Pickup::Kind::COIN, std::nullopt, nullptr, true,
                  [](const GameState& g, const std::vector<std::string>& t) {
                      EXPECT_EQ(g.gold, 3);
                      EXPECT_EQ(t, std::vector<std::string>{"+3"});
                  }},
        TouchCase{"HeartAtFullHealthIsStillTaken", Pickup::Kind::HEART, std::nullopt, nullptr, true,
                  [](const GameState& g, const std::vector<std::string>& t) {
                      // A heart is used up even when it can heal nothing, and the text then says
                      // +0.
                      EXPECT_EQ(g.hp, g.max_hp());
                      EXPECT_EQ(t, std::vector<std::string>{"+0 vida"});
                  }},
        TouchCase{"HeartHealsAtLeastItsAmount", Pickup::Kind::HEART, std::nullopt,
                  [](GameState& g) {
                      // A larger maximum makes the share of the health outweigh the fixed amount;
                      // with a maximum of 30 or less the 3 would decide.
                      g.base_max_hp = 40;
                      g.hp = 10;
                  },
                  true,
                  [](const GameState& g, const std::vector<std::string>& t) {
                      EXPECT_EQ(g.hp, 14);  // 10 % of 40, more than the 3 it promises
                      EXPECT_EQ(t, std::vector<std::string>{"+4 vida"});
                  }},
        TouchCase{"KeyOpensTheWayAndHastens", Pickup::Kind::KEY, std::nullopt, nullptr, true,
                  [](const GameState& g, const std::vector<std::string>& t) {
                      EXPECT_TRUE(g.has_key);
                      ASSERT_EQ(g.buffs.count("haste"), 1u);
                      // The buff has been running down since the touch, for at most 20 steps or
                      // 0.33 s, which the tolerance of 0.5 covers.
                      EXPECT_NEAR(g.buffs.at("haste"), 20.0, 0.5);
                      EXPECT_EQ(t, (std::vector<std::string>{"chave!", "Pressa! +35% velocidade"}));
                  }},
        TouchCase{"PotionFillsTheEmptySlotFirst", Pickup::Kind::POTION, std::nullopt, nullptr, true,
                  [](const GameState& g, const std::vector<std::string>& t) {
                      ASSERT_TRUE(g.equipment.at("potion").has_value());
                      // Place 0 is still the first free one, so the potion went into the slot and
                      // not into the bag as well.
                      EXPECT_EQ(g.free_bag_slot(), 0);
                      EXPECT_EQ(t, std::vector<std::string>{g.equipment.at("potion")->name});
                  }},
        TouchCase{"PotionGoesToTheBagBehindAFullSlot", Pickup::Kind::POTION, std::nullopt,
                  [](GameState& g) { g.equipment["potion"] = ItemDB::make_potion("elixir"); }, true,
                  [](const GameState& g, const std::vector<std::string>& t) {
                      EXPECT_EQ(g.equipment.at("potion")->name, "Elixir do aventureiro");
                      ASSERT_TRUE(g.bag[0].has_value());
                      EXPECT_TRUE(g.bag[0]->is_potion());
                      EXPECT_EQ(t, std::vector<std::string>{g.bag[0]->name + " (bolsa)"});
                  }},
        TouchCase{"PotionWithNowhereToGoHealsTwo", Pickup::Kind::POTION, std::nullopt,
                  [](GameState& g) {
                      g.equipment["potion"] = ItemDB::make_potion("elixir");
                      for (auto& place : g.bag) place = helmet(0);
                      g.hp = 1;
                  },
                  true,
                  [](const GameState& g, const std::vector<std::string>& t) {
                      // Slot and bag are both full, so the potion is used on the spot: 1 + 2 = 3.
                      EXPECT_EQ(g.hp, 3);
                      EXPECT_EQ(t, std::vector<std::string>{"+2 vida"});
                  }},
        TouchCase{"ItemGoesToTheFirstEmptyPlace", Pickup::Kind::ITEM, helmet(),
                  [](GameState& g) { g.bag[0] = helmet(0); }, true,
                  [](const GameState& g, const std::vector<std::string>& t) {
                      ASSERT_TRUE(g.bag[1].has_value());
                      EXPECT_EQ(g.bag[1]->rarity, 2);
                      EXPECT_EQ(t, std::vector<std::string>{"Elmo de ferro +2"});
                  }},
        TouchCase{"APotionItemTakesTheEmptyPotionSlotEvenWithAFullBag", Pickup::Kind::ITEM,
                  ItemDB::make_potion("heal_big"), [](GameState& g) { for (auto& place : g.bag) place = helmet(0); }, true,
                  [](const GameState& g, const std::vector<std::string>&) {
                      ASSERT_TRUE(g.equipment.at("potion").has_value());
                      EXPECT_EQ(g.equipment.at("potion")->name, "Poção de cura maior");
                  }},
        TouchCase{"ItemStaysWhenTheBagIsFull", Pickup::Kind::ITEM, helmet(),
                  [](GameState& g) { for (auto& place : g.bag) place = helmet(0); }, false,
                  [](const GameState& g, const std::vector<std::string>& t) {
                      // The fillers all have rarity 0, so a helmet of rarity 2 that replaced one
                      // of them would show here.
                      for (const auto& place : g.bag) EXPECT_EQ(place->rarity, 0);
                      EXPECT_EQ(t, std::vector<std::string>{"Bolsa cheia"});
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelRig, AFullBagSaysSoAtMostEveryTwoSeconds) {
    fill_bag();
    Pickup* p = lay(Pickup::Kind::ITEM, FEET, helmet());
    int shown = 0;
    for (int i = 0; i < 60 * 5; ++i) {
        // Counting before and after a step catches the moment a text appears. Old texts that fade
        // only lower the count and are not taken for new ones.
        int before = count_text("Bolsa cheia");
        step();
        if (count_text("Bolsa cheia") > before) ++shown;
    }
    // The fourth text would be due at 6.2 s, after the 300 steps or 5 s of the loop.
    EXPECT_EQ(shown, 3) << "at 0.2 s, 2.2 s and 4.2 s";
    EXPECT_FALSE(gone(p));
    game().bag[7] = std::nullopt;
    // Two steps are enough, so the two seconds hold back only the message, not the attempt to pick
    // up.
    step(2);
    EXPECT_TRUE(gone(p)) << "room in the bag: the item is taken";
    EXPECT_EQ(game().bag[7]->rarity, 2);
}

TEST_F(LevelRig, NothingIsTakenInItsFirstFifthOfASecondNorByTheDead) {
    Pickup* coin = lay(Pickup::Kind::COIN, FEET);
    step(11);  // 0.183 s
    EXPECT_FALSE(gone(coin));
    // Now 13 steps or 0.217 s have passed, just over the limit of 0.2 s.
    step(2);
    EXPECT_TRUE(gone(coin));
    hero->dead = true;
    Pickup* heart = lay(Pickup::Kind::HEART, FEET);
    // Half a second is well past the first 0.2 s, so only the hero's death can keep the heart on
    // the floor.
    step(30);
    EXPECT_FALSE(gone(heart));
}

TEST_F(LevelRig, ACaughtCoinFollowsTheHeroThroughWalls) {
    // 35 px is too far to touch but near enough for the magnet, so the coin is caught before it is
    // taken.
    Pickup* coin = lay(Pickup::Kind::COIN, FEET + Vec2(35, 0));
    step(30);  // the magnet takes it from 0.4 s on
    ASSERT_FALSE(gone(coin));
    EXPECT_TRUE(coin->pulled);
    // The hero jumps beyond the wall, far out of the magnet's reach: the coin follows.
    hero->place({300, 41});
    // The loop ends as soon as the coin is taken and gives up after 240 steps or 4 s.
    for (int i = 0; i < 240 && !gone(coin); ++i) step();
    EXPECT_TRUE(gone(coin));
    EXPECT_EQ(game().gold, 1);

    // The hero now stands at x = 300, which puts this coin 100 px away.
    Pickup* far = lay(Pickup::Kind::COIN, {200, FEET.y});
    step(60);
    EXPECT_FALSE(far->pulled) << "a coin 100 px away is left alone";
}

TEST_F(LevelRig, AnItemOnTheFloorWearsTheDisguiseOfItsPlace) {
    Pickup* potion = lay(Pickup::Kind::ITEM, {100, FEET.y}, ItemDB::make_potion());
    Pickup* armour = lay(Pickup::Kind::ITEM, {120, FEET.y}, helmet());
    step(1);
    EXPECT_EQ(potion->ground_kind(), Pickup::Kind::POTION);
    EXPECT_EQ(armour->ground_kind(), Pickup::Kind::ITEM);
    EXPECT_EQ(armour->disguise(), Pickup::disguise_for(game().dungeon, 120, 48));
    // Small differences in position must not matter: (120.3, 47.8) gives the same disguise as
    // (120, 48). The helmet's other rarity must not show through either.
    EXPECT_EQ(lay(Pickup::Kind::ITEM, {120.3, 47.8}, helmet(4))->disguise(), armour->disguise())
        << "the same place shows the same disguise, whatever lies there";
    std::set<int> seen;
    for (int x = 0; x < 12; ++x) {
        int d = Pickup::disguise_for(3, 16 * x, 112);
        EXPECT_GE(d, 0);
        // The disguise has to be a valid index into DISGUISE_ICONS.
        EXPECT_LT(d, static_cast<int>(Pickup::DISGUISE_ICONS.size()));
        seen.insert(d);
    }
    EXPECT_GT(seen.size(), 1u) << "different places may look different";
}

namespace {
// One row of the door table. inside puts the door at the hero's feet or 80 px away, prompt is what
// must show before the key press, and asks and hints are the counts expected after a single press.
struct DoorCase {
    const char* name;
    bool needs_key;
    bool has_key;
    bool inside;
    bool prompt;
    int asks;
    int hints;
};
class DoorPrompt : public LevelRig, public ::testing::WithParamInterface<DoorCase> {};
}  // namespace

TEST_P(DoorPrompt, AsksOnlyWhenItCanBeUsed) {
    const DoorCase& c = GetParam();
    game().has_key = c.has_key;
    auto d = std::make_unique<ExitDoor>();
    d->needs_key = c.needs_key;
    ExitDoor* door = put(std::move(d), c.inside ? FEET : FEET + Vec2(80, 0));
    int asks = 0;
    door->ask.connect([&] { ++asks; });
    // The door needs steps in the tree to notice the hero, so the prompt is checked only after
    // them.
    step(2);
    EXPECT_EQ(door->prompt_shown(), c.prompt);
    tap("move_up");
    step(2);
    EXPECT_EQ(asks, c.asks);
    EXPECT_EQ(count_text("precisa da chave"), c.hints);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoorPrompt,
    ::testing::Values(DoorCase{"WithTheKey", true, true, true, true, 1, 0},
                      DoorCase{"WithoutTheKeySaysSoAndDoesNotAsk", true, false, true, false, 0, 1},
                      DoorCase{"TheCampDoorNeedsNoKey", false, false, true, true, 1, 0},
                      DoorCase{"FromAfarNothing", true, true, false, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelRig, TheKeyTurnsTheLockAndAnOpenDoorIgnoresTheHero) {
    ExitDoor* door = put(std::make_unique<ExitDoor>(), FEET);
    int asks = 0, opened = 0;
    door->ask.connect([&] { ++asks; });
    door->opened.connect([&] { ++opened; });
    // A new ExitDoor asks for a key unless told otherwise, so it cannot be used yet.
    EXPECT_FALSE(door->usable());
    lay(Pickup::Kind::KEY, FEET);
    // 20 steps take the key past its first 0.2 s, when it cannot be picked up.
    step(20);
    EXPECT_TRUE(door->usable()) << "the lock turns gold with the key";
    door->open();
    // The second call must do nothing, as a repeated signal could end the level twice.
    door->open();
    EXPECT_EQ(opened, 1);
    step(1);
    EXPECT_FALSE(door->prompt_shown());
    tap("move_up");
    EXPECT_EQ(asks, 0);
}

TEST_F(LevelRig, TheMerchantTalksToTheHeroBesideIt) {
    MerchantNpc* m = put(std::make_unique<MerchantNpc>(), FEET + Vec2(4, 0));
    int talks = 0;
    m->talk.connect([&] { ++talks; });
    step(2);
    EXPECT_TRUE(m->near());
    tap("move_up");
    EXPECT_EQ(talks, 1);
    // The hero moves 76 px from the merchant at x = 44. The steps after it are needed because
    // nearness is worked out as the tree runs.
    hero->place({120, 41});
    step(2);
    EXPECT_FALSE(m->near());
    tap("move_up");
    EXPECT_EQ(talks, 1);
}
