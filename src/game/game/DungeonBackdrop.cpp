/*
 * Builds and draws the scenery behind a level. The constructor looks a theme id up in a fixed
 * table, checks that its pictures exist, draws one sky by seed and bakes each layer into a texture
 * stacked far to near. Whether that stack ended up empty decides the drawing: a filled one goes
 * through the parallax with the current camera, while an empty one, or a missing view, gives three
 * colour bands with silhouettes computed from their index. Both ways share the level's three sky
 * colours.
 */
#include "game/game/DungeonBackdrop.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/WorldView.hpp"
#include "engine/core/Hash.hpp"
#include "engine/core/Rng.hpp"
#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Textures.hpp"

// Built on the first call and kept, so the reference and the sets inside it stay valid. Two sets
// share the cave pictures and differ only in tint, which is why the tint has to be part of the
// baked texture's key.
const std::map<std::string, DungeonBackdrop::Set>& DungeonBackdrop::BACKDROPS() {
    static const std::map<std::string, Set> SETS = [] {
        std::vector<Layer> caves = {{"caves/background1", 0.05, 0.5, -12},
                                    {"caves/background2", 0.12, 0.5, -12},
                                    {"caves/background3", 0.2, 0.5, -12},
                                    {"caves/background4a", 0.32, 0.5, -12},
                                    {"caves/background4b", 0.45, 0.5, -12}};
        auto three = [](const std::string& name) {
            std::string base = "assets/sprites/ai/bg/bg_" + name;
            return std::vector<Layer>{
                {base + "_sky.png", 0.02, 1.0, 0}, {base + "_far.png", 0.12, 1.0, 0}, {base + "_near.png", 0.3, 1.0, 0}};
        };
        std::map<std::string, Set> m;
        m["bueiro"] = {Color(0.85, 0.95, 0.9), caves};
        m["caverna"] = {Color(1, 0.62, 0.5), caves};
        m["floresta"] = {Color::white(),
                         {{"forest/sky", 0.02, 0.85, -8}, {"forest/trees_far", 0.15, 1.0, 30},
                          {"forest/trees_near", 0.3, 1.0, 70}}};
        m["deserto"] = {Color::white(), three("desert")};
        m["cripta"] = {Color::white(), three("crypt")};
        m["castelo"] = {Color::white(), three("castle")};
        return m;
    }();
    return SETS;
}

// Extra skies that compete with a set's own first layer; a theme without an entry keeps that
// layer.
const std::map<std::string, std::vector<std::string>>& DungeonBackdrop::SKY_VARIANTS() {
    static const std::map<std::string, std::vector<std::string>> V = {
        {"deserto", {"assets/sprites/ai/bg/bg_desert_sky_v2.png", "assets/sprites/ai/bg/bg_desert_sky_v3.png"}},
        {"cripta", {"assets/sprites/ai/bg/bg_crypt_sky_v2.png", "assets/sprites/ai/bg/bg_crypt_sky_v3.png"}},
        {"castelo", {"assets/sprites/ai/bg/bg_castle_sky_v2.png"}}};
    return V;
}

std::string DungeonBackdrop::path_of(const std::string& image) {
    if (image.rfind("assets/", 0) == 0) return image;
    return "assets/sprites/bg/" + image + ".png";
}

// Every early return leaves the layer list empty, and that alone selects the plain sky in draw().
DungeonBackdrop::DungeonBackdrop(const std::string& bg, const std::array<Color, 3>& sky, Vec2 level_size,
                                 uint64_t sky_seed)
    : Node("backdrop"), _bg(bg), _sky(sky), _size(level_size) {
    z_index = PLAIN_Z;
    auto it = BACKDROPS().find(bg);
    if (it == BACKDROPS().end()) return;
    const Set& set = it->second;
    // Checked before anything is baked, so one missing picture rejects the whole set instead of
    // leaving a gap in it.
    for (const Layer& l : set.layers)
        if (!Textures::exists(path_of(l.image))) return;
    std::vector<std::string> skies = {path_of(set.layers[0].image)};
    auto v = SKY_VARIANTS().find(bg);
    if (v != SKY_VARIANTS().end())
        for (const std::string& p : v->second)
            if (Textures::exists(p)) skies.push_back(p);
    // The same seed gives the same sky as long as the same variant files are present, since the
    // remainder is taken over the skies found: with three, a draw of 7 picks index 1.
    if (skies.size() > 1) {
        Rng rng(hash_int(static_cast<int64_t>(sky_seed)));
        _sky_image = skies[rng.next_u32() % skies.size()];
    } else {
        _sky_image = skies[0];
    }
    for (size_t i = 0; i < set.layers.size(); ++i) {
        const Layer& l = set.layers[i];
        ParallaxLayer pl;
        pl.texture = baked(i == 0 ? _sky_image : path_of(l.image), l.scale, set.tint, i == 0 ? _floor_colour() : Color(0, 0, 0, 0));
        // Layers already added are dropped too, so a failure halfway never shows a partial stack.
        if (!pl.texture) {
            _parallax.layers.clear();
            _sky_image.clear();
            return;
        }
        pl.factor = l.factor;
        pl.offset_y = l.offset;
        _parallax.add(pl);
    }
}

