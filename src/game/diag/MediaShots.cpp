// The media test scene for --shots: painted sprites, shapes, a parallax backdrop and the pixel
// font in three sizes, to judge by eye that the drawing layer gives crisp pixel art.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/core/Hash.hpp"
#include "engine/core/Log.hpp"
#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Parallax.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Textures.hpp"

namespace {
// Shared by the sprite outlines and the dark line under the grass.
const Rgba OUTLINE{24, 14, 30, 255};

// Maps the letters of the sprite drawings to colours, built once on first use. A character without
// an entry, such as the dot, stays transparent.
const std::map<char, Rgba>& palette() {
    static const std::map<char, Rgba> p = {
        {'m', {214, 220, 232, 255}}, {'M', {140, 150, 176, 255}}, {'d', {82, 88, 120, 255}},  {'k', {30, 22, 40, 255}},
        {'r', {206, 58, 70, 255}},   {'R', {128, 30, 52, 255}},   {'y', {246, 200, 72, 255}}, {'Y', {182, 122, 40, 255}},
        {'w', {250, 250, 244, 255}}, {'b', {120, 78, 48, 255}},   {'B', {74, 46, 34, 255}},   {'g', {120, 214, 96, 255}},
        {'G', {58, 152, 78, 255}},   {'h', {32, 92, 66, 255}},    {'o', {255, 150, 60, 255}}, {'O', {255, 226, 120, 255}},
        {'s', {240, 196, 150, 255}},
    };
    return p;
}

// A sprite from a character map, with the dark outline grown around it.
Image paint(const std::vector<const char*>& rows) {
    // The image is two pixels wider and taller than the drawing, leaving a free ring for the
    // outline. The width comes from the longest row; shorter rows simply end early and leave the
    // rest transparent.
    int w = 0, h = static_cast<int>(rows.size());
    for (const char* r : rows) w = std::max(w, static_cast<int>(std::string(r).size()));
    Image img(w + 2, h + 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; rows[y][x]; ++x) {
            auto it = palette().find(rows[y][x]);
            if (it != palette().end()) img.set_pixel(x + 1, y + 1, it->second);
        }
    // Edges are looked for in img and written to out. With a single image, outline pixels just
    // written would count as paint and the outline would keep spreading to the right and down.
    Image out = img;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (img.get_pixel(x, y).a) continue;
            // Only the four direct neighbours count, so a lone painted pixel gets a plus around it
            // and the diagonal corners stay open.
            bool edge = img.get_pixel(x - 1, y).a || img.get_pixel(x + 1, y).a || img.get_pixel(x, y - 1).a ||
                        img.get_pixel(x, y + 1).a;
            if (edge) out.set_pixel(x, y, OUTLINE);
        }
    return out;
}

// The drawing is 14 by 20, so the texture is 16 by 22 with its outline. The actors are placed with
// that extra row in mind.
const Texture* knight() {
    return Textures::from_image("media_test/knight", paint({
        "......rr......",
        ".....rRr......",
        "....mmmmm.....",
        "...mmmmmmM....",
        "...mMMMMMd....",
        "...mdkkkdM....",
        "...mMMMMMd...w",
        "....MMMMd...w.",
        "..rrddddddw...",
        ".rrmmMMMMdmm..",
        ".rRmMyyyMdMm..",
        ".rRmMMyMMdym..",
        ".rRRmMMMMd....",
        "..rRdddddd....",
        "...bbybbbb....",
        "...mMd.mMd....",
        "...mMd.mMd....",
        "...mdd.mdd....",
        "..mMdd.mMdd...",
        "..dddd.dddd...",
    }));
}

// The drawing is 14 by 10. Its mid-range greens leave room for the tints that turn it into other
// coloured slimes.
const Texture* slime() {
    return Textures::from_image("media_test/slime", paint({
        ".....gggg.....",
        "...ggGGGGgg...",
        "..gwwGGGGGGg..",
        ".gGwGGGGGGGGg.",
        ".gGGGkGGGkGGg.",
        "gGGGGkGGGkGGGg",
        "gGGGGGGGGGGGGg",
        "gGGGGGhhhGGGGh",
        ".hGGGGGGGGGGh.",
        "..hhhhhhhhhh..",
    }));
}

