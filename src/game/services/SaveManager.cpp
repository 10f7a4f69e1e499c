#include "game/services/SaveManager.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/io/Paths.hpp"
#include "game/services/GameState.hpp"

SaveManager::SaveManager(bool diagnostic) : _base_dir(Paths::saves_dir(diagnostic)), _diagnostic(diagnostic) {
    if (_diagnostic) {
        // A diagnostic run always starts from nothing, and never touches the player's saves.
        delete_file(PROFILE_FILE);
        delete_file(CAMPAIGN_FILE);
    }
    if (!Files::make_dirs(_base_dir)) log_warning("cannot create the save folder %s", _base_dir.c_str());
    // Writes cut short by a crash or a kill leave their temporary files behind.
    Files::remove_stale_temps(_base_dir);
    if (exists(CAMPAIGN_FILE)) {
        Json campaign = read_json(CAMPAIGN_FILE);
        if (!campaign.empty()) {
            const Json& v = campaign.contains("version") ? campaign["version"] : Json(1);
            double version = v.is_number() ? v.get<double>() : 1.0;
            if (version < CAMPAIGN_VERSION) delete_file(CAMPAIGN_FILE);
        }
    }
}

std::string SaveManager::path(const std::string& name) const { return Files::join(_base_dir, name); }

bool SaveManager::exists(const std::string& name) const { return Files::exists(path(name)); }

bool SaveManager::_write_text(const std::string& name, const std::string& text) {
    // A failed write leaves the old file whole.
    std::string error;
    if (Files::write_atomic(path(name), text, error)) return true;
    log_warning("Não consegui salvar %s: %s", name.c_str(), error.c_str());
    return false;
}

bool SaveManager::write_json(const std::string& name, const Json& record) {
    return _write_text(name, JsonFile::dump(record));
}

bool SaveManager::write_json(const std::string& name, const OrderedJson& record) {
    return _write_text(name, record.dump(1, '\t', false, OrderedJson::error_handler_t::replace));
}

Json SaveManager::read_json(const std::string& name) {
    JsonFile::Status status;
    return read_json(name, status);
}

Json SaveManager::read_json(const std::string& name, JsonFile::Status& status) {
    std::string file = path(name);
    std::string text;
    if (!Files::exists(file)) {
        status = JsonFile::Status::MISSING;
        return Json::object();
    }
    bool read = Files::read_text(file, text, MAX_FILE_BYTES);
    // An empty file holds nothing worth keeping.
    if (read && text.find_first_not_of(" \t\r\n") == std::string::npos) {
        status = JsonFile::Status::MISSING;
        return Json::object();
    }
    if (read) {
        Json j = JsonFile::parse(text);
        if (!j.is_discarded() && j.is_object()) {
            status = JsonFile::Status::OK;
            return j;
        }
    }
    status = JsonFile::Status::UNREADABLE;
    // Keep the damaged file beside the new one: the player's data may still be recoverable by
    // hand. Earlier copies stay; once every place is taken the last one holds the latest.
    std::string aside;
    for (int k = 0; k < BAD_KEEP; ++k) {
        aside = file + ".bad" + (k == 0 ? "" : "." + std::to_string(k));
        if (!Files::exists(aside)) break;
    }
    if (Files::rename(file, aside))
        log_warning("%s could not be read; kept it as %s and went on without it", name.c_str(), aside.c_str());
    else
        log_warning("%s could not be read, nor be kept aside as %s", name.c_str(), aside.c_str());
    return Json::object();
}

SaveManager::OrderedJson SaveManager::read_ordered_json(const std::string& name) {
    // The plain reading decides what the file is (and keeps a damaged one aside); only a sound
    // object is read again for its order.
    JsonFile::Status status;
    read_json(name, status);
    std::string text;
    if (status != JsonFile::Status::OK || !Files::read_text(path(name), text)) return OrderedJson::object();
    OrderedJson j = OrderedJson::parse(text, nullptr, false);
    return !j.is_discarded() && j.is_object() ? j : OrderedJson::object();
}

bool SaveManager::delete_file(const std::string& name) {
    std::string file = path(name);
    if (!Files::exists(file)) return true;
    return Files::remove(file);
}

bool SaveManager::has_campaign() {
    if (!exists(CAMPAIGN_FILE)) return false;
    Json c = read_json(CAMPAIGN_FILE);
    if (c.empty()) return false;
    const Json& v = c.contains("version") ? c["version"] : Json(1);
    if (!v.is_number() || v.get<double>() < CAMPAIGN_VERSION) return false;
    return c.contains("hero") && c["hero"].is_object() && !c["hero"].empty();
}

bool SaveManager::delete_campaign() {
    if (delete_file(CAMPAIGN_FILE)) return true;
    // A hero that died must never be continued: blank the file when it cannot be removed.
    log_warning("cannot delete %s; overwriting it with an empty record", CAMPAIGN_FILE);
    return write_json(CAMPAIGN_FILE, Json::object());
}

bool SaveManager::save_campaign(const GameState& game, const std::string& stage, const Json& dungeon_state) {
    OrderedJson c;
    c["version"] = CAMPAIGN_VERSION;
    c["stage"] = stage;
    c["hero"] = game.to_dict();
    c["dungeon_state"] = OrderedJson(dungeon_state.is_object() ? dungeon_state : Json::object());
    if (stage != "camp") _pending_clear = Json();
    if (_pending_clear.is_object()) c["pending_clear"] = OrderedJson(_pending_clear);
    return write_json(CAMPAIGN_FILE, c);
}

Json SaveManager::load_campaign(GameState& game) {
    if (!has_campaign()) return Json::object();
    // Read in its own order: an item's bonuses are listed as they were made.
    OrderedJson stored = read_ordered_json(CAMPAIGN_FILE);
    if (!stored.contains("hero") || !stored["hero"].is_object()) return Json::object();
    Json c = Json(stored);
    std::string stage = c.value("stage", Json()).is_string() ? c["stage"].get<std::string>() : "";
    if (stage == "merchant") stage = "camp";
    if (stage != "dungeon" && stage != "camp" && stage != "waves") stage = "dungeon";
    c["stage"] = stage;
    if (!c.contains("dungeon_state") || !c["dungeon_state"].is_object()) c["dungeon_state"] = Json::object();
    // A camp continued keeps its mark: it was settled at start, and counts only once anyway.
    auto mark = c.find("pending_clear");
    _pending_clear = stage == "camp" && mark != c.end() && mark->is_object() ? *mark : Json();
    game.from_dict(stored["hero"]);
    return c;
}
