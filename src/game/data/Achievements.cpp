/*
 * Turns counters into ladder steps: a track's value is compared with its ascending goals, and the
 * count of goals met, less the count already claimed, is what waits to be collected. Each query
 * reads the ledger afresh except pending_count, which caches its sum until mark_dirty. check
 * announces new steps and collect pays them; the two keep separate counts, so announcing a step
 * never claims it.
 */
#include "game/data/Achievements.hpp"

#include <algorithm>
#include <climits>

#include "game/data/Bosses.hpp"
#include "game/data/Loc.hpp"
#include "game/data/MonsterDB.hpp"

const std::vector<std::string> Achievements::MILESTONE_ORDER = {"level", "dungeon", "xp"};
const std::map<std::string, std::string> Achievements::MILESTONE_NAMES = {
    {"level", "Nível"}, {"xp", "XP total"}, {"dungeon", "Dungeon"}};
// Step n stands for entry n of a ladder, and claims are stored as counts. The goals must stay
// ascending, and one inserted in the middle shifts which steps count as collected.
const std::vector<int> Achievements::LEVEL_GOALS = {5, 10, 15, 20, 25, 30, 40, 50};
const std::vector<int> Achievements::DUNGEON_GOALS = {5, 10, 15, 20, 25, 30, 40, 50};
const std::vector<int> Achievements::XP_GOALS = {500, 2000, 5000, 15000, 50000, 150000};
const std::vector<int> Achievements::BOSS_GOALS = {1, 3, 5, 10, 25};
const std::vector<int> Achievements::KILL_GOALS = {10, 25, 50, 100, 250, 500, 1000};

void Achievements::attach(Ledger* ledger) {
    _ledger = ledger;
    // The cached count came from the previous books.
    mark_dirty();
}

const std::vector<std::string>& Achievements::tracks() {
    // Built once, on the first call, so the tables are read only then. A boss that is also in the
    // monster table already has its track from the first loop; the test keeps it from being listed
    // twice.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out = MILESTONE_ORDER;
        for (const MonsterDB::Row& m : MonsterDB::rows()) out.push_back(KILL_PREFIX + m.id);
        for (const Bosses::Row& b : Bosses::rows())
            if (!MonsterDB::has(b.id)) out.push_back(KILL_PREFIX + b.id);
        return out;
    }();
    return all;
}

// Searching back from position 0 can match only at the very start, so this is a prefix test.
bool Achievements::is_kill_track(const std::string& track) { return track.rfind(KILL_PREFIX, 0) == 0; }

std::string Achievements::kill_id(const std::string& track) {
    return is_kill_track(track) ? track.substr(std::string(KILL_PREFIX).size()) : "";
}

bool Achievements::is_boss(const std::string& id) { return Bosses::has(id); }

const std::vector<int>& Achievements::goals(const std::string& track) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<int> none;
    if (track == "level") return LEVEL_GOALS;
    if (track == "dungeon") return DUNGEON_GOALS;
    if (track == "xp") return XP_GOALS;
    if (!is_kill_track(track)) return none;
    return is_boss(kill_id(track)) ? BOSS_GOALS : KILL_GOALS;
}

int Achievements::value(const std::string& track, bool global) const {
    return _ledger ? std::max(0, _ledger->track_value(track, global)) : 0;
}

int Achievements::claimed(const std::string& track, bool global) const {
    return _ledger ? std::max(0, _ledger->track_claimed(track, global)) : 0;
}

int Achievements::reached(const std::string& track, bool global) const {
    int v = value(track, global);
    int n = 0;
    // A level of 12 meets the goals 5 and 10, so it gives 2; a value equal to a goal meets it.
    for (int g : goals(track))
        if (g <= v) ++n;
    return n;
}

int Achievements::pending(const std::string& track, bool global) const {
    // Stored claims can exceed the steps reached, for example after a counter falls; that reads as
    // nothing waiting.
    return std::max(0, reached(track, global) - claimed(track, global));
}

Achievements::Reward Achievements::pending_reward(const std::string& track) const {
    Reward total;
    // The claimed count is also the index of the first unclaimed step. With 1 claimed and 3
    // reached, steps 1 and 2 pay the hero scope 30 + 45 gold and 48 + 108 experience.
    for (bool global : {false, true})
        for (int n = claimed(track, global); n < reached(track, global); ++n) {
            Reward r = reward(n, global);
            total.gold += r.gold;
            total.xp += r.xp;
        }
    return total;
}