const Texture* coin() {
    return Textures::from_image("media_test/coin", paint({
        "..yyyy..",
        ".yOOyyY.",
        "yOyyyyYY",
        "yOyYYyYY",
        "yyyYYyYY",
        "yyyyyyYY",
        ".yYYYYY.",
        "..YYYY..",
    }));
}

const Texture* chest() {
    return Textures::from_image("media_test/chest", paint({
        "..bbbbbbbbbbbb..",
        ".bbBbbbbbbbbBbb.",
        "bbbBbbbbbbbbBbbb",
        "yyyyyyyyyyyyyyyy",
        "BBBBBBByyBBBBBBB",
        "bbbBbbbykbbbBbbb",
        "bbbBbbbyybbbBbbb",
        "bbbBbbbbbbbbBbbb",
        "bbbBbbbbbbbbBbbb",
        "BBBBBBBBBBBBBBBB",
    }));
}

const Texture* torch() {
    return Textures::from_image("media_test/torch", paint({
        "..O..",
        ".oOo.",
        ".oOo.",
        "ooOoo",
        ".ooo.",
        ".bYb.",
        "..b..",
        "..b..",
        "..B..",
        "..B..",
    }));
}

// Grass over earth, and a stone block for the ledge.
const Texture* tiles() {
    // One texture holds two 16 by 16 tiles: grass over earth on the left and stone on the right,
    // starting at x = 16.
    Image img(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Hashing the position gives speckles that look random but are the same on each run.
            // Remainder 0 is a dark grain, 1 a light one and the other five the plain earth.
            uint64_t n = hash_combine(hash_int(x), static_cast<uint64_t>(y)) % 7;
            Rgba earth = n == 0 ? Rgba{92, 58, 44, 255} : n == 1 ? Rgba{150, 98, 62, 255} : Rgba{122, 78, 52, 255};
            // The grass is 4 pixels deep, and 5 in columns 1, 6 and 11, where x * 7 + 3 divides by
            // 5: for x = 6 it is 45.
            int grass = 4 + ((x * 7 + 3) % 5 == 0 ? 1 : 0);
            // Three greens run from light to dark going down: row 0, rows 1 and 2, then the rest.
            if (y < grass) earth = y == 0 ? Rgba{150, 226, 104, 255} : y < 3 ? Rgba{94, 182, 82, 255} : Rgba{52, 124, 70, 255};
            else if (y == grass) earth = OUTLINE;
            img.set_pixel(x, y, earth);
            // Stone blocks with mortar lines.
            bool mortar = y % 8 == 7 || ((y / 8) % 2 == 0 ? x % 16 == 15 : x % 16 == 7);
            // Mortar fills rows 7 and 15. The upper course has its joint at column 15 and the
            // lower one at column 7, so the blocks are staggered by half. Outside the mortar, the
            // top row of each course and columns 0 and 8 are lit.
            Rgba stone = mortar ? Rgba{46, 40, 66, 255} : (y % 8 == 0 || x % 8 == 0) ? Rgba{150, 150, 176, 255} : Rgba{108, 108, 140, 255};
            img.set_pixel(16 + x, y, stone);
        }
    return Textures::from_image("media_test/tiles", img);
}

