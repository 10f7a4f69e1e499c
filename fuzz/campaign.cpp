// The campaign as continuing a run reads it: the file, the run refilled from it field by field,
// then the run played a little. What a run saves, it must load back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "support/FuzzFolder.hpp"
#include "engine/io/JsonFile.hpp"
#include "game/data/Item.hpp"
#include "game/data/Themes.hpp"
#include "game/game/Dungeon.hpp"
#include "game/services/DungeonClear.hpp"
#include "game/services/GameState.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"

// The two services are made once and kept for the whole process, so what one input changes in them
// is still there for the next. dir() comes first so that the data folder is set before either is
// built.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFolder::dir();
    static SaveManager* saves = new SaveManager(false);
    static MetaProgress* meta = new MetaProgress(*saves);
    FuzzFolder::put_save(SaveManager::CAMPAIGN_FILE, data, size);
    saves->has_campaign();
    GameState run(meta);
    // A fixed seed, so the same input gives the same rolls each time.
    run.rng().seed(1);
    Json campaign = saves->load_campaign(run);
    if (!campaign.empty()) DungeonClear::settle(*saves, *meta);

    // The text form replaces bytes that are not valid UTF-8, because the default dump throws on
    // them.
    nlohmann::ordered_json stored = run.to_dict();
    GameState again(meta);
    again.from_dict(JsonFile::parse(stored.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)));
    if (again.to_dict() != stored) {
        std::fprintf(stderr, "a loaded run does not load back the same:\n%s\n%s\n", stored.dump().c_str(),
                     again.to_dict().dump().c_str());
        // Aborting is what makes the fuzzer report this input as a failure and keep it.
        std::abort();
    }

    // Results are dropped here: these calls only have to survive whatever values the file put into
    // the run.
    run.max_hp();
    run.max_stamina();
    run.armor();
    run.agility();
    run.crit_chance();
    run.gear_speed();
    run.difficulty();
    run.thorns();
    run.xp_to_next();
    run.unlocks_at(run.level());
    run.hit_damage(1.5);
    Themes::get(Themes::for_dungeon(run.dungeon, run.run_seed));
    Dungeon::wave_before(run.dungeon, run.dungeon_seed, run.last_wave);
    // The bag's size is read again on each turn, so the index stays inside it even if equipping
    // shortens it.
    for (int i = 0; i < static_cast<int>(run.bag.size()); ++i) run.equip_from_bag(i);
    for (const std::string& slot : Item::SLOTS) run.unequip(slot);
    run.use_potion();
    run.take_damage(10);
    run.heal_pct(0.3);
    run.add_xp(100);
    run.add_talent("vigor");
    run.tick_gear_regen(0.5);
    run.next_dungeon();
    run.hall_entry("Teste");
    FuzzFolder::drop_warnings();
    return 0;
}
