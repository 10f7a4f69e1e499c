#include "engine/io/JsonFile.hpp"

#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"

Json JsonFile::parse(const std::string& text) { return Json::parse(text, nullptr, false); }

std::string JsonFile::dump(const Json& data) {
    // Invalid UTF-8 is replaced, never thrown.
    return data.dump(1, '\t', false, Json::error_handler_t::replace);
}

Json JsonFile::read(const std::string& path, Status* status) {
    std::string text;
    if (!Files::exists(path) || !Files::read_text(path, text)) {
        if (status) *status = Status::MISSING;
        return Json::object();
    }
    Json j = parse(text);
    if (j.is_discarded() || !j.is_object()) {
        log_warning("unreadable JSON in %s", path.c_str());
        if (status) *status = Status::UNREADABLE;
        return Json::object();
    }
    if (status) *status = Status::OK;
    return j;
}

bool JsonFile::write(const std::string& path, const Json& data) { return Files::write_atomic(path, dump(data)); }