// Dusk sky in flat bands with dithered seams, stars and a moon.
const Texture* sky() {
    const Rgba bands[] = {{30, 22, 58, 255},  {44, 30, 80, 255},   {70, 40, 98, 255},
                          {110, 52, 110, 255}, {168, 74, 112, 255}, {222, 118, 104, 255}, {246, 176, 112, 255}};
    const int n = 7, h = 270, w = 512;
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        // Seven colours span six steps, so a step is 270 / 6 = 45 rows. The whole part of f picks
        // the band and the fraction t tells how far down it the row lies.
        double f = y / static_cast<double>(h) * (n - 1);
        int i = static_cast<int>(f);
        double t = f - i;
        for (int x = 0; x < w; ++x) {
            // Two rows of checker dither where two bands meet.
            bool dither = t > 0.8 && (x + y) % 2 == 0;
            // Row 40 gives f = 0.89, so i is 0 and t is 0.89: every other pixel there already
            // takes band 1. As i stops at 5, the last colour appears only through this dither, at
            // the bottom of the sky.
            img.set_pixel(x, y, bands[std::min(n - 1, i + (dither ? 1 : 0))]);
        }
    }
    for (int s = 0; s < 40; ++s) {
        // The hash of the star's number places it, so the sky is the same each time. The low bits
        // give x across the full width, and the bits from 16 up give y within the top 110 rows.
        uint64_t hsh = hash_int(s * 7919 + 3);
        int x = static_cast<int>(hsh % w), y = static_cast<int>((hsh >> 16) % 110);
        img.set_pixel(x, y, s % 5 == 0 ? Rgba{255, 240, 200, 255} : Rgba{170, 160, 210, 255});
        // Stars 0, 9, 18, 27 and 36 get four dimmer neighbours and look like small crosses.
        if (s % 9 == 0) {
            img.set_pixel(x - 1, y, {120, 110, 170, 255});
            img.set_pixel(x + 1, y, {120, 110, 170, 255});
            img.set_pixel(x, y - 1, {120, 110, 170, 255});
            img.set_pixel(x, y + 1, {120, 110, 170, 255});
        }
    }
    // Drawn after the stars, so the moon covers those behind it. It is a disc of radius 12, as 12
    // * 12 = 144, centred on 380, 46.
    for (int y = -12; y <= 12; ++y)
        for (int x = -12; x <= 12; ++x) {
            if (x * x + y * y > 144) continue;
            // The darker patch is a smaller circle, radius about 7.7, centred 5 pixels left of and
            // 3 below the moon's middle.
            bool shade = (x + 5) * (x + 5) + (y - 3) * (y - 3) < 60;
            img.set_pixel(380 + x, 46 + y, shade ? Rgba{232, 210, 190, 255} : Rgba{255, 244, 214, 255});
        }
    return Textures::from_image("media_test/sky", img);
}

// A ridge line from a few sines, filled in one colour with a lit edge.
const Texture* ridge(const char* key, int w, int h, Rgba body, Rgba edge, double a1, double f1, double a2, double f2,
                     bool pines) {
    // What lies above the ridge stays transparent, so the layers behind show through.
    Image img(w, h);
    const double tau = 6.283185307179586;
    for (int x = 0; x < w; ++x) {
        // Smaller values are higher up. With whole numbers for f1 and f2 both waves complete full
        // turns over the width, so the right edge meets the left one when the picture repeats. The
        // mountains start from 150 * 0.35 = 52.5 and swing by at most 18 + 9 = 27 either way.
        double top = h * 0.35 + a1 * std::sin(tau * f1 * x / w) + a2 * std::sin(tau * f2 * x / w + 1.3);
        if (pines) {
            // Pines: a triangle every 12 pixels over the ridge.
            int cx = x % 12;
            // The tip is 14 pixels high at cx = 6 and falls by 2.6 per column: 1 pixel is left at
            // cx = 1, and cx = 0 gives -1.6, which the next line cuts to 0. The forest's width of
            // 240 is a multiple of 12, so no tree is cut at the seam.
            double spike = 14 - std::abs(cx - 6) * 2.6;
            top -= std::max(0.0, spike);
        }
        int t = static_cast<int>(top);
        // Filling starts at the image's top if the ridge rises above it; such a column gets no lit
        // edge, since y never equals t.
        for (int y = std::max(0, t); y < h; ++y) img.set_pixel(x, y, y == t ? edge : body);
    }
    return Textures::from_image(key, img);
}

// A node drawing through a callback, for the scene's little pieces.
class Painter : public Node {
public:
    using Fn = std::function<void(Canvas&)>;
    // The name goes to the node, and the media scene finds leftovers of itself by it.
    Painter(const char* name, Fn fn) : Node(name), _fn(std::move(fn)) {}
    void draw(Canvas& c) override { _fn(c); }
    // Leaves the tree right after the next drawn frame, so the next scene starts clean.
    void process(double) override {
        if (leave_after_draw) queue_free();
    }
    // The scene that leaves hands the view back as it found it: a fresh camera.
    void exit_tree() override {
        // Only the node that was told to leave resets the view. The painters below it leave the
        // tree with it, but their flag is still false.
        if (!leave_after_draw) return;
        if (WorldView* v = WorldView::current()) {
            v->camera() = Camera2D();
            v->follow(nullptr);
        }
    }
    // Set on a scene's top node once its setup frames have run. Its children go with it, so they
    // need no flag.
    bool leave_after_draw = false;

private:
    Fn _fn;
};

// The height of the ground's surface in world pixels; y grows downwards, so things above it
// subtract from this.
constexpr double GROUND = 230;
// The level's width, which is 75 tiles of 16 pixels.
constexpr double LEVEL_W = 1200;
}

