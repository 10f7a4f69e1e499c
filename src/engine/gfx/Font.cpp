/*
 * Lays out and draws text from glyph bitmaps packed into atlas textures. Text is decoded to code
 * points, _layout splits them into lines measured in glyph pixels, and _draw_chars places those
 * lines in output pixels and blits one atlas cell per visible character. Measuring and wrapping go
 * through the same _layout, so they agree with what is drawn at the same pixel scale. Drawing and
 * text_width share scratch vectors, so each call overwrites the previous layout.
 */
#include "engine/gfx/Font.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/gfx/PixelGlyphs.hpp"
#include "engine/gfx/Texture.hpp"

namespace {
// Padding on every side of a cell equals the widest outline, so a grown glyph cannot spill into
// its neighbour.
constexpr int PAD = Font::MAX_OUTLINE;
constexpr int CELL_W = Glyph::MAX_WIDTH + 2 * PAD;
constexpr int CELL_H = Glyph::ROWS + 2 * PAD;
constexpr int CELLS_PER_ROW = 16;

// Characters that take no room and draw nothing.
bool invisible(uint32_t cp) { return cp == 0xAD || cp == 0x200B || cp == '\r' || cp == 0xFEFF; }

// Calls f with each character of UTF-8 text; a stray or broken byte gives U+FFFD (a box).
template <typename F>
void each_codepoint(const std::string& text, F f) {
    size_t i = 0, n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The sequence length comes from the lead byte's top bits; 0 marks a stray continuation
        // byte or an impossible lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > n) {
            f(0xFFFD);
            ++i;
            continue;
        }
        // Strips the length bits, then the loop appends six bits per byte: C3 A9 gives 3, then (3
        // << 6) | 0x29 = 0xE9.
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            f(0xFFFD);
            // Skips just the bad lead byte, so what follows is decoded afresh: C3 followed by 'A'
            // yields U+FFFD and then 'A'.
            ++i;
            continue;
        }
        f(cp);
        i += len;
    }
}
}

Font& Font::get() {
    static Font* font = new Font();  // lives for the whole run
    return *font;
}

Font::Font() { _build_cells(); }
// Defined here because destroying the atlas pointers needs the complete Texture type, which the
// header only declares.
Font::~Font() = default;

// Assigns each character a place in the atlas; the pixels are painted later by _atlas. Position i
// means the same character in _cell_cps and _cells, and _index maps back to it.
void Font::_build_cells() {
    const PixelGlyphs& g = PixelGlyphs::get();
    _cell_cps = g.codepoints();
    // Must stay last: _cell_index returns the final cell for whatever it cannot find.
    _cell_cps.push_back(0);  // the box for missing characters
    int n = static_cast<int>(_cell_cps.size());
    int rows = (n + CELLS_PER_ROW - 1) / CELLS_PER_ROW;
    _atlas_w = CELLS_PER_ROW * CELL_W;
    _atlas_h = rows * CELL_H;
    for (int i = 0; i < n; ++i) {
        _index[_cell_cps[i]] = i;
        const Glyph& gl = _cell_cps[i] == 0 ? g.box() : _glyph(_cell_cps[i]);
        // These starting values survive when a glyph has no pixels, giving a count of 0 that
        // drawing skips.
        int first = Glyph::ROWS, last = -1;
        for (int r = 0; r < Glyph::ROWS; ++r)
            if (gl.rows[r]) first = std::min(first, r), last = std::max(last, r);
        // The origin sits inside the padding: cell 17 is column 1, row 1, shifted by PAD both
        // ways.
        _cells.push_back({(i % CELLS_PER_ROW) * CELL_W + PAD, (i / CELLS_PER_ROW) * CELL_H + PAD, last < 0 ? 0 : first,
                          last < 0 ? 0 : last - first + 1});
    }
}

const Glyph& Font::_glyph(uint32_t cp) const {
    const Glyph* g = PixelGlyphs::get().find(cp);
    return g ? *g : PixelGlyphs::get().box();
}

int Font::_cell_index(uint32_t cp) const {
    auto it = _index.find(cp);
    if (it != _index.end() && cp != 0) return it->second;
    return static_cast<int>(_cell_cps.size()) - 1;
}

