/*
 * Walks every class, depth and seed in nested loops and turns each generated item into one JSON
 * line that goes to a callback. Printing is just one such callback, so the same lines can be
 * collected without touching standard output. One random generator serves all batches and is
 * reseeded from class, depth and seed before the first item that draws from it.
 */
#include "game/diag/ItemsMode.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/Hash.hpp"
#include "engine/core/Rng.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/ItemDB.hpp"
#include "game/game/Dungeon.hpp"

namespace {
constexpr uint64_t CHEST_PRIME = 104729;
}

void ItemsMode::each_line(const std::function<void(const std::string&)>& line) {
    Rng shared;
    for (const std::string& cls : HeroClasses::ORDER)
        for (int depth : DEPTHS)
            for (int seed = 1; seed <= SEEDS; ++seed) {
                auto print = [&](const char* kind, const Item& item) {
                    // The ordered JSON type keeps insertion order, so fields come out as class,
                    // depth, seed, kind, item and lines compare as plain text.
                    nlohmann::ordered_json j;
                    j["class"] = cls;
                    j["depth"] = depth;
                    j["seed"] = seed;
                    j["kind"] = kind;
                    j["item"] = item.to_dict();
                    line(j.dump());
                };
                // Each batch starts from its own seed, so one batch's draws never shift another's.
                shared.seed(hash_list({static_cast<int64_t>(hash_text(cls)), depth, seed}));
                print("start", ItemDB::starting_weapon(cls));
                // Random items and treasures draw from one generator in turn, so a change in the
                // draws per random item also shifts this batch's treasures.
                for (int i = 0; i < RANDOM_ITEMS; ++i) print("random", ItemDB::random_for_class(cls, depth, shared));
                for (int i = 0; i < TREASURES; ++i) print("treasure", ItemDB::treasure_for_class(cls, depth, shared));
                // A kind the pool names twice is printed once, at its first place: a, b, a gives
                // a, b.
                std::vector<std::string> kinds;
                for (const std::string& k : ItemDB::potion_pool(depth))
                    if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) kinds.push_back(k);
                for (const std::string& k : kinds) print("potion", ItemDB::make_potion(k));
                uint32_t dungeon_seed = static_cast<uint32_t>(seed);
                // Fixed treasure is seeded by the run seed, the prime and the marker, independent
                // of the draws above.
                for (uint64_t marker = 0; marker < CHESTS; ++marker)
                    print("fixed", ItemDB::treasure_fixed(cls, depth, Dungeon::seed_for(dungeon_seed, CHEST_PRIME, marker)));
                print("fixed", ItemDB::treasure_fixed(cls, depth, Dungeon::seed_for(dungeon_seed, CHEST_PRIME, WAVE_CHEST)));
            }
}

int ItemsMode::run() {
    each_line([](const std::string& l) { std::printf("%s\n", l.c_str()); });
    std::fflush(stdout);
    return 0;
}