SHOT_SCENE("media_test") {
    WorldView* view = WorldView::install(app);
    Node* root = app.tree().root();
    // Clears away a copy of this scene left from before. Removal is only queued here, so the list
    // of children does not change while the loop walks it.
    for (auto& child : root->children())
        if (child->name() == "media_test") child->queue_free();
    // Carries out the queued removals now, so the old scene is gone before the new one is added
    // under the same name.
    app.tree().flush_deferred();

    auto* scene = root->make_child<Painter>("media_test", [](Canvas&) {});
    // Textures are fetched once here and the painters capture the pointers by value, because they
    // draw on later frames, when these local variables no longer exist.
    const Texture* tile = tiles();
    const Texture* hero = knight();
    const Texture* blob = slime();
    const Texture* gold = coin();
    const Texture* box = chest();
    const Texture* fire = torch();

    // Backdrop: three layers, far to near, each a node of its own depth.
    auto parallax = std::make_shared<Parallax>();
    // The second number grows from 0.02 for the sky to 0.15 for the mountains and 0.4 for the
    // forest, the nearest layer.
    parallax->add({sky(), 0.02, 1.0, 0.0, 0.0, 0.0, Color::white()});
    parallax->add({ridge("media_test/mountains", 320, 150, {74, 52, 104, 255}, {132, 104, 160, 255}, 18, 2, 9, 5, false),
                   0.15, 1.0, 112.0, 0.0, 0.0, Color::white()});
    parallax->add({ridge("media_test/forest", 240, 110, {30, 60, 66, 255}, {54, 96, 86, 255}, 6, 1, 3, 4, true), 0.4, 1.0,
                   150.0, 0.0, 0.0, Color(0.9, 1.0, 0.95)});
    // Each layer's painter holds its own share of the backdrop, which therefore lives until the
    // last of the three is gone.
    for (int i = 0; i < 3; ++i) {
        auto* layer = scene->make_child<Painter>("backdrop", [parallax, i](Canvas& c) {
            // A canvas may have no camera, and without one there is nothing to scroll against, so
            // the layer is left out.
            if (c.camera()) parallax->draw_layer(c, *c.camera(), i);
        });
        // Depths -20, -19 and -18 keep the layers in order and behind the ground, which stays at
        // the default depth.
        layer->z_index = -20 + i;
    }

    // Ground and a stone ledge.
    scene->make_child<Painter>("ground", [tile](Canvas& c) {
        // Each column is one full grass tile followed by three strips from the tile's lower half.
        // The grass and its dark line end by row 5, so rows 8 to 15 are pure earth and can be
        // stacked. They reach down to GROUND + 40, where the camera's limit lies.
        for (double x = 0; x < LEVEL_W; x += 16) {
            c.draw_texture_region(tile, {0, 0, 16, 16}, {x, GROUND});
            c.draw_texture_region(tile, {0, 8, 16, 8}, {x, GROUND + 16});
            c.draw_texture_region(tile, {0, 8, 16, 8}, {x, GROUND + 24});
            c.draw_texture_region(tile, {0, 8, 16, 8}, {x, GROUND + 32});
        }
        // Six stone tiles from x = 352 to 448, with their top at 230 - 48 = 182.
        for (double x = 352; x < 448; x += 16) c.draw_texture_region(tile, {16, 0, 16, 16}, {x, GROUND - 48});
    });

    // Actors: the hero facing left, slimes in their own colours, a white hit flash, loot.
    auto* actors = scene->make_child<Painter>("actors", [=](Canvas& c) {
        // The origin is the middle of the sprite's bottom edge, so positions below say where the
        // feet stand, and flipping or scaling keeps them there.
        DrawOptions feet;
        feet.origin = {hero->width() / 2.0, static_cast<double>(hero->height())};
        // The extra pixel sinks the outline's bottom row into the ground, so the boots themselves
        // end exactly at the surface.
        c.draw_texture(hero, {300, GROUND + 1}, feet);
        DrawOptions left = feet;
        left.flip_x = true;
        c.draw_texture(hero, {262, GROUND + 1}, left);

        DrawOptions s;
        s.origin = {blob->width() / 2.0, static_cast<double>(blob->height())};
        c.draw_texture(blob, {340, GROUND + 1}, s);
        s.tint = Color(2.2, 1.0, 0.6);  // a golden one, tinted above 1
        c.draw_texture(blob, {372, GROUND + 1}, s);
        s.tint = Color(0.55, 0.7, 1.4);
        s.flip_x = true;
        // This one stands on the ledge: its top is at GROUND - 48, plus the same extra pixel.
        c.draw_texture(blob, {404, GROUND - 47}, s);
        s.tint = Color(3, 3, 3);  // hit flash
        s.flip_x = false;
        c.draw_texture(blob, {436, GROUND + 1}, s);
        // A squashed slime mid-hop, turned a little.
        DrawOptions hop = s;
        // The options were copied from the flashing slime, so the tint has to be set back to
        // white.
        hop.tint = Color::white();
        // Wider by 1.25 and flatter by 0.8 keeps the area the same, as 1.25 * 0.8 = 1, which makes
        // it read as a squash and not as a bigger slime.
        hop.scale = {1.25, 0.8};
        hop.rotation = -0.3;
        c.draw_texture(blob, {470, GROUND - 6}, hop);

        // Drawn without options, so the position is the top left corner: 230 - 12 + 1 = 219 puts
        // the outline's last row into the ground as with the actors.
        c.draw_texture(box, {200, GROUND - box->height() + 1});
        // Coins stand 12 pixels apart, and every second one is 4 pixels higher.
        for (int i = 0; i < 5; ++i) c.draw_texture(gold, {160.0 + i * 12, GROUND - 14 - (i % 2) * 4});
        c.draw_texture(gold, {386, GROUND - 64});
    });
    actors->z_index = 5;

    // Torches with an additive glow.
    auto* glow = scene->make_child<Painter>("torches", [fire](Canvas& c) {
        for (double x : {236.0, 330.0, 420.0}) {
            // The third torch hangs above the ledge, so it is raised by 32 pixels more than the
            // others. Comparing doubles for equality holds here because both sides are the same
            // literal.
            double y = x == 420.0 ? GROUND - 62 : GROUND - 30;
            // The three circles shrink and add up, so the light is strongest in the middle: red
            // reaches 0.16 + 0.2 + 0.25 = 0.61 there and only 0.16 at the rim.
            c.set_blend(BlendMode::ADD);
            c.fill_circle({x + 2.5, y + 3}, 14, Color(0.16, 0.08, 0.02));
            c.fill_circle({x + 2.5, y + 3}, 10, Color(0.2, 0.1, 0.03));
            c.fill_circle({x + 2.5, y + 3}, 6, Color(0.25, 0.14, 0.04));
            // Blending goes back to normal before the torch is drawn; otherwise it would be added
            // to the background and look washed out, and so would whatever is drawn next.
            c.set_blend(BlendMode::NORMAL);
            c.draw_texture(fire, {x, y});
        }
    });
    // One below the actors, so the glow lies behind them and does not brighten their sprites.
    glow->z_index = 4;

    // Shapes: the kinds of marks effects and the HUD draw in the world.
    auto* shapes = scene->make_child<Painter>("shapes", [](Canvas& c) {
        // All shapes are placed relative to this corner, so the row moves as one.
        Vec2 o{150, 120};
        c.fill_rect({o.x, o.y, 18, 12}, Color(0.3, 0.8, 0.9));
        c.draw_rect({o.x + 22, o.y, 18, 12}, Color(1, 0.9, 0.4), 1);
        c.fill_circle({o.x + 54, o.y + 6}, 7, Color(0.9, 0.35, 0.45));
        c.draw_circle({o.x + 74, o.y + 6}, 6, Color(1, 1, 1), 1);
        // With y growing downwards, the angles from -pi to 0 draw the upper half of the circle.
        c.draw_arc({o.x + 94, o.y + 6}, 7, -3.14159, 0, 10, Color(0.5, 1, 0.6), 2);
        std::vector<Vec2> star;
        for (int i = 0; i < 10; ++i) {
            // The first point is straight up and each next one is 36 degrees further. Radius 8 for
            // even and 3.5 for odd points makes the five tips and the notches between them.
            double a = -1.5708 + i * 3.14159 / 5, r = i % 2 ? 3.5 : 8;
            star.push_back({o.x + 118 + std::cos(a) * r, o.y + 7 + std::sin(a) * r});
        }
        c.fill_polygon(star, Color(1, 0.85, 0.3));
        c.draw_line({o.x + 130, o.y + 12}, {o.x + 146, o.y}, Color(0.7, 0.8, 1.0), 1);
        c.draw_line({o.x + 150, o.y + 12}, {o.x + 166, o.y}, Color(0.9, 0.5, 1.0), 3);
        c.draw_polyline({{o.x + 170, o.y + 12}, {o.x + 176, o.y}, {o.x + 182, o.y + 12}, {o.x + 188, o.y}}, Color(1, 1, 1), 1);
    });
    shapes->z_index = 6;

    // Interface layer 10: text in three sizes with outlines, rich text runs, a HUD bar.
    auto* hud = scene->make_child<Painter>("hud", [](Canvas& c) {
        c.fill_rect({8, 8, 92, 10}, Color(0.08, 0.05, 0.1, 0.85));
        // The fill is inset by one pixel to stay inside the frame, and the lighter strip on its
        // top two rows is drawn over it.
        c.fill_rect({9, 9, 62, 8}, Color(0.85, 0.2, 0.3));
        c.fill_rect({9, 9, 62, 2}, Color(1, 0.5, 0.55));
        c.draw_rect({8, 8, 92, 10}, Color(0.08, 0.05, 0.1), 1);
        TextStyle small;
        small.size = 5;
        small.outline = 1;
        c.draw_text({12, 16}, "HP 42/60", small);
        // Styles are copied and then changed, so size and outline stay the same as in the small
        // text unless set again.
        TextStyle gold = small;
        gold.color = Color(1, 0.85, 0.3);
        c.draw_text({106, 16}, "Ouro 128  Nv. 7", gold);

        TextStyle title;
        title.size = 14;
        title.outline = 3;
        title.color = Color(1, 0.93, 0.75);
        title.align = TextAlign::CENTER;
        c.draw_text({240, 50}, "BRINDLEMOOR", title);

        TextStyle mid;
        mid.size = 8;
        mid.outline = 2;
        mid.align = TextAlign::CENTER;
        // Mixes accented capitals with Spanish and Portuguese signs, to show that the font has
        // them and that marks above capitals are not cut off.
        c.draw_text({240, 70}, "Poção de Ação · ÃÕÇÉÍÓÚ ¿Año? ¡Sí! «º ª»", mid);

        TextStyle rich;
        rich.size = 6;
        rich.outline = 1;
        // The text starts 6 pixels inside the box, and 6 + 200 + 6 = 212 is the box's width, so
        // wrapped lines keep the same margin on both sides.
        rich.width = 200;
        rich.wrap = true;
        c.fill_rect({6, 236, 212, 28}, Color(0.08, 0.05, 0.1, 0.8));
        c.draw_rect({6, 236, 212, 28}, Color(0.45, 0.35, 0.55), 1);
        // The runs follow one another as a single text with a colour each, so the wrap has to work
        // across their borders.
        c.draw_text_runs({12, 245},
                         {{"Espada ", Color::white()},
                          {"Lendária", Color(1, 0.6, 0.15)},
                          {" de fogo: +12 ataque, ", Color::white()},
                          {"+5% crítico", Color(0.5, 0.9, 1)},
                          {" e um texto longo que quebra na largura da caixa.", Color(0.8, 0.8, 0.85)}},
                         rich);
        TextStyle right = small;
        // Right alignment makes x = 472 the end of the text, 8 pixels from the edge of a 480 pixel
        // wide screen, matching the bar's margin on the left.
        right.align = TextAlign::RIGHT;
        right.color = Color(0.7, 1, 0.7);
        c.draw_text({472, 16}, "60 FPS", right);
        TextStyle faint = right;
        faint.color = Color(1, 1, 1, 0.6);
        // The space after the first group of byte escapes must stay: a hex escape takes in all hex
        // digits that follow, and the f of the next word is one.
        c.draw_text({472, 264}, "dungeon 3 \xE2\x80\x94 floresta \xE2\x86\x92 5/5", faint);
    });
    hud->canvas_layer = 10;

    Camera2D& cam = view->camera();
    // The lower limit is 230 + 40 = 270, the height of the picture and the bottom of the painted
    // ground.
    cam.set_limits(0, 0, LEVEL_W, GROUND + 40);
    cam.zoom = 1.0;
    cam.offset = {};
    cam.smoothing = true;
    cam.target = {300, GROUND - 40};
    // Smoothing is on, so without this jump the camera would still be gliding towards its target
    // when the picture is taken.
    cam.snap_now();
    view->follow(nullptr);
    // The leave flag is set only after these frames, since process frees the node the first time
    // it finds it set.
    Diagnostics::run_frames(app, 2);
    // The runner's own picture is the next frame; the scene leaves right after it.
    scene->leave_after_draw = true;
}

