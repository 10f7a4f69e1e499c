// Paints the rock sheets the level's tile painters cut their pieces from: the forest sheet,
// the shared cave sheet (sewer bricks and lava-abyss rock) and the big cavern sheet (crypt,
// castle and goblin-camp edges with their decorations), and the animated liquid strips.
// Every piece sits exactly where the game reads it; everything else on a sheet stays clear.
#include <algorithm>
#include <cmath>
#include <string>

#include "assetgen/AssetGen.hpp"
#include "assetgen/PixelArt.hpp"
#include "engine/core/Hash.hpp"
#include "engine/core/Rng.hpp"

namespace {
using P = PixelArt;
// The cell size in pixels. The painters also write 14, 15 and 16 as plain numbers for its last
// rows and its end, so this value cannot change alone.
constexpr int T = 16;

// ---------------------------------------------------------------- cave sets (neighbour pieces)

enum class Grain { DIRT, BRICKS, COBBLE };
// LEFT and RIGHT change only the grass surface, which then gets a side face; END changes only moss
// and crust, and does not say which side is the end.
enum class Top { MID, END, LEFT, RIGHT };

struct CaveLook {
    // Feeds both the seeded generators and the position noise. Sums such as salt + 1 and salt + 2
    // pick separate patterns, so a new salt repaints the whole set differently.
    uint32_t salt;
    Grain grain;
    Rgba ink;
    Rgba rock[4];  // light, mid, dark, deepest
    Rgba lip[4];   // the surface: highlight, mid, dark, deepest
    Rgba accent;   // roots, slime or embers
    Rgba accent_light;
};

// A piece painted in cell coordinates: column 0 is the piece's left edge, row 0 the top of the
// cell it covers. Writes outside the rows and columns the game cuts are dropped.
struct Piece {
    // A piece only borrows the image and paints straight into it.
    Image& img;
    int ox, oy;        // sheet position of (0, 0)
    int w;             // 16 or 32
    // top is negative for surface pieces, whose blades and rocks rise above row 0.
    int top, bottom;   // first row and one past the last row
    // The painters below lean on this clipping: they let stones, cracks and strands run over the
    // border instead of testing each pixel, and the neighbouring tile stays untouched.
    void set(int x, int y, Rgba c) const {
        if (x < 0 || x >= w || y < top || y >= bottom) return;
        img.set_pixel(ox + x, oy + y, c);
    }
    Rgba get(int x, int y) const { return img.get_pixel(ox + x, oy + y); }
    bool painted(int x, int y) const {
        if (x < 0 || x >= w || y < top || y >= bottom) return false;
        return get(x, y).a > 0;
    }
    // Asking for more rows than the piece has is fine, and a range that ends up empty paints
    // nothing.
    void outline(int y0, int y1, Rgba c) const {
        y0 = std::max(y0, top);
        y1 = std::min(y1, bottom);
        if (y1 > y0) P::outline(img, ox, oy + y0, w, y1 - y0, c, false, true);
    }
};

// The seed holds nothing but the salt and the two numbers, so a piece gets the same details each
// time the sheet is painted and moving it on the sheet changes them.
Rng seeded(uint32_t salt, int a, int b = 0) {
    return Rng(hash_list({static_cast<int64_t>(salt), a, b}));
}

// Paints the pieces of one rock set. The public methods place a piece on the sheet and pick the
// private painter by the set's grain; these write through a Piece, while plank() writes to the
// image directly and needs its whole area to lie inside.
class CavePainter {
public:
    explicit CavePainter(const CaveLook& look) : L(look) {}

    // An opaque 16 x 16 block of the set's rock.
    void fill(Image& img, int sx, int sy, int variant) const {
        Piece p{img, sx, sy, T, 0, T};
        _fill_into(p, 0, variant);
    }

    // Rock with its outer face on one side (the light side on the left, the shade on the right).
    void side(Image& img, int sx, int sy, bool left, int variant) const {
        Piece p{img, sx, sy, T, 0, T};
        // The offset changes which extras a variant gets. On bricks, side variants 0 to 3 arrive
        // as 40 to 43: 40 % 3 and 43 % 3 are 1 and bring a crack, and 42 % 4 is 2 and brings the
        // rust stain.
        _fill_into(p, 0, variant + 40);
        for (int y = 0; y < T; ++y) {
            // Columns count inward from the open side: 0, 1, 2 for a left face and 15, 14, 13 for
            // a right one.
            int c0 = left ? 0 : T - 1, c1 = left ? 1 : T - 2, c2 = left ? 2 : T - 3;
            p.set(c0, y, L.ink);
            p.set(c1, y, left ? L.rock[0] : L.rock[3]);
            if (P::bayer(c2, y + variant) < 0.5) p.set(c2, y, left ? P::mix(L.rock[0], L.rock[1], 0.5) : L.rock[3]);
        }
        // A notch or two in the face so a tall wall does not read as a ruled line.
        Rng rng = seeded(L.salt, sx, sy);
        // The notch starts at row 12 at most, so its lower pixel on the next row stays inside the
        // cell.
        int ny = 3 + rng.range_int(0, 9);
        int c = left ? 1 : T - 2;
        p.set(c, ny, L.ink);
        p.set(left ? 2 : T - 3, ny, left ? L.rock[1] : L.ink);
        p.set(c, ny + 1, left ? L.rock[1] : L.rock[2]);
    }

    // A surface piece with `extra` pixels of sheet above its cell; the game shows at most
    // 6 of them, so the piece is painted in the rows the game actually cuts.
    void surface(Image& img, int x, int y, int width, int extra, Top kind, int variant) const {
        // Row -ov always lands on sheet row y - extra. With y 640 and extra 9, ov is 6 and row 0
        // lies at 637, so the piece covers sheet rows 631 to 652.
        int ov = std::min(extra, 6);
        Piece p{img, x, y - extra + ov, width, -ov, T};
        Rng rng = seeded(L.salt, x, y + variant);
        // Only the surface layer is painted. The rows of the cell below it are not filled with
        // rock and keep what the sheet already holds.
        if (L.grain == Grain::DIRT) _grass(p, ov, kind, rng);
        else if (L.grain == Grain::BRICKS) _moss(p, ov, kind, rng);
        else _crust(p, ov, extra, kind, rng);
    }

    // An underside piece: the bottom face of the cell and `extra` pixels hanging below it.
    void underside(Image& img, int x, int y, int width, int extra, int variant) const {
        Piece p{img, x, y, width, 0, T + extra};
        Rng rng = seeded(L.salt, x, y + variant * 7);
        // The dark face thins out upward: row 14 is solid, and the thresholds 0.55 and 0.2 let
        // fewer pixels through on rows 13 and 12.
        for (int c = 0; c < width; ++c) {
            p.set(c, 15, L.ink);
            p.set(c, 14, L.rock[3]);
            if (P::bayer(c, 13) < 0.55) p.set(c, 13, L.rock[3]);
            if (P::bayer(c, 12) < 0.2) p.set(c, 12, L.rock[2]);
        }
        // These come after the face because they paint over its ink row, so roots, drips and cones
        // seem to grow out of the rock.
        if (L.grain == Grain::DIRT) _roots(p, rng);
        else if (L.grain == Grain::BRICKS) _drips(p, extra, rng);
        else _stalactites(p, extra, rng);
    }

