#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assetgen/SpriteRig.hpp"
#include "assetgen/SpriteSetPlan.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/data/Themes.hpp"
#include "game/game/DungeonBackdrop.hpp"

// Every monster stands out from the backdrop of the theme it is met in: the upper edge of its
// silhouette, where the rim light falls, is clearly brighter than each dark layer of that
// backdrop (a bright layer is met by the dark outline instead).
namespace {

const std::string ROOT = BM_BINARY_DIR;
constexpr double DARK_LAYER = 100.0;  // mean brightness below which a layer is dark stone or night
constexpr double STEP = 40.0;         // how much brighter the edge must be, on 0 to 255

double luma(double r, double g, double b) { return 0.299 * r + 0.587 * g + 0.114 * b; }

// The mean brightness of a backdrop layer's opaque pixels, tinted as the game tints it.
double layer_brightness(const Image& img, Color tint) {
    double sum = 0;
    long n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Rgba c = img.get_pixel(x, y);
            if (c.a < 128) continue;
            sum += luma(c.r * tint.r, c.g * tint.g, c.b * tint.b);
            ++n;
        }
    return n ? sum / n : 0.0;
}

// The mean brightness of the topmost pixel of the figure (not its outline) in every column of
// the idle frame.
double top_edge_brightness(const SetPlan& set) {
    SpriteRig rig;
    set.setup(rig);
    Image img;
    for (const AnimPlan& a : set.anims)
        if (a.name == "idle") {
            rig.clear();
            a.paint(rig, 0);
            img = rig.render();
            break;
        }
    double sum = 0;
    int n = 0;
    for (int x = 0; x < SpriteRig::SIZE; ++x)
        for (int y = 0; y < SpriteRig::SIZE; ++y) {
            if (!rig.filled(x, y)) continue;
            Rgba c = img.get_pixel(x, y);
            sum += luma(c.r, c.g, c.b);
            ++n;
            break;
        }
    return n ? sum / n : 0.0;
}

}  // namespace

TEST(BackdropContrast, EveryMonsterShowsItsTopEdgeAgainstItsThemesDarkBackdrop) {
    std::vector<SetPlan> sets = monster_sets();
    auto plan = [&](const std::string& monster) -> const SetPlan* {
        const MonsterDB::Row* row = MonsterDB::find(monster);
        std::string id = row && !row->sprite.empty() ? row->sprite : monster;
        for (const SetPlan& s : sets)
            if (s.id == id) return &s;
        return nullptr;
    };
    int checked = 0;
    for (const auto& [id, theme] : Themes::data()) {
        SCOPED_TRACE(id);
        auto bd = DungeonBackdrop::BACKDROPS().find(theme.bg);
        ASSERT_NE(bd, DungeonBackdrop::BACKDROPS().end()) << theme.bg;
        std::vector<std::string> cast(theme.enemies.begin(), theme.enemies.end());
        for (const std::string* m : {&theme.flyer, &theme.elite, &theme.ceiling, &theme.boss})
            if (!m->empty()) cast.push_back(*m);
        for (const DungeonBackdrop::Layer& layer : bd->second.layers) {
            Image img = Image::load_png(ROOT + "/" + DungeonBackdrop::path_of(layer.image));
            ASSERT_FALSE(img.empty()) << layer.image;
            double back = layer_brightness(img, bd->second.tint);
            if (back > DARK_LAYER) continue;
            for (const std::string& m : cast) {
                const SetPlan* s = plan(m);
                ASSERT_NE(s, nullptr) << m;
                double edge = top_edge_brightness(*s);
                EXPECT_GE(edge, back + STEP) << m << " fades into " << layer.image << " (" << edge << " on " << back << ")";
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}
