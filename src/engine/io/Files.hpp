#pragma once
#include <string>
#include <vector>

// Plain file operations on real paths; failures are reported, never thrown.
class Files {
public:
    static bool exists(const std::string& path);
    static bool is_dir(const std::string& path);
    static bool make_dirs(const std::string& path);
    static bool remove(const std::string& path);
    static bool rename(const std::string& from, const std::string& to);
    static bool read_text(const std::string& path, std::string& out);
    // Writes a temporary file beside the target, flushes it and renames it over the target,
    // so a crash or a full disk never leaves a half-written file. False leaves the old file.
    static bool write_atomic(const std::string& path, const std::string& data);
    // The same without a warning: on failure error holds the platform's reason, for callers
    // that report it in their own words.
    static bool write_atomic(const std::string& path, const std::string& data, std::string& error);
    static std::vector<std::string> list_dir(const std::string& path);
    static std::string join(const std::string& a, const std::string& b);
    static std::string dirname(const std::string& path);
};