    // A platform strip: the left end, middle boards and the right end, 16 pixels each.
    void plank(Image& img, int x, int y, int width) const {
        Rgba wood[4] = {P::rgb8(196, 146, 90), P::rgb8(156, 108, 64), P::rgb8(110, 72, 44), P::rgb8(74, 46, 30)};
        if (L.grain == Grain::DIRT) {
            wood[0] = P::rgb8(176, 128, 80);
            wood[1] = P::rgb8(138, 94, 58);
        }
        // Each column first gets its six rows, ink above and below with wood between; joints and
        // rounded ends then paint over it. For a width of 48 the first board is columns 0 to 15
        // and the last 32 to 47.
        for (int px = 0; px < width; ++px) {
            int local = px % T;
            bool first = px < T, last = px >= width - T;
            for (int r = 0; r < 6; ++r) {
                Rgba c = r == 0 || r == 5 ? L.ink : r == 1 ? wood[0] : r == 4 ? wood[2] : wood[1];
                if ((r == 2 || r == 3) && P::noise01(x + px, r, L.salt + 5) < 0.18) c = wood[2];
                img.set_pixel(x + px, y + r, c);
            }
            // board joints every 16 pixels, nails beside them
            if (local == 0 && !first) {
                // The first board has no joint at its left edge; with a width of 48 the joints
                // fall at columns 16 and 32.
                for (int r = 1; r < 5; ++r) img.set_pixel(x + px, y + r, wood[3]);
                img.set_pixel(x + px + 2, y + 2, P::rgb8(150, 150, 160));
                img.set_pixel(x + px - 3, y + 2, P::rgb8(150, 150, 160));
            }
            if (first && local == 0) {
                // The two corner pixels were inked just above, so they are cleared again here to
                // round the end.
                img.set_pixel(x + px, y, P::CLEAR);
                img.set_pixel(x + px, y + 5, P::CLEAR);
                for (int r = 1; r < 5; ++r) img.set_pixel(x + px, y + r, L.ink);
                img.set_pixel(x + px + 1, y + 1, wood[1]);
                img.set_pixel(x + px + 2, y + 2, P::rgb8(150, 150, 160));
            }
            if (last && local == T - 1) {
                img.set_pixel(x + px, y, P::CLEAR);
                img.set_pixel(x + px, y + 5, P::CLEAR);
                for (int r = 1; r < 5; ++r) img.set_pixel(x + px, y + r, L.ink);
                img.set_pixel(x + px - 2, y + 2, P::rgb8(150, 150, 160));
            }
        }
        // Brackets under the ends and under every other board hold the platform up.
        for (int b = 0; b < width / T; ++b) {
            bool end = b == 0 || b == width / T - 1;
            // Between the ends only odd boards get a bracket. A width of 48 puts them at offsets
            // 3, 19 and 42, the last one shifted right to sit near the outer edge.
            if (!end && b % 2 == 0) continue;
            int bx = x + b * T + (b == width / T - 1 && b != 0 ? 10 : 3);
            for (int r = 0; r < 4; ++r) {
                img.set_pixel(bx, y + 6 + r, L.ink);
                img.set_pixel(bx + 1, y + 6 + r, r < 3 ? wood[2] : L.ink);
                img.set_pixel(bx + 2, y + 6 + r, L.ink);
            }
            // The bracket's point is the lowest pixel of the strip, which therefore needs 11 rows
            // on the sheet from y.
            img.set_pixel(bx + 1, y + 10, L.ink);
        }
        if (L.grain == Grain::DIRT) {
            // moss creeping over the forest boards
            for (int px = 0; px < width; ++px)
                if (P::noise01(x + px, y, L.salt + 9) < 0.3) {
                    // The second test runs only where the first one passed, so moss on the top row
                    // always has moss beneath it.
                    img.set_pixel(x + px, y + 1, L.lip[1]);
                    if (P::noise01(x + px, y, L.salt + 10) < 0.4) img.set_pixel(x + px, y, L.lip[0]);
                }
        }
    }

private:
    // Held by reference, so the look has to live as long as the painter.
    const CaveLook& L;

    void _fill_into(const Piece& p, int y0, int variant) const {
        Rng rng = seeded(L.salt, p.ox, p.oy + variant * 31);
        if (L.grain == Grain::BRICKS) {
            _bricks(p, y0, variant, rng);
            return;
        }
        // Cobble starts one shade darker than dirt, which lets the stones laid on top stand out
        // from their bed.
        Rgba base = L.grain == Grain::DIRT ? L.rock[1] : L.rock[2];
        for (int y = y0; y < y0 + T; ++y)
            for (int x = 0; x < p.w; ++x) {
                // The noise is read at sheet positions, not cell positions, so two cells differ
                // even with the same variant. Below 0.14 a pixel goes darker and above 0.96
                // lighter, which makes light specks the rarer ones.
                double n = P::noise01(p.ox + x, p.oy + y, L.salt);
                Rgba c = base;
                if (n < 0.14) c = L.grain == Grain::DIRT ? L.rock[2] : L.rock[3];
                else if (n > 0.96) c = L.grain == Grain::DIRT ? L.rock[0] : L.rock[1];
                p.set(x, y, c);
            }
        if (L.grain == Grain::DIRT) {
            for (int i = 0; i < 2; ++i) {  // pebbles
                // These limits leave room for the pebble and its shadow, which reach three columns
                // right and two rows down: column 14 and row 14 at most.
                int x = rng.range_int(1, 11), y = y0 + rng.range_int(2, 12);
                Rgba stone = P::rgb8(150, 132, 116), stone_d = P::rgb8(102, 88, 80);
                p.set(x, y, stone);
                p.set(x + 1, y, P::lighten(stone, 0.25));
                p.set(x + 2, y, stone);
                p.set(x, y + 1, stone_d);
                p.set(x + 1, y + 1, stone);
                p.set(x + 2, y + 1, stone_d);
                p.set(x + 3, y + 1, L.rock[3]);
                p.set(x + 1, y + 2, L.rock[3]);
                p.set(x + 2, y + 2, L.rock[3]);
            }
            if (variant % 2 == 0) {  // a buried root
                int x = rng.range_int(1, 6), y = y0 + rng.range_int(3, 12), len = rng.range_int(4, 8);
                for (int i = 0; i < len; ++i) {
                    if (i > 0 && rng.chance(0.3)) y += rng.chance(0.5) ? 1 : -1;
                    // Kept at least one row below the top, since the root's light side is painted
                    // on the row above it.
                    y = std::clamp(y, y0 + 1, y0 + 14);
                    p.set(x + i, y, L.rock[3]);
                    p.set(x + i, y - 1, L.accent);
                }
            }
            for (int i = 0; i < 5; ++i) p.set(rng.range_int(1, 14), y0 + rng.range_int(1, 14), L.rock[3]);
            for (int i = 0; i < 3; ++i) p.set(rng.range_int(1, 14), y0 + rng.range_int(1, 14), L.rock[0]);
            return;
        }
        // cobbles of dark rock in a darker bed
        int stones = 5 + rng.range_int(0, 1);
        for (int i = 0; i < stones; ++i) {
            int w = rng.range_int(3, 6), h = rng.range_int(2, 4);
            // A stone ends at column 14 at the latest, and the shadow row beneath it at row 15, so
            // neither is cut by the cell border.
            int x = rng.range_int(1, 15 - w), y = y0 + rng.range_int(1, 15 - h);
            for (int yy = 0; yy < h; ++yy)
                for (int xx = 0; xx < w; ++xx) {
                    bool corner = (xx == 0 || xx == w - 1) && (yy == 0 || yy == h - 1);
                    // Wider stones lose their corners to look round. Stones of width 3 keep them;
                    // without them a stone two rows high would shrink to one pixel per row.
                    if (corner && w > 3) continue;
                    // The top row is light while the bottom row and right column are dark, the
                    // same light from the top left that side() uses.
                    Rgba c = yy == 0 ? L.rock[0] : yy == h - 1 ? L.rock[2] : L.rock[1];
                    if (xx == w - 1 && yy > 0) c = L.rock[2];
                    p.set(x + xx, y + yy, c);
                }
            p.set(x + w - 1, y + h, L.rock[3]);
            for (int xx = 1; xx < w; ++xx) p.set(x + xx, y + h, L.rock[3]);
        }
        if (variant % 3 == 0) {  // a glowing crack
            int x = rng.range_int(3, 10), y = y0 + rng.range_int(3, 11);
            int len = rng.range_int(3, 5);
            for (int i = 0; i < len; ++i) {
                // The brightest pixel sits in the middle: index 1 for a length of 3 and index 2
                // for lengths 4 and 5.
                p.set(x, y, i == len / 2 ? L.accent_light : L.accent);
                p.set(x + 1, y, L.ink);
                x += rng.chance(0.5) ? 1 : 0;
                y += 1;
                // A crack that starts at row 11 with length 5 would reach row 15; stopping here
                // keeps the last row free of it.
                if (y >= y0 + 15) break;
            }
        }
    }

