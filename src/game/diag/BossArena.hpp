#pragma once
#include <string>

class App;
class Boss;
class Dungeon;

// A boss arena opened through the real flow for smoke checks and screenshot scenes: a new run
// whose fifth dungeon wears the theme of the given boss, started by Main like any level.
class BossArena {
public:
    // The theme whose boss this is ("" for none).
    static std::string theme_of(const std::string& boss_id);
    // A boss dungeon of a new run of the class, with its boss: dungeon `dungeon`, or with 0 the
    // first one that can wear the boss's theme. Null when no theme has that boss, the theme
    // cannot come at that dungeon, or the level did not come up.
    static Dungeon* open(App& app, const std::string& boss_id, const std::string& class_id = "knight",
                         int dungeon = 0);
    // The arena's boss, or null once it is gone.
    static Boss* boss_of(Dungeon& d);
};
