// A scenario file as --scenario reads it: the text, the typed scenario, its level's layout.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/io/JsonFile.hpp"
#include "game/diag/Scenario.hpp"
#include "game/levels/LevelLayout.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Scenario s;
    std::string error;
    if (Scenario::parse(JsonFile::parse(std::string(reinterpret_cast<const char*>(data), size)), s, error)) {
        LevelLayout level = LevelLayout::parse(s.level);
        level.ceiling_spots();
    }
    return 0;
}