    void _bricks(const Piece& p, int y0, int variant, Rng& rng) const {
        // Four courses of four rows fill the cell: three rows of brick over one of mortar, with
        // every second course shifted by half a brick.
        for (int course = 0; course < 4; ++course) {
            int yc = y0 + course * 4;
            int offset = course % 2 ? 4 : 0;
            for (int x = 0; x < p.w; ++x) p.set(x, yc + 3, L.rock[3]);
            // Counting from -1 supplies the half brick at the left of a shifted course: it starts
            // at -4, and the column test below lets only its columns 0 to 3 through.
            for (int k = -1; k < 3; ++k) {
                int bx = offset + 8 * k;
                uint32_t h = P::noise(course, k + 2, L.salt + variant * 13);
                // The test for the dark brick comes first, so a hash of 15, which passes both
                // tests, gives a dark one.
                Rgba brick = h % 5 == 0 ? L.rock[2] : h % 7 == 1 ? P::mix(L.rock[1], L.rock[0], 0.5) : L.rock[1];
                for (int x = bx; x < bx + 8; ++x) {
                    if (x < 0 || x >= T) continue;
                    int lx = x - bx;
                    for (int r = 0; r < 3; ++r) {
                        Rgba c = brick;
                        if (lx == 0) c = L.rock[3];
                        else if (r == 0 && lx < 6) c = P::lighten(brick, 0.14);
                        else if (r == 2) c = P::darken(brick, 0.12);
                        // Column 0 of a brick is the upright joint and is left out, so the
                        // speckles do not break the mortar lines.
                        if (lx > 0 && P::noise01(p.ox + x, p.oy + yc + r, L.salt) < 0.08) c = P::darken(brick, 0.22);
                        p.set(x, yc + r, c);
                    }
                }
            }
        }
        // grime and moss in the mortar, a crack now and then
        for (int i = 0; i < 4; ++i) {
            int x = rng.range_int(0, 15), c = rng.range_int(0, 3);
            // c * 4 + 3 is the mortar row of course c: 3, 7, 11 or 15.
            p.set(x, y0 + c * 4 + 3, rng.chance(0.5) ? L.lip[2] : L.lip[3]);
        }
        if (variant % 3 == 1) {
            int x = rng.range_int(2, 12), y = y0 + rng.range_int(0, 8);
            // i / 2 moves the crack one column right after two rows, so its four pixels sit at
            // offsets 0, 0, 1, 1.
            for (int i = 0; i < 4; ++i) p.set(x + (i / 2), y + i, L.rock[3]);
        }
        if (variant % 4 == 2) {  // a rust stain running down from a joint
            int x = rng.range_int(2, 13);
            // Every second row is skipped, which leaves a dotted streak with the brick showing
            // through.
            for (int y = y0 + rng.range_int(0, 4); y < y0 + 15; y += 2) p.set(x, y, L.accent);
        }
    }

    void _grass(const Piece& p, int ov, Top kind, Rng& rng) const {
        int w = p.w;
        // Room for the widest piece: p.w must not exceed 32.
        int depth[32];
        for (int x = 0; x < w; ++x) {
            // The turf is 3 rows deep, and two separate noise patterns each add a row in places,
            // giving 3 to 5.
            depth[x] = 3 + (P::noise01(p.ox + x, p.oy, L.salt + 1) < 0.35 ? 1 : 0) +
                       (P::noise01(p.ox + x, p.oy, L.salt + 2) < 0.2 ? 1 : 0);
            // The outer two columns get the full 5 rows to match the turf rows that _side_faces()
            // colours.
            if ((kind == Top::LEFT && x < 2) || (kind == Top::RIGHT && x >= w - 2)) depth[x] = 5;
        }
        for (int x = 0; x < w; ++x) {
            p.set(x, -1, L.ink);
            p.set(x, 0, L.lip[0]);
            // Below the bright row 0, a depth of 3 gives two middle rows and one dark one, then
            // the deepest green on row 4 and rock shadow on row 5.
            for (int r = 1; r <= depth[x]; ++r) p.set(x, r, r == depth[x] ? L.lip[2] : r < 3 ? L.lip[1] : L.lip[2]);
            p.set(x, depth[x] + 1, L.lip[3]);
            p.set(x, depth[x] + 2, L.rock[3]);
            // The light earth under the turf fades out over three rows, with thresholds of 0.45,
            // 0.33 and 0.21.
            for (int r = depth[x] + 3; r < depth[x] + 6; ++r)
                if (P::bayer(x, r) < 0.45 - 0.12 * (r - depth[x] - 3)) p.set(x, r, L.rock[0]);
        }
        // blades and tufts above the turf line
        for (int x = 0; x < w; ++x) {
            double n = P::noise01(p.ox + x, p.oy, L.salt + 3);
            // About a third of the columns get a one-pixel blade and few get a tall one. The limit
            // ov - 1 leaves a row for the ink on the tip, painted at -h - 1.
            int h = n < 0.35 ? 1 : n < 0.5 ? 2 : n < 0.56 ? std::min(ov - 1, 4) : 0;
            // No blade grows on the outermost column, where _side_faces() clears the corner above
            // the turf.
            if ((kind == Top::LEFT && x == 0) || (kind == Top::RIGHT && x == w - 1)) h = 0;
            for (int r = 1; r <= h; ++r) p.set(x, -1 - r + 1, r == h ? L.lip[0] : L.lip[1]);
            if (h > 0) p.set(x, -h - 1, L.ink);
        }
        if (rng.chance(0.5)) {  // a little flower
            int x = rng.range_int(3, w - 4);
            p.set(x, -3, P::rgb8(240, 214, 96));
            p.set(x, -2, L.lip[2]);
            p.set(x, -4, L.ink);
            p.set(x - 1, -3, L.ink);
            p.set(x + 1, -3, L.ink);
        }
        p.outline(-ov, -1, L.ink);
        // Has to follow the turf loops, because it paints ink and a lit or shaded face over their
        // outer two columns.
        _side_faces(p, kind);
    }

    void _moss(const Piece& p, int ov, Top kind, Rng& rng) const {
        int w = p.w;
        for (int x = 0; x < w; ++x) {
            p.set(x, -1, ov > 0 && P::noise01(p.ox + x, p.oy, L.salt + 4) < 0.2 ? L.lip[1] : L.ink);
            p.set(x, 0, L.lip[0]);
            p.set(x, 1, P::noise01(p.ox + x, p.oy + 1, L.salt) < 0.3 ? L.lip[0] : L.lip[1]);
            p.set(x, 2, L.lip[1]);
            p.set(x, 3, P::bayer(x, 3) < 0.5 ? L.lip[1] : L.lip[2]);
            // moss hanging over the top course of bricks, some of it in long wet strands
            double n = P::noise01(p.ox + x, p.oy, L.salt + 5);
            // Most columns hang 0 to 2 pixels; noise from 0.45 to 0.52 gives a strand of 4 to 7.
            // The longest fills rows 4 to 10 and its shadow falls on row 11.
            int drip = n < 0.3 ? 1 : n < 0.45 ? 2 : n < 0.52 ? 4 + static_cast<int>(P::noise(p.ox + x, p.oy, L.salt) % 4) : 0;
            // Both ends get strands of at least 4 pixels, as END may stand for either side of a
            // ledge.
            if (kind == Top::END && (x < 2 || x >= w - 2)) drip = std::max(drip, 4);
            for (int r = 4; r < 4 + drip; ++r) p.set(x, r, r == 3 + drip ? L.lip[3] : L.lip[2]);
            // The row under each strand goes dark, also where the strand has no length, so the
            // moss always casts a shadow on the bricks.
            p.set(x, 4 + drip, L.rock[3]);
        }
        if (rng.chance(0.7)) {  // a slime bead catching the light
            int x = rng.range_int(2, w - 3);
            p.set(x, 1, L.accent_light);
            p.set(x + 1, 1, L.accent);
            p.set(x, 2, L.accent);
        }
    }

    void _crust(const Piece& p, int ov, int extra, Top kind, Rng& rng) const {
        int w = p.w;
        for (int x = 0; x < w; ++x) {
            // Rows -1 to 5 form the crust, light on top and darker downward, with dithered rows so
            // the bands blend.
            p.set(x, -1, L.ink);
            p.set(x, 0, L.lip[0]);
            p.set(x, 1, P::noise01(p.ox + x, p.oy, L.salt + 6) < 0.2 ? L.lip[0] : L.lip[1]);
            p.set(x, 2, L.lip[1]);
            p.set(x, 3, P::bayer(x, 3) < 0.5 ? L.lip[2] : L.lip[1]);
            p.set(x, 4, L.lip[3]);
            if (P::bayer(x, 5) < 0.5) p.set(x, 5, L.lip[3]);
        }
        // jagged rocks rising from the crust; taller where the sheet gives more room
        int tall = std::min(ov, extra <= 6 ? 3 : extra <= 9 ? 5 : 6);
        // A piece 16 wide gets two or three rocks and one 32 wide four or five. They may overlap,
        // the later one lying in front.
        int count = w / 8 + rng.range_int(0, 1);
        for (int i = 0; i < count; ++i) {
            int cx = rng.range_int(2, w - 3), h = rng.range_int(1, tall);
            // On an end piece the first rock moves to one edge, so the ledge does not stop in a
            // flat line.
            if (kind == Top::END && i == 0) cx = rng.chance(0.5) ? 2 : w - 3;
            for (int r = 0; r < h; ++r) {
                // A rock of height 5 has half widths 2, 2, 1, 1, 0 from the bottom up, so its rows
                // are 5, 5, 3, 3 and 1 pixels wide.
                int half = std::max(0, (h - r) / 2);
                for (int x = cx - half; x <= cx + half; ++x) {
                    Rgba c = x < cx ? L.lip[0] : x == cx ? L.lip[1] : L.lip[2];
                    p.set(x, -2 - r, c);
                }
            }
            // The foot replaces the ink line below the rock and is one pixel wider on each side,
            // which ties the rock to the crust.
            for (int x = cx - h / 2 - 1; x <= cx + h / 2 + 1; ++x) p.set(x, -1, x < cx ? L.lip[1] : L.lip[2]);
        }
        if (rng.chance(0.5)) {  // an ember in the crust
            int x = rng.range_int(1, w - 2);
            p.set(x, 2, L.accent_light);
            p.set(x, 3, L.accent);
        }
        // the top row of the sheet area stays clear so rocks get an outline above them
        for (int x = 0; x < w; ++x) p.set(x, -ov, P::CLEAR);
        // Comes after the rocks and the cleared top row, since it has to follow the final
        // silhouette.
        p.outline(-ov, -1, L.ink);
        (void)kind;
    }

