#pragma once
#include <cstdint>
#include <functional>
#include <memory>

class MetaProgress;
class SceneTree;

// The brief slowing of the whole game on heavy blows, one per level: the clock time until
// which the game is slowed, a switch, and a gap that keeps short stops from piling up. The
// game runs at 5 % during a stop and a real-time timer, which also runs while paused, brings
// it back; a level torn down during a stop gives the normal speed back at once.
class HitStop {
public:
    static constexpr int64_t GAP_MS = 350;
    static constexpr double SLOW_SCALE = 0.05;
    // Stops at least this long are never skipped for coming too soon.
    static constexpr double LONG_STOP = 0.25;

    HitStop();
    ~HitStop();
    HitStop(const HitStop&) = delete;
    HitStop& operator=(const HitStop&) = delete;

    // Asks for a stop; whether one is in force for this blow (callers flash the struck monster
    // white only then). Needs the tree whose timers bring the game back.
    bool request(SceneTree* tree, double seconds);

    // Off in the diagnostic run modes.
    bool enabled = true;
    // Reads the player's "hitstop" setting (on when missing) at every request.
    const MetaProgress* settings = nullptr;
    // The millisecond clock and the global time scale; the game's own by default.
    std::function<int64_t()> clock;
    std::function<void(double)> set_time_scale;

    int64_t stop_end() const { return _until; }
    bool stopping() const { return _active; }
    // Back to the state at start-up, with the game's own clock and time scale (tests).
    void reset();

private:
    void _arm(SceneTree* tree, double seconds, int64_t armed_until);
    bool _setting_on() const;

    int64_t _until = 0;
    bool _ever = false;
    bool _active = false;
    // The resume timer may outlive this stop's level; it checks this first.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
