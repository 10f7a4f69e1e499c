#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Rng.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/gfx/Color.hpp"
#include "engine/io/JsonFile.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Signal.hpp"

class Dungeon;
class Enemy;
class LevelContext;
class Player;
struct DungeonTheme;

// The wave arena's controller, an actor of its level: three waves of the theme's monsters come
// through portals that open one after another, away from the hero where the arena allows it.
// Monsters that stray too far are brought back through a portal, ones that fall out are
// dropped, pickups rain after every wave, and beating the third wave pays a bonus, pops out a
// treasure chest and hands the hero the key to the door. Everything is counted in the level's
// fixed steps, so it stops with the pause and the hit-stop slows it like the fight.
class WaveRun : public Node {
public:
    static constexpr int WAVES = 3;
    static constexpr double PORTAL_TIME = 0.6;
    static constexpr double STAGGER = 0.35;
    static constexpr double BREAK = 2.6;
    static constexpr double FIRST_BREAK = 1.6;
    static constexpr double FIRST_PORTAL = 0.4;  // from the start of a wave to its first portal
    static constexpr double SAFE_DIST = 72.0;
    static constexpr double FAR_DIST = 200.0;
    static constexpr double FAR_LIMIT = 8.0;
    static constexpr int BONUS_GOLD = 4;
    static constexpr int BONUS_XP = 6;
    static constexpr int BONUS_COINS = 5;
    static constexpr double FLYER_LIFT = 28.0;    // flyers arrive this much higher
    static constexpr double FALL_OUT = 32.0;      // below the level's bottom edge: gone
    static constexpr double NO_SPAWN_X = 96.0;    // right of the hero when the arena has no portals
    static constexpr double NO_RETURN_X = 80.0;   // right of the hero when no portal is far enough
    static constexpr double RAIN_HEIGHT = 24.0;
    static constexpr double RAIN_EDGE = 40.0;
    static constexpr double RAIN_DRIFT = 20.0;
    static constexpr double BANNER_RISE = 32.0;
    static constexpr uint64_t CHEST_PRIME = 104729;
    static constexpr uint64_t CHEST_INDEX = 777;
    static const char* const TAG;

    enum class State { BREAK, FIGHT, DONE };

    struct Entry {
        std::string id;
        bool elite = false;
        bool operator==(const Entry& o) const { return id == o.id && elite == o.elite; }
    };

    // A controller for the arena `dungeon`, starting in the rest before wave `start_wave`.
    WaveRun(Dungeon& dungeon, int start_wave = 0);
    ~WaveRun() override;

    // The wave a snapshot stores, held to a wave that can still be fought: a missing,
    // damaged or out-of-range value never leaves an arena that cannot be won.
    static int wave_from(const Json& snapshot);
    // Wave k of a theme at a dungeon number, drawing from rng: the common monsters (no more
    // shooters than 1 + k), k of the theme's flyer, and the elite in the last wave.
    static std::vector<Entry> compose_for(const DungeonTheme& theme, int dungeon, int k, Rng& rng);
    // Flyers (bats and gargoyles) arrive higher and come back higher.
    static bool is_flyer(const std::string& id);
    // A portal point among the arena's: one farther than SAFE_DIST from the hero when any is,
    // else any; without points, NO_SPAWN_X right of the hero.
    static Vec2 spawn_point(const std::vector<Vec2>& points, Vec2 hero, bool flyer, Rng& rng);
    // Where a stray comes back: the nearest point farther than SAFE_DIST from the hero, else
    // NO_RETURN_X right of the hero.
    static Vec2 return_point(const std::vector<Vec2>& points, Vec2 hero, bool flyer);

    Dungeon& dungeon;
    // The wave being fought or next to fight; WAVES and above: the arena is won.
    int current = 0;

    std::string hud_text() const;
    bool is_done() const { return current >= WAVES; }
    // Living and still to come during a wave, 0 otherwise.
    int remaining() const;
    std::vector<Enemy*> alive_enemies() const;
    std::vector<Entry> compose(int k);

    State state() const { return _state; }
    const char* state_name() const;
    double break_left() const { return _break; }
    int to_summon() const { return _to_summon; }
    // Portals of this wave that have not opened yet.
    int portals_waiting() const;
    double straying_time(const Enemy* e) const;

    Signal<int> wave_started;
    Signal<> finished;

    void enter_tree() override;
    void physics_process(double dt) override;

private:
    struct Pending {
        double left = 0.0;
        bool summon = false;  // false: the portal opens; true: its monster comes out
        Entry entry;
        Vec2 at;
    };
    struct Living {
        NodeRef<Enemy> ref;
        double stray = 0.0;
    };

    Player* _hero() const;
    void _run_timers(double dt);
    void _begin_wave();
    void _open_portal(const Entry& entry);
    void _summon(const Entry& entry, Vec2 at);
    void _drop_the_gone();
    void _keep_strays(Player& hero, double dt);
    void _bring_back(Enemy& e, Vec2 hero);
    void _end_wave();
    void _rain();
    void _finish();
    void _banner(const std::string& text, Color colour, double rise);

    LevelContext* _ctx = nullptr;
    Rng _rng;
    State _state = State::BREAK;
    double _break = FIRST_BREAK;
    int _to_summon = 0;
    std::vector<Pending> _timers;
    std::vector<Living> _living;
};
