#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Plain file operations on real paths; failures are reported, never thrown.
class Files {
public:
    // The most read_text takes from one file unless told otherwise: far more than any asset,
    // and a bound for anything that never ends (/dev/zero, a pipe).
    static constexpr size_t MAX_READ = 64u << 20;

    static bool exists(const std::string& path);
    static bool is_dir(const std::string& path);
    static bool make_dirs(const std::string& path);
    static bool remove(const std::string& path);
    static bool rename(const std::string& from, const std::string& to);
    // The whole file; false (with a warning) when it holds more than max_bytes.
    static bool read_text(const std::string& path, std::string& out, size_t max_bytes = MAX_READ);
    // Writes a temporary file beside the target, flushes it and renames it over the target,
    // so a crash or a full disk never leaves a half-written file. False leaves the old file.
    static bool write_atomic(const std::string& path, const std::string& data);
    static std::vector<std::string> list_dir(const std::string& path);
    static std::string join(const std::string& a, const std::string& b);
    static std::string dirname(const std::string& path);
};
