#pragma once
#include <string>

#include <nlohmann/json.hpp>

using Json = nlohmann::json;

// JSON records on disk. A missing file reads as an empty object; an unreadable one too,
// with a warning. Writes are atomic and tab-indented.
class JsonFile {
public:
    enum class Status { OK, MISSING, UNREADABLE };

    static Json read(const std::string& path, Status* status = nullptr);
    static bool write(const std::string& path, const Json& data);
    // Parses text without exceptions; a discarded value when it is not JSON.
    static Json parse(const std::string& text);
    static std::string dump(const Json& data);
};
