// The sprite-set description as the game reads it: every set, its feet point and animations.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/io/JsonFile.hpp"
#include "game/data/SpritePack.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Json description = JsonFile::parse(std::string(reinterpret_cast<const char*>(data), size));
    log_capture_begin();
    // Text that does not parse is passed on as a null value, while valid JSON of another shape,
    // such as an array, goes in as it is.
    SpritePack::load_description(description.is_discarded() ? Json() : description);
    // Only an object has keys, and key() on another kind of value throws.
    if (description.is_object())
        for (auto it = description.begin(); it != description.end(); ++it) {
            SpritePack::has(it.key());
            SpritePack::feet(it.key());
            for (const SpritePack::Anim& a : SpritePack::anims(it.key())) SpritePack::anim(it.key(), a.name);
            // Asked of every set, whether or not it lists an animation of that name.
            SpritePack::anim(it.key(), "idle");
        }
    log_capture_end();
    return 0;
}
