/*
 * Encodes images as compact PNG data and repacks the PNG files of a directory tree. An image with
 * at most 256 distinct RGBA colours becomes a palette picture at the smallest bit depth that fits;
 * others are stored as filtered RGBA rows. Either way the rows are deflated once and wrapped in
 * chunks. Repacking decodes each file, encodes it again and replaces it only when the result is
 * smaller, with an empty string from the encoder meaning failure.
 */
#include "assetgen/PngPacker.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/io/Files.hpp"

namespace {
// Most significant byte first, the byte order PNG uses for its integers.
void put32(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
}

// The length counts the data alone, while the checksum covers the four type letters and the data.
void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// compressBound gives the worst case size, and compress2 then sets size to the bytes really used.
// Even empty input deflates to a few bytes, so an empty result can only mean an error.
std::string deflate_best(const std::string& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

// Picks whichever of left, up and upper left is closest to a + b - c. For 100, 50 and 60 the
// estimate is 90, so left (100) wins. Ties must go to left, then up, because PNG decoders repeat
// the same choice.
uint8_t paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

// RGBA rows, each with the filter that leaves the smallest sum of magnitudes.
std::string filtered_rgba(const Image& img) {
    const int w = img.width(), h = img.height(), stride = w * 4;
    std::string raw;
    raw.reserve(static_cast<size_t>(h) * (stride + 1));
    // The zero row stands in for the row above the first one, as PNG filtering defines it.
    std::vector<uint8_t> zero(static_cast<size_t>(stride), 0), best, trial(static_cast<size_t>(stride));
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = img.data() + static_cast<size_t>(y) * stride;
        const uint8_t* up = y > 0 ? row - stride : zero.data();
        long best_cost = -1;
        int best_filter = 0;
        for (int f = 0; f < 5; ++f) {
            long cost = 0;
            for (int i = 0; i < stride; ++i) {
                // Four bytes back is the same channel of the previous pixel; outside the image the
                // neighbours count as 0.
                int a = i >= 4 ? row[i - 4] : 0, b = up[i], c = i >= 4 ? up[i - 4] : 0, v = row[i];
                uint8_t o = 0;
                switch (f) {
                    case 0: o = static_cast<uint8_t>(v); break;
                    case 1: o = static_cast<uint8_t>(v - a); break;
                    case 2: o = static_cast<uint8_t>(v - b); break;
                    case 3: o = static_cast<uint8_t>(v - (a + b) / 2); break;
                    default: o = static_cast<uint8_t>(v - paeth(a, b, c)); break;
                }
                trial[static_cast<size_t>(i)] = o;
                // Differences wrap modulo 256, so a byte of 250 stands for -6 and costs 6.
                cost += o < 128 ? o : 256 - o;
            }
            // The starting cost of -1 lets filter 0 in; after that only a strictly lower cost
            // wins, so ties keep the lower filter number.
            if (best_cost < 0 || cost < best_cost) {
                best_cost = cost;
                best_filter = f;
                best = trial;
            }
        }
        raw.push_back(static_cast<char>(best_filter));
        raw.append(reinterpret_cast<const char*>(best.data()), best.size());
    }
    return raw;
}
}  // namespace

