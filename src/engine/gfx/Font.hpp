#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/gfx/Canvas.hpp"

class Texture;
struct Glyph;

// The pixel font. A text size is in canvas pixels; the glyphs are drawn at the whole multiple
// of the design size nearest to it in output pixels, so they stay crisp at any window scale.
class Font {
public:
    static constexpr int DESIGN_SIZE = 10;   // the size the glyph grid is drawn for
    static constexpr int ASCENT = 10;        // grid rows above the baseline (accents included)
    static constexpr int DESCENT = 2;
    static constexpr int LINE_ROWS = ASCENT + DESCENT;
    static constexpr int MAX_OUTLINE = 3;    // in glyph pixels

    static Font& get();

    // Output pixels per glyph pixel for a size at a pixel scale (output pixels per canvas unit).
    static int multiple(double size, double pixel_scale);
    // Glyph pixels of outline for a width in canvas pixels.
    static int outline_pixels(double width, double size, double pixel_scale);

    // Measurements in canvas units.
    double text_width(const std::string& text, double size, double pixel_scale = 1.0) const;
    double line_height(double size, double pixel_scale = 1.0) const;
    double ascent(double size, double pixel_scale = 1.0) const;
    // Lines of the text broken at spaces (and at line feeds) to fit the width.
    std::vector<std::string> wrap(const std::string& text, double size, double width, double pixel_scale = 1.0) const;

    // The characters of a text that the font lacks (they draw as boxes).
    std::vector<uint32_t> missing(const std::string& text) const;
    bool has(uint32_t codepoint) const;
    static std::vector<uint32_t> decode_utf8(const std::string& text);

    // Draws runs of text with one style; returns the widest line in canvas units.
    double draw(Canvas& canvas, Vec2 pos, const std::vector<TextRun>& runs, const TextStyle& style);
    double draw(Canvas& canvas, Vec2 pos, const std::string& text, const TextStyle& style);

    ~Font();

private:
    Font();
    struct Cell {
        int x, y;          // of the glyph's grid origin (column 0, row TOP) in the atlas
        int first, count;  // the grid rows that hold pixels, so blits skip empty rows
    };
    struct Char {
        uint32_t cp;
        int run;
    };
    struct Line {
        size_t begin, end;
        int width;  // glyph pixels
    };
    const Glyph& _glyph(uint32_t cp) const;
    int _advance(uint32_t cp) const;
    int _cell_index(uint32_t cp) const;
    void _layout(const std::vector<Char>& chars, int max_width, std::vector<Line>& lines) const;
    const Texture* _atlas(int outline);
    void _build_cells();
    double _draw_chars(Canvas& canvas, Vec2 pos, const TextStyle& style);

    std::map<uint32_t, int> _index;
    std::vector<uint32_t> _cell_cps;
    std::vector<Cell> _cells;
    int _atlas_w = 0, _atlas_h = 0;
    std::unique_ptr<Texture> _atlases[MAX_OUTLINE + 1];
    // Scratch for layout, reused by every call (text is drawn on the main thread only).
    mutable std::vector<Char> _chars;
    mutable std::vector<Line> _lines;
    std::vector<int> _line_x;
    std::vector<Color> _colors;
};
