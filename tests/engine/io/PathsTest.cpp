/*
 * Checks where the game finds its data folder and which asset paths it accepts. Each test gets a
 * temporary folder; the layout tests build a folder tree in it and ask asset_root_for to choose a
 * root from the executable's folder and a relative installed path. The final test points the
 * process-wide asset root at that folder and puts the old one back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/Paths.hpp"

namespace fs = std::filesystem;

namespace {
// A folder of its own under the system's temporary folder, removed with everything in it.
class AssetRoot : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array,
        // not a pointer to a literal.
        char tmpl[] = "/tmp/bm_paths_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        // The overload taking an error code does not throw on a failed removal, so cleaning up
        // cannot fail the test that way.
        fs::remove_all(root, ec);
    }
    void make(const std::string& rel) { fs::create_directories(root + "/" + rel); }
    std::string root;
};

struct Layout {
    const char* name;
    std::vector<const char*> folders;  // made under the temporary root
    const char* exe_dir;               // as SDL reports it, relative to the root
    // Relative to the executable's folder: from "usr/bin/", "../share/brindlemoor" leads to
    // "usr/share/brindlemoor". The root is the folder that holds "assets", not "assets" itself.
    const char* installed_rel;
    const char* expected;              // relative to the root
};

const Layout LAYOUTS[] = {
    {"build folder: assets beside the game", {"build/assets"}, "build/", "../share/brindlemoor", "build"},
    {"installed prefix", {"usr/bin", "usr/share/brindlemoor/assets"}, "usr/bin/", "../share/brindlemoor",
     "usr/share/brindlemoor"},
    {"games layout", {"usr/games", "usr/share/games/brindlemoor/assets"}, "usr/games/",
     "../share/games/brindlemoor", "usr/share/games/brindlemoor"},
    {"a build folder wins over an install beside it",
     {"p/bin/assets", "p/share/brindlemoor/assets"}, "p/bin", "../share/brindlemoor", "p/bin"},
    {"nothing found: beside the game", {"p/bin"}, "p/bin/", "../share/brindlemoor", "p/bin"},
    {"a data folder without assets is not taken", {"p/bin", "p/share/brindlemoor/scripts"}, "p/bin/",
     "../share/brindlemoor", "p/bin"},
};
}  // namespace

TEST_F(AssetRoot, FollowsTheLayoutBesideTheExecutable) {
    for (const Layout& l : LAYOUTS) {
        SCOPED_TRACE(l.name);
        // Starts each row from an empty root; an assets folder left by an earlier row could
        // otherwise decide the result.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* f : l.folders) make(f);
        // Compared as plain text, so the result must have its ".." resolved and no trailing slash,
        // whether or not exe_dir ends in one.
        EXPECT_EQ(Paths::asset_root_for(root + "/" + l.exe_dir, l.installed_rel), root + "/" + l.expected);
    }
}

TEST_F(AssetRoot, StaysWithAMovedPrefix) {
    make("old/bin");
    make("old/share/brindlemoor/assets");
    EXPECT_EQ(Paths::asset_root_for(root + "/old/bin", "../share/brindlemoor"), root + "/old/share/brindlemoor");
    fs::rename(root + "/old", root + "/new");
    EXPECT_EQ(Paths::asset_root_for(root + "/new/bin/", "../share/brindlemoor"), root + "/new/share/brindlemoor");
}

// Asset paths come from code and from data files: none may lead out of the asset folder.
TEST_F(AssetRoot, AssetPathsStayInsideTheAssetFolder) {
    // The asset root is shared by the whole process. The checks use EXPECT, which carries on after
    // a failure, so the restoring call at the end is still reached.
    std::string saved = Paths::asset_root();
    Paths::set_asset_root(root);
    EXPECT_EQ(Paths::asset("assets/sprites/a.png"), root + "/assets/sprites/a.png");
    EXPECT_EQ(Paths::asset("res://assets/a.png"), root + "/assets/a.png");
    EXPECT_EQ(Paths::asset("/assets/a.png"), root + "/assets/a.png");
    // Two dots inside a name are harmless; only a path part that is exactly ".." counts as a step
    // up.
    EXPECT_EQ(Paths::asset("assets/a..b.png"), root + "/assets/a..b.png");
    // A refused path comes back as an empty string. Even "assets/..", which would land on the root
    // itself, is refused, and a backslash counts as a separator.
    for (const char* out : {"../secret.png", "assets/../../secret.png", "res://../x.png", "assets/..", "..",
                            "assets/x/../../../etc/passwd", "assets\\..\\x.png"})
        EXPECT_EQ(Paths::asset(out), "") << out;
    Paths::set_asset_root(saved);
}
