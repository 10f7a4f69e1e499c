/*
 * Makes sure no two monster kinds look alike when idle. Small squares first pin down what
 * SpriteLikeness::compare() reports; then bestiary_frames() paints each kind's idle frame from its
 * set plan, and every pair of them is compared. The frames are painted in memory, so no built
 * sprite is needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "assetgen/SpriteLikeness.hpp"
#include "assetgen/SpriteRig.hpp"
#include "assetgen/SpriteSetPlan.hpp"
#include "game/data/MonsterDB.hpp"

namespace {

// The rig is set up for the set, cleared and painted with frame 0 of its idle animation. A set
// without one gives an empty image.
Image idle_frame(const SetPlan& set) {
    SpriteRig rig;
    set.setup(rig);
    for (const AnimPlan& a : set.anims)
        if (a.name == "idle") {
            rig.clear();
            a.paint(rig, 0);
            return rig.render();
        }
    return Image();
}

// The idle frame 0 of every monster kind of the bestiary, by id.
std::map<std::string, Image> bestiary_frames() {
    std::map<std::string, Image> out;
    std::vector<SetPlan> sets = monster_sets();
    for (const MonsterDB::Row& row : MonsterDB::rows()) {
        // A row may name another set to be drawn with; otherwise its own id is the set's name. The
        // result is keyed by the row's id, so two kinds sharing a set both stay in and are
        // compared with each other.
        std::string id = row.sprite.empty() ? row.id : row.sprite;
        // A kind without a matching set gets no entry, which the size check in the test below
        // reports.
        for (const SetPlan& s : sets)
            if (s.id == id) out[row.id] = idle_frame(s);
    }
    return out;
}

}  // namespace

TEST(SpriteLikeness, SameFrameIsAlikeAndEmptyFramesDoNotMeet) {
    Image a(10, 10), b(10, 10);
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 8; ++x) a.set_pixel(x, y, {200, 40, 40, 255});
    SpriteLikeness::Result same = SpriteLikeness::compare(a, a);
    EXPECT_DOUBLE_EQ(same.overlap, 1.0);
    EXPECT_DOUBLE_EQ(same.colour_diff, 0.0);
    EXPECT_TRUE(same.alike());
    SpriteLikeness::Result none = SpriteLikeness::compare(a, b);
    EXPECT_DOUBLE_EQ(none.overlap, 0.0);
    EXPECT_FALSE(none.alike());
    // The same shape in another colour is told apart by its colour.
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 8; ++x) b.set_pixel(x, y, {40, 40, 200, 255});
    SpriteLikeness::Result recolour = SpriteLikeness::compare(a, b);
    EXPECT_DOUBLE_EQ(recolour.overlap, 1.0);
    // Red and blue each differ by 160 and green by nothing: 320 over three channels, about 106.7.
    EXPECT_NEAR(recolour.colour_diff, 320.0 / 3.0, 1e-9);
    EXPECT_FALSE(recolour.alike());
}

// A player tells the kinds apart by their shapes first: no two monster kinds may stand in
// their frames as one silhouette in nearly the same colours.
TEST(SpriteLikeness, EveryMonsterKindHasAShapeOfItsOwn) {
    std::map<std::string, Image> frames = bestiary_frames();
    ASSERT_EQ(frames.size(), MonsterDB::rows().size()) << "every monster kind has a painted set";
    struct Pair {
        std::string a, b;
        SpriteLikeness::Result r;
    };
    std::vector<Pair> pairs;
    // Starting j after i takes each pair once and no frame against itself: 10 kinds give 45 pairs.
    for (auto i = frames.begin(); i != frames.end(); ++i)
        for (auto j = std::next(i); j != frames.end(); ++j) pairs.push_back({i->first, j->first, SpriteLikeness::compare(i->second, j->second)});
    // The largest overlap comes first, so failures are listed from the closest pair down and the
    // summary can print the first five.
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.r.overlap > y.r.overlap; });
    int alike = 0;
    for (const Pair& p : pairs) {
        if (p.r.alike()) ++alike;
        EXPECT_FALSE(p.r.alike()) << p.a << " and " << p.b << " overlap " << p.r.overlap << " with colours "
                                  << p.r.colour_diff << " apart";
    }
    // Printed on success too, to show how near the closest kinds come to being alike.
    std::printf("silhouettes: %d of %zu pairs alike; closest:", alike, pairs.size());
    for (size_t k = 0; k < 5 && k < pairs.size(); ++k)
        std::printf(" %s/%s %.2f (%.0f)", pairs[k].a.c_str(), pairs[k].b.c_str(), pairs[k].r.overlap, pairs[k].r.colour_diff);
    std::printf("\n");
}