// Shared by the far layer's baking and the fill in draw(), so the two meet without a visible seam.
Color DungeonBackdrop::_floor_colour() const { return _sky[2].darkened(0.3); }

const Texture* DungeonBackdrop::baked(const std::string& path, double scale, Color tint, Color under) {
    // Nothing would change in the pixels, so the file's own texture serves and no second copy is
    // made. The far layer misses this shortcut whenever its ground colour has any alpha.
    if (scale == 1.0 && tint == Color::white() && under.a <= 0.0) return Textures::get(path);
    char key[160];
    std::snprintf(key, sizeof key, "backdrop:%s@%.3f/%.3f,%.3f,%.3f,%.3f/%02x%02x%02x%02x", path.c_str(), scale, tint.r,
                  tint.g, tint.b, tint.a, Color::to_byte(under.r), Color::to_byte(under.g), Color::to_byte(under.b),
                  Color::to_byte(under.a));
    // The key carries path, scale, tint and ground, so sets sharing a file get separate textures.
    // A lost texture is baked again from the file.
    if (const Texture* t = Textures::find(key); t && !t->lost()) return t;
    // Read straight from the file: only the baked picture is kept.
    Image src = Image::load_png(Textures::resolve(path));
    if (src.empty()) return nullptr;
    // At least one pixel each way, however small the scale; a width of 321 at 0.5 rounds to 161.
    int w = std::max(1, static_cast<int>(std::lround(src.width() * scale)));
    int h = std::max(1, static_cast<int>(std::lround(src.height() * scale)));
    // Painted with hard edges: averaged edges stay hard too, which also keeps every pixel either
    // a plain copy or skipped when the layer is drawn.
    bool hard = true;
    const uint8_t* sp = src.data();
    // Stops at the first partly transparent pixel, which marks the picture as soft.
    for (size_t i = 0, n = static_cast<size_t>(src.width()) * src.height(); i < n && hard; ++i)
        hard = sp[4 * i + 3] == 0 || sp[4 * i + 3] == 255;
    Image img = src.resized(w, h);
    src = Image();
    // The tint multiplied in, and the far layer laid over the colour below it.
    uint8_t lut[4][256];
    const double k[4] = {tint.r, tint.g, tint.b, tint.a};
    // One table per channel, so the tint costs a lookup per pixel: a green of 200 under a tint of
    // 0.62 becomes about 124.
    for (int c = 0; c < 4; ++c)
        for (int v = 0; v < 256; ++v) lut[c][v] = Color::to_byte(v / 255.0 * k[c]);
    Rgba ground{Color::to_byte(under.r), Color::to_byte(under.g), Color::to_byte(under.b), Color::to_byte(under.a)};
    uint8_t* px = img.data();
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i, px += 4) {
        uint8_t a = px[3];
        // Resizing can blend edge alphas, so they are snapped back before the tint: 127 becomes 0
        // and 128 becomes 255.
        if (hard) a = a >= 128 ? 255 : 0;
        Rgba p{lut[0][px[0]], lut[1][px[1]], lut[2][px[2]], lut[3][a]};
        if (ground.a > 0 && p.a < 255) {
            // Over an opaque ground the result is opaque: the ground shows through by 1 - alpha.
            int t = p.a;
            // Adding 127 rounds the division to the nearest value: 200 over a ground of 50 at
            // alpha 128 gives 32077 / 255, so 125.
            p = {static_cast<uint8_t>((p.r * t + ground.r * (255 - t) + 127) / 255), static_cast<uint8_t>((p.g * t + ground.g * (255 - t) + 127) / 255),
                 static_cast<uint8_t>((p.b * t + ground.b * (255 - t) + 127) / 255), ground.a};
        }
        px[0] = p.r, px[1] = p.g, px[2] = p.b, px[3] = p.a;
    }
    // Nobody reads a backdrop's pixels back: the renderer's copy is the only one kept.
    return Textures::from_image(key, std::move(img), true);
}

