#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/io/JsonFile.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Signal.hpp"

class AsciiLevel;
class DungeonBackdrop;
class Enemy;
class ExitDoor;
class Fx;
class GameState;
class LevelContext;
struct LevelServices;
class MerchantNpc;
class PhysicsWorld;
class Pickup;
class Player;
class WaveRun;
struct DungeonTheme;

// One level being played: an ordinary generated dungeon, a boss arena, the merchant camp or a
// wave arena. Main makes a new one for every level; it builds itself completely when it
// enters the tree: theme, level text, backdrop, every marker's monster, pickup, door or
// merchant, the ceiling monsters, the hero and the camera. Then it rewards kills, drops the
// key, handles the door and the hero's death, and can describe itself as a snapshot that
// rebuilds the same level.
class Dungeon : public Node {
public:
    static constexpr double WAVE_CHANCE = 0.3;
    static constexpr double SPAWN_INVULN = 3.0;
    static constexpr int CEILING_INDEX = 900;
    static constexpr double CEILING_GAP = 80.0;
    static constexpr double BOSS_BLAST_RADIUS = 40.0;
    static constexpr double BOSS_KILL_HEAL = 0.15;
    static constexpr double BOSS_EXIT_HEAL = 0.7;
    static constexpr double DOOR_DELAY = 0.6;
    static constexpr double DEATH_DELAY = 1.2;
    static constexpr int BOSS_COINS = 12;
    static constexpr int MONSTER_COINS = 5;
    static constexpr double CAMERA_SMOOTHING = 6.0;

    explicit Dungeon(const LevelServices& services);
    ~Dungeon() override;

    // Set by Main before the level is added.
    Json restore = Json::object();
    bool camp = false;
    bool waves = false;
    std::string layout_override;
    // Diagnostic runs only: leave the hero out (the bench measures the monsters alone).
    bool without_hero = false;

    // The merchant's stock for this camp, kept by the shop for as long as the camp lives
    // (ordered: its items keep the order of their bonuses).
    nlohmann::ordered_json shop_state = nlohmann::ordered_json::object();

    // What the level holds once built.
    std::string theme_id;
    const DungeonTheme* theme = nullptr;
    Player* player = nullptr;
    ExitDoor* door = nullptr;
    MerchantNpc* merchant = nullptr;
    Enemy* boss = nullptr;
    std::vector<Enemy*> enemies;
    // The wave controller, in a wave arena only, and the arena's portal points.
    WaveRun* wave_run = nullptr;
    std::vector<Vec2> wave_spawns;

    Signal<> cleared;
    Signal<> exit_requested;
    Signal<> shop_requested;
    Signal<> player_died;
    // A level counter for telemetry grew: "pocoes", "dano_recebido", "golpes_recebidos", "abates".
    Signal<const std::string&, int> counted;

    void enter_tree() override;
    void process(double dt) override;

    bool hero_alive() const;
    bool is_boss_level() const;
    // A boss level whose boss is gone (killed, or dead before a restore).
    bool boss_dead() const { return is_boss_level() && !boss; }
    bool finished() const { return _finished; }
    // The flow confirmed the door: it opens, and `cleared` follows 0.6 s later.
    void open_door();
    const std::string& last_hit_by() const;

    Json snapshot() const;
    static int max_shooters_for(int dungeon);
    int max_shooters() const;
    // Whether a wave arena comes before dungeon n, drawn from that dungeon's seed.
    static bool wave_before(int dungeon, uint32_t dungeon_seed, int last_wave);
    static double rare_chance_for(int dungeon);
    double rare_chance() const;
    // Gold split into at most max_coins coins that add up to it exactly.
    static std::vector<int> coin_split(int gold, int max_coins);
    // The seed of a seeded draw of this dungeon: hash of dungeon_seed × prime + index.
    static uint64_t seed_for(uint32_t dungeon_seed, uint64_t prime, uint64_t index);

    // Adds a monster at a position with the level's kill handling (wave controller too).
    Enemy* _add_enemy(std::unique_ptr<Enemy> monster, Vec2 position);
    // Takes a monster out of the level without a kill or a reward (one that fell out of it).
    void _remove_enemy(Enemy* monster);

    AsciiLevel* level() const { return _level; }
    LevelContext& context() const { return *_ctx; }
    PhysicsWorld* world() const;
    DungeonBackdrop* backdrop() const { return _backdrop; }
    std::vector<Pickup*> pickups() const;
    int shooters_placed() const { return _shooters; }
    const std::string& banner() const { return _banner; }

private:
    GameState* game() const;
    void _play(const std::string& sound) const;
    void _build();
    std::string _level_text() const;
    void _spawn_marker(char c, Vec2 pos, int index);
    void _spawn_monster(char c, Vec2 pos, int index);
    void _spawn_pickup(char c, Vec2 pos, int index);
    void _hang_ceiling_monsters();
    void _place_hero();
    void _setup_camera();
    // Moves a text sideways just enough to lie wholly inside the view.
    void _keep_in_view(Fx& text) const;
    bool _restored() const { return !restore.empty(); }
    bool _restore_has_enemy(int index, int& hp) const;
    bool _restore_has_pickup(int index) const;
    Pickup* _add_pickup(std::unique_ptr<Pickup> p);
    void _on_killed(Enemy* e);
    void _boss_blast(Vec2 at);
    void _on_door_opened();
    void _on_hero_died();

    std::unique_ptr<LevelContext> _ctx;
    AsciiLevel* _level = nullptr;
    DungeonBackdrop* _backdrop = nullptr;
    bool _built = false;
    bool _finished = false;
    bool _hero_dead = false;
    int _shooters = 0;
    std::string _banner;
    std::string _no_cause;
};
