#pragma once
#include <functional>
#include <string>

#include "engine/io/JsonFile.hpp"

struct Scenario;

// A scripted run: builds a level from a text (or a dungeon from a number and seed), sets up a
// run, feeds actions at given steps and prints one JSON line per fixed step.
class ScenarioRun {
public:
    // A scenario is a few lines of JSON: a file larger than this is refused.
    static constexpr size_t MAX_FILE_BYTES = 1u << 20;

    // Exit code: 0 after a full run, 2 for a bad scenario file.
    static int run_file(const std::string& path);
    // Checks a scenario file's record; false with a message for anything the runner cannot play.
    static bool validate(const Json& scenario, std::string& error);
    // Plays a scenario in this process, handing over every printed line; the exit code (2 for
    // a record that does not read as a scenario).
    static int run(const Json& scenario, const std::function<void(const Json& line)>& out);
    static int play(const Scenario& scenario, const std::function<void(const Json& line)>& out);
};
