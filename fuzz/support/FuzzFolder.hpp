#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// What every fuzz target of a loader that reads files stands on: a data folder of its own (the
// one BRINDLEMOOR_DATA_DIR names, else a fresh temporary one removed at exit), warnings kept
// off the terminal, and the input written where the loader reads it.
class FuzzFolder {
public:
    // The folder, made once per process.
    static const std::string& dir();
    // Writes the input as a file of the save folder (plain, not atomic: speed matters here).
    static void put_save(const std::string& name, const uint8_t* data, size_t size);
    // The save folder itself.
    static std::string saves();
    // Forgets the warnings gathered so far, so a long run does not pile them up.
    static void drop_warnings();
};
