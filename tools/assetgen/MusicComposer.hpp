#pragma once
#include <string>
#include <vector>

#include "assetgen/SoundSynth.hpp"

// The game's music: each track is a looping arrangement written by a small pattern
// sequencer (drums, bass, arpeggio, pad, a generated melody) in its own key, tempo and mood.
class MusicComposer {
public:
    // Libvorbis's quality for the tracks. The mix is synthesised at the full rate (no oscillator
    // folds its harmonics back) and low-passed at 9 kHz, so it is stored at half the rate, which
    // keeps all of it in about half the bytes.
    static constexpr double QUALITY = -0.1;
    static constexpr bool HALF_RATE = true;
    static const std::vector<std::string>& tracks();
    // The whole loop of a track (an empty buffer for an unknown name).
    static SoundSynth compose(const std::string& name);
    // Writes every track to <out_dir>/assets/audio/music/<name>.ogg, one thread per track.
    static bool paint(const std::string& out_dir);
};
