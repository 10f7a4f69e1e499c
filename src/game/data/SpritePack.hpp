#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/io/JsonFile.hpp"

// The description of the character sprite sets, "scripts/data/pack_sprites.json": per set a
// feet point inside 100 x 100 frames and its animations (strip file, frame count, rate, loop),
// only the usable ones, in file order. Read once on first use and kept for the run; the
// pictures are built from it by SpriteSets.
class SpritePack {
public:
    static constexpr int FRAME = 100;
    static constexpr const char* DESCRIPTION = "scripts/data/pack_sprites.json";

    struct Anim {
        std::string name;
        std::string file;
        double fps = 0;
        int frames = 0;
        bool loop = false;
    };

    static bool has(const std::string& id);
    // The set's description object (an empty object for an unknown set).
    static const Json& info(const std::string& id);
    static Vec2 feet(const std::string& id);
    // The usable animations of a set (none for an unknown set).
    static const std::vector<Anim>& anims(const std::string& id);
    // One animation of a set, or null.
    static const Anim* anim(const std::string& id, const std::string& name);

    // Replaces the description (tests, tools).
    static void load_description(const Json& description);
    // Forgets it, so the next use reads the file again.
    static void reset();
    // Changes with every load, so pictures built from an older description can be dropped.
    static int generation();
};