std::string PngPacker::encode(const Image& img) {
    if (img.empty()) return {};
    const int w = img.width(), h = img.height();
    // The colours in order of first use, as long as they fit a palette.
    std::map<uint32_t, int> index;
    std::vector<Rgba> palette;
    // This view relies on Rgba being exactly four bytes in r, g, b, a order.
    const Rgba* px = reinterpret_cast<const Rgba*>(img.data());
    size_t n = static_cast<size_t>(w) * h;
    // Stops as soon as a 257th colour is found; that size alone selects the RGBA branch below.
    for (size_t i = 0; i < n && palette.size() <= 256; ++i) {
        uint32_t key = (uint32_t(px[i].r) << 24) | (uint32_t(px[i].g) << 16) | (uint32_t(px[i].b) << 8) | px[i].a;
        if (index.emplace(key, static_cast<int>(palette.size())).second) palette.push_back(px[i]);
    }
    std::string ihdr;
    put32(ihdr, static_cast<uint32_t>(w));
    put32(ihdr, static_cast<uint32_t>(h));
    std::string raw, plte, trns;
    if (palette.size() <= 256) {
        // PNG allows only depths of 1, 2, 4 and 8 here, so five colours already take 4 bits.
        int bits = palette.size() <= 2 ? 1 : palette.size() <= 4 ? 2 : palette.size() <= 16 ? 4 : 8;
        ihdr += static_cast<char>(bits);
        ihdr += static_cast<char>(3);  // palette
        // Opaque colours last, so the transparency table can stop short of them.
        std::stable_sort(palette.begin(), palette.end(), [](const Rgba& a, const Rgba& b) { return (a.a < 255) > (b.a < 255); });
        for (size_t i = 0; i < palette.size(); ++i) {
            const Rgba& c = palette[i];
            // Sorting has moved the entries, so the numbers given at first use are replaced before
            // the pixels look them up.
            index[(uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | c.a] = static_cast<int>(i);
            plte += static_cast<char>(c.r);
            plte += static_cast<char>(c.g);
            plte += static_cast<char>(c.b);
            if (c.a < 255) trns += static_cast<char>(c.a);
        }
        int per_byte = 8 / bits;
        // Rounds up to whole bytes: 10 pixels at 2 bits, four per byte, need 3 bytes.
        size_t row_bytes = (static_cast<size_t>(w) + per_byte - 1) / per_byte;
        for (int y = 0; y < h; ++y) {
            raw.push_back(0);  // no filter: the usual best for palette pictures
            std::string row(row_bytes, '\0');
            for (int x = 0; x < w; ++x) {
                const Rgba& c = px[static_cast<size_t>(y) * w + x];
                int v = index[(uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | c.a];
                // The leftmost pixel sits in the high bits: at 2 bits, x = 0 shifts by 6 and x = 3
                // by 0.
                int shift = 8 - bits * (x % per_byte + 1);
                row[static_cast<size_t>(x / per_byte)] = static_cast<char>(row[static_cast<size_t>(x / per_byte)] | (v << shift));
            }
            raw += row;
        }
    } else {
        ihdr += static_cast<char>(8);
        ihdr += static_cast<char>(6);  // RGBA
        raw = filtered_rgba(img);
    }
    // The explicit length is needed, since a plain literal would end at its first zero byte.
    ihdr += std::string("\0\0\0", 3);  // deflate, adaptive filtering, no interlace
    std::string data = deflate_best(raw);
    if (data.empty()) return {};
    std::string out("\x89PNG\r\n\x1a\n", 8);
    chunk(out, "IHDR", ihdr);
    // PNG requires the palette before its transparency table, and both before the image data.
    if (!plte.empty()) chunk(out, "PLTE", plte);
    if (!trns.empty()) chunk(out, "tRNS", trns);
    chunk(out, "IDAT", data);
    chunk(out, "IEND", "");
    return out;
}

// Returns the bytes saved, 0 when dir is not a directory, or -1 at the first file that fails.
// Files replaced before such a failure stay replaced.
long PngPacker::pack_tree(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return 0;
    long saved = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        std::string path = entry.path().string();
        std::string old;
        if (!Files::read_text(path, old)) return -1;
        Image img = Image::load_png(path);
        if (img.empty()) return -1;
        std::string packed = encode(img);
        if (packed.empty()) return -1;
        // A file that would not shrink is left alone, so a second run does not rewrite files for
        // no gain.
        if (packed.size() >= old.size()) continue;
        if (!Files::write_atomic(path, packed)) return -1;
        saved += static_cast<long>(old.size() - packed.size());
    }
    return saved;
}
