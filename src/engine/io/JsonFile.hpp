#pragma once
#include <string>

#include <nlohmann/json.hpp>

using Json = nlohmann::json;

// JSON records on disk. A missing file reads as an empty object; an unreadable one too,
// with a warning. Writes are atomic and tab-indented.
class JsonFile {
public:
    enum class Status { OK, MISSING, UNREADABLE };
    // Arrays and objects nested deeper than this are refused: no file of ours comes near it,
    // and copying a value nested without end would run out of stack.
    static constexpr int MAX_DEPTH = 64;

    static Json read(const std::string& path, Status* status = nullptr);
    static bool write(const std::string& path, const Json& data);
    // Parses text without exceptions; a discarded value when it is not JSON or nests deeper
    // than MAX_DEPTH.
    static Json parse(const std::string& text);
    static std::string dump(const Json& data);
};
