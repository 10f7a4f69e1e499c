#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

// Achievement tracks: ladders of goals on one counter (the hero's level, the dungeon reached,
// all experience, the kills of one monster kind), each followed in two scopes at once: the
// hero of the run in progress and the whole game. Reaching a goal is announced at once; its
// gold and experience are paid only when the player collects it, the global step at half.
//
// The rules read their counters and claimed steps through a Ledger (the run state keeps the
// hero's books and reaches the profile for the global ones). Besides the rules it keeps two
// memories that live as long as the program: the count of steps waiting to be collected, and
// how many steps of each track and scope were announced.
class Achievements {
public:
    static const std::vector<std::string> MILESTONE_ORDER;
    static const std::map<std::string, std::string> MILESTONE_NAMES;
    static const std::vector<int> LEVEL_GOALS;
    static const std::vector<int> DUNGEON_GOALS;
    static const std::vector<int> XP_GOALS;
    static const std::vector<int> BOSS_GOALS;
    static const std::vector<int> KILL_GOALS;
    static constexpr const char* KILL_PREFIX = "kills:";
    // Gold and experience of the hero's step 0; step n pays (n + 1) and (n + 1)² times these.
    static constexpr int STEP_GOLD = 15;
    static constexpr int STEP_XP = 12;

    struct Reward {
        int gold = 0;
        int xp = 0;
        bool empty() const { return gold == 0 && xp == 0; }
        bool operator==(const Reward& o) const { return gold == o.gold && xp == o.xp; }
    };

    // Where the counters and the claimed steps of both scopes are kept.
    class Ledger {
    public:
        virtual ~Ledger() = default;
        virtual int track_value(const std::string& track, bool global) const = 0;
        virtual int track_claimed(const std::string& track, bool global) const = 0;
        virtual void set_track_claimed(const std::string& track, bool global, int steps) = 0;
        // Pays collected steps: keeps the global claims in the profile, then gives the hero the
        // gold and the experience.
        virtual void pay(const Reward& reward) = 0;
    };

    // The books the rules read; none: every track reads 0 and nothing is announced or paid.
    void attach(Ledger* ledger);
    Ledger* ledger() const { return _ledger; }

    // Every track: the milestones, one kill track per monster in table order, then the bosses
    // that are no monster of the table.
    static const std::vector<std::string>& tracks();
    static bool is_kill_track(const std::string& track);
    // The monster or boss id of a kill track ("" for a milestone).
    static std::string kill_id(const std::string& track);
    // The goals of a track, ascending (none for a name that is no track).
    static const std::vector<int>& goals(const std::string& track);
    static bool is_boss(const std::string& id);

    int value(const std::string& track, bool global) const;
    // Never below 0, whatever a file holds.
    int claimed(const std::string& track, bool global) const;
    int reached(const std::string& track, bool global) const;
    int pending(const std::string& track, bool global) const;
    // What every reached, unclaimed step of both scopes pays together.
    Reward pending_reward(const std::string& track) const;
    // Steps waiting over every track and both scopes; kept until mark_dirty.
    int pending_count();
    void mark_dirty();

    // Messages for the steps of a track reached since they were last announced.
    std::vector<std::string> check(const std::string& track);
    // Pays every reached, unclaimed step of both scopes; the total before the hero's
    // experience bonus.
    Reward collect(const std::string& track);

    static Reward reward(int step, bool global);
    // "10 x Caracol", "Nível 5", "500 de XP", translated.
    static std::string label(const std::string& track, int step);
    // The Portuguese name of a monster or boss id: the boss table's for a boss.
    static std::string monster_name(const std::string& id);
    // The sprite set of a monster or boss id.
    static std::string monster_sprite(const std::string& id);
    // A step's name in a store's achievement list: "kills_snail_10", "level_5".
    static std::string steam_id(const std::string& track, int step);

private:
    Ledger* _ledger = nullptr;
    int _pending_cache = -1;
    // Steps announced so far, by track and scope (true: global).
    std::map<std::pair<std::string, bool>, int> _announced;
};
