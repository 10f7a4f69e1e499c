/*
 * Paints a theme's rock in three passes over the level grid, and its planks separately, both
 * driven by one static table of themes. The first pass lays a flat body with an optional pattern
 * on it, the second covers its rims with edge and inner-corner pieces, and the third puts
 * decorations in open cells next to the rock. Variants come from hashes of the cell position, so
 * repeated draws match. A theme outside the table draws nothing.
 */
#include "game/art/HugeCaverns.hpp"

#include <map>

#include "engine/gfx/Textures.hpp"
#include "game/art/TileSink.hpp"

namespace {
using TilePos = HugeCaverns::TilePos;
using List = std::vector<TilePos>;

const TilePos PLANK_LEFT{5, 8}, PLANK_MID{7, 8}, PLANK_RIGHT{10, 8};
const List STALAC_GREY = {{1, 7}, {2, 7}, {3, 7}, {4, 7}};
const List STALAG_GREY = {{1, 11}, {2, 11}, {3, 11}, {4, 11}};
const List ROCKS = {{3, 13}, {4, 13}, {5, 13}, {6, 13}};
const List MUSHROOMS = {{3, 9}, {4, 9}, {6, 9}, {4, 10}, {5, 10}, {6, 10}};
const List GRASS = {{1, 8}, {0, 9}, {2, 9}, {9, 9}, {10, 9}, {9, 10}, {11, 10}};
const List VINES = {{1, 12}, {2, 12}, {3, 12}, {5, 12}, {6, 12}};
const List CHAINS = {{14, 7}, {15, 7}, {14, 8}};

List join(std::initializer_list<const List*> lists) {
    List out;
    for (const List* l : lists) out.insert(out.end(), l->begin(), l->end());
    return out;
}

// Built on the first call, by which time the lists above must be constructed, since their entries
// are copied in. The map never changes afterwards, so pointers handed out by set stay valid.
const std::map<std::string, HugeCaverns::Set>& SETS() {
    static const std::map<std::string, HugeCaverns::Set> s = {
        {"cripta", {{13, 0}, {13, 4}, {1, 1, 1}, join({&STALAC_GREY, &CHAINS}), join({&STALAG_GREY, &ROCKS, &MUSHROOMS}),
                    "assets/sprites/tiles/caverns/rock_cripta.png"}},
        {"castelo", {{17, 0}, {17, 4}, {0.88, 0.86, 0.95}, CHAINS, ROCKS, "assets/sprites/tiles/caverns/rock_castelo.png"}},
        {"deserto", {{25, 0}, {25, 4}, {1, 1, 1}, join({&VINES, &STALAC_GREY}), join({&GRASS, &MUSHROOMS, &ROCKS}),
                     "assets/sprites/tiles/caverns/rock_deserto.png"}},
    };
    return s;
}

// Negating as unsigned keeps the most negative value defined, where -v would overflow.
unsigned long long uabs(long long v) { return v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v); }

Rect2 tile_src(TilePos t) { return {t.first * 16.0, t.second * 16.0, 16, 16}; }

// The quarter of a tile on the side of diagonal (qx, qy), as a source or as part of a cell.
Rect2 quarter(Rect2 r, int qx, int qy) { return {r.x + (qx > 0 ? 8 : 0), r.y + (qy > 0 ? 8 : 0), 8, 8}; }
}

bool HugeCaverns::has(const std::string& theme) { return SETS().count(theme) > 0; }

const HugeCaverns::Set* HugeCaverns::set(const std::string& theme) {
    auto it = SETS().find(theme);
    return it == SETS().end() ? nullptr : &it->second;
}

const Texture* HugeCaverns::texture() { return Textures::get(SHEET); }

const Texture* HugeCaverns::body_texture(const std::string& theme) {
    const Set* s = set(theme);
    if (!s || s->body.empty() || !Textures::exists(s->body)) return nullptr;
    return Textures::get(s->body);
}

