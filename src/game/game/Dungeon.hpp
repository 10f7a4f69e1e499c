#pragma once
#include <memory>
#include <string>

#include "engine/io/JsonFile.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Signal.hpp"

class PhysicsWorld;
class AsciiLevel;

// One level being played: an ordinary dungeon, the merchant camp or a wave arena. Main makes a
// new one for every level; it builds itself completely when it enters the tree.
//
// This is the level's frame for the flow between levels: it builds the level text, keeps the
// hero's life, the door and the shop requests, and raises the level's four events. The
// generator, monsters, pickups and the wave controller plug into it.
class Dungeon : public Node {
public:
    static constexpr double WAVE_CHANCE = 0.3;
    static constexpr double SPAWN_INVULN = 3.0;
    static constexpr double BOSS_EXIT_HEAL = 0.7;
    static constexpr double DOOR_DELAY = 0.6;
    static constexpr double DEATH_DELAY = 1.2;

    Dungeon();
    ~Dungeon() override;

    // Set by Main before the level is added.
    Json restore = Json::object();
    bool camp = false;
    bool waves = false;
    std::string layout_override;

    Json shop_state = Json::object();

    void enter_tree() override;

    // The level's events, answered by Main.
    Signal<> cleared;
    Signal<> exit_requested;
    Signal<> shop_requested;
    Signal<> player_died;

    bool hero_alive() const { return !_hero_dead; }
    bool is_boss_level() const;
    bool boss_dead() const { return _boss_dead; }
    bool has_door() const { return true; }
    bool finished() const { return _finished; }
    // The door opens: the level raises `cleared` 0.6 s later (also while the world is paused).
    void open_door();
    // The hero fell: `player_died` follows 1.2 s later.
    void hero_died(const std::string& cause);
    const std::string& last_hit_by() const { return _last_hit_by; }

    // The level's state for the campaign file.
    Json snapshot() const;
    // Whether a wave arena comes before dungeon n (seeded by the run, so it is the same every time).
    static bool wave_before(int dungeon, uint32_t dungeon_seed);

    AsciiLevel* level() const { return _level; }
    PhysicsWorld* world() const { return _world.get(); }

private:
    void _build();
    std::unique_ptr<PhysicsWorld> _world;
    AsciiLevel* _level = nullptr;
    bool _built = false;
    bool _finished = false;
    bool _hero_dead = false;
    bool _boss_dead = false;
    std::string _last_hit_by;
};
