#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Rng.hpp"
#include "engine/gfx/Color.hpp"
#include "engine/scene/Signal.hpp"
#include "game/data/Achievements.hpp"
#include "game/data/Item.hpp"

class InputRouter;
class MetaProgress;

// The one run in progress: who the hero is, base stats, level and experience, gold, the dungeon
// and its seeds, the key, kills, timed buffs, talents, equipment and bag. It outlives runs:
// new_run resets it, and nothing is cleared when a run ends (the death screen reads it).
// It keeps the achievement books: the hero's counters and claims, and through the profile the
// whole game's.
class GameState : public Achievements::Ledger {
public:
    static constexpr int START_HP = 5;
    static constexpr int START_ATTACK = 1;
    static constexpr int START_ARMOR = 1;
    static constexpr int START_STAMINA = 5;
    static constexpr int DUNGEON_HP_BONUS = 2;
    static constexpr double ARMOR_HALF = 12.0;
    static constexpr int BAG_SIZE = 9;
    static constexpr int BAG_MAX = 20;
    // The deepest dungeon a run can reach: far past any run ever played, and where a campaign
    // file asking for more is held (the dungeons never end, but numbers do).
    static constexpr int MAX_DUNGEON = 1000000;
    static const std::vector<std::string> NAMES;

    struct Buff {
        std::string name;
        double secs;
        double speed = 1.0;    // run speed multiplier
        double damage = 1.0;   // hit damage multiplier
        std::map<std::string, int> stats;
        double regen_pct = 0.0;  // share of maximum hp healed per second
        Color color;
    };
    static const std::map<std::string, Buff> BUFFS;

    using Slot = std::optional<Item>;
    using Notice = std::pair<std::string, std::string>;  // title, detail

    // The services it reports to and reads; any may be missing (tests, tools): the run then
    // keeps to itself, and the notices name the default keys.
    explicit GameState(MetaProgress* meta = nullptr, Achievements* achievements = nullptr,
                       const InputRouter* input = nullptr);
    // A run that goes leaves the achievement rules without books (when they were its).
    ~GameState() override;
    void connect_services(MetaProgress* meta, Achievements* achievements, const InputRouter* input);

    Signal<> changed;
    Signal<int> leveled_up;
    Signal<> critical_hit;
    Signal<const std::string&> achievement;
    Signal<const std::string&, const std::string&> notice;

    std::string hero_name = "Herói";
    std::string class_id = "knight";
    int xp = 0;
    int hp = START_HP;
    int base_max_hp = START_HP;
    int base_attack = START_ATTACK;
    int base_armor = START_ARMOR;
    int base_stamina = START_STAMINA;
    int gold = 0;
    int dungeon = 1;
    uint32_t dungeon_seed = 0;
    int run_seed = 0;  // 0: the fixed theme order
    bool has_key = false;
    int last_wave = 0;
    int kills = 0;
    std::map<std::string, int> kill_counts;
    std::map<std::string, double> buffs;  // buff id -> seconds left
    int total_xp = 0;
    std::map<std::string, int> achv;
    std::map<std::string, int> talents;
    int pending_talents = 0;
    std::map<std::string, Slot> equipment;
    std::vector<Slot> bag;

    // The vampiric element's hit counter and the real-time millisecond its heal is ready again:
    // one value for the whole game, across levels and runs, and never saved.
    int vampire_hits = 0;
    int64_t vampire_ready_ms = 0;

    // Setting the level also grows the bag when the new level allows more places.
    int level() const { return _level; }
    void set_level(int level);

    // Derived stats, computed on every read.
    int agility() const;
    int max_hp() const;
    int attack() const;
    int armor() const;
    int max_stamina() const;
    // Sum of the bonuses for a stat id from items, talents, the class and active buffs.
    int extra(const std::string& stat) const;

    void new_run(const std::string& name = "", const std::string& class_id = "knight");
    std::string random_name();
    void next_dungeon();

    const Item* weapon() const;
    std::string weapon_type() const;

    void add_buff(const std::string& id);
    // The active buffs in the order they were started (one started again keeps its place;
    // one put in the table by hand comes after the rest, by id).
    std::vector<std::string> buff_order() const;
    bool tick_buffs(double delta);
    double buff_damage() const;
    double buff_speed() const;
    void tick_gear_regen(double delta);

    void record_kill(const std::string& monster_id);
    void check_achievements(const std::string& track);

    int hit_damage(double mult = 1.0);
    bool roll_crit();
    double crit_chance() const;
    double gear_speed() const;
    double gold_mult() const;
    double difficulty() const;
    int thorns() const;

    int talent(const std::string& id) const;
    // False for an id the talent table does not know (nothing changes then).
    bool add_talent(const std::string& id);

    int heal_pct(double fraction, int minimum = 1);
    void heal(int amount);
    int take_damage(int amount, bool ignore_armor = false);
    void add_gold(int amount);

    int xp_to_next() const;
    static int xp_for_level(int level);
    void add_xp(int amount);
    std::vector<Notice> unlocks_at(int level) const;
    std::string button_name(const std::string& action) const;

    static int bag_size_for(int level);
    // First empty bag place, -1 when the bag is full.
    int free_bag_slot() const;
    // A potion fills an empty potion slot first; anything else takes the first empty place.
    bool add_to_bag(const Item& item);
    // Weapons only of a type the class may use; anything else always.
    bool can_equip(const Item& item) const;
    // Swaps a bag item with whatever is in its slot.
    bool equip_from_bag(int index);
    // Moves an item to the bag; never the weapon, which can only be swapped.
    bool unequip(const std::string& slot);
    // Drinks the equipped potion and refills the slot from the bag; none when nothing was drunk.
    std::optional<Item> use_potion();
    // Keeps hp within the maximum after items change; a living hero keeps at least 1. The shop
    // calls it too, after selling what the hero wore.
    void _clamp_hp();

    // The run as the campaign file keeps it; timed buffs and regeneration are not kept.
    nlohmann::ordered_json to_dict() const;
    // Refills the run from that record. Each field that is missing or of the wrong kind gets a
    // sound value of its own; unknown talents and items that are not items are dropped. Only an
    // ordered record (as the campaign file is read) keeps the order of the items' bonuses.
    void from_dict(const nlohmann::ordered_json& d);
    void from_dict(const Json& d);
    // The hall-of-fame record of this run, ended by a cause.
    Json hall_entry(const std::string& cause) const;
    // The local date hall entries are made on; the diagnostic runs fix it so their pictures repeat.
    std::function<std::string()> today;

    // The achievement books: the hero's scope here, the global one in the profile.
    int track_value(const std::string& track, bool global) const override;
    int track_claimed(const std::string& track, bool global) const override;
    void set_track_claimed(const std::string& track, bool global, int steps) override;
    // Saves the profile's claims, then gives the gold and the experience.
    void pay(const Achievements::Reward& reward) override;

    // Names, seeds, dice, critical rolls and talent draws; tests seed it.
    Rng& rng() { return _rng; }

private:
    void _level_up();
    void _grow_stat(const std::string& stat);
    void _reset_items();
    void _grow_bag();
    void _heal_whole(double& accumulator);

    int _level = 1;
    double _buff_regen = 0.0;
    std::map<std::string, uint64_t> _buff_started;  // buff id -> when it started, in starts
    uint64_t _buff_starts = 0;
    double _gear_regen = 0.0;
    MetaProgress* _meta = nullptr;
    Achievements* _achievements = nullptr;
    const InputRouter* _input = nullptr;
    Rng _rng;
};