void HugeCaverns::draw_solid(TileSink& canvas, const std::string& theme, const CellSet& cells, int width, int height,
                             const CellSet& blocked) {
    const Set* s = set(theme);
    if (!s) return;
    const Texture* sheet = texture();
    const Color tint = s->tint;
    auto solid = [&](int x, int y) { return x < 0 || y < 0 || x >= width || y >= height || cells.has(x, y); };
    auto open = [&](int x, int y) { return !solid(x, y); };

    Color body = FILL * tint;
    body.a = 1.0;
    const Texture* grain = body_texture(theme);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!cells.has(x, y)) continue;
            // Each open side pulls the body in by INSET: with only its left side open, column 3 is
            // filled from x = 50 to 64.
            double l = open(x - 1, y) ? INSET : 0, r = open(x + 1, y) ? INSET : 0;
            double u = open(x, y - 1) ? INSET : 0, d = open(x, y + 1) ? INSET : 0;
            Rect2 area{x * T + l, y * T + u, T - l - r, T - u - d};
            canvas.fill(area, body);
            if (grain) {
                // BODY_TILE is a multiple of T, so a cell's window never crosses the pattern's
                // edge: column 5 starts at 80 % 64 = 16. The inset shifts source and target alike,
                // which keeps the pattern aligned.
                double sx = static_cast<double>((x * T) % BODY_TILE), sy = static_cast<double>((y * T) % BODY_TILE);
                canvas.blit(grain, {sx + l, sy + u, area.w, area.h}, area, tint);
            }
        }
    if (!sheet) return;

    // The frame is a 4 x 4 block: outer columns and rows hold the edges, the middle two are
    // variants chosen by v. From frame (13, 0), dx = 1, dy = 0, v = 2 gives tile (16, 2).
    auto frame_tile = [&](int dx, int dy, int v) {
        int col = s->frame.first + (dx < 0 ? 0 : dx > 0 ? 3 : v);
        int row = s->frame.second + (dy < 0 ? 0 : dy > 0 ? 3 : v);
        return tile_src({col, row});
    };
    // Corners come from the opposite side of the hole block: diagonal (-1, -1) takes offset (2,
    // 2), and (1, 1) takes (0, 0).
    auto hole_tile = [&](int qx, int qy) { return tile_src({s->hole.first + 1 - qx, s->hole.second + 1 - qy}); };
    const int DIAG[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!cells.has(x, y)) continue;
            Rect2 dst{x * T * 1.0, y * T * 1.0, T, T};
            bool l = open(x - 1, y), r = open(x + 1, y), u = open(x, y - 1), d = open(x, y + 1);
            // Both factors are odd, so v alternates like a chessboard: 1 where x + y is even, 2
            // where it is odd.
            int v = 1 + static_cast<int>(uabs(73LL * x + 37LL * y) % 2);
            if (!(l && r) && !(u && d)) {
                int dx = l ? -1 : r ? 1 : 0, dy = u ? -1 : d ? 1 : 0;
                if (dx != 0 || dy != 0) canvas.blit(sheet, frame_tile(dx, dy, v), dst, tint);
                for (const auto& q : DIAG) {
                    int qx = q[0], qy = q[1];
                    if (solid(x + qx, y) && solid(x, y + qy) && open(x + qx, y + qy))
                        canvas.blit(sheet, quarter(hole_tile(qx, qy), qx, qy), quarter(dst, qx, qy), tint);
                }
            } else {
                // Open on two opposite sides, the cell needs edges no single frame tile is chosen
                // for, so each quarter picks its own from the two sides it touches.
                for (const auto& q : DIAG) {
                    int qx = q[0], qy = q[1];
                    bool ov = open(x, y + qy), oh = open(x + qx, y);
                    if (ov || oh)
                        canvas.blit(sheet, quarter(frame_tile(oh ? qx : 0, ov ? qy : 0, v), qx, qy), quarter(dst, qx, qy), tint);
                    else if (open(x + qx, y + qy))
                        canvas.blit(sheet, quarter(hole_tile(qx, qy), qx, qy), quarter(dst, qx, qy), tint);
                }
            }
        }

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!cells.has(x, y)) continue;
            int h = static_cast<int>(uabs(7919LL * x + 104729LL * y) % 1000);
            // One hash decides both whether and which: in "castelo", cell (7, 1) gives 162, below
            // the limit of 220, and 162 % 4 = 2 picks the third rock.
            if (h >= static_cast<int>(DECO_CHANCE * 1000)) continue;
            // The floor goes first; a ceiling piece is tried only when the cell above is rock or
            // blocked. Row 0 never gets a floor piece, as the space above it counts as rock.
            if (open(x, y - 1) && !blocked.has(x, y - 1)) {
                if (!s->floor.empty())
                    canvas.blit(sheet, tile_src(s->floor[static_cast<size_t>(h) % s->floor.size()]),
                                {x * T * 1.0, (y - 1) * T * 1.0, T, T}, tint);
            } else if (open(x, y + 1) && !blocked.has(x, y + 1)) {
                if (!s->ceiling.empty())
                    canvas.blit(sheet, tile_src(s->ceiling[static_cast<size_t>(h) % s->ceiling.size()]),
                                {x * T * 1.0, (y + 1) * T * 1.0, T, T}, tint);
            }
        }
}

void HugeCaverns::draw_platform(TileSink& canvas, Rect2 platform, const std::string& theme) {
    const Set* s = set(theme);
    const Texture* sheet = texture();
    if (!s || !sheet) return;
    // Only whole cells are drawn: a width of 40 gives two, the left and right ends. A single cell
    // uses the middle piece.
    int count = static_cast<int>(platform.w) / T;
    Color tint = PLANK_LIGHT * s->tint;
    for (int i = 0; i < count; ++i) {
        TilePos t = PLANK_MID;
        if (count > 1 && i == 0) t = PLANK_LEFT;
        else if (count > 1 && i == count - 1) t = PLANK_RIGHT;
        canvas.blit(sheet, {t.first * 16.0, t.second * 16.0, T, PLANK_H}, {platform.x + i * T, platform.y, T, PLANK_H}, tint);
    }
}
