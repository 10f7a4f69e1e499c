#include "engine/io/JsonFile.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"

namespace {
// How deep arrays and objects nest in a JSON text, strings skipped. Counting the brackets first
// keeps a value nested without end from ever being built.
int nesting_depth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}
}  // namespace

Json JsonFile::parse(const std::string& text) {
    if (nesting_depth(text) > MAX_DEPTH) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, false);
}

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
