/*
 * Draws a theme's rock and platforms from tile sheets through a TileSink. Each theme is a row of
 * source rectangles and a tint; the pieces for a cell are picked by hashing its position, so the
 * same level looks the same on each redraw. Rock is painted in passes over the whole grid, fill
 * first and top edges last, and later passes cover earlier ones. An unknown theme draws nothing.
 */
#include "game/art/CaveTiles.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/gfx/Textures.hpp"
#include "game/art/TileSink.hpp"

namespace {
using Piece = CaveTiles::Piece;

// Built on first use and never changed, so pointers into it stay valid. An empty sheet name means
// DEFAULT_SHEET, and a plank without width means PLANK.
const std::map<std::string, CaveTiles::Set>& SETS() {
    static const std::map<std::string, CaveTiles::Set> s = {
        {"floresta",
         {"assets/sprites/tiles/forest/forest_tiles.png",
          {80, 96, 48, 16},
          {1, 1, 1},
          {{16, 32}, {32, 32}, {48, 32}, {16, 48}, {32, 48}, {48, 48}},
          {{16, 16, 16, 6}, {32, 16, 16, 6}, {48, 16, 16, 6}},
          {{16, 16, 16, 6}},
          {{0, 16, 16, 6}},
          {{64, 16, 16, 6}},
          {{16, 64, 16, 0}, {32, 64, 16, 0}, {48, 64, 16, 0}},
          {{0, 32}, {0, 48}},
          {{64, 32}, {64, 48}}}},
        {"bueiro",
         {"",
          {},
          {0.85, 0.95, 0.9},
          {{128, 32}, {160, 32}, {192, 32}, {480, 32}, {512, 32}, {544, 32}, {160, 64}, {192, 64}, {480, 64}, {512, 64}},
          {{224, 368, 32, 1}, {272, 368, 16, 1}, {304, 368, 16, 1}, {336, 368, 32, 1}, {384, 368, 32, 1}, {432, 368, 32, 1}},
          {{192, 368, 16, 1}, {480, 368, 16, 1}},
          {},
          {},
          {{128, 112, 16, 0}, {160, 96, 16, 5}, {224, 112, 32, 4}, {272, 112, 16, 0}, {304, 112, 32, 0},
           {352, 112, 16, 9}, {384, 112, 16, 0}, {416, 112, 32, 0}, {512, 96, 16, 5}, {544, 112, 16, 0}},
          {{432, 320}, {432, 336}, {480, 320}, {480, 336}},
          {{240, 320}, {240, 336}, {192, 320}, {192, 336}}}},
        {"caverna",
         {"",
          {},
          {1, 0.7, 0.6},
          {{96, 704}, {128, 704}, {160, 704}, {192, 704}, {96, 736}, {128, 736}, {160, 736}, {192, 736},
           {96, 768}, {128, 768}, {160, 768}, {192, 768}, {96, 800}, {128, 800}, {160, 800}, {192, 800},
           {336, 736}, {368, 736}, {336, 768}, {368, 768}, {336, 800}, {368, 800}},
          {{208, 640, 32, 9}, {256, 640, 32, 9}, {176, 640, 16, 11}, {304, 640, 16, 11}},
          {{144, 640, 16, 6}, {336, 640, 16, 6}},
          {},
          {},
          {{144, 928, 16, 6}, {176, 928, 16, 11}, {208, 928, 32, 9}, {256, 928, 32, 9}, {304, 928, 16, 11},
           {336, 928, 16, 6}},
          {{48, 752}, {48, 768}, {48, 800}, {48, 816}},
          {{432, 752}, {432, 768}, {432, 800}, {432, 816}}}},
    };
    return s;
}

// |value| mod n on unsigned values, so no position can overflow the absolute value.
size_t abs_mod(long long value, size_t n) {
    unsigned long long a = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    return static_cast<size_t>(a % n);
}

// Rounds down where plain division rounds toward zero: -1 and -2 both give -1, so columns pair up
// the same way on both sides of zero.
long long floor_div2(int x) { return x >= 0 ? x / 2 : -((-x + 1) / 2); }
}

bool CaveTiles::has(const std::string& theme) { return SETS().count(theme) > 0; }

const CaveTiles::Set* CaveTiles::set(const std::string& theme) {
    auto it = SETS().find(theme);
    return it == SETS().end() ? nullptr : &it->second;
}

const Texture* CaveTiles::texture(const std::string& theme) {
    const Set* s = set(theme);
    if (!s) return nullptr;
    return Textures::get(s->sheet.empty() ? DEFAULT_SHEET : s->sheet);
}

// An unknown theme gets white, which leaves colours as they are.
Color CaveTiles::tint(const std::string& theme) {
    const Set* s = set(theme);
    return s ? s->tint : Color::white();
}

// The list must not be empty, as its size is the divisor. The salt gives one cell different picks:
// with six pieces, cell (2, 3) gives 257 mod 6 = 5 with salt 0 and 268 mod 6 = 4 with salt 1.
const CaveTiles::Piece& CaveTiles::_pick(const std::vector<Piece>& list, int x, int y, int salt) {
    return list[abs_mod(73LL * x + 37LL * y + 11LL * salt, list.size())];
}

