/*
 * Collects every line ItemsMode emits, checks that a second run repeats them exactly, then parses
 * each as JSON and rebuilds its item. The lines are tallied by class, depth and seed, so a missing
 * batch or a missing kind of item shows up in the counts.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "game/data/HeroClasses.hpp"
#include "game/data/Item.hpp"
#include "game/diag/ItemsMode.hpp"

namespace {
std::vector<std::string> lines() {
    std::vector<std::string> out;
    ItemsMode::each_line([&](const std::string& l) { out.push_back(l); });
    return out;
}
}  // namespace

// The same lines on every run, and every batch has every kind of item.
TEST(ItemsMode, PrintsTheSameBatchesEveryRun) {
    std::vector<std::string> first = lines();
    EXPECT_EQ(lines(), first);
    using Batch = std::tuple<std::string, int, int>;
    std::map<Batch, std::map<std::string, int>> kinds;
    for (const std::string& l : first) {
        Json j = Json::parse(l, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << l;
        ASSERT_TRUE(j["item"].is_object());
        std::optional<Item> item = Item::from_dict(j["item"]);
        ASSERT_TRUE(item) << l;
        std::string kind = j["kind"].get<std::string>();
        // Only these two kinds promise a minimum rarity; the others may be of any rarity here.
        if (kind == "treasure" || kind == "fixed") {
            EXPECT_GE(item->rarity, 2) << l;
        }
        kinds[{j["class"].get<std::string>(), j["depth"].get<int>(), j["seed"].get<int>()}][kind]++;
    }
    // One map entry per class, depth and seed, so a batch that printed nothing makes the product
    // fall short.
    EXPECT_EQ(kinds.size(), HeroClasses::ORDER.size() * std::size(ItemsMode::DEPTHS) * ItemsMode::SEEDS);
    for (const auto& [batch, count] : kinds) {
        SCOPED_TRACE(std::get<0>(batch) + " " + std::to_string(std::get<1>(batch)) + " " + std::to_string(std::get<2>(batch)));
        // at() throws when a kind is absent, which fails the test just as a low count does.
        EXPECT_EQ(count.at("start"), 1);
        EXPECT_GE(count.at("random"), 100);
        EXPECT_GE(count.at("treasure"), 10);
        EXPECT_GE(count.at("potion"), 1);
        EXPECT_GE(count.at("fixed"), 1);
    }
}
