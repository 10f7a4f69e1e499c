#pragma once
#include <memory>
#include <string>

struct stb_vorbis;

// An Ogg Vorbis file decoded as it plays: the music. The compressed file stays in memory (a few
// hundred kilobytes) and only the frames about to be heard are decoded, instead of a whole
// track of samples. Mono or stereo (more channels keep the first two).
class OggStream {
public:
    // Null, with one warning, when the bytes are not an Ogg Vorbis stream.
    static std::unique_ptr<OggStream> open(std::string bytes, const std::string& label);
    // Null without a warning when the file is absent (optional tracks).
    static std::unique_ptr<OggStream> open_file_if_present(const std::string& path);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    int rate() const { return _rate; }
    int channels() const { return _channels; }
    long frames() const { return _frames; }
    // Decodes up to `frames` frames into out (channels() interleaved samples each); how many
    // came, 0 at the end of the stream (or on a damaged file).
    int read(float* out, int frames);
    // Back to the first frame.
    void rewind();

private:
    OggStream() = default;
    std::string _bytes;
    stb_vorbis* _vorbis = nullptr;
    int _rate = 0;
    int _channels = 0;
    long _frames = 0;
};
