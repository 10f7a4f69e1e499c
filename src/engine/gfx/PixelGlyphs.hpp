#pragma once
#include <cstdint>
#include <map>
#include <vector>

// The game's own bitmap font: glyphs drawn on a grid 12 rows high. Rows 0 to 6 hold capitals
// and digits, the baseline runs under row 6, rows 7 and 8 take descenders, and rows -3 to -1
// hold the accents of capitals. Accented letters are built from their base letter and a mark.
struct Glyph {
    static constexpr int TOP = -3;      // first row of the grid
    static constexpr int ROWS = 12;     // rows -3 .. 8
    static constexpr int MAX_WIDTH = 7;
    int width = 0;
    uint8_t rows[ROWS] = {};            // bit x set = pixel in column x
    bool pixel(int x, int row) const {
        int i = row - TOP;
        return x >= 0 && x < width && i >= 0 && i < ROWS && ((rows[i] >> x) & 1);
    }
};

class PixelGlyphs {
public:
    static const PixelGlyphs& get();
    // Null for a character outside the font.
    const Glyph* find(uint32_t codepoint) const;
    // The visible box drawn for characters outside the font.
    const Glyph& box() const { return _box; }
    const std::vector<uint32_t>& codepoints() const { return _order; }

private:
    PixelGlyphs();
    void _add(uint32_t cp, const std::vector<const char*>& rows, int first_row = 0);
    void _compose(uint32_t cp, uint32_t base, int mark, bool capital);

    std::map<uint32_t, Glyph> _glyphs;
    std::vector<uint32_t> _order;
    Glyph _box;
};