// Every glyph of the font, large, for checking the letters one by one.
SHOT_SCENE("media_font") {
    WorldView::install(app);
    Node* root = app.tree().root();
    auto* sheet = root->make_child<Painter>("media_font", [](Canvas& c) {
        // Fills the whole 480 by 270 picture, so nothing of the world shows behind the letters.
        c.fill_rect({0, 0, 480, 270}, Color(0.12, 0.09, 0.16));
        TextStyle big;
        big.size = 10;
        big.outline = 2;
        big.width = 470;
        big.wrap = true;
        std::string all;
        // Goes through the printable ASCII signs after the space. The blanks put in after @ and `
        // give the wrap places to break, in groups of 32, 32 and 30 signs.
        for (char ch = '!'; ch <= '~'; ++ch) {
            all += ch;
            if (ch == '@' || ch == '`') all += ' ';
        }
        c.draw_text({5, 16}, all, big);
        // The accented letters are written as UTF-8 bytes, so they do not depend on the encoding
        // the source is read in.
        c.draw_text({5, 58},
                    "\xC3\x80\xC3\x81\xC3\x82\xC3\x83\xC3\x84\xC3\x85\xC3\x86\xC3\x87\xC3\x88\xC3\x89\xC3\x8A\xC3\x8B"
                    "\xC3\x8C\xC3\x8D\xC3\x8E\xC3\x8F\xC3\x91\xC3\x92\xC3\x93\xC3\x94\xC3\x95\xC3\x96\xC3\x98\xC3\x99"
                    "\xC3\x9A\xC3\x9B\xC3\x9C\xC3\x9D\xC3\x9F",
                    big);
        c.draw_text({5, 80},
                    "\xC3\xA0\xC3\xA1\xC3\xA2\xC3\xA3\xC3\xA4\xC3\xA5\xC3\xA6\xC3\xA7\xC3\xA8\xC3\xA9\xC3\xAA\xC3\xAB"
                    "\xC3\xAC\xC3\xAD\xC3\xAE\xC3\xAF\xC3\xB1\xC3\xB2\xC3\xB3\xC3\xB4\xC3\xB5\xC3\xB6\xC3\xB8\xC3\xB9"
                    "\xC3\xBA\xC3\xBB\xC3\xBC\xC3\xBD\xC3\xBF",
                    big);
        c.draw_text({5, 102}, "\xC2\xA1\xC2\xBF\xC2\xAB\xC2\xBB\xC2\xAA\xC2\xBA\xC2\xB7\xC2\xB0\xC2\xB1\xC3\x97\xC3\xB7"
                              "\xC2\xA2\xC2\xA3\xC2\xA5\xC2\xA7\xC2\xB2\xC2\xB3\xC2\xB9\xC2\xB5 \xE2\x80\x93\xE2\x80\x94"
                              "\xE2\x80\xA6\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x98\xE2\x80\x99\xE2\x80\xA2\xE2\x82\xAC"
                              "\xE2\x86\x90\xE2\x86\x91\xE2\x86\x92\xE2\x86\x93 \xE2\x98\x85",
                    big);
        const double sizes[] = {4, 6, 8, 10, 14};
        double y = 130;
        for (double s : sizes) {
            TextStyle st;
            st.size = s;
            // Only size 14 gets the thick outline; on the smaller sizes 3 pixels would close the
            // gaps in the letters.
            st.outline = s >= 12 ? 3 : 1;
            c.draw_text({5, y}, strformat("%g: Você encontrou uma Poção! ¿Qué pasó? Ação — coração", s), st);
            // Steps down by each size's own line height and 4 pixels more, so larger lines do not
            // run into each other.
            y += c.line_height(s) + 4;
        }
    });
    // The same interface layer as the other scene's HUD, so the sheet is placed on the screen and
    // not moved by the world camera.
    sheet->canvas_layer = 10;
    Diagnostics::run_frames(app, 1);
    sheet->leave_after_draw = true;
}
