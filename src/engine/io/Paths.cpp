#include "engine/io/Paths.hpp"

#include <SDL.h>
#include <cstdlib>

#include "engine/io/Files.hpp"

// The installed data folder as seen from the installed executable; the build sets it from
// its install layout.
#ifndef BM_DATA_FROM_BIN
#define BM_DATA_FROM_BIN "../share/brindlemoor"
#endif

namespace {
std::string g_data_dir;
std::string g_asset_root;

std::string without_trailing_slash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// Joins a relative path to a folder, folding each leading "../" into the folder itself so the
// asset root reads as a plain path ("/opt/game/share/brindlemoor", not ".../bin/../share/...").
std::string join_up(std::string dir, std::string rel) {
    if (!rel.empty() && rel.front() == '/') return rel;
    while (rel.rfind("../", 0) == 0 || rel == "..") {
        size_t cut = dir.find_last_of('/');
        if (dir.empty() || dir == "/" || cut == std::string::npos || dir.substr(cut + 1) == "..") break;
        dir = cut == 0 ? "/" : dir.substr(0, cut);
        rel = rel.size() > 2 ? rel.substr(3) : "";
    }
    return rel.empty() ? dir : Files::join(dir, rel);
}
// No part of the path climbs out of the folder it starts in (and no backslash hides one).
bool stays_inside(const std::string& rel) {
    if (rel.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (start <= rel.size()) {
        size_t end = rel.find('/', start);
        if (end == std::string::npos) end = rel.size();
        if (rel.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

std::string Paths::data_dir() {
    if (!g_data_dir.empty()) return g_data_dir;
    if (const char* env = std::getenv("BRINDLEMOOR_DATA_DIR"); env && *env) {
        g_data_dir = env;
#ifdef __EMSCRIPTEN__
    } else if (true) {
        g_data_dir = "/brindlemoor";  // mounted on IndexedDB by the page before the game starts
#endif
    } else if (char* pref = SDL_GetPrefPath("Brindlemoor", "brindlemoor")) {
        g_data_dir = pref;
        SDL_free(pref);
    } else {
        g_data_dir = ".";
    }
    while (g_data_dir.size() > 1 && g_data_dir.back() == '/') g_data_dir.pop_back();
    return g_data_dir;
}

void Paths::set_data_dir(const std::string& dir) { g_data_dir = dir; }

std::string Paths::saves_dir(bool diagnostic) { return Files::join(data_dir(), diagnostic ? "test_saves" : "saves"); }

std::string Paths::asset_root() {
    if (!g_asset_root.empty()) return g_asset_root;
    if (const char* env = std::getenv("BRINDLEMOOR_ASSETS"); env && *env) {
        g_asset_root = env;
    } else if (char* base = SDL_GetBasePath()) {
        g_asset_root = asset_root_for(base, BM_DATA_FROM_BIN);
        SDL_free(base);
    } else {
        g_asset_root = ".";
    }
    g_asset_root = without_trailing_slash(g_asset_root);
    return g_asset_root;
}

std::string Paths::asset_root_for(const std::string& exe_dir, const std::string& installed_rel) {
    std::string dir = without_trailing_slash(exe_dir);
    if (Files::is_dir(Files::join(dir, "assets")) || installed_rel.empty()) return dir;
    std::string installed = without_trailing_slash(join_up(dir, installed_rel));
    return Files::is_dir(Files::join(installed, "assets")) ? installed : dir;
}

void Paths::set_asset_root(const std::string& dir) { g_asset_root = dir; }

std::string Paths::asset(const std::string& relative) {
    // Only relative paths inside the root; "res://" prefixes from data files are tolerated.
    std::string rel = relative;
    if (rel.rfind("res://", 0) == 0) rel = rel.substr(6);
    while (!rel.empty() && rel.front() == '/') rel.erase(rel.begin());
    if (!stays_inside(rel)) return "";
    return Files::join(asset_root(), rel);
}
