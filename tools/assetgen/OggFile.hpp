#pragma once
#include <string>
#include <vector>

// Mono Ogg Vorbis files: how the game keeps its music and longer sounds small.
class OggFile {
public:
    // Quality on libvorbis's scale (-0.1 smallest to 1 best). The encoder is seeded by the
    // samples alone, so the same samples always give the same bytes.
    static std::string encode(const std::vector<float>& samples, int rate, double quality);
    static bool write(const std::string& path, const std::vector<float>& samples, int rate, double quality);
};
