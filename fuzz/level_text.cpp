// A level text as the level builder reads it: its size, its layout, the places under rock
// where monsters hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.hpp"
#include "game/levels/LevelLayout.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    log_capture_begin();
    LevelLayout::size_problem(text);
    LevelLayout level = LevelLayout::parse(text);
    level.ceiling_spots();
    level.ceiling_spots(1);
    log_capture_end();
    return 0;
}
