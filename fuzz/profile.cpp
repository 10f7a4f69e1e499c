// The profile as the game reads it at start: the file (bounded, nesting checked), then every
// field read into the profile, then what the game asks of the profile it got, a new run on it
// included.
#include <cstddef>
#include <cstdint>

#include "support/FuzzFolder.hpp"
#include "game/services/GameState.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFolder::dir();
    static SaveManager* saves = new SaveManager(false);
    static MetaProgress* meta = new MetaProgress(*saves);
    FuzzFolder::put_save(SaveManager::PROFILE_FILE, data, size);
    meta->load_profile();
    for (const std::string& id : MetaProgress::ALTAR_ORDER) {
        meta->altar_level(id);
        meta->altar_cost(id);
    }
    for (const char* b : {"max_hp", "attack", "armor", "max_stamina", "start_gold", "potion"}) meta->bonus(b);
    for (auto it = MetaProgress::default_settings().begin(); it != MetaProgress::default_settings().end(); ++it) {
        meta->setting_on(it.key());
        meta->setting_in(it.key(), MetaProgress::HUD_SCALE);
    }
    for (const std::string& id : MetaProgress::ACHIEVEMENT_ORDER) meta->goal_progress(id);
    meta->gold_mult();
    meta->camera_zoom();
    meta->hall_full();
    meta->check_achievements();
    MetaProgress::essence_for_run(meta->stat("max_dungeon"), meta->stat("max_level"), meta->stat("kills_total"));
    GameState run(meta);
    run.new_run("", "knight");
    run.hit_damage(1.0);
    run.gold_mult();
    FuzzFolder::drop_warnings();
    return 0;
}
