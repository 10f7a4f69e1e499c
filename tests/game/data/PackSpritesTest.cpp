/*
 * Reads the sprite description and the PNG strips it names from the build directory and compares
 * them with tables of what has to be there. A strip is one row of frames, each 100 by 100 pixels,
 * so frame f starts at x = f * 100. The first two tests look up known sets and attacks, while the
 * last walks through whatever the description holds and examines the pixels. The description must
 * have been written before these tests run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/gfx/Image.hpp"
#include "engine/io/JsonFile.hpp"

// The painted sprite description that the build writes: every set and animation the game
// plays, strips as wide as their frames, attack strips long and fast enough for the hits.
namespace {

// The description's file entries are relative to this directory.
const std::string ROOT = BM_BINARY_DIR;

const Json& description() {
    // Read on first use and then kept, so the tests share one copy and the file is parsed once per
    // process.
    static const Json d = JsonFile::read(ROOT + "/scripts/data/pack_sprites.json");
    return d;
}

// Sets held to the full list of animations: three attacks and a block, where a monster needs just
// one attack.
const std::vector<std::string> HERO_SETS = {"knight", "knight_templar", "swordsman", "black_knight_b", "wizard"};
const std::vector<std::string> MONSTER_SETS = {
    "snail", "boar", "bee", "slime", "orc", "archer", "werewolf", "bat", "werebear", "armored_orc", "elite_orc",
    "orc_rider", "rat", "spider", "goblin_shaman", "gargoyle", "blood_monster_a", "eyeball_monster",
    "blood_monster_b", "demon_a", "demoness_b", "skeleton", "armored_skeleton", "skeleton_archer", "ghostfire",
    "greatsword_skeleton", "necromancer", "lava_slime", "hellhound", "demon_b", "hellbat", "minotaur", "flame_golem",
    "black_knight_a", "demon_c", "demon_e", "armored_axeman", "black_knight_c"};
// Sets excused from the check that the idle figure touches the ground at the feet point.
const std::vector<std::string> FLYING = {"bee", "bat", "blood_monster_b", "ghostfire", "hellbat", "gargoyle"};

std::map<std::string, std::vector<std::string>> required() {
    std::map<std::string, std::vector<std::string>> r;
    for (const auto& h : HERO_SETS) r[h] = {"idle", "walk", "attack1", "attack2", "attack3", "hurt", "death", "block"};
    for (const auto& m : MONSTER_SETS) r[m] = {"idle", "walk", "attack1", "hurt", "death"};
    // Has to come after the loops above, which assign whole lists and would wipe an added entry. A
    // name that is not in MONSTER_SETS would create a set needing only "attack2".
    for (const char* boss : {"werebear", "orc_rider", "demoness_b", "necromancer", "flame_golem", "black_knight_c"})
        r[boss].push_back("attack2");
    r["spider"].push_back("hang");
    r["spider"].push_back("drop");
    r["gargoyle"].push_back("statue");
    // The totem never walks or attacks, so neither animation is asked of it.
    r["goblin_totem"] = {"rise", "idle", "hurt", "death"};
    r["priest"] = {"idle"};
    return r;
}

TEST(PackSprites, DescribesEverySetAndAnimationWithStripsAsWideAsTheirFrames) {
    const Json& d = description();
    ASSERT_TRUE(d.is_object());
    for (const auto& [set, anims] : required()) {
        // Asserted before the lookup, because indexing a const nlohmann Json needs the key to
        // exist.
        ASSERT_TRUE(d.contains(set)) << set;
        const Json& s = d[set];
        ASSERT_TRUE(s["feet"].is_array() && s["feet"].size() == 2) << set;
        double fx = s["feet"][0].get<double>(), fy = s["feet"][1].get<double>();
        // Feet y may equal 100 because it names the row below the lowest pixel: a figure touching
        // row 99 would have its feet at 100.
        EXPECT_TRUE(fx > 0 && fx < 100 && fy > 0 && fy <= 100) << set;
        for (const auto& name : anims) {
            ASSERT_TRUE(s["anims"].contains(name)) << set << " " << name;
            const Json& a = s["anims"][name];
            int frames = a["frames"].get<int>();
            EXPECT_GT(frames, 0);
            EXPECT_GT(a["fps"].get<double>(), 0.0);
            Image strip = Image::load_png(ROOT + "/" + a["file"].get<std::string>());
            // Eight frames, for example, need a strip 800 pixels wide.
            EXPECT_EQ(strip.width(), frames * 100) << set << " " << name;
            EXPECT_EQ(strip.height(), 100) << set << " " << name;
        }
        // Sets such as the totem and the priest need no walk, but one that is described has to be
        // long enough.
        if (s["anims"].contains("walk")) {
            EXPECT_GE(s["anims"]["walk"]["frames"].get<int>(), 6) << set << ": a walk cycle needs six frames";
        }
    }
}

// The last frame each hero attack strikes on, and the longest the light attack may take to land.
TEST(PackSprites, HeroAttackStripsShowTheirHitFramesInTime) {
    struct Hit {
        const char* set;
        const char* anim;
        // Counted from zero.
        int last_hit_frame;
        double land_within;  // seconds; 0 for no limit
    };
    const Hit hits[] = {
        {"knight", "attack1", 3, 0.3},          {"knight", "attack2", 7, 0},     {"knight", "attack3", 7, 0},
        {"knight_templar", "attack1", 4, 0.34}, {"knight_templar", "attack2", 5, 0}, {"knight_templar", "attack3", 7, 0},
        {"swordsman", "attack1", 3, 0.24},      {"swordsman", "attack2", 12, 0}, {"swordsman", "attack3", 10, 0},
        {"black_knight_b", "attack1", 4, 0.4},  {"black_knight_b", "attack2", 6, 0}, {"black_knight_b", "attack3", 6, 0},
        {"wizard", "attack1", 3, 0},            {"wizard", "attack2", 4, 0.5},   {"wizard", "attack3", 3, 0},
    };
    const Json& d = description();
    for (const Hit& h : hits) {
        const Json& a = d[h.set]["anims"][h.anim];
        int frames = a["frames"].get<int>();
        double fps = a["fps"].get<double>();
        // Frame 3 exists only in a strip of at least four frames, hence greater than and not
        // equal.
        EXPECT_GT(frames, h.last_hit_frame) << h.set << " " << h.anim;
        // An attack that looped would strike again on its own instead of ending.
        EXPECT_FALSE(a["loop"].get<bool>()) << h.set << " " << h.anim;
        if (h.land_within > 0) {
            // Frame n appears n / fps seconds after the start. The knight's frame 3 within 0.3 s
            // therefore needs at least 10 frames per second.
            EXPECT_LE(h.last_hit_frame / fps, h.land_within) << h.set << " " << h.anim << " lands too late";
        }
    }
}

// Figures stand on the feet point and never run off the edge of their frames.
TEST(PackSprites, FiguresRestOnTheFeetPointAndStayInsideTheirFrames) {
    const Json& d = description();
    for (auto it = d.begin(); it != d.end(); ++it) {
        const std::string set = it.key();
        int fy = static_cast<int>(it.value()["feet"][1].get<double>());
        const Json& anims = it.value()["anims"];
        for (auto a = anims.begin(); a != anims.end(); ++a) {
            Image strip = Image::load_png(ROOT + "/" + a.value()["file"].get<std::string>());
            int frames = a.value()["frames"].get<int>();
            for (int f = 0; f < frames; ++f) {
                // A lowest row of -1 means that no solid pixel was found.
                int lowest = -1, opaque = 0;
                bool edge = false;
                for (int y = 0; y < 100; ++y)
                    for (int x = 0; x < 100; ++x) {
                        // Pixels less than about half opaque are ignored, so a faint glow or
                        // shadow counts neither as the figure nor as touching the edge.
                        if (strip.get_pixel(f * 100 + x, y).a < 128) continue;
                        ++opaque;
                        lowest = std::max(lowest, y);
                        // Only the top row is excused for "hang"; the sides and the bottom row
                        // still count for it.
                        if (x == 0 || x == 99 || y == 99 || (y == 0 && a.key() != "hang")) edge = true;
                    }
                EXPECT_GT(opaque, 12) << set << " " << a.key() << " frame " << f << " is empty";
                EXPECT_FALSE(edge) << set << " " << a.key() << " frame " << f << " runs off the frame";
                bool flies = std::find(FLYING.begin(), FLYING.end(), set) != FLYING.end();
                // Only the first idle frame is held to the ground, since later frames and other
                // animations may lift the figure.
                if (a.key() == "idle" && f == 0 && !flies) {
                    // With feet at y = 70 the lowest solid row is 69.
                    EXPECT_EQ(lowest, fy - 1) << set << ": the outline under the feet sits on the row above the feet point";
                }
            }
        }
    }
}

}  // namespace
