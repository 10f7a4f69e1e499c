#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Mono 16-bit PCM WAV files: the only kind the game's sounds and music use.
class WavFile {
public:
    // Converts samples in [-1, 1] (clamped) to 16-bit and writes a canonical RIFF file.
    static bool write(const std::string& path, const std::vector<float>& samples, int rate);
    // Encodes the whole file into memory.
    static std::string encode(const std::vector<float>& samples, int rate);
    // Reads a 16-bit PCM file (mono or stereo, stereo is averaged); false for anything else.
    static bool read(const std::string& path, std::vector<int16_t>& samples, int& rate);
    static bool decode(const std::string& bytes, std::vector<int16_t>& samples, int& rate);
};
