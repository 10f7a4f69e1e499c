#pragma once
#include <string>

// Where the game's files live: the per-user data folder (BRINDLEMOOR_DATA_DIR overrides it)
// and the asset root (BRINDLEMOOR_ASSETS, else next to the executable in a build folder, else
// the installed data folder found from the executable, such as ../share/brindlemoor).
class Paths {
public:
    static std::string data_dir();
    static void set_data_dir(const std::string& dir);
    static std::string saves_dir(bool diagnostic);

    static std::string asset_root();
    static void set_asset_root(const std::string& dir);
    // The asset root for an executable in exe_dir: exe_dir itself when assets/ lies beside it,
    // else the installed data folder at installed_rel from it when that holds assets/, else
    // exe_dir. Relative, so a moved install prefix still finds its files.
    static std::string asset_root_for(const std::string& exe_dir, const std::string& installed_rel);
    // A path like "assets/sprites/x.png" resolved against the asset root; "" for a path with
    // a ".." part, which would lead out of it.
    static std::string asset(const std::string& relative);
};
