#pragma once
#include <string>

class GameState;
class MetaProgress;
class SaveManager;

// A cleared dungeon is written twice: into the campaign (the hero now stands in the camp) and
// into the profile (the clear, its statistics and purple coins). The campaign goes first and
// carries a mark of the clear; the profile keeps the key of the last clear it counted. A stop
// between the two writes leaves a mark the profile has not counted, which the next start
// settles; a mark already counted never counts again.
class DungeonClear {
public:
    static constexpr const char* MARK = "pending_clear";

    // Names one clear of one run: the run's seed, the dungeon's seed and its number.
    static std::string key(const GameState& game);
    // Writes the camp with the mark, then counts the clear in the profile; the purple coins paid.
    // The save service keeps the mark in every camp written until the next dungeon starts.
    static int record(SaveManager& saves, MetaProgress& meta, const GameState& game);
    // Counts the clear a campaign marks if the profile has not; true when it did.
    static bool settle(SaveManager& saves, MetaProgress& meta);
};