int Font::_advance(uint32_t cp) const {
    if (invisible(cp)) return 0;
    if (cp == '\t') return 4 * _advance(' ');
    // The extra column is the gap between glyphs; _layout takes it off again at the end of a line.
    return _glyph(cp).width + 1;
}

bool Font::has(uint32_t cp) const { return PixelGlyphs::get().find(cp) != nullptr || invisible(cp) || cp == '\n' || cp == '\t'; }

std::vector<uint32_t> Font::decode_utf8(const std::string& text) {
    std::vector<uint32_t> out;
    // Every character uses at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    each_codepoint(text, [&out](uint32_t cp) { out.push_back(cp); });
    return out;
}

// Each missing character is listed once, in order of first appearance.
std::vector<uint32_t> Font::missing(const std::string& text) const {
    std::vector<uint32_t> out;
    for (uint32_t cp : decode_utf8(text))
        if (!has(cp) && std::find(out.begin(), out.end(), cp) == out.end()) out.push_back(cp);
    return out;
}

// Size 10 at scale 2.4 is 24 output pixels, so 2; at scale 2.5 it rounds up to 3. Never below 1,
// so tiny text still shows.
int Font::multiple(double size, double pixel_scale) {
    double px = size * (pixel_scale > 0 ? pixel_scale : 1.0);
    return std::max(1, static_cast<int>(std::lround(px / DESIGN_SIZE)));
}

int Font::outline_pixels(double width, double size, double pixel_scale) {
    if (width <= 0) return 0;
    double s = pixel_scale > 0 ? pixel_scale : 1.0;
    // Pixel strokes are one glyph pixel thin, so an outline reads at half the width a smooth
    // font would need; whole glyph pixels keep it on the glyph grid.
    int px = static_cast<int>(std::lround(width * s / (2.0 * multiple(size, s))));
    // Any positive width gives at least one glyph pixel. Width 4, size 10, scale 3: the multiple
    // is 3, so 12 / 6 = 2.
    return std::clamp(px, 1, MAX_OUTLINE);
}

// Greedy line breaking in glyph pixels; a max_width of 0 breaks at line feeds only. With letters
// advancing 5, a space 3 and a limit of 15, "ab cd" reaches 13 before 'c', and 13 + 5 - 1 exceeds
// 15, so it breaks at the space into two lines of width 9.
void Font::_layout(const std::vector<Char>& chars, int max_width, std::vector<Line>& lines) const {
    size_t begin = 0;
    int width = 0;
    size_t last_space = SIZE_MAX;
    int width_at_space = 0;
    auto finish = [&](size_t end, int w) { lines.push_back({begin, end, std::max(0, w - 1)}); };
    for (size_t i = 0; i < chars.size(); ++i) {
        uint32_t cp = chars[i].cp;
        if (cp == '\n') {
            finish(i, width);
            begin = i + 1;
            width = 0;
            last_space = SIZE_MAX;
            continue;
        }
        int adv = _advance(cp);
        // The trailing gap does not count towards the limit, and spaces may hang past it.
        // Requiring i > begin lets a glyph wider than the limit still take a line of its own.
        if (max_width > 0 && cp != ' ' && width + adv - 1 > max_width && i > begin) {
            if (last_space != SIZE_MAX) {
                finish(last_space, width_at_space);
                begin = last_space + 1;
                // Keeps the width of the characters already read after the space, since they move
                // to the new line; the space itself belongs to neither.
                width -= width_at_space + _advance(' ');
            } else {
                // With no space to break at, the word is split before this character.
                finish(i, width);
                begin = i;
                width = 0;
            }
            // The old space now lies before begin; reusing it would end the next line before its
            // start.
            last_space = SIZE_MAX;
        }
        if (cp == ' ') {
            last_space = i;
            width_at_space = width;
        }
        width += adv;
    }
    // Runs even for empty text, so there is at least one line.
    finish(chars.size(), width);
}

