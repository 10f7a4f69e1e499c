/*
 * Gives a fuzz target its data folder and writes inputs into it. The other paths rest on dir(),
 * whose first call picks the folder, points Paths at it, makes the save folder and starts the log
 * capture that drop_warnings() later restarts.
 */
#include "support/FuzzFolder.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Paths.hpp"

namespace {
std::string g_made;  // a folder this process made, removed at exit

// Runs at exit, so errors go into a code instead of being thrown. A folder named by the
// environment is not recorded in g_made and so is kept.
void remove_made() {
    std::error_code ec;
    if (!g_made.empty()) std::filesystem::remove_all(g_made, ec);
}
}  // namespace

const std::string& FuzzFolder::dir() {
    static const std::string folder = [] {
        std::string d;
        if (const char* env = std::getenv("BRINDLEMOOR_DATA_DIR"); env && *env) {
            d = env;
        } else {
            std::error_code ec;
            std::string pattern = (std::filesystem::temp_directory_path(ec) / "brindlemoor-fuzz-XXXXXX").string();
            // mkdtemp fills in the X letters inside pattern itself, so the result is copied before
            // pattern goes away.
            if (char* made = ::mkdtemp(pattern.data())) d = g_made = made;
            std::atexit(remove_made);
        }
        Paths::set_data_dir(d);
        Files::make_dirs(Files::join(d, "saves"));
        log_capture_begin();
        return d;
    }();
    return folder;
}

std::string FuzzFolder::saves() { return Files::join(dir(), "saves"); }

void FuzzFolder::put_save(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = Files::join(saves(), name);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

void FuzzFolder::drop_warnings() {
    log_capture_end();
    log_capture_begin();
}
