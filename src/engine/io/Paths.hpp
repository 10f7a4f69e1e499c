#pragma once
#include <string>

// Where the game's files live: the per-user data folder (BRINDLEMOOR_DATA_DIR overrides it)
// and the asset root (next to the executable, or BRINDLEMOOR_ASSETS).
class Paths {
public:
    static std::string data_dir();
    static void set_data_dir(const std::string& dir);
    static std::string saves_dir(bool diagnostic);

    static std::string asset_root();
    static void set_asset_root(const std::string& dir);
    // A path like "assets/sprites/x.png" resolved against the asset root.
    static std::string asset(const std::string& relative);
};