double Font::text_width(const std::string& text, double size, double pixel_scale) const {
    std::vector<Char>& chars = _chars;
    chars.clear();
    each_codepoint(text, [&chars](uint32_t cp) { chars.push_back({cp, 0}); });
    std::vector<Line>& lines = _lines;
    lines.clear();
    _layout(chars, 0, lines);
    int w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    double s = pixel_scale > 0 ? pixel_scale : 1.0;
    // Converts through the rounded multiple: 40 glyph pixels at size 10 and scale 2.4 give 40 * 2
    // / 2.4, about 33.3 canvas units.
    return w * multiple(size, s) / s;
}

double Font::line_height(double size, double pixel_scale) const {
    double s = pixel_scale > 0 ? pixel_scale : 1.0;
    return LINE_ROWS * multiple(size, s) / s;
}

double Font::ascent(double size, double pixel_scale) const {
    double s = pixel_scale > 0 ? pixel_scale : 1.0;
    return ASCENT * multiple(size, s) / s;
}

std::vector<std::string> Font::wrap(const std::string& text, double size, double width, double pixel_scale) const {
    std::vector<uint32_t> cps = decode_utf8(text);
    std::vector<Char> chars;
    for (uint32_t cp : cps) chars.push_back({cp, 0});
    double s = pixel_scale > 0 ? pixel_scale : 1.0;
    // The small addition stops floating-point error from losing a column when the width fits
    // exactly.
    int max_w = width > 0 ? static_cast<int>(std::floor(width * s / multiple(size, s) + 1e-6)) : 0;
    std::vector<Line> lines;
    _layout(chars, max_w, lines);
    std::vector<std::string> out;
    for (auto& l : lines) {
        std::string line;
        for (size_t i = l.begin; i < l.end; ++i) {
            // cps and chars run in parallel, so line indices apply to both. Characters are encoded
            // back to UTF-8 here, so broken input bytes come out as U+FFFD.
            uint32_t cp = cps[i];
            if (cp < 0x80) line += static_cast<char>(cp);
            else if (cp < 0x800) line += static_cast<char>(0xC0 | (cp >> 6)), line += static_cast<char>(0x80 | (cp & 0x3F));
            else if (cp < 0x10000) {
                line += static_cast<char>(0xE0 | (cp >> 12));
                line += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                line += static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                line += static_cast<char>(0xF0 | (cp >> 18));
                line += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                line += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                line += static_cast<char>(0x80 | (cp & 0x3F));
            }
        }
        out.push_back(line);
    }
    return out;
}

const Texture* Font::_atlas(int outline) {
    outline = std::clamp(outline, 0, MAX_OUTLINE);
    // Each outline width gets its own atlas, painted on first use and then kept. It is pure white
    // so that the blit colour decides the final colour.
    if (_atlases[outline]) return _atlases[outline].get();
    Image img(_atlas_w, _atlas_h);
    const Rgba white{255, 255, 255, 255};
    for (size_t i = 0; i < _cell_cps.size(); ++i) {
        const Glyph& g = _cell_cps[i] == 0 ? PixelGlyphs::get().box() : _glyph(_cell_cps[i]);
        const Cell& c = _cells[i];
        for (int row = 0; row < Glyph::ROWS; ++row)
            for (int x = 0; x < g.width; ++x) {
                if (!g.pixel(x, row + Glyph::TOP)) continue;
                if (outline == 0) {
                    img.set_pixel(c.x + x, c.y + row, white);
                    continue;
                }
                // The outline mask: the glyph grown by the radius (square at 1, rounded above).
                for (int dy = -outline; dy <= outline; ++dy)
                    for (int dx = -outline; dx <= outline; ++dx) {
                        // Radius 2 has a limit of 6: offset (2, 1) gives 5 and stays, (2, 2) gives
                        // 8 and is cut.
                        if (outline > 1 && dx * dx + dy * dy > outline * outline + outline) continue;
                        img.set_pixel(c.x + x + dx, c.y + row + dy, white);
                    }
            }
    }
    _atlases[outline] = std::make_unique<Texture>(std::move(img), outline ? "font_outline" : "font");
    return _atlases[outline].get();
}

