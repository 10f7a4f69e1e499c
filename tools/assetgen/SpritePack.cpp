#include <algorithm>
#include <atomic>
#include <thread>

#include <nlohmann/json.hpp>

#include "assetgen/AssetGen.hpp"
#include "assetgen/SpriteSetPlan.hpp"
#include "engine/io/Files.hpp"

// Paints every character sprite set into one-row strips of 100 x 100 frames, writes the
// description the game reads, and a contact sheet per set for reviewing the art.
namespace {

constexpr int FRAME = SpriteRig::SIZE;

struct Painted {
    std::vector<Image> strips;  // one per animation, in the set's order
};

Painted paint_set(const SetPlan& set) {
    Painted out;
    SpriteRig rig;
    if (set.setup) set.setup(rig);
    for (const AnimPlan& a : set.anims) {
        Image strip(FRAME * a.frames, FRAME);
        for (int i = 0; i < a.frames; ++i) {
            rig.clear();
            if (a.paint) a.paint(rig, i);
            Image f = rig.render();
            // Rigs stand their figures on the ground row; one row up puts the outline under the
            // feet on the last row above the feet point, so the figure rests exactly on it.
            strip.blit(f, 0, 1, FRAME, FRAME - 1, i * FRAME, 0);
        }
        out.strips.push_back(std::move(strip));
    }
    return out;
}

std::string strip_path(const SetPlan& set, const AnimPlan& a) {
    return "assets/sprites/sets/" + set.id + "/" + a.name + ".png";
}

// Frames cropped around the feet, doubled, one row per animation; the feet point is marked red.
Image contact_sheet(const SetPlan& set, const Painted& p) {
    const int cw = 84, ch = 64, zoom = 1;
    int cols = 1;
    for (const AnimPlan& a : set.anims) cols = std::max(cols, a.frames);
    Image sheet(cols * cw * zoom, static_cast<int>(set.anims.size()) * ch * zoom, Rgba{24, 22, 30, 255});
    int x0 = set.feet_x - cw / 2, y0 = set.feet_y - ch + 12;
    for (size_t r = 0; r < set.anims.size(); ++r) {
        for (int f = 0; f < set.anims[r].frames; ++f) {
            Rgba bg = (f + r) % 2 ? Rgba{58, 62, 74, 255} : Rgba{66, 70, 84, 255};
            for (int y = 0; y < ch; ++y)
                for (int x = 0; x < cw; ++x) {
                    Rgba c = p.strips[r].get_pixel(f * FRAME + x0 + x, y0 + y);
                    Rgba out = bg;
                    if (c.a > 0) {
                        int a = c.a;
                        out = {static_cast<uint8_t>((c.r * a + bg.r * (255 - a)) / 255),
                               static_cast<uint8_t>((c.g * a + bg.g * (255 - a)) / 255),
                               static_cast<uint8_t>((c.b * a + bg.b * (255 - a)) / 255), 255};
                    }
                    if (y0 + y == set.feet_y && c.a == 0) out = Rgba{90, 96, 112, 255};  // ground line
                    if (x0 + x == set.feet_x && y0 + y == set.feet_y) out = Rgba{255, 40, 40, 255};
                    sheet.fill_rect((f * cw + x) * zoom, (static_cast<int>(r) * ch + y) * zoom, zoom, zoom, out);
                }
        }
    }
    return sheet;
}

bool paint_sprites(const std::string& out_dir) {
    std::vector<SetPlan> sets = hero_sets();
    for (SetPlan& s : monster_sets()) sets.push_back(std::move(s));

    // A thread per core takes the next set to paint and save; the description is written
    // afterwards in the fixed order of the sets.
    std::vector<char> saved(sets.size(), 0);
    std::vector<std::thread> workers;
    std::atomic<size_t> next{0};
    unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    unsigned n = std::min<unsigned>(cores, static_cast<unsigned>(sets.size()));
    for (unsigned w = 0; w < n; ++w)
        workers.emplace_back([&] {
            for (size_t i = next++; i < sets.size(); i = next++) {
                const SetPlan& s = sets[i];
                Painted p = paint_set(s);
                bool good = true;
                for (size_t a = 0; a < s.anims.size(); ++a)
                    good = p.strips[a].save_png(out_dir + "/" + strip_path(s, s.anims[a])) && good;
                good = contact_sheet(s, p).save_png(out_dir + "/contact/" + s.id + ".png") && good;
                saved[i] = good ? 1 : 0;
            }
        });
    for (auto& t : workers) t.join();

    bool ok = true;
    nlohmann::ordered_json desc = nlohmann::ordered_json::object();
    for (size_t i = 0; i < sets.size(); ++i) {
        const SetPlan& s = sets[i];
        ok = ok && saved[i];
        nlohmann::ordered_json anims = nlohmann::ordered_json::object();
        for (const AnimPlan& an : s.anims)
            anims[an.name] = {{"file", strip_path(s, an)}, {"fps", an.fps}, {"frames", an.frames}, {"loop", an.loop}};
        desc[s.id] = {{"feet", {s.feet_x, s.feet_y}}, {"anims", anims}};
        if (s.art_scale != 1.0) desc[s.id]["art_scale"] = s.art_scale;
    }
    Files::make_dirs(out_dir + "/scripts/data");
    ok = Files::write_atomic(out_dir + "/scripts/data/pack_sprites.json", desc.dump(1, '\t')) && ok;
    return ok;
}

}  // namespace

ASSETGEN_PAINTER("sprites", paint_sprites);
