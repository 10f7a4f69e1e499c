/*
 * Turns mono float samples into a complete Ogg Vorbis stream held in a string, and can save that
 * string to disk. Samples enter the Vorbis analysis state in chunks, come out as blocks, then
 * packets, then Ogg pages, and the pages are appended in order to the result. The path is not
 * touched until the whole stream exists, so a failed encode leaves it as it was.
 */
#include "assetgen/OggFile.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>

#include "engine/io/Files.hpp"

namespace {
void append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}
}  // namespace

std::string OggFile::encode(const std::vector<float>& samples, int rate, double quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    // A nonzero result means libvorbis has no mode for this rate and quality; the empty string
    // returned then is what write() takes as failure.
    if (vorbis_encode_init_vbr(&info, 1, rate, static_cast<float>(std::clamp(quality, -0.1, 1.0))) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "brindlemoor assetgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x42524d4f);  // a fixed serial number: the same file every build

    std::string out;
    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
    // Vorbis needs its three headers first and in this order. The flush after them closes their
    // page, so that audio starts on a fresh one.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &header_comment);
    ogg_stream_packetin(&stream, &header_code);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) append(out, page);

    // For example, 10000 samples go in as 4096, 4096 and 1808, followed by one pass with n = 0
    // that marks the end.
    const size_t CHUNK = 4096;
    size_t at = 0;
    bool done = false;
    while (!done) {
        size_t n = std::min(CHUNK, samples.size() - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        // The analysis holds samples back for overlapping blocks, so one chunk may yield no block
        // or several.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    append(out, page);
                    if (ogg_page_eos(&page)) done = true;
                }
            }
        }
        // n would stay 0 on each later pass, so the pass that drains the last blocks has to end
        // the loop.
        if (n == 0) done = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0) append(out, page);

    // The block and analysis state depend on info, which is therefore cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

bool OggFile::write(const std::string& path, const std::vector<float>& samples, int rate, double quality) {
    std::string bytes = encode(samples, rate, quality);
    return !bytes.empty() && Files::write_atomic(path, bytes);
}