void DungeonBackdrop::draw(Canvas& canvas) {
    WorldView* view = WorldView::current();
    if (painted() && view) {
        // Under the painted layers, the sky's bottom colour fills whatever they leave open. The far
        // layer already holds it where it reaches, so the fill is only needed where it ends short
        // of the view (zoomed out).
        Rect2 r = view->camera().view_rect();
        const ParallaxLayer& far = _parallax.layers.front();
        // Open above when the layer starts below the top, open below when it ends early: an offset
        // of -12 and a height of 300 reach 288, short of a view 320 high.
        if (far.offset_y > 0 || far.offset_y + far.texture->height() < r.h) {
            canvas.push();
            canvas.set_transform(canvas.base_transform());
            canvas.fill_rect({r.x - 1, r.y - 1, r.w + 2, r.h + 2}, _floor_colour());
            canvas.pop();
        }
        _parallax.draw(canvas, view->camera());
        return;
    }
    _draw_plain(canvas);
}

void DungeonBackdrop::_draw_plain(Canvas& canvas) const {
    double h = _size.y, w = _size.x;
    // Each band is one unit taller than its third, so neighbours overlap and no gap shows between
    // them.
    double band = h / 3.0 + 1.0;
    for (int i = 0; i < 3; ++i) canvas.fill_rect({0, i * h / 3.0, w, band}, _sky[i]);
    Color dark = _sky[0].darkened(0.35), mid = _sky[1].darkened(0.25);
    double x = 0;
    for (int i = 0; x < w; ++i) {
        // Fixed multipliers and remainders stand in for random numbers, so the picture is
        // identical in every frame. Heights run from 70 to 109: 70, 83, 96 for the first three.
        double sh = 70 + (i * 53 % 40);
        // The lower limit of 1 keeps the remainder from dividing by zero in levels 60 units high
        // or less.
        double y = (i * 97 % std::max(static_cast<int>(h) - 60, 1)) + 40;
        _draw_silhouette(canvas, i, x, y, sh, dark, mid);
        // Steps of 44 to 67 always move right, so the loop ends; the first shapes stand at 0, 44
        // and 93.
        x += 44 + (i * 29 % 24);
    }
}

// Forest and desert shapes stand on the level's bottom edge and ignore y; the others use it for
// their height or details. Any id not named here gets the last shape, a tower with two lit
// windows.
void DungeonBackdrop::_draw_silhouette(Canvas& c, int i, double x, double y, double h, Color dark, Color mid) const {
    if (_bg == "floresta") {
        double ground = _size.y;
        c.fill_rect({x + 8, ground - h, 5, h}, dark);
        c.fill_circle({x + 10, ground - h}, 14, mid);
        c.fill_circle({x + 4, ground - h + 12}, 10, dark);
    } else if (_bg == "deserto") {
        double ground = _size.y;
        if (i % 4 == 3) {
            c.fill_polygon({{x, ground}, {x + 30, ground - h * 0.8}, {x + 60, ground}}, dark);
        } else {
            // The centre lies 10 below the ground, so only a dome shows: a height of 70 gives a
            // radius of 31.5 and a dome 21.5 high.
            c.fill_circle({x + 20, ground + 10}, h * 0.45, mid);
        }
    } else if (_bg == "bueiro") {
        c.fill_rect({x + 6, 0, 10, y + h}, dark);
        c.fill_rect({x + 3, y + h * 0.5, 16, 4}, mid);
        c.fill_rect({x + 3, y + h - 4, 16, 4}, mid);
    } else if (_bg == "caverna") {
        c.fill_polygon({{x, 0}, {x + 18, 0}, {x + 9, h}}, dark);
        Color ember(0.9, 0.4, 0.15, 0.35);
        c.fill_rect({x + 20, y + 10, 2, 2}, ember);
        c.fill_rect({x + 31, y + 40, 1, 1}, ember);
    } else if (_bg == "cripta") {
        c.fill_rect({x + 6, y + h - 24, 14, 24}, dark);
        c.fill_circle({x + 13, y + h - 24}, 7, dark);
        c.fill_rect({x + 12, y + h - 22, 2, 8}, mid);
        c.fill_rect({x + 9, y + h - 19, 8, 2}, mid);
    } else {
        c.fill_rect({x + 4, y, 20, h}, dark);
        c.fill_rect({x + 9, y + 10, 4, 7}, Color(0.95, 0.75, 0.35, 0.6));
        c.fill_rect({x + 15, y + 10, 4, 7}, Color(0.95, 0.75, 0.35, 0.6));
        c.fill_rect({x + 9, y + 30, 10, 2}, mid);
    }
}
