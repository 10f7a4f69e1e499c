/*
 * Makes a cleared dungeon count once in the profile although two stores are written one after the
 * other. record runs at the clear, and settle reads the mark it left in the campaign; both compare
 * the key with meta.clear_paid, so the second of them to meet the same clear does nothing.
 */
#include "game/services/DungeonClear.hpp"

#include "engine/core/Log.hpp"
#include "engine/io/JsonFields.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/services/GameState.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"

std::string DungeonClear::key(const GameState& game) {
    return strformat("%d:%u:%d", game.run_seed, static_cast<unsigned>(game.dungeon_seed), game.dungeon);
}

// Uses the dungeon number and seed as they stand, so it has to run before next_dungeon changes
// them.
int DungeonClear::record(SaveManager& saves, MetaProgress& meta, const GameState& game) {
    std::string k = key(game);
    if (meta.clear_paid == k) return 0;
    Json mark = {{"key", k}, {"dungeon", game.dungeon}, {"class_id", game.class_id}};
    saves.set_pending_clear(mark);
    saves.save_campaign(game, "camp");
    meta.clear_paid = k;
    return meta.record_dungeon_cleared(game.dungeon, game.class_id);
}

bool DungeonClear::settle(SaveManager& saves, MetaProgress& meta) {
    if (!saves.has_campaign()) return false;
    Json campaign = saves.read_json(SaveManager::CAMPAIGN_FILE);
    auto it = campaign.find(MARK);
    if (it == campaign.end() || !it->is_object()) return false;
    std::string k = text_at(*it, "key");
    int dungeon = int_at(*it, "dungeon", 0);
    std::string class_id = text_at(*it, "class_id");
    // A missing number reads as 0 and is refused here, as dungeons count from 1.
    if (k.empty() || dungeon < 1 || k == meta.clear_paid) return false;
    if (!HeroClasses::valid(class_id)) class_id = "knight";
    log_warning("the game stopped before dungeon %d's clear reached the profile; counting it now", dungeon);
    meta.clear_paid = k;
    meta.record_dungeon_cleared(dungeon, class_id);
    return true;
}
