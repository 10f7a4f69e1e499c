#include <gtest/gtest.h>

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
