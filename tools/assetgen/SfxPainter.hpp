#pragma once
#include <string>
#include <vector>

#include "assetgen/SoundSynth.hpp"

// The game's sound effects, each synthesised from a few layers and levelled against the others.
class SfxPainter {
public:
    // Sounds at least this long (seconds) are kept as Ogg Vorbis at this quality; shorter ones,
    // where the format's own headers would outweigh the sound, as WAV.
    static constexpr double LONG_SOUND = 0.1;
    static constexpr double QUALITY = 0.2;
    static const std::vector<std::string>& names();
    // The finished sound of that name (an empty buffer for an unknown name).
    static SoundSynth make(const std::string& name);
    // Writes every sound to <out_dir>/assets/audio/sfx/<name>.ogg or .wav.
    static bool paint(const std::string& out_dir);
};
