#include <cmath>
#include <functional>
#include <string>

#include "assetgen/AssetGen.hpp"
#include "assetgen/SpriteRig.hpp"

// The small painted pictures the game looks up by name under assets/sprites/ai/: the pickups
// (4 frames of 16 x 16), the monsters' magic bolts (4 frames of 16 x 16, flying toward +x),
// the exit door (usable, locked, open; 32 x 48 each) and the acid pool (4 frames of 32 x 8).
// Painted on the same rig as the characters, so they share the outline and the light.
namespace {

constexpr double PI = 3.14159265358979;
constexpr int ORIGIN = 20;  // where a frame's top-left corner sits on the rig

int px(double v) { return static_cast<int>(std::floor(v)); }

// Paints `frames` frames of w x h and writes them side by side.
bool strip(const std::string& path, int frames, int w, int h, const std::vector<uint32_t>& palette,
           const std::function<void(SpriteRig&, int)>& paint) {
    SpriteRig rig;
    for (uint32_t c : palette) rig.material(make_ramp(c));
    Image out(frames * w, h);
    for (int i = 0; i < frames; ++i) {
        rig.clear();
        paint(rig, i);
        out.blit(rig.render(), ORIGIN, ORIGIN, w, h, i * w, 0);
    }
    return out.save_png(path);
}

P2 at(double x, double y) { return {ORIGIN + x, ORIGIN + y}; }

bool pickups(const std::string& dir) {
    bool ok = true;
    // The coin turns: its face narrows to an edge and widens again.
    ok = strip(dir + "pickups/pickup_coin.png", 4, 16, 16, {0xf2c035, 0xb07a20}, [](SpriteRig& r, int i) {
        const double w[4] = {4.5, 3.0, 1.2, 3.0};
        r.ellipse(at(8, 8), w[i], 4.5, 0);
        if (i != 2) {
            r.ellipse(at(8, 8), std::max(0.6, w[i] - 1.6), 2.8, 1);
            r.line(at(8, 6.5), at(8, 9.5), 0, 3);
        }
        if (i == 0) r.dot(px(at(6, 5).x), px(at(6, 5).y), 0, 3);
    }) && ok;
    // The heart beats.
    ok = strip(dir + "pickups/pickup_heart.png", 4, 16, 16, {0xe8363e}, [](SpriteRig& r, int i) {
        const double s[4] = {1.0, 1.12, 1.0, 0.92};
        double k = s[i];
        r.disc(at(8 - 2.3 * k, 6.8), 2.7 * k, 0);
        r.disc(at(8 + 2.3 * k, 6.8), 2.7 * k, 0);
        r.poly({at(8 - 4.9 * k, 7.6), at(8 + 4.9 * k, 7.6), at(8, 7.4 + 5.6 * k)}, 0);
        r.dot(px(at(6 - 1.6 * k, 5.6).x), px(at(6, 5.6).y), 0, 3);
        r.dot(px(at(6 - 1.6 * k, 5.6).x) + 1, px(at(6, 5.6).y) - 1, 0, 3);
    }) && ok;
    // The key bobs with a glint running along it.
    ok = strip(dir + "pickups/pickup_key.png", 4, 16, 16, {0xf0c040, 0x2a1e10}, [](SpriteRig& r, int i) {
        double y = (i == 1 ? -0.7 : i == 3 ? 0.7 : 0);
        r.disc(at(5, 8 + y), 3.0, 0);
        r.erase_disc(at(5, 8 + y), 1.1);
        r.rect(ORIGIN + 7.5, ORIGIN + 7 + y, 6.5, 2, 0);
        r.rect(ORIGIN + 11, ORIGIN + 9 + y, 1.2, 2, 0);
        r.rect(ORIGIN + 13, ORIGIN + 9 + y, 1.2, 2.5, 0);
        r.dot(ORIGIN + 7 + i * 2, px(ORIGIN + 7 + y), 0, 3);
    }) && ok;
    // A red potion whose bubble rises.
    ok = strip(dir + "pickups/pickup_potion.png", 4, 16, 16, {0xd83a48, 0xcfe4f0, 0x8a5a34}, [](SpriteRig& r, int i) {
        r.disc(at(8, 10), 4.2, 1);
        r.rect(ORIGIN + 6.5, ORIGIN + 3, 3, 4, 1);
        r.rect(ORIGIN + 6.5, ORIGIN + 2, 3, 1.5, 2);
        r.ellipse(at(8, 10.8), 3.3, 2.6, 0);
        r.dot(ORIGIN + 6, ORIGIN + 8, 1, 3);
        r.dot(ORIGIN + 9, px(ORIGIN + 12 - i * 0.8), 0, 3);
    }) && ok;
    return ok;
}

bool bolt(const std::string& path, uint32_t core, uint32_t rim, Rgba halo, bool skull) {
    return strip(path, 4, 16, 16, {core, rim}, [=](SpriteRig& r, int i) {
        // The trail streams behind (toward -x); the head flickers.
        double f = (i % 2) * 0.35;
        r.glow(at(9, 8), 6.5, halo);
        for (int k = 0; k < 3; ++k) {
            double t = (k + (i % 2) * 0.5) * 2.2;
            r.disc(at(6.5 - t, 8 + std::sin(i * 1.7 + k * 2.0) * 0.8), std::max(0.6, 1.4 - k * 0.4), 1, 2);
        }
        r.disc(at(10, 8), 2.9 + f, 1);
        r.disc(at(10.3, 7.8), 1.6 + f * 0.5, 0, 3);
        if (skull) {
            r.dot(ORIGIN + 10, ORIGIN + 7, 1, 0);
            r.dot(ORIGIN + 12, ORIGIN + 7, 1, 0);
        }
    });
}

bool bolts(const std::string& dir) {
    bool ok = bolt(dir + "projectiles/proj_magic.png", 0xd8a8ff, 0x7a3ad8, Rgba{190, 120, 255, 120}, false);
    ok = bolt(dir + "projectiles/proj_shaman.png", 0xc8ff8a, 0x3a9a2a, Rgba{150, 255, 110, 120}, false) && ok;
    ok = bolt(dir + "projectiles/proj_blood.png", 0xff8a8a, 0xa01a2a, Rgba{255, 60, 70, 110}, false) && ok;
    ok = bolt(dir + "projectiles/proj_necro.png", 0xd8ffd0, 0x2a5a3a, Rgba{120, 255, 140, 110}, true) && ok;
    return ok;
}

bool door(const std::string& dir) {
    // 0 usable (gold lock), 1 locked (chains and a grey padlock), 2 open (a dark doorway).
    return strip(dir + "props/exit_door.png", 3, 32, 48, {0x7a7a8a, 0x8a5a34, 0x1a1422, 0xf0c040, 0x9a9aa8, 0x6a4428},
                 [](SpriteRig& r, int i) {
                     // Stone arch with its keystone.
                     r.poly({at(2, 47), at(2, 14), at(6, 6), at(16, 2), at(26, 6), at(30, 14), at(30, 47)}, 0);
                     r.poly({at(6, 47), at(6, 16), at(9, 10), at(16, 7), at(23, 10), at(26, 16), at(26, 47)}, 2, 0);
                     r.rect(ORIGIN + 14, ORIGIN + 1, 4, 4, 0, 3);
                     for (int y = 18; y < 46; y += 7) {
                         r.line(at(2, y), at(5, y), 2, 1);
                         r.line(at(27, y + 3), at(30, y + 3), 2, 1);
                     }
                     if (i == 2) {
                         // The leaf swung inward, seen edge-on at the side; warm light beyond.
                         r.glow(at(16, 34), 12, Rgba{255, 200, 120, 60});
                         r.poly({at(6, 47), at(6, 16), at(9, 11), at(10, 12), at(10, 47)}, 1);
                         return;
                     }
                     r.poly({at(7, 47), at(7, 17), at(10, 11), at(16, 8), at(22, 11), at(25, 17), at(25, 47)}, 1);
                     for (int x = 11; x < 25; x += 4) r.line(at(x, 12), at(x, 46), 5, 0);
                     r.rect(ORIGIN + 7, ORIGIN + 21, 18, 2, 4);
                     r.rect(ORIGIN + 7, ORIGIN + 37, 18, 2, 4);
                     if (i == 0) {
                         r.rect(ORIGIN + 19, ORIGIN + 28, 4, 5, 3);
                         r.dot(ORIGIN + 20, ORIGIN + 30, 2, 0);
                     } else {
                         r.line(at(8, 20), at(24, 36), 4, 3);
                         r.line(at(24, 20), at(8, 36), 4, 2);
                         r.rect(ORIGIN + 14, ORIGIN + 27, 5, 5, 4);
                         r.disc(at(16.5, 27), 1.8, 4);
                         r.erase_disc(at(16.5, 27), 0.8);
                         r.dot(ORIGIN + 16, ORIGIN + 29, 2, 0);
                     }
                 });
}

bool acid(const std::string& dir) {
    return strip(dir + "liquids/acid_pool.png", 4, 32, 8, {0x8ad83a, 0xd8ff8a}, [](SpriteRig& r, int i) {
        r.ellipse(at(16, 5.2), 14.5, 2.1, 0);
        for (int b = 0; b < 3; ++b) {
            double x = 7 + b * 8.5 + std::sin(i * PI / 2 + b) * 1.5;
            int phase = (i + b) % 4;
            if (phase < 3) r.disc(at(x, 3.8 - phase * 0.7), 0.9 + phase * 0.25, 1, 3);
        }
        r.line(at(6 + i, 4), at(12 + i, 4), 1, 3);
    });
}

bool paint_props(const std::string& out_dir) {
    std::string dir = out_dir + "/assets/sprites/ai/";
    bool ok = pickups(dir);
    ok = bolts(dir) && ok;
    ok = door(dir) && ok;
    ok = acid(dir) && ok;
    return ok;
}

}  // namespace

ASSETGEN_PAINTER("props", paint_props);