    // Faces of a surface piece that ends the rock on one side.
    void _side_faces(const Piece& p, Top kind) const {
        if (kind != Top::LEFT && kind != Top::RIGHT) return;
        bool left = kind == Top::LEFT;
        int c0 = left ? 0 : p.w - 1, c1 = left ? 1 : p.w - 2;
        for (int y = 0; y < T; ++y) {
            // Rows 0 to 5 carry turf colours, in step with the depth of 5 that _grass() sets for
            // these columns; rock begins below.
            bool turf = y <= 5;
            p.set(c0, y, L.ink);
            p.set(c1, y, turf ? L.lip[left ? 1 : 2] : left ? L.rock[0] : L.rock[3]);
        }
        // Clearing this pixel and inking the one beside it rounds the outer corner.
        p.set(c0, -1, P::CLEAR);
        p.set(c1, -1, L.ink);
        p.set(c0, 0, L.ink);
    }

    void _roots(const Piece& p, Rng& rng) const {
        int n = 1 + rng.range_int(0, 1);
        for (int i = 0; i < n; ++i) {
            int x = rng.range_int(2, p.w - 3), y = rng.range_int(7, 10);
            while (y <= 15) {
                p.set(x, y, L.accent);
                p.set(x + 1, y, L.ink);
                // No sideways step on the last row: x must still be the column of the root's end
                // when the light tip is painted after the loop.
                if (y < 15 && rng.chance(0.3)) x += rng.chance(0.5) ? 1 : -1;
                // The right limit leaves a column for the ink line that runs beside the root.
                x = std::clamp(x, 1, p.w - 3);
                ++y;
            }
            p.set(x, 15, L.accent_light);
        }
        for (int x = 0; x < p.w; ++x)
            if (P::noise01(p.ox + x, p.oy, L.salt + 8) < 0.15) p.set(x, 14, L.rock[2]);
    }

    void _drips(const Piece& p, int extra, Rng& rng) const {
        // moss hanging under the bricks, then slime drips for the room the sheet gives
        for (int x = 0; x < p.w; ++x)
            if (P::noise01(p.ox + x, p.oy, L.salt + 11) < 0.35) p.set(x, 13, L.lip[2]);
        // With no rows below the cell there is room only for a small clump of moss on the face
        // itself.
        if (extra <= 0) {
            int x = rng.range_int(2, p.w - 4);
            p.set(x, 14, L.lip[2]);
            p.set(x + 1, 14, L.lip[1]);
            p.set(x + 1, 13, L.lip[1]);
            return;
        }
        int n = p.w / 16 + 1 + rng.range_int(0, 1);
        for (int i = 0; i < n; ++i) {
            int x = rng.range_int(2, p.w - 3);
            // The first drip uses all the room and the others vary. With extra 5 it fills rows 15
            // to 19, and row 20, the piece's last, is left for the outline.
            int len = i == 0 ? extra : rng.range_int(1, extra);
            for (int r = 0; r < len; ++r) {
                p.set(x, 15 + r, r == 0 ? L.lip[2] : L.accent);
                // The upper half of a drip is two pixels wide: 3 rows of a drip that is 5 long.
                if (r < (len + 1) / 2) p.set(x + 1, 15 + r, r == 0 ? L.lip[2] : L.lip[1]);
            }
            // Drips of three pixels or more end in a bright drop that is wider on its left.
            if (len >= 3) {
                p.set(x, 15 + len - 1, L.accent_light);
                p.set(x - 1, 15 + len - 1, L.accent);
            }
        }
        p.outline(T, T + extra, L.ink);
    }

