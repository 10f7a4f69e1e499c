#pragma once
#include <functional>
#include <string>

#include "engine/io/JsonFile.hpp"

// A scripted run: builds a level from a text (or a dungeon from a number and seed) whose "x"
// cells are the scenario's "hazard" (spikes, toxic water or lava), sets up a run with dice that
// follow its "seed", feeds actions at given steps and prints one JSON line per fixed step.
class ScenarioRun {
public:
    // Exit code: 0 after a full run, 2 for a bad scenario file.
    static int run_file(const std::string& path);
    // Checks a parsed scenario; false with a message for anything the runner cannot play.
    static bool validate(const Json& scenario, std::string& error);
    // Plays a checked scenario in this process, handing over every printed line; the exit code.
    static int run(const Json& scenario, const std::function<void(const Json& line)>& out);
};