int Achievements::pending_count() {
    // A negative cache means unknown. The sum walks every track in both scopes, so it is worked
    // out only when asked for.
    if (_pending_cache < 0) {
        int total = 0;
        for (const std::string& t : tracks()) total += pending(t, false) + pending(t, true);
        _pending_cache = total;
    }
    return _pending_cache;
}

void Achievements::mark_dirty() { _pending_cache = -1; }

std::vector<std::string> Achievements::check(const std::string& track) {
    // Done before the early return: the caller's counter may have moved, so the cached count is
    // dropped in any case.
    mark_dirty();
    std::vector<std::string> messages;
    if (!_ledger || goals(track).empty()) return messages;
    for (bool global : {false, true}) {
        int r = reached(track, global);
        auto key = std::make_pair(track, global);
        auto it = _announced.find(key);
        // With no memory of this track yet, the claimed count is the start, so steps collected
        // earlier are not announced again, but reached ones still unclaimed are.
        int seen = it != _announced.end() ? it->second : claimed(track, global);
        for (int n = seen; n < r; ++n) {
            std::string what = label(track, n);
            if (global) what = Loc::tr("Global - ") + what;
            messages.push_back(Loc::fill(Loc::tr("Conquista: %s!"), {what}));
        }
        // The larger count is kept, so a counter that falls and climbs back does not repeat its
        // messages.
        _announced[key] = std::max(seen, r);
    }
    return messages;
}

Achievements::Reward Achievements::collect(const std::string& track) {
    Reward total;
    if (_ledger) {
        for (bool global : {false, true}) {
            int r = reached(track, global);
            for (int n = claimed(track, global); n < r; ++n) {
                Reward step = reward(n, global);
                total.gold += step.gold;
                total.xp += step.xp;
                // Claims are written step by step before the payment below, because pay is what
                // keeps the global claims in the profile. The reward then goes out as one sum.
                _ledger->set_track_claimed(track, global, n + 1);
            }
        }
        if (!total.empty()) _ledger->pay(total);
    }
    mark_dirty();
    return total;
}

Achievements::Reward Achievements::reward(int step, bool global) {
    // Steps are few (at most eight per track), so these stay far inside the int range.
    long long k = std::clamp(step, 0, 1000) + 1LL;
    Reward r{static_cast<int>(STEP_GOLD * k), static_cast<int>(STEP_XP * k * k)};
    if (global) {
        // Whole-number halves round down: global step 2 pays 45 / 2 = 22 gold and 108 / 2 = 54
        // experience.
        r.gold /= 2;
        r.xp /= 2;
    }
    return r;
}

std::string Achievements::label(const std::string& track, int step) {
    const std::vector<int>& g = goals(track);
    // A step outside the ladder reads as goal 0 instead of indexing past the end.
    int goal = step >= 0 && step < static_cast<int>(g.size()) ? g[static_cast<size_t>(step)] : 0;
    if (is_kill_track(track))
        return Loc::fill(Loc::tr("%d x %s"), {Loc::integer(goal), Loc::tr(monster_name(kill_id(track)))});
    if (track == "xp") return Loc::fill(Loc::tr("%d de XP"), {Loc::integer(goal)});
    auto it = MILESTONE_NAMES.find(track);
    std::string name = it == MILESTONE_NAMES.end() ? track : Loc::tr(it->second);
    return Loc::fill(Loc::tr("%s %d"), {name, Loc::integer(goal)});
}

std::string Achievements::monster_name(const std::string& id) {
    // The boss table goes first, because a boss id can also be a monster row with another name.
    if (const Bosses::Row* b = Bosses::find(id)) return b->name;
    if (const MonsterDB::Row* m = MonsterDB::find(id)) return m->name;
    return id;
}

std::string Achievements::monster_sprite(const std::string& id) {
    // A boss uses its own id even when its monster row names another sprite.
    if (is_boss(id)) return id;
    const MonsterDB::Row* m = MonsterDB::find(id);
    return m && !m->sprite.empty() ? m->sprite : id;
}

std::string Achievements::steam_id(const std::string& track, int step) {
    std::string base = is_kill_track(track) ? "kills_" + kill_id(track) : track;
    const std::vector<int>& g = goals(track);
    int goal = step >= 0 && step < static_cast<int>(g.size()) ? g[static_cast<size_t>(step)] : 0;
    // The name carries the goal, not the step's index, so changing a goal's number also changes
    // the name.
    return base + "_" + Loc::integer(goal);
}
