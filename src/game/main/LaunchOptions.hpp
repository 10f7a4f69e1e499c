#pragma once
#include <string>
#include <vector>

// The command line: the user switches and the diagnostic modes.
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
    bool tool = false;
    std::string scenario;
    std::string filter;  // --only=: run the smoke checks or shot scenes whose name contains it
    bool help = false;

    // The raw user arguments, as Main's flow reads them.
    std::vector<std::string> args;

    // Any switch that moves saves to test_saves/, turns telemetry off and skips the tutorial.
    bool diagnostic() const;
    // A mode that takes over from the title flow.
    bool takes_over() const;

    // False with a message in error for an unknown switch or a malformed value.
    static bool parse(const std::vector<std::string>& args, LaunchOptions& out, std::string& error);
    static const char* usage();
};
