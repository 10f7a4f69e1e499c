#include <gtest/gtest.h>

#include <algorithm>

#include "assetgen/SpriteRig.hpp"
#include "assetgen/SpriteSetPlan.hpp"

namespace {

Image paint(const SetPlan& set, const AnimPlan& anim, int frame) {
    SpriteRig rig;
    set.setup(rig);
    rig.clear();
    anim.paint(rig, frame);
    return rig.render();
}

TEST(SpriteRig, ShadesFromTheTopLeftAndRingsTheShapeWithItsInk) {
    SpriteRig rig;
    Ramp ramp = make_ramp(0x4080c0);
    int m = rig.material(ramp);
    rig.disc({50, 50}, 6, m);
    Image img = rig.render();
    EXPECT_EQ(img.get_pixel(50, 50), ramp.c[2]);  // the middle keeps the base colour
    EXPECT_EQ(img.get_pixel(44, 50), ramp.c[3]);  // lit on the left edge
    EXPECT_EQ(img.get_pixel(55, 50), ramp.c[1]);  // shaded on the right edge
    // Every empty pixel touching the shape is ink; nothing further out is painted.
    for (int y = 40; y < 60; ++y)
        for (int x = 40; x < 60; ++x) {
            bool inside = rig.filled(x, y);
            bool touches = rig.filled(x - 1, y) || rig.filled(x + 1, y) || rig.filled(x, y - 1) || rig.filled(x, y + 1);
            if (inside) continue;
            if (touches) {
                EXPECT_EQ(img.get_pixel(x, y), ramp.ink) << x << "," << y;
            } else {
                EXPECT_EQ(img.get_pixel(x, y).a, 0) << x << "," << y;
            }
        }
}

// A dark figure on dark stone is seen by its top edge: every pixel of the silhouette with
// nothing above it takes the material's rim, a clear step brighter than the material's own
// lightest shade, and no pixel further in does.
TEST(SpriteRig, UpperEdgeOfTheSilhouetteCatchesARimOfLight) {
    auto luma = [](Rgba c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; };
    for (uint32_t colour : {0x2e2640u, 0x524e6cu, 0x9a2e2au, 0xe2dcc4u}) {
        SCOPED_TRACE(colour);
        SpriteRig rig;
        Ramp ramp = make_ramp(colour);
        int m = rig.material(ramp);
        rig.rect(40, 40, 12, 8, m);
        rig.disc({46, 38}, 3, m);  // a head standing on the box
        Image img = rig.render();
        EXPECT_GE(luma(ramp.rim), std::min(luma(ramp.c[3]) + 30.0, 235.0));
        EXPECT_GE(luma(ramp.rim), 120.0);
        for (int y = 30; y < 50; ++y)
            for (int x = 36; x < 56; ++x) {
                if (!rig.filled(x, y)) continue;
                bool top = !rig.filled(x, y - 1);
                EXPECT_EQ(img.get_pixel(x, y) == ramp.rim, top) << x << "," << y;
            }
    }
}

TEST(SpriteRig, CharacterFramesComeOutTheSameEveryTime) {
    std::vector<SetPlan> sets = hero_sets();
    std::vector<SetPlan> monsters = monster_sets();
    ASSERT_FALSE(sets.empty());
    ASSERT_FALSE(monsters.empty());
    sets.push_back(monsters.front());
    sets.push_back(monsters.back());
    for (const SetPlan& s : sets)
        for (const AnimPlan& a : s.anims) {
            int f = a.frames / 2;
            Image one = paint(s, a, f), two = paint(s, a, f);
            ASSERT_EQ(one.width(), two.width());
            EXPECT_TRUE(std::equal(one.data(), one.data() + one.width() * one.height() * 4, two.data()))
                << s.id << " " << a.name;
        }
}

}  // namespace
