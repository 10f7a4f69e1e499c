/*
 * Holds a picture as one array of RGBA pixels, row after row, so pixel (x, y) sits at y * _w + x.
 * PNG bytes pass a size check and a chunk check before the full decode, and a failure at either
 * stage yields an empty image. Painting goes through bounds-checked pixel writes, while flipping
 * and resizing index the array directly and build a new image.
 */
#include "engine/gfx/Image.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_FAILURE_STRINGS
// stb_image copies an empty first data chunk from a null buffer (memcpy of nothing): harmless,
// but the sanitizer build would stop on it, so its own functions skip that one check.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("nonnull-attribute"))), apply_to = function)
#endif
#include <stb_image.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {
// Every chunk of a PNG file must lie inside the file: the decoder sets aside room for a chunk's
// stated length before it reads it, so a few bytes could ask for gigabytes.
bool chunks_fit(const std::string& bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    // Chunks start after the 8-byte PNG signature.
    size_t size = bytes.size(), at = 8;
    while (at + 8 <= size) {
        uint32_t length = (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
        // The loop condition guarantees size - at - 8 cannot wrap below zero. The 4 bytes left
        // after the data are for the chunk's checksum.
        if (length > size - at - 8 || size - at - 8 - length < 4) return false;
        if (std::memcmp(b + at + 4, "IEND", 4) == 0) return true;
        // Length, type and checksum take 12 bytes around the data, so a 13-byte chunk at 8 puts
        // the next one at 33.
        at += 12 + static_cast<size_t>(length);
    }
    // Running out of bytes without an IEND chunk still passes; judging such a file is left to the
    // decoder.
    return true;
}
}  // namespace

Image::Image(int width, int height, Rgba fill_colour) {
    // A size of zero or less leaves width, height and pixels all empty, so the array length always
    // matches _w * _h.
    if (width <= 0 || height <= 0) return;
    _w = width;
    _h = height;
    _px.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill_colour);
}

Image Image::load_png(const std::string& path) {
    std::string bytes;
    if (!Files::read_text(path, bytes)) {
        log_warning("no picture at %s", path.c_str());
        return {};
    }
    return decode_png(bytes, path);
}

Image Image::decode_png(const std::string& bytes, const std::string& label) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // The decoder takes an int length, so larger inputs are capped rather than wrapping negative.
    int len = static_cast<int>(std::min<size_t>(bytes.size(), INT_MAX));
    int w = 0, h = 0, n = 0;
    // The size first: a few bytes of compressed zeros can claim gigabytes of pixels.
    if (!stbi_info_from_memory(data, len, &w, &h, &n) || w <= 0 || h <= 0 ||
        static_cast<int64_t>(w) * h > MAX_PIXELS || !chunks_fit(bytes)) {
        log_warning("unreadable picture %s", label.c_str());
        return {};
    }
    // The final 4 asks for RGBA whatever channels the file has, which matches Rgba's byte order
    // for the plain copy below.
    unsigned char* pixels = stbi_load_from_memory(data, len, &w, &h, &n, 4);
    if (!pixels || w <= 0 || h <= 0) {
        if (pixels) stbi_image_free(pixels);
        log_warning("unreadable picture %s", label.c_str());
        return {};
    }
    Image img(w, h);
    std::memcpy(img.data(), pixels, static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return img;
}

bool Image::save_png(const std::string& path) const {
    if (empty()) return false;
    std::string dir = Files::dirname(path);
    // The result is not looked at here: if the folder cannot be made, the write below fails and
    // reports it.
    if (!dir.empty()) Files::make_dirs(dir);
    if (!stbi_write_png(path.c_str(), _w, _h, 4, data(), _w * 4)) {
        log_warning("cannot write picture %s", path.c_str());
        return false;
    }
    return true;
}

// Outside the picture this gives a fully clear pixel, which a caller cannot tell from a stored
// clear one.
Rgba Image::get_pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _w || y >= _h) return {};
    return _px[static_cast<size_t>(y) * _w + x];
}

void Image::set_pixel(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= _w || y >= _h) return;
    _px[static_cast<size_t>(y) * _w + x] = c;
}

void Image::blend_pixel(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= _w || y >= _h) return;
    if (c.a == 255) {
        set_pixel(x, y, c);
        return;
    }
    if (c.a == 0) return;
    Rgba& d = _px[static_cast<size_t>(y) * _w + x];
    // The old pixel counts only as far as the new one lets it through. Red with alpha 128 over
    // opaque blue gives sa 128, da 127 and oa 255, hence (128, 0, 127, 255). Dividing by oa keeps
    // the stored colour unmultiplied by alpha.
    int sa = c.a, da = d.a * (255 - sa) / 255;
    int oa = sa + da;
    if (oa == 0) return;
    d.r = static_cast<uint8_t>((c.r * sa + d.r * da) / oa);
    d.g = static_cast<uint8_t>((c.g * sa + d.g * da) / oa);
    d.b = static_cast<uint8_t>((c.b * sa + d.b * da) / oa);
    d.a = static_cast<uint8_t>(oa);
}

void Image::fill(Rgba c) { std::fill(_px.begin(), _px.end(), c); }

// Replaces pixels, alpha included, without blending; parts beyond the edges are dropped by
// set_pixel.
void Image::fill_rect(int x, int y, int w, int h, Rgba c) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) set_pixel(xx, yy, c);
}