double Font::draw(Canvas& canvas, Vec2 pos, const std::vector<TextRun>& runs, const TextStyle& style) {
    _chars.clear();
    _colors.clear();
    for (size_t i = 0; i < runs.size(); ++i) {
        _colors.push_back(runs[i].color);
        // Runs are joined before layout, so a line or word can span several; the run number finds
        // each character's colour later.
        each_codepoint(runs[i].text, [this, i](uint32_t cp) { _chars.push_back({cp, static_cast<int>(i)}); });
    }
    return _draw_chars(canvas, pos, style);
}

double Font::draw(Canvas& canvas, Vec2 pos, const std::string& text, const TextStyle& style) {
    _chars.clear();
    // style.color matters only in this overload; with runs, their own colours are used.
    _colors.assign(1, style.color);
    each_codepoint(text, [this](uint32_t cp) { _chars.push_back({cp, 0}); });
    return _draw_chars(canvas, pos, style);
}

// Expects _chars and _colors to be filled by the caller.
double Font::_draw_chars(Canvas& canvas, Vec2 pos, const TextStyle& style) {
    SDL_Renderer* r = canvas.renderer();
    double s = canvas.pixel_scale();
    if (s <= 0) return 0;
    int m = multiple(style.size, s);
    const std::vector<Char>& chars = _chars;
    int max_w = style.wrap && style.width > 0 ? static_cast<int>(std::floor(style.width * s / m + 1e-6)) : 0;
    std::vector<Line>& lines = _lines;
    lines.clear();
    _layout(chars, max_w, lines);

    // Only the anchor goes through the transform, so a rotation moves the text but leaves its
    // glyphs upright.
    Vec2 o = canvas.transform().apply(pos);
    double box = style.width * s;
    std::vector<int>& line_x = _line_x;
    line_x.assign(lines.size(), 0);
    int widest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        double lw = lines[i].width * m;
        double x = o.x;
        if (style.align == TextAlign::CENTER) x += style.width > 0 ? (box - lw) * 0.5 : -lw * 0.5;
        else if (style.align == TextAlign::RIGHT) x += style.width > 0 ? box - lw : -lw;
        line_x[i] = static_cast<int>(std::lround(x));
        widest = std::max(widest, lines[i].width);
    }
    // Comes after the measuring loop so that a canvas without a renderer still reports the width.
    if (!r) return widest * m / s;
    int base_y = static_cast<int>(std::lround(o.y));
    int outline = outline_pixels(style.outline, style.size, s);

    // Pass 0 draws every outline and pass 1 every fill, so no outline covers a neighbouring
    // letter.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        int grow = pass == 0 ? outline : 0;
        const Texture* atlas = _atlas(grow);
        SDL_Texture* h = atlas->handle(r);
        if (!h) continue;
        atlas->use_filter(h, false);
        for (size_t li = 0; li < lines.size(); ++li) {
            int x = line_x[li];
            // Top of the glyph grid, ASCENT rows above the baseline. With m = 2 and base_y = 100,
            // the first line starts at 80 and the second at 104.
            int top = base_y + static_cast<int>(li) * LINE_ROWS * m - ASCENT * m;
            for (size_t i = lines[li].begin; i < lines[li].end; ++i) {
                uint32_t cp = chars[i].cp;
                int adv = _advance(cp);
                const Cell& c = _cells[_cell_index(cp)];
                if (c.count > 0 && adv > 0) {
                    const Glyph& g = _glyph(cp);
                    Color col = _colors[chars[i].run];
                    // Scaling by the text's alpha makes the outline fade with it.
                    if (pass == 0) col = style.outline_color.with_alpha(style.outline_color.a * col.a);
                    int rows = c.count + 2 * grow;
                    // Source and destination grow together: a glyph 5 wide with grow 1 and m 2
                    // copies 7 columns onto 14 pixels, starting 2 pixels further left.
                    canvas._blit_output(h, c.x - grow, c.y + c.first - grow, g.width + 2 * grow, rows, x - grow * m,
                                        top + (c.first - grow) * m, (g.width + 2 * grow) * m, rows * m, col);
                }
                // Advances for blank characters too, which is how spaces take up room.
                x += adv * m;
            }
        }
    }
    return widest * m / s;
}
