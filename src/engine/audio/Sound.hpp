#pragma once
#include <memory>
#include <string>
#include <vector>

// A decoded sound: samples from −1 to 1 at the sound's own rate, one or two channels
// interleaved. The mixer converts rate and channels as it plays, so any file plays on any device.
struct Sound {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }

    // PCM WAV files of 8, 16, 24 or 32 bits and 32-bit float, mono or stereo (more channels keep
    // the first two), any rate. A missing or broken file gives null and one warning.
    static std::shared_ptr<const Sound> load_wav(const std::string& path);
    static std::shared_ptr<const Sound> parse_wav(const std::string& bytes, const std::string& label);
    // A file that is absent gives null without a warning (optional sounds).
    static std::shared_ptr<const Sound> load_wav_if_present(const std::string& path);
    // A whole Ogg Vorbis file decoded at once (short sounds); null and one warning when broken.
    static std::shared_ptr<const Sound> parse_ogg(std::string bytes, const std::string& label);
    // The sound stored under a path without its extension: "<base>.ogg", else "<base>.wav";
    // null without a warning when neither is there.
    static std::shared_ptr<const Sound> load_if_present(const std::string& base);
};
