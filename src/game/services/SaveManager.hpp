#pragma once
#include <string>
#include <vector>

#include "engine/io/JsonFile.hpp"

class GameState;

// Keeps records as JSON files in one folder of the per-user data area: saves/, or test_saves/
// in the diagnostic run modes. A file that exists but does not read as a JSON object (or is too
// large, or nested too deep) is moved aside as "<name>.bad" (then "<name>.bad.1", ...) the first
// time it is read, so no later write can destroy it.
class SaveManager {
public:
    using OrderedJson = nlohmann::ordered_json;

    static constexpr int CAMPAIGN_VERSION = 2;
    static constexpr const char* CAMPAIGN_FILE = "campaign.json";
    static constexpr const char* PROFILE_FILE = "profile.json";
    // A save larger than this is not one of ours: it is refused and kept aside.
    static constexpr size_t MAX_FILE_BYTES = 4u << 20;
    // Damaged copies kept aside per file: "<name>.bad", then "<name>.bad.1" and on.
    static constexpr int BAD_KEEP = 5;

    // Picks the folder under Paths::data_dir(); in a diagnostic run it starts the test folder
    // without a profile or a campaign. Creates the folder and drops a campaign of an older version.
    explicit SaveManager(bool diagnostic);

    const std::string& base_dir() const { return _base_dir; }
    bool diagnostic() const { return _diagnostic; }
    std::string path(const std::string& name) const;

    // False, with the warning "Não consegui salvar <name>: <reason>", when the file cannot be
    // written; the old file then stays as it was.
    bool write_json(const std::string& name, const Json& record);
    // The same, keeping the record's key order in the file.
    bool write_json(const std::string& name, const OrderedJson& record);
    // An empty object when the file is missing or is not a JSON object.
    Json read_json(const std::string& name);
    // The same, telling whether the file was there and whether it was damaged.
    Json read_json(const std::string& name, JsonFile::Status& status);
    // The same with the keys in the order the file holds them.
    OrderedJson read_ordered_json(const std::string& name);
    bool exists(const std::string& name) const;
    // Removes a file; true when it is gone afterwards (also when it never existed).
    bool delete_file(const std::string& name);

    // True when campaign.json reads as a campaign of the current version with a hero.
    bool has_campaign();
    // Removes the campaign; if it cannot be removed it is overwritten with an empty record so
    // that it no longer reads as a campaign. False only when both fail.
    bool delete_campaign();
    // Writes the campaign: version, stage ("dungeon", "camp" or "waves"), the run as it is now
    // and the level snapshot (empty for "dungeon" and "camp"). Every camp written carries the
    // mark of the clear that led there (see DungeonClear) until the next dungeon is written.
    bool save_campaign(const GameState& game, const std::string& stage, const Json& dungeon_state = Json::object());
    void set_pending_clear(const Json& mark) { _pending_clear = mark; }
    const Json& pending_clear() const { return _pending_clear; }
    // The campaign record with its stage made current ("merchant" reads as "camp"), empty when
    // there is none; a found hero is loaded into the run, which is left alone otherwise.
    Json load_campaign(GameState& game);

private:
    bool _write_text(const std::string& name, const std::string& text);
    std::string _base_dir;
    bool _diagnostic = false;
    Json _pending_clear;
};
