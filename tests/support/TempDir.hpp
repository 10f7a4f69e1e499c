#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// A new folder in the system's temporary folder, removed with everything in it when the
// holder goes: no test leaves anything behind.
class TempDir {
public:
    explicit TempDir(const std::string& tag = "test") {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string pattern = (base / ("brindlemoor-" + tag + "-XXXXXX")).string();
        if (char* made = ::mkdtemp(pattern.data())) _path = made;
        EXPECT_FALSE(_path.empty()) << "could not make a temporary folder";
    }
    ~TempDir() {
        if (_path.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
        if (ec) ADD_FAILURE() << "could not remove " << _path << ": " << ec.message();
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return _path; }
    bool ok() const { return !_path.empty(); }

private:
    std::string _path;
};
