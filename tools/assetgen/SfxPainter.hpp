#pragma once
#include <string>
#include <vector>

#include "assetgen/SoundSynth.hpp"

// The game's sound effects, each synthesised from a few layers and levelled against the others.
class SfxPainter {
public:
    static const std::vector<std::string>& names();
    // The finished sound of that name (an empty buffer for an unknown name).
    static SoundSynth make(const std::string& name);
    // Writes every sound to <out_dir>/assets/audio/sfx/<name>.wav.
    static bool paint(const std::string& out_dir);
};
