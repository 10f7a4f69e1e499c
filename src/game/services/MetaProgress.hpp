#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Rng.hpp"
#include "engine/io/JsonFile.hpp"
#include "engine/scene/Signal.hpp"

class SaveManager;

// Everything that outlives a hero: essence, purple coins, altar upgrades, permanent achievements,
// lifetime statistics, claimed achievement steps, created heroes, the hall of fame and the
// player's settings. Kept in memory and written whole to profile.json on every save.
class MetaProgress {
public:
    static constexpr int HEROES_MAX = 500;
    static constexpr int HALL_SIZE = 5;

    struct Limits {
        double lowest;
        double highest;
    };
    static constexpr Limits VOLUME{0.0, 1.0};
    static constexpr Limits HUD_SCALE{0.75, 1.5};
    static constexpr Limits HUD_OPACITY{0.3, 1.0};
    static constexpr Limits HUD_MARGIN{0.0, 0.08};
    static constexpr Limits TOUCH_SCALE{0.75, 1.3};
    static constexpr Limits TOUCH_OPACITY{0.3, 1.0};
    static constexpr double ZOOM_MIN = 1.0;
    static constexpr double ZOOM_MAX = 2.5;
    // Zoom used when "zoom" is automatic.
    static constexpr double ZOOM_AUTO_DESKTOP = 1.0;
    static constexpr double ZOOM_AUTO_MOBILE = 1.6;

    struct AltarUpgrade {
        std::string name;
        std::string desc;
        std::vector<int> costs;  // cost of level 1, 2, ...; the count is the maximum level
    };
    static const std::map<std::string, AltarUpgrade> ALTAR;
    static const std::vector<std::string> ALTAR_ORDER;

    struct Achievement {
        std::string name;
        std::string desc;
        std::string stat;  // statistic read for the goal (see goal_progress)
        int goal;
        std::string reward;
        std::string bonus_stat;
        int bonus;
    };
    static const std::map<std::string, Achievement> ACHIEVEMENTS;
    static const std::vector<std::string> ACHIEVEMENT_ORDER;
    // Monster ids whose kills count for "Caçador de goblins".
    static const std::vector<std::string> GOBLIN_KINDS;

    // Every setting with its default value.
    static const Json& default_settings();

    // Loads the profile from the save folder at once.
    explicit MetaProgress(SaveManager& saves);

    // Raised after every save.
    Signal<> changed;

    // Fixed at start-up: the build runs on a phone (or "--mobile"); steers the automatic zoom.
    bool mobile = false;

    int essence = 0;
    int purple = 0;
    std::map<std::string, int> altar;
    std::set<std::string> unlocked;
    std::map<std::string, int> stats;
    std::map<std::string, int> achv;
    Json heroes = Json::array();
    Json hall_of_fame = Json::array();
    std::string boss_paid;
    // The key of the last dungeon clear counted (DungeonClear), so none is ever counted twice.
    std::string clear_paid;
    // Read and written directly by the owner of each setting, which then calls save().
    Json settings = Json::object();

    void load_profile();
    // Writes the whole profile, then raises changed; false when the write failed.
    bool save();

    int altar_level(const std::string& id) const;
    int altar_cost(const std::string& id) const;  // -1 at the maximum or for an unknown id
    bool buy_altar(const std::string& id);
    // Permanent bonus for a new hero: "max_hp", "attack", "armor", "max_stamina", "start_gold", "potion".
    int bonus(const std::string& name) const;
    double gold_mult() const;
    // Saturates instead of wrapping for a run of any depth.
    static int essence_for_run(int dungeon, int level, int kills);
    // Adds essence (held at the largest int); does not save.
    void add_essence(int n);
    void add_purple(int n);
    bool spend_purple(int n);

    // Statistics stay in memory until the next save.
    int stat(const std::string& name) const;
    void add_stat(const std::string& name, int n = 1);
    void max_stat(const std::string& name, int value);
    void record_kill(const std::string& kind);
    // Counts a cleared dungeon for the class; returns the purple coins it paid (and saves).
    int record_dungeon_cleared(int dungeon, const std::string& class_id);
    // Rolls the purple coins of a dead boss once per dungeon (seed and number); saves.
    int pay_boss(int64_t dungeon_seed, int dungeon);
    void record_hero(const std::string& hero_name, const std::string& class_id);
    // Names of the permanent achievements reached just now; does not save.
    std::vector<std::string> check_achievements();
    // Current value of an achievement's statistic.
    int goal_progress(const std::string& achievement_id) const;
    int min_class_clears() const;

    bool hall_full() const;
    bool add_to_hall(const Json& entry, int replace_index = -1);

    // An on/off setting: the stored value, else its default (false for a key with none).
    bool setting_on(const std::string& key) const { return setting_on(settings, key); }
    // A number setting, the stored value or else its default, clamped into the limits.
    double setting_in(const std::string& key, Limits limits) const { return setting_in(settings, key, limits); }
    // The same read from a settings map that need not be the profile's.
    static bool setting_on(const Json& settings, const std::string& key);
    static double setting_in(const Json& settings, const std::string& key, Limits limits);
    double camera_zoom() const;

    // The draws for purple coins; tests seed it.
    Rng& rng() { return _rng; }

private:
    SaveManager& _saves;
    Rng _rng;
};