void Image::blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy, bool blend) {
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            // Without this skip, get_pixel would return clear pixels for places outside src, and a
            // plain copy would erase the destination there.
            if (sx + xx < 0 || sy + yy < 0 || sx + xx >= src._w || sy + yy >= src._h) continue;
            Rgba c = src.get_pixel(sx + xx, sy + yy);
            if (blend) blend_pixel(dx + xx, dy + yy, c);
            else set_pixel(dx + xx, dy + yy, c);
        }
}

// Parts of the region outside this picture stay clear in the result, which keeps the requested
// size.
Image Image::sub_image(int x, int y, int w, int h) const {
    Image out(w, h);
    out.blit(*this, x, y, w, h, 0, 0);
    return out;
}

Image Image::flipped_x() const {
    Image out(_w, _h);
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) out._px[static_cast<size_t>(y) * _w + x] = _px[static_cast<size_t>(y) * _w + (_w - 1 - x)];
    return out;
}

namespace {
// For each output cell along one axis: the source cells it covers and how much of each.
struct Span {
    int first = 0;
    std::vector<float> weights;
};
// One output cell covers k source cells, and its weights add up to about 1. From 3 to 2, k is 1.5:
// the first cell starts at 0 with weights 0.67 and 0.33, the second at 1 with 0.33 and 0.67. When
// enlarging, a cell may lie wholly inside one source cell and get the single weight 1.
std::vector<Span> area_spans(int from, int to) {
    std::vector<Span> spans(static_cast<size_t>(to));
    double k = static_cast<double>(from) / to;
    for (int o = 0; o < to; ++o) {
        double a = o * k, b = (o + 1) * k;
        Span& s = spans[static_cast<size_t>(o)];
        s.first = static_cast<int>(std::floor(a));
        // The i < from test stops rounding in b from reaching past the last source cell.
        for (int i = s.first; i < b && i < from; ++i) {
            double w = std::min<double>(b, i + 1) - std::max<double>(a, i);
            if (w > 0) s.weights.push_back(static_cast<float>(w / k));
        }
    }
    return spans;
}
}  // namespace

Image Image::resized(int width, int height) const {
    if (empty() || width <= 0 || height <= 0) return {};
    if (width == _w && height == _h) return *this;
    // Enlarging an axis never gets in here, since the remainder is then the old size itself.
    if (_w % width == 0 && _h % height == 0) {
        // A whole number of pixels to each new one (halving a backdrop): plain integer sums.
        const int kx = _w / width, ky = _h / height;
        Image out(width, height);
        for (int oy = 0; oy < height; ++oy)
            for (int ox = 0; ox < width; ++ox) {
                uint32_t r = 0, g = 0, b = 0, a = 0;
                for (int j = 0; j < ky; ++j) {
                    const Rgba* p = &_px[static_cast<size_t>(oy * ky + j) * _w + static_cast<size_t>(ox * kx)];
                    for (int i = 0; i < kx; ++i) r += p[i].r * p[i].a, g += p[i].g * p[i].a, b += p[i].b * p[i].a, a += p[i].a;
                }
                // Nothing visible in the block: the new pixel stays clear and the division by a is
                // avoided.
                if (a == 0) continue;
                // Colours divide by the summed alpha, alpha by the pixel count. Opaque red beside
                // a clear pixel gives r = 65025 / 255 = 255 and alpha (255 + 1) / 2 = 128, so the
                // red stays pure. Adding half the divisor rounds to nearest.
                uint32_t n = static_cast<uint32_t>(kx * ky);
                out._px[static_cast<size_t>(oy) * width + ox] = {static_cast<uint8_t>((r + a / 2) / a), static_cast<uint8_t>((g + a / 2) / a),
                                                                  static_cast<uint8_t>((b + a / 2) / a), static_cast<uint8_t>((a + n / 2) / n)};
            }
        return out;
    }
    std::vector<Span> xs = area_spans(_w, width), ys = area_spans(_h, height);
    Image out(width, height);
    for (int oy = 0; oy < height; ++oy) {
        const Span& sy = ys[static_cast<size_t>(oy)];
        for (int ox = 0; ox < width; ++ox) {
            const Span& sx = xs[static_cast<size_t>(ox)];
            double r = 0, g = 0, b = 0, a = 0;
            for (size_t j = 0; j < sy.weights.size(); ++j) {
                const Rgba* row = &_px[static_cast<size_t>(sy.first + static_cast<int>(j)) * _w];
                for (size_t i = 0; i < sx.weights.size(); ++i) {
                    const Rgba& p = row[sx.first + static_cast<int>(i)];
                    // Since the weights on each axis add up to about 1, the sum a is already the
                    // average alpha and needs no division, unlike the colours.
                    double w = sy.weights[j] * sx.weights[i] * p.a;
                    r += p.r * w, g += p.g * w, b += p.b * w, a += w;
                }
            }
            Rgba& d = out._px[static_cast<size_t>(oy) * width + ox];
            if (a <= 0) continue;
            // Adding 0.5 makes the cast round to nearest, and the clamp absorbs small
            // floating-point overshoot.
            auto byte = [](double v) { return static_cast<uint8_t>(std::clamp(v + 0.5, 0.0, 255.0)); };
            d = {byte(r / a), byte(g / a), byte(b / a), byte(a)};
        }
    }
    return out;
}
