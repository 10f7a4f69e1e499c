#pragma once
#include <filesystem>
#include <string>

#include "engine/io/Paths.hpp"
#include "support/TempDir.hpp"

// Pictures are read from inside the asset folder only: a temporary folder stands in for it
// while the holder lives, and the game's own asset folder comes back after.
class StandInAssets {
public:
    StandInAssets() : _folder("assets"), _saved(Paths::asset_root()) {
        std::error_code ec;
        std::filesystem::create_directories(_folder.path() + "/assets", ec);
        Paths::set_asset_root(_folder.path());
    }
    ~StandInAssets() { Paths::set_asset_root(_saved); }
    StandInAssets(const StandInAssets&) = delete;
    StandInAssets& operator=(const StandInAssets&) = delete;

    // Where a file of that name goes in the stand-in asset folder.
    std::string path(const std::string& name) const { return _folder.path() + "/assets/" + name; }

private:
    TempDir _folder;
    std::string _saved;
};
