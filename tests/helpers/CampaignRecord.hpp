#pragma once
#include <string>

#include "engine/core/Rng.hpp"
#include "game/data/ItemDB.hpp"
#include "game/services/GameState.hpp"

// The run the campaign kill test saves over and over: record k has k gold and is otherwise
// the same every time, with a full bag of level 10 so that a save takes a while to write.
inline void fill_campaign_record(GameState& g, int k) {
    g.new_run("Kill " + std::to_string(k), "templar");
    g.set_level(10);
    g.gold = k;
    g.dungeon = 7;
    g.dungeon_seed = 123456789u;
    g.run_seed = 4242;
    g.kills = 3 * k;
    g.kill_counts = {{"orc", k}, {"bat", 2 * k}};
    Rng rng(99);
    const char* slots[] = {"head", "body", "feet"};
    for (const char* slot : slots) g.equipment[slot] = ItemDB::make_armor(slot, 3, 4, "templar", rng);
    for (size_t i = 0; i < g.bag.size(); ++i)
        g.bag[i] = i % 2 ? ItemDB::make_potion("elixir") : ItemDB::make_armor(slots[i % 3], 2, 3, "templar", rng);
    g.hp = g.max_hp();
}
