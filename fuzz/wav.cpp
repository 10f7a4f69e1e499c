// A sound file as the audio service reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/Sound.hpp"
#include "engine/core/Log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    log_capture_begin();
    auto sound = Sound::parse_wav(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    log_capture_end();
    if (sound) {
        sound->frames();
        sound->seconds();
    }
    return 0;
}
