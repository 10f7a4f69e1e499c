#pragma once
#include <string>
#include <vector>

// The command line: the user switches and the diagnostic modes, all read from one table that
// also writes the usage text and says which switches are diagnostic modes.
struct LaunchOptions {
    std::string lang;
    bool mobile = false;
    bool touch = false;
    bool smoke = false;
    bool shots = false;
    bool bench = false;
    int count = -1;
    int dungeon = -1;
    bool no_ai = false;
    bool no_sprite = false;
    bool no_hurtbox = false;
    int seed = -1;       // --bench: the run seed (-1: the bench's own)
    std::string theme;   // --bench: the dungeon's theme ("": whatever the seed gives)
    bool draw = false;   // --bench: draw every frame as a player sees it, overlay and wipe on
    bool window = false; // --bench: in a real window instead of headless
    bool jitter = false;
    bool camtest = false;
    bool cam_idle = false;
    bool snap = false;
    bool telemetry_e2e = false;
    std::string telemetry_url;
    bool maps = false;
    bool items = false;
    bool tool = false;
    std::string scenario;
    std::string filter;  // --only=: run the smoke checks or shot scenes whose name contains it
    bool help = false;

    // The raw user arguments, as Main's flow reads them.
    std::vector<std::string> args;

    // One switch of the command line.
    struct Switch {
        enum class Kind { FLAG, TEXT, NUMBER };
        const char* name;  // with its dashes
        Kind kind;
        bool LaunchOptions::*flag = nullptr;
        std::string LaunchOptions::*text = nullptr;
        int LaunchOptions::*number = nullptr;
        // A mode of its own: saves go to test_saves/, no telemetry, no tutorial.
        bool diagnostic = false;
        // Runs instead of the title flow.
        bool takes_over = false;
        const char* help = "";   // its line of the usage text
        const char* value = "";  // the name of its value in the usage text
    };
    static const std::vector<Switch>& switches();

    // Whether a diagnostic mode was asked for, and whether it takes over from the title flow.
    bool diagnostic() const;
    bool takes_over() const;

    // False with a message in error for an unknown switch or a malformed value.
    static bool parse(const std::vector<std::string>& args, LaunchOptions& out, std::string& error);
    static std::string usage();

private:
    bool _is_set(const Switch& s) const;
};