// Two neighbouring columns share a pick so that a 32 px piece can span them, the odd column taking
// its right half. In a list of six, columns 6 and 7 of row 0 both give 219 mod 6 = 3; if that
// piece is 32 wide at x 336, they are cut at 336 and 352. A 16 px piece is simply repeated.
CaveTiles::Cut CaveTiles::_piece(const std::vector<Piece>& list, int x, int y) {
    const Piece& p = list[abs_mod(73LL * floor_div2(x) + 37LL * y, list.size())];
    Cut c{p.x, p.y, p.extra};
    if (p.w == 32 && ((x % 2) + 2) % 2 == 1) c.x += 16;
    return c;
}

void CaveTiles::draw_solid(TileSink& canvas, const std::string& theme, const CellSet& solid) {
    const Set* s = set(theme);
    const Texture* sheet = texture(theme);
    if (!s || !sheet) return;
    const Color tint = s->tint;
    const int w = solid.width(), h = solid.height();
    auto cell = [](int x, int y) { return Rect2(x * T, y * T, T, T); };

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!solid.has(x, y)) continue;
            const Piece& p = _pick(s->fill, x, y, 0);
            canvas.blit(sheet, {double(p.x), double(p.y), T, T}, cell(x, y), tint);
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Side walls need rock above them; a cell open to the sky gets its edges from the top
            // pass.
            if (!solid.has(x, y) || !solid.has(x, y - 1)) continue;
            bool l = !solid.has(x - 1, y), r = !solid.has(x + 1, y);
            // A column one cell wide shows both walls: the left half of a left piece and the right
            // half of a right piece.
            if (l && r) {
                const Piece& a = _pick(s->left, x, y, 1);
                const Piece& b = _pick(s->right, x, y, 1);
                canvas.blit(sheet, {double(a.x), double(a.y), 8, T}, {x * T * 1.0, y * T * 1.0, 8, T}, tint);
                canvas.blit(sheet, {b.x + 8.0, double(b.y), 8, T}, {x * T + 8.0, y * T * 1.0, 8, T}, tint);
            } else if (l) {
                const Piece& a = _pick(s->left, x, y, 1);
                canvas.blit(sheet, {double(a.x), double(a.y), T, T}, cell(x, y), tint);
            } else if (r) {
                const Piece& b = _pick(s->right, x, y, 1);
                canvas.blit(sheet, {double(b.x), double(b.y), T, T}, cell(x, y), tint);
            }
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The piece hangs c.extra pixels below its cell, into the open cell underneath.
            if (!solid.has(x, y) || solid.has(x, y + 1)) continue;
            Cut c = _piece(s->bottom, x, y);
            canvas.blit(sheet, {double(c.x), double(c.y), T, double(T + c.extra)},
                        {x * T * 1.0, y * T * 1.0, T, double(T + c.extra)}, tint);
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!solid.has(x, y) || solid.has(x, y - 1)) continue;
            bool l = !solid.has(x - 1, y), r = !solid.has(x + 1, y);
            // A corner open on one side prefers its own list. If that is empty, or both sides are
            // open, top_end serves, and the plain top is the last resort.
            const std::vector<Piece>* list = &s->top;
            if (l && !r && !s->top_left.empty()) list = &s->top_left;
            else if (r && !l && !s->top_right.empty()) list = &s->top_right;
            else if ((l || r) && !s->top_end.empty()) list = &s->top_end;
            Cut c = _piece(*list, x, y);
            // The overhang above the ground is capped, but the cut still starts at the art's
            // highest row. With extra 9 and a cap of 4, the picture sits 5 px lower and loses its
            // bottom 5 rows.
            int ov = std::min(c.extra, TOP_OV);
            canvas.blit(sheet, {double(c.x), double(c.y - c.extra), T, double(T + ov)},
                        {x * T * 1.0, double(y * T - ov), T, double(T + ov)}, tint);
        }
}

// The strip is a left end, middle tiles and a right end; the middles repeat to fill the length.
// With T at 16, a 48 px strip at x 80 and a count of 4 give 80, 96, 96, 112. A count of 1 gives
// the left end alone.
std::vector<int> CaveTiles::plank_sources(Rect2 strip, int count) {
    std::vector<int> out;
    int sx = static_cast<int>(strip.x), sw = static_cast<int>(strip.w);
    // At least 1, since it is a divisor below.
    int middle = std::max(sw / T - 2, 1);
    for (int i = 0; i < count; ++i) {
        int x = sx + T + (i % middle) * T;
        if (i == 0) x = sx;
        else if (i == count - 1) x = sx + sw - T;
        out.push_back(x);
    }
    return out;
}

void CaveTiles::draw_platform(TileSink& canvas, Rect2 platform, const std::string& theme) {
    const Set* s = set(theme);
    const Texture* sheet = texture(theme);
    if (!s || !sheet) return;
    Rect2 strip = s->plank.w > 0 ? s->plank : PLANK;
    // Whole tiles only: a remainder narrower than T at the right end is not drawn.
    int count = static_cast<int>(platform.w) / T;
    std::vector<int> xs = plank_sources(strip, count);
    for (int i = 0; i < count; ++i)
        canvas.blit(sheet, {double(xs[static_cast<size_t>(i)]), strip.y, T, T},
                    {platform.x + i * T, platform.y, T, T}, s->tint);
}
