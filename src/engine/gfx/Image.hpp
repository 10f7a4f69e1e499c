#pragma once
#include <cstdint>
#include <string>
#include <vector>

// An RGBA8 picture in memory, for painting pixel art and loading or saving PNG files.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba fill = {});

    // The largest picture a file may hold: far above any of ours (under a million pixels),
    // and a bound for a small file that claims a huge one.
    static constexpr int64_t MAX_PIXELS = 4096 * 4096;

    // A missing or corrupt file gives an empty image and one warning.
    static Image load_png(const std::string& path);
    // The same from the bytes of a PNG file, named by label in the warning.
    static Image decode_png(const std::string& bytes, const std::string& label);
    bool save_png(const std::string& path) const;

    int width() const { return _w; }
    int height() const { return _h; }
    bool empty() const { return _w <= 0 || _h <= 0; }
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(_px.data()); }
    uint8_t* data() { return reinterpret_cast<uint8_t*>(_px.data()); }

    Rgba get_pixel(int x, int y) const;
    // Out-of-range writes are ignored, so painters can draw across the edges.
    void set_pixel(int x, int y, Rgba c);
    // Draws c over the pixel with alpha blending.
    void blend_pixel(int x, int y, Rgba c);
    void fill(Rgba c);
    void fill_rect(int x, int y, int w, int h, Rgba c);
    // Copies a region of src to (dx, dy); with blend, alpha-composites it.
    void blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy, bool blend = false);
    Image sub_image(int x, int y, int w, int h) const;
    Image flipped_x() const;
    // The picture at another size, each new pixel the average of the area it covers (colours
    // weighted by their opacity, so clear pixels do not darken the edges).
    Image resized(int width, int height) const;

private:
    int _w = 0;
    int _h = 0;
    std::vector<Rgba> _px;
};
