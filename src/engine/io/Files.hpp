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
    // Writes a temporary file beside the target ("<name>.<pid>.temp", created afresh and never
    // through a link), flushes it, renames it over the target and flushes the folder, so a
    // crash or a full disk never leaves a half-written file. False leaves the old file.
    static bool write_atomic(const std::string& path, const std::string& data);
    // The same without a warning: on failure error holds the platform's reason, for callers
    // that report it in their own words.
    static bool write_atomic(const std::string& path, const std::string& data, std::string& error);
    // Removes the temporary files of writes that were cut short in a folder: those whose
    // process is gone, and any older than STALE_SECONDS. Returns how many went.
    static int remove_stale_temps(const std::string& dir);
    static constexpr int STALE_SECONDS = 600;
    static std::vector<std::string> list_dir(const std::string& path);
    static std::string join(const std::string& a, const std::string& b);
    static std::string dirname(const std::string& path);
};