    void _stalactites(const Piece& p, int extra, Rng& rng) const {
        int n = std::max(1, p.w / 10 + rng.range_int(0, 1));
        for (int i = 0; i < n; ++i) {
            int cx = rng.range_int(3, p.w - 4);
            // The first cone is one pixel shorter than the room below the cell, so the outline
            // under its tip still fits. An extra of 0 or 1 leaves it no length, and it is skipped.
            int len = i == 0 ? extra - 1 : rng.range_int(std::max(1, extra / 3), std::max(1, extra - 1));
            if (len <= 0) continue;
            int base = std::min(3, 1 + len / 3);
            for (int r = 0; r < len; ++r) {
                // The division makes the cone narrow in even steps. With length 8 and base 3 the
                // half widths are 3, 3, 2, 2, 1, 1, 0, 0.
                int half = std::max(0, base - (r * (base + 1)) / len);
                for (int x = cx - half; x <= cx + half; ++x)
                    p.set(x, 16 + r, x < cx ? L.rock[0] : x == cx ? L.rock[1] : L.rock[2]);
            }
            // the rock above the cone swells into it
            for (int x = cx - base - 1; x <= cx + base + 1; ++x) p.set(x, 15, x < cx ? L.rock[2] : L.rock[3]);
            // The spark hangs on the row just under the tip; for the first cone this is the last
            // row of the piece.
            if (rng.chance(0.35)) p.set(cx, 16 + len, L.accent);
        }
        p.outline(T, T + extra, L.ink);
    }
};

// ---------------------------------------------------------------- the forest sheet

const CaveLook FOREST = {
    11,
    Grain::DIRT,
    P::INK,
    {P::rgb8(124, 86, 56), P::rgb8(94, 62, 42), P::rgb8(72, 46, 34), P::rgb8(48, 30, 26)},
    {P::rgb8(170, 212, 86), P::rgb8(104, 166, 64), P::rgb8(62, 120, 52), P::rgb8(38, 78, 44)},
    P::rgb8(148, 104, 62),
    P::rgb8(190, 144, 92),
};

bool paint_forest(const std::string& out_dir) {
    Image img(128, 112);
    CavePainter cave(FOREST);
    int v = 0;
    // The pieces lie on the sheet as they meet in the level: surfaces at y 16, fills with a side
    // at each end at 32 and 48, and undersides at 64. Fill variants run from 0 to 5, and the even
    // ones get a buried root.
    for (int y : {32, 48})
        for (int x : {16, 32, 48}) cave.fill(img, x, y, v++);
    cave.side(img, 0, 32, true, 0);
    cave.side(img, 0, 48, true, 1);
    cave.side(img, 64, 32, false, 0);
    cave.side(img, 64, 48, false, 1);
    // An extra of 6 uses sheet rows 10 to 15 for blades above the cell, so those rows have to stay
    // free of other pieces.
    cave.surface(img, 16, 16, 16, 6, Top::MID, 0);
    cave.surface(img, 32, 16, 16, 6, Top::MID, 1);
    cave.surface(img, 48, 16, 16, 6, Top::MID, 2);
    cave.surface(img, 0, 16, 16, 6, Top::LEFT, 0);
    cave.surface(img, 64, 16, 16, 6, Top::RIGHT, 0);
    for (int x : {16, 32, 48}) cave.underside(img, x, 64, 16, 0, x);
    // Three boards, left end, middle and right end, which reach exactly to the sheet's right edge
    // at 128.
    cave.plank(img, 80, 96, 48);
    return img.save_png(out_dir + "/assets/sprites/tiles/forest/forest_tiles.png");
}

// ---------------------------------------------------------------- the shared cave sheet

// Sewer bricks are painted a little warm and grey: the game tints them cool and green.
const CaveLook SEWER = {
    23,
    Grain::BRICKS,
    P::INK,
    {P::rgb8(150, 150, 136), P::rgb8(114, 116, 106), P::rgb8(86, 88, 82), P::rgb8(44, 46, 46)},
    {P::rgb8(150, 196, 88), P::rgb8(98, 148, 66), P::rgb8(64, 104, 54), P::rgb8(40, 68, 44)},
    P::rgb8(150, 196, 70),
    P::rgb8(214, 244, 140),
};

// The lava abyss rock is painted in cool greys: the game's warm tint turns it to scorched
// red-brown and the yellow cracks to glowing orange.
const CaveLook LAVA = {
    37,
    Grain::COBBLE,
    P::rgb8(20, 12, 18),
    {P::rgb8(150, 140, 150), P::rgb8(112, 104, 114), P::rgb8(78, 72, 82), P::rgb8(50, 44, 54)},
    {P::rgb8(178, 166, 170), P::rgb8(136, 126, 132), P::rgb8(98, 90, 98), P::rgb8(64, 58, 66)},
    P::rgb8(255, 214, 96),
    P::rgb8(255, 250, 196),
};

bool paint_caves(const std::string& out_dir) {
    Image img(928, 960);
    {
        CavePainter cave(SEWER);
        // Numbers the fills from 0 to 9, so the brick extras are spread out: 1, 4 and 7 get a
        // crack, 2 and 6 a rust stain.
        int v = 0;
        for (auto [x, y] : {std::pair{128, 32}, {160, 32}, {192, 32}, {480, 32}, {512, 32}, {544, 32}, {160, 64},
                            {192, 64}, {480, 64}, {512, 64}})
            cave.fill(img, x, y, v++);
        // An extra of 1 leaves a single row above the cell, so these surfaces show hardly more
        // than the ink line over the moss.
        cave.surface(img, 224, 368, 32, 1, Top::MID, 0);
        cave.surface(img, 272, 368, 16, 1, Top::MID, 1);
        cave.surface(img, 304, 368, 16, 1, Top::MID, 2);
        cave.surface(img, 336, 368, 32, 1, Top::MID, 3);
        cave.surface(img, 384, 368, 32, 1, Top::MID, 4);
        cave.surface(img, 432, 368, 32, 1, Top::MID, 5);
        // The two end pieces of the ledge, with long strands on their outer columns.
        cave.surface(img, 192, 368, 16, 1, Top::END, 6);
        cave.surface(img, 480, 368, 16, 1, Top::END, 7);
        struct B { int x, y, w, e; };
        // The last number is the room below the cell. At 0 _drips() paints a moss clump only; at 9
        // the longest drip covers rows 15 to 23 of the piece.
        for (B b : {B{128, 112, 16, 0}, {160, 96, 16, 5}, {224, 112, 32, 4}, {272, 112, 16, 0}, {304, 112, 32, 0},
                    {352, 112, 16, 9}, {384, 112, 16, 0}, {416, 112, 32, 0}, {512, 96, 16, 5}, {544, 112, 16, 0}})
            cave.underside(img, b.x, b.y, b.w, b.e, b.x / 16);
        cave.side(img, 432, 320, true, 0);
        cave.side(img, 432, 336, true, 1);
        cave.side(img, 480, 320, true, 2);
        cave.side(img, 480, 336, true, 3);
        cave.side(img, 240, 320, false, 0);
        cave.side(img, 240, 336, false, 1);
        cave.side(img, 192, 320, false, 2);
        cave.side(img, 192, 336, false, 3);
        cave.plank(img, 755, 16, 170);
    }
    {
        // The sewer pieces end at sheet row 383 and the lava pieces start at 629, so the two sets
        // share one image without touching.
        CavePainter cave(LAVA);
        // v runs on through both blocks, from 0 to 21, and every third fill gets a glowing crack,
        // eight in all.
        int v = 0;
        for (int y : {704, 736, 768, 800})
            for (int x : {96, 128, 160, 192}) cave.fill(img, x, y, v++);
        for (int y : {736, 768, 800})
            for (int x : {336, 368}) cave.fill(img, x, y, v++);
        // More room above the cell means taller rocks: an extra of 6 allows 3 pixels, 9 allows 5
        // and 11 allows 6.
        cave.surface(img, 208, 640, 32, 9, Top::MID, 0);
        cave.surface(img, 256, 640, 32, 9, Top::MID, 1);
        cave.surface(img, 176, 640, 16, 11, Top::MID, 2);
        cave.surface(img, 304, 640, 16, 11, Top::MID, 3);
        cave.surface(img, 144, 640, 16, 6, Top::END, 4);
        cave.surface(img, 336, 640, 16, 6, Top::END, 5);
        struct B { int x, w, e; };
        // The deepest of these pieces has 11 rows below its cell and ends at row 954, inside the
        // 960 rows of the sheet.
        for (B b : {B{144, 16, 6}, {176, 16, 11}, {208, 32, 9}, {256, 32, 9}, {304, 16, 11}, {336, 16, 6}})
            cave.underside(img, b.x, 928, b.w, b.e, b.x / 16);
        int s = 0;
        for (int y : {752, 768, 800, 816}) {
            cave.side(img, 48, y, true, s);
            // s moves on only here, so the left and right face at one height share a variant.
            // Variant 2 reaches the fill as 42, a multiple of 3, and gets the glowing crack.
            cave.side(img, 432, y, false, s++);
        }
    }
    return img.save_png(out_dir + "/assets/sprites/tiles/caves/mainlev_build.png");
}

// ---------------------------------------------------------------- the big cavern sheet

enum class Face { TOP, BOTTOM, LEFT, RIGHT };

enum class Stone { CRYPT, CASTLE, CAMP };

struct CavernLook {
    uint32_t salt;
    // Counted in tiles. A frame block is 4 columns wide, so starting at 13, 17 and 25 the looks
    // take columns 13 to 16, 17 to 20 and 25 to 28 and never overlap.
    int frame_col, hole_col;  // both blocks start at row 0 and row 4
    Stone stone;
    Rgba ink;
    Rgba edge[5];   // light to dark, the last one close to the dark body
    // Each stone gives these three slots its own meaning in face_colour(), so a look has to fill
    // them to suit its stone.
    Rgba extra[3];  // moss for the crypt, turf for the camp, the cornice cap for the castle
};

// Damp old crypt stone with moss in the joints.
const CavernLook CRYPT = {
    51, 13, 13, Stone::CRYPT, P::INK,
    {P::rgb8(178, 186, 166), P::rgb8(146, 156, 138), P::rgb8(118, 128, 112), P::rgb8(92, 100, 90), P::rgb8(66, 70, 66)},
    {P::rgb8(128, 170, 92), P::rgb8(86, 130, 70), P::rgb8(58, 92, 56)},
};
// Dressed castle blocks under a bright cornice; the game tints them a cold violet.
const CavernLook CASTLE = {
    67, 17, 17, Stone::CASTLE, P::rgb8(16, 12, 26),
    {P::rgb8(214, 210, 230), P::rgb8(166, 160, 192), P::rgb8(124, 118, 156), P::rgb8(88, 82, 116), P::rgb8(60, 56, 80)},
    {P::rgb8(236, 232, 246), P::rgb8(40, 36, 56), P::rgb8(0, 0, 0)},
};
// Packed earth of the goblin camp under a strip of turf, with roots under the ceilings.
const CavernLook CAMP = {
    83, 25, 25, Stone::CAMP, P::rgb8(30, 16, 12),
    {P::rgb8(214, 164, 100), P::rgb8(178, 126, 74), P::rgb8(140, 94, 56), P::rgb8(102, 68, 44), P::rgb8(70, 50, 38)},
    {P::rgb8(176, 210, 90), P::rgb8(112, 164, 62), P::rgb8(68, 114, 50)},
};

// Floors get a thicker face because turf, cornice or two brick courses have to fit in it. RAMP in
// face_colour() has 7 columns for this reason, and the other faces read only the first 5.
int face_depth(Face f) { return f == Face::TOP ? 7 : 5; }

// The colour of a face pixel d pixels in from the open side; clear past the face, so the
// level's dark body shows through.
Rgba face_colour(const CavernLook& L, Face f, int d, int along, int sx, int sy) {
    int depth = face_depth(f);
    // Callers may pass any distance: a large one, such as the 99 that paint_frame() starts from,
    // simply gives a clear pixel.
    if (d < 0 || d >= depth) return P::CLEAR;
    if (d == 0) return L.ink;
    double n = P::noise01(sx, sy, L.salt);
    // noise runs along the face in sheet pixels, so each edge tile has its own moss and roots
    int an = f == Face::TOP || f == Face::BOTTOM ? sx : sy;
    // a ragged inner edge, so faces melt into the body instead of ending on a ruled line
    if (d == depth - 1 && P::noise01(an, d + static_cast<int>(f) * 7, L.salt + 1) < 0.45) return P::CLEAR;
    // Rows follow the order of Face, columns are the distance d; column 0 is not reached because
    // ink has already been returned. Left faces start at shade 1, right faces at 2 and undersides
    // at 3, which puts the light at the top left.
    static const int RAMP[4][7] = {{0, 0, 1, 1, 2, 3, 4}, {0, 3, 3, 4, 4, 4, 4}, {0, 1, 2, 3, 4, 4, 4}, {0, 2, 3, 4, 4, 4, 4}};
    Rgba c = L.edge[RAMP[static_cast<int>(f)][d]];
    // Adding the period before the second modulo keeps the result positive for a negative
    // position: -3 gives 5 for bricks of 8.
    int a8 = ((along % 8) + 8) % 8, a16 = ((along % 16) + 16) % 16;
    switch (L.stone) {
    case Stone::CRYPT:
        if (f == Face::TOP) {
            if (d == 4) c = L.edge[4];  // the mortar between two courses
            int joint = d < 4 ? 7 : 3;  // the lower course is offset by half a brick
            // Upright joints skip the innermost row, whose ragged gaps already break the edge.
            if (d >= 1 && d != 4 && a8 == joint && d < depth - 1) c = L.edge[4];
            // The noise depends only on the place along the face, so a mossy column is green on
            // both of its rows instead of speckled.
            if (d <= 2 && P::noise01(an, 0, L.salt + 2) < 0.4) c = d == 1 ? L.extra[0] : L.extra[1];
            if (d == 3 && P::noise01(an, 0, L.salt + 3) < 0.2) c = L.extra[2];
        } else {
            if (a8 == 7 && d >= 1 && d < depth - 1) c = L.edge[4];
            if (d == 1 && P::noise01(an, 1, L.salt + 4) < 0.18) c = L.extra[1];
        }
        break;
    case Stone::CASTLE:
        if (f == Face::TOP) {
            // The cornice takes depths 1 to 3 unbroken; the block joints start below the groove,
            // every 16 pixels, with a dark column followed by a light one.
            if (d == 1) c = L.extra[0];
            else if (d == 3) c = L.extra[1];  // the groove under the cornice
            else if (d >= 4 && a16 == 15) c = L.edge[4];
            else if (d >= 4 && a16 == 0) c = L.edge[1];
        } else if (a16 == 15 && d >= 1 && d < depth - 1) {
            c = L.edge[4];
        } else if (a16 == 0 && d >= 1 && d < depth - 1) {
            // The light edge beside the joint is brightest on faces that look left and duller on
            // the others.
            c = L.edge[f == Face::LEFT ? 0 : 2];
        }
        break;
    case Stone::CAMP:
        if (f == Face::TOP) {
            int turf = 3 + (P::noise01(an, 0, L.salt + 5) < 0.35 ? 1 : 0);
            // With a turf of 3 the depths 1, 2 and 3 are light, middle and dark green; a turf of 4
            // has one more middle row.
            if (d <= turf) c = d == 1 ? L.extra[0] : d < turf ? L.extra[1] : L.extra[2];
        } else if (f == Face::BOTTOM && P::noise01(an, 2, L.salt + 6) < 0.18) {
            c = d <= 2 ? P::rgb8(170, 124, 76) : L.edge[4];  // a root showing in the ceiling
        }
        // Comparing with the plain ramp colour lets pebbles fall only on bare earth, not on turf
        // or roots.
        if (n > 0.975 && d > 1 && c == L.edge[RAMP[static_cast<int>(f)][d]]) c = P::rgb8(176, 168, 156);  // a pebble
        break;
    }
    // Comes last, so the wear also darkens moss, joints and turf, but spares the outline and the
    // row next to it.
    if (n < 0.06 && d > 1) c = P::darken(c, 0.15);
    return c;
}

// The 4 x 4 frame block: one big rounded slab whose outer faces are the level's edge tiles.
void paint_frame(Image& img, const CavernLook& L) {
    int ox = L.frame_col * T, oy = 0;
    for (int py = 0; py < 4 * T; ++py)
        for (int px = 0; px < 4 * T; ++px) {
            int c = px % T, r = py % T, i = px / T, j = py / T;
            bool l = i == 0, rt = i == 3, u = j == 0, d = j == 3;
            struct Cand { Face f; int dist; int along; };
            // A pixel in one of the four inner tiles finds no outer face and keeps 99, which
            // face_colour() turns into clear.
            Cand best{Face::TOP, 99, 0};
            auto take = [&](Face f, int dist, int along) {
                // The nearest face wins. On a tie the earlier call stays, so a top face beats a
                // side, and a side beats the bottom.
                if (dist < best.dist) best = {f, dist, along};
            };
            if (u) take(Face::TOP, r, c);
            if (l) take(Face::LEFT, c, r);
            if (rt) take(Face::RIGHT, 15 - c, r);
            if (d) take(Face::BOTTOM, 15 - r, c);
            // rounded outer corners
            int corner = 99;
            // Measures from a diagonal cut across the corner. Pixels with c + r below 2 give a
            // negative value and are cleared, which removes three pixels per corner.
            if (u && l) corner = c + r - 2;
            if (u && rt) corner = (15 - c) + r - 2;
            if (d && l) corner = c + (15 - r) - 2;
            if (d && rt) corner = (15 - c) + (15 - r) - 2;
            if (corner < 0) {
                img.set_pixel(ox + px, oy + py, P::CLEAR);
                continue;
            }
            // Where the cut is nearer than the face, its distance counts, so the ink runs on round
            // the corner: at c 1, r 1 the distance drops from 1 to 0.
            if (corner < best.dist) best.dist = corner;
            Rgba col = face_colour(L, best.f, best.dist, best.along, ox + px, oy + py);
            img.set_pixel(ox + px, oy + py, col);
        }
}

// The 3 x 3 hole block: rock round a one-tile hole; the diagonal tiles hold the inner corners.
void paint_hole(Image& img, const CavernLook& L) {
    // The block sits right under the frame block, on tile rows 4 to 6.
    int ox = L.hole_col * T, oy = 4 * T;
    for (int py = 0; py < 3 * T; ++py)
        for (int px = 0; px < 3 * T; ++px) {
            int i = px / T, j = py / T;
            Rgba col = P::CLEAR;
            // 0 is the pixel touching the hole and the count grows away from it; -1 marks the
            // middle column, which has no sideways distance.
            int cx = i == 0 ? T - 1 - px : i == 2 ? px - 2 * T : -1;       // pixels to the hole sideways
            int cy = j == 0 ? T - 1 - py : j == 2 ? py - 2 * T : -1;       // and up or down
            // The names are turned round on purpose of the view: the tile left of the hole shows
            // its right face, and the tile below the hole shows its top.
            Face side = i == 0 ? Face::RIGHT : Face::LEFT;
            Face vert = j == 0 ? Face::BOTTOM : Face::TOP;
            // In the diagonal tiles the larger distance decides, so the face bends round the
            // corner of the hole. At px 12, py 14 the distances are 3 and 1, and the pixel takes
            // depth 3 of the side face.
            if (i == 1 && j == 1) col = P::CLEAR;
            else if (i == 1) col = face_colour(L, vert, cy, px, ox + px, oy + py);
            else if (j == 1) col = face_colour(L, side, cx, py, ox + px, oy + py);
            else if (cx >= cy) col = face_colour(L, side, cx, py, ox + px, oy + py);
            else col = face_colour(L, vert, cy, px, ox + px, oy + py);
            img.set_pixel(ox + px, oy + py, col);
        }
}

Rgba grey(int i) {
    static const Rgba G[4] = {P::rgb8(168, 164, 176), P::rgb8(128, 124, 138), P::rgb8(92, 88, 102), P::rgb8(62, 58, 72)};
    // The index is clamped, so 0 is the lightest grey and anything above 3 the darkest.
    return G[std::clamp(i, 0, 3)];
}

// Hanging cones start at row 0 and standing ones at row 15, both with the wide end first. Base 2
// and length 12 give four rows each of 5, 3 and 1 pixels. Nothing is clipped to the tile, so cx
// and base must keep the cone inside it.
void cone(Image& img, int tx, int ty, int cx, int base, int len, bool hang) {
    for (int r = 0; r < len; ++r) {
        int half = std::max(0, base - (r * (base + 1)) / std::max(1, len));
        int y = hang ? r : 15 - r;
        for (int x = cx - half; x <= cx + half; ++x)
            img.set_pixel(tx + x, ty + y, grey(x < cx ? 0 : x == cx ? 1 : 2));
    }
}

// Called once per tile, after its last pixel, since the ink has to follow the finished shape.
void finish(Image& img, int col, int row) {
    P::outline(img, col * T, row * T, T, T, P::INK, false, true);
}

void paint_decorations(Image& img) {
    // stalactites hanging from a ceiling
    const int stalac[4][4] = {{7, 2, 12, 0}, {4, 3, 8, 1}, {10, 1, 6, 1}, {6, 2, 13, 1}};
    // Each row of the table holds the centre column, base half width, length and whether a second
    // cone is added.
    for (int k = 0; k < 4; ++k) {
        int tx = (1 + k) * T, ty = 7 * T;
        cone(img, tx, ty, stalac[k][0], stalac[k][1], stalac[k][2], true);
        // The second cone goes to the other side of the tile, column 3 or 12, and grows longer
        // with k: 6, 7 and 8 pixels.
        if (stalac[k][3]) cone(img, tx, ty, stalac[k][0] > 7 ? 3 : 12, 1, 5 + k, true);
        // The drop takes the first row below the cone. The longest is 13, so it still falls inside
        // the tile.
        img.set_pixel(tx + stalac[k][0], ty + stalac[k][2], P::rgb8(150, 200, 230));  // a drop at the tip
        finish(img, 1 + k, 7);
    }
    // stalagmites rising from a floor
    const int stalag[4][4] = {{8, 2, 10, 0}, {5, 3, 7, 1}, {10, 2, 12, 1}, {7, 1, 6, 0}};
    for (int k = 0; k < 4; ++k) {
        int tx = (1 + k) * T, ty = 11 * T;
        cone(img, tx, ty, stalag[k][0], stalag[k][1], stalag[k][2], false);
        if (stalag[k][3]) cone(img, tx, ty, stalag[k][0] > 7 ? 3 : 12, 1, 4, false);
        finish(img, 1 + k, 11);
    }
    // rocks
    for (int k = 0; k < 4; ++k) {
        int tx = (3 + k) * T, ty = 13 * T;
        // Seeded by tile number, so the rocks do not depend on what was painted before. Grass and
        // vines use other first numbers to get sequences of their own.
        Rng rng(hash_list({13, k}));
        int n = 1 + k % 3;
        for (int i = 0; i < n; ++i) {
            int rx = 2 + rng.range_int(0, 2), ry = 1 + rng.range_int(0, 2);
            // Puts the lowest row of each rock on row 15, whatever its height, so all of them
            // stand on the floor.
            int cx = 3 + rng.range_int(0, 9), cy = 15 - ry;
            P::ellipse(img, tx + cx, ty + cy, rx, ry, grey(1));
            for (int x = -rx; x <= rx; ++x) P::shade_if_painted(img, tx + cx + x, ty + cy + ry - 0, grey(2));
            P::shade_if_painted(img, tx + cx - rx + 1, ty + cy - ry + 1, grey(0));
            P::shade_if_painted(img, tx + cx - rx + 2, ty + cy - ry + 1, grey(0));
        }
        finish(img, 3 + k, 13);
    }
    // mushrooms: red caps with spots, blue glowing ones, pale ones
    struct M { int col, row; Rgba cap, spot; };
    const M shrooms[6] = {{3, 9, P::rgb8(206, 58, 52), P::rgb8(250, 236, 220)},
                          {4, 9, P::rgb8(88, 170, 236), P::rgb8(200, 240, 255)},
                          {6, 9, P::rgb8(186, 120, 210), P::rgb8(236, 200, 250)},
                          {4, 10, P::rgb8(214, 160, 96), P::rgb8(246, 220, 170)},
                          {5, 10, P::rgb8(88, 220, 170), P::rgb8(210, 255, 230)},
                          {6, 10, P::rgb8(206, 58, 52), P::rgb8(250, 236, 220)}};
    for (int k = 0; k < 6; ++k) {
        const M& m = shrooms[k];
        int tx = m.col * T, ty = m.row * T;
        int n = 1 + k % 2;
        for (int i = 0; i < n; ++i) {
            // A single mushroom stands in the middle; a pair stands at columns 5 and 11 with the
            // second one smaller. For k 1 the stems are 6 and 4 pixels high.
            int cx = n == 1 ? 8 : (i == 0 ? 5 : 11), h = (i == 0 ? 5 : 3) + k % 2, rx = i == 0 ? 3 : 2;
            // The stem ends on row 14, which leaves row 15 free for the outline under it.
            P::rect(img, tx + cx, ty + 15 - h, 1, h, P::rgb8(232, 222, 200));
            img.set_pixel(tx + cx + 1, ty + 14, P::rgb8(180, 168, 150));
            // The cap has two rows, the upper one a pixel shorter at each end: 5 over 7 pixels for
            // a half width of 3. Only the right half of the lower row is darkened.
            for (int y = 0; y < 2; ++y)
                for (int x = -rx + (y == 0 ? 1 : 0); x <= rx - (y == 0 ? 1 : 0); ++x)
                    img.set_pixel(tx + cx + x, ty + 15 - h - 2 + y, y == 1 && x > 0 ? P::darken(m.cap, 0.25) : m.cap);
            img.set_pixel(tx + cx - 1, ty + 15 - h - 2, m.spot);
            if (rx > 2) img.set_pixel(tx + cx + 2, ty + 15 - h - 1, m.spot);
        }
        finish(img, m.col, m.row);
    }
    // grass tufts, some with a flower
    const int grass[7][2] = {{1, 8}, {0, 9}, {2, 9}, {9, 9}, {10, 9}, {9, 10}, {11, 10}};
    for (int k = 0; k < 7; ++k) {
        int tx = grass[k][0] * T, ty = grass[k][1] * T;
        Rng rng(hash_list({17, k}));
        int cx = 4 + rng.range_int(0, 7);
        int blades = 4 + rng.range_int(0, 3);
        for (int b = 0; b < blades; ++b) {
            // With cx from 4 to 11 and at most 7 blades, x stays from 1 to 14, so even a tip that
            // leans by one pixel does not leave the tile.
            int x = cx + b - blades / 2, h = 2 + rng.range_int(0, 4);
            int lean = rng.chance(0.5) ? 1 : -1;
            for (int r = 0; r < h; ++r)
                img.set_pixel(tx + x + (r == h - 1 && h > 3 ? lean : 0), ty + 15 - r,
                              r == h - 1 ? P::rgb8(170, 212, 86) : r < 2 ? P::rgb8(62, 120, 52) : P::rgb8(104, 166, 64));
        }
        // Tufts 0, 3 and 6 carry a flower. Its height is fixed and does not follow the blades.
        if (k % 3 == 0) {
            int fx = cx + 1, fy = 15 - 6;
            img.set_pixel(tx + fx, ty + fy + 1, P::rgb8(62, 120, 52));
            img.set_pixel(tx + fx, ty + fy, P::rgb8(250, 214, 90));
            img.set_pixel(tx + fx - 1, ty + fy, P::rgb8(240, 120, 150));
            img.set_pixel(tx + fx + 1, ty + fy, P::rgb8(240, 120, 150));
            img.set_pixel(tx + fx, ty + fy - 1, P::rgb8(240, 120, 150));
        }
        finish(img, grass[k][0], grass[k][1]);
    }
    // hanging vines with leaves
    const int vines[5] = {1, 2, 3, 5, 6};
    for (int k = 0; k < 5; ++k) {
        int tx = vines[k] * T, ty = 12 * T;
        Rng rng(hash_list({19, k}));
        // The length is at most 15, which keeps a row free for the berry.
        int x = 4 + rng.range_int(0, 7), len = 8 + rng.range_int(0, 7);
        for (int r = 0; r < len; ++r) {
            if (r > 0 && r % 3 == 0) x += rng.chance(0.5) ? 1 : -1;
            // Leaves reach two pixels to the side, so the stem keeps two columns away from the
            // tile's edges.
            x = std::clamp(x, 2, 13);
            img.set_pixel(tx + x, ty + r, P::rgb8(70, 128, 56));
            if (r % 4 == 2) {
                // Leaves alternate: rows 2 and 10 have theirs on the left, rows 6 and 14 on the
                // right.
                int side = (r / 4) % 2 ? 1 : -1;
                img.set_pixel(tx + x + side, ty + r, P::rgb8(118, 178, 72));
                img.set_pixel(tx + x + side * 2, ty + r - 1, P::rgb8(150, 200, 86));
            }
        }
        // x still holds the column of the last stem pixel, so the berry hangs right under the tip.
        if (k % 2 == 0) img.set_pixel(tx + x, ty + len, P::rgb8(200, 90, 140));  // a berry
        finish(img, vines[k], 12);
    }
    // iron chains; the third one ends in a hook
    const int chains[3][3] = {{14, 7, 16}, {15, 7, 12}, {14, 8, 10}};
    for (int k = 0; k < 3; ++k) {
        int tx = chains[k][0] * T, ty = chains[k][1] * T, len = chains[k][2];
        Rgba iron = P::rgb8(150, 150, 164), iron_d = P::rgb8(92, 92, 106), iron_l = P::rgb8(206, 206, 220);
        // The first and third chain share column 7, and the third tile lies directly below the
        // first, whose 16 rows are all used, so together they can read as one long chain.
        int cx = 7 + k % 2;
        for (int y = 0; y < len; ++y) {
            int phase = y % 5;
            if (phase < 3) {  // a link seen face on: a ring three pixels wide
                img.set_pixel(tx + cx - 1, ty + y, phase == 0 ? iron_l : iron);
                img.set_pixel(tx + cx + 1, ty + y, iron_d);
                // The middle row of the ring leaves its centre open, which makes it look like a
                // link and not a bar.
                if (phase != 1) img.set_pixel(tx + cx, ty + y, phase == 0 ? iron_l : iron_d);
            } else {          // and one edge on
                img.set_pixel(tx + cx, ty + y, phase == 3 ? iron_l : iron);
            }
        }
        if (k == 2) {
            // The hook goes on from the last link: two pixels down, one across at the bottom and
            // two up on the right. With a length of 10 it ends on row 12.
            img.set_pixel(tx + cx, ty + len, iron);
            img.set_pixel(tx + cx, ty + len + 1, iron);
            img.set_pixel(tx + cx + 1, ty + len + 2, iron_d);
            img.set_pixel(tx + cx + 2, ty + len + 1, iron);
            img.set_pixel(tx + cx + 2, ty + len, iron_l);
        }
        finish(img, chains[k][0], chains[k][1]);
    }
}

// Plank tiles are painted dark: the game brightens them almost twofold when it draws them.
void paint_cavern_planks(Image& img) {
    Rgba wood[4] = {P::rgb8(112, 84, 58), P::rgb8(88, 64, 44), P::rgb8(62, 44, 32), P::rgb8(42, 30, 24)};
    Rgba ink = P::rgb8(14, 10, 12);
    const int cols[3] = {5, 7, 10};
    for (int k = 0; k < 3; ++k) {
        int tx = cols[k] * T, ty = 8 * T;
        for (int x = 0; x < T; ++x)
            for (int r = 0; r < 6; ++r) {
                Rgba c = r == 0 || r == 5 ? ink : r == 1 ? wood[0] : r == 4 ? wood[2] : wood[1];
                // k * 16 shifts the noise, so the three boards do not share one grain.
                if ((r == 2 || r == 3) && P::noise01(x + k * 16, r, 99) < 0.2) c = wood[2];
                img.set_pixel(tx + x, ty + r, c);
            }
        if (k == 1) {  // the middle board: a joint and two nails
            for (int r = 1; r < 5; ++r) img.set_pixel(tx, ty + r, wood[3]);
            img.set_pixel(tx + 2, ty + 2, P::rgb8(120, 120, 128));
            img.set_pixel(tx + 13, ty + 2, P::rgb8(120, 120, 128));
        }
        if (k == 0 || k == 2) {
            // The two ends mirror each other: columns 0, 1, 3 and 5 on the left match 15, 14, 12
            // and 10 on the right.
            int e = k == 0 ? 0 : T - 1, in = k == 0 ? 1 : T - 2;
            img.set_pixel(tx + e, ty, P::CLEAR);
            img.set_pixel(tx + e, ty + 5, P::CLEAR);
            for (int r = 1; r < 5; ++r) img.set_pixel(tx + e, ty + r, ink);
            img.set_pixel(tx + in, ty + 1, wood[1]);
            img.set_pixel(tx + (k == 0 ? 3 : 12), ty + 2, P::rgb8(120, 120, 128));
            // a rope lashing round the end board
            for (int r = 1; r < 5; ++r) img.set_pixel(tx + (k == 0 ? 5 : 10), ty + r, P::rgb8(132, 110, 70));
        }
    }
}

bool paint_caverns(const std::string& out_dir) {
    // 29 columns end with the camp's block at 25 to 28, and 14 rows end with the rocks on row 13,
    // so a block placed further out needs a larger sheet.
    Image img(29 * T, 14 * T);
    for (const CavernLook* L : {&CRYPT, &CASTLE, &CAMP}) {
        // The blocks fill tile rows 0 to 6 from column 13 on; the decorations lie left of them or
        // below, so the order of the calls does not matter.
        paint_frame(img, *L);
        paint_hole(img, *L);
    }
    paint_decorations(img);
    paint_cavern_planks(img);
    return img.save_png(out_dir + "/assets/sprites/tiles/caverns/huge_caverns.png");
}

// ---------------------------------------------------------------- liquid strips

// Four frames of 16 x 8. Frame f shows the strip from x = 16 f of one 64-pixel loop, so a frame
// joins the next one seamlessly where neighbouring columns of a pool meet.
bool paint_liquid(const std::string& path, const Rgba ramp[5], uint32_t salt) {
    Image img(64, 8);
    const double PI = 3.14159265358979;
    for (int x = 0; x < 64; ++x) {
        // Both waves run a whole number of times, 5 and 3, over the 64 columns, so the last column
        // meets the first without a jump. A fraction here would show as a seam.
        double a = std::sin(2 * PI * x * 5 / 64.0), b = std::sin(2 * PI * x * 3 / 64.0 + 1.3);
        double crest = a * 0.6 + b * 0.4;
        // The weights add up to 1, so crest lies between -1 and 1. Above 0.35 the liquid reaches
        // row 0; elsewhere it starts at row 1 and the row above stays clear.
        int top = crest > 0.35 ? 0 : 1;
        for (int y = 0; y < 8; ++y) {
            Rgba c = P::CLEAR;
            if (y >= top) {
                // Depth darkens the liquid in steps: the lightest colour on the surface, then a
                // dither whose threshold grows from 0.3 on row 3 to 0.6 on row 4, and the deepest
                // colour alone on row 7.
                if (y == top) c = ramp[0];
                else if (y == top + 1) c = crest > -0.2 ? ramp[1] : ramp[2];
                else if (y < 5) c = P::bayer(x, y) < (y - 2) * 0.3 ? ramp[3] : ramp[2];
                else c = y == 7 ? ramp[4] : P::bayer(x, y) < 0.5 ? ramp[3] : ramp[4];
            }
            img.set_pixel(x, y, c);
        }
        // glints riding the waves, and a bubble now and then
        if (crest > 0.75) img.set_pixel(x, top + 1, ramp[0]);
        if (P::noise01(x, 0, salt) < 0.07) {
            // The bubble starts on rows 3 to 5 and is two pixels high, so it ends on row 6 and
            // never touches the bottom row.
            int by = 3 + static_cast<int>(P::noise(x, 1, salt) % 3);
            img.set_pixel(x, by, ramp[0]);
            img.set_pixel(x, by + 1, ramp[1]);
        }
    }
    return img.save_png(path);
}

bool paint_liquids(const std::string& out_dir) {
    const Rgba toxic[5] = {P::rgb8(214, 255, 150), P::rgb8(130, 224, 74), P::rgb8(92, 190, 60), P::rgb8(58, 136, 48),
                           P::rgb8(36, 90, 40)};
    const Rgba lava[5] = {P::rgb8(255, 246, 168), P::rgb8(255, 190, 60), P::rgb8(250, 120, 30), P::rgb8(206, 70, 24),
                          P::rgb8(140, 34, 20)};
    bool ok = paint_liquid(out_dir + "/assets/sprites/ai/liquids/liquid_toxic.png", toxic, 3);
    // The call stands before && ok, so the second strip is painted even when saving the first one
    // failed.
    ok = paint_liquid(out_dir + "/assets/sprites/ai/liquids/liquid_lava.png", lava, 5) && ok;
    return ok;
}

bool paint_tiles(const std::string& out_dir) {
    bool ok = paint_forest(out_dir);
    ok = paint_caves(out_dir) && ok;
    ok = paint_caverns(out_dir) && ok;
    return ok;
}
}

// The liquids are registered under a name of their own, because paint_tiles() covers only the
// three rock sheets.
ASSETGEN_PAINTER("tiles", paint_tiles);
ASSETGEN_PAINTER("liquids", paint_liquids);
