#include "engine/io/Paths.hpp"

#include <SDL.h>
#include <cstdlib>

#include "engine/io/Files.hpp"

namespace {
std::string g_data_dir;
std::string g_asset_root;
}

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
        g_asset_root = base;
        SDL_free(base);
    } else {
        g_asset_root = ".";
    }
    while (g_asset_root.size() > 1 && g_asset_root.back() == '/') g_asset_root.pop_back();
    return g_asset_root;
}

void Paths::set_asset_root(const std::string& dir) { g_asset_root = dir; }

std::string Paths::asset(const std::string& relative) {
    // Only relative paths inside the root; "res://" prefixes from data files are tolerated.
    std::string rel = relative;
    if (rel.rfind("res://", 0) == 0) rel = rel.substr(6);
    while (!rel.empty() && rel.front() == '/') rel.erase(rel.begin());
    return Files::join(asset_root(), rel);
}
